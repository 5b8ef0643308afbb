#include "parameterfile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonParseError>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

#include "corelog.h"
#include "hostcommand.h"
#include "sectionmaps.h"

namespace ParameterFile {

namespace {

QString decode(const QByteArray& bytes, const char* codec)
{
    QByteArray copy = bytes;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    stream.setCodec(codec);
    stream.setAutoDetectUnicode(true);
    QString text = stream.readAll();
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}

// The encoding a byte-order mark names and the mark's length; empty when none.
QByteArray byteOrderMark(const QByteArray& bytes, int* length)
{
    struct Mark
    {
        const char* bytes;
        int size;
        const char* encoding;
    };
    // UTF-32LE first: its mark begins with UTF-16LE's.
    static const Mark marks[] = {
        {"\xFF\xFE\x00\x00", 4, "UTF-32LE"}, {"\x00\x00\xFE\xFF", 4, "UTF-32BE"},
        {"\xEF\xBB\xBF", 3, "UTF-8"},        {"\xFF\xFE", 2, "UTF-16LE"},
        {"\xFE\xFF", 2, "UTF-16BE"},
    };
    for (const Mark& mark : marks) {
        if (bytes.startsWith(QByteArray(mark.bytes, mark.size))) {
            *length = mark.size;
            return mark.encoding;
        }
    }
    *length = 0;
    return QByteArray();
}

// UTF-16 told by its zero bytes: text of Latin letters, digits and signs (the
// keys, brackets and line ends of every parameter file) has a zero in one half
// of each code unit. At least a quarter of the units must have one, and the
// other half may hold only a few (NUL characters).
QByteArray utf16ByZeroBytes(const QByteArray& bytes)
{
    if (bytes.size() < 2 || bytes.size() % 2 != 0)
        return QByteArray();
    int evenZeros = 0;
    int oddZeros = 0;
    for (int i = 0; i < bytes.size(); ++i) {
        if (bytes.at(i) == 0)
            (i % 2 == 0 ? evenZeros : oddZeros) += 1;
    }
    const int units = bytes.size() / 2;
    const int needed = qMax(1, units / 4);
    if (oddZeros >= needed && evenZeros * 4 <= oddZeros)
        return "UTF-16LE";
    if (evenZeros >= needed && oddZeros * 4 <= evenZeros)
        return "UTF-16BE";
    return QByteArray();
}

Decoded decodeWith(const QByteArray& bytes, const QByteArray& encoding, int skip = 0)
{
    Decoded decoded;
    QTextCodec* codec = QTextCodec::codecForName(encoding);
    if (!codec) {
        decoded.problem = QStringLiteral("the encoding \"%1\" is not known").arg(QString::fromLatin1(encoding));
        return decoded;
    }
    // The mark is taken off here; a codec must not take a second one for its own.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    decoded.text = codec->toUnicode(bytes.constData() + skip, bytes.size() - skip, &state);
    decoded.encoding = QString::fromLatin1(codec->name());
    // A second mark behind the first (a text that had one, saved with another) is no text either.
    if (decoded.text.startsWith(QChar::ByteOrderMark))
        decoded.text.remove(0, 1);
    decoded.replaced = state.invalidChars + (state.remainingChars > 0 ? 1 : 0);
    if (state.remainingChars > 0)
        decoded.text += QChar(QChar::ReplacementCharacter);
    return decoded;
}

bool isValidUtf8(const QByteArray& bytes)
{
    const Decoded decoded = decodeWith(bytes, "UTF-8");
    return decoded.replaced == 0;
}

int zeroBytes(const QByteArray& bytes)
{
    return int(bytes.count('\0'));
}

// The rules INI and JSON share, and XML's beyond its declaration.
Decoded decodeUnicode(const QByteArray& bytes, const QString& no8BitReason)
{
    int markLength = 0;
    const QByteArray marked = byteOrderMark(bytes, &markLength);
    if (!marked.isEmpty())
        return decodeWith(bytes, marked, markLength);
    const QByteArray utf16 = utf16ByZeroBytes(bytes);
    if (!utf16.isEmpty())
        return decodeWith(bytes, utf16);
    Decoded refused;
    // Many zero bytes that are not UTF-16's: UTF-32 without a mark, or no text.
    if (qint64(zeroBytes(bytes)) * 8 > bytes.size()) {
        refused.problem = QStringLiteral("refused: it holds zero bytes but is no UTF-16 text, and has no byte-order mark");
        return refused;
    }
    if (isValidUtf8(bytes))
        return decodeWith(bytes, "UTF-8");
    refused.problem = no8BitReason;
    return refused;
}

const QString kNotUnicode =
    QStringLiteral("refused: its encoding cannot be told (no byte-order mark, no UTF-16 text, not valid UTF-8)");

QString replacedNote(int count)
{
    return count == 1
        ? QStringLiteral("1 character that is no valid text (NUL, unpaired surrogate or undecodable byte) "
                         "replaced by U+FFFD")
        : QStringLiteral("%1 characters that are no valid text (NUL, unpaired surrogate or undecodable byte) "
                         "replaced by U+FFFD")
              .arg(count);
}

} // namespace

QByteArray readBounded(const QString& path, bool* ok, QString* problem)
{
    if (ok)
        *ok = false;
    const auto fail = [problem](const QString& reason) {
        if (problem)
            *problem = reason;
        return QByteArray();
    };
    // Only regular files: opening a pipe would wait for a writer, a device may never end.
    const QFileInfo info(path);
    if (!info.exists())
        return fail(QStringLiteral("the file does not exist"));
    if (!info.isFile())
        return fail(QStringLiteral("it is not a file"));
    if (info.size() > maxSize)
        return fail(QStringLiteral("the file is larger than %1 MiB").arg(maxSize / (1024 * 1024)));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
    // Read in pieces to the end rather than into one buffer of the largest size: a
    // parameter file holds a few kilobytes, and its size may have changed since the
    // check (or be unknown, as for the files of /proc).
    QByteArray bytes;
    bytes.reserve(int(info.size()));
    char piece[64 * 1024];
    for (;;) {
        const qint64 count = file.read(piece, sizeof piece);
        if (count < 0)
            return fail(QStringLiteral("the file cannot be read (%1)").arg(file.errorString()));
        if (bytes.size() + count > maxSize)
            return fail(QStringLiteral("the file is larger than %1 MiB").arg(maxSize / (1024 * 1024)));
        if (count == 0)
            break;
        bytes.append(piece, int(count));
    }
    if (ok)
        *ok = true;
    return bytes;
}

QString decodeUtf8(const QByteArray& bytes)
{
    return decode(bytes, "UTF-8");
}

QString decodeUtf16(const QByteArray& bytes)
{
    // Named explicitly: plain "UTF-16" would follow the byte order of the machine.
    return decode(bytes, "UTF-16LE");
}

Decoded decodeIni(const QByteArray& bytes)
{
    return decodeUnicode(bytes, kNotUnicode);
}

Decoded decodeJson(const QByteArray& bytes)
{
    return decodeUnicode(bytes, kNotUnicode);
}

Decoded decodeXml(const QByteArray& bytes)
{
    int markLength = 0;
    if (!byteOrderMark(bytes, &markLength).isEmpty() || !utf16ByZeroBytes(bytes).isEmpty())
        return decodeUnicode(bytes, kNotUnicode);

    // An 8-bit text: its declaration, which must open the document, names the
    // encoding. Only ASCII is needed to read it.
    static const QRegularExpression declaration(
        QStringLiteral("^<\\?xml\\s[^>]*?\\bencoding\\s*=\\s*([\"'])([A-Za-z][A-Za-z0-9._:-]*)\\1"));
    const QString head = QString::fromLatin1(bytes.left(256));
    const QRegularExpressionMatch match = declaration.match(head);
    if (!match.hasMatch()) {
        return decodeUnicode(bytes, QStringLiteral("refused: it is not valid UTF-8 and declares no other encoding"));
    }
    const QByteArray declared = match.captured(2).toLatin1();
    QTextCodec* codec = QTextCodec::codecForName(declared);
    Decoded refused;
    if (!codec) {
        refused.problem =
            QStringLiteral("refused: it declares the encoding \"%1\", which is not known").arg(match.captured(2));
        return refused;
    }
    const int mib = codec->mibEnum();
    // UTF-16 and UTF-32 (1013 to 1019) declared in a file without a mark or zero
    // bytes: the declaration is wrong, the bytes tell. UTF-8 (106) likewise.
    if (mib == 106 || (mib >= 1013 && mib <= 1019)) {
        if (qint64(zeroBytes(bytes)) * 8 <= bytes.size() && isValidUtf8(bytes))
            return decodeWith(bytes, "UTF-8");
        refused.problem = QStringLiteral("refused: it declares the encoding \"%1\" but is not valid UTF-8")
                              .arg(match.captured(2));
        return refused;
    }
    Decoded decoded = decodeWith(bytes, codec->name());
    if (decoded.replaced > 0) {
        refused.problem = QStringLiteral("refused: it is not valid text in the encoding \"%1\" it declares")
                              .arg(match.captured(2));
        return refused;
    }
    return decoded;
}

int replaceInvalidCharacters(QString& text)
{
    int replaced = 0;
    QChar* data = nullptr;
    const int size = text.size();
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        bool bad = false;
        if (c.unicode() == 0) {
            bad = true;
        } else if (c.isHighSurrogate()) {
            if (i + 1 < size && text.at(i + 1).isLowSurrogate())
                ++i; // a pair: keep both
            else
                bad = true;
        } else if (c.isLowSurrogate()) {
            bad = true;
        }
        if (bad) {
            if (!data)
                data = text.data(); // detaches once, only when something changes
            data[i] = QChar(QChar::ReplacementCharacter);
            ++replaced;
        }
    }
    return replaced;
}

