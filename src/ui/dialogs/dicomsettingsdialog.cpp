#include "ui/dialogs/dicomsettingsdialog.h"

#include "acquisition/pacsoutbox.h"
#include "config/qveltranev5uparameters.h"
#include "config/settingkeys.h"
#include "core/offthread.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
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
    m_test->setAutoDefault(false);
    m_result = new QLabel(this);
    m_result->setWordWrap(true);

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

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_enabled);
    layout->addLayout(form);
    layout->addWidget(note);
    layout->addWidget(m_test, 0, Qt::AlignLeft);
    layout->addWidget(m_result);
    layout->addWidget(buttons);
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
        m_result->setText(why);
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
    if (!m_test->isEnabled())
        return; // one test at a time
    const PacsOutbox::Peer peer = peerOf(*this);
    m_test->setEnabled(false);
    m_result->setText(tr("Testing the connection..."));
    // The test works on its own copy of the fields; a dialog closed meanwhile
    // is simply not told.
    OffThread::run(
        this, [peer] { return PacsOutbox::testConnection(peer); },
        [this](const QString& problem) {
            m_result->setText(problem.isEmpty() ? tr("The PACS answers.") : tr("No connection: %1").arg(problem));
            m_test->setEnabled(true);
            emit connectionTested(problem);
        });
}
