#pragma once

#include <QCoreApplication>

namespace Ui {
class QVeltraNEV5USetup;
}

// The About tab of the setup dialog: version, copyright and the maker's web
// site. The licence texts are loaded but kept out of sight.
class SetupAboutPage
{
    // Its texts belong to the dialog's translations.
    Q_DECLARE_TR_FUNCTIONS(QVeltraNEV5USetup)

public:
    explicit SetupAboutPage(Ui::QVeltraNEV5USetup* ui);

    // After every retranslation of the form. A change of language brings the
    // shorter copyright line.
    void showTexts(bool shortCopyright);
    // In the system's browser.
    static void openWebSite();

private:
    void fillLicenses();

    Ui::QVeltraNEV5USetup* m_ui;
};
