#pragma once

struct SetupRunValues;
struct SetupValues;
namespace Ui {
class QVeltraNEV5USetup;
}

// The output formats on the Settings tab of the setup dialog: which files the
// rebuild tool writes beside each acquisition. A combo's index is the stored
// code.
class SetupOutputPage
{
public:
    explicit SetupOutputPage(Ui::QVeltraNEV5USetup* ui);

    void load(const SetupValues& values, const SetupRunValues& run);
    void save(SetupValues& values) const;

    // The codes of the module's first start: BMP and INI, nothing else.
    void showDefaultFormat();

private:
    Ui::QVeltraNEV5USetup* m_ui;
};
