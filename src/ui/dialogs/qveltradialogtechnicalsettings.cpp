#include "ui/dialogs/qveltradialogtechnicalsettings.h"

#include "config/qveltranev5uparameters.h"
#include "core/setupvalueformat.h"
#include "ui_qveltradialogtechnicalsettings.h"

#include <iterator>

namespace {

// Store order of the check boxes, as OK and "Default" write them.
const Setting kSwitches[] = {
    Setting::ShowExpositionInformation, Setting::HideExposureNumber, Setting::ApplyFFC, Setting::SubtractDark,
    Setting::ApplyMedian,               Setting::CorrectDeads,       Setting::DemoMode,
};

int defaultOf(Setting setting)
{
    return SettingKeys::key(setting).defaultValue.toInt();
}

} // namespace

QVeltraDialogTechnicalSettings::QVeltraDialogTechnicalSettings(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraDialogTechnicalSettings)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(510, 550);

    m_ui->horizontalSliderIXOValue->setDefaultValue(ixoFactoryValue());
    m_ui->horizontalSliderIXOSoloValue->setDefaultValue(ixoSoloFactoryValue());
    m_ui->horizontalSliderPhotodiodeValue->setDefaultValue(photodiodeFactoryValue());

    connect(m_ui->btnOK, &QPushButton::clicked, this, &QVeltraDialogTechnicalSettings::accept);
    connect(m_ui->pushButtonDefault, &QPushButton::clicked, this, &QVeltraDialogTechnicalSettings::defaut);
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
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    m_ui->applyMedian->setChecked(store->boolValue(Setting::ApplyMedian));
    m_ui->checkBoxActiveDemoMode->setChecked(store->boolValue(Setting::DemoMode));
    m_ui->substractDark->setChecked(store->boolValue(Setting::SubtractDark));
    m_ui->correctDeads->setChecked(store->boolValue(Setting::CorrectDeads));
    m_ui->applyFFC->setChecked(store->boolValue(Setting::ApplyFFC));
    m_ui->checkBoxHideExposureNumber->setChecked(store->boolValue(Setting::HideExposureNumber));
    m_ui->checkBoxShowExpositionInformation->setChecked(store->boolValue(Setting::ShowExpositionInformation));

    // The label is written after setValue as well: a value equal to the slider's
    // current one emits nothing.
    auto loadSlider = [store](QSlider* slider, QLabel* label, Setting setting) {
        const SettingKey& key = SettingKeys::key(setting);
        slider->setRange(key.minimum, key.maximum);
        slider->setValue(store->intValue(setting));
        label->setText(SetupValueFormat::plainText(slider->value()));
    };
    loadSlider(m_ui->horizontalSliderIXOValue, m_ui->labelIXOValue, Setting::NewIXOValue);
    loadSlider(m_ui->horizontalSliderIXOSoloValue, m_ui->labelIXOSoloValue, Setting::NewIXOSoloValue);
    loadSlider(m_ui->horizontalSliderPhotodiodeValue, m_ui->labelPhotodiodeValue, Setting::NewPHDValue);

    const int level = store->intValue(Setting::LogLevel);
    m_ui->radioLogNone->setChecked(level == 0);
    m_ui->radioLogStandard->setChecked(level == 1);
    m_ui->radioLogAdvanced->setChecked(level == 2);
    if (level < 0 || level > 2) {
        // An exclusive group keeps one button checked; an unknown stored level
        // shows none.
        const bool exclusive = m_ui->radioLogNone->autoExclusive();
        for (QRadioButton* radio : {m_ui->radioLogNone, m_ui->radioLogStandard, m_ui->radioLogAdvanced}) {
            radio->setAutoExclusive(false);
            radio->setChecked(false);
            radio->setAutoExclusive(exclusive);
        }
    }
}

void QVeltraDialogTechnicalSettings::accept()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    const QCheckBox* boxes[] = {m_ui->checkBoxShowExpositionInformation, m_ui->checkBoxHideExposureNumber,
                                m_ui->applyFFC, m_ui->substractDark, m_ui->applyMedian, m_ui->correctDeads,
                                m_ui->checkBoxActiveDemoMode};
    for (int i = 0; i < int(std::size(kSwitches)); ++i)
        store->setValue(kSwitches[i], boxes[i]->isChecked());
    store->setValue(Setting::NewIXOValue, m_ui->horizontalSliderIXOValue->value());
    store->setValue(Setting::NewIXOSoloValue, m_ui->horizontalSliderIXOSoloValue->value());
    store->setValue(Setting::NewPHDValue, m_ui->horizontalSliderPhotodiodeValue->value());
    const int level = m_ui->radioLogNone->isChecked() ? 0 : m_ui->radioLogStandard->isChecked() ? 1 : 2;
    store->setValue(Setting::LogLevel, level);
    store->notifyChanged();
    QDialog::accept();
}

void QVeltraDialogTechnicalSettings::defaut()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    for (Setting s : kSwitches)
        store->setValue(s, SettingKeys::key(s).defaultValue);
    for (Setting s : {Setting::NewIXOValue, Setting::NewIXOSoloValue, Setting::NewPHDValue, Setting::LogLevel})
        store->setValue(s, SettingKeys::key(s).defaultValue);
    store->notifyChanged();
}

void QVeltraDialogTechnicalSettings::IXOFactory()
{
    m_ui->horizontalSliderIXOValue->setValue(ixoFactoryValue());
}

void QVeltraDialogTechnicalSettings::sliderIXOChanged(int value)
{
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
