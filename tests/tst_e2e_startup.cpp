#include <QFile>
#include <QProcess>
#include <QtTest>

#include <signal.h>

#include "e2ehost.h"
#include "testsupport.h"

// The real KRIX binary, started as a host would start it. One host serves every
// test of the case, so all their processes share its TMPDIR, and with it the
// single-instance segment: a test starts where the one before left it, its
// instances killed by cleanup().
class TestE2EStartup : public QObject
{
    Q_OBJECT
    E2EHost m_host;

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(KrixTest::binDir() + "/KRIX"), "build KRIX first");
        QVERIFY(m_host.isValid());
        m_host.configureSimulator(QString()); // the simulator's defaults, without a missing-file warning
    }

    void cleanup() { m_host.killAll(); }

    void secondStartHandsOverAndCloseEnds()
    {
        QProcess* first = m_host.start({"/patient", "First", "/restart"});
        QVERIFY(first->waitForStarted(10000));
        QVERIFY(m_host.waitForText(first, "\"patient\": \"First\""));

        QProcess* second = m_host.start({"/patient", "Second", "/idpatient", "42"});
        QVERIFY(second->waitForFinished(15000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(m_host.waitForText(first, "\"patient\": \"Second\""));
        QVERIFY(first->state() == QProcess::Running);

        // A 4 KiB patient record in a parameter file arrives whole.
        QTemporaryDir dir;
        const QString comment = QString("x").repeated(4096);
        QFile parameters(dir.filePath("patient.json"));
        QVERIFY(parameters.open(QIODevice::WriteOnly));
        parameters.write(QString("[{\"PATIENT\":[{\"Nom\":\"Long\",\"Comment\":\"%1\"}]}]").arg(comment).toUtf8());
        parameters.close();
        QProcess* third = m_host.start({"/parameterJSON", parameters.fileName()});
        QVERIFY(third->waitForFinished(15000));
        QCOMPARE(third->exitCode(), 0);
        QVERIFY(m_host.waitForText(first, comment + "\""));

        QProcess* closer = m_host.start({"/CLOSE"});
        QVERIFY(closer->waitForFinished(15000));
        QCOMPARE(closer->exitCode(), 0);
        QVERIFY(first->waitForFinished(15000));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
    }

    void closeWithoutInstanceEndsQuietly()
    {
        QProcess* closer = m_host.start({"/close"});
        QVERIFY(closer->waitForFinished(15000));
        QCOMPARE(closer->exitCode(), 0);
        // Nothing was left behind: the next start becomes the instance.
        QProcess* next = m_host.start({"/restart"});
        QVERIFY(m_host.waitForText(next, "Command line received signaling"));
        QVERIFY(next->state() == QProcess::Running);
    }

    void startAfterCrashBecomesInstance()
    {
        QProcess* crashed = m_host.start({"/patient", "Crashed", "/restart"});
        QVERIFY(m_host.waitForText(crashed, "\"patient\": \"Crashed\""));
        ::kill(pid_t(crashed->processId()), SIGKILL);
        QVERIFY(crashed->waitForFinished(10000));

        QProcess* next = m_host.start({"/patient", "After", "/restart"});
        QVERIFY(m_host.waitForText(next, "\"patient\": \"After\""));
        QTest::qWait(500);
        QVERIFY(next->state() == QProcess::Running); // it did not hand over to a dead instance

        QProcess* forwarded = m_host.start({"/patient", "Forwarded"});
        QVERIFY(forwarded->waitForFinished(15000));
        QCOMPARE(forwarded->exitCode(), 0);
        QVERIFY(m_host.waitForText(next, "\"patient\": \"Forwarded\""));
    }
};

QTEST_GUILESS_MAIN(TestE2EStartup)
#include "tst_e2e_startup.moc"
