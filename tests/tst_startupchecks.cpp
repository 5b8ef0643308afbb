/*
 * Tests the checks made on the image folder and the notice built from their result. The check
 * functions take a folder and a free-space probe; the test probes return fixed byte counts, so the
 * 100 MiB rule can be driven to its edges without a real disk. The probe file test.fil is still
 * written for real into temporary folders. examine and examineStorage fill a Report with problem,
 * folder, free and needed bytes. StorageNotice turns that Report into the user's text and a log
 * line, and also decides whether it is worth telling again. bytesAvailable, the real probe, is
 * compared against QStorageInfo.
 */
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QtTest>

#include "acquisition/startupchecks.h"
#include "acquisition/storagenotice.h"
#include "testsupport.h"

// The image folder's checks before the driver is loaded: the free-space rule,
// the probe file, and which of the two an image that failed to store points at;
// what the user is told of a failure, and when.
class TestStartupChecks : public QObject
{
    Q_OBJECT

    static StartupChecks::FreeSpaceProbe reporting(qint64 bytes)
    {
        // Ignores the folder asked about and always answers the given count; -1 plays a failed
        // query.
        return [bytes](const QString&) { return bytes; };
    }

private slots:
    void freeSpaceRule_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("problem");
        // 104857600 is 100 × 1024 × 1024. The rule needs strictly more than that, so the exact
        // amount fails and one byte more passes.
        QTest::newRow("exactly 100 MiB") << qint64(104857600) << int(StartupChecks::Problem::NotEnoughSpace);
        QTest::newRow("one byte more") << qint64(104857601) << int(StartupChecks::Problem::None);
        // A failed query (-1) counts as too little space, never as enough.
        QTest::newRow("query failed") << qint64(-1) << int(StartupChecks::Problem::NotEnoughSpace);
        QTest::newRow("nothing") << qint64(0) << int(StartupChecks::Problem::NotEnoughSpace);
        QTest::newRow("plenty") << (qint64(1) << 40) << int(StartupChecks::Problem::None);
    }
    void freeSpaceRule()
    {
        QFETCH(qint64, free);
        QFETCH(int, problem);
        QTemporaryDir folder;
        QString asked;
        // The probe records which folder it was asked about, so the test can check that the folder
        // passed in is the one measured.
        const StartupChecks::Problem got = StartupChecks::check(folder.path(), [&asked, free](const QString& f) {
            asked = f;
            return free;
        });
        QCOMPARE(int(got), problem);
        QCOMPARE(asked, folder.path());
        // Without enough space the probe file is not tried.
        QCOMPARE(QFile::exists(folder.filePath("test.fil")), problem == int(StartupChecks::Problem::None));
    }

    // The probe file holds exactly "test" afterwards, whatever was there.
    void probeFileIsTruncated()
    {
        QTemporaryDir folder;
        QFile old(folder.filePath("test.fil"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        // This content is longer than "test", so without truncation leftover bytes would follow
        // the new probe text.
        old.write("left over from an older, longer probe");
        old.close();
        QCOMPARE(int(StartupChecks::check(folder.path(), reporting(qint64(1) << 40))),
                 int(StartupChecks::Problem::None));
        QCOMPARE(KrixTest::fileBytes(folder.filePath("test.fil")), QByteArray("test"));
    }

    void unwritableFolders_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("a folder stands where the probe goes") << "blocked";
        QTest::newRow("the folder does not exist") << "missing";
        QTest::newRow("a folder no file can be created in") << "/proc/self";
    }
    void unwritableFolders()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        // Absolute rows are used as they stand; the others are made inside the temporary folder,
        // so "missing" never exists.
        QString folder = where.startsWith('/') ? where : dir.filePath(where);
        if (where == "blocked")
            QVERIFY(QDir(folder).mkpath("test.fil")); // even root cannot open a folder as a file
        // The probe reports 1 TiB, so the space rule passes and only writing the probe file can
        // fail.
        QCOMPARE(int(StartupChecks::check(folder, reporting(qint64(1) << 40))),
                 int(StartupChecks::Problem::NotWriteable));
    }

    void storageProblem_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("problem");
        // In these rows the answer follows the free space alone: at the limit or unknown it is
        // space, and with room enough it is writing.
        QTest::newRow("full") << qint64(104857600) << int(StartupChecks::Problem::NotEnoughSpace);
        QTest::newRow("cannot tell") << qint64(-1) << int(StartupChecks::Problem::NotEnoughSpace);
        QTest::newRow("room enough: not writable") << qint64(104857601) << int(StartupChecks::Problem::NotWriteable);
    }
    void storageProblem()
    {
        QFETCH(qint64, free);
        QFETCH(int, problem);
        QCOMPARE(int(StartupChecks::storageProblem(QStringLiteral("/x"), reporting(free))), problem);
    }

    // The report carries what the message names: the folder and both sizes.
    void examineReportsTheFacts()
    {
        QTemporaryDir folder;
        // 5 MiB is below the rule, and neededBytes reports the constant the rule compares against.
        StartupChecks::Report full = StartupChecks::examine(folder.path(), reporting(5 * 1024 * 1024));
        QCOMPARE(int(full.problem), int(StartupChecks::Problem::NotEnoughSpace));
        QCOMPARE(full.folder, folder.path());
        QCOMPARE(full.freeBytes, qint64(5 * 1024 * 1024));
        QCOMPARE(full.neededBytes, StartupChecks::kMinimumFreeBytes);
        const QString missing = folder.filePath("missing");
        // A missing folder with ample space is reported as unwritable, and the Report still names
        // that folder.
        const StartupChecks::Report unwritable = StartupChecks::examine(missing, reporting(qint64(1) << 40));
        QCOMPARE(int(unwritable.problem), int(StartupChecks::Problem::NotWriteable));
        QCOMPARE(unwritable.folder, missing);
        // An unknown size is kept as -1 in freeBytes, which is what lets the notice say the size
        // cannot be read.
        const StartupChecks::Report stored = StartupChecks::examineStorage(missing, reporting(-1));
        QCOMPARE(int(stored.problem), int(StartupChecks::Problem::NotEnoughSpace));
        QCOMPARE(stored.freeBytes, qint64(-1));
    }

    void noticeText_data()
    {
        QTest::addColumn<int>("problem");
        QTest::addColumn<qint64>("free");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QStringList>("says");
        const QString next = "then double-click the gauge to resume";
        // 37 MiB plus 5 bytes shows as "37 MB free" because megabytes rounds down.
        QTest::newRow("full") << int(StartupChecks::Problem::NotEnoughSpace) << qint64(37 * 1024 * 1024 + 5)
                              << "/data/images" << QStringList{"/data/images", "37 MB free", "more than 100 MB",
                                                               "Free space on the disk of /data/images", next};
        QTest::newRow("size unknown") << int(StartupChecks::Problem::NotEnoughSpace) << qint64(-1) << "/mnt/gone"
                                      << QStringList{"/mnt/gone", "cannot be read", "More than 100 MB", next};
        QTest::newRow("read-only") << int(StartupChecks::Problem::NotWriteable) << (qint64(1) << 40) << "/srv/ro"
                                   << QStringList{"/srv/ro", "cannot be written", "Allow writing into /srv/ro", next};
        // A folder's name is shown as it is, placeholders included.
        QTest::newRow("placeholders in the folder")
            << int(StartupChecks::Problem::NotEnoughSpace) << qint64(0) << "/x/%2/%3"
            << QStringList{"image folder /x/%2/%3:", "0 MB free", "more than 100 MB", "disk of /x/%2/%3,"};
    }
    void noticeText()
    {
        QFETCH(int, problem);
        QFETCH(qint64, free);
        QFETCH(QString, folder);
        QFETCH(QStringList, says);
        StartupChecks::Report report;
        report.problem = StartupChecks::Problem(problem);
        report.folder = folder;
        report.freeBytes = free;
        const QString text = StorageNotice::text(report);
        // Each part may appear with either separator style, so the same rows hold where the text
        // uses native backslashes.
        for (const QString& part : says)
            QVERIFY2(text.contains(QDir::fromNativeSeparators(part)) || text.contains(QDir::toNativeSeparators(part)),
                     qPrintable(part + " not in: " + text));
        // The log line names the same folder.
        QVERIFY2(StorageNotice::logLine(report).contains(QDir::toNativeSeparators(folder)),
                 qPrintable(StorageNotice::logLine(report)));
    }

    // Told once while the same problem with the same folder lasts; again once
    // solved, for another folder, or for another problem. Events: "full A",
    // "ro A", "full B", "ok" (the folder took images).
    void noticeOnce_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("told");
        // The told string has one character per event: '1' told, '0' kept quiet, '-' for ok. In
        // "solved, then back" the first full A is told, the repeat is not, ok resets, and the next
        // full A is told again, giving "10-1".
        QTest::newRow("same problem at each restart") << QStringList{"full A", "full A", "full A"} << "100";
        QTest::newRow("solved, then back") << QStringList{"full A", "full A", "ok", "full A"} << "10-1";
        QTest::newRow("another folder") << QStringList{"full A", "full B", "full B", "full A"} << "1101";
        QTest::newRow("another problem") << QStringList{"full A", "ro A", "ro A"} << "110";
        // Solving before any problem does not swallow the first notice.
        QTest::newRow("ok before any problem") << QStringList{"ok", "ro A"} << "-1";
    }
    void noticeOnce()
    {
        QFETCH(QStringList, events);
        QFETCH(QString, told);
        StorageNotice notice;
        QString got;
        for (const QString& event : events) {
            if (event == "ok") {
                notice.solved();
                got += '-';
                continue;
            }
            StartupChecks::Report report;
            report.problem = event.startsWith("full") ? StartupChecks::Problem::NotEnoughSpace
                                                      : StartupChecks::Problem::NotWriteable;
            // The folder comes from the event's last letter, so "full A" becomes /images/A.
            report.folder = "/images/" + event.right(1);
            // The free space moves a little between restarts: still the same problem.
            report.freeBytes = got.size() * 1000;
            got += notice.isNew(report) ? '1' : '0';
        }
        QCOMPARE(got, told);
    }

    void megabytes_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<qint64>("megabytes");
        // Unknown stays -1 instead of being converted.
        QTest::newRow("unknown") << qint64(-1) << qint64(-1);
        // Division rounds down, so one byte short of a MiB is 0.
        QTest::newRow("just under one") << qint64(1024 * 1024 - 1) << qint64(0);
        QTest::newRow("one") << qint64(1024 * 1024) << qint64(1);
        QTest::newRow("rule") << qint64(104857600) << qint64(100);
    }
    void megabytes()
    {
        QFETCH(qint64, bytes);
        QFETCH(qint64, megabytes);
        QCOMPARE(StorageNotice::megabytes(bytes), megabytes);
    }

    // The real probe: a number for an existing folder, -1 without a volume.
    void realFreeSpace()
    {
        QTemporaryDir folder;
        const qint64 bytes = StartupChecks::bytesAvailable(folder.path());
        QVERIFY(bytes >= 0);
        // The same volume as the mount table sees it (other writers may move it a little).
        const QStorageInfo mounted(folder.path());
        if (mounted.isValid())
            QVERIFY2(qAbs(bytes - mounted.bytesAvailable()) < 64 * 1024 * 1024,
                     qPrintable(QStringLiteral("%1 against %2").arg(bytes).arg(mounted.bytesAvailable())));
        // A path that does not exist has no volume to measure and gives -1.
        QCOMPARE(StartupChecks::bytesAvailable(folder.filePath("no/such/folder")), qint64(-1));
    }
};

// Needs only a QCoreApplication, because no widget is created here.
QTEST_GUILESS_MAIN(TestStartupChecks)
#include "tst_startupchecks.moc"
