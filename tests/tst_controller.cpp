/*
 * Tests the main window's working cycle against the simulated driver library, loaded from the
 * build's binary folder. Each test builds its own MainWindow with injected services that record
 * message boxes and return a fake clock and free space. The window's session status is then
 * polled, alongside its gauge and emitted signals. The simulator is set up through an ini file
 * named by KRIX_SIM_CONFIG. Settings live in a temporary directory for the whole run.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "ui/mainwindow.h"
#include "core/basedirectoryoverride.h"
#include "config/qveltranev5uparameters.h"
#include "testsupport.h"
#include "ui_mainwindow.h"

// The working cycle with the real simulated driver library, loaded through
// QLibrary from the build's binary folder.
class TestController : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QStringList m_messages;
    // Fake clock in milliseconds; it is never reset between tests, so tests rely only on the steps
    // they add to it.
    qint64 m_clock = 100000;
    // 2^40 bytes (1 TiB), far above the 104857600-byte limit probed in freeSpaceLimit, so space
    // never blocks tests that leave it alone.
    qint64 m_free = qint64(1) << 40;

    // Message boxes are collected, the clock and the free space are the test's.
    WindowServices services()
    {
        WindowServices s;
        // Title and text are joined with "|" so a test can match both at once, e.g. "error|There
        // is not enough space...".
        s.message = [this](WindowServices::MessageKind, QWidget*, const QString& title, const QString& text) {
            m_messages << title + "|" + text;
        };
        s.clock = [this] { return m_clock; };
        s.freeSpace = [this](const QString&) { return m_free; };
        return s;
    }

    // Truncates and rewrites the same file each time, so only the lines of the latest call apply;
    // StepDelayMs=20 is always written first.
    void configure(const QString& simulatorLines)
    {
        const QString path = m_dir.filePath("sim.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Simulator]\nStepDelayMs=20\n");
        file.write(simulatorLines.toUtf8());
        file.close();
        qputenv("KRIX_SIM_CONFIG", path.toLocal8Bit());
    }

    // Takes the first signal argument of each recorded emission as a hardwareStatus, in emission
    // order, as plain ints for QCOMPARE against enum lists.
    static QList<int> statuses(const QSignalSpy& spy)
    {
        QList<int> list;
        for (const QList<QVariant>& args : spy)
            list << args.at(0).value<hardwareStatus>();
        return list;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Settings must be isolated before the parameter store is first used below.
        KrixTest::isolateSettings(m_dir);
        // A French system locale makes the English language setting below the only reason the
        // messages come out in English.
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->restart = true;
        QDir(m_dir.path()).mkpath("images");
        store->setValue("OUTPUT", "Path", m_dir.filePath("images"));
        // The messages are checked in English, whatever the system locale says.
        store->setValue("GUI", "Language", "en");
        // Points library loading at the build's binary folder; noLibraryMeansNoHardware moves it
        // away and back.
        KrixBaseDirectory::setOverride(KrixTest::binDir());
    }

    // Runs before each test: clears recorded messages, restores ample free space and a simulator
    // with no exposure delay.
    void init()
    {
        m_messages.clear();
        m_free = qint64(1) << 40;
        configure("ExposeDelayMs=0\n");
    }

    void cycleReachesArmedWithSixParameters()
    {
        MainWindow window(nullptr, services());
        QSignalSpy requests(&window, SIGNAL(gotoStatus(hardwareStatus)));
        QSignalSpy parameters(&window, SIGNAL(setHardwareParameter(QString, QVariant)));
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
        QCOMPARE(int(window.form()->jaugeWidget->currentStatus()), int(Armed));

        // The exact order of status requests the window makes on the way to Armed.
        QCOMPARE(statuses(requests),
                 (QList<int>{Flashing, SerialNumber, Voltages, ReadAdvancedFlash, Reserving, Arming}));
        QCOMPARE(parameters.size(), 6);
        const QStringList names = {"IXOValue", "IXOValueInside", "Oscilloscope", "PhdTreshold", "IXOCoeff",
                                   "IXOCoeffCSI"};
        // Expected values when no FILTER settings exist; parametersFollowSettings overrides the
        // first and sixth.
        const QVariantList values = {41000, 18000, false, 438, 4, 7};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(parameters.at(i).at(0).toString(), names.at(i));
            QCOMPARE(parameters.at(i).at(1), values.at(i));
        }
        // Reaching Armed also leaves the write probe file in the image folder.
        QVERIFY(QFile::exists(m_dir.filePath("images/test.fil")));
    }

    void parametersFollowSettings()
    {
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->setValue("FILTER", "NewIXOSoloValue", 30000);
        store->setValue("FILTER", "NewIXOCoeffCSI", 9);
        MainWindow window(nullptr, services());
        QSignalSpy parameters(&window, SIGNAL(setHardwareParameter(QString, QVariant)));
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
        QCOMPARE(parameters.at(0).at(1).toInt(), 30000);
        QCOMPARE(parameters.at(5).at(1).toInt(), 9);
        // Drops the FILTER group so later tests see the default parameters again.
        store->settings()->remove("FILTER");
    }

    void workerThreadUnits()
    {
        configure("ExposeDelayMs=0\nWorkerThread=1\n");
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
    }

    void unitWithoutSensorsDoesNotCount()
    {
        // With no sensors the library loads but the unit is not counted, so the end state is
        // NoHardware, not a load failure.
        configure("SensorsPerUnit=0\n");
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(NoHardware), 15000);
        QVERIFY(window.session().isLoaded());
        QCOMPARE(int(window.form()->jaugeWidget->currentStatus()), int(NoHardware));
    }

    void noLibraryMeansNoHardware()
    {
        QTemporaryDir empty;
        // An empty folder holds no driver library, so detection ends in NoHardware.
        KrixBaseDirectory::setOverride(empty.path());
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(NoHardware), 15000);
        KrixBaseDirectory::setOverride(KrixTest::binDir());
    }

    // The window asks its free-space service (the rule itself, a failed query
    // included, is tst_startupchecks'): either side of the limit.
    void freeSpaceLimit_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<bool>("enough");
        // 100 MiB is 100 × 1024 × 1024 = 104857600 bytes; equality is refused and one more byte is
        // accepted, so the check is strictly greater than.
        QTest::newRow("exactly 100 MiB") << qint64(104857600) << false;
        QTest::newRow("one byte more") << qint64(104857601) << true;
    }
    void freeSpaceLimit()
    {
        QFETCH(qint64, free);
        QFETCH(bool, enough);
        // Removes any earlier probe file so its presence afterwards proves this window wrote it.
        QFile::remove(m_dir.filePath("images/test.fil"));
        m_free = free;
        MainWindow window(nullptr, services());
        // Called directly so the result can be checked synchronously right after.
        window.startupTest();
        if (enough) {
            QVERIFY(m_messages.isEmpty());
            QVERIFY(window.session().isLoaded());
            QVERIFY(QFile::exists(m_dir.filePath("images/test.fil")));
        } else {
            QCOMPARE(int(window.session().currentStatus()), int(NoSpace));
            QCOMPARE(m_messages.size(), 1);
            QVERIFY(m_messages.first().startsWith("error|There is not enough space for new images in the image folder"));
            QVERIFY(!window.session().isLoaded());
            QVERIFY(!QFile::exists(m_dir.filePath("images/test.fil"))); // the probe is not tried
            QTRY_COMPARE(int(window.form()->jaugeWidget->currentStatus()), int(NoSpace));
        }
    }

    void unwritableFolder()
    {
        // A folder where the probe file should be: even root cannot open it as a file.
        QFile::remove(m_dir.filePath("images/test.fil"));
        QVERIFY(QDir(m_dir.path()).mkpath("images/test.fil"));
        MainWindow window(nullptr, services());
        window.startupTest();
        QCOMPARE(int(window.session().currentStatus()), int(NoSpace));
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().contains("New images cannot be written into the image folder"));
        QVERIFY(!window.session().isLoaded());
        // Removes the blocking folder so later tests can write the probe file again.
        QVERIFY(QDir(m_dir.filePath("images")).rmdir("test.fil"));
    }

    void restartThrottle()
    {
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
        window.restartTest();                           // accepted: unloads
        QVERIFY(!window.session().isLoaded());
        window.startupTest();
        QVERIFY(window.session().isLoaded());
        // Accepted restart at T, ignored at T+3000 ms, accepted at T+5000 ms: the throttle window
        // lies between 3 and 5 seconds.
        m_clock += 3000;
        window.restartTest();                           // 3 s later: ignored
        QVERIFY(window.session().isLoaded());
        m_clock += 2000;
        window.restartTest();                           // 5 s after the accepted one
        QVERIFY(!window.session().isLoaded());
    }

    void doubleClickRestartsOnlyInDetection()
    {
        configure("SensorsPerUnit=0\n");
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(NoHardware), 15000);
        // Rewritten before the restart so the next detection finds a normal unit and reaches
        // Armed.
        configure("ExposeDelayMs=0\n");
        emit window.form()->jaugeWidget->gaugeDoubleClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!window.session().isLoaded(), 2000);       // restartTest ran
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000); // and 5 s later detection

        // Moves well past the restart throttle, so only the Armed state can explain the ignored
        // double click.
        m_clock += 10000;
        emit window.form()->jaugeWidget->gaugeDoubleClicked();               // armed: nothing happens
        QTest::qWait(300);
        QVERIFY(window.session().isLoaded());
    }

    void errorRestartsAfterEightSeconds()
    {
        // One image with a 50 ms exposure is enough for the simulator to report an error.
        configure("ExposeDelayMs=50\nErrorAfterImages=1\n");
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Error), 15000);
        // Still loaded after 7 s, then unloaded within the next 3 s: the automatic restart falls
        // between 7 and 10 s after Error is seen.
        QTest::qWait(7000);
        QVERIFY(window.session().isLoaded());
        QTRY_VERIFY_WITH_TIMEOUT(!window.session().isLoaded(), 3000);
    }

    void rejectedRequestsAreLogged()
    {
        configure("RejectRequests=1\n");
        MainWindow window(nullptr, services());
        // The simulator refuses every request; the window is only expected to write a log line
        // about it.
        QTRY_VERIFY_WITH_TIMEOUT(window.log().lines().filter("FSM status rejected").size() > 0, 15000);
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestController)
#include "tst_controller.moc"
