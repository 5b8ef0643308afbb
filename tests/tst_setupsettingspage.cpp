/*
 * Checks the Settings tab of the QVeltraNEV5USetup dialog. The areas covered are values a host
 * passes through setRunValues, which hide the image path or language and keep their stored values,
 * and how the language combo is filled and preselected. Live retranslation, the password asked
 * before configuration sharing changes, the folder chooser and the button that resets the output
 * formats are tested too. As in the Image tab tests, the fixture isolates and empties the store,
 * widgets show what listHardware loads and only accept() writes back. Modal dialogs are answered
 * by a ModalAnswer callback created before the click that opens them, and its count() confirms
 * exactly one dialog appeared.
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QtTest>

#include "setupdialogfixture.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui_qveltranev5usetup.h"

using namespace SetupDialogFixture;

// The Settings tab: image folder, language, configuration sharing and the
// output formats.
class TestSetupSettingsPage : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { isolate(m_dir); }
    void init() { startEmpty(); }
    void cleanup() { forgetModifiersAndLanguage(); }

    // A host path given at run time hides the path edit but not the output group. Text typed into
    // the hidden edit is dropped on OK, so the stored "/old/images" survives.
    void imagePathOverrideHidesThePathRow()
    {
        store()->setValue("OUTPUT", "Path", "/old/images");
        QVeltraNEV5USetup dialog;
        // Of the three run values, the second carries the host's image path and the third its
        // language, as the next test uses it; the first is 0 in both tests.
        dialog.setRunValues({0, QStringLiteral("/from/host"), QString()});
        dialog.listHardware();
        QVERIFY(dialog.form()->editImgPath->isHidden());
        QVERIFY(!dialog.form()->groupBoxOutput->isHidden());
        dialog.form()->editImgPath->setText("/typed");
        dialog.accept();
        QCOMPARE(stored("OUTPUT/Path").toString(), QStringLiteral("/old/images"));
    }

    // A host language hides both the combo and its label. Changing the hidden combo and pressing
    // OK still leaves the stored "xx" in place.
    void languageOverrideKeepsTheStoredLanguage()
    {
        store()->setValue("GUI", "Language", "xx");
        QVeltraNEV5USetup dialog;
        dialog.setRunValues({0, QString(), QStringLiteral("fr")});
        dialog.listHardware();
        QVERIFY(dialog.form()->cmbLanguage->isHidden());
        QVERIFY(dialog.form()->lblLanguage->isHidden());
        dialog.form()->cmbLanguage->setCurrentIndex(0);
        dialog.accept();
        QCOMPARE(stored("GUI/Language").toString(), QStringLiteral("xx"));
    }

    void languageChoice_data()
    {
        QTest::addColumn<QString>("storedLanguage"); // "" = no key: the system locale, fr_FR
        QTest::addColumn<QString>("shown");
        QTest::newRow("system locale") << QString() << "fr";
        QTest::newRow("exact") << "fr" << "fr";
        // A stored code matches either exactly or by its part before the underscore, so fr_BE
        // picks fr. The match is case-sensitive, so FR finds nothing and, like the unknown nl_NL,
        // falls back to en.
        QTest::newRow("language part") << "fr_BE" << "fr";
        QTest::newRow("case matters") << "FR" << "en";
        QTest::newRow("unknown") << "nl_NL" << "en";
    }
    void languageChoice()
    {
        QFETCH(QString, storedLanguage);
        QFETCH(QString, shown);
        // An empty row removes the key instead of storing an empty string, so the dialog sees no
        // stored language and uses the system locale.
        if (storedLanguage.isEmpty())
            store()->settings()->remove("GUI/Language");
        else
            store()->setValue("GUI", "Language", storedLanguage);
        QVeltraNEV5USetup dialog;
        // The constructor has already filled the combo. The list checks run before listHardware,
        // which only chooses the current entry.
        auto* combo = dialog.form()->cmbLanguage;
        // The combo must list exactly these codes in the same order, each code held as its item
        // data.
        const QStringList codes = QVeltraHelper::availableLanguages(QStringLiteral("KRIX"));
        QVERIFY(codes.contains("en") && codes.contains("fr"));
        QCOMPARE(combo->count(), codes.size());
        for (int i = 0; i < codes.size(); ++i) {
            QCOMPARE(combo->itemData(i).toString(), codes.at(i));
            // Portuguese gets a fixed Brazilian label. Every other entry shows QLocale's native
            // name for its code, lower-cased on both sides so that a capitalised entry still
            // matches.
            if (codes.at(i) == QLatin1String("pt"))
                QCOMPARE(combo->itemText(i), QString::fromUtf8("Português (Brasil)"));
            else
                QCOMPARE(combo->itemText(i).toLower(), QLocale(codes.at(i)).nativeLanguageName().toLower());
            // Every entry must carry an icon.
            QVERIFY(!combo->itemIcon(i).isNull());
        }
        // Preselection happens here, from the stored language or else the locale.
        dialog.listHardware();
        QCOMPARE(combo->currentData().toString(), shown);
    }

    void changingTheLanguageRetranslatesTheForm()
    {
        store()->setValue("GUI", "Language", "en");
        QVeltraNEV5USetup dialog;
        // Taken before the listing: selecting the stored language is a change of
        // index too whenever it is not the first one listed.
        const QString longCopyright = dialog.form()->labelCopyright->text();
        dialog.listHardware();
        auto* ui = dialog.form();
        // English baseline before the switch.
        QCOMPARE(ui->lblLanguage->text(), QStringLiteral("Language"));
        // Picking fr retranslates at once: the label reads Langue without any accept().
        ui->cmbLanguage->setCurrentIndex(ui->cmbLanguage->findData("fr"));
        QCOMPARE(ui->lblLanguage->text(), QStringLiteral("Langue"));
        QVERIFY(ui->labelCopyright->text() != longCopyright);
        QVERIFY(ui->labelCopyright->text().contains("VELTRA"));
        QVERIFY(ui->labelVersion->text().startsWith("Version "));
        QCOMPARE(stored("GUI/Language").toString(), QStringLiteral("en")); // stored by OK only
        dialog.accept();
        QCOMPARE(stored("GUI/Language").toString(), QStringLiteral("fr"));
    }


    // An empty typed string cancels the password dialog straight away. The wrong-password row
    // differs from the right one only in the case of its first letter, so the check is
    // case-sensitive. That dialog stays open, and the callback then cancels it.
    void configSharingBehindThePassword_data()
    {
        QTest::addColumn<QString>("typed"); // empty: cancel
        QTest::addColumn<bool>("switched");
        QTest::newRow("right password") << "quill" << true;
        QTest::newRow("wrong password, then cancel") << "Quill" << false;
        QTest::newRow("cancel") << QString() << false;
    }
    void configSharingBehindThePassword()
    {
        QFETCH(QString, typed);
        QFETCH(bool, switched);
        // Every row starts per user; a row that switches sharing on turns it off again before it
        // ends.
        QVERIFY(!store()->isSharedConfiguration());
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        // Shown and switched to the Settings tab so that the simulated click reaches a visible
        // checkbox.
        dialog.show();
        dialog.form()->tabOptions->setCurrentWidget(dialog.form()->tab_Settings);
        // Created before the click because the password dialog is modal: the click does not return
        // until the dialog closes, so the callback must already be waiting to fill or cancel it.
        ModalAnswer<QVeltraDialogPassword> password([typed](QVeltraDialogPassword* p) {
            auto* edit = p->findChild<QLineEdit*>("lineEdit_Password");
            auto* box = p->findChild<QDialogButtonBox*>("buttonBox");
            if (!typed.isEmpty()) {
                edit->setText(typed);
                QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
            }
            // After OK with the right password the dialog has closed. A wrong password leaves it
            // open, and the empty row never clicked OK, so Cancel closes it in both of those
            // cases.
            if (p->isVisible())
                QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        });
        QCheckBox* box = dialog.form()->checkBoxConfigSharing;
        // QTest::mouseClick aims at the widget centre by default, which on a wide checkbox can
        // miss the indicator and text that QCheckBox counts as hits. A point 8 pixels in, at mid
        // height, lands on the indicator.
        const QPoint onTheBox(8, box->height() / 2);
        QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, onTheBox);
        QCOMPARE(password.count(), 1);
        // The store and the box must agree: a refused or cancelled password leaves both off, so
        // the click's toggle does not stick.
        QCOMPARE(store()->isSharedConfiguration(), switched);
        QCOMPARE(dialog.form()->checkBoxConfigSharing->isChecked(), switched);
        if (switched) {
            // And back, so that the next test starts per user.
            ModalAnswer<QVeltraDialogPassword> again([](QVeltraDialogPassword* p) {
                p->findChild<QLineEdit*>("lineEdit_Password")->setText("quill");
                p->accept();
            });
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, onTheBox);
            QVERIFY(!store()->isSharedConfiguration());
            QVERIFY(!dialog.form()->checkBoxConfigSharing->isChecked());
        }
    }

    void selectImagePath()
    {
        // A folder of its own, so that the chosen path differs from m_dir, which the edit already
        // holds.
        QTemporaryDir chosen;
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        dialog.show();
        dialog.form()->tabOptions->setCurrentWidget(dialog.form()->tab_Settings);
        dialog.form()->editImgPath->setText(m_dir.path());
        QString title, start;
        bool directoriesOnly = false, ownDialog = false;
        {
            // Records the chooser's title, starting folder and options, then rejects it. The
            // starting folder must be the one typed in the edit.
            ModalAnswer<QFileDialog> cancel([&](QFileDialog* chooser) {
                title = chooser->windowTitle();
                start = chooser->directory().absolutePath();
                directoriesOnly = chooser->testOption(QFileDialog::ShowDirsOnly);
                ownDialog = chooser->testOption(QFileDialog::DontUseNativeDialog);
                chooser->reject();
            });
            QTest::mouseClick(dialog.form()->pushButton_ImagePath, Qt::LeftButton);
            QCOMPARE(cancel.count(), 1);
        }
        QCOMPARE(title, QStringLiteral("Select image path"));
        QCOMPARE(start, QDir(m_dir.path()).absolutePath());
        QVERIFY(directoriesOnly);
        QVERIFY(ownDialog);
        // Cancelling leaves the edit as it was.
        QCOMPARE(dialog.form()->editImgPath->text(), m_dir.path());

        ModalAnswer<QFileDialog> choose([&chosen](QFileDialog* chooser) {
            chooser->setDirectory(chosen.path());
            chooser->selectFile(chosen.path());
            QMetaObject::invokeMethod(chooser, "accept");
        });
        QTest::mouseClick(dialog.form()->pushButton_ImagePath, Qt::LeftButton);
        QCOMPARE(choose.count(), 1);
        // The chosen folder comes back with native separators, so on Windows forward slashes turn
        // into backslashes.
        QCOMPARE(dialog.form()->editImgPath->text(), QDir::toNativeSeparators(chosen.path()));
    }


    void defaultFormat()
    {
        // Stored formats that differ from the defaults, so the reset button makes visible changes;
        // the stored 8BIT value of 3 loads as PNG.
        store()->setValue("OUTPUT", "BIN", 1);
        store()->setValue("OUTPUT", "RAW", 2);
        store()->setValue("OUTPUT", "8BIT", 3);
        store()->setValue("OUTPUT", "16BIT", 2);
        store()->setValue("OUTPUT", "NFO", 2);
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        auto* ui = dialog.form();
        QCOMPARE(ui->comboBox8bitFormat->currentText(), QStringLiteral("PNG"));
        dialog.show();
        ui->tabOptions->setCurrentWidget(ui->tab_Settings);
        // The button sets every combo back: None for BIN, RAW and 16-bit, BMP for 8-bit and INI
        // for NFO. It writes nothing to the store.
        QTest::mouseClick(ui->pushButtonDefaultFormat, Qt::LeftButton);
        QCOMPARE(ui->comboBoxBINFormat->currentText(), QStringLiteral("None"));
        QCOMPARE(ui->comboBoxRAWFormat->currentText(), QStringLiteral("None"));
        QCOMPARE(ui->comboBox8bitFormat->currentText(), QStringLiteral("BMP"));
        QCOMPARE(ui->comboBox16bitFormat->currentText(), QStringLiteral("None"));
        QCOMPARE(ui->comboBoxNFOFormat->currentText(), QStringLiteral("INI"));
        QCOMPARE(stored("OUTPUT/BIN").toInt(), 1); // nothing stored before OK
    }
};

// Same entry point as the Image tab tests: a full application object for the widgets, and the moc
// include for this file's Q_OBJECT class.
QTEST_MAIN(TestSetupSettingsPage)
#include "tst_setupsettingspage.moc"
