// The benchmarks' probe of the window thread: off without its variable; on, a
// file a reader can take at any moment that shows a stall of the thread and the
// moments host commands were taken up.

#include "core/latenessprobe.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <chrono>

namespace {

qint64 monotonicNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct Figures
{
    qint64 written = 0;
    qint64 ticks = 0;
    qint64 histogramTicks = 0;
    qint64 over = 0;
    qint64 maxUs = 0;
    QList<QPair<qint64, qint64>> late;
    QList<qint64> commands;
};

Figures read(const QString& path)
{
    Figures f;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return f;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> w = line.split(' ');
        if (w.first() == "written")
            f.written = w.value(1).toLongLong();
        else if (w.first() == "ticks")
            f.ticks = w.value(1).toLongLong();
        else if (w.first() == "hist")
            f.histogramTicks += w.value(2).toLongLong();
        else if (w.first() == "over")
            f.over = w.value(1).toLongLong();
        else if (w.first() == "max_us")
            f.maxUs = w.value(1).toLongLong();
        else if (w.first() == "late")
            f.late.append({w.value(1).toLongLong(), w.value(2).toLongLong()});
        else if (w.first() == "command")
            f.commands.append(w.value(1).toLongLong());
    }
    return f;
}

} // namespace

class TestLatenessProbe : public QObject
{
    Q_OBJECT

private slots:
    void offWithoutTheVariable()
    {
        qunsetenv("KRIX_LATENESS_PROBE");
        QObject parent;
        QCOMPARE(LatenessProbe::installFromEnvironment(&parent), static_cast<LatenessProbe*>(nullptr));
        QVERIFY(parent.children().isEmpty()); // no timer, no probe
        LatenessProbe::noteHostCommand();     // nothing to note it in, and no crash
    }

    // A stall of the thread shows as one late tick of its length, at its end;
    // commands show in order with their moments; the file is complete at every
    // look and after the end.
    void stallsAndCommandsInTheFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("probe.txt");
        qputenv("KRIX_LATENESS_PROBE", QFile::encodeName(path));
        auto* parent = new QObject;
        LatenessProbe* probe = LatenessProbe::installFromEnvironment(parent);
        qunsetenv("KRIX_LATENESS_PROBE");
        QVERIFY(probe);

        QTest::qWait(100); // ticks before the stall
        const qint64 stallStart = monotonicNs();
        QThread::msleep(60);
        const qint64 stallEnd = monotonicNs();
        const qint64 firstCommand = monotonicNs();
        LatenessProbe::noteHostCommand();
        LatenessProbe::noteHostCommand();
        const qint64 afterCommands = monotonicNs();
        QTest::qWait(50);

        // A copy written after all that shows it.
        QTRY_VERIFY_WITH_TIMEOUT(read(path).written > afterCommands, 10000);
        Figures f = read(path);
        QVERIFY(f.ticks > 0);
        QCOMPARE(f.histogramTicks + f.over, f.ticks);
        QVERIFY2(f.maxUs >= 55000, qPrintable(QString::number(f.maxUs)));
        bool stallSeen = false;
        for (const auto& late : f.late) {
            QVERIFY(late.second >= LatenessProbe::LateFromMicroseconds);
            stallSeen = stallSeen || (late.first >= stallEnd && late.second >= (stallEnd - stallStart) / 1000 - 5000);
        }
        QVERIFY(stallSeen);
        QCOMPARE(f.commands.size(), 2);
        QVERIFY(f.commands[0] >= firstCommand && f.commands[0] <= f.commands[1] && f.commands[1] <= afterCommands);

        // Ending writes the last figures; no temporary file stays behind.
        const qint64 ticksBefore = f.ticks;
        QTest::qWait(30);
        delete parent;
        f = read(path);
        QVERIFY(f.ticks > ticksBefore);
        QCOMPARE(f.commands.size(), 2);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"probe.txt"});
        LatenessProbe::noteHostCommand(); // the probe has gone: nothing happens
    }

    // The name is replaced, never written through: a link planted there stays
    // pointing where it did, and its target is untouched.
    void aLinkAtTheNameIsReplaced()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString target = dir.filePath("elsewhere");
        {
            QFile f(target);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("keep");
        }
        const QString path = dir.filePath("probe.txt");
        QVERIFY(QFile::link(target, path));
        {
            LatenessProbe probe(path, nullptr);
            QTest::qWait(20);
        }
        QFile kept(target);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("keep"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(read(path).written > 0);
    }
};

QTEST_GUILESS_MAIN(TestLatenessProbe)
#include "tst_latenessprobe.moc"
