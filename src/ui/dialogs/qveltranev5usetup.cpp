#include "ui/dialogs/qveltranev5usetup.h"

#include "ui/dialogs/dialogbuttons.h"

#include "acquisition/sensorinformation.h"
#include "acquisition/sensorsession.h"
#include "config/qveltranev5uparameters.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui/dialogs/qveltradialogtechnicalsettings.h"
#include "ui/dialogs/setupaboutpage.h"
#include "ui/dialogs/setupdevicepage.h"
#include "ui/dialogs/setupimagepage.h"
#include "ui/dialogs/setupoutputpage.h"
#include "ui/dialogs/setupsettingspage.h"
#include "ui_qveltranev5usetup.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QLayout>

namespace {

QVeltraNEV5UParameters* store()
{
    return QVeltraNEV5UParameters::instance();
}

} // namespace

QVeltraNEV5USetup::QVeltraNEV5USetup(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraNEV5USetup)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_runValues.hostMode = store()->hostMode;

    // The pages fill their lists before anything listens to them.
    m_imagePage = std::make_unique<SetupImagePage>(m_ui);
    m_outputPage = std::make_unique<SetupOutputPage>(m_ui);
    m_settingsPage = std::make_unique<SetupSettingsPage>(m_ui, this);
    m_devicePage = std::make_unique<SetupDevicePage>(m_ui, this);
    m_aboutPage = std::make_unique<SetupAboutPage>(m_ui);

    DialogButtons::arrange(m_ui->horizontalLayoutButtons, m_ui->btnOK, m_ui->btnClose);
    connect(m_ui->btnClose, &QPushButton::clicked, this, &QVeltraNEV5USetup::reject);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &QVeltraNEV5USetup::accept);
    connect(m_ui->checkBoxConfigSharing, &QCheckBox::clicked, this, &QVeltraNEV5USetup::changeConfigSharing);
    connect(m_ui->pushButton_ImagePath, &QPushButton::clicked, this, &QVeltraNEV5USetup::selectImagePath);
    connect(m_ui->pushButtonDefaultFormat, &QPushButton::clicked, this, &QVeltraNEV5USetup::defaultFormat);
    connect(m_ui->comboBoxFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QVeltraNEV5USetup::changeFilterLevel);
    connect(m_ui->horizontalSlider_Gamma, &QSlider::valueChanged, this, &QVeltraNEV5USetup::changeGamma);
    connect(m_ui->horizontalSlider_Luminosity, &QSlider::valueChanged, this, &QVeltraNEV5USetup::changeLuminosity);
    connect(m_ui->horizontalSlider_Contrast, &QSlider::valueChanged, this, &QVeltraNEV5USetup::changeContrast);
    connect(m_ui->horizontalSlider_Sharpen, &QSlider::valueChanged, this, &QVeltraNEV5USetup::changeSharpen);
    connect(m_ui->horizontalSlider_Sensibility_TERAN, &QSlider::valueChanged, this,
            &QVeltraNEV5USetup::changeSensibilityTERAN);
    connect(m_ui->horizontalSlider_Sensibility_TERAN2, &QSlider::valueChanged, this,
            &QVeltraNEV5USetup::changeSensibilityTERAN2);
    connect(m_ui->treeWidget, &QTreeWidget::currentItemChanged, this,
            &QVeltraNEV5USetup::treeWidgetCurrentItemChanged);
    connect(m_ui->treeWidget, &QTreeWidget::itemChanged, this, &QVeltraNEV5USetup::treeWidgetItemChanged);
    connect(m_ui->pushButtonVeltra, &QPushButton::clicked, this, &QVeltraNEV5USetup::goToVeltra);
    connect(m_ui->pushButtonExtractFFC, &QPushButton::clicked, this, &QVeltraNEV5USetup::forceReadFlashFiles);
    connect(m_ui->cmbLanguage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QVeltraNEV5USetup::changeLanguage);

    m_ui->tabOptions->tabBar()->setExpanding(true);
    m_ui->tabOptions->setCurrentIndex(0);
    m_ui->retranslateUi(this);
    m_aboutPage->showTexts(false);
}

