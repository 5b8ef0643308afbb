#include "ui/dialogs/qveltradialogtechnicalsettings.h"

#include "config/qveltranev5uparameters.h"
#include "core/setupvalueformat.h"
#include "ui_qveltradialogtechnicalsettings.h"

#include <iterator>

namespace {

const QString kGui = QStringLiteral("GUI");
const QString kFilter = QStringLiteral("FILTER");
const QString kOutput = QStringLiteral("OUTPUT");

struct Switch
{
    const char* key;
    bool defaultValue;
};

// Store order of the check boxes, as OK and "Default" write them.
const Switch kSwitches[] = {
    {"ShowExpositionInformation", true}, {"HideExposureNumber", false}, {"ApplyFFC", true},
    {"SubstractDark", true},            {"ApplyMedian", true},         {"CorrectDeads", true},
    {"DemoMode", false},
};

} // namespace

QVeltraDialogTechnicalSettings::QVeltraDialogTechnicalSettings(QWidget* parent)
    : QDialog(parent)
    , m_ui(new Ui::QVeltraDialogTechnicalSettings)
{
    m_ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setFixedSize(510, 550);

    m_ui->horizontalSliderIXOValue->setDefaultValue(ixoFactoryValue);
    m_ui->horizontalSliderIXOSoloValue->setDefaultValue(ixoSoloFactoryValue);
    m_ui->horizontalSliderPhotodiodeValue->setDefaultValue(photodiodeFactoryValue);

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

void QVeltraDialogTechnicalSettings::loadTechnicalSettings()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    auto flag = [store](const char* key, bool def) { return store->value(kGui, QLatin1String(key), def).toBool(); };
    m_ui->applyMedian->setChecked(flag("ApplyMedian", true));
    m_ui->checkBoxActiveDemoMode->setChecked(flag("DemoMode", false));
    m_ui->substractDark->setChecked(flag("SubstractDark", true));
    m_ui->correctDeads->setChecked(flag("CorrectDeads", true));
    m_ui->applyFFC->setChecked(flag("ApplyFFC", true));
    m_ui->checkBoxHideExposureNumber->setChecked(flag("HideExposureNumber", false));
    m_ui->checkBoxShowExpositionInformation->setChecked(flag("ShowExpositionInformation", true));

    // The label is written after setValue as well: a value equal to the slider's
    // current one emits nothing.
    auto loadSlider = [store](QSlider* slider, QLabel* label, int minimum, int maximum, const char* key, int def) {
        slider->setRange(minimum, maximum);
        slider->setValue(store->value(kFilter, QLatin1String(key), def).toInt());
        label->setText(SetupValueFormat::plainText(slider->value()));
    };
    loadSlider(m_ui->horizontalSliderIXOValue, m_ui->labelIXOValue, 4000, 60000, "NewIXOValue", ixoFactoryValue);
    loadSlider(m_ui->horizontalSliderIXOSoloValue, m_ui->labelIXOSoloValue, 4000, 60000, "NewIXOSoloValue",
               ixoSoloFactoryValue);
    loadSlider(m_ui->horizontalSliderPhotodiodeValue, m_ui->labelPhotodiodeValue, 428, 444, "NewPHDValue",
               photodiodeFactoryValue);

    const int level = store->value(kOutput, QStringLiteral("LogLevel"), 0).toInt();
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
        store->setValue(kGui, QLatin1String(kSwitches[i].key), boxes[i]->isChecked());
    store->setValue(kFilter, QStringLiteral("NewIXOValue"), m_ui->horizontalSliderIXOValue->value());
    store->setValue(kFilter, QStringLiteral("NewIXOSoloValue"), m_ui->horizontalSliderIXOSoloValue->value());
    store->setValue(kFilter, QStringLiteral("NewPHDValue"), m_ui->horizontalSliderPhotodiodeValue->value());
    const int level = m_ui->radioLogNone->isChecked() ? 0 : m_ui->radioLogStandard->isChecked() ? 1 : 2;
    store->setValue(kOutput, QStringLiteral("LogLevel"), level);
    QDialog::accept();
}

void QVeltraDialogTechnicalSettings::defaut()
{
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    for (const Switch& s : kSwitches)
        store->setValue(kGui, QLatin1String(s.key), s.defaultValue);
    store->setValue(kFilter, QStringLiteral("NewIXOValue"), ixoFactoryValue);
    store->setValue(kFilter, QStringLiteral("NewIXOSoloValue"), ixoSoloFactoryValue);
    store->setValue(kFilter, QStringLiteral("NewPHDValue"), photodiodeFactoryValue);
    store->setValue(kOutput, QStringLiteral("LogLevel"), 0);
}

void QVeltraDialogTechnicalSettings::IXOFactory()
{
    m_ui->horizontalSliderIXOValue->setValue(ixoFactoryValue);
}

void QVeltraDialogTechnicalSettings::sliderIXOChanged(int value)
{
    m_ui->labelIXOValue->setText(SetupValueFormat::plainText(value));
}

void QVeltraDialogTechnicalSettings::IXOSoloFactory()
{
    m_ui->horizontalSliderIXOSoloValue->setValue(ixoSoloFactoryValue);
}

void QVeltraDialogTechnicalSettings::sliderIXOSoloChanged(int value)
{
    m_ui->labelIXOSoloValue->setText(SetupValueFormat::plainText(value));
}

void QVeltraDialogTechnicalSettings::photodiodeFactory()
{
    m_ui->horizontalSliderPhotodiodeValue->setValue(photodiodeFactoryValue);
}

void QVeltraDialogTechnicalSettings::sliderPhotodiodeChanged(int value)
{
    m_ui->labelPhotodiodeValue->setText(SetupValueFormat::plainText(value));
}
