#include "ui/widgets/qveltrarightbuttonslider.h"

#include <QMouseEvent>

QVeltraRightButtonSlider::QVeltraRightButtonSlider(QWidget* parent)
    : QSlider(parent)
{
    setDefaultValue(0);
}

void QVeltraRightButtonSlider::setDefaultValue(int value)
{
    m_defaultValue = value;
    emit defaultValueChanged(m_defaultValue);
}

void QVeltraRightButtonSlider::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // Left unaccepted so that a context menu or the dialog still sees it.
        // setValue clamps to the range and only signals a real change.
        event->ignore();
        setValue(m_defaultValue);
        return;
    }
    QSlider::mousePressEvent(event);
}
