/*
 * Drives the Device tab. listUnits() builds a checkable tree of the library's units and their
 * sensors, plus units that are only on the ignore list, and from then on save() turns the tree's
 * check states back into the ignore list. currentSensor() reads the selected leaf, and
 * keepOneUnitName() enforces a single checked unit name. showInformation() and clearInformation()
 * fill the information panel: four voltage gauges and text fields. The gauge titles are kept as
 * untranslated source texts so that retranslateGaugeTitles() can translate them again after a
 * language change. Whether the restart notice has been shown is held in one file-level flag shared
 * by every instance.
 */
#include "ui/dialogs/setupdevicepage.h"

#include "acquisition/sensorinformation.h"
#include "core/ignorelist.h"
#include "core/sensorinformationlayout.h"
#include "core/setupvalueformat.h"
#include "core/voltagegauge.h"
#include "ui/dialogs/setupvalues.h"
#include "ui_qveltranev5usetup.h"

#include <QMessageBox>
#include <QStyle>

#include <array>

namespace {

// One flag for the whole process, not one per page, so the restart notice appears at most once per
// run unless setRestartNoticeShown(false) clears it.
bool g_restartNoticeShown = false;

// A gauge is a slider used as a bar together with the label that shows the value in volts.
struct GaugeControls
{
    QSlider* slider;
    QLabel* label;
};

// USB, sensor, low and high, the order of SensorInformation::voltages.
std::array<GaugeControls, 4> gaugeControls(Ui::QVeltraNEV5USetup* ui)
{
    // Index i here must match index i of SensorInformation::voltages: showInformation() sends
    // voltage i to gauge i.
    return {{{ui->horizontalSliderVUSB, ui->labelSensorVUSB},
             {ui->horizontalSliderVSensor, ui->labelSensorVSensor},
             {ui->horizontalSliderVFPGALow, ui->labelSensorVFPGALow},
             {ui->horizontalSliderVFPGAHigh, ui->labelSensorVFPGAHigh}}};
}

} // namespace

// Making the sliders transparent to mouse events lets clicks pass through, so the user cannot drag
// a gauge away from the measured value.
SetupDevicePage::SetupDevicePage(Ui::QVeltraNEV5USetup* ui, QWidget* dialog)
    : m_ui(ui)
    , m_dialog(dialog)
{
    // The voltage sliders are gauges: they show, they take no input.
    for (const GaugeControls& gauge : gaugeControls(m_ui))
        gauge.slider->setAttribute(Qt::WA_TransparentForMouseEvents);
}

bool SetupDevicePage::restartNoticeShown()
{
    return g_restartNoticeShown;
}

void SetupDevicePage::setRestartNoticeShown(bool shown)
{
    g_restartNoticeShown = shown;
}

QTreeWidgetItem* SetupDevicePage::listUnits(const QVector<SetupHardwareUnit>& units, const QStringList& ignoreList)
{
    QTreeWidget* tree = m_ui->treeWidget;
    // blockSignals() returns the earlier state, and that state is restored at the end. Adding
    // items and setting check states therefore reaches no handler of the tree's signals, and any
    // blocking the caller had set is kept.
    const bool wasBlocked = tree->blockSignals(true);
    // A copy, so the caller's list stays as it was. The entries that remain after the loop are
    // passed to absentUnits().
    QStringList working = ignoreList;

    auto unitItem = [tree](const QString& name, const QString& library, bool checked) {
        auto* item = new QTreeWidgetItem(QStringList{name});
        // Unit rows cannot be selected, only checked. Column 0's UserRole keeps the library file
        // name, which save() reads back.
        item->setFlags((item->flags() & ~Qt::ItemIsSelectable) | Qt::ItemIsUserCheckable);
        item->setData(0, Qt::UserRole, library);
        item->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
        tree->addTopLevelItem(item);
        return item;
    };

    // The first sensor child in tree order across all units, or null when no unit has any sensors.
    QTreeWidgetItem* firstSensor = nullptr;
    for (const SetupHardwareUnit& unit : units) {
        // A unit named on the ignore list starts unchecked, and every other unit starts checked.
        const bool ignored = IgnoreList::takeEntryFor(working, unit.displayName);
        QTreeWidgetItem* item = unitItem(unit.displayName, unit.libraryFileName, !ignored);
        for (const QString& sensor : unit.sensorNames) {
            auto* child = new QTreeWidgetItem(item, QStringList{sensor});
            // The sensor's own name is stored apart from the text, because showInformation() may
            // rename the visible text to the serial while currentSensor() still needs this name.
            child->setData(0, Qt::UserRole, sensor);
            child->setExpanded(true);
            if (!firstSensor)
                firstSensor = child;
        }
        item->setExpanded(true);
    }
    // Units switched off earlier stay listed while their library is away, so
    // that the user can switch them on again.
    for (const IgnoreList::ListedUnit& absent : IgnoreList::absentUnits(working))
        unitItem(absent.name, absent.libraryFileName, false);

    tree->blockSignals(wasBlocked);
    // Only from this point does save() replace the stored ignore list.
    m_unitsListed = true;
    return firstSensor;
}

