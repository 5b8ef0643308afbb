#pragma once

#include "config/settingkeys.h"

class QVeltraRightButtonSlider;
struct SetupRunValues;
struct SetupValues;
namespace Ui {
class QVeltraNEV5USetup;
}

// The Image tab of the setup dialog: acquisition options, the image settings
// (gamma, luminosity, contrast, filter level and sharpening) and the TERAN
// sensitivities, which are loaded but never shown.
class SetupImagePage
{
public:
    // Fills the filter levels and gives the sliders their right-click
    // defaults; the ranges come with load().
    explicit SetupImagePage(Ui::QVeltraNEV5USetup* ui);

    void load(const SetupValues& values, const SetupRunValues& run);
    void save(SetupValues& values) const;

    // The value labels beside the sliders.
    void showGamma(int value);
    void showLuminosity(int value);
    void showContrast(int value);
    void showSharpen(int value);
    void showTeranSensitivity(int value);
    void showTeran2Sensitivity(int value);
    // Level 0 filters nothing, so there is nothing to sharpen.
    void showFilterLevel(int index);

private:
    static void setRange(QVeltraRightButtonSlider* slider, Setting setting);

    Ui::QVeltraNEV5USetup* m_ui;
};
