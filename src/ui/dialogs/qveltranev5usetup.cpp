#include "ui/dialogs/qveltranev5usetup.h"

#include "core/brand.h"
#include "core/qveltrahelper.h"
#include "config/qveltranev5uparameters.h"
#include "core/ignorelist.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui/dialogs/qveltradialogtechnicalsettings.h"
#include "core/sensorinformationlayout.h"
#include "core/setupvalueformat.h"
#include "core/voltagegauge.h"
#include "ui_qveltranev5usetup.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QMessageBox>
#include <QStyle>
#include <QUrl>
#include <QVersionNumber>

namespace {

const QString kGui = QStringLiteral("GUI");
const QString kFilter = QStringLiteral("FILTER");
const QString kOutput = QStringLiteral("OUTPUT");
const QString kApplication = QStringLiteral("KRIX");

bool g_restartNoticeShown = false;

QVeltraNEV5UParameters* store()
{
    return QVeltraNEV5UParameters::instance();
}

int buildYear()
{
    // __DATE__ is "Mmm dd yyyy".
    return QString::fromLatin1(__DATE__).right(4).toInt();
}

constexpr int kCopyrightFirstYear = 2024;

QString licenseText(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

QVeltraNEV5USetup::QVeltraNEV5USetup(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraNEV5USetup)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    m_runValues.hostMode = store()->hostMode;

    connect(m_ui->btnClose, &QPushButton::clicked, this, &QVeltraNEV5USetup::reject);
    connect(m_ui->btnOK, &QPushButton::clicked, this, &QVeltraNEV5USetup::accept);
    connect(m_ui->checkBoxConfigSharing, &QCheckBox::clicked, this, &QVeltraNEV5USetup::changeConfigSharing);
    connect(m_ui->pushButton_ImagePath, &QPushButton::clicked, this, &QVeltraNEV5USetup::selectImagePath);
    connect(m_ui->pushButtonDefaultFormat, &QPushButton::clicked, this, &QVeltraNEV5USetup::defaultFormat);

    for (int level = 0; level <= 3; ++level)
        m_ui->comboBoxFilter->addItem(QString::number(level), level);
    connect(m_ui->comboBoxFilter, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QVeltraNEV5USetup::changeFilterLevel);

    m_ui->horizontalSlider_Gamma->setDefaultValue(100);
    m_ui->horizontalSlider_Contrast->setDefaultValue(0);
    m_ui->horizontalSlider_Luminosity->setDefaultValue(0);
    m_ui->horizontalSlider_Sharpen->setDefaultValue(63);
    m_ui->horizontalSlider_Sensibility_TERAN->setDefaultValue(4);
    m_ui->horizontalSlider_Sensibility_TERAN2->setDefaultValue(7);
    connect(m_ui->horizontalSlider_Gamma, &QSlider::valueChanged, this, &QVeltraNEV5USetup::changeGamma);
    connect(m_ui->horizontalSlider_Luminosity, &QSlider::valueChanged, this, &QVeltraNEV5USetup::changeLuminosity);
    connect(m_ui->horizontalSlider_Contrast, &QSlider::valueChanged, this, &QVeltraNEV5USetup::changeContrast);
    connect(m_ui->horizontalSlider_Sharpen, &QSlider::valueChanged, this, &QVeltraNEV5USetup::changeSharpen);
    connect(m_ui->horizontalSlider_Sensibility_TERAN, &QSlider::valueChanged, this,
            &QVeltraNEV5USetup::changeSensibilityTERAN);
    connect(m_ui->horizontalSlider_Sensibility_TERAN2, &QSlider::valueChanged, this,
            &QVeltraNEV5USetup::changeSensibilityTERAN2);

    for (const QString& code : QVeltraHelper::availableLanguages(kApplication)) {
        const QLocale locale(code);
        QString name = locale.nativeLanguageName();
        if (!name.isEmpty())
            name[0] = name.at(0).toUpper(); // "français" reads as a list entry "Français"
        const QImage flag = QVeltraHelper::flagImage(locale);
        const QIcon icon = flag.isNull() ? QIcon() : QIcon(QPixmap::fromImage(flag));
        m_ui->cmbLanguage->addItem(icon, name.isEmpty() ? code : name, code);
    }

    connect(m_ui->treeWidget, &QTreeWidget::currentItemChanged, this,
            &QVeltraNEV5USetup::treeWidgetCurrentItemChanged);
    connect(m_ui->treeWidget, &QTreeWidget::itemChanged, this, &QVeltraNEV5USetup::treeWidgetItemChanged);
    // The voltage sliders are gauges: they show, they take no input.
    for (QSlider* gauge : {m_ui->horizontalSliderVUSB, m_ui->horizontalSliderVSensor,
                           m_ui->horizontalSliderVFPGALow, m_ui->horizontalSliderVFPGAHigh})
        gauge->setAttribute(Qt::WA_TransparentForMouseEvents);

    fillLicenses();
    connect(m_ui->pushButtonVeltra, &QPushButton::clicked, this, &QVeltraNEV5USetup::goToVeltra);
    connect(m_ui->pushButtonExtractFFC, &QPushButton::clicked, this, &QVeltraNEV5USetup::forceReadFlashFiles);
    connect(m_ui->cmbLanguage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &QVeltraNEV5USetup::changeLanguage);
    m_ui->tabOptions->tabBar()->setExpanding(true);
    m_ui->tabOptions->setCurrentIndex(0);
    m_ui->retranslateUi(this);
    setAboutTexts(false);
}

QVeltraNEV5USetup::~QVeltraNEV5USetup()
{
    delete m_ui;
}

void QVeltraNEV5USetup::fillLicenses()
{
    m_ui->label_VersionQt->setText(m_ui->label_VersionQt->text().arg(QString::fromLatin1(qVersion())));
    m_ui->textEdit_LicenseQt->setPlainText(licenseText(QStringLiteral(":/Resources/Licenses/Qt license.txt")));
    m_ui->textEdit_LicenseOCV->setPlainText(licenseText(QStringLiteral(":/Resources/Licenses/opencv license.txt")));
    m_ui->textEdit_LicenseNotoFont->setPlainText(licenseText(QStringLiteral(":/Resources/Licenses/Noto license.txt")));
    // The licence area stays filled but out of sight; the texts ship with the
    // module's documents.
    m_ui->tabWidget->removeTab(m_ui->tabWidget->indexOf(m_ui->tabLicenseQt));
    m_ui->tabWidget->removeTab(m_ui->tabWidget->indexOf(m_ui->tabLicenseOpenCV));
    m_ui->labelLicenses->hide();
    m_ui->tabWidget->hide();
}

void QVeltraNEV5USetup::setAboutTexts(bool shortCopyright)
{
    const QString copyright = shortCopyright ? tr("\u00a9 %1-%2 VELTRA")
                                             : tr("Copyright \u00a9 %1-%2 VELTRA. All rights reserved.");
    m_ui->labelCopyright->setText(copyright.arg(kCopyrightFirstYear).arg(buildYear()));
    const QVersionNumber version = QVersionNumber::fromString(QCoreApplication::applicationVersion());
    m_ui->labelVersion->setText(
        tr("Version %1.%2.%3").arg(version.majorVersion()).arg(version.minorVersion()).arg(version.microVersion()));
    m_ui->pushButtonVeltra->setText(QUrl(QString::fromLatin1(Brand::webSite)).host());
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

bool QVeltraNEV5USetup::restartNoticeShown()
{
    return g_restartNoticeShown;
}

void QVeltraNEV5USetup::setRestartNoticeShownForTests(bool shown)
{
    g_restartNoticeShown = shown;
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

// --- loading --------------------------------------------------------------------

void QVeltraNEV5USetup::loadSettings()
{
    QVeltraNEV5UParameters* s = store();
    const int hostMode = m_runValues.hostMode;
    const bool imaging = hostMode == QVeltraNEV5UParameters::ImagingHost;
    const bool hostDriven = hostMode == QVeltraNEV5UParameters::ImagingHost
                            || hostMode == QVeltraNEV5UParameters::TwainHost;

    // 1. The TERAN sensitivities: loaded, never shown, so never written back.
    auto loadTeran = [s](QVeltraRightButtonSlider* slider, QLabel* label, QLabel* value, const char* key, int def) {
        label->hide();
        slider->hide();
        value->hide();
        slider->setRange(1, 12);
        slider->setDefaultValue(def);
        slider->setValue(s->value(kFilter, QLatin1String(key), def).toInt());
        value->setText(SetupValueFormat::plainText(slider->value()));
    };
    loadTeran(m_ui->horizontalSlider_Sensibility_TERAN, m_ui->label_Sensibility_TERAN,
              m_ui->label_Sensibility_TERAN_Value, "NewIXOCoeff", 4);
    loadTeran(m_ui->horizontalSlider_Sensibility_TERAN2, m_ui->label_Sensibility_TERAN2,
              m_ui->label_Sensibility_TERAN2_Value, "NewIXOCoeffCSI", 7);

    // 2. Image settings belong to the host in imaging mode.
    const QList<QWidget*> imageControls = {
        m_ui->groupBox_filter,          m_ui->label_Gamma,          m_ui->horizontalSlider_Gamma,
        m_ui->label_Gamma_Value,        m_ui->label_Contrast,       m_ui->horizontalSlider_Contrast,
        m_ui->label_Contrast_Value,     m_ui->label_Luminosity,     m_ui->horizontalSlider_Luminosity,
        m_ui->label_Luminosity_Value,   m_ui->label_Sharpen,        m_ui->horizontalSlider_Sharpen,
        m_ui->label_Sharpen_Value};
    for (QWidget* w : imageControls)
        w->setHidden(imaging);
    m_ui->horizontalSlider_Gamma->setRange(33, 300);
    m_ui->horizontalSlider_Gamma->setDefaultValue(100);
    m_ui->horizontalSlider_Contrast->setRange(-100, 100);
    m_ui->horizontalSlider_Contrast->setDefaultValue(0);
    m_ui->horizontalSlider_Luminosity->setRange(-100, 100);
    m_ui->horizontalSlider_Luminosity->setDefaultValue(0);
    m_ui->horizontalSlider_Sharpen->setRange(33, 93);
    m_ui->horizontalSlider_Sharpen->setDefaultValue(63);

    // 3. Values, then every label: a value equal to the slider's current one
    // emits nothing.
    m_ui->horizontalSlider_Gamma->setValue(s->value(kFilter, QStringLiteral("Gamma"), 100).toInt());
    m_ui->horizontalSlider_Contrast->setValue(s->value(kFilter, QStringLiteral("Contrast"), 0).toInt());
    m_ui->horizontalSlider_Luminosity->setValue(s->value(kFilter, QStringLiteral("Brightness"), 0).toInt());
    m_ui->comboBoxFilter->setCurrentText(
        QString::number(s->value(kFilter, QStringLiteral("FilterLevel"), 0).toInt()));
    m_ui->horizontalSlider_Sharpen->setValue(s->value(kFilter, QStringLiteral("FilterValue"), 63).toInt());
    changeGamma(m_ui->horizontalSlider_Gamma->value());
    changeContrast(m_ui->horizontalSlider_Contrast->value());
    changeLuminosity(m_ui->horizontalSlider_Luminosity->value());
    changeSharpen(m_ui->horizontalSlider_Sharpen->value());
    changeFilterLevel(m_ui->comboBoxFilter->currentIndex());

    // 4. The host names the image folder in its own modes.
    const bool showPath = !hostDriven && m_runValues.imagePathOverride.isEmpty();
    for (QWidget* w : {static_cast<QWidget*>(m_ui->editImgPath), static_cast<QWidget*>(m_ui->lblPath),
                       static_cast<QWidget*>(m_ui->pushButton_ImagePath)})
        w->setVisible(showPath);

    // 5.
    const bool showLanguage = m_runValues.languageOverride.isEmpty();
    m_ui->lblLanguage->setVisible(showLanguage);
    m_ui->cmbLanguage->setVisible(showLanguage);

    // 6. Output formats.
    const QList<QWidget*> outputControls = {
        m_ui->groupBoxOutput,    m_ui->lblOutputBIN,      m_ui->lblOutputRAW,       m_ui->lblOutput8BIT,
        m_ui->lblOutput16BIT,    m_ui->lblOutputNFO,      m_ui->comboBoxBINFormat,  m_ui->comboBoxRAWFormat,
        m_ui->comboBox8bitFormat, m_ui->comboBox16bitFormat, m_ui->comboBoxNFOFormat, m_ui->pushButtonDefaultFormat};
    for (QWidget* w : outputControls)
        w->setHidden(hostDriven);
    const OutputOptions output = s->outputOptions();
    m_ui->comboBoxBINFormat->setCurrentIndex(output.binFormat());
    m_ui->comboBoxRAWFormat->setCurrentIndex(output.rawFormat());
    m_ui->comboBox8bitFormat->setCurrentIndex(output.eightBitFormat());
    m_ui->comboBox16bitFormat->setCurrentIndex(output.sixteenBitFormat());
    m_ui->comboBoxNFOFormat->setCurrentIndex(output.nfoFormat());

    // 7.
    m_ui->checkBoxConfigSharing->setChecked(s->isSharedConfiguration());

    // 8.
    m_ui->chkMultiImages->setVisible(hostMode == QVeltraNEV5UParameters::TwainHost);
    m_ui->chkMultiImages->setChecked(s->acqMultiImages());

    // 9.
    m_ui->chkPreview->setChecked(s->value(kGui, QStringLiteral("ShowPreview"), false).toBool());
    m_ui->chkThumbnails->setChecked(s->value(kGui, QStringLiteral("ShowThumbnails"), true).toBool());
    m_ui->checkBoxBlur->setChecked(s->value(kFilter, QStringLiteral("Blur"), true).toBool());

    // 10. Exact code, then its language part, then English.
    const QString language =
        s->value(kGui, QStringLiteral("Language"), QVeltraNEV5UParameters::systemLocaleName()).toString();
    int index = m_ui->cmbLanguage->findData(language, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0 && language.contains(QLatin1Char('_')))
        index = m_ui->cmbLanguage->findData(language.section(QLatin1Char('_'), 0, 0), Qt::UserRole,
                                            Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index < 0)
        index = m_ui->cmbLanguage->findData(QStringLiteral("en"), Qt::UserRole,
                                            Qt::MatchExactly | Qt::MatchCaseSensitive);
    {
        const bool block = !showLanguage;
        const bool wasBlocked = m_ui->cmbLanguage->blockSignals(block || m_ui->cmbLanguage->signalsBlocked());
        m_ui->cmbLanguage->setCurrentIndex(index);
        m_ui->cmbLanguage->blockSignals(wasBlocked);
    }

    // 11.
    m_ui->editImgPath->setText(s->value(kOutput, QStringLiteral("Path"), s->defaultImagePath()).toString());

    // 12.
    const bool hideShoots = s->value(kGui, QStringLiteral("HideExposureNumber"), false).toBool();
    m_ui->lblSensorShoots->setHidden(hideShoots);
    m_ui->editSensorShoots->setHidden(hideShoots);
    m_ui->checkBoxAdjustFFC->setChecked(s->value(kGui, QStringLiteral("AdjustFFC"), true).toBool());
    m_ui->chkShowQBeamPolarInfos->hide();
    m_ui->pushButtonExtractFFC->hide();
}

// --- value labels ---------------------------------------------------------------

void QVeltraNEV5USetup::changeGamma(int value)
{
    m_ui->label_Gamma_Value->setText(SetupValueFormat::gammaText(value));
}

void QVeltraNEV5USetup::changeLuminosity(int value)
{
    m_ui->label_Luminosity_Value->setText(SetupValueFormat::percentText(value));
}

void QVeltraNEV5USetup::changeContrast(int value)
{
    m_ui->label_Contrast_Value->setText(SetupValueFormat::percentText(value));
}

void QVeltraNEV5USetup::changeSharpen(int value)
{
    m_ui->label_Sharpen_Value->setText(SetupValueFormat::sharpenText(value));
}

void QVeltraNEV5USetup::changeFilterLevel(int index)
{
    m_ui->horizontalSlider_Sharpen->setEnabled(index != 0);
}

void QVeltraNEV5USetup::changeSensibilityTERAN(int value)
{
    m_ui->label_Sensibility_TERAN_Value->setText(SetupValueFormat::plainText(value));
}

void QVeltraNEV5USetup::changeSensibilityTERAN2(int value)
{
    m_ui->label_Sensibility_TERAN2_Value->setText(SetupValueFormat::plainText(value));
}

// --- Settings tab -----------------------------------------------------------------

void QVeltraNEV5USetup::selectImagePath()
{
    const QString chosen = QFileDialog::getExistingDirectory(
        this, tr("Select image path"), m_ui->editImgPath->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    // A cancelled chooser gives an empty path: the folder stays as it was.
    if (!chosen.isEmpty())
        m_ui->editImgPath->setText(QDir::toNativeSeparators(chosen));
}

void QVeltraNEV5USetup::defaultFormat()
{
    for (QComboBox* combo : {m_ui->comboBoxBINFormat, m_ui->comboBoxRAWFormat, m_ui->comboBox8bitFormat,
                             m_ui->comboBox16bitFormat, m_ui->comboBoxNFOFormat})
        combo->setCurrentIndex(0);
}

void QVeltraNEV5USetup::changeLanguage(int index)
{
    const QString code = m_ui->cmbLanguage->itemData(index).toString();
    if (!code.isEmpty())
        QVeltraHelper::installTranslators(kApplication, code);
    m_ui->retranslateUi(this);
    setAboutTexts(true);
    setGaugeTitles();
}

void QVeltraNEV5USetup::setGaugeTitles()
{
    QGroupBox* const groups[] = {m_ui->groupBoxVUSB, m_ui->groupBoxVSensor, m_ui->groupBoxVFPGALow,
                                 m_ui->groupBoxVFPGAHigh};
    for (int i = 0; i < 4; ++i) {
        if (m_gaugeTitles[i])
            groups[i]->setTitle(tr(m_gaugeTitles[i]));
    }
}

void QVeltraNEV5USetup::changeConfigSharing()
{
    QVeltraDialogPassword password(this);
    if (password.exec() == QDialog::Accepted)
        store()->switchSharedConfiguration();
    m_ui->checkBoxConfigSharing->setChecked(store()->isSharedConfiguration());
}

void QVeltraNEV5USetup::goToVeltra()
{
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(Brand::webSite)));
}

// --- accepting ----------------------------------------------------------------------

int QVeltraNEV5USetup::runTechnicalSettings()
{
    QVeltraDialogTechnicalSettings technical(this);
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
        // technical settings again).
        if (runTechnicalSettings() == QDialog::Accepted)
            saveSettings();
        QDialog::accept();
        return;
    }
    saveSettings();
    QDialog::accept();
}

void QVeltraNEV5USetup::saveSettings()
{
    QVeltraNEV5UParameters* s = store();
    s->setValue(kGui, QStringLiteral("ShowPreview"), m_ui->chkPreview->isChecked());
    s->setValue(kGui, QStringLiteral("ShowThumbnails"), m_ui->chkThumbnails->isChecked());
    s->setAcqMultiImages(m_ui->chkMultiImages->isChecked());
    s->setValue(kFilter, QStringLiteral("Blur"), m_ui->checkBoxBlur->isChecked());

    // "Shown" means not hidden by loadSettings: controls on a tab other than
    // the open one are not visible either, yet the user set them.
    if (!m_ui->horizontalSlider_Gamma->isHidden()) {
        s->setValue(kFilter, QStringLiteral("Gamma"), m_ui->horizontalSlider_Gamma->value());
        s->setValue(kFilter, QStringLiteral("Contrast"), m_ui->horizontalSlider_Contrast->value());
        s->setValue(kFilter, QStringLiteral("Brightness"), m_ui->horizontalSlider_Luminosity->value());
        s->setValue(kFilter, QStringLiteral("FilterLevel"), m_ui->comboBoxFilter->currentIndex());
        s->setValue(kFilter, QStringLiteral("FilterValue"), m_ui->horizontalSlider_Sharpen->value());
    }
    if (!m_ui->cmbLanguage->isHidden())
        s->setValue(kGui, QStringLiteral("Language"), m_ui->cmbLanguage->currentData());
    if (!m_ui->horizontalSlider_Sensibility_TERAN->isHidden())
        s->setValue(kFilter, QStringLiteral("NewIXOCoeff"), m_ui->horizontalSlider_Sensibility_TERAN->value());
    if (!m_ui->horizontalSlider_Sensibility_TERAN2->isHidden())
        s->setValue(kFilter, QStringLiteral("NewIXOCoeffCSI"), m_ui->horizontalSlider_Sensibility_TERAN2->value());

    s->setValue(kOutput, QStringLiteral("BIN"), m_ui->comboBoxBINFormat->currentIndex());
    s->setValue(kOutput, QStringLiteral("RAW"), m_ui->comboBoxRAWFormat->currentIndex());
    s->setValue(kOutput, QStringLiteral("8BIT"), m_ui->comboBox8bitFormat->currentIndex());
    s->setValue(kOutput, QStringLiteral("16BIT"), m_ui->comboBox16bitFormat->currentIndex());
    s->setValue(kOutput, QStringLiteral("NFO"), m_ui->comboBoxNFOFormat->currentIndex());
    if (!m_ui->editImgPath->isHidden())
        s->setValue(kOutput, QStringLiteral("Path"), m_ui->editImgPath->text());

    s->setValue(kGui, QStringLiteral("AdjustFFC"), m_ui->checkBoxAdjustFFC->isChecked());
    // Without a listing from the library the tree says nothing about the
    // units, and an empty tree would wipe every ignored unit.
    if (m_hardwareListed)
        s->setValue(kGui, QStringLiteral("IgnoreList"), ignoreListFromTree());
    s->notifyChanged();
}

// --- Device tab -----------------------------------------------------------------------

void QVeltraNEV5USetup::listHardware()
{
    if (!m_hasHardware) {
        loadSettings();
        return;
    }
    QTreeWidget* tree = m_ui->treeWidget;
    const bool wasBlocked = tree->blockSignals(true);
    QStringList working = store()->value(kGui, QStringLiteral("IgnoreList"), QStringList()).toStringList();

    auto unitItem = [tree](const QString& name, const QString& library, bool checked) {
        auto* item = new QTreeWidgetItem(QStringList{name});
        item->setFlags((item->flags() & ~Qt::ItemIsSelectable) | Qt::ItemIsUserCheckable);
        item->setData(0, Qt::UserRole, library);
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        tree->addTopLevelItem(item);
        return item;
    };

    QTreeWidgetItem* firstSensor = nullptr;
    for (const SetupHardwareUnit& unit : qAsConst(m_units)) {
        const bool ignored = IgnoreList::takeEntryFor(working, unit.displayName);
        QTreeWidgetItem* item = unitItem(unit.displayName, unit.libraryFileName, !ignored);
        for (const QString& sensor : unit.sensorNames) {
            auto* child = new QTreeWidgetItem(item, QStringList{sensor});
            child->setData(0, Qt::UserRole, sensor);
            child->setExpanded(true);
            if (!firstSensor)
                firstSensor = child;
        }
        item->setExpanded(true);
        if (QObject* object = unit.unit.data()) {
            connect(object, SIGNAL(dataRead(QString)), this, SLOT(dataRead(QString)));
            connect(this, SIGNAL(gotoStatus(hardwareStatus)), object, SLOT(gotoStatus(hardwareStatus)));
            connect(this, SIGNAL(gotoUnitStatus(QString,hardwareStatus)), object,
                    SLOT(gotoUnitStatus(QString,hardwareStatus)));
        }
    }
    for (const IgnoreList::ListedUnit& absent : IgnoreList::absentUnits(working))
        unitItem(absent.name, absent.libraryFileName, false);

    tree->blockSignals(wasBlocked);
    m_hardwareListed = true;
    if (firstSensor) {
        tree->setCurrentItem(firstSensor);
        requestAllUnits(ReadParameters);
    }
    loadSettings();
}

QStringList QVeltraNEV5USetup::ignoreListFromTree() const
{
    QVector<IgnoreList::TreeUnit> units;
    const QTreeWidget* tree = m_ui->treeWidget;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        units.append(IgnoreList::TreeUnit{item->text(0), item->data(0, Qt::UserRole).toString(),
                                          item->checkState(0) != Qt::Unchecked});
    }
    const QStringList stored = store()->value(kGui, QStringLiteral("IgnoreList"), QStringList()).toStringList();
    return IgnoreList::build(stored, units);
}

