#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QtTest>

#include "e2ehost.h"

// The real KRIX when things go wrong around it: killed in the middle of an
// acquisition, or left with an image folder it can no longer write.
class TestE2ERecovery : public QObject
{
    Q_OBJECT

    static QByteArray digest(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        QCryptographicHash hash(QCryptographicHash::Sha1);
        hash.addData(&file);
        return hash.result();
    }

    // Every file of every complete acquisition in the folder, with its digest.
    static QHash<QString, QByteArray> completeSets(const QString& folder)
    {
        QHash<QString, QByteArray> files;
        for (const QString& nft : E2EHost::files(folder, "*.NFT")) {
            const QString base = QFileInfo(nft).completeBaseName();
            for (const QString& name : QDir(folder).entryList({base + "*"}, QDir::Files))
                files.insert(name, digest(QDir(folder).filePath(name)));
        }
        return files;
    }

    // Detached rebuild tools outlive a killed instance: wait until the folder
    // has not changed for a while.
    static bool waitUntilStill(E2EHost& host, const QString& folder)
    {
        QStringList last;
        int stillFor = 0;
        return host.waitFor(
            [&] {
                const QStringList now = QDir(folder).entryList(QDir::Files, QDir::Name);
                stillFor = now == last ? stillFor + 1 : 0;
                last = now;
                return stillFor >= 30; // 1.5 s
            },
            E2EHost::kEventMs);
    }

    // Sidecars that parse and name images that load, and sidecars that are
    // only there half: none of the latter may carry the sidecar's own name.
    static void verifyFolder(const QString& folder)
    {
        for (const QString& nft : E2EHost::files(folder, "*.NFT")) {
            const QString problem = E2EHost::checkAcquisition(QDir(folder).filePath(nft));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            const QString nfo = QDir(folder).filePath(QFileInfo(nft).completeBaseName() + ".NFO");
            if (QFile::exists(nfo)) {
                QCOMPARE(E2EHost::readSidecar(nfo).value("PATIENT").value("ID"),
                         E2EHost::readSidecar(QDir(folder).filePath(nft)).value("PATIENT").value("ID"));
            }
        }
    }

private slots:
    void initTestCase()
    {
        for (const char* binary : {"KRIX", "KRIXRbld", "VeltraXRayHardware.so"})
            QVERIFY2(QFile::exists(KrixTest::binDir() + "/" + binary), binary);
    }

    void killedDuringAcquisition()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        host.configureSimulator("ExposeDelayMs=40\nStepDelayMs=5\nImageWidth=600\nImageHeight=800\n");
        host.configureSettings("[GUI]\nShowThumbnails=false\n");
        const QString folder = host.path("images");

        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("kill delays drawn with seed %u", seed);
        QRandomGenerator random(seed);

        for (int round = 0; round < 3; ++round) {
            const int before = E2EHost::files(folder, "*.NFT").size();
            QProcess* krix = host.start({"/image_path", folder, "/patient", QString("Round%1").arg(round),
                                         "/idpatient", QString("R%1").arg(round), "/restart"});
            QVERIFY(host.waitForText(krix, "Command line received signaling"));
            QVERIFY(host.waitFor([&] { return E2EHost::files(folder, "*.NFT").size() >= before + 2; }, E2EHost::kEventMs));
            // Anywhere in the cycle: storing, rebuilding, arming.
            QTest::qWait(int(random.bounded(400u)));
            E2EHost::crash(krix);
            QCOMPARE(krix->exitStatus(), QProcess::CrashExit);
        }
        QVERIFY(waitUntilStill(host, folder));
        verifyFolder(folder);
        const QHash<QString, QByteArray> earlier = completeSets(folder);
        const int earlierSets = E2EHost::files(folder, "*.NFT").size();
        QVERIFY(earlierSets >= 6);
        // Leftovers of the kills carry no sidecar's name: a host never reads them.
        for (const QString& name : QDir(folder).entryList(QDir::Files))
            QVERIFY2(!name.endsWith(".NFO") || earlier.contains(name), qPrintable(name));