// After a live change of language: a combo box measures its texts once, when
// first shown, so "None" would keep the width of the English word; it measures
// them again here. The dialog grows when the new texts need more room than it
// has (within its maximum size).
void QVeltraNEV5USetup::fitNewTexts()
{
    for (QComboBox* combo : findChildren<QComboBox*>()) {
        const QComboBox::SizeAdjustPolicy policy = combo->sizeAdjustPolicy();
        // A change of policy drops the measured size.
        combo->setSizeAdjustPolicy(policy == QComboBox::AdjustToContents ? QComboBox::AdjustToContentsOnFirstShow
                                                                         : QComboBox::AdjustToContents);
        combo->setSizeAdjustPolicy(policy);
    }
    for (QWidget* child : findChildren<QWidget*>())
        child->updateGeometry();
    if (layout())
        layout()->activate();
    const QSize needed = size().expandedTo(minimumSizeHint()).boundedTo(maximumSize());
    if (needed != size())
        resize(needed);
}

QVeltraNEV5USetup::~QVeltraNEV5USetup()
{
    delete m_ui;
}

void QVeltraNEV5USetup::setHardwareUnits(const QVector<SetupHardwareUnit>& units)
{
    m_units = units;
    m_hasHardware = true;
}

void QVeltraNEV5USetup::setStatusRequester(std::function<void(hardwareStatus)> requester)
{
    m_statusRequester = std::move(requester);
}

void QVeltraNEV5USetup::setSensorSession(SensorSession* session)
{
    m_session = session;
    if (session)
        m_statusRequester = [session](hardwareStatus status) { session->requestStatus(status); };
}

bool QVeltraNEV5USetup::restartNoticeShown()
{
    return SetupDevicePage::restartNoticeShown();
}

void QVeltraNEV5USetup::setRestartNoticeShownForTests(bool shown)
{
    SetupDevicePage::setRestartNoticeShown(shown);
}

void QVeltraNEV5USetup::requestAllUnits(hardwareStatus status)
{
    if (m_statusRequester) {
        m_statusRequester(status);
        return;
    }
    // Without a requester only the units listed here hear it.
    emit gotoStatus(status);
}

// --- the values -------------------------------------------------------------------

// The one read of the store: every page shows this snapshot until OK.
void QVeltraNEV5USetup::readValues()
{
    m_values = SetupValues::read(*store());
}

void QVeltraNEV5USetup::loadSettings()
{
    readValues();
    loadPages();
}

void QVeltraNEV5USetup::loadPages()
{
    m_imagePage->load(m_values, m_runValues);
    m_outputPage->load(m_values, m_runValues);
    // May switch the language at once (see SetupSettingsPage::load), which
    // retranslates the whole form: the pages after it set texts of their own.
    m_settingsPage->load(m_values, m_runValues);
    m_devicePage->load(m_values);
}

// The one write of the store.
void QVeltraNEV5USetup::saveSettings()
{
    m_imagePage->save(m_values);
    m_outputPage->save(m_values);
    m_settingsPage->save(m_values);
    m_devicePage->save(m_values);
    QVeltraNEV5UParameters* s = store();
    m_values.write(*s);
    s->notifyChanged();
}

// --- Image tab --------------------------------------------------------------------

void QVeltraNEV5USetup::changeGamma(int value)
{
    m_imagePage->showGamma(value);
}

void QVeltraNEV5USetup::changeLuminosity(int value)
{
    m_imagePage->showLuminosity(value);
}

void QVeltraNEV5USetup::changeContrast(int value)
{
    m_imagePage->showContrast(value);
}

void QVeltraNEV5USetup::changeSharpen(int value)
{
    m_imagePage->showSharpen(value);
}

void QVeltraNEV5USetup::changeFilterLevel(int index)
{
    m_imagePage->showFilterLevel(index);
}

void QVeltraNEV5USetup::changeSensibilityTERAN(int value)
{
    m_imagePage->showTeranSensitivity(value);
}

void QVeltraNEV5USetup::changeSensibilityTERAN2(int value)
{
    m_imagePage->showTeran2Sensitivity(value);
}

// --- Settings tab -----------------------------------------------------------------

void QVeltraNEV5USetup::selectImagePath()
{
    m_settingsPage->chooseImagePath();
}

void QVeltraNEV5USetup::defaultFormat()
{
    m_outputPage->showDefaultFormat();
}