int replaceInvalidCharacters(QVeltraSectionMap& sections)
{
    int replaced = 0;
    QVeltraSectionMap result;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        QString name = section.key();
        replaced += replaceInvalidCharacters(name);
        QVeltraKeyMap keys;
        const QVeltraKeyMap& source = section.value();
        for (auto key = source.constBegin(); key != source.constEnd(); ++key) {
            QString keyName = key.key();
            replaced += replaceInvalidCharacters(keyName);
            QVariant value = key.value();
            if (value.type() == QVariant::String) {
                QString text = value.toString();
                const int count = replaceInvalidCharacters(text);
                if (count > 0) {
                    replaced += count;
                    value = text;
                }
            }
            keys.insert(keyName, value);
        }
        result.insert(name, keys);
    }
    if (replaced > 0)
        sections = result;
    return replaced;
}

QString Reading::note() const
{
    QStringList parts;
    if (!problem.isEmpty())
        parts << problem;
    if (replaced > 0)
        parts << replacedNote(replaced);
    return parts.join(QStringLiteral("; "));
}

Reading read(Format format, const QString& path, const QString& rootName)
{
    Reading reading;
    bool ok = false;
    const QByteArray bytes = readBounded(path, &ok, &reading.problem);
    if (!ok)
        return reading;

    const Decoded decoded = format == Format::Xml ? decodeXml(bytes)
        : format == Format::Ini                   ? decodeIni(bytes)
                                                  : decodeJson(bytes);
    if (!decoded.problem.isEmpty()) {
        reading.problem = decoded.problem;
        return reading;
    }
    reading.encoding = decoded.encoding;
    reading.replaced = decoded.replaced;
    QString text = decoded.text;
    // Before parsing: a NUL would end an XML reading, and is no JSON string character.
    reading.replaced += replaceInvalidCharacters(text);

    switch (format) {
    case Format::Xml:
        reading.sections = SectionMaps::readXml(text, rootName, &reading.problem);
        break;
    case Format::Ini:
        reading.sections = QVeltraHelper::readIni(text);
        break;
    case Format::Json: {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
        if (error.error != QJsonParseError::NoError) {
            reading.problem = QStringLiteral("refused: not valid JSON (at character %1: %2)")
                                  .arg(error.offset)
                                  .arg(error.errorString());
        } else if (!document.isArray()) {
            reading.problem = QStringLiteral("refused: the JSON text is not an array of sections");
        }
        reading.sections = QVeltraHelper::readJson(document);
        break;
    }
    }
    // Escapes (JSON's \u0000, \ud800) can still make them.
    reading.replaced += replaceInvalidCharacters(reading.sections);
    if (reading.problem.isEmpty() && reading.sections.isEmpty())
        reading.problem = QStringLiteral("the file holds no section");
    return reading;
}

