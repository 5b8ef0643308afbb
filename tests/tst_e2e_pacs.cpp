// The real KRIX with the simulated sensor and real DICOM receivers (DCMTK's
// storescp, Orthanc) on 127.0.0.1: every acquisition reaches it as an
// intra-oral object with the pixels of the 16-bit output, nothing is lost or
// sent twice while the receiver is down or the module is closed meanwhile, and
// an archive that refuses KRIX is named in the log with its reason.

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "e2ehost.h"
#include "pacspeers.h"

namespace {

class Receiver
{
public:
    Receiver(const QString& folder, int port) : m_folder(folder), m_port(port) { QDir().mkpath(folder); }
    ~Receiver() { stop(); }

    bool start()
    {
        // +uf: every object received gets a file of its own, so that one sent
        // twice shows as two files.
        m_process.start("storescp", {"+uf", "-od", m_folder, "-aet", "TESTPACS", QString::number(m_port)});
        if (!m_process.waitForStarted(E2EHost::kEventMs))
            return false;
        // Listening once an echo is answered.
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < E2EHost::kEventMs) {
            QProcess echo;
            echo.start("echoscu", {"-aec", "TESTPACS", "127.0.0.1", QString::number(m_port)});
            echo.waitForFinished(E2EHost::kEventMs);
            if (echo.exitStatus() == QProcess::NormalExit && echo.exitCode() == 0)
                return true;
            QTest::qWait(50);
        }
        return false;
    }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(E2EHost::kReapMs);
        }
    }
    QStringList received() const { return QDir(m_folder).entryList(QDir::Files, QDir::Name); }
    QString path(const QString& name) const { return QDir(m_folder).filePath(name); }

private:
    QString m_folder;
    int m_port;
    QProcess m_process;
};

QString tagValue(const QString& file, const QString& tag)
{
    QProcess p;
    p.start("dcmdump", {"-Un", "+P", tag, file});
    p.waitForFinished(E2EHost::kEventMs);
    const QString line = QString::fromUtf8(p.readAllStandardOutput());
    const int open = line.indexOf('['), close = line.indexOf(']');
    return open >= 0 && close > open ? line.mid(open + 1, close - open - 1) : QString();
}

// The object's pixel data as dcmdump writes it out, little endian.
QByteArray pixelBytes(const QString& file, const QString& scratch)
{
    QDir(scratch).removeRecursively();
    QDir().mkpath(scratch);
    QProcess p;
    p.start("dcmdump", {"+W", scratch, file});
    p.waitForFinished(E2EHost::kEventMs);
    const QStringList raws = QDir(scratch).entryList({"*.raw"}, QDir::Files);
    return raws.size() == 1 ? KrixTest::fileBytes(QDir(scratch).filePath(raws.first())) : QByteArray();
}

QByteArray imageBytes(const QString& path)
{
    const QImage image = QImage(path).convertToFormat(QImage::Format_Grayscale16);
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y) {
        const quint16* row = reinterpret_cast<const quint16*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            bytes.append(char(row[x] & 0xFF));
            bytes.append(char(row[x] >> 8));
        }
    }
    return bytes;
}

} // namespace

class TestE2EPacs : public QObject
{
    Q_OBJECT

    static QString settings(int port)
    {
        return QStringLiteral("[OUTPUT]\nLogLevel=1\n16BIT=2\n[GUI]\nShowThumbnails=false\n"
                              "[DICOM]\nEnabled=true\nOwnAETitle=KRIXTEST\nPacsAETitle=TESTPACS\n"
                              "PacsHost=127.0.0.1\nPacsPort=%1\n").arg(port);
    }

private slots:
    void initTestCase()
    {
        for (const char* tool : {"storescp", "echoscu", "dcmdump"}) {
            if (QStandardPaths::findExecutable(tool).isEmpty())
                QSKIP("storescp, echoscu and dcmdump (dcmtk, scripts/setup-deps) are needed");
        }
        for (const char* binary : {"KRIX", "KRIXRbld", "VeltraXRayHardware.so", "libkrixdicom.so"})
            QVERIFY2(QFile::exists(KrixTest::binDir() + "/" + binary), binary);
        // Short pauses between attempts: 200 ms doubling up to 1 s.
        qputenv("KRIX_PACS_RETRY_MS", "200,1000");
    }