void QVeltraNEV5USetup::treeWidgetCurrentItemChanged(QTreeWidgetItem*, QTreeWidgetItem*)
{
    requestAllUnits(ReadParameters);
}

void QVeltraNEV5USetup::treeWidgetItemChanged(QTreeWidgetItem* item, int column)
{
    if (column != 0 || !item)
        return;
    QTreeWidget* tree = m_ui->treeWidget;
    {
        const bool wasBlocked = tree->blockSignals(true);
        const QString name = item->text(0);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* other = tree->topLevelItem(i);
            if (other->text(0) != name)
                other->setCheckState(0, Qt::Unchecked);
        }
        tree->blockSignals(wasBlocked);
    }
    if (g_restartNoticeShown)
        return;
    g_restartNoticeShown = true;
    QMessageBox::information(this, tr("IMPORTANT"), tr("The module has to be restarted to reflect the changes."),
                             QMessageBox::Ok);
}

void QVeltraNEV5USetup::forceReadFlashFiles()
{
    const QTreeWidgetItem* current = m_ui->treeWidget->currentItem();
    if (!current || current->childCount() > 0)
        return;
    const QString sensor = current->data(0, Qt::UserRole).toString();
    if (sensor.isEmpty() || !current->parent() || current->parent()->text(0).isEmpty())
        return;
    emit gotoUnitStatus(sensor, ForceReadAdvancedFlash);
}

