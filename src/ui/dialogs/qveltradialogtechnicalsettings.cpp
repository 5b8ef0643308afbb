/*
 * Shows and edits the service settings and runs the flat-field calibration. The constructor builds
 * the form and adds the flat-field, DICOM and Cancel buttons, moves OK and Cancel to a row of
 * their own, sets the tab order and fixes the window size. loadTechnicalSettings must run before
 * exec(): it copies one snapshot of the store into the controls. accept() reads every control back
 * into a TechnicalSettingsValues, writes it and notifies listeners. The factory buttons only move
 * their slider, and the slider's valueChanged keeps its label in step; nothing reaches the store
 * until OK, apart from "Default".
 */
#include "ui/dialogs/qveltradialogtechnicalsettings.h"

#include "acquisition/calibrationfolder.h"
#include "config/qveltranev5uparameters.h"
#include "core/flatfield.h"
#include "core/setupvalueformat.h"
#include "ui/dialogs/dialogbuttons.h"
#include "ui/dialogs/dicomsettingsdialog.h"
#include "ui/dialogs/qveltradialogflatfield.h"
#include "ui/dialogs/technicalsettingsvalues.h"
#include "ui_qveltradialogtechnicalsettings.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLayout>

#include <algorithm>

namespace {

// The declared default is read through QVariant::toInt, so a default that is not a number yields
// 0.
int defaultOf(Setting setting)
{
    return SettingKeys::key(setting).defaultValue.toInt();
}

// The store this dialog reads from and writes to, both through TechnicalSettingsValues.
QVeltraNEV5UParameters* store()
{
    return QVeltraNEV5UParameters::instance();
}

} // namespace

