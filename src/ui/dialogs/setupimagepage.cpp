/*
 * Maps the Image tab's sliders, filter combo and check boxes to and from SetupValues. The
 * constructor fills the filter levels and the sliders' right-click defaults. load() sets each
 * slider's range before its value, hides the controls a host owns and writes the value labels.
 * save() reads every control back and marks a group editable only when load() left it visible. The
 * show*() methods update the labels beside the sliders as the values change.
 */
#include "ui/dialogs/setupimagepage.h"

#include "core/setupvalueformat.h"
#include "ui/dialogs/setuprunvalues.h"
#include "ui/dialogs/setupvalues.h"
#include "ui_qveltranev5usetup.h"

// One item for each level from the key's minimum to its maximum inclusive, with the level as both
// text and data; a key running from 0 to 3 would give four items.
SetupImagePage::SetupImagePage(Ui::QVeltraNEV5USetup* ui)
    : m_ui(ui)
{
    const SettingKey& level = SettingKeys::key(Setting::FilterLevel);
    for (int l = level.minimum; l <= level.maximum; ++l)
        m_ui->comboBoxFilter->addItem(QString::number(l), l);

    // The right-click defaults are set here, before load() runs, so they apply as soon as the page
    // exists.
    const struct { QVeltraRightButtonSlider* slider; Setting setting; } sliders[] = {
        {m_ui->horizontalSlider_Gamma, Setting::Gamma},
        {m_ui->horizontalSlider_Contrast, Setting::Contrast},
        {m_ui->horizontalSlider_Luminosity, Setting::Brightness},
        {m_ui->horizontalSlider_Sharpen, Setting::FilterValue},
        {m_ui->horizontalSlider_Sensibility_TERAN, Setting::NewIXOCoeff},
        {m_ui->horizontalSlider_Sensibility_TERAN2, Setting::NewIXOCoeffCSI}};
    for (const auto& s : sliders)
        s.slider->setDefaultValue(SettingKeys::key(s.setting).defaultValue.toInt());
}

// Sets the default again together with the range, from the same key, so the two always agree.
void SetupImagePage::setRange(QVeltraRightButtonSlider* slider, Setting setting)
{
    const SettingKey& key = SettingKeys::key(setting);
    slider->setRange(key.minimum, key.maximum);
    slider->setDefaultValue(key.defaultValue.toInt());
}

void SetupImagePage::load(const SetupValues& values, const SetupRunValues& run)
{
    // Nothing in the module shows the TERAN sensitivities any more; they are
    // loaded so that the sliders hold the stored values, and stay hidden, so
    // they are never written back.
    for (QWidget* w : {static_cast<QWidget*>(m_ui->label_Sensibility_TERAN),
                       static_cast<QWidget*>(m_ui->horizontalSlider_Sensibility_TERAN),
                       static_cast<QWidget*>(m_ui->label_Sensibility_TERAN_Value),
                       static_cast<QWidget*>(m_ui->label_Sensibility_TERAN2),
                       static_cast<QWidget*>(m_ui->horizontalSlider_Sensibility_TERAN2),
                       static_cast<QWidget*>(m_ui->label_Sensibility_TERAN2_Value)})
        w->hide();
    // The range is set before the value, so the stored value is not clamped to a range left from
    // an earlier load.
    setRange(m_ui->horizontalSlider_Sensibility_TERAN, Setting::NewIXOCoeff);
    m_ui->horizontalSlider_Sensibility_TERAN->setValue(values.teranSensitivity);
    // The label shows the slider's value after clamping, not the stored value.
    showTeranSensitivity(m_ui->horizontalSlider_Sensibility_TERAN->value());
    setRange(m_ui->horizontalSlider_Sensibility_TERAN2, Setting::NewIXOCoeffCSI);
    m_ui->horizontalSlider_Sensibility_TERAN2->setValue(values.teran2Sensitivity);
    showTeran2Sensitivity(m_ui->horizontalSlider_Sensibility_TERAN2->value());

    // An imaging host processes the images itself.
    const QList<QWidget*> imageControls = {
        m_ui->groupBox_filter,          m_ui->label_Gamma,          m_ui->horizontalSlider_Gamma,
        m_ui->label_Gamma_Value,        m_ui->label_Contrast,       m_ui->horizontalSlider_Contrast,
        m_ui->label_Contrast_Value,     m_ui->label_Luminosity,     m_ui->horizontalSlider_Luminosity,
        m_ui->label_Luminosity_Value,   m_ui->label_Sharpen,        m_ui->horizontalSlider_Sharpen,
        m_ui->label_Sharpen_Value};
    // A visible control marks its setting editable in save(), so hiding these here for an imaging
    // host also keeps save() from taking them.
    for (QWidget* w : imageControls)
        w->setHidden(run.isImagingHost());
    setRange(m_ui->horizontalSlider_Gamma, Setting::Gamma);
    setRange(m_ui->horizontalSlider_Contrast, Setting::Contrast);
    setRange(m_ui->horizontalSlider_Luminosity, Setting::Brightness);
    setRange(m_ui->horizontalSlider_Sharpen, Setting::FilterValue);

    // The labels are written after the values as well: a value equal to the
    // slider's current one emits nothing.
    m_ui->horizontalSlider_Gamma->setValue(values.gamma);
    m_ui->horizontalSlider_Contrast->setValue(values.contrast);
    m_ui->horizontalSlider_Luminosity->setValue(values.brightness);
    // The level is matched by its text. On a combo that cannot be edited, a level with no item
    // leaves the selection unchanged.
    m_ui->comboBoxFilter->setCurrentText(QString::number(values.filterLevel));
    m_ui->horizontalSlider_Sharpen->setValue(values.filterValue);
    // The labels are read back from the controls, so they show the clamped values.
    showGamma(m_ui->horizontalSlider_Gamma->value());
    showContrast(m_ui->horizontalSlider_Contrast->value());
    showLuminosity(m_ui->horizontalSlider_Luminosity->value());
    showSharpen(m_ui->horizontalSlider_Sharpen->value());
    // The sharpen slider is enabled only when a level other than the first is selected.
    showFilterLevel(m_ui->comboBoxFilter->currentIndex());

    // The box is shown only for a TWAIN host, but its stored state is loaded in every mode.
    m_ui->chkMultiImages->setVisible(run.isTwainHost());
    m_ui->chkMultiImages->setChecked(values.multiImages);
    m_ui->chkPreview->setChecked(values.showPreview);
    m_ui->chkThumbnails->setChecked(values.showThumbnails);
    m_ui->checkBoxBlur->setChecked(values.blur);
}

