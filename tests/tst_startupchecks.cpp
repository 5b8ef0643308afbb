#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QtTest>

#include "acquisition/startupchecks.h"
#include "testsupport.h"

// The image folder's checks before the driver is loaded: the free-space rule,
// the probe file, and which of the two an image that failed to store points at.
class TestStartupChecks : public QObject
{
    Q_OBJECT

    static StartupChecks::FreeSpaceProbe reporting(qint64 bytes)
    {
        return [bytes](const QString&) { return bytes; };
    }

private slots:
    void freeSpaceRule_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("problem");
        QTest::newRow("exactly 100 MiB") << qint64(104857600) << int(StartupChecks::Problem::NotEnoughSpace);
        QTest::newRow("one byte more") << qint64(104857601) << int(StartupChecks::Problem::None);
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
        QString folder = where.startsWith('/') ? where : dir.filePath(where);
        if (where == "blocked")
            QVERIFY(QDir(folder).mkpath("test.fil")); // even root cannot open a folder as a file
        QCOMPARE(int(StartupChecks::check(folder, reporting(qint64(1) << 40))),
                 int(StartupChecks::Problem::NotWriteable));
    }

    void storageProblem_data()
    {
        QTest::addColumn<qint64>("free");
        QTest::addColumn<int>("problem");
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
        QCOMPARE(StartupChecks::bytesAvailable(folder.filePath("no/such/folder")), qint64(-1));
    }
};

QTEST_GUILESS_MAIN(TestStartupChecks)
#include "tst_startupchecks.moc"
