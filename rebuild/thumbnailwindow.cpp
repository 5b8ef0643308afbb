/*
 * Shows processed images briefly in frameless, always-on-top windows for the plug-in's two
 * exported entry points. krixShowThumbnail builds its own QGuiApplication, shows one window and
 * quits after the given milliseconds. krixServeWithThumbnails keeps the application on the calling
 * thread and runs the serving work on a std::thread. The work hands each image to
 * showFromAnyThread, which copies the pixels and queues window creation to the GUI thread's
 * ThumbnailHost. The host counts open windows and quits only after the work has signalled its end
 * and the last window has closed.
 */
#include "thumbnailwindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "thumbnailplugin.h"

#include <algorithm>
#include <thread>

ThumbnailWindow::ThumbnailWindow(const QImage& image, int longestSide)
    : m_image(image.scaled(longestSide, longestSide, Qt::KeepAspectRatio, Qt::SmoothTransformation))
{
    setFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus);
    const QSize size = m_image.size();
    resize(size);
    setMinimumSize(size);
    setMaximumSize(size);
}

QRect ThumbnailWindow::placement(const QSize& size, const QPoint& anchor, const QRect& available)
{
    // Centred horizontally on the anchor and gap pixels below it: a 192x96 window at anchor (100,
    // 400) gets its top-left at (4, 408).
    QRect rect(QPoint(anchor.x() - size.width() / 2, anchor.y() + gap), size);
    if (available.isValid()) {
        // The max keeps the upper bound no lower than the lower one, so a window wider than the
        // area is pinned to its left edge. With an area spanning 0..1919 and width 192, left is
        // held within 0..1728.
        const int left = std::clamp(rect.left(), available.left(), std::max(available.left(), available.right() - size.width() + 1));
        const int top = std::clamp(rect.top(), available.top(), std::max(available.top(), available.bottom() - size.height() + 1));
        rect.moveTopLeft(QPoint(left, top));
    }
    return rect;
}

void ThumbnailWindow::showAt(const QPoint& anchor, bool hasAnchor)
{
    QScreen* screen = hasAnchor ? QGuiApplication::screenAt(anchor) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // With no screen at all the rect is invalid: placement then skips clamping and the unanchored
    // branch centres on that rect.
    const QRect available = screen ? screen->availableGeometry() : QRect();
    if (hasAnchor) {
        setGeometry(placement(size(), anchor, available));
    } else {
        QRect rect(QPoint(), size());
        rect.moveCenter(available.center());
        setGeometry(rect);
    }
    // Shown without being activated: the module keeps the focus.
    show();
}

void ThumbnailWindow::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), m_image);
}

extern "C" Q_DECL_EXPORT int krixShowThumbnail(int* argc, char** argv, const unsigned char* pixels, int width,
                                               int height, int longestSide, int x, int y, int hasAnchor,
                                               int milliseconds)
{
    QGuiApplication app(*argc, argv);
    // On the offscreen platform nothing is shown and 0 is returned at once.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return 0;
    // Wraps the caller's buffer with bytesPerLine equal to width; the window's constructor scales
    // it into an image of its own.
    const QImage image(pixels, width, height, width, QImage::Format_Grayscale8);
    ThumbnailWindow window(image, longestSide);
    window.showAt(QPoint(x, y), hasAnchor != 0);
    // When the time is up the event loop ends, and the window is destroyed as the function
    // returns.
    QTimer::singleShot(milliseconds, &app, &QCoreApplication::quit);
    app.exec();
    return 0;
}

namespace {

// The windows of a serving tool: created on the GUI thread, each closing
// itself; the application ends when the jobs are over and none is left.
class ThumbnailHost : public QObject
{
public:
    int open = 0;
    bool workDone = false;

    void show(const QImage& image, int longestSide, const QPoint& anchor, bool hasAnchor, int milliseconds)
    {
        auto* window = new ThumbnailWindow(image, longestSide);
        // Each window has its own single-shot timer that closes and deletes it and then checks
        // whether the application may quit.
        ++open;
        window->showAt(anchor, hasAnchor);
        QTimer::singleShot(milliseconds, this, [this, window] {
            window->close();
            delete window;
            --open;
            quitWhenIdle();
        });
    }
    void quitWhenIdle()
    {
        // Both conditions matter: windows may outlast the work, and the work may end while no
        // window is open.
        if (workDone && open == 0)
            QCoreApplication::quit();
    }
};

void showFromAnyThread(void* host, const unsigned char* pixels, int width, int height, int longestSide, int x, int y,
                       int hasAnchor, int milliseconds)
{
    auto* thumbnails = static_cast<ThumbnailHost*>(host);
    // A copy: the caller's buffer goes with its job.
    const QImage image = QImage(pixels, width, height, width, QImage::Format_Grayscale8).copy();
    // Queued onto the host's thread, the GUI thread, where windows must be created; the lambda
    // holds its own copies of every value.
    QMetaObject::invokeMethod(
        thumbnails,
        [thumbnails, image, longestSide, x, y, hasAnchor, milliseconds] {
            thumbnails->show(image, longestSide, QPoint(x, y), hasAnchor != 0, milliseconds);
        },
        Qt::QueuedConnection);
}

} // namespace

extern "C" Q_DECL_EXPORT int krixServeWithThumbnails(int* argc, char** argv, KrixServeWork work, void* context)
{
    QGuiApplication app(*argc, argv);
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return work(context, nullptr, nullptr);
    // Closing the last window must not end the application while jobs may still send more;
    // quitting is left to ThumbnailHost.
    app.setQuitOnLastWindowClosed(false);
    ThumbnailHost host;
    int result = 0;
    // result is written on the jobs thread and read only after join.
    std::thread jobs([&] {
        result = work(context, &host, showFromAnyThread);
        // Posted after work returns, so it is queued after every show the work posted; the host
        // then quits once the remaining windows have closed.
        QMetaObject::invokeMethod(&host, [&host] {
            host.workDone = true;
            host.quitWhenIdle();
        }, Qt::QueuedConnection);
    });
    app.exec();
    jobs.join();
    return result;
}
