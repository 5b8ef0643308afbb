// Parameter files named on the command line: the input is written as an INI file
// (as it stands, and as UTF-16 text), an XML file and a JSON file, and each is
// parsed through "/parameterINI", "/parameterXML" or "/parameterJSON".
#include <QJsonDocument>
#include <QStringList>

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

void parseWithFile(const char* option, const QString& fileName, const QByteArray& content)
{
    const QString path = FuzzSupport::scratchPath(fileName);
    FuzzSupport::writeFile(path, content);
    const QJsonDocument command = QVeltraHelper::parseCommandLine(
        QStringList{QStringLiteral("KRIX.exe"), QLatin1String(option), path, QStringLiteral("/imaging")});
    QVeltraHelper::findCommandValue(command, QStringLiteral("PATIENT-Nom"));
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
    parseWithFile("/parameterINI", QStringLiteral("raw.ini"), bytes);
    parseWithFile("/parameterINI", QStringLiteral("utf16.ini"), utf16WithBom(FuzzSupport::utf8(data, size)));
    parseWithFile("/parameterXML", QStringLiteral("param.xml"), bytes);
    parseWithFile("/parameterJSON", QStringLiteral("param.json"), bytes);
    return 0;
}
