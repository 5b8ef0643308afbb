#include <QDir>
#include <QFile>
#include <QFileInfo>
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

    // Patients' names are masked in the log: a command is told apart by its
    // image folder, which the instance logs as it came.
    QStringList folder(const QString& tag) const { return {"/image_path", m_host.path("images/" + tag)}; }
    QString folderText(const QString& tag) const
    {
        return "\"image_path\": \"" + m_host.path("images/" + tag) + "\"";
    }

    // The program with its libraries and window part copied into a folder of
    // the host's, beside a style folder whose sheet names an unknown
    // variable: the instance opens a warning box while it starts.
    QString copyWithBrokenStyle() const
    {
        const QString folder = m_host.path("broken-style");
        QDir().mkpath(folder + "/Style");
        const QDir bin(KrixTest::binDir());
        for (const QString& name : bin.entryList({"KRIX", "libkrix*.so*", "KRIXGui*"}, QDir::Files)) {
            QFile::copy(bin.filePath(name), QDir(folder).filePath(name));
            QFile::setPermissions(QDir(folder).filePath(name), QFile::permissions(bin.filePath(name)));
        }
        QFile sheet(folder + "/Style/style.qss");
        if (sheet.open(QIODevice::WriteOnly))
            sheet.write("{{\r\n$main=red\r\n}}\r\nQWidget { color: $main; background: $NoSuchColour ; }\r\n");
        return folder + "/KRIX";
    }

    static int finish(QProcess* p, int ms = E2EHost::kEventMs)
    {
        if (p->state() != QProcess::NotRunning && !p->waitForFinished(ms)) {
            p->kill();
            p->waitForFinished(E2EHost::kReapMs);
            return -1;
        }
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }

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
        QProcess* first = m_host.start(QStringList{"/patient", "First", "/restart"} + folder("first"));
        QVERIFY(first->waitForStarted(E2EHost::kEventMs));
        QVERIFY(m_host.waitForText(first, folderText("first")));

        QProcess* second = m_host.start(QStringList{"/patient", "Second", "/idpatient", "42"} + folder("second"));
        QVERIFY(second->waitForFinished(E2EHost::kEventMs));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(m_host.waitForText(first, folderText("second")));
        QVERIFY(first->state() == QProcess::Running);

        // A 4 KiB patient record in a parameter file arrives; the log shows
        // its keys, never its values.
        QTemporaryDir dir;
        const QString comment = QString("x").repeated(4096);
        QFile parameters(dir.filePath("patient.json"));
        QVERIFY(parameters.open(QIODevice::WriteOnly));
        parameters.write(QString("[{\"PATIENT\":[{\"Nom\":\"Long\",\"Comment\":\"%1\"}]}]").arg(comment).toUtf8());
        parameters.close();
        QProcess* third = m_host.start({"/parameterJSON", parameters.fileName()});
        QVERIFY(third->waitForFinished(E2EHost::kEventMs));
        QCOMPARE(third->exitCode(), 0);
        QVERIFY(m_host.waitForText(first, "\"PATIENT-Comment\": \"***\""));
        const QString log = m_host.errorText(first) + m_host.errorText(second) + m_host.errorText(third);
        QVERIFY(!log.contains(comment.left(64)));
        QVERIFY(!log.contains("First") && !log.contains("Second") && !log.contains("\"Long\""));
        QVERIFY(log.contains("\"patient\": \"***\"") && log.contains("\"idpatient\": \"***\""));

        QProcess* closer = m_host.start({"/CLOSE"});
        QVERIFY(closer->waitForFinished(E2EHost::kEventMs));
        QCOMPARE(closer->exitCode(), 0);
        QVERIFY(first->waitForFinished(E2EHost::kEventMs));
        QCOMPARE(first->exitStatus(), QProcess::NormalExit);
        QCOMPARE(first->exitCode(), 0);
    }

    // The channel listens before the start-up can open a modal box: a
    // hand-over and a close reach an instance whose style sheet warning waits
    // for a click that never comes.
    void closeReachesAnInstanceWithAMessageBoxOpen()
    {
        const QString program = copyWithBrokenStyle();
        QProcess* first = m_host.start(QStringList{"/restart"} + folder("boxed"), program);
        QVERIFY(m_host.waitForText(first, folderText("boxed")));
        QTest::qWait(500); // the box is open by now, waiting
        QVERIFY(first->state() == QProcess::Running);
        QCOMPARE(m_host.handOver(QStringList{"/patient", "During"} + folder("during")), 0);
        QVERIFY(m_host.waitForText(first, folderText("during")));
        const int code = m_host.close(first);
        QVERIFY2(code == 0, qPrintable(QString("exit %1: %2").arg(code).arg(m_host.errorText(first).right(2000))));
    }

    // A relative image folder means the folder the host started KRIX in, not
    // the running instance's.
    void relativeImageFolderMeansTheStartsFolder()
    {
        QProcess* first = m_host.start(QStringList{"/restart"} + folder("relative-first"));
        QVERIFY(m_host.waitForText(first, folderText("relative-first")));
        const QString work = m_host.path("work");
        QVERIFY(QDir().mkpath(work));
        QProcess second;
        second.setProcessEnvironment(m_host.environment());
        second.setWorkingDirectory(work);
        second.start(KrixTest::binDir() + "/KRIX", {"/image_path", "today"});
        QCOMPARE(finish(&second), 0);
        QVERIFY(m_host.waitForText(first, "\"image_path\": \"" + work + "/today\""));
        // The instance made the folder where the host meant it.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(work + "/today").isDir(), E2EHost::kEventMs);
        // Closed, not killed: an instance that ends gives its segment up.
        QCOMPARE(m_host.close(first), 0);
    }

    // A start at the moment a close arrives: its command reaches the ending
    // instance before the close, or the start becomes the next instance, or
    // it says that it failed; it never ends with 0 while nobody took it.
    void startRacingACloseIsNeverLost()
    {
        for (int round = 0; round < 3; ++round) {
            const QString tag = QStringLiteral("race%1").arg(round);
            QProcess* first = m_host.start(QStringList{"/restart"} + folder(tag + "-first"));
            QVERIFY(m_host.waitForText(first, folderText(tag + "-first")));
            QProcess* closer = m_host.start({"/close"});
            QProcess* start = m_host.start(QStringList{"/restart"} + folder(tag));
            QCOMPARE(finish(closer), 0);
            QCOMPARE(finish(first), 0);
            if (m_host.waitForText(start, folderText(tag)) && start->state() == QProcess::Running) {
                // It became the instance, and no stale close ends it.
                QTest::qWait(500);
                QCOMPARE(start->state(), QProcess::Running);
                QCOMPARE(m_host.close(start), 0);
            } else {
                const int code = finish(start);
                QVERIFY2(code == 0 || code == 3, qPrintable(QString::number(code)));
                if (code == 0)
                    QVERIFY2(m_host.errorText(first).contains(folderText(tag)), qPrintable(m_host.errorText(start)));
            }
            m_host.killAll();
        }
    }

    void closeWithoutInstanceEndsQuietly()
    {
        QProcess* closer = m_host.start({"/close"});
        QVERIFY(closer->waitForFinished(E2EHost::kEventMs));
        QCOMPARE(closer->exitCode(), 0);
        // Nothing was left behind: the next start becomes the instance.
        QProcess* next = m_host.start({"/restart"});
        QVERIFY(m_host.waitForText(next, "Command line received signaling"));
        QVERIFY(next->state() == QProcess::Running);
        QCOMPARE(m_host.close(next), 0);
    }

    void startAfterCrashBecomesInstance()
    {
        QProcess* crashed = m_host.start(QStringList{"/patient", "Crashed", "/restart"} + folder("crashed"));
        QVERIFY(m_host.waitForText(crashed, folderText("crashed")));
        ::kill(pid_t(crashed->processId()), SIGKILL);
        QVERIFY(crashed->waitForFinished(E2EHost::kEventMs));

        QProcess* next = m_host.start(QStringList{"/patient", "After", "/restart"} + folder("after"));
        QVERIFY(m_host.waitForText(next, folderText("after")));
        QTest::qWait(500);
        QVERIFY(next->state() == QProcess::Running); // it did not hand over to a dead instance

        QProcess* forwarded = m_host.start(QStringList{"/patient", "Forwarded"} + folder("forwarded"));
        QVERIFY(forwarded->waitForFinished(E2EHost::kEventMs));
        QCOMPARE(forwarded->exitCode(), 0);
        QVERIFY(m_host.waitForText(next, folderText("forwarded")));
        QCOMPARE(m_host.close(next), 0);
    }
};

QTEST_GUILESS_MAIN(TestE2EStartup)
#include "tst_e2e_startup.moc"
