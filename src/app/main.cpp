// Process entry: one instance runs; later starts hand their command line to it.

#include "acquisition/mainwindow.h"
#include "app/qinterprocessthread.h"
#include "app/qveltrahelper.h"
#include "app/startup.h"
#include "config/qveltranev5uparameters.h"
#include "platform/platform.h"

#include <QApplication>
#include <QJsonDocument>

int main(int argc, char** argv)
{
    QVeltraHelper::singleValueSwitchNames() << QStringLiteral("test") << QStringLiteral("restart");
    QVeltraHelper::pairValueSwitchNames() << QStringLiteral("output_format");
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

    QApplication app(argc, argv);
    // The identity comes before the window: its log and service windows read
    // their own settings, which Qt files under these names.
    Startup::setApplicationIdentity();
    auto* window = new MainWindow(nullptr);

    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), store->language());

    // The store takes a command over before the window acts on it.
    QObject::connect(channel, SIGNAL(commandLineReceived(QString)), store, SLOT(commandLineReceived(QString)));
    QObject::connect(channel, SIGNAL(commandLineReceived(QString)), window, SLOT(commandLineReceived(QString)));
    channel->deliverCommandLine(QString::fromUtf8(command.toJson()));

    Startup::selectStyle(QVeltraHelper::baseDirectory());

    window->show();
    channel->start(QThread::InheritPriority);
    const int exitCode = app.exec();

    store->settings()->sync();
    Startup::stopChannel(channel);
    delete channel;
    delete window;
    return exitCode;
}
