#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

#include "acquisition/acquisitionrecovery.h"
#include "ui/mainwindow.h"
#include "core/basedirectoryoverride.h"
#include "config/qveltranev5uparameters.h"
#include "e2ehost.h"
#include "testsupport.h"
#include "ui_mainwindow.h"

// The main window against drivers and disks that fail: a unit that errs in the
// middle of its work, units that emit from threads at a high rate, driver
// libraries that lack entry points or hand out units that are already gone,
// and an image folder that stops taking files while the sensor is armed.
class TestFaults : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_base;
    QString m_trigger;
    QString m_mounted;
    QStringList m_messages;

    // Message boxes are collected; plenty of room, except on the small disk
    // mounted by a test.
    WindowServices services()
    {
        WindowServices s;
        s.message = [this](WindowServices::MessageKind, QWidget*, const QString& title, const QString& text) {
            m_messages << title + "|" + text;
        };
        s.freeSpace = [this](const QString& folder) -> qint64 {
            if (!m_mounted.isEmpty() && folder.startsWith(m_mounted))
                return QStorageInfo(folder).bytesAvailable();
            return qint64(1) << 40;
        };
        return s;
    }

    void configure(const QString& lines)
    {
        const QString path = m_dir.filePath("sim.ini");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[Simulator]\nStepDelayMs=5\nImageWidth=64\nImageHeight=80\n");
        file.write(lines.toUtf8());
        file.close();
        qputenv("KRIX_SIM_CONFIG", path.toLocal8Bit());
    }

    // A command line as a later start of the module hands it over.
    static void hostCommand(const QStringList& switches)
    {
        const QJsonDocument command = QVeltraHelper::parseCommandLine(QStringList{"KRIX"} + switches);
        QVeltraNEV5UParameters::instance()->commandLineReceived(QString::fromUtf8(command.toJson()));
    }

    static int count(const QString& folder, const QString& pattern)
    {
        return QDir(folder).entryList({pattern}, QDir::Files).size();
    }

    static void verifyAcquisitions(const QString& folder)
    {
        for (const QString& nft : QDir(folder).entryList({"*.NFT"}, QDir::Files)) {
            const QString problem = E2EHost::checkAcquisition(QDir(folder).filePath(nft));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }

    void expose()
    {
        QFile trigger(m_trigger);
        QVERIFY(trigger.open(QIODevice::WriteOnly));
    }

    // Takes (almost) all free space of the file system behind path.
    static bool fill(const QString& path, qint64 leave)
    {
        const qint64 size = QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() - leave;
        const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return false;
        const bool ok = size > 0 && ::posix_fallocate(fd, 0, off_t(size)) == 0;
        ::close(fd);
        return ok;
    }

    bool mountSmallDisk(const QString& folder, QString* why)
    {
        QProcess mount;
        mount.setProcessChannelMode(QProcess::MergedChannels);
        // Just over the 100 MiB the module wants before it arms.
        mount.start("mount", {"-t", "tmpfs", "-o", "size=112m", "tmpfs", folder});
        if (!mount.waitForFinished(10000) || mount.exitStatus() != QProcess::NormalExit || mount.exitCode() != 0) {
            *why = QString::fromLocal8Bit(mount.readAll()).trimmed();
            if (why->isEmpty())
                *why = mount.errorString();
            return false;
        }
        m_mounted = folder;
        return true;
    }

    // The busy driver of the tests in place of the simulator, its unit doing
    // what `mode` says (see tests/helpers/busydriver.cpp).
    static void useBusyDriver(const QByteArray& mode)
    {
        qputenv("KRIX_BUSY_MODE", mode);
        KrixBaseDirectory::setOverride(QFileInfo(QStringLiteral(KRIX_BUSY_DRIVER)).absolutePath());
    }

    // Whether the busy driver is mapped into this process.
    static bool busyDriverMapped()
    {
        QFile maps("/proc/self/maps");
        if (!maps.open(QIODevice::ReadOnly))
            return false;
        return maps.readAll().contains(QFile::encodeName(QFileInfo(QStringLiteral(KRIX_BUSY_DRIVER)).canonicalFilePath()));
    }

    void unmount()
    {
        if (m_mounted.isEmpty())
            return;
        if (QProcess::execute("umount", {m_mounted}) != 0)
            QProcess::execute("umount", {"-l", m_mounted});
        m_mounted.clear();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        QVeltraNEV5UParameters::instance()->restart = true;
        // The messages are compared in English; the fr_FR system locale would
        // otherwise show the module in French.
        QVeltraNEV5UParameters::instance()->setValue("GUI", "Language", "en");

        // The simulated driver without the rebuild tool beside it: these tests
        // look at what the module itself stores.
        m_base = m_dir.filePath("base");
        QVERIFY(QDir().mkpath(m_base));
        for (const char* file : {"VeltraXRayHardware.so", "libVeltraXRayContract.so"})
            QVERIFY(QFile::link(KrixTest::binDir() + "/" + file, m_base + "/" + file));
        KrixBaseDirectory::setOverride(m_base);
        m_trigger = m_dir.filePath("expose");
    }

    void init()
    {
        m_messages.clear();
        KrixBaseDirectory::setOverride(m_base);
        qunsetenv("KRIX_FAULTY_UNITS");
        qunsetenv("KRIX_BUSY_MODE");
        qunsetenv("KRIX_BUSY_FLOOD");
        QFile::remove(m_trigger);
    }

    void cleanup()
    {
        unmount();
        // A test may leave the host's folder unusable on purpose.
        hostCommand({"/image_path", m_dir.filePath("images")});
        QVeltraNEV5UParameters::instance()->hostMode = 0;
    }

    void cleanupTestCase() { KrixBaseDirectory::setOverride(QString()); }

    // The image folder stops taking files while the sensor is armed. The image
    // that cannot be stored is reported at once, the sensor is not armed for
    // another exposure that would be lost too, and once the folder works again
    // a restart of detection (a double click on the gauge) acquires again.
    void storageFailureStopsUntilRestart_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("completed"); // the kept image reaches its folder after the restart
        QTest::newRow("folder moved to /proc/self") << "proc" << "New images cannot be written into the image folder" << false;
        QTest::newRow("folder replaced by a file") << "file" << "New images cannot be written into the image folder" << true;
        QTest::newRow("disk full") << "full" << "There is not enough space for new images in the image folder" << true;
    }
    void storageFailureStopsUntilRestart()
    {
        QFETCH(QString, how);
        QFETCH(QString, message);
        QFETCH(bool, completed);
        const QString recovery = AcquisitionRecovery::defaultFolder();
        const int keptBefore = count(recovery, "*.NFT");
        const QString folder = m_dir.filePath("images-" + how);
        QVERIFY(QDir().mkpath(folder));
        if (how == "full") {
            QString why;
            if (!mountSmallDisk(folder, &why))
                QSKIP(qPrintable("a small disk cannot be mounted here (" + why + "); the full-disk case is not run"));
        }
        configure("ExposeDelayMs=0\nTriggerFile=" + m_trigger + "\nImageWidth=1024\nImageHeight=1024\n");
        hostCommand({"/image_path", folder});

        MainWindow window(nullptr, services());
        QSignalSpy requests(&window, SIGNAL(gotoStatus(hardwareStatus)));
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
        expose();
        QTRY_COMPARE_WITH_TIMEOUT(count(folder, "*.NFT"), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 10000);
        const QStringList firstSet = QDir(folder).entryList(QDir::Files);

        if (how == "proc") {
            hostCommand({"/image_path", "/proc/self"});
        } else if (how == "file") {
            QVERIFY(QDir().rename(folder, folder + ".moved"));
            QFile file(folder);
            QVERIFY(file.open(QIODevice::WriteOnly));
        } else {
            QVERIFY(fill(folder + "/filler", 64 * 1024));
        }
        requests.clear();
        expose();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(NoSpace), 10000);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().startsWith("error|" + message), qPrintable(m_messages.first()));
        // The exposure is not lost: it is kept in the user's data folder, and the
        // message and the log say where.
        QVERIFY2(m_messages.first().contains("kept in " + QDir::toNativeSeparators(recovery)),
                 qPrintable(m_messages.first()));
        QCOMPARE(count(recovery, "*.NFT"), keptBefore + 1);
        QVERIFY(!window.log().lines().filter("is kept in").isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.form()->jaugeWidget->currentStatus()), int(NoSpace), 3000);
        QVERIFY(!window.log().lines().filter("could not be stored").isEmpty());
        QTest::qWait(1500);
        for (const QList<QVariant>& request : qAsConst(requests))
            QVERIFY2(request.at(0).value<hardwareStatus>() != Reserving, "the sensor is not armed again");
        QCOMPARE(int(window.session().currentStatus()), int(NoSpace));
        QCOMPARE(m_messages.size(), 1);

        // Nothing half-written is left where the host looks.
        if (how == "full") {
            QStringList left = QDir(folder).entryList(QDir::Files), expected = QStringList(firstSet) << "filler";
            left.sort();
            expected.sort();
            QCOMPARE(left, expected);
        }
        else if (how == "file")
            QCOMPARE(QDir(folder + ".moved").entryList(QDir::Files), firstSet);

        if (how == "proc") {
            hostCommand({"/image_path", folder});
        } else if (how == "file") {
            QVERIFY(QFile::remove(folder));
            QVERIFY(QDir().rename(folder + ".moved", folder));
        } else {
            QVERIFY(QFile::remove(folder + "/filler"));
        }
        // A new command line alone does not arm the sensor again.
        QTest::qWait(300);
        QCOMPARE(int(window.session().currentStatus()), int(NoSpace));
        emit window.form()->jaugeWidget->gaugeDoubleClicked();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
        expose();
        // The kept image is stored in its folder by the restart, before the new one.
        QTRY_COMPARE_WITH_TIMEOUT(count(folder, "*.NFT"), completed ? 3 : 2, 10000);
        verifyAcquisitions(folder);
        QCOMPARE(m_messages.size(), 1);
        QCOMPARE(count(recovery, "*.NFT"), completed ? keptBefore : keptBefore + 1);
        if (completed)
            QVERIFY(!window.log().lines().filter("is now stored in").isEmpty());
    }

    // An error right after an image: what was delivered is stored whole, and
    // the restart that follows brings the sensor back to work.
    void errorInTheMiddleOfWork()
    {
        const QString folder = m_dir.filePath("images-error");
        configure("ExposeDelayMs=30\nErrorAfterImages=2\nWorkerThread=1\n");
        hostCommand({"/image_path", folder});
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Error), 15000);
        // The images are written off the window thread: the second may still
        // be on its way as the error comes.
        QTRY_COMPARE_WITH_TIMEOUT(count(folder, "*.NFT"), 2, 15000);
        verifyAcquisitions(folder);
        QVERIFY(QFile::exists(QDir(window.log().logFolder()).filePath("KRIX.wrn")));
        // Restart 8 s after the error, detection 5 s later, then two more images.
        QTRY_VERIFY_WITH_TIMEOUT(count(folder, "*.NFT") >= 3, 25000);
        verifyAcquisitions(folder);
    }

    // Three units in threads of their own, an image every few milliseconds:
    // every image arrives, whole, in a set of its own.
    void workerThreadsAtHighRate()
    {
        const QString folder = m_dir.filePath("images-threads");
        const int units = 3, perUnit = 40;
        configure(QString("ExposeDelayMs=1\nStepDelayMs=0\nWorkerThread=1\nUnits=%1\nMaxImages=%2\n"
                          "ImageWidth=48\nImageHeight=64\n").arg(units).arg(perUnit));
        hostCommand({"/image_path", folder});
        // Three units answering every request make many lines, more than the
        // log keeps in memory: the deliveries are counted in its file.
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->setValue("OUTPUT", "LogLevel", 1);
        QString logFile;
        {
            MainWindow window(nullptr, services());
            logFile = QDir(window.log().logFolder()).filePath("KRIX.log");
            QTRY_COMPARE_WITH_TIMEOUT(count(folder, "*.NFT"), units * perUnit, 60000);
            QTest::qWait(500);
        }
        store->setValue("OUTPUT", "LogLevel", 0);
        QCOMPARE(count(folder, "*.NFT"), units * perUnit);
        QFile log(logFile);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(log.readAll()).count("delivered image"), units * perUnit);
        verifyAcquisitions(folder);
        QSet<QString> shots;
        for (const QString& nft : QDir(folder).entryList({"*.NFT"}, QDir::Files)) {
            const QVeltraSectionMap sidecar = E2EHost::readSidecar(QDir(folder).filePath(nft));
            shots << sidecar.value("SENSOR").value("Name").toString() + "/"
                         + sidecar.value("ACQUISITION").value("ShootCounter").toString();
        }
        QCOMPARE(shots.size(), units * perUnit);
    }

    // Every text of the busy driver is a literal in its read-only data.
    // (First of the busy driver's tests: a window destroyed keeps its
    // library loaded, and this one needs to see it unmapped.) After
    // the setup dialog's Device tab has shown them and the library has been
    // unloaded, nothing the module keeps still points there: reading the log,
    // the information text and the listing does not fault (nor does the exit).
    void driverTextsOutliveTheLibrary()
    {
        const QString folder = m_dir.filePath("images-texts");
        hostCommand({"/image_path", folder});
        useBusyDriver("texts");
        QStringList kept;
        {
            MainWindow window(nullptr, services());
            QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
            QTRY_VERIFY_WITH_TIMEOUT(!window.log().lines().filter("Busy driver: unit ready").isEmpty(), 5000);
            QVERIFY(busyDriverMapped());

            bool deviceTabShown = false;
            QTimer::singleShot(300, this, [&deviceTabShown] {
                auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!dialog)
                    return;
                auto* tabs = dialog->findChild<QTabWidget*>("tabWidget");
                QWidget* device = dialog->findChild<QWidget*>("tab");
                if (tabs && device) {
                    tabs->setCurrentWidget(device);
                    deviceTabShown = true;
                }
                QTimer::singleShot(300, dialog, &QDialog::reject);
            });
            window.doSetup();
            QVERIFY(deviceTabShown);

            window.restartTest();
            QVERIFY(!window.session().isLoaded());
            // Unloaded: the driver left nothing behind (else the log says what).
            QTRY_VERIFY2_WITH_TIMEOUT(!busyDriverMapped(),
                                      qPrintable(window.log().lines().filter("stays loaded").join('\n')), 3000);

            kept = window.log().lines();
            kept << window.manualStep().readData();
            QVERIFY(kept.join('\n').contains("Busy driver: unit ready"));
            QVERIFY(window.manualStep().readData().contains("BUSY0001"));
            QTest::qWait(100);
        }
        // The lines outlive the window as well.
        int characters = 0;
        for (const QString& line : qAsConst(kept))
            characters += line.toUtf8().size();
        QVERIFY(characters > 0);
    }

    // 20 000 statuses in one burst from the unit's thread: each is handled to
    // its end before the next (no handler nested in another, so no stack to
    // overflow), and the cycle goes on to the image that follows.
    void statusFloodFromAThread()
    {
        const QString folder = m_dir.filePath("images-flood");
        hostCommand({"/image_path", folder});
        useBusyDriver("flood");
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(count(folder, "*.NFT"), 1, 60000);
        QCOMPARE(window.session().statusBacklogHighWater(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
        QVERIFY(m_messages.isEmpty());
    }

    // An empty image is the driver's failed read-out, not a full disk: it is
    // logged, nothing is stored for it, and the next exposure is stored.
    void emptyImageFromTheDriver()
    {
        const QString folder = m_dir.filePath("images-empty");
        hostCommand({"/image_path", folder});
        useBusyDriver("null");
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(count(folder, "*.NFT"), 1, 15000);
        QVERIFY2(m_messages.isEmpty(), qPrintable(m_messages.join('\n')));
        // (Sets kept aside by the earlier cases are retried at start and may
        // still fail for their own folders: only this folder counts here.)
        const QStringList lines = window.log().lines();
        QVERIFY(!lines.filter("empty image").isEmpty());
        const QStringList unstored = lines.filter("could not be stored").filter(QDir::toNativeSeparators(folder));
        QVERIFY2(unstored.isEmpty(), qPrintable(unstored.join('\n')));
        QVERIFY(lines.filter("FSM changes to NoSpace").isEmpty());
        verifyAcquisitions(folder);
    }

    // The unit reports Error and takes up an exposure by itself: the restart
    // asked for meanwhile waits until the image has been delivered, then
    // unloads the library.
    void restartWaitsForTheExposure()
    {
        const QString folder = m_dir.filePath("images-recover");
        hostCommand({"/image_path", folder});
        qputenv("KRIX_BUSY_HOLD_MS", "1500");
        useBusyDriver("recover");
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Integrating), 15000);
        QVERIFY(!window.log().lines().filter("FSM changes to Error").isEmpty());
        window.restartTest();
        QTest::qWait(700);
        QVERIFY2(window.session().isLoaded(), "the library was unloaded under an exposure");
        QTRY_COMPARE_WITH_TIMEOUT(count(folder, "*.NFT"), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!window.session().isLoaded(), 3000);
        QVERIFY(!window.log().lines().filter("Restart deferred").isEmpty());
        verifyAcquisitions(folder);
        qunsetenv("KRIX_BUSY_HOLD_MS");
    }

    // A folder from the host that cannot take images is the one in use all
    // the same: its failure shows (NoSpace and the message), at the first
    // start as at a later one, and nothing goes to another folder.
    void unusableFolderFromTheHost_data()
    {
        QTest::addColumn<bool>("laterStart");
        QTest::newRow("first start") << false;
        QTest::newRow("later start, while armed") << true;
    }
    void unusableFolderFromTheHost()
    {
        QFETCH(bool, laterStart);
        const QString previous = m_dir.filePath(laterStart ? "images-previous-later" : "images-previous-first");
        const QString blocked = m_dir.filePath(laterStart ? "not-a-folder-later" : "not-a-folder-first");
        {
            QFile file(blocked);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        configure("ExposeDelayMs=0\nTriggerFile=" + m_trigger + "\n");
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        hostCommand({"/image_path", laterStart ? previous : blocked});
        MainWindow window(nullptr, services());
        if (laterStart) {
            QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
            QVERIFY(m_messages.isEmpty());
            const QJsonDocument command =
                QVeltraHelper::parseCommandLine({"KRIX", "/patient", "Next", "/image_path", blocked});
            store->commandLineReceived(QString::fromUtf8(command.toJson()));
            window.commandLineReceived(QString::fromUtf8(command.toJson()));
            // Checked off the window thread: the units stop once it has failed.
            QTRY_VERIFY_WITH_TIMEOUT(!window.session().isLoaded(), 15000);
        }
        QCOMPARE(store->imageFolder(), QFileInfo(blocked).absoluteFilePath());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(NoSpace), 15000);
        QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 1, 3000);
        QVERIFY2(m_messages.first().startsWith("error|New images cannot be written into the image folder"), qPrintable(m_messages.first()));
        expose();
        QTest::qWait(300);
        QCOMPARE(count(previous, "*.NFT"), 0);
        QCOMPARE(count(store->defaultImagePath(), "*.NFT"), 0);
    }

    // Driver libraries without some of the four entry points: the module goes
    // as far as the library lets it, and restarting it (which unloads and loads
    // the library again) neither crashes nor loses the units.
    void driverMissingExports_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("listed");      // units the setup dialog lists, -1: no listing
        QTest::addColumn<bool>("fileNames");  // the setup dialog knows each unit's library
        QTest::newRow("all four") << "complete" << int(Armed) << 1 << true;
        QTest::newRow("no enumVELTRAHardware") << "noenum" << int(Armed) << -1 << false;
        QTest::newRow("no reenumVELTRAHardware") << "noreenum" << int(NoHardware) << 1 << true;
        QTest::newRow("no resetVELTRAHardware") << "noreset" << int(Armed) << 1 << true;
        QTest::newRow("no getVELTRALibraries") << "nolibraries" << int(Armed) << 1 << false;
        QTest::newRow("no export at all") << "none" << int(NoHardware) << -1 << false;
    }
    void driverMissingExports()
    {
        QFETCH(QString, variant);
        QFETCH(int, status);
        QFETCH(int, listed);
        QFETCH(bool, fileNames);
        KrixBaseDirectory::setOverride(QStringLiteral(KRIX_FAULTY_DRIVERS) + "/" + variant);
        {
            MainWindow window(nullptr, services());
            QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), status, 15000);
            QCOMPARE(int(window.form()->jaugeWidget->currentStatus()), status);

            const auto listing = window.session().listUnits();
            QCOMPARE(listing.has_value() ? listing->size() : -1, listed);
            if (listing && !listing->isEmpty())
                QCOMPARE(!listing->first().libraryFileName.isEmpty(), fileNames);

            window.restartTest();
            QVERIFY(!window.session().isLoaded());
            QTest::qWait(200); // a unit left running in unloaded code would fault here
            window.startupTest();
            QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), status, 15000);
        }
        QTest::qWait(200);
    }

    // Units that are gone before the module wires them, or go right after.
    void unitsThatVanish_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("extra");
        QTest::newRow("deleted before the module sees it") << "deleted" << QString();
        QTest::newRow("null entry") << "null" << QString();
        QTest::newRow("deleted right after wiring") << "later" << "Leaving initialised";
    }
    void unitsThatVanish()
    {
        QFETCH(QString, mode);
        QFETCH(QString, extra);
        qputenv("KRIX_FAULTY_UNITS", mode.toLatin1());
        KrixBaseDirectory::setOverride(QStringLiteral(KRIX_FAULTY_DRIVERS) + "/complete");
        MainWindow window(nullptr, services());
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
        const QStringList lines = window.log().lines();
        QCOMPARE(lines.filter("Faulty unit initialised").size(), 1);
        QCOMPARE(lines.filter("initialised").size(), extra.isEmpty() ? 1 : 2);
        QVERIFY(lines.filter("is not a hardware unit").isEmpty());

        // Enumerating for the restart meets the gone unit again.
        window.restartTest();
        QVERIFY(!window.session().isLoaded());
        window.startupTest();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.session().currentStatus()), int(Armed), 15000);
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
