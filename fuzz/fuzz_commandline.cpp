// The host's command line: one argument per input line, the first being the program.
#include <QJsonDocument>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/hostcommand.h"
#include "core/qveltrahelper.h"
#include "fuzzsupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    FuzzSupport::initialise();
    FuzzSupport::registerSwitchNames();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A NUL ends an argument of a real command line, so it separates them here too.
    QString text = FuzzSupport::utf8(data, size);
    text.replace(QChar(0), QLatin1Char('\n'));
    const QStringList arguments = text.split(QLatin1Char('\n'));
    const QJsonDocument command = QVeltraHelper::parseCommandLine(arguments);

    // The process entry takes the wide-character form; both must read alike.
    std::vector<std::wstring> wide;
    for (const QString& argument : arguments)
        wide.push_back(argument.toStdWString());
    std::vector<const wchar_t*> argv;
    for (const std::wstring& argument : wide)
        argv.push_back(argument.c_str());
    const QJsonDocument fromWide = QVeltraHelper::parseCommandLine(int(argv.size()), argv.data());
    if (fromWide != command) {
        std::fprintf(stderr, "wide and QString command lines differ:\n%s\n%s\n",
                     command.toJson().constData(), fromWide.toJson().constData());
        std::abort();
    }

    // What a later start hands to the running instance, and what that one reads back.
    const QJsonDocument received = QJsonDocument::fromJson(command.toJson());
    if (received != command) {
        std::fprintf(stderr, "command object does not survive its JSON text:\n%s\n", command.toJson().constData());
        std::abort();
    }
    for (const char* key : {"close", "image_in", "lang", "patient", "image_path", "test"})
        QVeltraHelper::findCommandValue(received, QLatin1String(key));
    HostCommand::parse(received);
    return 0;
}
