// The running instance: everything that needs widgets, entered from the small
// launcher in main.cpp once this process has become the instance.

#include "ui/mainwindow.h"
#include "app/qinterprocessthread.h"
#include "core/installlayout.h"
#include "core/qveltrahelper.h"
#include "app/startup.h"
#include "core/applicationidentity.h"
#include "config/qveltranev5uparameters.h"
#include "ui/applicationstyle.h"

#include <QApplication>
#include <QJsonDocument>

#include <type_traits>

extern "C" Q_DECL_EXPORT int krixRunInstance(int& argc, char** argv, QInterProcessThread* channel,
                                             const QJsonDocument& command)
{
    // The entry's type must stay the launcher's: a mismatch fails the build here.
    static_assert(std::is_same<decltype(&krixRunInstance), Startup::RunInstance>::value,
                  "the launcher calls the entry through Startup::RunInstance");

    QApplication app(argc, argv);
    // The identity comes before the window: its log and service windows read
    // their own settings, which Qt files under these names.
    ApplicationIdentity::set();
    auto* window = new MainWindow(nullptr);

    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), store->language());

    // The store takes a command over before the window acts on it.
    QObject::connect(channel, SIGNAL(commandLineReceived(QString)), store, SLOT(commandLineReceived(QString)));
    QObject::connect(channel, SIGNAL(commandLineReceived(QString)), window, SLOT(commandLineReceived(QString)));
    channel->deliverCommandLine(QString::fromUtf8(command.toJson()));

    ApplicationStyle::reportStyleProblemsInMessageBoxes();
    ApplicationStyle::select(InstallLayout::dataDirectory());

    window->show();
    channel->start(QThread::InheritPriority);
    const int exitCode = app.exec();

    store->settings()->sync();
    Startup::stopChannel(channel);
    delete channel;
    delete window;
    return exitCode;
}
