#include <QDir>
#include <QFile>
#include <QtTest>

#include <time.h>

#include "e2ehost.h"

// The acquisition cycle through the real module, with a driver library of the
// tests' own in place of the simulated sensor: a unit that sends an image
// every 25 ms from its own thread, whatever it is asked, and notes every
// request it receives.
class TestE2ECycle : public QObject
{
    Q_OBJECT

    static qint64 monotonicMs()
    {
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    }

    // The module's folder with the busy driver in place of the simulator (and
    // without the rebuild tool: this is about what the module itself does).
    static bool installBusyDriver(const QString& folder)
    {
        const QDir bin(KrixTest::binDir());
        if (!QDir().mkpath(folder))
            return false;
        for (const QFileInfo& entry : bin.entryInfoList(QDir::Files)) {
            const QString name = entry.fileName();
            if (name == "VeltraXRayHardware.so" || name.startsWith("KRIXRbld"))
                continue;
            if (!QFile::copy(entry.filePath(), QDir(folder).filePath(name)))
                return false;
        }
        return QFile::copy(QStringLiteral(KRIX_BUSY_DRIVER), QDir(folder).filePath("VeltraXRayHardware.so"));
    }

    // The times (CLOCK_MONOTONIC, ms) at which the unit received a request.
    static QList<qint64> requestTimes(const QString& path)
    {
        QList<qint64> times;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return times;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                times << line.split(' ').value(0).toLongLong();
        }
        return times;
    }

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(KrixTest::binDir() + "/KRIX"), "build KRIX first"); }

    // "/close" while the unit streams images: the module ends at once, the
    // unit hears nothing more from it, and every image stored carries the
    // patient it was taken for (the close empties the records, not the
    // images' patient).
    void closeWhileTheSensorStreams()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const QString bin = host.path("bin");
        QVERIFY(installBusyDriver(bin));
        const QString images = host.path("images");
        const QString requests = host.path("requests.txt");
        qputenv("KRIX_BUSY_MODE", "stream");
        qputenv("KRIX_BUSY_REQUESTS", requests.toLocal8Bit());

        QProcess* krix = host.start({"/restart", "/patient", "Alpha", "/idpatient", "P-4711", "/doctor", "Grey",
                                     "/iddoctor", "D-1", "/image_path", images},
                                    bin + "/KRIX");
        const bool streaming = host.waitFor([&] { return E2EHost::files(images, "*.NFT").size() >= 20; }, E2EHost::kEventMs);
        qunsetenv("KRIX_BUSY_MODE");
        qunsetenv("KRIX_BUSY_REQUESTS");
        QVERIFY2(streaming, qPrintable(host.errorText(krix)));

        QCOMPARE(host.handOver({"/close"}), 0);
        const qint64 handedOver = monotonicMs();
        QElapsedTimer ending;
        ending.start();
        QVERIFY2(krix->waitForFinished(E2EHost::kEventMs), "the module did not end after /close");
        const qint64 endedAfter = ending.elapsed();
        qInfo("the module ended %lld ms after the close was handed over", endedAfter);
        QCOMPARE(krix->exitStatus(), QProcess::NormalExit);
        QCOMPARE(krix->exitCode(), 0);
        QVERIFY2(endedAfter < 5000, qPrintable(QString("ended %1 ms after /close").arg(endedAfter)));

        // The close is picked up within a turn of the event loop; a second is
        // ample for a request already on its way.
        int late = 0;
        for (qint64 time : requestTimes(requests))
            late += time > handedOver + 1000 ? 1 : 0;
        QCOMPARE(late, 0);

        const QStringList nfts = E2EHost::files(images, "*.NFT");
        QVERIFY(nfts.size() >= 20);
        for (const QString& nft : nfts) {
            const QVeltraSectionMap sidecar = E2EHost::readSidecar(QDir(images).filePath(nft));
            QCOMPARE(sidecar.value("PATIENT").value("ID").toString(), QString("P-4711"));
            QCOMPARE(sidecar.value("PATIENT").value("Name").toString(), QString("  Alpha"));
            QCOMPARE(sidecar.value("DOCTOR").value("ID").toString(), QString("D-1"));
            QCOMPARE(sidecar.value("DOCTOR").value("Name").toString(), QString(" Grey "));
        }
    }
};

QTEST_GUILESS_MAIN(TestE2ECycle)
#include "tst_e2e_cycle.moc"