void SetupImagePage::save(SetupValues& values) const
{
    values.showPreview = m_ui->chkPreview->isChecked();
    values.showThumbnails = m_ui->chkThumbnails->isChecked();
    // The multi-image flag is kept whether the box was shown or not.
    values.multiImages = m_ui->chkMultiImages->isChecked();
    values.blur = m_ui->checkBoxBlur->isChecked();

    // "Shown" means not hidden by load(): controls on a tab other than the
    // open one are not visible either, yet the user set them.
    values.editable.imageSettings = !m_ui->horizontalSlider_Gamma->isHidden();
    values.gamma = m_ui->horizontalSlider_Gamma->value();
    values.contrast = m_ui->horizontalSlider_Contrast->value();
    values.brightness = m_ui->horizontalSlider_Luminosity->value();
    // The filter level is stored as the combo's index, not as the item's data.
    values.filterLevel = m_ui->comboBoxFilter->currentIndex();
    values.filterValue = m_ui->horizontalSlider_Sharpen->value();

    // The TERAN sliders are hidden in load(), so these flags come out false.
    values.editable.teranSensitivity = !m_ui->horizontalSlider_Sensibility_TERAN->isHidden();
    values.teranSensitivity = m_ui->horizontalSlider_Sensibility_TERAN->value();
    values.editable.teran2Sensitivity = !m_ui->horizontalSlider_Sensibility_TERAN2->isHidden();
    values.teran2Sensitivity = m_ui->horizontalSlider_Sensibility_TERAN2->value();
}

void SetupImagePage::showGamma(int value)
{
    m_ui->label_Gamma_Value->setText(SetupValueFormat::gammaText(value));
}

void SetupImagePage::showLuminosity(int value)
{
    m_ui->label_Luminosity_Value->setText(SetupValueFormat::percentText(value));
}

void SetupImagePage::showContrast(int value)
{
    m_ui->label_Contrast_Value->setText(SetupValueFormat::percentText(value));
}

void SetupImagePage::showSharpen(int value)
{
    m_ui->label_Sharpen_Value->setText(SetupValueFormat::sharpenText(value));
}

void SetupImagePage::showTeranSensitivity(int value)
{
    m_ui->label_Sensibility_TERAN_Value->setText(SetupValueFormat::plainText(value));
}

void SetupImagePage::showTeran2Sensitivity(int value)
{
    m_ui->label_Sensibility_TERAN2_Value->setText(SetupValueFormat::plainText(value));
}

// Index 0 disables the sharpen slider, and any other index enables it.
void SetupImagePage::showFilterLevel(int index)
{
    m_ui->horizontalSlider_Sharpen->setEnabled(index != 0);
}
