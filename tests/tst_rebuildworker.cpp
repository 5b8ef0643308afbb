#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <signal.h>
#include <unistd.h>

#include "acquisition/acquisitionwriter.h"
#include "acquisition/rebuildlauncher.h"
#include "config/qveltranev5uparameters.h"
#include "core/basedirectoryoverride.h"
#include "core/rebuildarguments.h"
#include "platform/framedpipe.h"
#include "testsupport.h"

// The rebuild tool as the module's worker: jobs over a pipe give the files and
// the answers a run of its own would give; the module's side keeps a worker
// ahead of the images, replaces one that crashes, is killed or hangs, lets it
// finish its jobs when the module closes, and falls back to a run per image
// when the tool does not serve.
class TestRebuildWorker : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_tool;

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

    static AcquisitionWriter::Result storeSet(const QString& folder)
    {
        AcquisitionWriter::Context c;
        c.imageFolder = folder;
        c.patientId = "P1";
        c.patientName = "Mme Anne Test";
        return AcquisitionWriter(c).write(gray16(160, 120), QImage(),
                                          "[SENSOR]\r\nType=KRX-S2\r\nPixelSize=20\r\n[ACQUISITION]\r\nEnergy=41000\r\n");
    }

    static QString nfoOf(const QString& nftPath)
    {
        const QFileInfo nft(nftPath);
        return nft.absoluteDir().filePath(nft.completeBaseName() + ".NFO");
    }

    // Every file of the folder but the set's own inputs, with its bytes.
    static QMap<QString, QByteArray> outputs(const QString& folder, const QStringList& inputs)
    {
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            if (!inputs.contains(name))
                files.insert(name, KrixTest::fileBytes(QDir(folder).filePath(name)));
        }
        return files;
    }

    static QVeltraNEV5UParameters& store() { return *QVeltraNEV5UParameters::instance(); }

    struct Watched
    {
        QStringList lines;
        QStringList advanced;
        QStringList shown;
        QMap<QString, int> exits; // by NFT file name
    };
    static void watch(RebuildLauncher& launcher, Watched& w)
    {
        connect(&launcher, &RebuildLauncher::logLine, [&w](const QString& line) { w.lines << line; });
        connect(&launcher, &RebuildLauncher::logAdvancedLine, [&w](const QString& line) { w.advanced << line; });
        connect(&launcher, &RebuildLauncher::finished,
                [&w](const QString& nft, int code) { w.exits.insert(QFileInfo(nft).fileName(), code); });
        launcher.setNotifier([&w](const QString& title, const QString& text) { w.shown << title + "|" + text; });
    }

    // The workers this process started, by their command line.
    static QList<pid_t> workers()
    {
        QList<pid_t> found;
        const QString parent = QString::number(::getpid());
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool number = false;
            const pid_t pid = pid_t(entry.toInt(&number));
            if (!number)
                continue;
            const QByteArray stat = KrixTest::fileBytes("/proc/" + entry + "/stat");
            const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
            const QByteArray command = KrixTest::fileBytes("/proc/" + entry + "/cmdline");
            if (fields.size() > 1 && fields.at(0) != "Z" && fields.at(1) == parent.toLatin1()
                && command.endsWith(QByteArray("--serve") + '\0'))
                found << pid;
        }
        return found;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        store().setValue("GUI", "ShowThumbnails", false);
        QVERIFY(QDir(m_dir.path()).mkpath("base"));
        KrixBaseDirectory::setOverride(m_dir.filePath("base"));
        m_tool = KrixTest::binDir() + "/KRIXRbld";
        QVERIFY2(QFile::exists(m_tool), "build KRIXRbld first");
    }

    void cleanup() { qunsetenv("KRIX_REBUILD_WORKER_FAULT"); }

    // Frames come in pieces as the pipe hands them over; anything that is no
    // frame stops the reading for good.
    void frames_data()
    {
        QTest::addColumn<QList<QByteArray>>("chunks");
        QTest::addColumn<QList<QByteArray>>("frames");
        QTest::addColumn<bool>("broken");
        QTest::newRow("two in one") << QList<QByteArray>{"3\nabc2\nde"} << QList<QByteArray>{"abc", "de"} << false;
        QTest::newRow("byte by byte") << QList<QByteArray>{"1", "0", "\n", "0123", "45678", "9"}
                                      << QList<QByteArray>{"0123456789"} << false;
        QTest::newRow("empty payload") << QList<QByteArray>{"0\n1\nx"} << QList<QByteArray>{"", "x"} << false;
        QTest::newRow("incomplete") << QList<QByteArray>{"5\nabc"} << QList<QByteArray>{} << false;
        QTest::newRow("text, not a frame") << QList<QByteArray>{"KRIXRbld: warning: x\n"} << QList<QByteArray>{}
                                           << true;
        QTest::newRow("too large") << QList<QByteArray>{"999999999\n"} << QList<QByteArray>{} << true;
        QTest::newRow("endless digits") << QList<QByteArray>{"1234567890123"} << QList<QByteArray>{} << true;
        QTest::newRow("good, then bad") << QList<QByteArray>{"1\na-1\n"} << QList<QByteArray>{"a"} << true;
    }
    void frames()
    {
        QFETCH(QList<QByteArray>, chunks);
        QFETCH(QList<QByteArray>, frames);
        QFETCH(bool, broken);
        Platform::FrameReader reader;
        QList<QByteArray> got;
        for (const QByteArray& chunk : chunks) {
            reader.append(chunk);
            got << reader.take();
        }
        QCOMPARE(got, frames);
        QCOMPARE(reader.broken(), broken);
        // What is written reads back.
        if (!broken) {
            Platform::FrameReader again;
            for (const QByteArray& f : frames)
                again.append(Platform::frame(f));
            QCOMPARE(again.take(), frames);
        }
    }

    // Jobs through one worker write what runs of their own write, byte for
    // byte, and are answered with their exit codes and lines, in order; the
    // end of its input ends the worker once every job is answered.
    void servesAsRunsOfTheirOwn()
    {
        QTemporaryDir images;
        const AcquisitionWriter::Result set = storeSet(images.path());
        QVERIFY(set.nftWritten);
        const QStringList inputs = QDir(images.path()).entryList(QDir::Files);
        const QString missing = images.filePath("missing.NFT");
        const QList<QStringList> jobs = {
            {"/rb", "/P2", "/Tx", "-1", "/Ty", "-1", "/OutB", "1", "/OutR", "1", "/Out8", "3", "/Out16", "1",
             "/OutN", "0", "/DARK", "/DEAD", "/NRGY", "/N", set.nftPath},
            {"/rf", "/G", "120", "/L", "10", "/C", "5", "/V", "2", "/F", "63", "/Rotate", "90", "/Out8", "2",
             "/OutR", "2", "/OutN", "1", "/MEDIAN", "/BLUR", "/Unknown", "/N", set.nftPath},
            {"/rb", "/Out8", "0", "/Out16", "2", "/OutN", "2", "/N", set.nftPath},
            {"/rb", "/N", missing},
            {"/rb"},
        };

        // Each job alone, as a run of its own: its files, code and lines.
        QList<QMap<QString, QByteArray>> expectedFiles;
        QList<int> expectedCodes;
        QList<QStringList> expectedLines;
        for (const QStringList& arguments : jobs) {
            QProcess run;
            run.start(m_tool, arguments);
            QVERIFY(run.waitForFinished(30000));
            expectedCodes << run.exitCode();
            expectedLines << QString::fromLocal8Bit(run.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
            expectedFiles << outputs(images.path(), inputs);
            for (const QString& name : expectedFiles.last().keys())
                QVERIFY(QFile::remove(images.filePath(name)));
        }
        QCOMPARE(expectedCodes, (QList<int>{0, 0, 0, 2, 1}));
        QVERIFY(!expectedLines.at(1).filter("/Unknown").isEmpty());

        // The same jobs through one worker; its input closes right after them.
        QProcess worker;
        worker.start(m_tool, {"--serve"});
        QVERIFY(worker.waitForStarted(10000));
        QList<int> codes;
        QList<QStringList> lines;
        QList<qint64> ids;
        Platform::FrameReader reader;
        QList<QByteArray> answers;
        for (int i = 0; i < jobs.size(); ++i) {
            const QJsonObject job{{"id", 100 + i}, {"arguments", QJsonArray::fromStringList(jobs.at(i))}};
            worker.write(Platform::frame(QJsonDocument(job).toJson()));
            // One job's files are taken away before the next one is written.
            while (answers.size() < i + 2 && worker.waitForReadyRead(30000)) {
                reader.append(worker.readAllStandardOutput());
                answers << reader.take();
            }
            QCOMPARE(answers.size(), i + 2);
            const QJsonObject answer = QJsonDocument::fromJson(answers.last()).object();
            ids << qint64(answer.value("id").toDouble());
            codes << answer.value("exit").toInt(-1);
            QStringList told;
            for (const QJsonValue& line : answer.value("lines").toArray())
                told << line.toString();
            lines << told;
            QCOMPARE(outputs(images.path(), inputs), expectedFiles.at(i));
            for (const QString& name : expectedFiles.at(i).keys())
                QVERIFY(QFile::remove(images.filePath(name)));
        }
        QCOMPARE(QJsonDocument::fromJson(answers.first()).object().value("serving").toInt(), 1);
        QCOMPARE(ids, (QList<qint64>{100, 101, 102, 103, 104}));
        QCOMPARE(codes, expectedCodes);
        QCOMPARE(lines, expectedLines);

        // Given three at once and no more: all three are done before it ends.
        for (int i = 0; i < 3; ++i) {
            const QJsonObject job{{"id", i}, {"arguments", QJsonArray::fromStringList(jobs.at(2))}};
            worker.write(Platform::frame(QJsonDocument(job).toJson()));
        }
        worker.closeWriteChannel();
        QVERIFY(worker.waitForFinished(30000));
        QCOMPARE(worker.exitStatus(), QProcess::NormalExit);
        QCOMPARE(worker.exitCode(), 0);
        reader.append(worker.readAllStandardOutput());
        QCOMPARE(reader.take().size(), 3);
        QCOMPARE(outputs(images.path(), inputs), expectedFiles.at(2));
    }

    // With a screen, the worker shows each job's thumbnail as a run does, for
    // its seconds, while the next jobs are answered; it ends once its input
    // has ended and the last window has closed.
    void thumbnailsInTheWorker()
    {
        QTemporaryDir images;
        const AcquisitionWriter::Result first = storeSet(images.path());
        const AcquisitionWriter::Result second = storeSet(images.path());
        QProcess worker;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A screen without a machine's display (Qt's VNC server).
        env.insert("QT_QPA_PLATFORM", "vnc:size=640x480");
        env.insert("DISPLAY", ":65001");
        worker.setProcessEnvironment(env);
        worker.start(m_tool, {"--serve"});
        QVERIFY(worker.waitForStarted(10000));
        const QStringList thumbnail = {"/rb", "/Tx", "300", "/Ty", "200", "/OutN", "0"};
        worker.write(Platform::frame(QJsonDocument(QJsonObject{
            {"id", 1}, {"arguments", QJsonArray::fromStringList(thumbnail + QStringList{"/N", first.nftPath})}}).toJson()));
        worker.write(Platform::frame(QJsonDocument(QJsonObject{
            {"id", 2}, {"arguments", QJsonArray::fromStringList(QStringList{"/PW", "/rb", "/N", second.nftPath})}}).toJson()));
        worker.closeWriteChannel();
        Platform::FrameReader reader;
        QList<QByteArray> answers;
        while (answers.size() < 3 && worker.waitForReadyRead(30000)) {
            reader.append(worker.readAllStandardOutput());
            answers << reader.take();
        }
        QCOMPARE(answers.size(), 3);
        for (int i = 1; i < 3; ++i) {
            const QJsonObject answer = QJsonDocument::fromJson(answers.at(i)).object();
            QCOMPARE(answer.value("exit").toInt(-1), 0);
            // Shown, not refused with a warning.
            QVERIFY2(!answers.at(i).contains("cannot be shown"), answers.at(i).constData());
        }
        QVERIFY(QFile::exists(nfoOf(first.nftPath)));
        QVERIFY(QFile::exists(nfoOf(second.nftPath)));
        // Every job is answered and its input is over; the windows still show.
        QCOMPARE(worker.state(), QProcess::Running);
        QVERIFY(worker.waitForFinished(30000));
        QCOMPARE(worker.exitStatus(), QProcess::NormalExit);
        QCOMPARE(worker.exitCode(), 0);
    }

    // Input that is no job ends the worker with an error rather than a guess.
    void refusesWhatIsNoJob_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("text") << QByteArray("/rb /N a.NFT\n");
        QTest::newRow("not JSON") << Platform::frame("{id: 1");
        QTest::newRow("no arguments") << Platform::frame(R"({"id": 1})");
        QTest::newRow("no id") << Platform::frame(R"({"arguments": ["/rb"]})");
    }
    void refusesWhatIsNoJob()
    {
        QFETCH(QByteArray, input);
        QProcess worker;
        worker.start(m_tool, {"--serve"});
        QVERIFY(worker.waitForStarted(10000));
        worker.write(input);
        QVERIFY(worker.waitForFinished(30000));
        QCOMPARE(worker.exitStatus(), QProcess::NormalExit);
        QCOMPARE(worker.exitCode(), 1);
        Platform::FrameReader reader;
        reader.append(worker.readAllStandardOutput());
        QCOMPARE(reader.take().size(), 1); // its greeting, no answer
    }

    // The session's images go through one worker started ahead of them; what
    // each job says reaches the log as a run's lines do.
    void imagesGoThroughOneWorker()
    {
        QTemporaryDir images;
        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        launcher.setProgram(m_tool);
        launcher.prepare();
        QTRY_COMPARE_WITH_TIMEOUT(workers().size(), 1, 10000);
        QStringList nfts;
        for (int i = 0; i < 3; ++i) {
            const AcquisitionWriter::Result set = storeSet(images.path());
            QVERIFY(set.nftWritten);
            nfts << set.nftPath;
            QVERIFY(launcher.start(store(), set.nftPath, "KRX-S2").isEmpty());
        }
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 3, 30000);
        for (const QString& nft : nfts) {
            QCOMPARE(w.exits.value(QFileInfo(nft).fileName()), 0);
            QVERIFY(QFile::exists(nfoOf(nft)));
        }
        QCOMPARE(w.advanced.filter("Rebuild worker started").size(), 1);
        QCOMPARE(w.lines.filter("warning: no dark image").size(), 3);
        QCOMPARE(w.lines.filter("finished (exit code 0)").size(), 3);
        QVERIFY(w.shown.isEmpty());
        QCOMPARE(workers().size(), 1);
        QCOMPARE(launcher.running(), 0);
    }

    // A worker that crashes, is killed or hangs costs the set it was on its
    // NFO, logged with the set's name and shown as a crashed run; the images
    // before and after it are rebuilt, the later ones by a fresh worker.
    void lostWorkerIsReplaced_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reason");
        QTest::newRow("crash") << "abort" << "it ended abnormally";
        QTest::newRow("hang") << "stall" << "it gave no answer within";
        QTest::newRow("kill") << "kill" << "it ended abnormally";
    }
    void lostWorkerIsReplaced()
    {
        QFETCH(QString, fault);
        QFETCH(QString, reason);
        QTemporaryDir images;
        QList<AcquisitionWriter::Result> sets;
        for (int i = 0; i < 3; ++i) {
            sets << storeSet(images.path());
            QVERIFY(sets.last().nftWritten);
        }
        const QString planted = QFileInfo(sets.at(1).nftPath).fileName();
        qputenv("KRIX_REBUILD_WORKER_FAULT", ((fault == "abort" ? "abort:" : "stall:") + planted).toUtf8());

        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        launcher.setProgram(m_tool);
        launcher.setWorkerHangBound(fault == "stall" ? 5000 : 60000);
        for (const AcquisitionWriter::Result& set : sets)
            launcher.start(store(), set.nftPath, "KRX-S2");
        if (fault == "kill") {
            QTRY_VERIFY_WITH_TIMEOUT(w.exits.contains(QFileInfo(sets.at(0).nftPath).fileName()), 30000);
            const QList<pid_t> running = workers();
            QCOMPARE(running.size(), 1);
            QCOMPARE(::kill(running.first(), SIGKILL), 0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 3, 30000);
        QCOMPARE(w.exits.value(QFileInfo(sets.at(0).nftPath).fileName()), 0);
        QCOMPARE(w.exits.value(planted), -1);
        QCOMPARE(w.exits.value(QFileInfo(sets.at(2).nftPath).fileName()), 0);
        QVERIFY(QFile::exists(nfoOf(sets.at(0).nftPath)));
        QVERIFY(!QFile::exists(nfoOf(sets.at(1).nftPath)));
        QVERIFY(QFile::exists(nfoOf(sets.at(2).nftPath)));

        const QStringList lost = w.lines.filter("The rebuild worker stopped while working on "
                                                + QDir::toNativeSeparators(sets.at(1).nftPath));
        QCOMPARE(lost.size(), 1);
        QVERIFY2(lost.first().contains(reason), qPrintable(lost.first()));
        QCOMPARE(w.shown.size(), 1);
        QVERIFY2(w.shown.first().contains("ended abnormally while working on"), qPrintable(w.shown.first()));
        QCOMPARE(w.advanced.filter("Rebuild worker started").size(), 2);
        // A fresh worker waits for the next image.
        QTRY_COMPARE_WITH_TIMEOUT(workers().size(), 1, 10000);
    }

    // The module closes with jobs given: the worker finishes them and ends by
    // itself; the module does not wait for it.
    void closingLetsTheWorkerFinish()
    {
        QTemporaryDir images;
        QStringList nfts;
        for (int i = 0; i < 3; ++i)
            nfts << storeSet(images.path()).nftPath;
        {
            RebuildLauncher launcher;
            launcher.setProgram(m_tool);
            for (const QString& nft : nfts)
                launcher.start(store(), nft, "KRX-S2");
            QTRY_COMPARE_WITH_TIMEOUT(workers().size(), 1, 10000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(nfoOf(nfts.at(0))) && QFile::exists(nfoOf(nfts.at(1)))
                                     && QFile::exists(nfoOf(nfts.at(2))),
                                 30000);
        // Ended on its own once its jobs were done (only a zombie is left for
        // this process to reap, or nothing).
        QTRY_COMPARE_WITH_TIMEOUT(workers().size(), 0, 10000);
    }

    // A program that does not serve (an older tool) is asked once; every image
    // then gets a run of its own with the arguments it always had.
    void toolThatDoesNotServe()
    {
        RebuildLauncher launcher;
        Watched w;
        watch(launcher, w);
        launcher.setProgram("/bin/false");
        launcher.start(store(), m_dir.filePath("a.NFT"), "KRX-S2");
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 1, 30000);
        // Its exit code as a run, not a lost worker's -1.
        QCOMPARE(w.exits.value("a.NFT"), 1);
        QCOMPARE(w.advanced.filter("does not serve as a worker").size(), 1);
        QVERIFY(w.lines.filter("The rebuild worker stopped").isEmpty());
        launcher.start(store(), m_dir.filePath("b.NFT"), "KRX-S2");
        QTRY_COMPARE_WITH_TIMEOUT(w.exits.size(), 2, 30000);
        QCOMPARE(w.exits.value("b.NFT"), 1);
        QCOMPARE(w.advanced.filter("Rebuild worker started").size(), 1);
        QCOMPARE(w.advanced.filter("does not serve as a worker").size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestRebuildWorker)
#include "tst_rebuildworker.moc"
