/*
 * Checks the setup dialog through its generated form: window size and tabs, the About tab and its
 * web link, which controls each host mode hides and which values OK then writes, loading a
 * prepared INI file and writing it back unchanged, and the technical settings opened over the
 * setup. It also checks Escape, Cancel and the order of OK and Cancel in four dialogs, and that
 * every form fits its window. Values are seeded through store() and read back with stored() after
 * the dialog closes. Child dialogs are driven by a ModalAnswer whose callback receives them and
 * whose count() shows how often that happened.
 */
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QPushButton>

#include <memory>
#include <QtTest>

#include "core/brand.h"
#include "layoutfaults.h"
#include "setupdialogfixture.h"
#include "ui/dialogs/dicomsettingsdialog.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui/dialogs/qveltradialogtechnicalsettings.h"
#include "ui_qveltradialogtechnicalsettings.h"
#include "ui_qveltranev5usetup.h"

using namespace SetupDialogFixture;

namespace {

// Receives the https URLs that QDesktopServices hands to it once it is registered as the handler,
// so a click on a link is recorded instead of going to the system's browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    // Every URL delivered to open(), in the order it arrived; the About test expects exactly one.
    QList<QUrl> opened;
public slots:
    // Must stay a slot: setUrlHandler reaches it by the name "open", not through a function
    // pointer.
    void open(const QUrl& url) { opened << url; }
};

} // namespace

