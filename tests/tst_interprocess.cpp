#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <memory>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/qinterprocessthread.h"
#include "app/startup.h"
#include "core/qveltrahelper.h"
#include "platform/runtimefolder.h"
#include "platform/sharedsegment.h"
#include "testsupport.h"

namespace {

QJsonDocument command(const QString& patient, int padding = 0)
{
    QJsonObject switches{{"patient", patient}, {"idpatient", "42"}, {"imaging", 1}};
    if (padding > 0)
        switches.insert("comment", QString(padding, QLatin1Char('x')));
    return KrixTest::commandDocument(switches);
}

QJsonDocument closeCommand()
{
    return KrixTest::commandDocument(QJsonObject{{"close", 1}});
}

QString jsonText(const QJsonDocument& document)
{
    return QString::fromUtf8(document.toJson());
}

// The key file of a channel key, where the module keeps it.
QString keyFileOf(const QString& key)
{
    return QDir(KrixPlatform::userRuntimeFolder()).filePath(QFileInfo(QSharedMemory(key).nativeKey()).fileName());
}

// The segment's content (empty when there is none), read without its lock:
// the tests read it only while nobody writes.
QByteArray segmentContent(const QString& key)
{
    KrixPlatform::SharedSegment segment(key, keyFileOf(key));
    if (!segment.attach())
        return QByteArray();
    return QByteArray(segment.data(), segment.size());
}

bool isZero(const QByteArray& bytes)
{
    return !bytes.isEmpty() && bytes.count('\0') == bytes.size();
}

} // namespace

// Every test runs on a channel key of its own, so that parallel runs of the
// suite never meet; the peers are real processes started from channelpeer.
class TestInterProcess : public QObject
{
    Q_OBJECT

    QString m_key;
    std::vector<std::unique_ptr<QProcess>> m_peers;

    QProcess* startPeer(const QJsonDocument& document = QJsonDocument(),
                        const QStringList& prefix = QStringList(),
                        const QProcessEnvironment& env = QProcessEnvironment())
    {
        m_peers.push_back(std::make_unique<QProcess>());
        QProcess* peer = m_peers.back().get();
        peer->setProcessChannelMode(QProcess::SeparateChannels);
        peer->setStandardErrorFile(QProcess::nullDevice());
        if (!env.isEmpty())
            peer->setProcessEnvironment(env);
        QStringList args = prefix;
        args << QStringLiteral(KRIX_CHANNELPEER) << m_key;
        if (!document.isNull())
            args << QString::fromUtf8(document.toJson(QJsonDocument::Compact));
        const QString program = args.takeFirst();
        peer->start(program, args);
        return peer;
    }

    // The peer's next line, or a null string after timeoutMs.
    static QString nextLine(QProcess* peer, int timeoutMs = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (!peer->canReadLine()) {
            const int left = timeoutMs - int(timer.elapsed());
            if (left <= 0 || (!peer->waitForReadyRead(left) && peer->state() == QProcess::NotRunning
                              && !peer->canReadLine()))
                return QString();
        }
        return QString::fromUtf8(peer->readLine()).trimmed();
    }

    static QString receivedText(QProcess* peer, int timeoutMs = 15000)
    {
        const QString line = nextLine(peer, timeoutMs);
        if (!line.startsWith("received "))
            return QStringLiteral("<no command: %1>").arg(line);
        return QString::fromUtf8(QByteArray::fromBase64(line.mid(9).toLatin1()));
    }

    // Every command an instance peer has printed so far.
    static QStringList allReceived(QProcess* peer)
    {
        QStringList texts;
        peer->waitForReadyRead(50);
        while (peer->canReadLine()) {
            const QString line = QString::fromUtf8(peer->readLine()).trimmed();
            if (line.startsWith("received "))
                texts << QString::fromUtf8(QByteArray::fromBase64(line.mid(9).toLatin1()));
        }
        return texts;
    }

