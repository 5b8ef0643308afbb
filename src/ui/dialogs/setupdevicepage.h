#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

#include "acquisition/setuphardwareunit.h"

class QLabel;
class QSlider;
class QTreeWidgetItem;
class QWidget;
struct SensorInformation;
struct SetupValues;
namespace Ui {
class QVeltraNEV5USetup;
}

// The Device tab of the setup dialog: the units of the driver library with
// their sensors, which the user can switch off (the ignore list), and the
// information panel of the current sensor with its four internal voltages.
class SetupDevicePage
{
public:
    SetupDevicePage(Ui::QVeltraNEV5USetup* ui, QWidget* dialog);

    // Fills the tree with `units`, then with the units that `ignoreList`
    // names but the library no longer has. Returns the first sensor of the
    // tree, null when there is none. From then on save() builds the ignore
    // list from the tree.
    QTreeWidgetItem* listUnits(const QVector<SetupHardwareUnit>& units, const QStringList& ignoreList);

    void load(const SetupValues& values);
    void save(SetupValues& values) const;

    // The current item when it is a sensor of a named unit.
    struct Sensor
    {
        QString unit;
        QString sensor; // the name the unit answers to, whatever the tree shows
    };
    std::optional<Sensor> currentSensor() const;

    // At most one unit name stays in use: checking or unchecking a unit
    // unchecks every unit of another name. The first time in a run, the user
    // is told that this needs a restart.
    void keepOneUnitName(QTreeWidgetItem* item);

    // What a unit said about the current sensor. Fields the answer does not
    // name keep what an earlier answer showed; an FPGA sensor is renamed in
    // the tree to its serial.
    void showInformation(const SensorInformation& information);
    // Nothing to show: dashes, idle gauges, empty fields.
    void clearInformation();
    // After a retranslation of the form, which gives the gauges the form's
    // titles back.
    void retranslateGaugeTitles();

    static void showVoltage(QSlider* slider, QLabel* label, int measured, int nominal, int okPercent,
                            int limitPercent);

    static bool restartNoticeShown();
    static void setRestartNoticeShown(bool shown);

private:
    Ui::QVeltraNEV5USetup* m_ui;
    QWidget* m_dialog;
    // Only a tree built from the library may replace the stored ignore list.
    bool m_unitsListed = false;
    // Source texts of the four gauge titles, kept so that a change of language
    // can translate them again; null: the form's own titles.
    const char* m_gaugeTitles[4] = {nullptr, nullptr, nullptr, nullptr};
};
