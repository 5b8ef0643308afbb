#pragma once

#include <QDialog>
#include <QString>
#include <QVector>

#include <functional>

#include "core/hardwarestatus.h"
#include "acquisition/setuphardwareunit.h"

class QLabel;
class QSlider;
class QTreeWidgetItem;
namespace Ui {
class QVeltraNEV5USetup;
}

// The setup dialog: image processing, interface options, output formats, image
// folder, language, configuration sharing, the units and their sensors, and
// the About page. Values are read from the settings store when the dialog
// opens and written back only by OK; the configuration sharing switches at
// once, behind the service password.
//
// Opening it, in this order: construct it with the main window as parent; give
// it the run values, the units of the driver library and the way to request a
// status of every unit; call listHardware(); exec().
class QVeltraNEV5USetup : public QDialog
{
    Q_OBJECT
public:
    // What the host's command line decided for this run.
    struct RunValues
    {
        int hostMode = 0; // 0 normal, 1 imaging, 2 TWAIN
        QString imagePathOverride;
        QString languageOverride;
    };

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

    // Fills the units tree and ends with loadSettings().
    void listHardware();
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
    int runTechnicalSettings();
    void saveSettings();
    QStringList ignoreListFromTree() const;
    void requestAllUnits(hardwareStatus status);
    void setAboutTexts(bool shortCopyright);
    void setGaugeTitles();
    void fillLicenses();

    Ui::QVeltraNEV5USetup* m_ui;
    RunValues m_runValues;
    QVector<SetupHardwareUnit> m_units;
    bool m_hasHardware = false;
    // Only a tree built from the library may replace the stored ignore list.
    bool m_hardwareListed = false;
    std::function<void(hardwareStatus)> m_statusRequester;
    // Source texts of the four gauge titles, kept so that a change of language
    // can translate them again; null: the form's own titles.
    const char* m_gaugeTitles[4] = {nullptr, nullptr, nullptr, nullptr};
};