QVeltraSectionMap readXml(const QString& path, const QString& rootName)
{
    return read(Format::Xml, path, rootName).sections;
}

QVeltraSectionMap readIni(const QString& path)
{
    return read(Format::Ini, path).sections;
}

QVeltraSectionMap readJson(const QString& path)
{
    return read(Format::Json, path).sections;
}

QString noteKey()
{
    return QStringLiteral("parameterFileNote");
}

QString logLine(const HostCommand& command)
{
    if (command.parameterFileNote.isEmpty())
        return QString();
    return QStringLiteral("[bold,red]Parameter file %1: %2").arg(command.parameterFile, command.parameterFileNote);
}

QString logLine(const QJsonDocument& command)
{
    return logLine(HostCommand::parse(command));
}

void reportNote(const HostCommand& command)
{
    const QString line = logLine(command);
    if (!line.isEmpty())
        CoreLog::report(line);
}

void reportNote(const QJsonDocument& command)
{
    reportNote(HostCommand::parse(command));
}

QVeltraSectionMap readSidecar(const QByteArray& bytes, const std::function<bool(const QVeltraSectionMap&)>& complete)
{
    QVeltraSectionMap sections = QVeltraHelper::readIni(decodeUtf16(bytes));
    if (complete(sections))
        return sections;
    sections = QVeltraHelper::readXml(decodeUtf8(bytes), QString());
    if (complete(sections))
        return sections;
    sections = QVeltraHelper::readJson(QJsonDocument::fromJson(bytes));
    return complete(sections) ? sections : QVeltraSectionMap();
}

} // namespace ParameterFile
