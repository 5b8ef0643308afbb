// KRIXRbld: turns one acquisition (its NFT sidecar and raw image) into the output
// images and the NFO sidecar the host program reads. The module starts it
// detached after every acquisition and never waits for it; see README.md.

#include "platform/outputlock.h"
#include "rebuildjob.h"
#include "rebuildoptions.h"
#include "thumbnailplugin.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>
#include <QOperatingSystemVersion>

#include <cstdio>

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

} // namespace

int main(int argc, char* argv[])
{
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
