#include <QFile>
#include <QtTest>

#include "e2ehost.h"

// KRIX is a small program that loads the part with the window only once it is
// the instance. A copy of the program alone in a folder, without that part,
// shows that a start handing its command over needs nothing more, and what a
// start that should become the instance does when the part is missing.
class TestE2ELauncher : public QObject
{
    Q_OBJECT

    static QString lonelyCopy(const E2EHost& host)
    {
        const QString folder = host.path("lonely");
        QDir().mkpath(folder);
        const QString program = folder + "/KRIX";
        if (!QFile::exists(program)) {
            QFile::copy(KrixTest::binDir() + "/KRIX", program);
            QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
        }
        return program;
    }

    static int finish(QProcess* p)
    {
        if (!p->waitForFinished(15000)) {
            p->kill();
            p->waitForFinished(5000);
            return -1;
        }
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(KrixTest::binDir() + "/KRIX"), "build KRIX first");
    }

    void handOverNeedsNoWindowPart()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const QString lonely = lonelyCopy(host);
        QVERIFY(QFile::exists(lonely));
        QVERIFY(!QFile::exists(QFileInfo(lonely).dir().filePath("KRIXGui.so")));

        QProcess* instance = host.start({"/patient", "First"});
        QVERIFY(host.waitForText(instance, "\"patient\": \"First\""));

        QProcess* second = host.start({"/patient", "Second"}, lonely);
        QCOMPARE(finish(second), 0);
        QVERIFY(host.errorText(second).contains("Send command line to previous instance."));
        QVERIFY(host.waitForText(instance, "\"patient\": \"Second\""));

        QProcess* closing = host.start({"/close"}, lonely);
        QCOMPARE(finish(closing), 0);
        QCOMPARE(finish(instance), 0);
    }

    void missingWindowPartFailsAndFreesThePlace()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const QString lonely = lonelyCopy(host);

        // The host learns that nothing took its command, and why.
        QProcess* failed = host.start({"/patient", "Lost"}, lonely);
        QCOMPARE(finish(failed), 4);
        QVERIFY2(host.errorText(failed).contains("KRIX cannot start its window"), qPrintable(host.errorText(failed)));

        // The failed start did not keep the instance's place: the next start
        // becomes the instance instead of handing its patient to nobody.
        QProcess* instance = host.start({"/patient", "Next"});
        QVERIFY(host.waitForText(instance, "\"patient\": \"Next\""));
        QVERIFY(!host.errorText(instance).contains("already running"));
        QCOMPARE(host.close(instance), 0);
    }
};

QTEST_GUILESS_MAIN(TestE2ELauncher)
#include "tst_e2e_launcher.moc"
