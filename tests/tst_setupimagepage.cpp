/*
 * Checks the Image tab of the QVeltraNEV5USetup dialog against a settings store that the fixture
 * keeps in a temporary folder and empties before every test function. Each test sets stored
 * values, builds a dialog and calls listHardware so the widgets take their ranges and values. It
 * then drives the sliders, the combo box and the check boxes, and reads back either the widgets or
 * what accept() has written. Data-driven tests pair a _data table with a body that fetches its
 * columns by name, so every row runs on a fresh dialog.
 */
#include <QtTest>

#include "setupdialogfixture.h"
#include "ui_qveltranev5usetup.h"

using namespace SetupDialogFixture;

// The Image tab: value labels, the filter level and the sliders' ranges.
class TestSetupImagePage : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Runs once. m_dir lives as long as the test object, so the folder handed to isolate stays for
    // every test function and is removed only with the object.
    void initTestCase() { isolate(m_dir); }
    void init() { startEmpty(); }
    void cleanup() { forgetModifiersAndLanguage(); }

    // Gamma and sharpen sliders hold hundredths and show them with two decimals: 105 gives 1.05
    // and 33 gives 0.33. Contrast and luminosity show the plain integer followed by " %", keeping
    // the sign, so -20 gives "-20 %". A text that starts with a two-letter code and a colon names
    // the language the row runs in.
    void valueLabels_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        QTest::newRow("gamma 100") << "horizontalSlider_Gamma" << 100 << "label_Gamma_Value" << "1.00";
        QTest::newRow("gamma 105") << "horizontalSlider_Gamma" << 105 << "label_Gamma_Value" << "1.05";
        QTest::newRow("gamma 33") << "horizontalSlider_Gamma" << 33 << "label_Gamma_Value" << "0.33";
        QTest::newRow("gamma 300") << "horizontalSlider_Gamma" << 300 << "label_Gamma_Value" << "3.00";
        QTest::newRow("sharpen 33") << "horizontalSlider_Sharpen" << 33 << "label_Sharpen_Value" << "0.33";
        QTest::newRow("sharpen 93") << "horizontalSlider_Sharpen" << 93 << "label_Sharpen_Value" << "0.93";
        QTest::newRow("contrast -100") << "horizontalSlider_Contrast" << -100 << "label_Contrast_Value" << "-100 %";
        QTest::newRow("contrast 0") << "horizontalSlider_Contrast" << 0 << "label_Contrast_Value" << "0 %";
        QTest::newRow("luminosity -20") << "horizontalSlider_Luminosity" << -20 << "label_Luminosity_Value"
                                        << "-20 %";
        QTest::newRow("luminosity 100") << "horizontalSlider_Luminosity" << 100 << "label_Luminosity_Value"
                                        << "100 %";
        // German and French write the decimal comma.
        QTest::newRow("de: gamma 105") << "horizontalSlider_Gamma" << 105 << "label_Gamma_Value" << "de:1,05";
        QTest::newRow("fr: sharpen 33") << "horizontalSlider_Sharpen" << 33 << "label_Sharpen_Value" << "fr:0,33";
    }
    void valueLabels()
    {
        QFETCH(QString, slider);
        QFETCH(int, value);
        QFETCH(QString, label);
        QFETCH(QString, text);
        // "de:1,05": the text in that language.
        if (text.indexOf(QLatin1Char(':')) == 2) {
            // In force as at start, and stored, since the dialog puts the
            // stored language in force when it lists it.
            QVeltraHelper::installTranslators(QStringLiteral("KRIX"), text.left(2));
            store()->setValue("GUI", "Language", text.left(2));
            // For "de:1,05" the colon sits at index 2, so left(2) gave "de" as the language and
            // mid(3) leaves "1,05" as the expected label. Plain rows such as "1.00" have no colon
            // at index 2 and skip this block.
            text = text.mid(3);
        }
        // Built only now, so the dialog is created with the row's language already installed and
        // stored.
        QVeltraNEV5USetup dialog;
        // The listing sets the slider ranges (see slidersRangesAndDefaults), so the values below
        // fall within each slider's own bounds, e.g. gamma 300 against a maximum of 300.
        dialog.listHardware();
        auto* s = dialog.findChild<QSlider*>(slider);
        // Away first, so that the value below is a change.
        s->setValue(value == s->minimum() ? s->maximum() : s->minimum());
        s->setValue(value);
        // The label must follow the slider's change at once; neither accept() nor any event
        // processing runs in between.
        QCOMPARE(dialog.findChild<QLabel*>(label)->text(), text);
        QVERIFY(dialog.findChild<QLabel*>(label)->alignment() & Qt::AlignRight);
        QVERIFY(dialog.findChild<QLabel*>(label)->minimumWidth() >= 60);
    }

    // Starts with level 0 stored, which leaves sharpening disabled. The loop walks 1, 2, 3, 0, 2:
    // each index's item data equals the index, and the sharpen slider is enabled for every level
    // but 0. Because the walk ends on 2 rather than the loaded 0, finding 2 stored after accept()
    // shows that OK saves the combo's current data.
    void filterLevelEnablesSharpen()
    {
        store()->setValue("FILTER", "FilterLevel", 0);
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        auto* ui = dialog.form();
        // Exactly four levels, indices 0 to 3, all of which the loop visits.
        QCOMPARE(ui->comboBoxFilter->count(), 4);
        QVERIFY(!ui->horizontalSlider_Sharpen->isEnabled());
        for (int level : {1, 2, 3, 0, 2}) {
            ui->comboBoxFilter->setCurrentIndex(level);
            QCOMPARE(ui->comboBoxFilter->currentData().toInt(), level);
            QCOMPARE(ui->horizontalSlider_Sharpen->isEnabled(), level != 0);
        }
        dialog.accept();
        QCOMPARE(stored("FILTER/FilterLevel").toInt(), 2);
    }

    // The ranges and right-click defaults the sliders get when the values
    // load; a stored value outside the range shows clamped.
    void slidersRangesAndDefaults_data()
    {
        QTest::addColumn<QString>("slider");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("defaultValue");
        QTest::newRow("gamma") << "horizontalSlider_Gamma" << "FILTER/Gamma" << 33 << 300 << 100;
        QTest::newRow("contrast") << "horizontalSlider_Contrast" << "FILTER/Contrast" << -100 << 100 << 0;
        QTest::newRow("luminosity") << "horizontalSlider_Luminosity" << "FILTER/Brightness" << -100 << 100 << 0;
        QTest::newRow("sharpen") << "horizontalSlider_Sharpen" << "FILTER/FilterValue" << 33 << 93 << 63;
        QTest::newRow("TERAN") << "horizontalSlider_Sensibility_TERAN" << "FILTER/NewIXOCoeff" << 1 << 12 << 4;
        QTest::newRow("TERAN2") << "horizontalSlider_Sensibility_TERAN2" << "FILTER/NewIXOCoeffCSI" << 1 << 12 << 7;
    }
    void slidersRangesAndDefaults()
    {
        QFETCH(QString, slider);
        QFETCH(QString, key);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, defaultValue);
        QVeltraNEV5USetup dialog;
        // Looked up as the right-button slider type, so a plain QSlider with that name fails
        // QVERIFY and stops the row before a null pointer is used.
        auto* s = dialog.findChild<QVeltraRightButtonSlider*>(slider);
        QVERIFY(s);
        // The right-click default is there before anything is loaded.
        QCOMPARE(s->defaultValue(), defaultValue);

        // Nothing stored: the default.
        dialog.listHardware();
        QCOMPARE(s->minimum(), minimum);
        QCOMPARE(s->maximum(), maximum);
        QCOMPARE(s->value(), defaultValue);
        QCOMPARE(s->defaultValue(), defaultValue);

        // settings()->setValue takes the row's whole "SECTION/Key" path. A value 50 past either
        // end must show clamped after loadSettings: for gamma, 350 shows 300 and -17 shows 33.
        store()->settings()->setValue(key, maximum + 50);
        // loadSettings rereads the store into the existing dialog without another listHardware.
        dialog.loadSettings();
        QCOMPARE(s->value(), maximum);
        store()->settings()->setValue(key, minimum - 50);
        dialog.loadSettings();
        QCOMPARE(s->value(), minimum);
    }

    // What the tab shows comes from the settings; OK stores what it shows.
    void checkBoxesRoundTrip()
    {
        store()->setValue("GUI", "ShowPreview", true);
        store()->setValue("GUI", "ShowThumbnails", false);
        store()->setValue("FILTER", "Blur", false);
        QVeltraNEV5USetup dialog;
        dialog.listHardware();
        auto* ui = dialog.form();
        QVERIFY(ui->chkPreview->isChecked());
        QVERIFY(!ui->chkThumbnails->isChecked());
        QVERIFY(!ui->checkBoxBlur->isChecked());
        // No multi-image value is set here, so the box starts unchecked from the store that init
        // prepared.
        QVERIFY(!ui->chkMultiImages->isChecked());
        // The multi-image box belongs to TWAIN hosts, yet is stored whenever.
        QVERIFY(ui->chkMultiImages->isHidden());
        // Three boxes change while thumbnails stays as loaded; after accept() each stored value
        // must match its box.
        ui->chkPreview->setChecked(false);
        ui->checkBoxBlur->setChecked(true);
        ui->chkMultiImages->setChecked(true);
        dialog.accept();
        QCOMPARE(stored("GUI/ShowPreview").toBool(), false);
        QCOMPARE(stored("GUI/ShowThumbnails").toBool(), false);
        QCOMPARE(stored("FILTER/Blur").toBool(), true);
        // The multi-image flag is read through the store's own accessor rather than through a
        // settings key.
        QVERIFY(store()->acqMultiImages());
        // Set back to false so that a later test does not start with it on.
        store()->setAcqMultiImages(false);
    }
};

// QTEST_MAIN creates the application object the dialog widgets need and runs the private slots in
// declaration order; the moc include supplies the meta-object code for a Q_OBJECT class declared
// in this .cpp file.
QTEST_MAIN(TestSetupImagePage)
#include "tst_setupimagepage.moc"
