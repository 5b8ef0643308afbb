#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QtTest>

#include <signal.h>

#include "acquisition/acquisitionwriter.h"
#include "acquisition/nfowatcher.h"
#include "acquisition/rebuildlauncher.h"
#include "acquisition/tiffwriter.h"
#include "acquisition/unfinishedsets.h"
#include "config/qveltranev5uparameters.h"
#include "core/basedirectoryoverride.h"
#include "core/parameterfile.h"
#include "core/rebuildarguments.h"
#include "testsupport.h"

Q_DECLARE_METATYPE(QVeltraSectionMap)

// The module's side of the rebuild tool: every run watched (its lines, its
// exit status, a failure shown once), runs that outlive the module, the sets a
// killed run left unfinished, the sidecar bound shared with the tool, and the
// NFO count of the image folder.
class TestRebuildLauncher : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    // A stand-in for the tool: a shell script.
    QString script(const QString& name, const QString& body)
    {
        const QString path = m_dir.filePath(name);
        writeBytes(path, ("#!/bin/sh\n" + body + "\n").toUtf8());
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return path;
    }

    static QImage gray16(int width, int height)
    {
        QImage image(width, height, QImage::Format_Grayscale16);
        for (int y = 0; y < height; ++y) {
            auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                line[x] = quint16(x * 131 + y * 7);
        }
        return image;
    }

    // One acquisition written as the module writes it, in folder.
    static AcquisitionWriter::Result storeSet(const QString& folder, const QString& patientName = "Mme Anne Test")
    {
        AcquisitionWriter::Context c;
        c.imageFolder = folder;
        c.patientId = "P1";
        c.patientName = patientName;
        c.doctorName = "Dr Petit Jean";
        return AcquisitionWriter(c).write(gray16(160, 120), QImage(),
                                          "[SENSOR]\r\nType=KRX-S2\r\n[ACQUISITION]\r\nEnergy=41000\r\n");
    }

    struct Watched
    {
        QStringList lines;
        QStringList shown;
        QList<int> exits;
    };
    static void watch(RebuildLauncher& launcher, Watched& w)
    {
        connect(&launcher, &RebuildLauncher::logLine, [&w](const QString& line) { w.lines << line; });
        connect(&launcher, &RebuildLauncher::finished, [&w](const QString&, int code) { w.exits << code; });
        launcher.setNotifier([&w](const QString& title, const QString& text) { w.shown << title + "|" + text; });
    }

    static QVeltraNEV5UParameters& store() { return *QVeltraNEV5UParameters::instance(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        store().setValue("GUI", "ShowThumbnails", false);
        QVERIFY(QDir(m_dir.path()).mkpath("base"));
        KrixBaseDirectory::setOverride(m_dir.filePath("base"));
    }

    // What each run's end tells the log and the user.
    void runOutcomes_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("logged");
        QTest::addColumn<QString>("shown"); // empty: nothing shown
        QTest::newRow("success with warnings")
            << "echo 'KRIXRbld: warning: no dark image in the sidecar; no dark subtraction' >&2\n"
               "echo 'KRIXRbld: warning: no flat-field image in \"/c\"; no flat-field correction'\nexit 0"
            << 0
            << QStringList{"[darkOrange]Rebuild of a.NFT: warning: no dark image in the sidecar; no dark subtraction",
                           "[darkOrange]Rebuild of a.NFT: warning: no flat-field image in \"/c\"; no flat-field correction",
                           "finished (exit code 0)"}
            << QString();
        QTest::newRow("refused sidecar")
            << "echo 'KRIXRbld: error: sidecar \"a.NFT\" is larger than 4194304 bytes' >&2\nexit 2" << 2
            << QStringList{"[bold,red]Rebuild of a.NFT: error: sidecar \"a.NFT\" is larger than 4194304 bytes",
                           "[bold,red]The rebuild tool failed on"}
            << "failed on %1 (exit code 2).\nsidecar \"a.NFT\" is larger than 4194304 bytes";
        QTest::newRow("silent failure") << "exit 5" << 5 << QStringList{"(exit code 5)"} << "(exit code 5).";
        QTest::newRow("crash") << "kill -SEGV $$" << -1 << QStringList{"ended abnormally"} << "ended abnormally";
    }
    void runOutcomes()
    {
        QFETCH(QString, body);
        QFETCH(int, exitCode);
        QFETCH(QStringList, logged);
        QFETCH(QString, shown);
        const QString nft = m_dir.filePath("a.NFT");
        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        launcher.setProgram(script("tool.sh", body));
        // The runs are started and watched on another thread; what the launcher
        // tells still comes from its own.
        QSet<QThread*> toldOn;
        connect(&launcher, &RebuildLauncher::finished, [&] { toldOn << QThread::currentThread(); });
        connect(&launcher, &RebuildLauncher::logLine, [&] { toldOn << QThread::currentThread(); });
        QVERIFY(launcher.start(store(), nft, "KRX-S2").isEmpty());
        // Not waited for: a run that was would have ended inside start().
        QVERIFY(w.exits.isEmpty());
        QCOMPARE(launcher.running(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 1, 10000);
        QCOMPARE(w.exits.first(), exitCode);
        QCOMPARE(launcher.running(), 0);
        QCOMPARE(toldOn, QSet<QThread*>{QThread::currentThread()});
        for (const QString& line : logged)
            QVERIFY2(!w.lines.filter(line).isEmpty(), qPrintable(line + "\n" + w.lines.join('\n')));
        if (shown.isEmpty()) {
            QVERIFY(w.shown.isEmpty());
        } else {
            QCOMPARE(w.shown.size(), 1);
            QVERIFY2(w.shown.first().startsWith(RebuildLauncher::failureTitle() + "|"), qPrintable(w.shown.first()));
            const QString expected = shown.contains("%1") ? shown.arg(QDir::toNativeSeparators(nft)) : shown;
            QVERIFY2(w.shown.first().contains(expected), qPrintable(w.shown.first()));
        }
        // Its messages went to a file of its own, which is gone with the run.
        QCOMPARE(QDir(QDir::tempPath()).entryList({"KRIXRbld-*"}, QDir::Files).size(), 0);
    }

    void programThatCannotStart()
    {
        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        const QString notExecutable = m_dir.filePath("plain.txt");
        writeBytes(notExecutable, "not a program");
        launcher.setProgram(notExecutable);
        launcher.start(store(), m_dir.filePath("b.NFT"), "KRX-S2");
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 1, 10000);
        QCOMPARE(w.exits.first(), -1);
        QCOMPARE(w.shown.size(), 1);
        QVERIFY(w.shown.first().contains("could not be started"));
    }

    // While one failure is on the screen, the next ones are summed up in one
    // message after it instead of piling up.
    void failuresDoNotPileUp()
    {
        RebuildLauncher launcher;
        QStringList shown;
        int depth = 0;
        int deepest = 0;
        launcher.setNotifier([&](const QString&, const QString& text) {
            deepest = qMax(deepest, ++depth);
            shown << text;
            if (shown.size() == 1)
                QTest::qWait(1500); // the user reads the first message
            --depth;
        });
        QSignalSpy finished(&launcher, &RebuildLauncher::finished);
        launcher.setProgram(script("fails.sh", "exit 3"));
        for (int i = 0; i < 4; ++i)
            launcher.start(store(), m_dir.filePath(QString("f%1.NFT").arg(i)), "KRX-S2");
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 4, 10000);
        QCOMPARE(deepest, 1);
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown.last().contains("3 more"), qPrintable(shown.last()));
    }

    // The module closing lets running tools finish: nothing is killed, and
    // their writes do not fail for lack of a reader.
    void runsOutliveTheLauncher()
    {
        const QString marker = m_dir.filePath("finished-after-close");
        const QString program = script("slow.sh", "sleep 2\necho 'KRIXRbld: warning: late line'\necho done > '"
                                                      + marker + "'");
        {
            RebuildLauncher launcher;
            launcher.setProgram(program);
            launcher.start(store(), m_dir.filePath("slow.NFT"), "KRX-S2");
            QTest::qWait(200);
            QCOMPARE(launcher.running(), 1);
        }
        // Neither killed nor waited for: the module's close is not held up.
        QVERIFY(!QFile::exists(marker));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(marker), 10000);
        QCOMPARE(KrixTest::fileBytes(marker), QByteArray("done\n"));
    }

    // The real tool, on a set the module wrote: its warnings reach the log and
    // the run succeeds. The patient's name is as long as a 16 MiB parameter
    // file can make it; the sidecar is cut to the tool's limit, with a log line.
    void realToolOnAnOverlongRecord()
    {
        const QString tool = KrixTest::binDir() + "/KRIXRbld";
        if (!QFile::exists(tool))
            QSKIP("the rebuild tool is not built");
        QTemporaryDir images;
        const AcquisitionWriter::Result set = storeSet(images.path(), QString(3000000, QChar(0x00e9)));
        QVERIFY(set.nftWritten);
        QVERIFY2(!set.notes.filter("PATIENT/Name holds 3000000 characters").isEmpty(),
                 qPrintable(set.notes.join('\n')));
        QVERIFY(QFileInfo(set.nftPath).size() <= SidecarLimits::maxBytes);

        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        launcher.setProgram(tool);
        launcher.start(store(), set.nftPath, "KRX-S2");
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 1, 20000);
        QCOMPARE(w.exits.first(), 0);
        QVERIFY(w.shown.isEmpty());
        QVERIFY2(!w.lines.filter("warning: no dark image").isEmpty(), qPrintable(w.lines.join('\n')));
        QVERIFY2(!w.lines.filter("warning: no flat-field image").isEmpty(), qPrintable(w.lines.join('\n')));
        const QString nfo = QDir(images.path()).filePath(set.baseName + ".NFO");
        QCOMPARE(ParameterFile::readIni(nfo).value("PATIENT").value("Name").toString(),
                 QString(SidecarLimits::maxRecordField, QChar(0x00e9)));
    }

    void sidecarFitsTheToolsLimit_data()
    {
        QTest::addColumn<QVeltraSectionMap>("sections");
        QTest::addColumn<int>("notes");
        QVeltraSectionMap base;
        base["ACQUISITION"]["FileBIN"] = "/images/b.tif";
        base["ACQUISITION"]["Energy"] = "41000";
        base["PATIENT"]["Name"] = "Mme Anne Test";
        base["SENSOR"]["Type"] = "KRX-S2";
        QTest::newRow("ordinary") << base << 0;

        QVeltraSectionMap longName = base;
        longName["DOCTOR"]["Name"] = QString(5000, 'x'); // cut although the whole would fit
        QTest::newRow("long practitioner") << longName << 1;

        QVeltraSectionMap driverValue = base;
        driverValue["FLASH"]["Dump"] = QString(3 * 1024 * 1024, 'f');
        QTest::newRow("driver value of 3 M characters") << driverValue << 1;

        QVeltraSectionMap manyKeys = base;
        for (int i = 0; i < 3000; ++i)
            manyKeys["FLASH"][QString("K%1").arg(i)] = QString(1024, 'k');
        QTest::newRow("3000 keys of 1 K") << manyKeys << 11; // ten lines and a sum

        QVeltraSectionMap energy = base;
        energy["ACQUISITION"]["Energy"] = QString(3 * 1024 * 1024, '9');
        QTest::newRow("essential value") << energy << 1;

        QVeltraSectionMap section = base;
        section[QString(3 * 1024 * 1024, 'S')]["a"] = "b";
        QTest::newRow("section name") << section << 2; // its key, then itself

        QVeltraSectionMap surrogate = base;
        surrogate["PATIENT"]["Name"] = QString(SidecarLimits::maxRecordField - 1, 'a') + QString::fromUtf8("😀");
        QTest::newRow("surrogate pair at the cut") << surrogate << 1;
    }
    void sidecarFitsTheToolsLimit()
    {
        QFETCH(QVeltraSectionMap, sections);
        QFETCH(int, notes);
        QVeltraSectionMap fitted = sections;
        const QStringList lines = SidecarLimits::fit(fitted);
        QCOMPARE(lines.size(), notes);
        const QString text = QVeltraHelper::writeIni(fitted);
        QCOMPARE(SidecarLimits::nftBytes(fitted), qint64(AcquisitionWriter::nftBytes(text).size()));
        QVERIFY(SidecarLimits::nftBytes(fitted) <= SidecarLimits::maxBytes);
        if (notes == 0)
            QCOMPARE(fitted, sections);
        // What the module and the tool read stays.
        QCOMPARE(fitted["ACQUISITION"]["FileBIN"], sections["ACQUISITION"]["FileBIN"]);
        QCOMPARE(fitted["SENSOR"]["Type"], sections["SENSOR"]["Type"]);
        QVERIFY(text.isValidUtf16());
    }

    void unfinishedSetsFound()
    {
        QTemporaryDir images;
        const QString folder = images.path();
        const AcquisitionWriter::Result done = storeSet(folder);
        writeBytes(QDir(folder).filePath(done.baseName + ".NFO"), "x");
        const AcquisitionWriter::Result doneLower = storeSet(folder);
        writeBytes(QDir(folder).filePath(doneLower.baseName + ".nfo"), "x");
        const AcquisitionWriter::Result open1 = storeSet(folder);
        const AcquisitionWriter::Result open2 = storeSet(folder);
        const AcquisitionWriter::Result noRaw = storeSet(folder);
        QVERIFY(QFile::remove(noRaw.imagePath));
        // A link planted under a sidecar's name is no set of ours.
        QVERIFY(QFile::link(open1.nftPath, QDir(folder).filePath("planted.NFT")));
        writeBytes(QDir(folder).filePath("garbage.NFT"), "\xff\xfe\x00\xd8");

        QStringList found;
        for (const UnfinishedSets::Set& set : UnfinishedSets::find(folder)) {
            found << QFileInfo(set.nftPath).fileName();
            QCOMPARE(set.sensorType, QString("KRX-S2"));
        }
        QStringList expected{QFileInfo(open1.nftPath).fileName(), QFileInfo(open2.nftPath).fileName()};
        expected.sort();
        QCOMPARE(found, expected);
        QVERIFY(UnfinishedSets::find(QDir(folder).filePath("absent")).isEmpty());
    }

    // At start: the folder's unfinished sets are rebuilt by the real tool, a few
    // at a time, once; sets the module starts itself meanwhile are not doubled,
    // and sets written a moment ago (a run of the module of before may still
    // work on them) only once they have settled.
    void unfinishedSetsCompleted()
    {
        const QString tool = KrixTest::binDir() + "/KRIXRbld";
        if (!QFile::exists(tool))
            QSKIP("the rebuild tool is not built");
        QTemporaryDir images;
        QStringList bases;
        for (int i = 0; i < 5; ++i)
            bases << storeSet(images.path()).baseName;
        // Three of them were left by a module killed an hour ago.
        QStringList old;
        for (int i = 2; i < 5; ++i) {
            QFile nft(QDir(images.path()).filePath(bases[i] + ".NFT"));
            QVERIFY(nft.open(QIODevice::ReadWrite));
            QVERIFY(nft.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
            old << QDir::toNativeSeparators(nft.fileName());
        }
        RebuildLauncher launcher;
        launcher.setSettleTime(2000);
        Watched w;
        watch(launcher, w);
        launcher.setProgram(tool);
        int most = 0;
        connect(&launcher, &RebuildLauncher::logLine, [&] { most = qMax(most, launcher.running()); });
        QSignalSpy done(&launcher, &RebuildLauncher::recoveryDone);
        // One of them is this run's own, already on its way.
        launcher.start(store(), QDir(images.path()).filePath(bases.first() + ".NFT"), "KRX-S2");
        launcher.completeUnfinished(store(), images.path());
        launcher.completeUnfinished(store(), images.path());
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 30000);
        QTRY_COMPARE_WITH_TIMEOUT(launcher.running(), 0, 10000);
        QCOMPARE(w.exits, QList<int>({0, 0, 0, 0, 0}));
        QVERIFY(most <= 1 + RebuildLauncher::maxRecoveryRuns);
        for (const QString& base : bases)
            QVERIFY2(QFile::exists(QDir(images.path()).filePath(base + ".NFO")), qPrintable(base));
        QVERIFY2(!w.lines.filter("4 set(s)").isEmpty(), qPrintable(w.lines.join('\n')));
        const QStringList started = w.lines.filter("Rebuilding the unfinished set");
        QCOMPARE(started.size(), 4);
        // The old ones first, the fresh one once settled.
        for (int i = 0; i < 3; ++i)
            QVERIFY2(old.contains(started[i].section(' ', 4).chopped(1)), qPrintable(started[i]));
    }

    // The count follows the folder through deletion and re-creation, and a
    // hand-over to another folder, one that is only made later included.
    void nfoWatcherFollowsTheFolder()
    {
        QTemporaryDir root;
        const QString first = root.filePath("first");
        const QString second = root.filePath("second");
        QVERIFY(QDir().mkpath(first));
        writeBytes(first + "/a.NFO", "x");
        NfoWatcher watcher;
        watcher.setFolder(first);
        watcher.start();
        QTRY_COMPARE(watcher.count(), 1);
        writeBytes(first + "/b.NFO", "x");
        QTRY_COMPARE(watcher.count(), 2);

        QVERIFY(QDir(first).removeRecursively());
        QTRY_COMPARE(watcher.count(), 0);
        QVERIFY(QDir().mkpath(first));
        writeBytes(first + "/c.NFO", "x");
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), 1, 5000);
        writeBytes(first + "/d.NFO", "x");
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), 2, 5000);
        QVERIFY(watcher.isWatching());

        watcher.setFolder(second); // not there yet
        QTRY_COMPARE(watcher.count(), 0);
        QVERIFY(QDir().mkpath(second));
        writeBytes(second + "/e.NFO", "x");
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), 1, 5000);
        writeBytes(first + "/f.NFO", "x"); // the folder of before no longer counts
        writeBytes(second + "/g.NFO", "x");
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), 2, 5000);
        QTest::qWait(300);
        QCOMPARE(watcher.count(), 2);
    }
};

QTEST_GUILESS_MAIN(TestRebuildLauncher)
#include "tst_rebuildlauncher.moc"
