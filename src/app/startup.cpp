#include "startup.h"

#include "app/qinterprocessthread.h"
#include "core/qveltrahelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace Startup {

void registerSwitchNames()
{
    QVeltraHelper::singleValueSwitchNames() << QStringLiteral("test") << QStringLiteral("restart");
    QVeltraHelper::pairValueSwitchNames() << QStringLiteral("output_format");
}

QString segmentKey()
{
    return QStringLiteral("9f976c75-59c8-996f-6274-0281d4021f85");
}

RunInstance loadInstance(const QString& folder, QString* error)
{
    if (folder.isEmpty()) {
        if (error)
            *error = QStringLiteral("the program's folder is unknown");
        return nullptr;
    }
    // Never unloaded: the instance runs from it until the process ends. It sits
    // beside the program, or in <prefix>/lib/krix when the program runs
    // installed from <prefix>/bin.
    auto* library = new QLibrary(QDir(folder).filePath(QLatin1String(instanceLibraryName)));
    auto entry = reinterpret_cast<RunInstance>(library->resolve(runInstanceSymbol));
    const QString installed = QDir(folder).filePath(QStringLiteral("../lib/krix"));
    if (!entry && QDir(folder).dirName() == QLatin1String("bin") && QDir(installed).exists()) {
        delete library;
        library = new QLibrary(QDir(installed).filePath(QLatin1String(instanceLibraryName)));
        entry = reinterpret_cast<RunInstance>(library->resolve(runInstanceSymbol));
    }
    if (!entry) {
        if (error)
            *error = library->errorString();
        delete library;
    }
    return entry;
}

void stopChannel(QInterProcessThread* channel)
{
    // The thread refuses termination only while it holds the segment's lock, so
    // the wait is short; an interruption request lets it end by itself first.
    channel->requestInterruption();
    if (!channel->wait(100)) {
        channel->terminate();
        channel->wait(1000);
    }
}

} // namespace Startup
