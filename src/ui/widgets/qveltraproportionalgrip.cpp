#include "ui/widgets/qveltraproportionalgrip.h"

QVeltraProportionalGrip::QVeltraProportionalGrip(QWidget* parent) : QSizeGrip(parent) {}

const QPixmap& QVeltraProportionalGrip::picture() const
{
    if (m_picture.isNull())
        m_picture.load(QStringLiteral(":/Resources/Grip.png"));
    return m_picture;
}

void QVeltraProportionalGrip::enterEvent(QEvent* event)
{
    m_hovered = true;
    repaint();
    QSizeGrip::enterEvent(event);
}

void QVeltraProportionalGrip::leaveEvent(QEvent* event)
{
    m_hovered = false;
    repaint();
    QSizeGrip::leaveEvent(event);
}

void QVeltraProportionalGrip::paintEvent(QPaintEvent*)
{
    // Deliberately empty: the grip is invisible and the window's corner shows
    // through; only the pointer's hover finds it.
}
