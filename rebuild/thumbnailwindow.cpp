#include "thumbnailwindow.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "thumbnailplugin.h"

#include <algorithm>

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
    QRect rect(QPoint(anchor.x() - size.width() / 2, anchor.y() + gap), size);
    if (available.isValid()) {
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
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return 0;
    const QImage image(pixels, width, height, width, QImage::Format_Grayscale8);
    ThumbnailWindow window(image, longestSide);
    window.showAt(QPoint(x, y), hasAnchor != 0);
    QTimer::singleShot(milliseconds, &app, &QCoreApplication::quit);
    app.exec();
    return 0;
}
