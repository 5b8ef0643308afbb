#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

#include <functional>
#include <memory>

#include "acquisition/setuphardwareunit.h"
#include "core/hardwarestatus.h"
#include "ui/dialogs/setuprunvalues.h"
#include "ui/dialogs/setupvalues.h"

class QLabel;
class QSlider;
class SensorSession;
class QTreeWidgetItem;
class SetupAboutPage;
class SetupDevicePage;
class SetupImagePage;
class SetupOutputPage;
class SetupSettingsPage;
namespace Ui {
class QVeltraNEV5USetup;
}

// The setup dialog: image processing, interface options, output formats, image
// folder, language, configuration sharing, the units and their sensors, and
// the About page. One page object per part of the form does the work; the
// dialog keeps the slots the form and the units connect to, and the values:
// read from the settings store when the dialog opens and written back only by
// OK. The configuration sharing switches at once, behind the service password.
//
// Opening it, in this order: construct it with the main window as parent; give
// it the run values, the units of the driver library and the way to request a
// status of every unit; call listHardware(); exec().
class QVeltraNEV5USetup : public QDialog
{
    Q_OBJECT
public:
    using RunValues = SetupRunValues;

    explicit QVeltraNEV5USetup(QWidget* parent = nullptr);
    ~QVeltraNEV5USetup() override;

    Ui::QVeltraNEV5USetup* form() const { return m_ui; }

    // Defaults to the store's host mode and no overrides.
    void setRunValues(const RunValues& values) { m_runValues = values; }
    const RunValues& runValues() const { return m_runValues; }

    // The units of the loaded driver library (HardwareLibrary::listUnits).
    // Without this call the dialog behaves as without a library: the tree
    // stays empty and the stored ignore list is left as it is.
    void setHardwareUnits(const QVector<SetupHardwareUnit>& units);
    // Requests a status of every unit (the main window's gotoStatus signal).
    // Without it the dialog emits its own gotoStatus, which reaches the units
    // listed by listHardware().
    void setStatusRequester(std::function<void(hardwareStatus)> requester);
    // The sensor session of the module: it wires the units listHardware()
    // lists to this dialog, hears the dialog's requests for every unit, and
    // lends its units to a flat-field calibration of the technical settings.
    void setSensorSession(SensorSession* session);

    // Fills the units tree and ends with loading the settings.
    void listHardware();
    // Reads the settings and shows them.
    void loadSettings();

    // Shows one voltage on a gauge slider and its label, and gives the slider
    // the accessible name of its class for the style sheet.
    void showVoltage(QSlider* slider, QLabel* label, int measured, int nominal, int okPercent, int limitPercent);

    // The restart notice is shown once per run of the program.
    static bool restartNoticeShown();
    static void setRestartNoticeShownForTests(bool shown);

signals:
    void gotoStatus(hardwareStatus status);
    void gotoUnitStatus(QString sensor, hardwareStatus status);

public slots:
    void accept() override;
    void changeGamma(int value);
    void changeLuminosity(int value);
    void changeContrast(int value);
    void changeSharpen(int value);
    void changeFilterLevel(int index);
    void changeSensibilityTERAN(int value);
    void changeSensibilityTERAN2(int value);
    void selectImagePath();
    void defaultFormat();
    void changeLanguage(int index);
    void changeConfigSharing();
    void goToVeltra();
    void gotoParameters();

    void treeWidgetCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    void treeWidgetItemChanged(QTreeWidgetItem* item, int column);
    void dataRead(QString data);
    void forceReadFlashFiles();
    void clearInformation();

private:
    void fitNewTexts();
    void readValues();
    void loadPages();
    int runTechnicalSettings();
    void saveSettings();
    void requestAllUnits(hardwareStatus status);

    Ui::QVeltraNEV5USetup* m_ui;
    std::unique_ptr<SetupImagePage> m_imagePage;
    std::unique_ptr<SetupOutputPage> m_outputPage;
    std::unique_ptr<SetupSettingsPage> m_settingsPage;
    std::unique_ptr<SetupDevicePage> m_devicePage;
    std::unique_ptr<SetupAboutPage> m_aboutPage;

    RunValues m_runValues;
    SetupValues m_values;
    QVector<SetupHardwareUnit> m_units;
    bool m_hasHardware = false;
    std::function<void(hardwareStatus)> m_statusRequester;
    SensorSession* m_session = nullptr;
};
