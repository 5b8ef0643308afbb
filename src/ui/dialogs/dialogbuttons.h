#pragma once

class QBoxLayout;
class QDialogButtonBox;
class QPushButton;

// OK and Cancel in the order the platform puts them, for the dialogs whose
// buttons come from a form (their names, icons and connections stay).
namespace DialogButtons {

// Moves ok and cancel into a button box at the end of row: the box orders
// them as every other dialog of the platform does. The box emits nothing the
// dialog listens to; the buttons' own clicks still do the work.
QDialogButtonBox* arrange(QBoxLayout* row, QPushButton* ok, QPushButton* cancel);

} // namespace DialogButtons
