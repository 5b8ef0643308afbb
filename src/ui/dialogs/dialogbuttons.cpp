/*
 * Moves a form's OK and Cancel buttons out of their row into a new button box at the row's end,
 * parented to OK's widget, so the box sets their order.
 */
#include "ui/dialogs/dialogbuttons.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>

namespace DialogButtons {

QDialogButtonBox* arrange(QBoxLayout* row, QPushButton* ok, QPushButton* cancel)
{
    auto* box = new QDialogButtonBox(ok->parentWidget());
    box->setObjectName(QStringLiteral("buttonBox"));
    // Both buttons leave the row first, so only the box lays them out.
    row->removeWidget(ok);
    row->removeWidget(cancel);
    box->addButton(ok, QDialogButtonBox::AcceptRole);
    box->addButton(cancel, QDialogButtonBox::RejectRole);
    row->addWidget(box);
    return box;
}

} // namespace DialogButtons
