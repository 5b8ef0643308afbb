#include "ui/dialogs/qveltradialogpassword.h"

#include "config/qveltranev5uparameters.h"
#include "core/servicepassword.h"
#include "ui_qveltradialogpassword.h"

QVeltraDialogPassword::QVeltraDialogPassword(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraDialogPassword)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

QVeltraDialogPassword::~QVeltraDialogPassword()
{
    delete m_ui;
}

void QVeltraDialogPassword::accept()
{
    // The hash is kept with the system-wide settings whichever configuration is
    // in use: one service password per computer, set by its administrator.
    QSettings* shared = QVeltraNEV5UParameters::instance()->sharedSettings();
    if (ServicePassword::check(m_ui->lineEdit_Password->text(), shared))
        QDialog::accept();
}