        // The next start takes the dead instance's place and acquires.
        QProcess* next = host.start({"/image_path", folder, "/patient", "After", "/idpatient", "A", "/restart"});
        QVERIFY(host.waitFor([&] { return E2EHost::files(folder, "*.NFT").size() >= earlierSets + 2; }, E2EHost::kEventMs));
        QVERIFY(next->state() == QProcess::Running);
        QVERIFY(!host.errorText(next).contains("Send command line to previous instance"));
        QCOMPARE(host.close(next), 0);
        QVERIFY(waitUntilStill(host, folder));

        verifyFolder(folder);
        for (auto it = earlier.begin(); it != earlier.end(); ++it)
            QVERIFY2(digest(QDir(folder).filePath(it.key())) == it.value(), qPrintable(it.key() + " changed"));
        int after = 0;
        for (const QString& nft : E2EHost::files(folder, "*.NFT")) {
            if (E2EHost::readSidecar(QDir(folder).filePath(nft)).value("PATIENT").value("ID") == "A")
                ++after;
        }
        QVERIFY(after >= 2);
    }

    // The host can always end the module, even while a message about the
    // image folder waits for a click that will never come.
    void closeEndsInstanceShowingDiskMessage()
    {
        E2EHost host;
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\n");
        // Nothing can be created in /proc/self, not even by root.
        QProcess* krix = host.start({"/image_path", "/proc/self", "/restart"});
        QVERIFY(host.waitFor([&] { return QFile::exists(host.warningPath()); }, E2EHost::kEventMs));
        QCOMPARE(host.close(krix), 0);
    }

    // Driver faults seen from the host: the module stays up, keeps what it
    // was given, and ends cleanly on "/close", threads of the driver included.
    void driverFaults_data()
    {
        QTest::addColumn<QString>("simulator");
        QTest::addColumn<QString>("logged");
        QTest::addColumn<int>("stored");
        QTest::newRow("every request refused") << "RejectRequests=1\n" << "FSM status rejected" << 0;
        QTest::newRow("error after an image, unit in a thread")
            << "ErrorAfterImages=1\nWorkerThread=1\n" << "FSM changes to Error" << 1;
        QTest::newRow("no unit") << "NoHardware=1\n" << "FSM changes to NoHardware" << 0;
    }
    void driverFaults()
    {
        QFETCH(QString, simulator);
        QFETCH(QString, logged);
        QFETCH(int, stored);
        E2EHost host;
        host.configureSimulator("ExposeDelayMs=50\nStepDelayMs=5\nImageWidth=200\nImageHeight=300\n" + simulator);
        host.configureSettings("[OUTPUT]\nLogLevel=2\n[GUI]\nShowThumbnails=false\n");
        const QString folder = host.path("images");
        QProcess* krix = host.start({"/image_path", folder, "/restart"});
        QVERIFY(host.waitForText(krix, "Command line received signaling"));
        // The warning file comes with Error and NoHardware; a refusal leaves no
        // trace outside until the end. Then time for a few cycles.
        if (!logged.contains("rejected"))
            QVERIFY(host.waitFor([&] { return QFile::exists(host.warningPath()); }, E2EHost::kEventMs));
        QVERIFY(host.waitFor([&] { return E2EHost::files(folder, "*.NFT").size() >= stored; }, E2EHost::kEventMs));
        QTest::qWait(3000);
        QVERIFY(krix->state() == QProcess::Running);
        QCOMPARE(host.close(krix), 0);
        QVERIFY2(host.logText().contains(logged), qPrintable(logged));
        QCOMPARE(E2EHost::files(folder, "*.NFT").size(), stored);
        verifyFolder(folder);
    }

    void folderUnusableDuringAcquisition_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("image folder moved to /proc/self") << "proc";
        QTest::newRow("image folder replaced by a file") << "file";
    }
    void folderUnusableDuringAcquisition()
    {
        QFETCH(QString, how);
        E2EHost host;
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\nImageWidth=200\nImageHeight=300\n");
        host.configureSettings("[OUTPUT]\nLogLevel=2\n[GUI]\nShowThumbnails=false\n");
        const QString folder = host.path("images");
        QProcess* krix = host.start({"/image_path", folder, "/idpatient", "P1", "/restart"});
        QVERIFY(host.waitFor([&] { return E2EHost::files(folder, "*.NFT").size() >= 2; }, E2EHost::kEventMs));

        QString kept = folder;
        if (how == "proc") {
            QCOMPARE(host.handOver({"/image_path", "/proc/self"}), 0);
        } else {
            kept = folder + ".moved";
            QVERIFY(QDir().rename(folder, kept));
            host.writeFile("images", "not a folder");
        }
        QVERIFY(host.waitFor([&] { return QFile::exists(host.warningPath()); }, E2EHost::kEventMs));
        // Time for several cycles: a sensor armed again would expose again.
        QTest::qWait(2000);
        QVERIFY(krix->state() == QProcess::Running);
        QCOMPARE(host.close(krix), 0);

        const QString log = host.logText();
        const int noSpace = log.lastIndexOf("FSM changes to NoSpace");
        QVERIFY2(noSpace > 0, "the status says the folder cannot be used");
        QVERIFY2(!log.mid(noSpace).contains("FSM changes to Armed"), "the sensor is not armed again");
        verifyFolder(kept);
        QCOMPARE(QDir(kept).entryList({"*.NFT.*", "*.NFO.*", "*.tmp"}, QDir::Files | QDir::Hidden).size(), 0);
        const int stored = E2EHost::files(kept, "*.NFT").size();
        const QString recovery = host.path("data/VELTRA/KRIX/Recovery");
        const QStringList keptSets = E2EHost::files(recovery, "*.NFT");
        // No image is lost: what did not reach the folder is kept in the user's
        // data folder with its whole sidecar, and no exposure follows it.
        if (how == "proc") {
            // A folder handed over is checked at once: the sensor is stopped
            // before it exposes for it, unless an exposure was under way.
            QVERIFY(log.contains("cannot take images"));
            QVERIFY2(keptSets.size() <= 1, qPrintable(keptSets.join(' ')));
            QCOMPARE(log.count("delivered image"), stored + keptSets.size());
            if (keptSets.isEmpty())
                return;
        } else {
            // (Its unit's own "delivered" line may come after the close, when
            // nothing of the unit is listened to any more.)
            QCOMPARE(log.count("no rebuild for it"), 1);
            QCOMPARE(keptSets.size(), 1);
            const int delivered = log.count("delivered image");
            QVERIFY2(delivered == stored + 1 || delivered == stored, qPrintable(QString::number(delivered)));
        }
        QVERIFY(log.contains("is kept in " + recovery));
        const QString keptNft = QDir(recovery).filePath(keptSets.first());
        QCOMPARE(E2EHost::readSidecar(keptNft).value("PATIENT").value("ID"), QString("P1"));
        QCOMPARE(E2EHost::checkAcquisition(keptNft), QString());
        if (how != "file")
            return;

        // The folder comes back; the next start stores the kept set there and
        // rebuilds it, as if it had never failed.
        QVERIFY(QFile::remove(folder));
        QVERIFY(QDir().rename(kept, folder));
        QProcess* next = host.start({"/image_path", folder, "/idpatient", "P2", "/restart"});
        const QString base = QFileInfo(keptSets.first()).completeBaseName();
        QVERIFY(host.waitFor([&] { return QFile::exists(QDir(folder).filePath(base + ".NFO")); }, E2EHost::kEventMs));
        QCOMPARE(host.close(next), 0);
        QVERIFY(waitUntilStill(host, folder));
        verifyFolder(folder);
        const QString nft = QDir(folder).filePath(base + ".NFT");
        QCOMPARE(E2EHost::readSidecar(nft).value("PATIENT").value("ID"), QString("P1"));
        QCOMPARE(E2EHost::checkAcquisition(nft), QString());
        QCOMPARE(E2EHost::files(recovery, "*").size(), 0);
        QVERIFY(host.logText().contains("is now stored in"));
    }
};

QTEST_GUILESS_MAIN(TestE2ERecovery)
#include "tst_e2e_recovery.moc"
