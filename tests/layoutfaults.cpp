/*
 * Walks every descendant of a shown window and reports, one text line each, those of a fixed set
 * of control classes that stick out of the window's rect or are narrower (and, with
 * Heights::Checked, shorter) than their minimum size hint.
 */
#include "layoutfaults.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QTreeWidget>

namespace KrixTest {

QStringList layoutFaults(QWidget* window, const QString& name, Heights heights)
{
    QStringList faults;
    const QRect frame = window->rect();
    // Climbs parents up to, but not including, the window, so a widget inside any scroll area is
    // skipped and left to that area's viewport.
    auto inScrollArea = [window](const QWidget* w) {
        for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (p->inherits("QAbstractScrollArea"))
                return true;
        return false;
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || inScrollArea(w) || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w) && !qobject_cast<QComboBox*>(w)
            && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QSlider*>(w) && !qobject_cast<QGroupBox*>(w)
            && !qobject_cast<QTreeWidget*>(w))
            continue;
        // Maps the widget's origin into window coordinates, so a control nested in group boxes is
        // tested against the window's own rect.
        const QRect inWindow(w->mapTo(window, QPoint(0, 0)), w->size());
        const QSize least = w->minimumSizeHint();
        // A widget outside the window is reported only for that, never also for its size, because
        // of the else.
        if (!frame.contains(inWindow))
            faults << QStringLiteral("%1: %2 lies outside the window").arg(name, w->objectName());
        else if (w->width() < least.width() || (heights == Heights::Checked && w->height() < least.height()))
            faults << QStringLiteral("%1: %2 is %3x%4, needs %5x%6")
                          .arg(name, w->objectName())
                          .arg(w->width())
                          .arg(w->height())
                          .arg(least.width())
                          .arg(least.height());
    }
    return faults;
}

} // namespace KrixTest