void QVeltraNEV5USetup::showVoltage(QSlider* slider, QLabel* label, int measured, int nominal, int okPercent,
                                    int limitPercent)
{
    const VoltageGauge::Range range = VoltageGauge::gaugeRange(nominal, okPercent, limitPercent);
    slider->setRange(range.minimum, range.maximum);
    label->setText(VoltageGauge::voltsText(measured));
    slider->setValue(measured);
    const QString className = VoltageGauge::className(measured, nominal, okPercent, limitPercent);
    if (slider->accessibleName() != className) {
        slider->setAccessibleName(className);
        slider->style()->unpolish(slider);
        slider->style()->polish(slider);
    }
}

void QVeltraNEV5USetup::clearInformation()
{
    const struct { QSlider* slider; QLabel* label; } gauges[] = {
        {m_ui->horizontalSliderVUSB, m_ui->labelSensorVUSB},
        {m_ui->horizontalSliderVSensor, m_ui->labelSensorVSensor},
        {m_ui->horizontalSliderVFPGALow, m_ui->labelSensorVFPGALow},
        {m_ui->horizontalSliderVFPGAHigh, m_ui->labelSensorVFPGAHigh}};
    for (const char*& title : m_gaugeTitles)
        title = "---";
    setGaugeTitles();
    for (const auto& gauge : gauges) {
        showVoltage(gauge.slider, gauge.label, 100, 100, SensorInformationLayout::okPercent,
                    SensorInformationLayout::limitPercent);
        gauge.slider->setEnabled(false);
    }
    for (QLineEdit* field : {m_ui->editSensorSerial, m_ui->editSensorIDHard, m_ui->editSensorType,
                             m_ui->editSensorSize, m_ui->editSensorID, m_ui->editFirmware, m_ui->editSensorShoots})
        field->clear();
    m_ui->chkShowQBeamPolarInfos->setEnabled(false);
}

