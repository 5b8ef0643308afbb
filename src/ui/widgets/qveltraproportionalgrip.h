#pragma once

#include <QPixmap>
#include <QSizeGrip>

// The resize grip of the main window's corner. The window keeps its own
// width-to-height ratio on every resize, so the grip only has to be an invisible
// size grip: dragging it resizes the window as any size grip does.
class QVeltraProportionalGrip : public QSizeGrip
{
    Q_OBJECT

public:
    explicit QVeltraProportionalGrip(QWidget* parent);

    bool isHovered() const { return m_hovered; }
    // The grip's picture, read when first asked for: the grip itself draws
    // nothing, and reading a PNG before the window's first show costs time.
    const QPixmap& picture() const;

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    mutable QPixmap m_picture;
    bool m_hovered = false;
};