    // Off, as shipped: no object, no outbox, no new sidecar key, and DCMTK
    // never in the module's memory nor linked into the tool.
    void offChangesNothing()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\nMaxImages=1\nImageWidth=200\nImageHeight=300\n");
        host.configureSettings("[OUTPUT]\nLogLevel=1\n16BIT=2\n[GUI]\nShowThumbnails=false\n"
                               "[DICOM]\nPacsAETitle=TESTPACS\nPacsHost=127.0.0.1\nPacsPort=104\n");
        const QString folder = host.path("images");
        QProcess* krix = host.start({"/image_path", folder, "/restart"});
        QVERIFY2(host.waitFor([&] { return E2EHost::files(folder, "*.NFO").size() == 1; }, E2EHost::kEventMs),
                 qPrintable(host.errorText(krix)));
        const QByteArray maps = KrixTest::fileBytes(QStringLiteral("/proc/%1/maps").arg(krix->processId()));
        QVERIFY(maps.contains("KRIXGui")); // the instance, with its window part
        QVERIFY(!maps.contains("libdcm"));
        QVERIFY(!maps.contains("krixdicom"));
        QCOMPARE(host.close(krix), 0);

        QCOMPARE(E2EHost::files(folder, "*_dicom.dcm").size(), 0);
        QVERIFY(!QFileInfo::exists(host.path("data/VELTRA/KRIX-PACS-outbox")));
        const QVeltraSectionMap nft = E2EHost::readSidecar(QDir(folder).filePath(E2EHost::files(folder, "*.NFT").first()));
        QVERIFY(!nft.value("ACQUISITION").contains("Session"));
        QVERIFY(!nft.value("PATIENT").contains("Nom"));
        QVERIFY(!nft.value("ACQUISITION").contains("FileDICOM"));
        QProcess ldd;
        ldd.start("ldd", {KrixTest::binDir() + "/KRIXRbld"});
        QVERIFY(ldd.waitForFinished(E2EHost::kEventMs));
        const QByteArray libraries = ldd.readAllStandardOutput();
        QVERIFY(libraries.contains("libkrixcore"));
        QVERIFY(!libraries.contains("libdcm"));
    }

    // Each acquisition arrives as its object, with the 16-bit output's pixels
    // and the patient of the command line.
    void acquisitionsReachTheReceiver()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const int port = PacsPeers::freePort();
        QVERIFY(port > 0);
        Receiver receiver(host.path("pacs"), port);
        QVERIFY(receiver.start());
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\nMaxImages=2\nImageWidth=200\nImageHeight=300\n");
        host.configureSettings(settings(port));
        const QString folder = host.path("images");
        QProcess* krix = host.start({"/image_path", folder, "/idpatient", "P-7", "/patient", "Durand", "/restart"});
        QVERIFY2(host.waitFor([&] { return receiver.received().size() == 2; }, E2EHost::kEventMs), qPrintable(host.errorText(krix)));
        QVERIFY(host.waitFor([&] { return E2EHost::files(host.path("data/VELTRA/KRIX-PACS-outbox"), "*.dcm").isEmpty(); }, E2EHost::kEventMs));
        QCOMPARE(host.close(krix), 0);

        QSet<QString> uids;
        for (const QString& name : receiver.received()) {
            const QString file = receiver.path(name);
            QCOMPARE(tagValue(file, "0008,0016"), QStringLiteral("1.2.840.10008.5.1.4.1.1.1.3"));
            QCOMPARE(tagValue(file, "0010,0010"), QStringLiteral("Durand"));
            QCOMPARE(tagValue(file, "0010,0020"), QStringLiteral("P-7"));
            const QString uid = tagValue(file, "0008,0018");
            uids.insert(uid);
            // The set the object belongs to: its UUID is the files' base name.
            const QStringList sixteen = E2EHost::files(folder, "*_16bit.png");
            QString base;
            for (const QString& png : sixteen) {
                const QString candidate = png.left(36);
                if (QFile::exists(QDir(folder).filePath(candidate + "_dicom.dcm"))
                    && tagValue(QDir(folder).filePath(candidate + "_dicom.dcm"), "0008,0018") == uid)
                    base = candidate;
            }
            QVERIFY2(!base.isEmpty(), qPrintable(uid));
            const QByteArray expected = imageBytes(QDir(folder).filePath(base + "_16bit.png"));
            QVERIFY(!expected.isEmpty());
            QVERIFY(pixelBytes(file, host.path("scratch")) == expected);
            // The NFO names the object.
            const QVeltraSectionMap nfo = E2EHost::readSidecar(QDir(folder).filePath(base + ".NFO"));
            QCOMPARE(nfo.value("ACQUISITION").value("FileDICOM").toString(), QDir(folder).filePath(base + "_dicom.dcm"));
        }
        QCOMPARE(uids.size(), 2);
        QVERIFY2(host.logText().contains("stored in the PACS"), qPrintable(host.logText()));
    }

    // The receiver stops while objects wait and the module closes; at the next
    // start, with the receiver back, every object arrives exactly once.
    void nothingLostWhileTheReceiverIsDown()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const int port = PacsPeers::freePort();
        QVERIFY(port > 0);
        Receiver receiver(host.path("pacs"), port);
        QVERIFY(receiver.start());
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\nMaxImages=1\nImageWidth=200\nImageHeight=300\n");
        host.configureSettings(settings(port));
        const QString folder = host.path("images");
        const QString outbox = host.path("data/VELTRA/KRIX-PACS-outbox");

        QProcess* krix = host.start({"/image_path", folder, "/idpatient", "P-8", "/restart"});
        QVERIFY2(host.waitFor([&] { return receiver.received().size() == 1; }, E2EHost::kEventMs), qPrintable(host.errorText(krix)));
        QCOMPARE(host.close(krix), 0);

        // Receiver down: two more acquisitions wait in the outbox.
        receiver.stop();
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\nMaxImages=2\nImageWidth=200\nImageHeight=300\n");
        krix = host.start({"/image_path", folder, "/idpatient", "P-8", "/restart"});
        QVERIFY2(host.waitFor([&] { return E2EHost::files(outbox, "*.dcm").size() == 2; }, E2EHost::kEventMs),
                 qPrintable(host.errorText(krix)));
        // ...and are tried again, in vain, with the attempts and the reason kept.
        QVERIFY(host.waitFor([&] {
            for (const QString& state : E2EHost::files(outbox, "*.state")) {
                const QByteArray text = KrixTest::fileBytes(QDir(outbox).filePath(state));
                if (text.contains("Attempts=2") && text.contains("LastError=") && !text.contains("LastError=\n"))
                    return true;
            }
            return false;
        }, E2EHost::kEventMs));
        QCOMPARE(host.close(krix), 0);
        const QString log = host.logText();
        QVERIFY2(log.contains("waiting for the PACS"), qPrintable(log));

        // The receiver is back; the next start finds the outbox and sends it all.
        QVERIFY(receiver.start());
        host.configureSimulator("NoHardware=1\n");
        krix = host.start({"/image_path", folder, "/restart"});
        QVERIFY2(host.waitFor([&] { return receiver.received().size() >= 3 && E2EHost::files(outbox, "*.dcm").isEmpty(); }, E2EHost::kEventMs),
                 qPrintable(host.errorText(krix)));
        QTest::qWait(500); // a second copy would arrive now
        QCOMPARE(host.close(krix), 0);

        QSet<QString> uids;
        for (const QString& name : receiver.received())
            uids.insert(tagValue(receiver.path(name), "0008,0018"));
        QCOMPARE(receiver.received().size(), 3);
        QCOMPARE(uids.size(), 3);
        QCOMPARE(E2EHost::files(folder, "*_dicom.dcm").size(), 3);
        QCOMPARE(E2EHost::files(outbox, "*.state").size(), 0);
        QVERIFY(host.logText().contains("Every DICOM object has reached the PACS."));
    }

    // An archive (Orthanc) that takes stores only from the modalities it
    // knows: KRIX.log says at the standard level why the image waits. Once the
    // archive knows KRIX, the next start sends it, under the set's own UID.
    void anArchiveThatDoesNotKnowKrix()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        PacsPeers::Orthanc orthanc(host.path("orthanc"));
        QString why;
        QVERIFY2(orthanc.start({{"DicomAlwaysAllowStore", false}}, &why), qPrintable(why));
        // The log level is left at its default (none): what became of the
        // image is kept in KRIX.log all the same.
        auto settingsFor = [](int port) {
            return QStringLiteral("[OUTPUT]\n16BIT=2\n[GUI]\nShowThumbnails=false\n"
                                  "[DICOM]\nEnabled=true\nOwnAETitle=KRIXTEST\nPacsAETitle=%1\n"
                                  "PacsHost=127.0.0.1\nPacsPort=%2\n")
                .arg(PacsPeers::Orthanc::aeTitle())
                .arg(port);
        };
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\nMaxImages=1\nImageWidth=200\nImageHeight=300\n");
        host.configureSettings(settingsFor(orthanc.dicomPort()));
        const QString folder = host.path("images");
        const QString outbox = host.path("data/VELTRA/KRIX-PACS-outbox");
        QProcess* krix = host.start({"/image_path", folder, "/idpatient", "P-9", "/restart"});
        QVERIFY2(host.waitFor([&] { return E2EHost::files(outbox, "*.state").size() == 1; }, E2EHost::kEventMs),
                 qPrintable(host.errorText(krix)));
        QVERIFY(host.waitFor([&] {
            const QString state = E2EHost::files(outbox, "*.state").value(0);
            return KrixTest::fileBytes(QDir(outbox).filePath(state)).contains("Attempts=1");
        }, E2EHost::kEventMs));
        QCOMPARE(host.close(krix), 0);
        const QString log = host.logText();
        QVERIFY2(log.contains("waiting for the PACS: the PACS does not accept KRIX's AE title (KRIXTEST)"),
                 qPrintable(log));
        QCOMPARE(orthanc.instances().size(), 0);

        // The archive learns KRIX's title; the next start sends what waited.
        orthanc.stop();
        const QJsonObject known{{"krix", QJsonArray{"KRIXTEST", "127.0.0.1", 104}}};
        QVERIFY2(orthanc.start({{"DicomAlwaysAllowStore", false}, {"DicomModalities", known}}, &why), qPrintable(why));
        host.configureSettings(settingsFor(orthanc.dicomPort()));
        host.configureSimulator("NoHardware=1\n");
        krix = host.start({"/image_path", folder, "/restart"});
        QVERIFY2(host.waitFor([&] { return orthanc.instances().size() == 1; }, E2EHost::kEventMs), qPrintable(host.errorText(krix)));
        QVERIFY(host.waitFor([&] { return E2EHost::files(outbox, "*.dcm").isEmpty(); }, E2EHost::kEventMs));
        QCOMPARE(host.close(krix), 0);

        const QString base = E2EHost::files(folder, "*.NFT").value(0).chopped(4);
        const QJsonObject tags = orthanc.instances().value(0);
        QCOMPARE(tags.value("SOPInstanceUID").toString(), PacsPeers::instanceUid(base));
        QCOMPARE(tags.value("PatientID").toString(), QStringLiteral("P-9"));
        QVERIFY(host.logText().contains("Every DICOM object has reached the PACS."));
    }
};

QTEST_GUILESS_MAIN(TestE2EPacs)
#include "tst_e2e_pacs.moc"
