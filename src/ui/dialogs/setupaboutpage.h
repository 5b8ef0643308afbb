#pragma once

namespace Ui {
class QVeltraNEV5USetup;
}

// The About tab of the setup dialog: version, copyright and the maker's web
// site. The licence texts are loaded but kept out of sight.
class SetupAboutPage
{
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
