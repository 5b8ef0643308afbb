#pragma once

#include <QImage>
#include <QPoint>
#include <QRasterWindow>
#include <QRect>
#include <QSize>

// The processed image shown small for a moment after each acquisition: a
// frameless window that stays on top, does not take the focus and closes itself.
// A plain Qt Gui window: the tool needs no widgets.
class ThumbnailWindow : public QRasterWindow
{
    Q_OBJECT
public:
    // Longest side of the window: a thumbnail, or the larger preview.
    static constexpr int thumbnailSide = 192;
    static constexpr int previewSide = 512;
    static constexpr int gap = 8;

    ThumbnailWindow(const QImage& image, int longestSide);

    // The module passes the centre of its window's frame and the frame's bottom
    // edge: the image goes just below, centred on that point, and is moved back
    // inside the screen's available area where it would leave it.
    static QRect placement(const QSize& size, const QPoint& anchor, const QRect& available);

    // Shows the window at the anchor, or centred on the primary screen without one.
    void showAt(const QPoint& anchor, bool hasAnchor);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage m_image;
};
