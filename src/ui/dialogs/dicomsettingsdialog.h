#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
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
    QPushButton* stopTestButton() const { return m_stopTest; }
    QProgressBar* testProgress() const { return m_busy; }
    QLabel* resultLabel() const { return m_result; }
    bool testRunning() const { return m_testRunning; }

    // Why the fields cannot be stored, empty when they can.
    QString problem() const;

public slots:
    void accept() override;
    // C-ECHO with the fields as they are, in a thread of its own: the dialog
    // stays usable while the network answers (or not). A busy bar runs and
    // the test can be stopped; the answer is shown and connectionTested()
    // follows. The test button stays off until then. Fields that cannot be
    // used are shown (and connectionTested() emitted) at once.
    void testConnection();
    // Stops waiting for the running test at once; its answer, when it still
    // comes, is dropped and connectionTested() is not emitted for it.
    void stopTest();

signals:
    // Why the PACS did not answer, empty when it did.
    void connectionTested(const QString& problem);

private:
    QCheckBox* m_enabled;
    QLineEdit* m_ownAe;
    QLineEdit* m_pacsAe;
    QLineEdit* m_host;
    QSpinBox* m_port;
    void setTestRunning(bool running);
    void showResult(const QString& text);

    QPushButton* m_test;
    QPushButton* m_stopTest;
    QProgressBar* m_busy;
    QLabel* m_result;
    bool m_testRunning = false;
    // Which test an answer belongs to: one stopped or replaced is not shown.
    quint64 m_testNumber = 0;
};