    // Runs a start that is expected to end by itself; returns its line and exit code.
    QPair<QString, int> runStart(const QJsonDocument& document)
    {
        QProcess* peer = startPeer(document);
        const QString line = nextLine(peer);
        if (!ended(peer, 15000))
            return {line + " (still running)", -1};
        return {line, peer->exitCode()};
    }

    QProcess* startInstance(const QJsonDocument& document = QJsonDocument())
    {
        QProcess* peer = startPeer(document);
        const QString line = nextLine(peer);
        return line == QLatin1String("instance") ? peer : nullptr;
    }

    // waitForFinished is false for a process that has already ended.
    static bool ended(QProcess* peer, int timeoutMs = 5000)
    {
        return peer->state() == QProcess::NotRunning || peer->waitForFinished(timeoutMs);
    }

    static void endPeer(QProcess* peer)
    {
        ::kill(pid_t(peer->processId()), SIGCONT);
        peer->closeWriteChannel();
        if (!peer->waitForFinished(5000)) {
            peer->kill();
            peer->waitForFinished(5000);
        }
    }

private slots:
    void init()
    {
        m_key = QStringLiteral("krix-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }

    void cleanup()
    {
        for (auto& peer : m_peers)
            if (peer->state() != QProcess::NotRunning)
                endPeer(peer.get());
        m_peers.clear();
        // A segment left by a failed or killed peer goes with its last detach.
        KrixPlatform::SharedSegment leftover(m_key, keyFileOf(m_key));
        if (leftover.attach())
            leftover.removeWhenUnused();
    }

    void secondStartHandsItsCommandOver_data()
    {
        QTest::addColumn<int>("padding");
        QTest::newRow("short") << 0;
        QTest::newRow("4 KiB") << 4096;
    }
    void secondStartHandsItsCommandOver()
    {
        QFETCH(int, padding);
        QProcess* first = startInstance();
        QVERIFY(first);

        const QJsonDocument forwarded = command("Doe", padding);
        {
            QInterProcessThread second;
            QVERIFY(!second.registerInstance(m_key, forwarded));
            QCOMPARE(second.registration(), QInterProcessThread::Registration::HandedOver);
            QVERIFY(!second.handOverFailed());
        }
        QCOMPARE(receivedText(first), jsonText(forwarded));
        // Taken means cleared: the segment is empty again.
        QVERIFY(isZero(segmentContent(m_key)));
        endPeer(first);
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    }

    // The test process is the running instance here, not yet reading, so that
    // a second start must queue behind the first.
    void startsQueueInWriteOrder()
    {
        QInterProcessThread instance;
        QVERIFY(instance.registerInstance(m_key, command("Self")));
        QCOMPARE(instance.registration(), QInterProcessThread::Registration::Instance);
        QVERIFY(segmentContent(m_key).size() >= QInterProcessThread::SegmentSize);

        const QByteArray first = command("First").toJson();
        QProcess* a = startPeer(command("First"));
        QTRY_VERIFY_WITH_TIMEOUT(segmentContent(m_key).startsWith(first), 10000);
        QProcess* b = startPeer(command("Second"));
        // The second waits for its turn and leaves the first in place.
        QVERIFY(!b->waitForFinished(500));
        QVERIFY(segmentContent(m_key).startsWith(first));
        QCOMPARE(a->state(), QProcess::Running); // not taken yet: no answer yet

        QStringList received;
        connect(&instance, &QInterProcessThread::commandLineReceived, this,
                [&received](const QString& text) { received << text; });
        instance.start(QThread::InheritPriority);
        QVERIFY(ended(a, 10000));
        QVERIFY(ended(b, 10000));
        QCOMPARE(QString::fromUtf8(a->readAll()).trimmed(), QString("handed-over"));
        QCOMPARE(QString::fromUtf8(b->readAll()).trimmed(), QString("handed-over"));
        QCOMPARE(a->exitCode(), 0);
        QCOMPARE(b->exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 2, 5000);
        QCOMPARE(received, (QStringList{jsonText(command("First")), jsonText(command("Second"))}));

        // Each once only.
        QTest::qWait(300);
        QCOMPARE(received.size(), 2);
        QVERIFY(isZero(segmentContent(m_key)));
        QVERIFY(instance.stop(1000));
    }

    // A stopped instance holds its place but takes nothing: the start must
    // not hang, must say so, and must not leave its command for later.
    void stoppedInstanceFailsWithinTheBound()
    {
        QProcess* first = startInstance();
        QVERIFY(first);
        QCOMPARE(::kill(pid_t(first->processId()), SIGSTOP), 0);

        QElapsedTimer clock;
        clock.start();
        const auto result = runStart(command("Lost"));
        const qint64 elapsed = clock.elapsed();
        QVERIFY2(result.first.startsWith("failed ") && result.first.contains("did not take the command"),
                 qPrintable(result.first));
        QCOMPARE(result.second, Startup::HandOverFailedExitCode);
        QVERIFY2(elapsed >= QInterProcessThread::HandOverTimeoutMs - 500, qPrintable(QString::number(elapsed)));
        QVERIFY2(elapsed < QInterProcessThread::HandOverTimeoutMs + 5000, qPrintable(QString::number(elapsed)));
        QVERIFY(isZero(segmentContent(m_key)));

        // Woken again, the instance never sees the command it was not given,
        // and takes the next one.
        QCOMPARE(::kill(pid_t(first->processId()), SIGCONT), 0);
        const QJsonDocument next = command("Next");
        QCOMPARE(runStart(next), qMakePair(QString("handed-over"), 0));
        QCOMPARE(receivedText(first), jsonText(next));
        endPeer(first);
    }

    // Another process of the user holds the segment's lock and never gives
    // it back: a start gives up in time and says why; once the lock is free
    // the channel works again.
    void heldLockFailsWithinTheBound()
    {
        QProcess* first = startInstance();
        QVERIFY(first);
        const QByteArray lockFile = QFile::encodeName(keyFileOf(m_key) + ".lock");
        const int fd = ::open(lockFile.constData(), O_RDWR | O_CLOEXEC);
        QVERIFY(fd >= 0);
        QCOMPARE(::flock(fd, LOCK_EX), 0);

        QElapsedTimer clock;
        clock.start();
        const auto result = runStart(command("Locked out"));
        QVERIFY2(result.first.startsWith("failed ") && result.first.contains("locked"), qPrintable(result.first));
        QCOMPARE(result.second, Startup::HandOverFailedExitCode);
        QVERIFY2(clock.elapsed() < QInterProcessThread::HandOverTimeoutMs + 5000, qPrintable(QString::number(clock.elapsed())));

        ::close(fd);
        const QJsonDocument next = command("Next");
        QCOMPARE(runStart(next), qMakePair(QString("handed-over"), 0));
        QCOMPARE(receivedText(first), jsonText(next));
    }

    void startAfterTheFirstEnded_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("first quit") << false;
        QTest::newRow("first killed") << true;
    }
    void startAfterTheFirstEnded()
    {
        QFETCH(bool, killed);
        QProcess* first = startInstance();
        QVERIFY(first);
        if (killed) {
            first->kill(); // SIGKILL: no chance to detach
            QVERIFY(first->waitForFinished(5000));
            // The segment really is left behind.
            QVERIFY(segmentContent(m_key).size() >= QInterProcessThread::SegmentSize);
        } else {
            endPeer(first);
            QCOMPARE(first->exitCode(), 0);
            // An instance that ended gives its (empty) segment up.
            QVERIFY(segmentContent(m_key).isEmpty());
        }

        QProcess* next = startInstance();
        QVERIFY(next);
        const QJsonDocument forwarded = command("Roe");
        QCOMPARE(runStart(forwarded), qMakePair(QString("handed-over"), 0));
        QCOMPARE(receivedText(next), jsonText(forwarded));
        endPeer(next);
    }

    void closeWithoutInstanceLeavesNothing()
    {
        QCOMPARE(runStart(closeCommand()), qMakePair(QString("no-instance"), 0));
        QProcess* next = startInstance();
        QVERIFY(next);
        QTest::qWait(200);
        QCOMPARE(next->state(), QProcess::Running);
        QVERIFY(allReceived(next).isEmpty());
    }

    // Many starts at once against a running instance, one that is killed
    // meanwhile, or one that a close reaches meanwhile. Each start either
    // handed its command over (and an instance printed it before the start
    // heard so), became the instance, or failed with 3: none is lost.
    void racingStarts_data()
    {
        QTest::addColumn<QString>("event");
        QTest::newRow("each other") << "none";
        QTest::newRow("kill -9") << "kill";
        QTest::newRow("close") << "close";
    }
    void racingStarts()
    {
        QFETCH(QString, event);
        const int count = 16;
        QProcess* first = startInstance();
        QVERIFY(first);

        std::vector<QProcess*> starts;
        QProcess* closer = nullptr;
        for (int i = 0; i < count; ++i) {
            starts.push_back(startPeer(command(QStringLiteral("P%1").arg(i))));
            if (i == count / 2 && event == "close")
                closer = startPeer(closeCommand());
        }
        if (event == "kill") {
            QTest::qWait(20);
            ::kill(pid_t(first->processId()), SIGKILL);
        }

        int handedOver = 0, failed = 0;
        std::vector<QProcess*> instances;
        QStringList delivered;
        for (int i = 0; i < count; ++i) {
            QProcess* start = starts[size_t(i)];
            const QString line = nextLine(start);
            if (line == QLatin1String("instance")) {
                instances.push_back(start);
            } else if (line == QLatin1String("handed-over")) {
                QVERIFY(ended(start));
                QCOMPARE(start->exitCode(), 0);
                ++handedOver;
                delivered << jsonText(command(QStringLiteral("P%1").arg(i)));
            } else {
                QVERIFY2(line.startsWith("failed "), qPrintable(QString("start %1: %2").arg(i).arg(line)));
                QVERIFY(ended(start));
                QCOMPARE(start->exitCode(), Startup::HandOverFailedExitCode);
                ++failed;
            }
        }
        if (closer) {
            // Taken (and then the instance ends), or not in time on a busy
            // machine (and then it says so).
            const QString line = nextLine(closer);
            QVERIFY(ended(closer));
            if (line == QLatin1String("handed-over")) {
                QCOMPARE(closer->exitCode(), 0);
                QVERIFY(ended(first, 10000));
            } else {
                QVERIFY2(line.startsWith("failed "), qPrintable(line));
                QCOMPARE(closer->exitCode(), Startup::HandOverFailedExitCode);
            }
        }
        qInfo("%d starts: %d handed over, %d became the instance, %d failed", count, handedOver,
              int(instances.size()), failed);
        QCOMPARE(handedOver + int(instances.size()) + failed, count);
        // While one instance lives, nobody else becomes one; after it is gone,
        // exactly one takes its place at most.
        QVERIFY(instances.size() <= (event == "none" ? 0u : 1u));

        QStringList received = allReceived(first);
        for (QProcess* instance : instances)
            received << allReceived(instance);
        for (const QString& text : delivered)
            QVERIFY2(received.contains(text), qPrintable("lost: " + text));
        // The instance that took the place got no stale close and keeps running.
        for (QProcess* instance : instances) {
            QTest::qWait(200);
            QCOMPARE(instance->state(), QProcess::Running);
        }
    }

    // Files of the channel removed under a running instance (by a cleaner of
    // the temporary folder, or by hand): a later start still reaches it and
    // never becomes a second instance.
    void channelRemovedUnderRunningInstance_data()
    {
        QTest::addColumn<QStringList>("suffixes");
        QTest::addColumn<bool>("segment");
        QTest::newRow("key file") << QStringList{""} << false;
        QTest::newRow("instance lock file") << QStringList{".instance"} << false;
        QTest::newRow("doorbell") << QStringList{".bell"} << false;
        QTest::newRow("segment") << QStringList{} << true;
        QTest::newRow("every file") << QStringList{"", ".instance", ".lock", ".bell"} << false;
    }
    void channelRemovedUnderRunningInstance()
    {
        QFETCH(QStringList, suffixes);
        QFETCH(bool, segment);
        QProcess* first = startInstance();
        QVERIFY(first);
        const QString keyFile = keyFileOf(m_key);
        if (segment) {
            const int id = shmget(ftok(QFile::encodeName(keyFile).constData(), 'Q'), 0, 0);
            QVERIFY(id >= 0);
            QCOMPARE(shmctl(id, IPC_RMID, nullptr), 0);
        }
        for (const QString& suffix : suffixes)
            QVERIFY(QFile::remove(keyFile + suffix));
        if (suffixes.size() > 1) {
            // With everything gone a start could only guess: the instance
            // makes its files again as soon as it sees them go.
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(keyFile + ".instance") && QFile::exists(keyFile + ".bell")
                                         && QFile::exists(keyFile),
                                     5000);
        }

        const QJsonDocument forwarded = command("After");
        QCOMPARE(runStart(forwarded), qMakePair(QString("handed-over"), 0));
        QCOMPARE(receivedText(first), jsonText(forwarded));
        QCOMPARE(first->state(), QProcess::Running);
    }

