/*
 * Tests NfoWatcher against real temporary folders, where the count must always match a plain
 * listing of the folder. In the first test, each data row changes a folder seeded with two
 * matching and two non-matching files while the watcher runs. It then checks three things against
 * the row's expected number: the plain listing, the static countNfoFiles, and the watcher's own
 * count and counted signal. The second test moves the watcher to another folder right after start
 * and checks that only the new folder is ever reported. In both tests the signal spy is connected
 * before start(), so the first emission is caught.
 */
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

#include "acquisition/nfowatcher.h"

namespace {

// Writes one byte, so true means the file exists and has content; callers wrap it in QVERIFY so a
// failed setup stops the row.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

// What a full listing of the folder says: the count must always agree with it.
int listed(const QString& folder)
{
    return QDir(folder).entryList({QStringLiteral("*.NFO")}, QDir::AllEntries | QDir::NoDotAndDotDot).size();
}

// A change returns false when any of its steps fails, so the row fails at the setup check instead
// of with a wrong count.
typedef std::function<bool(const QString& folder)> Change;

} // namespace

// Needed so Change can serve as a QTest data column.
Q_DECLARE_METATYPE(Change)

class TestNfoWatcher : public QObject
{
    Q_OBJECT

private slots:
    // Each row starts from a folder holding a.NFO, b.NFO, a.NFT and a.tmp,
    // changes it while it is watched, and expects the count of a full listing.
    void countFollowsTheChanges_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("expected");

        QTest::newRow("new NFO") << Change([](const QString& f) { return touch(f + "/c.NFO"); }) << 3;
        QTest::newRow("other files") << Change([](const QString& f) {
            // The count stays 2: only files that do not match are added or removed.
            return touch(f + "/c.tif") && touch(f + "/c.NFT") && QFile::remove(f + "/a.NFT");
        }) << 2;
        QTest::newRow("removed NFO") << Change([](const QString& f) { return QFile::remove(f + "/a.NFO"); }) << 1;
        QTest::newRow("renamed to NFO") << Change([](const QString& f) { return QFile::rename(f + "/a.tmp", f + "/c.NFO"); })
                                        << 3;
        QTest::newRow("renamed away") << Change([](const QString& f) { return QFile::rename(f + "/a.NFO", f + "/a.old"); })
                                      << 1;
        QTest::newRow("case, hidden, links, folders") << Change([](const QString& f) {
            return touch(f + "/c.nfo") && touch(f + "/.d.NFO") && QDir(f).mkdir("e.NFO")
                && symlink("a.NFO", QFile::encodeName(f + "/f.NFO").constData()) == 0
                && symlink("missing", QFile::encodeName(f + "/g.NFO").constData()) == 0
                && mkfifo(QFile::encodeName(f + "/h.NFO").constData(), 0600) == 0 && touch(f + "/NFO")
                && touch(f + "/iNFO");
        }) << 5;
        QTest::newRow("folder replaced") << Change([](const QString& f) {
            // The old folder keeps a.NFO and b.NFO under a new name; only the fresh folder's x.NFO
            // may count.
            return QDir().rename(f, f + ".old") && QDir().mkdir(f) && touch(f + "/x.NFO");
        }) << 1;
        QTest::newRow("folder removed") << Change([](const QString& f) { return QDir(f).removeRecursively(); }) << 0;
        QTest::newRow("folder removed and made again") << Change([](const QString& f) {
            return QDir(f).removeRecursively() && QDir().mkdir(f) && touch(f + "/x.NFO") && touch(f + "/y.NFO")
                && touch(f + "/z.NFO");
        }) << 3;
        // More changes than one count takes: some come while it runs.
        QTest::newRow("burst") << Change([](const QString& f) {
            // Worked number: a third of the 3000 (i = 0, 3, ...) stay .tmp, so 2000 are renamed;
            // 2000 plus a.NFO and b.NFO makes 2002, and removing s1.NFO gives 2001.
            for (int i = 0; i < 3000; ++i) {
                const QString name = f + QStringLiteral("/s%1").arg(i);
                if (!touch(name + ".tmp") || (i % 3 != 0 && !QFile::rename(name + ".tmp", name + ".NFO")))
                    return false;
            }
            return QFile::remove(f + "/s1.NFO");
        }) << 2001;
    }

    void countFollowsTheChanges()
    {
        QFETCH(Change, change);
        QFETCH(int, expected);
        QTemporaryDir root;
        const QString folder = root.filePath("images");
        QVERIFY(QDir().mkdir(folder));
        for (const char* name : {"a.NFO", "b.NFO", "a.NFT", "a.tmp"})
            QVERIFY(touch(folder + '/' + name));

        NfoWatcher watcher;
        watcher.setFolder(folder);
        QSignalSpy counted(&watcher, &NfoWatcher::counted);
        watcher.start();
        // Only a.NFO and b.NFO match at the start.
        QTRY_COMPARE(watcher.count(), 2);
        QCOMPARE(counted.last().at(0).toString(), folder);

        QVERIFY(change(folder));
        // Checks the row's number against the listing first, so a wrong expected value fails
        // before any waiting.
        QCOMPARE(listed(folder), expected);
        QCOMPARE(NfoWatcher::countNfoFiles(folder), expected);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.count(), expected, 5000);
        // Waits for any count still running to end, then compares again, so a late, stale result
        // cannot pass unnoticed.
        QTRY_VERIFY(!watcher.isCounting());
        QCOMPARE(watcher.count(), expected);
        QCOMPARE(counted.last().at(1).toInt(), expected);
    }

    // A hand-over while a count of the folder of before runs: that count never
    // shows, the new folder's does.
    void handOverDuringACount()
    {
        QTemporaryDir big, small;
        for (int i = 0; i < 5000; ++i)
            QVERIFY(touch(big.filePath(QStringLiteral("%1.NFO").arg(i))));
        QVERIFY(touch(small.filePath("a.NFO")));

        NfoWatcher watcher;
        QSignalSpy counted(&watcher, &NfoWatcher::counted);
        watcher.setFolder(big.path());
        watcher.start();
        watcher.setFolder(small.path());
        QTRY_VERIFY(!watcher.isCounting());
        QCOMPARE(watcher.count(), 1);
        // Every emission is checked, not just the last, so any result from the big folder fails
        // the test.
        for (const QList<QVariant>& signal : counted)
            QCOMPARE(signal.at(0).toString(), small.path());
    }
};

// No GUI application is needed; the QTRY macros spin the event loop that delivers the signals.
QTEST_GUILESS_MAIN(TestNfoWatcher)
#include "tst_nfowatcher.moc"
