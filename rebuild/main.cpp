// KRIXRbld: turns one acquisition (its NFT sidecar and raw image) into the output
// images and the NFO sidecar the host program reads. The module starts it
// detached after every acquisition and never waits for it; see README.md.

#include "rebuildjob.h"
#include "rebuildoptions.h"
#include "thumbnailwindow.h"

#include <QGuiApplication>
#include <QCoreApplication>
#include <QOperatingSystemVersion>
#include <QTimer>

#include <cstdio>

namespace {

constexpr int kDisplayMilliseconds = 3000;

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

} // namespace

int main(int argc, char* argv[])
{
    RebuildOptions options;
    RebuildJob::ExitCode code = RebuildJob::Success;
    QImage display;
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
        display = job.displayImage();
    }

    const bool produced = code == RebuildJob::Success || code == RebuildJob::OutputFailed;
    const bool wanted = options.thumbnailRequested() || options.preview;
    if (produced && wanted && !display.isNull() && displayAvailable()) {
        allowHeadlessFallback();
        QGuiApplication app(argc, argv);
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return code;
        ThumbnailWindow window(display, options.preview ? ThumbnailWindow::previewSide : ThumbnailWindow::thumbnailSide);
        window.showAt(QPoint(options.thumbnailX, options.thumbnailY), options.thumbnailRequested());
        QTimer::singleShot(kDisplayMilliseconds, &app, &QCoreApplication::quit);
        app.exec();
    }
    return code;
}