void QVeltraNEV5USetup::changeLanguage(int index)
{
    // Shown at once in the whole program; stored only by OK.
    m_settingsPage->installLanguage(index);
    m_ui->retranslateUi(this);
    m_aboutPage->showTexts(true);
    m_devicePage->retranslateGaugeTitles();
    // Numbers shown with decimals follow the new language's separator at once.
    m_imagePage->showGamma(m_ui->horizontalSlider_Gamma->value());
    m_imagePage->showSharpen(m_ui->horizontalSlider_Sharpen->value());
    fitNewTexts();
}

void QVeltraNEV5USetup::changeConfigSharing()
{
    // Sharing moves every setting to the other file at once, so it cannot wait
    // for OK; the values the dialog shows move with them unchanged.
    QVeltraDialogPassword password(this);
    if (password.exec() == QDialog::Accepted)
        store()->switchSharedConfiguration();
    m_values.sharedConfiguration = store()->isSharedConfiguration();
    m_settingsPage->showSharedConfiguration(m_values.sharedConfiguration);
}

// --- About tab --------------------------------------------------------------------

void QVeltraNEV5USetup::goToVeltra()
{
    SetupAboutPage::openWebSite();
}

// --- accepting --------------------------------------------------------------------

int QVeltraNEV5USetup::runTechnicalSettings()
{
    QVeltraDialogTechnicalSettings technical(this);
    technical.setSensorSession(m_session);
    technical.loadTechnicalSettings();
    return technical.exec();
}

void QVeltraNEV5USetup::gotoParameters()
{
    if (runTechnicalSettings() != QDialog::Accepted)
        return;
    saveSettings();
    QDialog::accept();
}

void QVeltraNEV5USetup::accept()
{
    const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
    if (modifiers.testFlag(Qt::ControlModifier) && modifiers.testFlag(Qt::AltModifier)) {
        // Confirmed technical settings save the setup too, even when Ctrl and
        // Alt are still held by then (re-reading them would only open the
        // technical settings again). Cancelled ones (Escape included) close
        // only themselves: the setup stays open as it was.
        if (runTechnicalSettings() != QDialog::Accepted)
            return;
        saveSettings();
        QDialog::accept();
        return;
    }
    saveSettings();
    QDialog::accept();
}

// --- Device tab -------------------------------------------------------------------

void QVeltraNEV5USetup::listHardware()
{
    readValues();
    if (m_hasHardware) {
        QTreeWidgetItem* firstSensor = m_devicePage->listUnits(m_units, m_values.ignoreList);
        if (m_session)
            m_session->wireListing(this, m_units);
        if (firstSensor) {
            // Making it current asks the units already; they are asked once
            // more, as the units expect after a listing.
            m_ui->treeWidget->setCurrentItem(firstSensor);
            requestAllUnits(ReadParameters);
        }
    }
    loadPages();
}

void QVeltraNEV5USetup::treeWidgetCurrentItemChanged(QTreeWidgetItem*, QTreeWidgetItem*)
{
    // Every unit answers with the information of all its sensors; the answer
    // for the new item fills the panel.
    requestAllUnits(ReadParameters);
}

void QVeltraNEV5USetup::treeWidgetItemChanged(QTreeWidgetItem* item, int column)
{
    if (column != 0 || !item)
        return;
    m_devicePage->keepOneUnitName(item);
}

void QVeltraNEV5USetup::forceReadFlashFiles()
{
    if (const auto current = m_devicePage->currentSensor())
        emit gotoUnitStatus(current->sensor, ForceReadAdvancedFlash);
}

void QVeltraNEV5USetup::showVoltage(QSlider* slider, QLabel* label, int measured, int nominal, int okPercent,
                                    int limitPercent)
{
    SetupDevicePage::showVoltage(slider, label, measured, nominal, okPercent, limitPercent);
}

void QVeltraNEV5USetup::clearInformation()
{
    m_devicePage->clearInformation();
}

void QVeltraNEV5USetup::dataRead(QString data)
{
    const auto current = m_devicePage->currentSensor();
    if (!current) {
        clearInformation();
        return;
    }
    // An answer about another sensor leaves the panel as it is.
    if (const auto information = SensorInformation::parse(data, current->unit, current->sensor))
        m_devicePage->showInformation(*information);
}
