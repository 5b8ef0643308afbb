/*
 * GUI tests of QVeltraDialogFlatField. They cover its layout with long texts, its opening from the
 * technical settings, and full runs with a MainWindow whose session drives the in-process
 * simulator. The simulator is configured through sim.ini, named by KRIX_SIM_CONFIG, and exposes
 * when the trigger file appears. A good run writes ffc.ini and ffc.tif to the sensor type's
 * calibration folder and nothing to the image folder. The next patient image, rebuilt by KRIXRbld
 * with that calibration, must come out flat. Cancelled, closed or failed runs must leave an
 * existing calibration byte for byte and hand the session back armed.
 */
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QtTest>

#include "acquisition/calibrationfolder.h"
#include "config/qveltranev5uparameters.h"
#include "core/basedirectoryoverride.h"
#include "flatness.h"
#include "layoutfaults.h"
#include "testsupport.h"
#include "ui/dialogs/qveltradialogflatfield.h"
#include "ui/dialogs/qveltradialogtechnicalsettings.h"
#include "ui/mainwindow.h"

// The calibration dialog of the service windows, with the main window driving
// the simulated sensor (in-process) in its flat-field mode. The sensor exposes
// only when the test "fires" (its trigger file), as a technician would when
// the dialog asks for an exposure.
class TestFlatFieldDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Counter behind the images1, images2, … folder names.
    int m_folder = 0;

    // Messages are dropped, so no message box can block a test. Free space is reported as 2^40
    // bytes.
    WindowServices services()
    {
        WindowServices s;
        s.message = [](WindowServices::MessageKind, QWidget*, const QString&, const QString&) {};
        s.freeSpace = [](const QString&) { return qint64(1) << 40; };
        return s;
    }

    // The file is truncated each time. Extra lines are appended under the same [Simulator] group
    // after the base keys.
    void configure(const QString& lines)
    {
        QFile file(m_dir.filePath("sim.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Simulator]\nStepDelayMs=10\nExposeDelayMs=0\nTriggerFile=expose\nImageWidth=320\n"
                   "ImageHeight=400\nFlatField=1\n");
        file.write(lines.toUtf8());
    }

    // A fresh image folder for each window.
    QString useNewImageFolder()
    {
        // The counter is incremented before use, so the first folder is images1.
        const QString folder = m_dir.filePath(QString("images%1").arg(++m_folder));
        QDir().mkpath(folder);
        // The window stores its images in the OUTPUT Path folder.
        QVeltraNEV5UParameters::instance()->setValue("OUTPUT", "Path", folder);
        return folder;
    }

    // Opening for writing creates the empty trigger file, and the temporary QFile closes it at
    // once.
    void fire() { QFile(m_dir.filePath("expose")).open(QIODevice::WriteOnly); }

    // Fires whenever the dialog asks for an exposure.
    void fireOnRequest(QVeltraDialogFlatField& dialog)
    {
        // Checked on every progress signal. The dialog is the context object, so the connection
        // ends when the dialog is destroyed.
        connect(&dialog.capture(), &FlatFieldCapture::progressed, &dialog, [this, &dialog] {
            if (dialog.capture().waitingForExposure())
                fire();
        });
    }

    // Lists the image and sidecar files; an empty list means no image was stored.
    static QStringList stored(const QString& folder)
    {
        return QDir(folder).entryList({"*.NFT", "*.tif", "*.png"}, QDir::Files);
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        // Returns an empty array when the file cannot be opened, so a missing file makes the
        // comparison fail.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void setCounts(QVeltraDialogFlatField& dialog, int darks, int exposures)
    {
        dialog.findChild<QSpinBox*>("spinBoxDarks")->setValue(darks);
        dialog.findChild<QSpinBox*>("spinBoxExposures")->setValue(exposures);
    }

private slots:
    // The language is set to English so that the texts the tests match, such as "too faint", are
    // the English ones. The environment variable is set before any window starts the simulator.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->restart = true;
        store->setValue("GUI", "Language", "en");
        qputenv("KRIX_SIM_CONFIG", m_dir.filePath("sim.ini").toLocal8Bit());
        KrixBaseDirectory::setOverride(KrixTest::binDir());
    }

    // Longer texts (another language, a status line that wraps) make the
    // window taller; none is cut, at the size it opens with or narrower.
    void textsGrowTheWindow_data()
    {
        // introRepeats and stepRepeats lengthen the two labels; narrower is how many pixels to
        // take off the width.
        QTest::addColumn<int>("introRepeats");
        QTest::addColumn<int>("stepRepeats");
        QTest::addColumn<int>("narrower");
        QTest::newRow("as built") << 1 << 1 << 0;
        QTest::newRow("long paragraph, wrapped status") << 3 << 6 << 0;
        QTest::newRow("long paragraph, window made narrower") << 3 << 6 << 200;
    }
    void textsGrowTheWindow()
    {
        QFETCH(int, introRepeats);
        QFETCH(int, stepRepeats);
        QFETCH(int, narrower);
        QVeltraDialogFlatField dialog(nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto* intro = dialog.findChild<QLabel*>("labelIntro");
        auto* step = dialog.findChild<QLabel*>("labelStep");
        QVERIFY(intro && step);
        const QString paragraph = QStringLiteral(
            "Retirez tout objet du faisceau. Le capteur prend d'abord des images sombres sans exposition. ");
        intro->setText(paragraph.repeated(introRepeats));
        step->setText(QStringLiteral("Exposition uniforme 3 sur 10 : exposez tout le capteur. ").repeated(stepRepeats));
        dialog.resize(dialog.width() - narrower, dialog.height());
        // Posted layout events are flushed so the labels have their final sizes before they are
        // measured.
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        for (QLabel* label : {intro, step}) {
            // A label shorter than heightForWidth at its width would cut its text.
            QVERIFY2(label->height() >= label->heightForWidth(label->width()),
                     qPrintable(QStringLiteral("%1: %2 px for %3 px of text")
                                    .arg(label->objectName())
                                    .arg(label->height())
                                    .arg(label->heightForWidth(label->width()))));
        }
        const QStringList faults = KrixTest::layoutFaults(&dialog, QStringLiteral("flat-field"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }

    void technicalSettingsOpenTheDialog()
    {
        QVeltraDialogTechnicalSettings settings;
        QPushButton* button = settings.findChild<QPushButton*>("pushButtonFlatField");
        QVERIFY(button);
        bool opened = false;
        // A zero timer fires only inside an event loop, so opened can be true at the check below
        // only if the click runs one, as a modal dialog's loop does. reject() then ends that loop.
        QTimer::singleShot(0, [&opened] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* dialog = qobject_cast<QVeltraDialogFlatField*>(widget)) {
                    opened = dialog->findChild<QPushButton*>("pushButtonStart") != nullptr;
                    dialog->reject();
                }
            }
        });
        button->click();
        QVERIFY(opened);
    }

    // Taken through the window's sensor: written to the sensor type's
    // folder, nothing in the image folder, and a uniform exposure the window
    // takes afterwards comes out flat with it.
    void calibrationTakenWithTheSensorFlattensTheNextImage()
    {
        configure("");
        const QString images = useNewImageFolder();
        MainWindow window(nullptr, services());
        // Waits for the simulator to arm before the dialog takes over the session.
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);

        QVeltraDialogFlatField dialog(&window.session(), &window);
        fireOnRequest(dialog);
        // 3 darks and 4 exposures; the record below must show the same counts.
        setCounts(dialog, 3, 4);
        dialog.show();
        dialog.findChild<QPushButton*>("pushButtonStart")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog.capture().running(), 30000);
        QVERIFY2(dialog.written(), qPrintable(dialog.outcome()));
        QVERIFY2(dialog.outcome().contains("dead pixels"), qPrintable(dialog.outcome()));

        // The calibration is written to the folder of the simulator's sensor type, KRX-S2.
        const QString calibration = CalibrationFolder::prepare("KRX-S2").path();
        QSettings record(QDir(calibration).filePath("ffc.ini"), QSettings::IniFormat);
        QCOMPARE(record.value("FLATFIELD/Exposures").toInt(), 4);
        QCOMPARE(record.value("FLATFIELD/Darks").toInt(), 3);
        QCOMPARE(stored(images), QStringList());

        // The cycle is the window's again: the next exposure is a patient's.
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
        // With the dialog gone, this exposure is a patient's and must land in the image folder as
        // an .NFO file with one .NFT sidecar.
        fire();
        QTRY_COMPARE_WITH_TIMEOUT(QDir(images).entryList({"*.NFO"}, QDir::Files).size(), 1, 30000);
        const QStringList sidecars = QDir(images).entryList({"*.NFT"}, QDir::Files);
        QCOMPARE(sidecars.size(), 1);
        const QString sidecar = QDir(images).filePath(sidecars.first());

        QProcess rebuild;
        // Rebuilds the patient image from its sidecar with dark and flat-field correction from the
        // calibration folder. Its error output must name the record text of the calibration just
        // written.
        rebuild.start(KrixTest::binDir() + "/KRIXRbld",
                      {"/N", sidecar, "/rb", "/DARK", "/FFC", "/OutB", "1", "/Out8", "0", "/OutN", "0", "/Tx", "-1",
                       "/Ty", "-1", "/CF", calibration});
        QVERIFY(rebuild.waitForFinished(30000));
        const QString messages = QString::fromUtf8(rebuild.readAllStandardError());
        QVERIFY2(messages.contains("from 4 exposures and 3 dark images"), qPrintable(messages));
        const QImage corrected =
            QImageReader(QDir(images).filePath(QFileInfo(sidecar).completeBaseName() + "_bin.tif")).read();
        QVERIFY2(!corrected.isNull(), qPrintable(messages));
        // A spread under 1 % means the uniform exposure came out flat.
        const double spread = KrixTest::blockSpreadPercent(corrected);
        QVERIFY2(spread < 1.0, qPrintable(QString::number(spread)));
    }

    // A calibration that is not finished or not good writes nothing: the one
    // in place stays byte for byte, and no image reaches the image folder.
    void unfinishedOrFailedCalibrationKeepsTheOldOne_data()
    {
        QTest::addColumn<QString>("simulator");
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("outcome");
        // cancel and close wait for an exposure request, then end the run; fire exposes on
        // request; none has no sensor. The outcome is only checked for rows that do not cancel or
        // close.
        QTest::newRow("cancelled while waiting for an exposure") << "" << "cancel" << "";
        QTest::newRow("window closed while waiting for an exposure") << "" << "close" << "";
        QTest::newRow("too faint") << "FlatFieldLevel=1500\n" << "fire" << "too faint";
        QTest::newRow("sensor fault") << "ErrorAfterImages=3\n" << "fire" << "reported an error";
        QTest::newRow("no sensor") << "NoHardware=1\n" << "none" << "No sensor is connected";
    }

    void unfinishedOrFailedCalibrationKeepsTheOldOne()
    {
        QFETCH(QString, simulator);
        QFETCH(QString, ending);
        QFETCH(QString, outcome);
        configure(simulator);
        const QString images = useNewImageFolder();
        const QString calibration = CalibrationFolder::prepare("KRX-S2").path();
        // The kept files need not be a valid image or record, because only their bytes are
        // compared.
        const QByteArray kept = "the calibration in place";
        const QByteArray keptRecord = "[FLATFIELD]\nExposures=9\n";
        for (const auto& [name, content] : {std::pair{"ffc.tif", kept}, std::pair{"ffc.ini", keptRecord}}) {
            QFile file(QDir(calibration).filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(content);
        }

        MainWindow window(nullptr, services());
        // Without hardware the session settles at NoHardware rather than Armed.
        const hardwareStatus ready = ending == "none" ? NoHardware : Armed;
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(ready), 15000);
        {
            // The dialog lives in an inner scope, so it is destroyed before the files are checked.
            QVeltraDialogFlatField dialog(&window.session(), &window);
            if (ending == "fire")
                fireOnRequest(dialog);
            setCounts(dialog, 2, 4);
            dialog.show();
            dialog.findChild<QPushButton*>("pushButtonStart")->click();
            if (ending == "cancel" || ending == "close") {
                QTRY_VERIFY_WITH_TIMEOUT(dialog.capture().waitingForExposure(), 15000);
                if (ending == "cancel")
                    dialog.findChild<QPushButton*>("pushButtonCancel")->click();
                else
                    dialog.close();
                // Cancelling and closing the window both end the capture as Cancelled.
                QCOMPARE(int(dialog.capture().phase()), int(FlatFieldCapture::Phase::Cancelled));
            } else {
                QTRY_VERIFY_WITH_TIMEOUT(!dialog.capture().running(), 30000);
                QVERIFY(!dialog.written());
                QVERIFY2(dialog.outcome().contains(outcome), qPrintable(dialog.outcome()));
            }
        }
        // Both kept files must be unchanged byte for byte.
        QCOMPARE(bytes(QDir(calibration).filePath("ffc.tif")), kept);
        QCOMPARE(bytes(QDir(calibration).filePath("ffc.ini")), keptRecord);
        QCOMPARE(stored(images), QStringList());
        if (ending == "cancel" || ending == "close") {
            // Given back to the window, armed for the next patient.
            QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
            QVERIFY(!window.session().captureActive());
        }
    }
};

QTEST_MAIN(TestFlatFieldDialog)
#include "tst_flatfielddialog.moc"
