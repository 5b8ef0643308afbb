// Process entry: one instance runs; later starts hand their command line to it.
// This file and what it calls need Qt Core only (see Startup::RunInstance).

#include "app/qinterprocessthread.h"
#include "core/hostcommand.h"
#include "core/qveltrahelper.h"
#include "app/startup.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>

namespace {

// The host reads the exit code; the reason goes to standard error and the log
// of whoever started us.
int handOverResult(const QInterProcessThread& channel)
{
    if (!channel.handOverFailed())
        return 0;
    qCritical("KRIX could not hand its command to the running instance: %s", qUtf8Printable(channel.failureMessage()));
    return Startup::HandOverFailedExitCode;
}

} // namespace

int main(int argc, char** argv)
{
    Startup::registerSwitchNames();
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi, true);

    // The command object always comes from the UTF-16 command line; argv only
    // serves to construct the application. Relative paths mean this start's
    // working folder, not the running instance's.
    const QJsonDocument command = Startup::resolveRelativePaths(
        QVeltraHelper::parseCommandLine(Platform::commandLineArguments(argc, argv)), QDir::currentPath());

    if (HostCommand::parse(command).close) {
        qWarning("Close command detected.");
        QInterProcessThread channel;
        channel.registerInstance(Startup::segmentKey(), command);
        return handOverResult(channel);
    }

    auto* channel = new QInterProcessThread;
    if (!channel->registerInstance(Startup::segmentKey(), command)) {
        // The running instance has taken our command, or did not take it in
        // time: then the host must learn that its patient did not arrive.
        const int code = handOverResult(*channel);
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