QVeltraDialogTechnicalSettings::QVeltraDialogTechnicalSettings(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraDialogTechnicalSettings)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Each slider gets the same factory value that its factory button sets, so both ways back to
    // the factory value agree.
    m_ui->horizontalSliderIXOValue->setDefaultValue(ixoFactoryValue());
    m_ui->horizontalSliderIXOSoloValue->setDefaultValue(ixoSoloFactoryValue());
    m_ui->horizontalSliderPhotodiodeValue->setDefaultValue(photodiodeFactoryValue());

    connect(m_ui->btnOK, &QPushButton::clicked, this, &QVeltraDialogTechnicalSettings::accept);
    connect(m_ui->pushButtonDefault, &QPushButton::clicked, this, &QVeltraDialogTechnicalSettings::defaut);
    // A factory button only calls setValue; the valueChanged connection below it then updates the
    // label, and nothing is stored until OK.
    connect(m_ui->pushButtonIXOFactorySettings, &QPushButton::clicked, this,
            &QVeltraDialogTechnicalSettings::IXOFactory);
    connect(m_ui->horizontalSliderIXOValue, &QSlider::valueChanged, this,
            &QVeltraDialogTechnicalSettings::sliderIXOChanged);
    connect(m_ui->pushButtonIXOSoloFactorySettings, &QPushButton::clicked, this,
            &QVeltraDialogTechnicalSettings::IXOSoloFactory);
    connect(m_ui->horizontalSliderIXOSoloValue, &QSlider::valueChanged, this,
            &QVeltraDialogTechnicalSettings::sliderIXOSoloChanged);
    connect(m_ui->pushButtonPhotodiodeFactorySettings, &QPushButton::clicked, this,
            &QVeltraDialogTechnicalSettings::photodiodeFactory);
    connect(m_ui->horizontalSliderPhotodiodeValue, &QSlider::valueChanged, this,
            &QVeltraDialogTechnicalSettings::sliderPhotodiodeChanged);

    // Index 1 puts the button after the first widget of the row. With autoDefault off, Enter does
    // not press it just because it has focus.
    auto* flatField = new QPushButton(tr("Flat-field calibration..."), this);
    flatField->setObjectName(QStringLiteral("pushButtonFlatField"));
    flatField->setAutoDefault(false);
    m_ui->layoutButtons->insertWidget(1, flatField);
    connect(flatField, &QPushButton::clicked, this, &QVeltraDialogTechnicalSettings::openFlatFieldCalibration);

    // DICOM output and the PACS: a dialog of their own, stored by its own OK.
    auto* dicom = new QPushButton(tr("DICOM..."), this);
    dicom->setObjectName(QStringLiteral("pushButtonDicom"));
    dicom->setAutoDefault(false);
    // In the free cell beside the last switch: the button row is full.
    m_ui->gridLayoutSwitches->addWidget(dicom, 3, 1, Qt::AlignLeft);
    // A new dialog on the stack each time, loaded on every opening. Its result is ignored because
    // it stores its own values.
    connect(dicom, &QPushButton::clicked, this, [this] {
        DicomSettingsDialog settings(this);
        settings.load();
        settings.exec();
    });

    // Cancel leaves the store as it was: nothing but OK (and "Default", which
    // says so) writes to it.
    auto* cancel = new QPushButton(QIcon(QStringLiteral(":/Resources/Buttons/Cancel.svg")), tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    cancel->setAccessibleName(QStringLiteral("Close_32"));
    cancel->setIconSize(m_ui->btnOK->iconSize());
    cancel->setAutoDefault(false);
    m_ui->btnOK->setAccessibleName(QStringLiteral("Checked_32"));
    connect(cancel, &QPushButton::clicked, this, &QVeltraDialogTechnicalSettings::reject);
    // OK and Cancel get a row of their own under "Default" and the
    // calibration: four buttons side by side do not fit the window's width
    // in the longer languages.
    m_ui->layoutButtons->removeWidget(m_ui->btnOK);
    auto* closeRow = new QHBoxLayout;
    closeRow->setObjectName(QStringLiteral("layoutCloseButtons"));
    closeRow->addStretch();
    closeRow->addWidget(m_ui->btnOK);
    m_ui->verticalLayout->addLayout(closeRow);
    // arrange decides how OK and Cancel stand in the new row. The tab chain below reads that order
    // back instead of assuming it.
    DialogButtons::arrange(closeRow, m_ui->btnOK, cancel);

    // Tab follows the reading order: the switches row by row (the DICOM
    // button in its cell), the groups top to bottom, the log level, "Default"
    // and the calibration, then OK and Cancel last, in the order they stand.
    QList<QWidget*> chain{m_ui->applyMedian,
                          m_ui->checkBoxActiveDemoMode,
                          m_ui->substractDark,
                          m_ui->correctDeads,
                          m_ui->applyFFC,
                          m_ui->checkBoxHideExposureNumber,
                          m_ui->checkBoxShowExpositionInformation,
                          dicom,
                          m_ui->horizontalSliderIXOValue,
                          m_ui->pushButtonIXOFactorySettings,
                          m_ui->horizontalSliderIXOSoloValue,
                          m_ui->pushButtonIXOSoloFactorySettings,
                          m_ui->horizontalSliderPhotodiodeValue,
                          m_ui->pushButtonPhotodiodeFactorySettings,
                          m_ui->radioLogNone,
                          m_ui->radioLogStandard,
                          m_ui->radioLogAdvanced,
                          m_ui->pushButtonDefault,
                          flatField};
    QList<QPushButton*> bottom{m_ui->btnOK, cancel};
    std::sort(bottom.begin(), bottom.end(), [](QPushButton* a, QPushButton* b) {
        const QLayout* box = a->parentWidget()->layout();
        return box->indexOf(a) < box->indexOf(b);
    });
    for (QPushButton* button : bottom)
        chain.append(button);
    // Each call places a widget right after the one before it, so the whole chain is linked one
    // pair at a time.
    for (int i = 1; i < chain.size(); ++i)
        setTabOrder(chain.at(i - 1), chain.at(i));

    // The window keeps its usual size unless the language's words need more:
    // then it grows until every text shows whole. Polished first, so that
    // the style sheet's paddings count.
    ensurePolished();
    // Whichever is larger wins in each direction: a minimum of 480×600 gives a fixed 510×600. A
    // fixed size also keeps the user from resizing the window.
    setFixedSize(layout()->totalMinimumSize().expandedTo(QSize(510, 550)));
}

