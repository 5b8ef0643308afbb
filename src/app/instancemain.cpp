// The running instance: everything that needs widgets, entered from the small
// launcher in main.cpp once this process has become the instance.

#include "ui/mainwindow.h"
#include "app/qinterprocessthread.h"
#include "core/hostcommand.h"
#include "core/installlayout.h"
#include "core/latenessprobe.h"
#include "core/qveltrahelper.h"
#include "app/startup.h"
#include "core/applicationidentity.h"
#include "config/qveltranev5uparameters.h"
#include "ui/applicationstyle.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QJsonDocument>

#include <type_traits>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

extern "C" Q_DECL_EXPORT int krixRunInstance(int& argc, char** argv, QInterProcessThread* channel,
                                             const QJsonDocument& command)
{
    // The entry's type must stay the launcher's: a mismatch fails the build here.
    static_assert(std::is_same<decltype(&krixRunInstance), Startup::RunInstance>::value,
                  "the launcher calls the entry through Startup::RunInstance");

#if defined(__GLIBC__)
    // Every acquisition passes images of several megabytes through the heap. The
    // C library's own rule raises its thresholds to the size of the first such
    // buffer freed; from then on the images come from the main heap, and up to
    // twice an image's size stays resident for good once the heap's top has grown
    // past them. Fixed thresholds keep each image in a mapping of its own that
    // goes back to the system when it is freed.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024);
#endif

    // No widget of the module draws with OpenGL: its windows are plain raster
    // windows. Without this, the first window shown on X11 loads the OpenGL
    // libraries and their driver only to choose its visual, which takes
    // longer than building the whole window.
    QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets, true);
    QApplication app(argc, argv);
    LatenessProbe::installFromEnvironment(&app); // benchmarks only: nothing unless KRIX_LATENESS_PROBE is set
    // The identity comes before the window: its log and service windows read
    // their own settings, which Qt files under these names.
    ApplicationIdentity::set();
    // Nothing is written to the shared settings file before the window is
    // shown: reading is all the window needs.
    QVeltraNEV5UParameters::deferSharedFilePreparation();
    auto* window = new MainWindow(nullptr);

    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), store->language());

    // One receiver reads each command once and hands it on in a fixed order:
    // the store takes it over first, so that the window finds the new folder
    // and records when it acts on it; then the window; then a close ends the
    // event loop too, whatever window is still open. A close that arrives
    // before the loop runs (while a message box of the start-up is open) would
    // close windows but leave a loop to come: remembered here, it ends the
    // start instead.
    bool closeArrived = false;
    QObject::connect(channel, &QInterProcessThread::commandLineReceived, &app,
                     [store, window, &closeArrived](const QString& text) {
                         const HostCommand command = HostCommand::parse(text);
                         store->applyCommand(command);
                         window->applyHostCommand(command);
                         // Benchmarks: the command has been acted on.
                         LatenessProbe::noteHostCommand();
                         if (command.close) {
                             closeArrived = true;
                             QCoreApplication::quit();
                         }
                     });
    channel->deliverCommandLine(QString::fromUtf8(command.toJson()));

    // Listening from here on: whatever opens a modal box below (the style
    // sheet's warnings, the checks its event loop lets run) no longer keeps
    // hand-overs and "/close" waiting.
    channel->start(QThread::InheritPriority);

    // Style-sheet problems are shown in a warning box, until a close has come.
    QVeltraHelper::setMessageReporter([&closeArrived](const QString& message) {
        if (closeArrived) {
            qWarning().noquote() << message;
            return;
        }
        QMessageBox box(QMessageBox::Warning, QStringLiteral("information"), message, QMessageBox::Ok);
        box.exec();
    });
    ApplicationStyle::select(InstallLayout::dataDirectory());

    int exitCode = 0;
    if (!closeArrived) {
        window->show();
        QTimer::singleShot(0, store, [] { QVeltraNEV5UParameters::finishSharedFilePreparation(); });
        exitCode = app.exec();
    }

    // The reporter refers to this function's state.
    QVeltraHelper::setMessageReporter(QVeltraHelper::MessageReporter());
    // A start closed before its window was shown still prepares the file.
    QVeltraNEV5UParameters::finishSharedFilePreparation();
    store->settings()->sync();
    Startup::stopChannel(channel);
    delete channel;
    delete window;
    return exitCode;
}
