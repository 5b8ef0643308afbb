#pragma once

#include <QSlider>

// A slider that a right click puts back to its default value.
class QVeltraRightButtonSlider : public QSlider
{
    Q_OBJECT
    Q_PROPERTY(int defaultValue READ defaultValue WRITE setDefaultValue NOTIFY defaultValueChanged)

public:
    explicit QVeltraRightButtonSlider(QWidget* parent = nullptr);

    int defaultValue() const { return m_defaultValue; }
    // Emits defaultValueChanged every time, also for the same value, so that an
    // owner that sets the default can rely on hearing about it.
    void setDefaultValue(int value);

signals:
    void defaultValueChanged(int defaultValue);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    int m_defaultValue = 0;
};
