#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The layout check shared by the suites that show windows (they link the widgets).
namespace KrixTest {

// What checkHeights asks of a laid-out window's texts and controls.
enum class Heights { Checked, Ignored };

// The visible labels, buttons, combo and line edits, sliders, group boxes and
// trees of a shown window that lie outside it or are smaller than their minimum
// size hint, one line each, named after `name`. With Heights::Ignored only the
// widths count (a style sheet sets heights that no language changes). Qt's own
// inner parts (a spin box's line edit) and the items of scroll areas are left
// to their owners.
QStringList layoutFaults(QWidget* window, const QString& name, Heights heights = Heights::Checked);

} // namespace KrixTest
