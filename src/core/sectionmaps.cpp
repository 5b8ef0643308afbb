#include "qveltrahelper.h"
#include "sectionmaps.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QXmlStreamReader>

namespace {

// The host programs rely on these quirks: key lines before the first header land in
// the first section, a section without keys is left out, and a repeated header
// replaces the earlier section as a whole.
void storeSection(QVeltraSectionMap& result, const QString& name, QVeltraKeyMap& keys)
{
    if (name.isEmpty() || keys.isEmpty())
        return;
    result.insert(name, keys);
    keys.clear();
}

// Parameter files and sidecars are a few levels deep; a document nested deeper than
// this is read no further (as if it ended there), so that a hostile document can
// exhaust neither the stack nor, through the reader's own tag stack, the memory.
constexpr int kMaxXmlDepth = 256;

// Reads the element the reader stands on (its StartElement has just been read) up to
// its end. Returns the text itself when the element holds nothing but text, else the
// map of its children, attributes and text. On a parse error whatever was read so far
// is returned, so a truncated file still yields its complete parts.
QVariant readXmlElement(QXmlStreamReader& reader, int depth, bool withAttributes = true)
{
    QVariantMap map;
    if (withAttributes) {
        const QXmlStreamAttributes attributes = reader.attributes();
        for (const QXmlStreamAttribute& attribute : attributes)
            map.insert(attribute.name().toString(), attribute.value().toString());
    }

    QString text;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement)
            break;
        if (token == QXmlStreamReader::StartElement) {
            const QString name = reader.name().toString();
            if (depth >= kMaxXmlDepth) {
                reader.raiseError(QStringLiteral("elements nested too deep"));
                break;
            }
            map.insert(name, readXmlElement(reader, depth + 1)); // a repeated name keeps the last
        } else if (token == QXmlStreamReader::Characters) {
            // Entity references and CDATA arrive as separate pieces of one text.
            text += reader.text();
        }
    }
    if (!text.trimmed().isEmpty())
        map.insert(QString(), text);

    if (map.size() == 1 && map.constBegin().key().isEmpty())
        return map.constBegin().value();
    return map;
}

// QXmlStreamReader only knows the upper-case keyword, but hosts write "<!doctype ...>"
// too and those files must be read. Rewrites the keyword of a declaration found in the
// prolog (after the XML declaration, processing instructions and comments).
QString withUpperCaseDoctypeKeyword(const QString& text)
{
    static const QString keyword = QStringLiteral("DOCTYPE");
    int pos = 0;
    const int size = text.size();
    while (pos < size) {
        const QChar c = text.at(pos);
        if (c.isSpace() || c == QChar::ByteOrderMark) {
            ++pos;
        } else if (text.midRef(pos, 4) == QLatin1String("<!--")) {
            const int end = text.indexOf(QLatin1String("-->"), pos + 4);
            if (end < 0)
                return text;
            pos = end + 3;
        } else if (text.midRef(pos, 2) == QLatin1String("<?")) {
            const int end = text.indexOf(QLatin1String("?>"), pos + 2);
            if (end < 0)
                return text;
            pos = end + 2;
        } else {
            if (text.midRef(pos, 2) == QLatin1String("<!")
                && text.midRef(pos + 2, keyword.size()).compare(keyword, Qt::CaseInsensitive) == 0
                && text.midRef(pos + 2, keyword.size()) != keyword) {
                QString fixed = text;
                fixed.replace(pos + 2, keyword.size(), keyword);
                return fixed;
            }
            return text;
        }
    }
    return text;
}

} // namespace

QVeltraSectionMap QVeltraHelper::readIni(const QString& text)
{
    QString uniform = text;
    uniform.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    uniform.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QVector<QStringRef> lines = uniform.splitRef(QLatin1Char('\n'), Qt::SkipEmptyParts);

    QVeltraSectionMap result;
    QString section;
    QVeltraKeyMap keys;
    for (const QStringRef& line : lines) {
        if (line.at(0) == QLatin1Char('[')) {
            storeSection(result, section, keys);
            // The closing character is dropped whatever it is.
            section = line.mid(1, line.size() - 2).toString();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals < 0)
            keys.insert(line.toString(), QString());
        else
            keys.insert(line.left(equals).toString(), line.mid(equals + 1).toString());
    }
    storeSection(result, section, keys);
    return result;
}

QString QVeltraHelper::writeIni(const QVeltraSectionMap& sections)
{
    QString text = QStringLiteral("\r\n");
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        text += QLatin1Char('[') + section.key() + QLatin1String("]\r\n");
        const QVeltraKeyMap& keys = section.value();
        for (auto key = keys.constBegin(); key != keys.constEnd(); ++key)
            text += key.key() + QLatin1Char('=') + key.value().toString() + QLatin1String("\r\n");
    }
    return text;
}

QVeltraSectionMap QVeltraHelper::readJson(const QJsonDocument& document)
{
    QVeltraSectionMap result;
    if (!document.isArray())
        return result;
    const QJsonArray top = document.array();
    for (const QJsonValue& element : top) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        for (auto member = object.constBegin(); member != object.constEnd(); ++member) {
            QVeltraKeyMap keys;
            if (member.value().isArray()) {
                const QJsonArray entries = member.value().toArray();
                for (const QJsonValue& entry : entries) {
                    if (!entry.isObject())
                        continue;
                    const QJsonObject fields = entry.toObject();
                    for (auto field = fields.constBegin(); field != fields.constEnd(); ++field)
                        keys.insert(field.key(), field.value().toVariant());
                }
            }
            result.insert(member.key(), keys);
        }
    }
    return result;
}

QVeltraSectionMap QVeltraHelper::readXml(const QString& text, const QString& rootName)
{
    return SectionMaps::readXml(text, rootName, nullptr);
}

QVeltraSectionMap SectionMaps::readXml(const QString& text, const QString& rootName, QString* problem)
{
    QVeltraSectionMap result;
    QXmlStreamReader reader(withUpperCaseDoctypeKeyword(text));
    const auto readError = [&reader, problem]() {
        if (problem && reader.hasError())
            *problem = QStringLiteral("not well-formed XML (line %1, column %2: %3); read up to there")
                           .arg(reader.lineNumber())
                           .arg(reader.columnNumber())
                           .arg(reader.errorString());
    };

    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::DTD) {
            // The declared name is what counts: blanks, an external identifier or
            // an internal subset around it do not make another document type.
            const QString declared = reader.dtdName().toString();
            if (!rootName.isEmpty() && declared.compare(rootName, Qt::CaseInsensitive) != 0) {
                if (problem)
                    *problem = QStringLiteral("document type \"%1\" is not \"%2\"").arg(declared, rootName);
                return result;
            }
        } else if (token == QXmlStreamReader::StartElement) {
            // The document element's own attributes and text are not sections.
            const QVariant root = readXmlElement(reader, 1, false);
            const QVariantMap sections = root.toMap();
            for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
                if (section.key().isEmpty())
                    continue; // the root's text
                if (section.value().type() == QVariant::Map)
                    result.insert(section.key(), section.value().toMap());
                else
                    result.insert(section.key(), QVeltraKeyMap());
            }
            // What follows the document element must be well-formed too.
            while (!reader.atEnd() && !reader.hasError())
                reader.readNext();
            readError();
            return result;
        }
    }
    readError();
    return result;
}
