#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/hardwarestatus.h"
#include "e2ehost.h"

// A unit that, once armed, sends 20 000 statuses in one burst from its own
// thread, then Armed and an image (the busy driver's flood mode, see
// tests/helpers/busydriver.cpp), through the real module: the image is stored
// and the cycle goes on to the next reservation and arming. How fast the
// module catches up is bench/bench_statusflood's figure, not this test's.
class TestE2EStatusFlood : public QObject
{
    Q_OBJECT

    // What the unit noted after the line "flood-end": the requests' status
    // numbers in the order they came. Empty while the burst has not ended.
    static QList<int> requestsAfterTheFlood(const QString& path)
    {
        QList<int> after;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return after;
        bool ended = false;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QList<QByteArray> fields = line.split(' ');
            if (fields.size() != 2)
                continue; // parameters
            if (fields[1] == "flood-end") {
                ended = true;
                continue;
            }
            bool number = false;
            const int status = fields[1].toInt(&number);
            if (ended && number)
                after << status;
        }
        return after;
    }

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(KrixTest::binDir() + "/KRIX"), "build KRIX first"); }

    void cycleGoesOnAfterABurst()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const QString bin = host.path("bin");
        QVERIFY(E2EHost::installModuleWithDriver(bin, QStringLiteral(KRIX_BUSY_DRIVER)));
        const QString images = host.path("images");
        const QString requests = host.path("requests.txt");
        qputenv("KRIX_BUSY_MODE", "flood");
        qputenv("KRIX_BUSY_FLOOD", "20000");
        qputenv("KRIX_BUSY_REQUESTS", requests.toLocal8Bit());
        QProcess* krix = host.start({"/restart", "/patient", "Flood", "/image_path", images}, bin + "/KRIX");
        qunsetenv("KRIX_BUSY_MODE");
        qunsetenv("KRIX_BUSY_FLOOD");
        qunsetenv("KRIX_BUSY_REQUESTS");

        // Reserving, then Arming, after the burst, and the one image stored.
        QList<int> after;
        const bool cycled = host.waitFor(
            [&] {
                after = requestsAfterTheFlood(requests);
                const int reserving = after.indexOf(int(Reserving));
                return (reserving >= 0 && after.indexOf(int(Arming), reserving) > reserving)
                       || krix->state() == QProcess::NotRunning;
            },
            E2EHost::kEventMs);
        QStringList numbers;
        for (int status : after)
            numbers << QString::number(status);
        const QString context = "requests after the burst: " + numbers.join(',') + "; standard error: "
                                + host.errorText(krix).right(2000);
        QVERIFY2(cycled && krix->state() == QProcess::Running, qPrintable(context));
        QVERIFY(host.waitFor([&] { return !E2EHost::files(images, "*.NFT").isEmpty(); }, E2EHost::kEventMs));
        const QStringList nfts = E2EHost::files(images, "*.NFT");
        QCOMPARE(nfts.size(), 1);
        const QString problem = E2EHost::checkAcquisition(QDir(images).filePath(nfts.first()));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));

        QCOMPARE(host.close(krix), 0);
    }
};

QTEST_GUILESS_MAIN(TestE2EStatusFlood)
#include "tst_e2e_statusflood.moc"
