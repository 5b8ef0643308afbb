#include <QFile>
#include <QtTest>

#include "e2ehost.h"

// KRIX is a small program that loads the part with the window only once it is
// the instance. A copy of the program with its own shared libraries in a
// folder, without that part, shows that a start handing its command over needs
// nothing more, and what a start that should become the instance does when the
// part is missing.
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
            // The launcher's libraries (found beside the program), none of the window part.
            const QDir bin(KrixTest::binDir());
            for (const QString& library : bin.entryList({"libkrix*.so*"}, QDir::Files))
                QFile::copy(bin.filePath(library), QDir(folder).filePath(library));
        }
        return program;
    }

    static int finish(QProcess* p)
    {
        if (!p->waitForFinished(E2EHost::kEventMs)) {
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
    }

    void handOverNeedsNoWindowPart()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const QString lonely = lonelyCopy(host);
        QVERIFY(QFile::exists(lonely));
        QVERIFY(!QFile::exists(QFileInfo(lonely).dir().filePath("KRIXGui.so")));

        // Patients' names are masked in the log; the image folder tells the commands apart.
        QProcess* instance = host.start({"/patient", "First", "/image_path", host.path("first")});
        QVERIFY(host.waitForText(instance, "\"image_path\": \"" + host.path("first") + "\""));

        QProcess* second = host.start({"/patient", "Second", "/image_path", host.path("second")}, lonely);
        QCOMPARE(finish(second), 0);
        QVERIFY(host.errorText(second).contains("Send command line to previous instance."));
        QVERIFY(host.waitForText(instance, "\"image_path\": \"" + host.path("second") + "\""));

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
        QProcess* instance = host.start({"/patient", "Next", "/image_path", host.path("next")});
        QVERIFY(host.waitForText(instance, "\"image_path\": \"" + host.path("next") + "\""));
        QVERIFY(!host.errorText(instance).contains("already running"));
        QCOMPARE(host.close(instance), 0);
    }

    // build/bin copied anywhere runs, and runs from the copy: every binary finds
    // the project's libraries beside itself, not in the folder it was built in.
    void copiedFolderRunsFromItself()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const QString copy = host.path("copy");
        QVERIFY(copyFolder(KrixTest::binDir(), copy));
        host.configureSimulator("ExposeDelayMs=300\nStepDelayMs=20\nImageWidth=64\nImageHeight=80\nMaxImages=1\n");
        const QString images = host.path("images");

        QProcess* instance =
            host.start({"/restart", "/patient", "Copy", "/idpatient", "7", "/image_path", images}, copy + "/KRIX");
        QVERIFY(host.waitFor([&] { return !E2EHost::files(images, "*.NFO").isEmpty(); }, E2EHost::kEventMs));
        const QStringList nfts = E2EHost::files(images, "*.NFT");
        QCOMPARE(nfts.size(), 1);
        QCOMPARE(E2EHost::checkAcquisition(QDir(images).filePath(nfts.first())), QString());

        QFile maps(QStringLiteral("/proc/%1/maps").arg(instance->processId()));
        QVERIFY(maps.open(QIODevice::ReadOnly));
        const QStringList mapped = QString::fromUtf8(maps.readAll()).split('\n');
        const QString copied = QDir(copy).canonicalPath() + '/';
        int ours = 0;
        for (const QString& line : mapped) {
            const QString file = line.section(' ', -1);
            if (file.contains("libkrix") || file.contains("KRIXGui") || file.contains("VeltraXRay")) {
                QVERIFY2(file.startsWith(copied), qPrintable(file));
                ++ours;
            }
        }
        QVERIFY(ours >= 4);
        QCOMPARE(host.close(instance), 0);
    }

private:
    static bool copyFolder(const QString& from, const QString& to)
    {
        QDir().mkpath(to);
        const QDir source(from);
        for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString target = QDir(to).filePath(entry.fileName());
            if (entry.isDir()) {
                if (!copyFolder(entry.filePath(), target))
                    return false;
            } else if (!QFile::copy(entry.filePath(), target)) {
                return false;
            }
        }
        return true;
    }
};

QTEST_GUILESS_MAIN(TestE2ELauncher)
#include "tst_e2e_launcher.moc"