// written is cleared first, so every early return reports that nothing was written. Each failure
// returns a message instead of raising an error.
QString QVeltraDialogTechnicalSettings::calibrateFlatField(const QStringList& sidecars, bool* written,
                                                          const QString& dataLocation)
{
    *written = false;
    FlatFieldCalibration calibration;
    // The first acquisition that cannot be added stops the calibration with its error. An empty
    // list skips the loop and leaves the decision to compute().
    for (const QString& sidecar : sidecars) {
        QString error;
        if (!calibration.addAcquisition(sidecar, &error))
            return tr("The calibration was not made: %1").arg(error);
    }
    const FlatFieldCalibration::Result result = calibration.compute();
    // An unusable result lists all its problems joined by "; ", followed by the summary.
    if (!result.usable())
        return tr("The calibration was not made: %1 (%2)").arg(result.problems.join(QStringLiteral("; ")), result.summary());
    // The folder depends on the sensor type the acquisitions came from. A non-empty problem text
    // means the folder cannot be used.
    const CalibrationFolder folder = CalibrationFolder::prepare(calibration.sensorType(), dataLocation);
    if (!folder.problem().isEmpty())
        return tr("The calibration was not made: %1").arg(folder.problem());
    QString error;
    // The calibration is stamped with the current UTC time.
    if (!FlatFieldCalibration::write(result, folder.path(), QDateTime::currentDateTimeUtc(), &error))
        return tr("The calibration was not made: %1").arg(error);
    *written = true;
    return tr("Flat-field calibration written to %1 (%2).").arg(folder.path(), result.summary());
}

void QVeltraDialogTechnicalSettings::openFlatFieldCalibration()
{
    // The session is passed on as stored, which is null unless setSensorSession was called.
    QVeltraDialogFlatField dialog(m_session, this);
    dialog.exec();
}

QVeltraDialogTechnicalSettings::~QVeltraDialogTechnicalSettings()
{
    delete m_ui;
}

int QVeltraDialogTechnicalSettings::ixoFactoryValue()
{
    return defaultOf(Setting::NewIXOValue);
}

int QVeltraDialogTechnicalSettings::ixoSoloFactoryValue()
{
    return defaultOf(Setting::NewIXOSoloValue);
}

int QVeltraDialogTechnicalSettings::photodiodeFactoryValue()
{
    return defaultOf(Setting::NewPHDValue);
}

void QVeltraDialogTechnicalSettings::loadTechnicalSettings()
{
    // The only read of the store; after this the controls hold the values until OK writes them.
    const TechnicalSettingsValues values = TechnicalSettingsValues::read(*store());
    m_ui->applyMedian->setChecked(values.applyMedian);
    m_ui->checkBoxActiveDemoMode->setChecked(values.demoMode);
    m_ui->substractDark->setChecked(values.subtractDark);
    m_ui->correctDeads->setChecked(values.correctDeads);
    m_ui->applyFFC->setChecked(values.applyFFC);
    m_ui->checkBoxHideExposureNumber->setChecked(values.hideExposureNumber);
    m_ui->checkBoxShowExpositionInformation->setChecked(values.showExpositionInformation);

    // The label is written after setValue as well: a value equal to the slider's
    // current one emits nothing.
    auto loadSlider = [](QSlider* slider, QLabel* label, Setting setting, int value) {
        const SettingKey& key = SettingKeys::key(setting);
        // The range is set before the value, so a stored value is clamped: with a maximum of 800,
        // a stored 900 shows 800, and OK then stores 800.
        slider->setRange(key.minimum, key.maximum);
        slider->setValue(value);
        // The label shows the slider's value after clamping, not the raw stored one.
        label->setText(SetupValueFormat::plainText(slider->value()));
    };
    loadSlider(m_ui->horizontalSliderIXOValue, m_ui->labelIXOValue, Setting::NewIXOValue, values.ixoValue);
    loadSlider(m_ui->horizontalSliderIXOSoloValue, m_ui->labelIXOSoloValue, Setting::NewIXOSoloValue,
               values.ixoSoloValue);
    loadSlider(m_ui->horizontalSliderPhotodiodeValue, m_ui->labelPhotodiodeValue, Setting::NewPHDValue,
               values.photodiodeValue);

    // Stored levels 0, 1 and 2 map to none, standard and advanced.
    const int level = values.logLevel;
    m_ui->radioLogNone->setChecked(level == 0);
    m_ui->radioLogStandard->setChecked(level == 1);
    m_ui->radioLogAdvanced->setChecked(level == 2);
    if (level < 0 || level > 2) {
        // An exclusive group keeps one button checked; an unknown stored level
        // shows none.
        const bool exclusive = m_ui->radioLogNone->autoExclusive();
        // Auto-exclusivity is switched off for each button just long enough to uncheck it. The
        // value read from radioLogNone is then put back on all three.
        for (QRadioButton* radio : {m_ui->radioLogNone, m_ui->radioLogStandard, m_ui->radioLogAdvanced}) {
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(exclusive);
        }
    }
}