    // Another user made a segment at the key this user's channel would use
    // (a collision of ftok, or on purpose): it is never written; the start
    // becomes the instance on a key of its own, and later starts reach it.
    void foreignSegmentIsNeverWritten()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to act as another user (uid 65534)");
        const QString keyFile = keyFileOf(m_key);
        {
            QFile file(keyFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const key_t key = ftok(QFile::encodeName(keyFile).constData(), 'Q');
        QVERIFY(key != -1);
        const pid_t child = fork();
        if (child == 0) {
            // Open to all, so that only the owner check keeps a start out.
            const bool made = setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0
                && shmget(key, 4096, IPC_CREAT | IPC_EXCL | 0666) != -1;
            _exit(made ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            QSKIP("cannot make a segment as uid 65534 here");
        const int foreignId = shmget(key, 0, 0);
        QVERIFY(foreignId >= 0);
        auto removeForeign = qScopeGuard([foreignId] { shmctl(foreignId, IPC_RMID, nullptr); });

        QProcess* first = startInstance(command("Mine"));
        QVERIFY(first);
        const QJsonDocument forwarded = command("Private");
        QCOMPARE(runStart(forwarded), qMakePair(QString("handed-over"), 0));
        QCOMPARE(receivedText(first), jsonText(forwarded));

        shmid_ds info;
        QCOMPARE(shmctl(foreignId, IPC_STAT, &info), 0);
        QCOMPARE(int(info.shm_perm.cuid), 65534);
        void* address = shmat(foreignId, nullptr, SHM_RDONLY);
        QVERIFY(address != reinterpret_cast<void*>(-1));
        const QByteArray foreign(static_cast<const char*>(address), 4096);
        shmdt(address);
        QVERIFY(isZero(foreign));
        endPeer(first);
    }

    // A start of another user finds its own folder and its own channel: it
    // neither reaches this user's instance nor takes its place.
    void otherUserHasAChannelOfItsOwn()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to start a process as another user (uid 65534)");
        if (QStandardPaths::findExecutable("setpriv").isEmpty())
            QSKIP("setpriv is not installed");
        QFileInfo peer(QStringLiteral(KRIX_CHANNELPEER));
        for (QString folder = peer.absolutePath(); folder != "/"; folder = QFileInfo(folder).absolutePath())
            if (!(QFile::permissions(folder) & QFileDevice::ExeOther))
                QSKIP("the build folder cannot be entered by another user");
        QTemporaryDir shared(QStringLiteral("/tmp/krix-shared-XXXXXX"));
        QVERIFY(shared.isValid());
        QCOMPARE(::chmod(QFile::encodeName(shared.path()).constData(), 01777), 0);

        QProcess* mine = startInstance(command("Mine"));
        QVERIFY(mine);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("XDG_RUNTIME_DIR");
        env.insert("TMPDIR", shared.path());
        env.insert("HOME", shared.path());
        QProcess* theirs = startPeer(command("Theirs"),
                                     {"setpriv", "--reuid", "65534", "--regid", "65534", "--clear-groups"}, env);
        QCOMPARE(nextLine(theirs), QString("instance"));
        QVERIFY(allReceived(mine).isEmpty());
        endPeer(theirs);

        const QJsonDocument forwarded = command("Again");
        QCOMPARE(runStart(forwarded), qMakePair(QString("handed-over"), 0));
        QCOMPARE(receivedText(mine), jsonText(forwarded));
    }

    void logMasksPersonalValues()
    {
        const QJsonDocument document = KrixTest::commandDocument(QJsonObject{
            {"patient", "Doe"},
            {"idpatient", "P-4711"},
            {"Doctor", "Grey"},
            {"iddoctor", "D-0815"},
            {"PATIENT-DateNaissance", "1961-02-03"},
            {"PATIENT-Adresse1", "12 Elm Street"},
            {"DOCTOR-Prenom", "Meredith"},
            {"image_path", "/srv/images"},
            {"lang", "fr_FR"},
        });
        const QString text = jsonText(document);
        KrixTest::MessageCapture capture;
        QInterProcessThread channel;
        QStringList emitted;
        connect(&channel, &QInterProcessThread::commandLineReceived, this,
                [&emitted](const QString& t) { emitted << t; });
        channel.deliverCommandLine(text);
        channel.deliverCommandLine(QStringLiteral("[{\"patient\": \"Doe\""));
        // The receivers get everything; only the log is masked.
        QCOMPARE(emitted.value(0), text);

        const QString log = capture.messages().join('\n');
        for (const char* value : {"Doe", "P-4711", "Grey", "D-0815", "1961-02-03", "Elm", "Meredith"})
            QVERIFY2(!log.contains(QLatin1String(value)), value);
        for (const char* key : {"\"patient\": \"***\"", "\"idpatient\": \"***\"", "\"Doctor\": \"***\"",
                                "\"iddoctor\": \"***\"", "\"PATIENT-DateNaissance\": \"***\"",
                                "\"PATIENT-Adresse1\": \"***\"", "\"DOCTOR-Prenom\": \"***\"",
                                "\"image_path\": \"/srv/images\"", "\"lang\": \"fr_FR\""})
            QVERIFY2(log.contains(QLatin1String(key)), key);
        QVERIFY(log.contains("not a command object"));
    }

    void relativePathsMeanTheStartsFolder_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("image folder") << "image_path" << "images/today" << "/work/host/images/today";
        QTest::newRow("image folder with ..") << "image_path" << "../images" << "/work/images";
        QTest::newRow("absolute") << "image_path" << "/srv/images" << "/srv/images";
        QTest::newRow("Windows drive") << "image_path" << "C:\\Images" << "C:\\Images";
        QTest::newRow("network share") << "image_path" << "\\\\server\\images" << "\\\\server\\images";
        QTest::newRow("empty") << "image_path" << "" << "";
        QTest::newRow("INI file") << "parameterINI" << "p.ini" << "/work/host/p.ini";
        QTest::newRow("XML file") << "parameterXML" << "sub/p.xml" << "/work/host/sub/p.xml";
        QTest::newRow("JSON file") << "parameterJSON" << "p.json" << "/work/host/p.json";
        QTest::newRow("not a path") << "patient" << "a/b" << "a/b";
    }
    void relativePathsMeanTheStartsFolder()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QJsonDocument given = KrixTest::commandDocument(QJsonObject{{key, value}, {"imaging", 1}});
        const QJsonDocument resolved = Startup::resolveRelativePaths(given, "/work/host");
        QCOMPARE(QVeltraHelper::findCommandValue(resolved, key).toString(), expected);
        QCOMPARE(QVeltraHelper::findCommandValue(resolved, "imaging").toInt(), 1);
        QCOMPARE(QVeltraHelper::findCommandValue(resolved, "software"), QVeltraHelper::findCommandValue(given, "software"));
    }
};

QTEST_GUILESS_MAIN(TestInterProcess)
#include "tst_interprocess.moc"
