#include <QDir>
#include <QFile>
#include <QtTest>

#include <signal.h>

#include "e2ehost.h"

// The real KRIX with a rebuild tool that fails or is killed: what the tool
// says reaches KRIX.log, and a set the tool never finished is completed at the
// next start.
class TestE2ERebuild : public QObject
{
    Q_OBJECT

    static void replaceTool(const QString& bin, const QByteArray& script)
    {
        const QString tool = bin + "/KRIXRbld";
        QFile::remove(tool);
        QFile file(tool);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

private slots:
    void initTestCase()
    {
        for (const char* binary : {"KRIX", "KRIXRbld", "VeltraXRayHardware.so"})
            QVERIFY2(QFile::exists(KrixTest::binDir() + "/" + binary), binary);
    }

    // A tool that refuses the sidecar: every exposure used to "succeed" with
    // no NFO and no word. Now the log holds the tool's own words and the failure.
    void failingToolReachesTheLog()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const QString bin = host.path("bin");
        QVERIFY(E2EHost::copyBin(bin));
        const QString ran = host.path("tool-ran");
        replaceTool(bin, "echo 'KRIXRbld: warning: no dark image in the sidecar; no dark subtraction'\n"
                         "echo 'KRIXRbld: error: sidecar refused by the stand-in' >&2\ntouch '"
                             + ran.toUtf8() + "'\nexit 2");
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\nMaxImages=1\nImageWidth=200\nImageHeight=300\n");
        host.configureSettings("[OUTPUT]\nLogLevel=1\n[GUI]\nShowThumbnails=false\n");
        const QString folder = host.path("images");
        QProcess* krix = host.start({"/image_path", folder, "/restart"}, bin + "/KRIX");
        QVERIFY(host.waitFor([&] { return QFile::exists(ran); }, E2EHost::kEventMs));
        // The module has heard of the run's end once it logs the failure.
        QVERIFY2(host.waitFor([&] { return host.logText().contains("The rebuild tool failed on"); }),
                 qPrintable(host.logText()));
        // The failure's message box waits for a click; the host still ends the module.
        QCOMPARE(host.close(krix), 0);

        const QString nft = E2EHost::files(folder, "*.NFT").first();
        const QString log = host.logText();
        QVERIFY2(log.contains("Rebuild of " + nft + ": error: sidecar refused by the stand-in"), qPrintable(log));
        QVERIFY(log.contains("Rebuild of " + nft + ": warning: no dark image in the sidecar"));
        QVERIFY(log.contains("The rebuild tool failed on " + QDir(folder).filePath(nft) + " (exit code 2)."));
        QCOMPARE(E2EHost::files(folder, "*.NFO").size(), 0);
    }

    // Rebuilds killed with the module (a session end, a power cut) leave sets
    // without NFO; the next start completes them with the real tool.
    void killedRebuildCompletedAtNextStart()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const QString bin = host.path("bin");
        QVERIFY(E2EHost::copyBin(bin));
        const QString pids = host.path("tool-pids");
        replaceTool(bin, "echo $$ >> '" + pids.toUtf8() + "'\nexec sleep 60");
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\nMaxImages=2\nImageWidth=200\nImageHeight=300\n");
        host.configureSettings("[OUTPUT]\nLogLevel=1\n[GUI]\nShowThumbnails=false\n");
        const QString folder = host.path("images");

        QProcess* krix = host.start({"/image_path", folder, "/idpatient", "K1", "/restart"}, bin + "/KRIX");
        QVERIFY(host.waitFor([&] { return KrixTest::fileBytes(pids).count('\n') == 2; }, E2EHost::kEventMs));
        E2EHost::crash(krix);
        for (const QByteArray& pid : KrixTest::fileBytes(pids).split('\n')) {
            if (!pid.isEmpty())
                ::kill(pid_t(pid.toInt()), SIGKILL);
        }
        const QStringList nfts = E2EHost::files(folder, "*.NFT");
        QCOMPARE(nfts.size(), 2);
        QCOMPARE(E2EHost::files(folder, "*.NFO").size(), 0);

        // The next morning: a set written a moment ago might still be in the
        // hands of a run of the module of before, and is left to settle.
        for (const QString& nft : nfts) {
            QFile file(QDir(folder).filePath(nft));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-12 * 3600), QFileDevice::FileModificationTime));
        }
        QFile::remove(bin + "/KRIXRbld");
        QVERIFY(QFile::copy(KrixTest::binDir() + "/KRIXRbld", bin + "/KRIXRbld"));
        host.configureSimulator("NoHardware=1\n");
        QProcess* next = host.start({"/image_path", folder, "/restart"}, bin + "/KRIX");
        QVERIFY2(host.waitFor([&] { return E2EHost::files(folder, "*.NFO").size() == 2; }, E2EHost::kEventMs),
                 qPrintable(host.errorText(next)));
        // Both runs of the tool have ended once the module logs their ends.
        QVERIFY2(host.waitFor([&] { return host.logText().count("finished (exit code 0)") == 2; }),
                 qPrintable(host.logText()));
        QCOMPARE(host.close(next), 0);

        for (const QString& nft : nfts) {
            const QString nfo = QDir(folder).filePath(QFileInfo(nft).completeBaseName() + ".NFO");
            QCOMPARE(E2EHost::readSidecar(nfo).value("PATIENT").value("ID").toString(), QString("K1"));
        }
        const QString log = host.logText();
        QVERIFY2(log.contains("2 set(s) in " + folder + " have no NFO"), qPrintable(log));
        QCOMPARE(log.count("Rebuilding the unfinished set"), 2);
    }
};

QTEST_GUILESS_MAIN(TestE2ERebuild)
#include "tst_e2e_rebuild.moc"