void QVeltraNEV5USetup::dataRead(QString data)
{
    QTreeWidgetItem* current = m_ui->treeWidget->currentItem();
    const QString sensor = current ? current->data(0, Qt::UserRole).toString() : QString();
    const QString unit = current && current->parent() ? current->parent()->text(0) : QString();
    if (!current || current->childCount() > 0 || sensor.isEmpty() || unit.isEmpty()) {
        clearInformation();
        return;
    }

    const QVeltraSectionMap sections = QVeltraHelper::readJson(QJsonDocument::fromJson(data.toUtf8()));
    const QString key = QStringLiteral("%1 %2").arg(unit, sensor);
    if (!sections.contains(key))
        return;
    const QVeltraKeyMap entry = sections.value(key);

    const bool fpga = SensorInformationLayout::usesFpgaLayout(unit);
    const QVector<SensorInformationLayout::Gauge> layout = SensorInformationLayout::gauges(fpga);
    const struct { QSlider* slider; QLabel* label; } gauges[] = {
        {m_ui->horizontalSliderVUSB, m_ui->labelSensorVUSB},
        {m_ui->horizontalSliderVSensor, m_ui->labelSensorVSensor},
        {m_ui->horizontalSliderVFPGALow, m_ui->labelSensorVFPGALow},
        {m_ui->horizontalSliderVFPGAHigh, m_ui->labelSensorVFPGAHigh}};
    for (int i = 0; i < layout.size(); ++i) {
        m_gaugeTitles[i] = layout.at(i).title;
        showVoltage(gauges[i].slider, gauges[i].label, entry.value(layout.at(i).key).toInt(), layout.at(i).nominal,
                    SensorInformationLayout::okPercent, SensorInformationLayout::limitPercent);
        gauges[i].slider->setEnabled(true);
    }
    setGaugeTitles();

    const QString serialKey = QStringLiteral("Serial");
    if (entry.contains(serialKey)) {
        const QString serial = entry.value(serialKey).toString();
        m_ui->editSensorSerial->setText(serial);
        // FPGA units are told apart by serial rather than by their generic
        // sensor name; the item's data keeps the name the unit answers to.
        if (fpga && !serial.isEmpty() && current->text(0).compare(serial, Qt::CaseInsensitive) != 0) {
            const bool wasBlocked = m_ui->treeWidget->blockSignals(true);
            current->setText(0, serial);
            m_ui->treeWidget->blockSignals(wasBlocked);
        }
    }

    m_ui->editSensorIDHard->setText(sensor);
    const struct { const char* key; QLineEdit* field; } fields[] = {
        {"SensorSerial", m_ui->editSensorID}, {"Firmware", m_ui->editFirmware},
        {"Technology", m_ui->editSensorType}, {"Size", m_ui->editSensorSize},
        {"ShootCounter", m_ui->editSensorShoots}};
    for (const auto& f : fields) {
        const QString name = QLatin1String(f.key);
        if (entry.contains(name))
            f.field->setText(entry.value(name).toString());
    }

    const QVariant generator = entry.value(QStringLiteral("Generator"));
    if (generator.type() == QVariant::Map) {
        const QVariantMap map = generator.toMap();
        if (map.contains(QStringLiteral("Inside")))
            m_ui->chkShowQBeamPolarInfos->setEnabled(map.value(QStringLiteral("Inside")).toBool());
    }
}
