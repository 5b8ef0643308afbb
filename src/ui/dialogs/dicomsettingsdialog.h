#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

// DICOM output and the PACS: whether the rebuild tool writes a DICOM object
// per acquisition, and where the module sends it (its own AE title, the
// PACS's AE title, host and port), with a connection test (C-ECHO). Opened
// from the technical settings; stores only on OK, and only values that pass
// the checks of AE titles, host and port.
class DicomSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit DicomSettingsDialog(QWidget* parent = nullptr);

    void load();

    QCheckBox* enabledBox() const { return m_enabled; }
    QLineEdit* ownAeTitleEdit() const { return m_ownAe; }
    QLineEdit* pacsAeTitleEdit() const { return m_pacsAe; }
    QLineEdit* hostEdit() const { return m_host; }
    QSpinBox* portBox() const { return m_port; }
    QPushButton* testButton() const { return m_test; }
    QLabel* resultLabel() const { return m_result; }

    // Why the fields cannot be stored, empty when they can.
    QString problem() const;

public slots:
    void accept() override;
    // C-ECHO with the fields as they are, in a thread of its own: the dialog
    // stays usable while the network answers (or not). The answer is shown
    // and connectionTested() follows; the button stays off until then.
    void testConnection();

signals:
    // Why the PACS did not answer, empty when it did.
    void connectionTested(const QString& problem);

private:
    QCheckBox* m_enabled;
    QLineEdit* m_ownAe;
    QLineEdit* m_pacsAe;
    QLineEdit* m_host;
    QSpinBox* m_port;
    QPushButton* m_test;
    QLabel* m_result;
};
