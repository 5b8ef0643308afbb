#pragma once

#include <QString>

class QWidget;
struct SetupRunValues;
struct SetupValues;
namespace Ui {
class QVeltraNEV5USetup;
}

// The Settings tab of the setup dialog, apart from the output formats: the
// image folder, the language and the configuration sharing.
class SetupSettingsPage
{
public:
    // Lists the languages that have translations, each with its flag.
    SetupSettingsPage(Ui::QVeltraNEV5USetup* ui, QWidget* dialog);

    // Selecting the stored language may switch the language at once, through
    // the combo's own signal, as a choice of the user does.
    void load(const SetupValues& values, const SetupRunValues& run);
    void save(SetupValues& values) const;

    // The folder chooser; a cancelled chooser leaves the folder as it was.
    void chooseImagePath();
    // Loads the translations of the language at `index` for the whole
    // program; the dialog retranslates itself afterwards.
    void installLanguage(int index);
    void showSharedConfiguration(bool shared);

private:
    int languageIndex(const QString& code) const;

    Ui::QVeltraNEV5USetup* m_ui;
    QWidget* m_dialog;
};
