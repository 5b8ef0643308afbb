#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSharedMemory>
#include <QUuid>
#include <QtTest>

#include <memory>
#include <vector>

#include "app/qinterprocessthread.h"
#include "testsupport.h"

namespace {

QJsonDocument command(const QString& patient, int padding = 0)
{
    QJsonObject switches{{"patient", patient}, {"idpatient", "42"}, {"imaging", 1}};
    if (padding > 0)
        switches.insert("comment", QString(padding, QLatin1Char('x')));
    return KrixTest::commandDocument(switches);
}

QString jsonText(const QJsonDocument& document)
{
    return QString::fromUtf8(document.toJson());
}

// The content of the segment named by key, read under its lock.
QByteArray segmentContent(const QString& key)
{
    QSharedMemory view(key);
    if (!view.attach(QSharedMemory::ReadOnly) || !view.lock())
        return QByteArray();
    const QByteArray content(static_cast<const char*>(view.constData()), view.size());
    view.unlock();
    return content;
}

} // namespace

// Every test runs on a channel key of its own, so that parallel runs of the
// suite never meet; the peers are real processes started from channelpeer.
class TestInterProcess : public QObject
{
    Q_OBJECT

    QString m_key;
    std::vector<std::unique_ptr<QProcess>> m_peers;

    QProcess* startPeer(const QJsonDocument& document = QJsonDocument())
    {
        m_peers.push_back(std::make_unique<QProcess>());
        QProcess* peer = m_peers.back().get();
        peer->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QStringList args{m_key};
        if (!document.isNull())
            args << QString::fromUtf8(document.toJson(QJsonDocument::Compact));
        peer->start(QStringLiteral(KRIX_CHANNELPEER), args);
        return peer;
    }

    // The peer's next line, or a null string after timeoutMs.
    static QString nextLine(QProcess* peer, int timeoutMs = 10000)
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

    static QString receivedText(QProcess* peer)
    {
        const QString line = nextLine(peer);
        if (!line.startsWith("received "))
            return QStringLiteral("<no command: %1>").arg(line);
        return QString::fromUtf8(QByteArray::fromBase64(line.mid(9).toLatin1()));
    }

    // Runs a start that is expected to end by itself; returns its line and exit code.
    QPair<QString, int> runStart(const QJsonDocument& document)
    {
        QProcess* peer = startPeer(document);
        const QString line = nextLine(peer);
        if (!peer->waitForFinished(10000))
            return {line + " (still running)", -1};
        return {line, peer->exitCode()};
    }

    static void endPeer(QProcess* peer)
    {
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
        // A segment left by a failed test goes with its last (our) detach.
        QSharedMemory leftover(m_key);
        if (leftover.attach())
            leftover.detach();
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
        QProcess* first = startPeer();
        QCOMPARE(nextLine(first), QString("instance"));

        const QJsonDocument forwarded = command("Doe", padding);
        {
            QInterProcessThread second;
            QVERIFY(!second.registerInstance(m_key, forwarded));
            QCOMPARE(second.registration(), QInterProcessThread::Registration::HandedOver);
            QVERIFY(!second.handOverFailed());
        }
        QCOMPARE(receivedText(first), jsonText(forwarded));
        endPeer(first);
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    }

    // The test process is the running instance here, not yet polling, so that
    // two starts can write before it looks.
    void onlyTheLatestCommandIsDeliveredOnce()
    {
        QInterProcessThread instance;
        QVERIFY(instance.registerInstance(m_key, command("Self")));
        QCOMPARE(instance.registration(), QInterProcessThread::Registration::Instance);
        QVERIFY(segmentContent(m_key).size() >= QInterProcessThread::SegmentSize);

        QCOMPARE(runStart(command("First")), qMakePair(QString("handed-over"), 0));
        QCOMPARE(runStart(command("Second")), qMakePair(QString("handed-over"), 0));

        QStringList received;
        connect(&instance, &QInterProcessThread::commandLineReceived, this,
                [&received](const QString& text) { received << text; });
        instance.start(QThread::InheritPriority);
        QTRY_COMPARE_WITH_TIMEOUT(received.size(), 1, 5000);
        QCOMPARE(received.first(), jsonText(command("Second")));

        // Taken means cleared: further polls find nothing.
        QTest::qWait(300);
        QCOMPARE(received.size(), 1);
        QCOMPARE(segmentContent(m_key).count('\0'), segmentContent(m_key).size());

        instance.terminate();
        QVERIFY(instance.wait(1000));
    }

    // An older instance made a 1024-byte segment and still reads it the same way.
    void olderInstanceSegment()
    {
        QSharedMemory older(m_key);
        QVERIFY(older.create(1024));

        const QJsonDocument big = command("Doe", 4096);
        QCOMPARE(runStart(big), qMakePair(QString("failed"), 3));
        QCOMPARE(segmentContent(m_key), QByteArray(1024, '\0'));

        const QJsonDocument small = command("Doe");
        QCOMPARE(runStart(small), qMakePair(QString("handed-over"), 0));
        const QByteArray text = small.toJson();
        QCOMPARE(segmentContent(m_key), text + QByteArray(1024 - text.size(), '\0'));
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
        QProcess* first = startPeer();
        QCOMPARE(nextLine(first), QString("instance"));
        if (killed) {
            first->kill(); // SIGKILL: no chance to detach
            QVERIFY(first->waitForFinished(5000));
            // The segment really is left behind (its key file with it).
            QVERIFY(QFile::exists(QSharedMemory(m_key).nativeKey()));
        } else {
            endPeer(first);
            QCOMPARE(first->exitCode(), 0);
        }

        QProcess* next = startPeer();
        QCOMPARE(nextLine(next), QString("instance"));
        const QJsonDocument forwarded = command("Roe");
        QCOMPARE(runStart(forwarded), qMakePair(QString("handed-over"), 0));
        QCOMPARE(receivedText(next), jsonText(forwarded));
        endPeer(next);
    }
};

QTEST_GUILESS_MAIN(TestInterProcess)
#include "tst_interprocess.moc"