void SetupDevicePage::load(const SetupValues& values)
{
    // One flag hides both the label and the field of the exposure count.
    m_ui->lblSensorShoots->setHidden(values.hideExposureNumber);
    m_ui->editSensorShoots->setHidden(values.hideExposureNumber);
    m_ui->checkBoxAdjustFFC->setChecked(values.adjustFFC);
    // Neither the Q-Beam information nor the extraction of the FFC from the
    // sensor's memory is offered; the driver still answers for both.
    m_ui->chkShowQBeamPolarInfos->hide();
    m_ui->pushButtonExtractFFC->hide();
}

void SetupDevicePage::save(SetupValues& values) const
{
    values.adjustFFC = m_ui->checkBoxAdjustFFC->isChecked();
    // Without a listing from the library the tree says nothing about the
    // units, and an empty tree would wipe every ignored unit.
    values.editable.ignoreList = m_unitsListed;
    if (!m_unitsListed)
        return;
    // Every top-level row is collected, including the absent units added by listUnits(). A
    // partially checked row counts as checked.
    QVector<IgnoreList::TreeUnit> units;
    const QTreeWidget* tree = m_ui->treeWidget;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = tree->topLevelItem(i);
        units.append(IgnoreList::TreeUnit{item->text(0), item->data(0, Qt::UserRole).toString(),
                                          item->checkState(0) != Qt::Unchecked});
    }
    // The old list is passed together with the rows, so IgnoreList::build can take the stored
    // entries into account.
    values.ignoreList = IgnoreList::build(values.ignoreList, units);
}

std::optional<SetupDevicePage::Sensor> SetupDevicePage::currentSensor() const
{
    const QTreeWidgetItem* current = m_ui->treeWidget->currentItem();
    // Only a leaf with a parent is a sensor. A unit row is rejected whether or not it has
    // children, and so is an empty selection.
    if (!current || current->childCount() > 0 || !current->parent())
        return std::nullopt;
    // The unit is the parent's visible text, and the sensor is the stored name rather than the
    // text shown.
    Sensor sensor{current->parent()->text(0), current->data(0, Qt::UserRole).toString()};
    if (sensor.unit.isEmpty() || sensor.sensor.isEmpty())
        return std::nullopt;
    return sensor;
}

// Every top-level row whose text differs from the toggled row's text is unchecked, and rows with
// the same text keep their state. With units A, B and A all checked, toggling B unchecks both A
// rows.
void SetupDevicePage::keepOneUnitName(QTreeWidgetItem* item)
{
    QTreeWidget* tree = m_ui->treeWidget;
    {
        // Signals are blocked so that the unchecking done here does not call this method again
        // through the tree's signal.
        const bool wasBlocked = tree->blockSignals(true);
        const QString name = item->text(0);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* other = tree->topLevelItem(i);
            if (other->text(0) != name)
                other->setCheckState(0, Qt::Unchecked);
        }
        tree->blockSignals(wasBlocked);
    }
    // The flag is set before the box opens, so a second toggle made while the box is up does not
    // show it again.
    if (g_restartNoticeShown)
        return;
    g_restartNoticeShown = true;
    // The page's texts are the dialog's, in its translations.
    QMessageBox::information(
        m_dialog, QCoreApplication::translate("QVeltraNEV5USetup", "IMPORTANT"),
        QCoreApplication::translate("QVeltraNEV5USetup", "The module has to be restarted to reflect the changes."),
        QMessageBox::Ok);
}

// Sets the range from the nominal value and the percentages, shows the measured value as text and
// places the slider on it.
void SetupDevicePage::showVoltage(QSlider* slider, QLabel* label, int measured, int nominal, int okPercent,
                                  int limitPercent)
{
    const VoltageGauge::Range range = VoltageGauge::gaugeRange(nominal, okPercent, limitPercent);
    slider->setRange(range.minimum, range.maximum);
    label->setText(VoltageGauge::voltsText(measured));
    // The value is set after the range and is kept within it, so a reading outside the range pins
    // the bar at one end while the label still shows the true value.
    slider->setValue(measured);
    // The style sheet colours the gauge by its accessible name; a changed
    // name takes effect only once the style has polished the slider again.
    const QString className = VoltageGauge::className(measured, nominal, okPercent, limitPercent);
    // The style is polished again only when the class changes, which saves that work on every
    // repeated reading.
    if (slider->accessibleName() != className) {
        slider->setAccessibleName(className);
        slider->style()->unpolish(slider);
        slider->style()->polish(slider);
    }
}

