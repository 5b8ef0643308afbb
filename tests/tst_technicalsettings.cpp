/*
 * Drives the technical settings dialog through its generated form and checks what ends up in the
 * parameter store's settings. initTestCase moves the settings into a temporary directory and sets
 * the system locale name to fr_FR; init clears the store before every test. Each test seeds the
 * store, builds a dialog, calls loadTechnicalSettings so the controls show the stored values, acts
 * on the controls, then accepts, cancels or closes and reads back "group/key" values. The tests
 * cover focus order, font-dependent fixed sizing, value clamping, log level mapping, the Default
 * and factory buttons, and the static flat-field calibration.
 */
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include "config/qveltranev5uparameters.h"
#include "ui/dialogs/qveltradialogtechnicalsettings.h"
#include "layoutfaults.h"
#include "testsupport.h"
#include "ui_qveltradialogtechnicalsettings.h"

class TestTechnicalSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    static QVeltraNEV5UParameters* store() { return QVeltraNEV5UParameters::instance(); }
    // Reads the raw "group/key" entry. For example, ("GUI", "DemoMode") reads "GUI/DemoMode", and
    // an absent key gives an invalid QVariant.
    static QVariant stored(const char* group, const char* key)
    {
        return store()->settings()->value(QStringLiteral("%1/%2").arg(QLatin1String(group), QLatin1String(key)));
    }
