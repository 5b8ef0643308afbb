// Parameter files named on the command line: the input is written as an INI file
// (as it stands, and as UTF-16 text), an XML file and a JSON file, and each is
// parsed through "/parameterINI", "/parameterXML" or "/parameterJSON". The input's
// bytes also go through the three encoding decisions directly. Whatever the file,
// no value of the command holds a NUL or an unpaired surrogate, and a file that
// gives nothing comes with a note saying why.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdlib>

#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "fuzzsupport.h"

namespace {

QByteArray utf16WithBom(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (const QChar c : text)
        bytes.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    return bytes;
}

bool isCleanText(const QString& text)
{
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.unicode() == 0 || c.isLowSurrogate())
            return false;
        if (c.isHighSurrogate()) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        }
    }
    return true;
}

void checkDecoded(const ParameterFile::Decoded& decoded)
{
    // Refused means no text; read means an encoding named.
    if (!decoded.problem.isEmpty() && !decoded.text.isEmpty())
        std::abort();
    if (decoded.problem.isEmpty() && decoded.encoding.isEmpty())
        std::abort();
    QString text = decoded.text;
    ParameterFile::replaceInvalidCharacters(text);
    if (!isCleanText(text))
        std::abort();
}

void parseWithFile(const char* option, const QString& fileName, const QByteArray& content)
{
    const QString path = FuzzSupport::scratchPath(fileName);
    FuzzSupport::writeFile(path, content);
    const QJsonDocument command = QVeltraHelper::parseCommandLine(
        QStringList{QStringLiteral("KRIX.exe"), QLatin1String(option), path, QStringLiteral("/imaging")});
    const QJsonObject switches = command.array().at(1).toObject();
    bool fromFile = false;
    for (auto it = switches.constBegin(); it != switches.constEnd(); ++it) {
        if (!isCleanText(it.key()) || (it.value().isString() && !isCleanText(it.value().toString())))
            std::abort();
        if (it.key() != QLatin1String("imaging") && !it.key().startsWith(QLatin1String("parameter")))
            fromFile = true;
    }
    // Nothing taken from the file: the note says why.
    if (!fromFile && !switches.contains(ParameterFile::noteKey()))
        std::abort();
    if (ParameterFile::logLine(command).isEmpty() != !switches.contains(ParameterFile::noteKey()))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initialise();
    FuzzSupport::registerSwitchNames();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = FuzzSupport::bytes(data, size);
    checkDecoded(ParameterFile::decodeIni(bytes));
    checkDecoded(ParameterFile::decodeXml(bytes));
    checkDecoded(ParameterFile::decodeJson(bytes));
    parseWithFile("/parameterINI", QStringLiteral("raw.ini"), bytes);
    parseWithFile("/parameterINI", QStringLiteral("utf16.ini"), utf16WithBom(FuzzSupport::utf16(data, size)));
    parseWithFile("/parameterXML", QStringLiteral("param.xml"), bytes);
    parseWithFile("/parameterJSON", QStringLiteral("param.json"), bytes);
    return 0;
}
