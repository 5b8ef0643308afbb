/*
 * Turns a section map into the bytes of each sidecar form. toIni re-encodes writeIni's text as
 * UTF-16 low byte first behind an FF FE mark. toXml writes one element per section and per key
 * through QXmlStreamWriter, passing names through xmlName and values through xmlText. toJson
 * builds the array of one-entry objects. The writers share no state, and only toXml reports
 * changes it makes.
 */
#include "sidecarformats.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QXmlStreamWriter>

namespace SidecarFormats {

namespace {

bool isNameStart(QChar c)
{
    // Letters include non-ASCII ones; a colon is not accepted, so it too becomes an underscore.
    return c.isLetter() || c == QLatin1Char('_');
}

bool isNameChar(QChar c)
{
    return isNameStart(c) || c.isDigit() || c == QLatin1Char('-') || c == QLatin1Char('.');
}

// XML 1.0 cannot carry most control characters, not even escaped.
QString xmlText(const QString& text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // Tab, newline and carriage return are kept; every other code unit below 0x20 is dropped
        // without a warning.
        if (c.unicode() >= 0x20 || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            result.append(c);
    }
    return result;
}

} // namespace

QString xmlName(const QString& name)
{
    QString result;
    result.reserve(name.size() + 1);
    for (const QChar c : name)
        result.append(isNameChar(c) ? c : QLatin1Char('_'));
    // Example: "1st key" becomes "1st_key" in the loop, then "_1st_key" because a digit cannot
    // start a name; an empty name becomes "_".
    if (result.isEmpty() || !isNameStart(result.at(0)))
        result.prepend(QLatin1Char('_'));
    return result;
}

QByteArray toIni(const QVeltraSectionMap& sections)
{
    const QString text = QVeltraHelper::writeIni(sections);
    QByteArray bytes;
    bytes.reserve(2 + text.size() * 2);
    // Byte-order mark FF FE, then each UTF-16 code unit low byte first; a surrogate pair passes
    // through as its two units.
    bytes.append(char(0xFF)).append(char(0xFE));
    for (const QChar c : text) {
        const ushort u = c.unicode();
        bytes.append(char(u & 0xFF)).append(char(u >> 8));
    }
    return bytes;
}

QByteArray toXml(const QVeltraSectionMap& sections, QStringList* warnings)
{
    auto checked = [warnings](const QString& name, const QString& where) {
        const QString result = xmlName(name);
        // Only a changed name adds a warning; with warnings null the names are still fixed,
        // silently.
        if (result != name && warnings)
            warnings->append(QStringLiteral("XML sidecar: %1 \"%2\" written as \"%3\"").arg(where, name, result));
        return result;
    };

    QByteArray bytes;
    QXmlStreamWriter writer(&bytes);
    writer.setAutoFormatting(true);
    writer.writeStartDocument();
    // Document type and root element both take xmlRootName.
    writer.writeDTD(QStringLiteral("<!DOCTYPE %1>").arg(QLatin1String(xmlRootName)));
    writer.writeStartElement(QLatin1String(xmlRootName));
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        writer.writeStartElement(checked(section.key(), QStringLiteral("section")));
        const QVeltraKeyMap& keys = section.value();
        for (auto key = keys.constBegin(); key != keys.constEnd(); ++key)
            writer.writeTextElement(checked(key.key(), QStringLiteral("key")), xmlText(key.value().toString()));
        writer.writeEndElement();
    }
    writer.writeEndElement();
    writer.writeEndDocument();
    return bytes;
}

QByteArray toJson(const QVeltraSectionMap& sections)
{
    QJsonArray top;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        QJsonObject keys;
        const QVeltraKeyMap& values = section.value();
        for (auto key = values.constBegin(); key != values.constEnd(); ++key)
            keys.insert(key.key(), key.value().toString());
        QJsonObject entry;
        // Each section becomes one entry mapping its name to an array holding a single object of
        // its keys, e.g. [{"General": [{"a": "1"}]}], with every value written as a string.
        entry.insert(section.key(), QJsonArray{keys});
        top.append(entry);
    }
    return QJsonDocument(top).toJson(QJsonDocument::Indented);
}

} // namespace SidecarFormats
