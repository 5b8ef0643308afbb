#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include <signal.h>

#include "testsupport.h"

// The real KRIX binary, started as a host would start it. Every process of a
// test shares the test's own TMPDIR, and with it the single-instance segment.
class TestE2EStartup : public QObject
{
    Q_OBJECT
    QList<QProcess*> m_processes;
    QHash<QProcess*, QString> m_stderr;

    QProcess* start(const QStringList& arguments)
    {
        auto* p = new QProcess(this);
        p->setProgram(KrixTest::binDir() + "/KRIX");
        p->setArguments(arguments);
        p->setProcessChannelMode(QProcess::SeparateChannels);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p->setProcessEnvironment(env);
        p->start();
        m_processes << p;
        return p;
    }

    // Everything a process has written to standard error so far.
    QString errorText(QProcess* p)
    {
        QString& all = m_stderr[p];
        all += QString::fromUtf8(p->readAllStandardError());
        return all;
    }

    QProcess* startInstance(const QStringList& arguments) { return start(arguments); }

    bool waitForText(QProcess* p, const QString& text, int ms = 15000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (errorText(p).contains(text))
                return true;
            if (p->state() == QProcess::NotRunning)
                return errorText(p).contains(text);
            p->waitForReadyRead(100);
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(KrixTest::binDir() + "/KRIX"), "build KRIX first");
    }

    void cleanup()
    {
        for (QProcess* p : qAsConst(m_processes)) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
        qDeleteAll(m_processes);
        m_processes.clear();
        m_stderr.clear();
    }

    void secondStartHandsOverAndCloseEnds()
    {
        QProcess* first = startInstance({"/patient", "First", "/restart"});
        QVERIFY(first->waitForStarted(10000));
        QVERIFY(waitForText(first, "\"patient\": \"First\""));

        QProcess* second = start({"/patient", "Second", "/idpatient", "42"});
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(waitForText(first, "\"patient\": \"Second\""));
        QVERIFY(first->state() == QProcess::Running);

        // A 4 KiB patient record in a parameter file arrives whole.
        QTemporaryDir dir;
        const QString comment = QString("x").repeated(4096);
        QFile parameters(dir.filePath("patient.json"));
        QVERIFY(parameters.open(QIODevice::WriteOnly));
        parameters.write(QString("[{\"PATIENT\":[{\"Nom\":\"Long\",\"Comment\":\"%1\"}]}]").arg(comment).toUtf8());
        parameters.close();
        QProcess* third = start({"/parameterJSON", parameters.fileName()});
        QVERIFY(third->waitForFinished(15000));
        QCOMPARE(third->exitCode(), 0);
        QVERIFY(waitForText(first, comment + "\""));

        QProcess* closer = start({"/CLOSE"});
        QVERIFY(closer->waitForFinished(15000));
        QCOMPARE(closer->exitCode(), 0);
        QVERIFY(first->waitForFinished(15000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
    }

    void closeWithoutInstanceEndsQuietly()
    {
        QProcess* closer = start({"/close"});
        QVERIFY(closer->waitForFinished(15000));
        QCOMPARE(closer->exitCode(), 0);
        // Nothing was left behind: the next start becomes the instance.
        QProcess* next = startInstance({"/restart"});
        QVERIFY(waitForText(next, "Command line received signaling"));
        QVERIFY(next->state() == QProcess::Running);
    }

    void startAfterCrashBecomesInstance()
    {
        QProcess* crashed = startInstance({"/patient", "Crashed", "/restart"});
        QVERIFY(waitForText(crashed, "\"patient\": \"Crashed\""));
        ::kill(pid_t(crashed->processId()), SIGKILL);
        QVERIFY(crashed->waitForFinished(10000));

        QProcess* next = startInstance({"/patient", "After", "/restart"});
        QVERIFY(waitForText(next, "\"patient\": \"After\""));
        QTest::qWait(500);
        QVERIFY(next->state() == QProcess::Running); // it did not hand over to a dead instance

        QProcess* forwarded = start({"/patient", "Forwarded"});
        QVERIFY(forwarded->waitForFinished(15000));
        QCOMPARE(forwarded->exitCode(), 0);
        QVERIFY(waitForText(next, "\"patient\": \"Forwarded\""));
    }
};

QTEST_GUILESS_MAIN(TestE2EStartup)
#include "tst_e2e_startup.moc"
