// KRIXRbld: turns one acquisition (its NFT sidecar and raw image) into the output
// images and the NFO sidecar the host program reads. The module starts it
// detached after every acquisition and never waits for it; see README.md.
// Inside the module it also runs as a worker fed over a pipe (--serve,
// rebuildserver.h), started ahead of the first image.

#include "platform/outputlock.h"
#include "rebuildjob.h"
#include "rebuildoptions.h"
#include "rebuildserver.h"
#include "thumbnailplugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOperatingSystemVersion>

#include <cstdio>
#include <cstring>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#else
#include <csignal>
#endif

namespace {

constexpr int kDisplayMilliseconds = 3000;
// Longest side of the window: a thumbnail, or the larger preview.
constexpr int kThumbnailSide = 192;
constexpr int kPreviewSide = 512;

void toStderr(const QString& line)
{
    const QByteArray bytes = line.toLocal8Bit() + '\n';
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stderr);
    std::fflush(stderr);
}

// Decided before any GUI object exists: a GUI application without a display
// aborts, and the files must be written in any case.
bool displayAvailable()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM")
                                 .section(QLatin1Char(';'), 0, 0)
                                 .section(QLatin1Char(':'), 0, 0)
                                 .trimmed()
                                 .toLower();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return false;
    const QOperatingSystemVersion::OSType os = QOperatingSystemVersion::currentType();
    if (os == QOperatingSystemVersion::Windows || os == QOperatingSystemVersion::MacOS)
        return true;
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A display that is named but cannot be reached (a closed X session, a stale
// variable) would make the GUI application abort, turning a run whose files are
// all written into a crash. Offscreen is the fallback; nothing is shown then.
void allowHeadlessFallback()
{
    const QOperatingSystemVersion::OSType os = QOperatingSystemVersion::currentType();
    if (os == QOperatingSystemVersion::Windows || os == QOperatingSystemVersion::MacOS)
        return;
    QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    if (platforms.isEmpty())
        platforms = qEnvironmentVariableIsEmpty("DISPLAY") ? "wayland" : "xcb";
    if (!platforms.contains("offscreen"))
        qputenv("QT_QPA_PLATFORM", platforms + ";offscreen");
}

struct ServeContext
{
    bool display = false;
    QString showProblem;
};

int serveJobs(void* context, void* host, KrixThumbnailShow show)
{
    const auto* serving = static_cast<const ServeContext*>(context);
    return RebuildServer::serve(stdin, stdout, serving->display && host, serving->showProblem,
                                [host, show](const RebuildServer::Thumbnail& t) {
                                    show(host, t.image.data(), t.image.width(), t.image.height(), t.longestSide,
                                         t.x, t.y, t.hasAnchor ? 1 : 0, kDisplayMilliseconds);
                                });
}

// The worker: its own standard error is the module's file for its messages,
// marked in use while it runs; standard input and output carry the jobs.
int serveMain(int argc, char* argv[])
{
    Platform::markOutputInUse(2);
#ifdef Q_OS_WIN
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#else
    // The module may close before the jobs it gave are done: they are
    // finished all the same, their answers going nowhere.
    std::signal(SIGPIPE, SIG_IGN);
#endif
    ServeContext context;
    QString plugin;
    {
        QCoreApplication app(argc, argv);
        plugin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("krixthumbnail"));
    }
    context.display = displayAvailable();
    if (context.display) {
        // With a screen, the GUI application lives for the whole service.
        QLibrary library(plugin);
        const auto serve = reinterpret_cast<KrixServeWithThumbnails>(library.resolve(KRIX_SERVE_WITH_THUMBNAILS_SYMBOL));
        if (serve) {
            allowHeadlessFallback();
            return serve(&argc, argv, serveJobs, &context);
        }
        context.showProblem = library.errorString();
    }
    QCoreApplication app(argc, argv);
    return RebuildServer::serve(stdin, stdout, context.display, context.showProblem, nullptr);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc == 2 && std::strcmp(argv[1], RebuildServer::serveSwitch) == 0)
        return serveMain(argc, argv);
    // The module hands us a file of its own for our messages, and may be gone
    // before we end: the file is marked in use until we have, so that the next
    // start of the module removes it only then.
    Platform::markOutputInUse(1);
    RebuildOptions options;
    RebuildJob::ExitCode code = RebuildJob::Success;
    GrayImage8 display;
    QString plugin;
    {
        // The processing needs no display; the GUI application comes afterwards
        // and only when there is something to show and a screen to show it on.
        QCoreApplication app(argc, argv);
        QStringList warnings;
        options = RebuildOptions::parse(QCoreApplication::arguments().mid(1), &warnings);
        for (const QString& warning : qAsConst(warnings))
            toStderr(QStringLiteral("KRIXRbld: warning: ") + warning);
        RebuildJob job(options, toStderr);
        code = job.run();
        if (options.thumbnailRequested() || options.preview)
            display = job.takeDisplayImage();
        // Only from the tool's own folder, never from a search path.
        plugin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("krixthumbnail"));
    }

    const bool produced = code == RebuildJob::Success || code == RebuildJob::OutputFailed;
    const bool wanted = options.thumbnailRequested() || options.preview;
    if (produced && wanted && !display.isNull() && displayAvailable()) {
        // Qt Gui comes in with the plug-in, only now.
        QLibrary library(plugin);
        const auto show = reinterpret_cast<KrixShowThumbnail>(library.resolve(KRIX_SHOW_THUMBNAIL_SYMBOL));
        if (!show) {
            // The files are written; only the picture is missing.
            toStderr(QStringLiteral("KRIXRbld: warning: the thumbnail cannot be shown: ") + library.errorString());
            return code;
        }
        allowHeadlessFallback();
        show(&argc, argv, display.data(), display.width(), display.height(),
             options.preview ? kPreviewSide : kThumbnailSide, options.thumbnailX, options.thumbnailY,
             options.thumbnailRequested() ? 1 : 0, kDisplayMilliseconds);
    }
    return code;
}
