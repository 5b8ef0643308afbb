// Process entry: one instance runs; later starts hand their command line to it.
// This file and what it calls need Qt Core only (see Startup::RunInstance).

#include "app/qinterprocessthread.h"
#include "core/qveltrahelper.h"
#include "app/startup.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QJsonDocument>

int main(int argc, char** argv)
{
    Startup::registerSwitchNames();
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);

    // The command object always comes from the UTF-16 command line; argv only
    // serves to construct the application.
    const QJsonDocument command = QVeltraHelper::parseCommandLine(Platform::commandLineArguments(argc, argv));

    if (QVeltraHelper::findCommandValue(command, QStringLiteral("close")).toBool()) {
        qWarning("Close command detected.");
        QInterProcessThread channel;
        channel.registerInstance(Startup::segmentKey(), command);
        return channel.handOverFailed() ? Startup::HandOverFailedExitCode : 0;
    }

    auto* channel = new QInterProcessThread;
    if (!channel->registerInstance(Startup::segmentKey(), command)) {
        // Another instance has our command (or could not take it: then the host
        // must learn that its patient did not arrive).
        const int code = channel->handOverFailed() ? Startup::HandOverFailedExitCode : 0;
        delete channel;
        return code;
    }

    QString error;
    const Startup::RunInstance run = Startup::loadInstance(Platform::executableFolder(argc > 0 ? argv[0] : nullptr), &error);
    if (!run) {
        // Deleting the channel gives the instance's place up, so that the host's
        // next start is not handed to a process that is about to end.
        qCritical("KRIX cannot start its window: %s", qUtf8Printable(error));
        delete channel;
        return Startup::InstanceLoadFailedExitCode;
    }
    return run(argc, argv, channel, command);
}