void SetupDevicePage::retranslateGaugeTitles()
{
    QGroupBox* const groups[] = {m_ui->groupBoxVUSB, m_ui->groupBoxVSensor, m_ui->groupBoxVFPGALow,
                                 m_ui->groupBoxVFPGAHigh};
    // A null title is skipped, so that gauge keeps the title the form gave it.
    for (int i = 0; i < 4; ++i) {
        if (m_gaugeTitles[i])
            groups[i]->setTitle(QCoreApplication::translate("QVeltraNEV5USetup", m_gaugeTitles[i]));
    }
}

void SetupDevicePage::clearInformation()
{
    const std::array<GaugeControls, 4> gauges = gaugeControls(m_ui);
    // Setting all four titles to the dash text before retranslating replaces any titles left from
    // an earlier sensor.
    for (const char*& title : m_gaugeTitles)
        title = "---";
    retranslateGaugeTitles();
    for (const GaugeControls& gauge : gauges) {
        // The measured value equals the nominal value, so each idle gauge sits at its nominal
        // point with whatever class VoltageGauge gives an exact match. It is then disabled.
        showVoltage(gauge.slider, gauge.label, 100, 100, SensorInformationLayout::okPercent,
                    SensorInformationLayout::limitPercent);
        gauge.slider->setEnabled(false);
    }
    for (QLineEdit* field : {m_ui->editSensorSerial, m_ui->editSensorIDHard, m_ui->editSensorType,
                             m_ui->editSensorSize, m_ui->editSensorID, m_ui->editFirmware, m_ui->editSensorShoots})
        field->clear();
    m_ui->chkShowQBeamPolarInfos->setEnabled(false);
}

void SetupDevicePage::showInformation(const SensorInformation& information)
{
    const std::array<GaugeControls, 4> gauges = gaugeControls(m_ui);
    // With fewer than four voltages the remaining gauges keep what they showed before, and
    // voltages beyond four are ignored.
    const int count = qMin(information.voltages.size(), int(gauges.size()));
    for (int i = 0; i < count; ++i) {
        const SensorInformation::Voltage& voltage = information.voltages.at(i);
        // Only the pointer is kept, so the title text must stay valid for as long as this page may
        // retranslate the gauges.
        m_gaugeTitles[i] = voltage.title;
        showVoltage(gauges[i].slider, gauges[i].label, voltage.millivolts, voltage.nominal,
                    SensorInformationLayout::okPercent, SensorInformationLayout::limitPercent);
        gauges[i].slider->setEnabled(true);
    }
    retranslateGaugeTitles();

    if (information.serial)
        m_ui->editSensorSerial->setText(*information.serial);
    const QString serialName = information.serialAsName();
    QTreeWidgetItem* current = m_ui->treeWidget->currentItem();
    // The row is renamed only when there is a serial name and it differs from the text ignoring
    // case, so "abc1" shown for a serial "ABC1" is left alone.
    if (current && !serialName.isEmpty() && current->text(0).compare(serialName, Qt::CaseInsensitive) != 0) {
        // The item's data keeps the name the unit answers to.
        const bool wasBlocked = m_ui->treeWidget->blockSignals(true);
        current->setText(0, serialName);
        m_ui->treeWidget->blockSignals(wasBlocked);
    }

    m_ui->editSensorIDHard->setText(information.sensorName);
    // The fields hold references to the optionals. An absent value leaves its field as it was.
    const struct { const std::optional<QString>& value; QLineEdit* field; } fields[] = {
        {information.sensorSerial, m_ui->editSensorID}, {information.firmware, m_ui->editFirmware},
        {information.technology, m_ui->editSensorType}, {information.size, m_ui->editSensorSize},
        {information.shootCounter, m_ui->editSensorShoots}};
    for (const auto& f : fields) {
        if (f.value)
            f.field->setText(*f.value);
    }
    // The sensor describes its size with decimal points ("25.6 x 36.0 mm").
    if (information.size)
        m_ui->editSensorSize->setText(SetupValueFormat::withLocalDecimals(*information.size));
    // The box is enabled or disabled only when the answer says whether a generator is inside.
    // load() keeps the box hidden.
    if (information.generatorInside)
        m_ui->chkShowQBeamPolarInfos->setEnabled(*information.generatorInside);
}