void QVeltraDialogTechnicalSettings::accept()
{
    TechnicalSettingsValues values;
    values.showExpositionInformation = m_ui->checkBoxShowExpositionInformation->isChecked();
    values.hideExposureNumber = m_ui->checkBoxHideExposureNumber->isChecked();
    values.applyFFC = m_ui->applyFFC->isChecked();
    values.subtractDark = m_ui->substractDark->isChecked();
    values.applyMedian = m_ui->applyMedian->isChecked();
    values.correctDeads = m_ui->correctDeads->isChecked();
    values.demoMode = m_ui->checkBoxActiveDemoMode->isChecked();
    values.ixoValue = m_ui->horizontalSliderIXOValue->value();
    values.ixoSoloValue = m_ui->horizontalSliderIXOSoloValue->value();
    values.photodiodeValue = m_ui->horizontalSliderPhotodiodeValue->value();
    // No button checked (an unknown stored level) counts as advanced.
    values.logLevel = m_ui->radioLogNone->isChecked() ? 0 : m_ui->radioLogStandard->isChecked() ? 1 : 2;
    values.write(*store());
    // Listeners are notified only after the write, so they read the new values.
    store()->notifyChanged();
    QDialog::accept();
}

void QVeltraDialogTechnicalSettings::defaut()
{
    // Stored at once, and the controls keep what they show: OK afterwards
    // stores those over the defaults.
    TechnicalSettingsValues::factory().write(*store());
    // The dialog stays open and its controls are not reset, so they still show the values loaded
    // earlier.
    store()->notifyChanged();
}

void QVeltraDialogTechnicalSettings::IXOFactory()
{
    // setValue emits valueChanged only when the value changes; if it is already the factory value,
    // the label already shows it.
    m_ui->horizontalSliderIXOValue->setValue(ixoFactoryValue());
}

void QVeltraDialogTechnicalSettings::sliderIXOChanged(int value)
{
    // The label uses the same formatting as loadTechnicalSettings, so a loaded value and a dragged
    // one look alike.
    m_ui->labelIXOValue->setText(SetupValueFormat::plainText(value));
}

void QVeltraDialogTechnicalSettings::IXOSoloFactory()
{
    m_ui->horizontalSliderIXOSoloValue->setValue(ixoSoloFactoryValue());
}

void QVeltraDialogTechnicalSettings::sliderIXOSoloChanged(int value)
{
    m_ui->labelIXOSoloValue->setText(SetupValueFormat::plainText(value));
}

void QVeltraDialogTechnicalSettings::photodiodeFactory()
{
    m_ui->horizontalSliderPhotodiodeValue->setValue(photodiodeFactoryValue());
}

void QVeltraDialogTechnicalSettings::sliderPhotodiodeChanged(int value)
{
    m_ui->labelPhotodiodeValue->setText(SetupValueFormat::plainText(value));
}