// The setup dialog as a whole: its window and tabs, the About tab, what each
// host mode hides, loading and saving all values at once, OK with the
// technical settings, Cancel, and how the forms fit their windows.
class TestSetupDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Runs once before any test and passes the member temporary directory, which lives as long as
    // the test object.
    void initTestCase() { isolate(m_dir); }
    // QtTest calls this before each test function and before each data row, so every row begins
    // from the same empty start.
    void init() { startEmpty(); }
    // Runs after each test function and each data row.
    void cleanup() { forgetModifiersAndLanguage(); }

    void aboutTab()
    {
        QVeltraNEV5USetup dialog;
        auto* ui = dialog.form();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Setup"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        // The opening size lies between the minimum and maximum checked next, so the window
        // manager need not clamp it.
        QCOMPARE(dialog.size(), QSize(973, 598));
        QCOMPARE(dialog.minimumSize(), QSize(720, 400));
        QCOMPARE(dialog.maximumSize(), QSize(1080, 600));
        QCOMPARE(ui->tabOptions->count(), 4);
        const QStringList titles = {"Image", "Settings", "Device", "About"};
        // The Device page's widget is called tab, so the pages are compared by pointer as well as
        // by title.
        const QList<QWidget*> pages = {ui->tab_Image, ui->tab_Settings, ui->tab, ui->tab_About};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(ui->tabOptions->tabText(i), titles.at(i));
            QCOMPARE(ui->tabOptions->widget(i), pages.at(i));
        }
        QCOMPARE(ui->tabOptions->currentIndex(), 0);
        QVERIFY(ui->tabOptions->tabBar()->expanding());
        QCOMPARE(ui->btnOK->accessibleName(), QStringLiteral("Checked_32"));
        QCOMPARE(ui->btnClose->accessibleName(), QStringLiteral("Close_32"));
        QVERIFY(!ui->btnOK->icon().isNull());
        QVERIFY(!ui->btnClose->icon().isNull());

        // The license label and the inner tab widget are hidden, yet the inner widget still holds
        // its single Noto license page and the texts are filled.
        QVERIFY(ui->labelLicenses->isHidden());
        QVERIFY(ui->tabWidget->isHidden());
        QCOMPARE(ui->tabWidget->count(), 1);
        QCOMPARE(ui->tabWidget->widget(0), ui->tabLicenseNoto);
        QVERIFY(!ui->textEdit_LicenseNotoFont->toPlainText().isEmpty());
        QVERIFY(ui->textEdit_LicenseQt->toPlainText().contains("LESSER GENERAL PUBLIC LICENSE"));
        QVERIFY(ui->labelCopyright->text().contains("VELTRA"));
        // The whole label must match: "Version 5.2.10" passes, while "Version 5.2" or "Version
        // 5.2.10 beta" fails.
        QVERIFY(QRegularExpression("^Version \\d+\\.\\d+\\.\\d+$").match(ui->labelVersion->text()).hasMatch());

        // The web site opens in the system's browser.
        Browser browser;
        // The handler is registered before the click and removed right after it, before browser
        // leaves scope, so no later https request reaches a destroyed object.
        QDesktopServices::setUrlHandler("https", &browser, "open");
        dialog.show();
        QTest::mouseClick(ui->pushButtonVeltra, Qt::LeftButton);
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(browser.opened, QList<QUrl>{QUrl(QString::fromLatin1(Brand::webSite))});
        QCOMPARE(QUrl(QString::fromLatin1(Brand::webSite)).host(), QStringLiteral("www.") + Brand::organisationDomain);
    }


    // Each row gives a host mode number and whether three groups of controls should show in it:
    // image settings, image path with output formats, and the multi-images box.
    void hostModes_data()
    {
        QTest::addColumn<int>("hostMode");
        QTest::addColumn<bool>("imageSettings");
        QTest::addColumn<bool>("pathAndOutput");
        QTest::addColumn<bool>("multiImages");
        // Normal shows image settings and path and output; imaging hides all three groups; TWAIN
        // shows image settings and the multi-images box but no path or output.
        QTest::newRow("normal") << 0 << true << true << false;
        QTest::newRow("imaging") << 1 << false << false << false;
        QTest::newRow("TWAIN") << 2 << true << false << true;
    }
    void hostModes()
    {
        QFETCH(int, hostMode);
        QFETCH(bool, imageSettings);
        QFETCH(bool, pathAndOutput);
        QFETCH(bool, multiImages);
        // Old values are seeded first so a hidden group can be told apart after OK: Gamma stays
        // 120 when image settings are hidden and becomes 200 when they are shown.
        store()->setValue("FILTER", "Gamma", 120);
        store()->setValue("FILTER", "Contrast", 10);
        store()->setValue("FILTER", "Brightness", 10);
        store()->setValue("FILTER", "FilterLevel", 1);
        store()->setValue("FILTER", "FilterValue", 50);
        store()->setValue("OUTPUT", "Path", "/old/images");
        store()->setAcqMultiImages(false);

        QVeltraNEV5USetup dialog;
        // The host mode is the first member of the brace list; the other two strings stay empty
        // here.
        dialog.setRunValues({hostMode, QString(), QString()});
        dialog.listHardware();
        auto* ui = dialog.form();
        // isHidden is used because the dialog is never shown: isVisible would be false for every
        // widget, whereas isHidden reflects only explicit hiding.
        for (QWidget* w : {(QWidget*)ui->groupBox_filter, (QWidget*)ui->horizontalSlider_Gamma,
                           (QWidget*)ui->horizontalSlider_Contrast, (QWidget*)ui->horizontalSlider_Luminosity,
                           (QWidget*)ui->horizontalSlider_Sharpen, (QWidget*)ui->label_Gamma_Value})
            QCOMPARE(!w->isHidden(), imageSettings);
        for (QWidget* w : {(QWidget*)ui->editImgPath, (QWidget*)ui->lblPath, (QWidget*)ui->pushButton_ImagePath,
                           (QWidget*)ui->groupBoxOutput, (QWidget*)ui->comboBoxNFOFormat,
                           (QWidget*)ui->pushButtonDefaultFormat})
            QCOMPARE(!w->isHidden(), pathAndOutput);
        QCOMPARE(!ui->chkMultiImages->isHidden(), multiImages);
        // The TERAN rows are never shown.
        QVERIFY(ui->horizontalSlider_Sensibility_TERAN->isHidden());
        QVERIFY(ui->horizontalSlider_Sensibility_TERAN2->isHidden());

        // Every control is moved, hidden ones included, so the stored values show which ones OK
        // reads in each mode.
        ui->horizontalSlider_Gamma->setValue(200);
        ui->horizontalSlider_Contrast->setValue(-30);
        ui->horizontalSlider_Luminosity->setValue(40);
        ui->comboBoxFilter->setCurrentIndex(3);
        ui->horizontalSlider_Sharpen->setValue(80);
        ui->horizontalSlider_Sensibility_TERAN->setValue(11);
        ui->editImgPath->setText("/new/images");
        ui->comboBoxBINFormat->setCurrentIndex(1);
        ui->comboBoxNFOFormat->setCurrentIndex(2);
        ui->chkMultiImages->setChecked(true);
        dialog.accept();

        QCOMPARE(stored("FILTER/Gamma").toInt(), imageSettings ? 200 : 120);
        QCOMPARE(stored("FILTER/Contrast").toInt(), imageSettings ? -30 : 10);
        QCOMPARE(stored("FILTER/Brightness").toInt(), imageSettings ? 40 : 10);
        // FilterLevel takes the filter combo's index (3) and FilterValue the sharpen slider (80);
        // in imaging mode both keep their seeded 1 and 50.
        QCOMPARE(stored("FILTER/FilterLevel").toInt(), imageSettings ? 3 : 1);
        QCOMPARE(stored("FILTER/FilterValue").toInt(), imageSettings ? 80 : 50);
        // No NewIXOCoeff key may appear, even though the TERAN slider was moved to 11 above.
        QVERIFY(!stored("FILTER/NewIXOCoeff").isValid());
        QCOMPARE(stored("OUTPUT/Path").toString(), pathAndOutput ? "/new/images" : "/old/images");
        // Written whether shown or not.
        QCOMPARE(stored("OUTPUT/BIN").toInt(), 1);
        QCOMPARE(stored("OUTPUT/NFO").toInt(), 2);
        QCOMPARE(stored("OUTPUT/RAW").toInt(), 0);
        // The multi-images choice is stored as true in all three rows, though its box shows only
        // in TWAIN.
        QVERIFY(store()->acqMultiImages());
    }

    void loadSettingsFromAPreparedFile()
    {
        // Every key of the prepared file is copied straight into the store's QSettings before the
        // dialog is built, so the dialog reads it at construction or in listHardware.
        QSettings prepared(KrixTest::fixture("setupdialog/KRIX.ini"), QSettings::IniFormat);
        // Guards against a missing or empty fixture, which would make the write-back loop below
        // check nothing.
        QVERIFY(prepared.allKeys().size() > 10);
        for (const QString& key : prepared.allKeys())
            store()->settings()->setValue(key, prepared.value(key));

        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        auto* ui = dialog.form();
        // The Gamma label shows the slider value divided by 100 with the language's decimal comma:
        // 150 reads "1,50", and the sharpen slider's 71 likewise reads "0,71".
        QCOMPARE(ui->horizontalSlider_Gamma->value(), 150);
        // The prepared file's language is French: its decimal comma.
        QCOMPARE(ui->label_Gamma_Value->text(), QStringLiteral("1,50"));
        QCOMPARE(ui->horizontalSlider_Contrast->value(), -20);
        // Contrast and luminosity labels show the raw slider value with a spaced percent sign: -20
        // reads "-20 %".
        QCOMPARE(ui->label_Contrast_Value->text(), QStringLiteral("-20 %"));
        QCOMPARE(ui->horizontalSlider_Luminosity->value(), 35);
        QCOMPARE(ui->label_Luminosity_Value->text(), QStringLiteral("35 %"));
        QCOMPARE(ui->comboBoxFilter->currentIndex(), 2);
        QVERIFY(ui->horizontalSlider_Sharpen->isEnabled());
        QCOMPARE(ui->horizontalSlider_Sharpen->value(), 71);
        QCOMPARE(ui->label_Sharpen_Value->text(), QStringLiteral("0,71"));
        QCOMPARE(ui->horizontalSlider_Sensibility_TERAN->value(), 9);
        // The TERAN slider's maximum is 12; its stored 9 and the second slider's 2 both fall
        // within range.
        QCOMPARE(ui->horizontalSlider_Sensibility_TERAN->maximum(), 12);
        QCOMPARE(ui->horizontalSlider_Sensibility_TERAN2->value(), 2);
        // The defaults are fixed by the dialog, whatever the loaded file holds: 100 for Gamma, 63
        // for sharpen.
        QCOMPARE(ui->horizontalSlider_Gamma->defaultValue(), 100);
        QCOMPARE(ui->horizontalSlider_Sharpen->defaultValue(), 63);
        QVERIFY(!ui->checkBoxBlur->isChecked());
        QVERIFY(ui->chkPreview->isChecked());
        QVERIFY(!ui->chkThumbnails->isChecked());
        QCOMPARE(ui->comboBoxBINFormat->currentIndex(), 1);
        QCOMPARE(ui->comboBoxRAWFormat->currentIndex(), 2);
        QCOMPARE(ui->comboBox8bitFormat->currentIndex(), 3);
        QCOMPARE(ui->comboBox16bitFormat->currentIndex(), 2);
        QCOMPARE(ui->comboBoxNFOFormat->currentIndex(), 1);
        QCOMPARE(ui->editImgPath->text(), QStringLiteral("/srv/images/krix"));
        QVERIFY(!ui->checkBoxConfigSharing->isChecked());
        QVERIFY(ui->lblSensorShoots->isHidden());
        QVERIFY(ui->editSensorShoots->isHidden());
        QVERIFY(!ui->checkBoxAdjustFFC->isChecked());
        QVERIFY(ui->chkShowQBeamPolarInfos->isHidden());
        QVERIFY(ui->pushButtonExtractFFC->isHidden());
        // fr_CA is not offered: its language part is.
        QCOMPARE(ui->cmbLanguage->currentData().toString(), QStringLiteral("fr"));

        // Unchanged, OK writes back what was read (the ignore list only with a
        // library, the TERAN values never).
        dialog.accept();
        // Values are compared as strings, so an integer read back and the file's text form of it
        // compare equal; only the language key is expected to change, to "fr".
        for (const QString& key : prepared.allKeys()) {
            if (key == QLatin1String("GUI/Language"))
                QCOMPARE(stored(key).toString(), QStringLiteral("fr"));
            else
                QCOMPARE(stored(key).toString(), prepared.value(key).toString());
        }
    }

    void ctrlAltOpensTheTechnicalSettings_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed: both saved") << true;
        QTest::newRow("cancelled: nothing saved, the setup stays") << false;
    }
    // Holding Ctrl and Alt while clicking OK opens the technical settings over the setup instead
    // of only saving.
    void ctrlAltOpensTheTechnicalSettings()
    {
        QFETCH(bool, confirm);
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        dialog.form()->chkPreview->setChecked(true);
        // The callback checks that the child's parent is the setup and that its IXO label is
        // already filled, changes demo mode, then confirms or closes it.
        ModalAnswer<QVeltraDialogTechnicalSettings> technical([confirm](QVeltraDialogTechnicalSettings* t) {
            QCOMPARE(t->parentWidget()->objectName(), QStringLiteral("QVeltraNEV5USetup"));
            // Loaded before it is shown.
            QCOMPARE(t->form()->labelIXOValue->text(), QStringLiteral("18000"));
            t->form()->checkBoxActiveDemoMode->setChecked(true);
            if (confirm)
                QTest::mouseClick(t->form()->btnOK, Qt::LeftButton);
            else
                t->close();
        });
        QTest::mouseClick(dialog.form()->btnOK, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(technical.count(), 1);
        // Confirming the technical settings also closes the setup as accepted; closing them leaves
        // the setup open.
        QCOMPARE(dialog.isHidden(), confirm);
        if (confirm)
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // Both stores go together: when the technical settings are closed, neither their demo mode
        // nor the setup's preview choice is written.
        QCOMPARE(stored("GUI/DemoMode").isValid(), confirm);
        QCOMPARE(stored("GUI/ShowPreview").isValid(), confirm);
        if (confirm)
            QCOMPARE(stored("GUI/ShowPreview").toBool(), true);
    }

    // Ctrl with Shift is not Ctrl with Alt: the click is an ordinary OK that saves without opening
    // the technical settings.
    void ctrlOrAltAloneSaves()
    {
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        // The answer only closes the child, so an unexpected opening cannot block the test; the
        // zero count then shows it.
        ModalAnswer<QVeltraDialogTechnicalSettings> technical([](QVeltraDialogTechnicalSettings* t) { t->close(); });
        QTest::mouseClick(dialog.form()->btnOK, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(technical.count(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(stored("GUI/ShowPreview").isValid());
    }

    // gotoParameters opens the technical settings directly; the setup saves only when they are
    // accepted.
    void gotoParametersSavesOnlyWhenConfirmed()
    {
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        {
            ModalAnswer<QVeltraDialogTechnicalSettings> cancel([](QVeltraDialogTechnicalSettings* t) { t->reject(); });
            dialog.gotoParameters();
            QCOMPARE(cancel.count(), 1);
        }
        QVERIFY(dialog.isVisible());
        // After reject the setup stays open and no preview key has been written.
        QVERIFY(!stored("GUI/ShowPreview").isValid());
        ModalAnswer<QVeltraDialogTechnicalSettings> confirm([](QVeltraDialogTechnicalSettings* t) { t->accept(); });
        dialog.gotoParameters();
        // Accepting the child accepts the setup too and writes both the setup's and the technical
        // settings' keys.
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QVERIFY(stored("GUI/ShowPreview").isValid());
        QVERIFY(stored("GUI/DemoMode").isValid());
    }

    // Escape on the technical settings opened over the setup closes them
    // alone; what was changed in either is not saved.
    void escapeClosesOnlyTheDialogOnTop()
    {
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        dialog.form()->chkPreview->setChecked(true);
        ModalAnswer<QVeltraDialogTechnicalSettings> technical([](QVeltraDialogTechnicalSettings* t) {
            t->form()->checkBoxActiveDemoMode->setChecked(true);
            QWidget* focus = QApplication::focusWidget();
            // Escape goes to the focused widget when it belongs to the technical settings,
            // otherwise to that window itself, taking the same path as a real key press.
            QTest::keyClick(focus && focus->window() == t ? focus : static_cast<QWidget*>(t), Qt::Key_Escape);
            QVERIFY(t->isHidden());
        });
        QTest::mouseClick(dialog.form()->btnOK, Qt::LeftButton, Qt::ControlModifier | Qt::AltModifier);
        QCOMPARE(technical.count(), 1);
        QVERIFY(dialog.isVisible());
        // Neither the demo mode set in the child nor the preview choice set in the setup reached
        // the store.
        QVERIFY(!stored("GUI/DemoMode").isValid());
        QVERIFY(!stored("GUI/ShowPreview").isValid());
        // Escape on the setup itself then closes it.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.isHidden());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    // Every dialog with OK and Cancel puts them in the order of the
    // platform's own button box, and none keeps a loose OK or Cancel.
    void okAndCancelStandInThePlatformsOrder_data()
    {
        // One row per dialog; the test body builds the dialog matching each name.
        QTest::addColumn<QString>("which");
        for (const char* which : {"setup", "technical settings", "password", "DICOM"})
            QTest::newRow(which) << QString::fromLatin1(which);
    }
    void okAndCancelStandInThePlatformsOrder()
    {
        QFETCH(QString, which);
        // Held through the QDialog base so all four types are built, shown and examined the same
        // way; the password dialog takes an explicit null parent.
        std::unique_ptr<QDialog> dialog;
        if (which == QLatin1String("setup"))
            dialog = std::make_unique<QVeltraNEV5USetup>();
        else if (which == QLatin1String("technical settings"))
            dialog = std::make_unique<QVeltraDialogTechnicalSettings>();
        else if (which == QLatin1String("password"))
            dialog = std::make_unique<QVeltraDialogPassword>(nullptr);
        else
            dialog = std::make_unique<DicomSettingsDialog>();
        dialog->show();
        // Buttons have their final positions only once the window is exposed and laid out.
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        QDialog reference;
        // A plain button box with the same two buttons shows the platform's own order: on a
        // Windows-style layout OK lands left of Cancel, on a GNOME or macOS one to its right.
        auto* standard = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &reference);
        // Without a layout pass both buttons would still report x() of 0 and okFirst would be
        // false whatever the platform.
        standard->adjustSize();
        const bool okFirst = standard->button(QDialogButtonBox::Ok)->x() < standard->button(QDialogButtonBox::Cancel)->x();

        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        // Only visible buttons with the accept or reject role count; if several boxes hold such
        // buttons, the last one found wins.
        for (QDialogButtonBox* box : dialog->findChildren<QDialogButtonBox*>()) {
            for (QAbstractButton* button : box->buttons()) {
                const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
                if (role == QDialogButtonBox::AcceptRole && button->isVisible())
                    ok = qobject_cast<QPushButton*>(button);
                else if (role == QDialogButtonBox::RejectRole && button->isVisible())
                    cancel = qobject_cast<QPushButton*>(button);
            }
        }
        QVERIFY2(ok && cancel, "OK and Cancel in a button box");
        // Both positions are mapped into the dialog's coordinates, since the two buttons need not
        // share a parent widget.
        const int okX = ok->mapTo(dialog.get(), QPoint()).x();
        const int cancelX = cancel->mapTo(dialog.get(), QPoint()).x();
        QCOMPARE(okX < cancelX, okFirst);
        // No second OK or Cancel outside the box.
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button == ok || button == cancel || !button->isVisible())
                continue;
            // Mnemonic ampersands are dropped before comparing, so "&OK" and "OK" count as the
            // same text.
            const QString text = button->text().remove(QLatin1Char('&'));
            QVERIFY2(text != ok->text().remove(QLatin1Char('&')) && text != cancel->text().remove(QLatin1Char('&')),
                     qPrintable(button->objectName()));
        }
    }

    // OK saves what the user set on every tab, not only on the one in front.
    void okSavesTabsThatAreNotInFront()
    {
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        dialog.form()->horizontalSlider_Gamma->setValue(250);
        dialog.form()->cmbLanguage->setCurrentIndex(dialog.form()->cmbLanguage->findData("en"));
        dialog.form()->editImgPath->setText("/chosen");
        // The Device tab is brought to the front before OK, so the Image and Settings tabs' edits
        // are saved from pages not on screen.
        dialog.form()->tabOptions->setCurrentWidget(dialog.form()->tab);
        // The spy starts after the edits, so only signals sent by OK are counted.
        QSignalSpy changed(store(), &QVeltraNEV5UParameters::changed);
        QTest::mouseClick(dialog.form()->btnOK, Qt::LeftButton);
        // Told once, when everything is written.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(stored("FILTER/Gamma").toInt(), 250);
        QCOMPARE(stored("GUI/Language").toString(), QStringLiteral("en"));
        QCOMPARE(stored("OUTPUT/Path").toString(), QStringLiteral("/chosen"));
    }

    void cancelSavesNothing()
    {
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        // The per-user store also lists the keys of the system-wide file.
        const QStringList before = store()->settings()->allKeys();
        dialog.form()->horizontalSlider_Gamma->setValue(250);
        QSignalSpy changed(store(), &QVeltraNEV5UParameters::changed);
        // btnClose is the Cancel button: it rejects the dialog and must leave the store's key list
        // as it was.
        QTest::mouseClick(dialog.form()->btnClose, Qt::LeftButton);
        QCOMPARE(changed.count(), 0);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(store()->settings()->allKeys(), before);
    }


    // Every control shown fits inside its window at no less than its minimum
    // size. The offscreen platform's 12-point font is about a third larger
    // than the 9-point font of the desktops the module runs on: the setup
    // dialog must fit at its opening size even so; the fixed-size dialogs and
    // the setup's smallest size are checked with a 9-point font. With
    // KRIX_SNAPSHOT_DIR set, each tab and dialog is saved as a PNG.
    void formsFitTheirWindows_data()
    {
        // The size column sets the setup window's size for the row; the fixed-size dialogs are not
        // resized.
        QTest::addColumn<int>("pointSize"); // 0: the platform's
        QTest::addColumn<QSize>("setupSize");
        QTest::newRow("platform font, opening size") << 0 << QSize(973, 598);
        QTest::newRow("9 pt, opening size") << 9 << QSize(973, 598);
        QTest::newRow("9 pt, smallest size") << 9 << QSize(720, 400);
    }
    void formsFitTheirWindows()
    {
        QFETCH(int, pointSize);
        QFETCH(QSize, setupSize);
        // The application font is saved so the row's font change can be undone before the final
        // check.
        const QFont platformFont = QApplication::font();
        if (pointSize) {
            QFont font = platformFont;
            font.setPointSize(pointSize);
            QApplication::setFont(font);
        }
        const QString snapshots = qEnvironmentVariable("KRIX_SNAPSHOT_DIR");
        // Names each snapshot by font size and setup size, e.g. "setup-Image-9pt-720x400.png".
        const QString tag = QStringLiteral("-%1pt-%2x%3")
                                .arg(QApplication::font().pointSize())
                                .arg(setupSize.width())
                                .arg(setupSize.height());
        QStringList faults;
        // Faults from every window are collected rather than failing at the first, so one run
        // lists them all.
        auto check = [&](QWidget* window, const QString& name) {
            // Processing events lets the layout settle after a tab switch or show before the
            // window is grabbed and measured.
            QCoreApplication::processEvents();
            if (!snapshots.isEmpty())
                window->grab().save(QDir(snapshots).filePath(name + tag + ".png"));
            faults << KrixTest::layoutFaults(window, name);
        };

        // English labels make the measured text the same in every run.
        store()->setValue("GUI", "Language", "en");
        {
            QVeltraNEV5USetup setup;
            setup.setStatusRequester([](hardwareStatus) {});
            // Two hardware units, the second with two sensors, fill the hardware lists; the last
            // member of each is left null.
            setup.setHardwareUnits({{"TERAN-TERAN2 Series", "libVeltraXRayHardware.so", {"Sensor 1"}, nullptr},
                                    {"NOVA Series", "libVeltraXRayHardware.so", {"Sensor A", "Sensor B"}, nullptr}});
            setup.listHardware();
            // A sensor answer with long serials, firmware and counter values fills the Device tab
            // with realistic text widths.
            setup.dataRead(sensorAnswer("TERAN-TERAN2 Series", "Sensor 1",
                                        {{"Serial", "SN-000123"}, {"SensorSerial", "0xA1B2C3"}, {"Firmware", "3.14.2"},
                                         {"Technology", "CMOS"}, {"Size", "2"}, {"ShootCounter", 4521},
                                         {"USB", 4960}, {"Sensor", 4420}, {"FPGA Low", 1190}, {"FPGA High", 2500}}));
            setup.show();
            QVERIFY(QTest::qWaitForWindowExposed(&setup));
            // Resized after showing; the comparison confirms the size lies inside the window's
            // minimum and maximum.
            setup.resize(setupSize);
            QCOMPARE(setup.size(), setupSize);
            for (int i = 0; i < setup.form()->tabOptions->count(); ++i) {
                setup.form()->tabOptions->setCurrentIndex(i);
                check(&setup, QStringLiteral("setup-%1").arg(setup.form()->tabOptions->tabText(i)));
            }
        }
        // The technical settings and password dialogs are checked only in the 9-point row at the
        // opening size, once per run.
        if (pointSize && setupSize == QSize(973, 598)) {
            QVeltraDialogTechnicalSettings technical;
            technical.loadTechnicalSettings();
            technical.show();
            QVERIFY(QTest::qWaitForWindowExposed(&technical));
            check(&technical, "technical-settings");

            QVeltraDialogPassword password;
            password.show();
            QVERIFY(QTest::qWaitForWindowExposed(&password));
            check(&password, "password");
        }
        QApplication::setFont(platformFont);
        // All collected faults are printed one per line when the check fails.
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }
};

// Creates the application object the widgets need and runs every private slot as a test.
QTEST_MAIN(TestSetupDialog)
#include "tst_setupdialog.moc"