private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
    }
    // Every test starts from an empty store, so the expected defaults and absent keys do not
    // depend on earlier tests.
    void init() { store()->settings()->clear(); }

    // Cancel (the button or Escape) stores nothing of what was changed.
    void cancelDiscardsTheChanges_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel button") << false;
        QTest::newRow("Escape") << true;
    }
    void cancelDiscardsTheChanges()
    {
        QFETCH(bool, escape);
        // A value stored beforehand must survive a cancel untouched, while keys never stored must
        // stay absent.
        store()->settings()->setValue("FILTER/NewIXOValue", 20000);
        QVeltraDialogTechnicalSettings dialog;
        dialog.loadTechnicalSettings();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* ui = dialog.form();
        ui->checkBoxActiveDemoMode->setChecked(true);
        ui->horizontalSliderIXOValue->setValue(30000);
        ui->radioLogAdvanced->setChecked(true);
        auto* cancel = dialog.findChild<QPushButton*>("btnCancel");
        QVERIFY(cancel && cancel->isVisible());
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(cancel, Qt::LeftButton);
        // Both paths must reject and hide the dialog.
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(dialog.isHidden());
        QVERIFY(!stored("GUI", "DemoMode").isValid());
        QVERIFY(!stored("OUTPUT", "LogLevel").isValid());
        QCOMPARE(stored("FILTER", "NewIXOValue").toInt(), 20000);
    }

    // Tab walks the controls as they are read: top to bottom, left to right
    // within a row, the bottom buttons last with OK and Cancel at the end.
    void tabFollowsTheReadingOrder()
    {
        QVeltraDialogTechnicalSettings dialog;
        dialog.loadTechnicalSettings();
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* ui = dialog.form();
        QWidget* first = ui->applyMedian;
        QList<QWidget*> chain{first};
        // Follows the focus chain until it returns to the first control. The cap of 200 stops the
        // walk if the chain never closes.
        for (QWidget* w = first->nextInFocusChain(); w != first && chain.size() < 200; w = w->nextInFocusChain()) {
            // Keeps only what Tab can reach: visible, enabled, in this dialog, and with a focus
            // policy that includes TabFocus.
            if (w->window() == &dialog && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
                chain.append(w);
        }
        QVERIFY(chain.size() >= 20);
        // The left edge at mid-height, in dialog coordinates, so widgets in different group boxes
        // compare directly.
        const auto place = [&dialog](QWidget* w) { return w->mapTo(&dialog, QPoint(0, w->height() / 2)); };
        auto* cancel = dialog.findChild<QPushButton*>("btnCancel");
        QVERIFY(cancel);
        // OK and Cancel close the walk, in the order they stand.
        const int okPlace = chain.indexOf(ui->btnOK);
        const int cancelPlace = chain.indexOf(cancel);
        // The earlier of OK and Cancel must sit at size − 2, so together they take the last two
        // places.
        QCOMPARE(qMin(okPlace, cancelPlace), chain.size() - 2);
        QCOMPARE(okPlace < cancelPlace, place(ui->btnOK).x() < place(cancel).x());
        for (int i = 1; i < chain.size(); ++i) {
            const QPoint before = place(chain.at(i - 1));
            const QPoint here = place(chain.at(i));
            // Same row (centres within a few pixels): left to right; else downwards.
            const bool sameRow = qAbs(before.y() - here.y()) <= 6;
            const bool forward = sameRow ? before.x() < here.x() : before.y() < here.y();
            QVERIFY2(forward, qPrintable(QStringLiteral("%1 (%2,%3) before %4 (%5,%6)")
                                             .arg(chain.at(i - 1)->objectName())
                                             .arg(before.x())
                                             .arg(before.y())
                                             .arg(chain.at(i)->objectName())
                                             .arg(here.x())
                                             .arg(here.y())));
        }
        // The DICOM button must also be reachable by Tab.
        QVERIFY(chain.contains(dialog.findChild<QPushButton*>("pushButtonDicom")));
    }

    // With the desktops' 9-point font the window has its usual fixed size;
    // a larger font makes it grow (still fixed) rather than cut its texts.
    void sizeFollowsTheFont_data()
    {
        QTest::addColumn<int>("pointSize");
        QTest::addColumn<bool>("usualSize");
        QTest::newRow("9 pt") << 9 << true;
        QTest::newRow("14 pt") << 14 << false;
    }
    void sizeFollowsTheFont()
    {
        QFETCH(int, pointSize);
        QFETCH(bool, usualSize);
        const QFont platformFont = QApplication::font();
        QFont font = platformFont;
        font.setPointSize(pointSize);
        // The font is set before the dialog is built, so its layout is computed with this size.
        QApplication::setFont(font);
        QStringList faults;
        QSize size;
        {
            QVeltraDialogTechnicalSettings dialog;
            dialog.loadTechnicalSettings();
            dialog.show();
            if (QTest::qWaitForWindowExposed(&dialog)) {
                QCoreApplication::processEvents();
                // Collects texts that are cut off or controls that overlap, after pending layout
                // events have run.
                faults = KrixTest::layoutFaults(&dialog, QStringLiteral("technical settings"));
            } else {
                faults << QStringLiteral("not shown");
            }
            size = dialog.size();
            // Equal minimum and maximum sizes mean the dialog is fixed at whatever size the font
            // produced.
            QCOMPARE(dialog.minimumSize(), size);
            QCOMPARE(dialog.maximumSize(), size);
        }
        // Restored before the verdicts, so a failed check does not leave the 14 pt font for the
        // tests after it.
        QApplication::setFont(platformFont);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        if (usualSize)
            QCOMPARE(size, QSize(510, 550));
        else
            QVERIFY2(size.width() > 510 && size.height() >= 550, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }

    void emptyStoreShowsTheDefaultsAndOkStoresThem()
    {
        QVeltraDialogTechnicalSettings dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Technical settings"));
        auto* ui = dialog.form();
        // Before loadTechnicalSettings the label shows the form's own text, so the stored values
        // appear only after loading.
        QCOMPARE(ui->labelIXOValue->text(), QStringLiteral("0000"));
        dialog.loadTechnicalSettings();
        QVERIFY(ui->applyMedian->isChecked());
        QVERIFY(!ui->checkBoxActiveDemoMode->isChecked());
        QVERIFY(ui->substractDark->isChecked());
        QVERIFY(ui->correctDeads->isChecked());
        QVERIFY(ui->applyFFC->isChecked());
        QVERIFY(!ui->checkBoxHideExposureNumber->isChecked());
        QVERIFY(ui->checkBoxShowExpositionInformation->isChecked());
        QCOMPARE(ui->horizontalSliderIXOValue->value(), 18000);
        QCOMPARE(ui->labelIXOValue->text(), QStringLiteral("18000"));
        QCOMPARE(ui->horizontalSliderIXOSoloValue->value(), 41000);
        QCOMPARE(ui->labelIXOSoloValue->text(), QStringLiteral("41000"));
        QCOMPARE(ui->horizontalSliderPhotodiodeValue->value(), 438);
        QCOMPARE(ui->labelPhotodiodeValue->text(), QStringLiteral("438"));
        QVERIFY(ui->radioLogNone->isChecked());

        ui->checkBoxActiveDemoMode->setChecked(true);
        ui->applyMedian->setChecked(false);
        ui->radioLogStandard->setChecked(true);
        dialog.show();
        // OK writes every control, including those left unchanged, so defaults land in the store
        // too. The standard log level is stored as 1.
        QTest::mouseClick(ui->btnOK, Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(stored("GUI", "DemoMode").toBool(), true);
        QCOMPARE(stored("GUI", "ApplyMedian").toBool(), false);
        QCOMPARE(stored("GUI", "SubstractDark").toBool(), true);
        QCOMPARE(stored("GUI", "ShowExpositionInformation").toBool(), true);
        QCOMPARE(stored("GUI", "HideExposureNumber").toBool(), false);
        QCOMPARE(stored("FILTER", "NewIXOValue").toInt(), 18000);
        QCOMPARE(stored("FILTER", "NewIXOSoloValue").toInt(), 41000);
        QCOMPARE(stored("FILTER", "NewPHDValue").toInt(), 438);
        QCOMPARE(stored("OUTPUT", "LogLevel").toInt(), 1);
    }

    void rangesClampStoredValues()
    {
        // These values lie outside the sliders' ranges. Loading clamps them to each slider's
        // limits (4000–60000 for IXO), and accept stores the clamped values.
        store()->setValue("FILTER", "NewIXOValue", 70000);
        store()->setValue("FILTER", "NewIXOSoloValue", 100);
        store()->setValue("FILTER", "NewPHDValue", 500);
        QVeltraDialogTechnicalSettings dialog;
        auto* ui = dialog.form();
        dialog.loadTechnicalSettings();
        QCOMPARE(ui->horizontalSliderIXOValue->value(), 60000);
        QCOMPARE(ui->labelIXOValue->text(), QStringLiteral("60000"));
        QCOMPARE(ui->horizontalSliderIXOSoloValue->value(), 4000);
        QCOMPARE(ui->horizontalSliderPhotodiodeValue->value(), 444);
        // One step past either end is pulled back to the limit.
        ui->horizontalSliderIXOValue->setValue(3999);
        QCOMPARE(ui->horizontalSliderIXOValue->value(), 4000);
        ui->horizontalSliderIXOValue->setValue(60001);
        QCOMPARE(ui->horizontalSliderIXOValue->value(), 60000);
        dialog.accept();
        QCOMPARE(stored("FILTER", "NewIXOValue").toInt(), 60000);
        QCOMPARE(stored("FILTER", "NewIXOSoloValue").toInt(), 4000);
        QCOMPARE(stored("FILTER", "NewPHDValue").toInt(), 444);
    }

    void logLevels_data()
    {
        QTest::addColumn<int>("storedLevel");
        QTest::addColumn<QString>("checked"); // object name, or empty for none
        QTest::addColumn<int>("written");
        QTest::newRow("0") << 0 << "radioLogNone" << 0;
        QTest::newRow("1") << 1 << "radioLogStandard" << 1;
        QTest::newRow("2") << 2 << "radioLogAdvanced" << 2;
        // A stored level outside 0..2 checks no radio button, and accept then writes 2.
        QTest::newRow("5: none shown, OK stores 2") << 5 << QString() << 2;
        QTest::newRow("-1") << -1 << QString() << 2;
    }
    void logLevels()
    {
        QFETCH(int, storedLevel);
        QFETCH(QString, checked);
        QFETCH(int, written);
        store()->setValue("OUTPUT", "LogLevel", storedLevel);
        QVeltraDialogTechnicalSettings dialog;
        auto* ui = dialog.form();
        // A previous choice in the same dialog must not survive a reload.
        ui->radioLogAdvanced->setChecked(true);
        dialog.loadTechnicalSettings();
        for (QRadioButton* radio : {ui->radioLogNone, ui->radioLogStandard, ui->radioLogAdvanced})
            QCOMPARE(radio->isChecked(), radio->objectName() == checked);
        dialog.accept();
        QCOMPARE(stored("OUTPUT", "LogLevel").toInt(), written);
    }

    void factoryButtonsMoveTheSlidersOnly()
    {
        store()->setValue("FILTER", "NewIXOValue", 5000);
        store()->setValue("FILTER", "NewIXOSoloValue", 5000);
        store()->setValue("FILTER", "NewPHDValue", 430);
        QVeltraDialogTechnicalSettings dialog;
        auto* ui = dialog.form();
        dialog.loadTechnicalSettings();
        dialog.show();
        // The factory buttons move only the sliders; the store keeps 5000 until OK, and the dialog
        // stays open.
        QTest::mouseClick(ui->pushButtonIXOFactorySettings, Qt::LeftButton);
        QTest::mouseClick(ui->pushButtonIXOSoloFactorySettings, Qt::LeftButton);
        QTest::mouseClick(ui->pushButtonPhotodiodeFactorySettings, Qt::LeftButton);
        QCOMPARE(ui->labelIXOValue->text(), QStringLiteral("18000"));
        QCOMPARE(ui->labelIXOSoloValue->text(), QStringLiteral("41000"));
        QCOMPARE(ui->labelPhotodiodeValue->text(), QStringLiteral("438"));
        QCOMPARE(stored("FILTER", "NewIXOValue").toInt(), 5000);
        QVERIFY(dialog.isVisible());

        // A right click on a slider is the same as its factory button.
        ui->horizontalSliderIXOValue->setValue(7000);
        QTest::mouseClick(ui->horizontalSliderIXOValue, Qt::RightButton);
        QCOMPARE(ui->horizontalSliderIXOValue->value(), 18000);
    }

    void defaultThenCloseKeepsTheDefaults()
    {
        store()->setValue("GUI", "DemoMode", true);
        store()->setValue("GUI", "ApplyFFC", false);
        store()->setValue("FILTER", "NewIXOValue", 5000);
        store()->setValue("OUTPUT", "LogLevel", 2);
        QVeltraDialogTechnicalSettings dialog;
        auto* ui = dialog.form();
        dialog.loadTechnicalSettings();
        dialog.show();
        // Default writes the factory values to the store at once but leaves the controls showing
        // what was loaded.
        QTest::mouseClick(ui->pushButtonDefault, Qt::LeftButton);
        QVERIFY(dialog.isVisible());
        // The controls still show what was loaded.
        QCOMPARE(ui->horizontalSliderIXOValue->value(), 5000);
        QVERIFY(ui->checkBoxActiveDemoMode->isChecked());
        dialog.close();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // After a close, which rejects, the store holds the defaults Default wrote, such as
        // ApplyFFC back to true and LogLevel 0.
        QCOMPARE(stored("GUI", "DemoMode").toBool(), false);
        QCOMPARE(stored("GUI", "ApplyFFC").toBool(), true);
        QCOMPARE(stored("GUI", "ShowExpositionInformation").toBool(), true);
        QCOMPARE(stored("GUI", "HideExposureNumber").toBool(), false);
        QCOMPARE(stored("FILTER", "NewIXOValue").toInt(), 18000);
        QCOMPARE(stored("FILTER", "NewIXOSoloValue").toInt(), 41000);
        QCOMPARE(stored("FILTER", "NewPHDValue").toInt(), 438);
        QCOMPARE(stored("OUTPUT", "LogLevel").toInt(), 0);
    }

    void defaultThenOkKeepsTheShownValues()
    {
        store()->setValue("GUI", "DemoMode", true);
        store()->setValue("FILTER", "NewIXOValue", 5000);
        store()->setValue("OUTPUT", "LogLevel", 2);
        QVeltraDialogTechnicalSettings dialog;
        auto* ui = dialog.form();
        dialog.loadTechnicalSettings();
        dialog.show();
        QTest::mouseClick(ui->pushButtonDefault, Qt::LeftButton);
        // OK after Default writes the loaded values still shown in the controls over the defaults.
        QTest::mouseClick(ui->btnOK, Qt::LeftButton);
        QCOMPARE(stored("GUI", "DemoMode").toBool(), true);
        QCOMPARE(stored("FILTER", "NewIXOValue").toInt(), 5000);
        QCOMPARE(stored("OUTPUT", "LogLevel").toInt(), 2);
    }

    // The service window's flat-field calibration: from the acquisitions a
    // technician picks into the calibration folder of their sensor type.
    void flatFieldCalibrationFromAcquisitions_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("written");
        // 20000 is a usable level and 900 is rejected as too faint; each row feeds the same three
        // images.
        QTest::newRow("uniform") << 20000 << true;
        QTest::newRow("too faint") << 900 << false;
    }
    void flatFieldCalibrationFromAcquisitions()
    {
        QFETCH(int, level);
        QFETCH(bool, written);
        QVeltraDialogTechnicalSettings dialog;
        QVERIFY(dialog.findChild<QPushButton*>("pushButtonFlatField"));

        QTemporaryDir dir;
        QStringList sidecars;
        for (int i = 0; i < 3; ++i) {
            QImage image(40, 30, QImage::Format_Grayscale16);
            // Every pixel of the 16-bit grey image is set to the row's level.
            image.fill(QColor::fromRgba64(QRgba64::fromRgba64(quint16(level), quint16(level), quint16(level), 65535)));
            const QString tif = dir.filePath(QString("shot%1.tif").arg(i));
            QVERIFY(image.save(tif, "TIFF"));
            const QString nft = dir.filePath(QString("shot%1.NFT").arg(i));
            QFile file(nft);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The sidecar names the sensor type and the image file. Its type decides the output
            // folder checked below.
            file.write(QString("[SENSOR]\r\nType=KRX-T\r\n[ACQUISITION]\r\nFileBIN=%1\r\n").arg(tif).toUtf8());
            sidecars << nft;
        }
        bool done = false;
        // Takes the sidecar paths, reports success through the flag, and writes under the given
        // data folder. The returned text describes the outcome.
        const QString text = QVeltraDialogTechnicalSettings::calibrateFlatField(sidecars, &done, dir.filePath("data"));
        QVERIFY2(done == written, qPrintable(text));
        // The calibration file appears under the sensor type's folder only when the calibration
        // succeeds.
        QCOMPARE(QFile::exists(dir.filePath("data/VELTRA/KRIX/KRX-T/ffc.tif")), written);
        QVERIFY2(text.contains(written ? "3 exposures" : "too faint"), qPrintable(text));
    }
};

QTEST_MAIN(TestTechnicalSettings)
#include "tst_technicalsettings.moc"
