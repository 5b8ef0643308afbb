#pragma once

#include <QDialog>

namespace Ui {
class QVeltraDialogPassword;
}

// Asks for the service password. The dialog is accepted only after the right
// password; a wrong one leaves it open as typed, without a message.
class QVeltraDialogPassword : public QDialog
{
    Q_OBJECT
public:
    explicit QVeltraDialogPassword(QWidget* parent = nullptr);
    ~QVeltraDialogPassword() override;

public slots:
    void accept() override;

private:
    Ui::QVeltraDialogPassword* m_ui;
};
