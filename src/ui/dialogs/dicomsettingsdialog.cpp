#include "ui/dialogs/dicomsettingsdialog.h"

#include "acquisition/pacsoutbox.h"
#include "config/qveltranev5uparameters.h"
#include "config/settingkeys.h"
#include "core/offthread.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

PacsOutbox::Peer peerOf(const DicomSettingsDialog& dialog)
{
    PacsOutbox::Peer peer;
    peer.ownAeTitle = dialog.ownAeTitleEdit()->text();
    peer.pacsAeTitle = dialog.pacsAeTitleEdit()->text();
    peer.host = dialog.hostEdit()->text().trimmed();
    peer.port = dialog.portBox()->value();
    return peer;
}

} // namespace

DicomSettingsDialog::DicomSettingsDialog(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("DicomSettingsDialog"));
    setWindowTitle(tr("DICOM and PACS"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    m_enabled = new QCheckBox(tr("Write a DICOM object of every image"), this);
    m_ownAe = new QLineEdit(this);
    m_pacsAe = new QLineEdit(this);
    m_host = new QLineEdit(this);
    for (QLineEdit* title : {m_ownAe, m_pacsAe})
        title->setMaxLength(16);
    m_host->setMaxLength(253);
    m_port = new QSpinBox(this);
    const SettingKey& port = SettingKeys::key(Setting::DicomPacsPort);
    m_port->setRange(port.minimum, port.maximum);
    m_test = new QPushButton(tr("Test connection"), this);
    m_test->setObjectName(QStringLiteral("pushButtonTestConnection"));
    m_test->setAutoDefault(false);
    m_stopTest = new QPushButton(tr("Stop the test"), this);
    m_stopTest->setObjectName(QStringLiteral("pushButtonStopTest"));
    m_stopTest->setAutoDefault(false);
    m_busy = new QProgressBar(this);
    m_busy->setObjectName(QStringLiteral("progressBarTest"));
    m_busy->setRange(0, 0); // busy: how long the network takes is not known
    m_busy->setTextVisible(false);
    // Hidden but still holding its place: nothing moves when a test starts or ends.
    QSizePolicy keepPlace = m_busy->sizePolicy();
    keepPlace.setRetainSizeWhenHidden(true);
    m_busy->setSizePolicy(keepPlace);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("labelTestResult"));
    m_result->setWordWrap(true);
    m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_result->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Room for three lines whatever the answer: the buttons below stay put.
    // A longer answer is cut there and shown whole in the tool tip.
    m_result->setFixedHeight(3 * m_result->fontMetrics().lineSpacing() + 2 * m_result->margin() + 4);

    auto* form = new QFormLayout;
    form->addRow(tr("Own AE title:"), m_ownAe);
    form->addRow(tr("PACS AE title:"), m_pacsAe);
    form->addRow(tr("PACS host:"), m_host);
    form->addRow(tr("PACS port:"), m_port);
    auto* note = new QLabel(tr("Without a PACS host the objects are only written beside the other images."), this);
    note->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &DicomSettingsDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &DicomSettingsDialog::reject);
    connect(m_test, &QPushButton::clicked, this, &DicomSettingsDialog::testConnection);
    connect(m_stopTest, &QPushButton::clicked, this, &DicomSettingsDialog::stopTest);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addLayout(form);
    layout->addWidget(note);
    auto* testRow = new QHBoxLayout;
    testRow->addWidget(m_test);
    testRow->addWidget(m_stopTest);
    testRow->addWidget(m_busy, 1);
    layout->addLayout(testRow);
    layout->addWidget(m_result);
    layout->addWidget(buttons);
    setTestRunning(false);
}

void DicomSettingsDialog::setTestRunning(bool running)
{
    m_testRunning = running;
    m_test->setEnabled(!running);
    m_stopTest->setEnabled(running);
    m_busy->setVisible(running);
}

void DicomSettingsDialog::load()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    m_enabled->setChecked(store->boolValue(Setting::DicomEnabled));
    const PacsOutbox::Peer peer = PacsOutbox::peerFromSettings(*store);
    m_ownAe->setText(peer.ownAeTitle);
    m_pacsAe->setText(peer.pacsAeTitle);
    m_host->setText(peer.host);
    m_port->setValue(peer.port);
}

QString DicomSettingsDialog::problem() const
{
    const PacsOutbox::Peer peer = peerOf(*this);
    // Without a host nothing is sent, and the rest is not needed yet.
    if (peer.host.isEmpty() && peer.pacsAeTitle.isEmpty())
        return QString();
    return PacsOutbox::peerProblem(peer);
}

void DicomSettingsDialog::accept()
{
    const QString why = problem();
    if (!why.isEmpty()) {
        showResult(why);
        QMessageBox box(QMessageBox::Warning, windowTitle(), tr("These settings cannot be used: %1").arg(why),
                        QMessageBox::Ok, this);
        box.exec();
        return;
    }
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    const PacsOutbox::Peer peer = peerOf(*this);
    store->setValue(Setting::DicomEnabled, m_enabled->isChecked());
    store->setValue(Setting::DicomOwnAeTitle, peer.ownAeTitle);
    store->setValue(Setting::DicomPacsAeTitle, peer.pacsAeTitle);
    store->setValue(Setting::DicomPacsHost, peer.host);
    store->setValue(Setting::DicomPacsPort, peer.port);
    store->notifyChanged();
    QDialog::accept();
}

void DicomSettingsDialog::testConnection()
{
    if (m_testRunning)
        return; // one test at a time
    const PacsOutbox::Peer peer = peerOf(*this);
    // Fields that cannot be used are said at once, as OK says them: no
    // network is asked, and an earlier answer does not stay on show.
    const QString why = PacsOutbox::peerProblem(peer);
    if (!why.isEmpty()) {
        showResult(tr("These settings cannot be used: %1").arg(why));
        emit connectionTested(why);
        return;
    }
    const quint64 number = ++m_testNumber;
    setTestRunning(true);
    showResult(tr("Testing the connection..."));
    // The test works on its own copy of the fields; a dialog closed meanwhile
    // is simply not told, and neither is one whose user stopped this test.
    OffThread::run(
        this, [peer] { return PacsOutbox::testConnection(peer); },
        [this, number](const QString& problem) {
            if (number != m_testNumber || !m_testRunning)
                return;
            showResult(problem.isEmpty() ? tr("The PACS answers.") : tr("Test failed: %1").arg(problem));
            setTestRunning(false);
            emit connectionTested(problem);
        });
}

void DicomSettingsDialog::stopTest()
{
    if (!m_testRunning)
        return;
    // The network call cannot be interrupted; its thread ends by itself
    // within the time limits and its answer goes nowhere.
    ++m_testNumber;
    setTestRunning(false);
    showResult(tr("The test was stopped before the PACS answered."));
}

void DicomSettingsDialog::showResult(const QString& text)
{
    // The row has room for three lines; the tool tip always holds the whole
    // of what it shows now, never an earlier answer.
    m_result->setText(text);
    m_result->setToolTip(text);
}
