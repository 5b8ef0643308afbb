#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include "acquisition/acquisitionrecovery.h"
#include "acquisition/delivery.h"
#include "acquisition/flatfieldcapture.h"
#include "acquisition/pacsoutbox.h"
#include "acquisition/sensorsession.h"
#include "config/qveltranev5uparameters.h"
#include "core/basedirectoryoverride.h"
#include "fakeunit.h"
#include "testsupport.h"


// The road of an image from a unit to the host's files, without a window: the
// sensor session takes it from the unit with the patient of its exposure, the
// delivery writes the set, starts the rebuild tool (the real one of the build)
// and hands the DICOM object to the PACS outbox, or keeps the image aside when
// the folder fails; a calibration in progress takes the image instead.
class TestDelivery : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    int m_case = 0;

    static QImage picture()
    {
        QImage image(64, 48, QImage::Format_Grayscale16);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = quint16(1000 + 40 * x + 10 * y);
        }
        return image;
    }

    static QString info()
    {
        return QStringLiteral("[SENSOR]\r\nInside=no\r\nType=FAKE\r\nName=Fake sensor #1\r\nWidth=64\r\nHeight=48\r\n"
                              "PixelSize=20\r\n[ACQUISITION]\r\nEnergy=41000\r\n[INSIDE_MEASURED]\r\nDAP=12\r\n");
    }

    static QStringList files(const QString& folder, const QString& pattern)
    {
        return QDir(folder).entryList({pattern}, QDir::Files);
    }

    static QString patientOf(const QString& nftPath)
    {
        QFile file(nftPath);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        const QByteArray bytes = file.readAll().mid(2);
        const QVeltraSectionMap nft = QVeltraHelper::readIni(
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2));
        return nft.value("PATIENT").value("Name").toString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        KrixBaseDirectory::setOverride(KrixTest::binDir());
        QVERIFY(QFile::exists(KrixTest::binDir() + "/KRIXRbld"));
        qputenv("KRIX_PACS_RETRY_MS", "200,1000");
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->setValue("GUI", "ShowThumbnails", false);
        store->setValue("OUTPUT", "16BIT", 2);
    }

    void imageToFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("image stored and rebuilt") << "stored";
        QTest::newRow("folder fails: kept aside, completed later") << "folder fails";
        QTest::newRow("outbox on: the object waits for the PACS") << "outbox";
        QTest::newRow("calibration attached: no patient's file") << "calibration";
    }

    void imageToFiles()
    {
        QFETCH(QString, kind);
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        const QString folder = m_dir.filePath(QStringLiteral("images-%1").arg(++m_case));
        const QString blocker = m_dir.filePath(QStringLiteral("blocker-%1").arg(m_case));
        QVERIFY(QDir().mkpath(folder));
        if (kind == "outbox") {
            // Port 1 of this machine: nobody answers there, the PACS is down.
            store->setValue("DICOM", "Enabled", true);
            store->setValue("DICOM", "PacsAETitle", "TESTPACS");
            store->setValue("DICOM", "PacsHost", "127.0.0.1");
            store->setValue("DICOM", "PacsPort", 1);
        }
        store->commandLineReceived(
            KrixTest::commandText({{"patient", "Durand"}, {"idpatient", "P-7"}, {"image_path", folder}}));

        SensorSession session(*store);
        Delivery delivery(*store);
        delivery.follow(&session);
        FakeUnit unit;
        QCOMPARE(session.wireUnits({&unit}), 1);
        int displays = 0;
        connect(&delivery, &Delivery::displayReady, this, [&displays] { ++displays; });
        QStringList failures;
        connect(&delivery, &Delivery::storageFailed, this,
                [&failures](StartupChecks::Problem, const QString& note) { failures << note; });
        QStringList waiting;
        connect(&delivery, &Delivery::outboxChanged, this,
                [&waiting](int count, const QString& text) { waiting << QStringLiteral("%1 %2").arg(count).arg(text); });
        FlatFieldCapture capture(*store);
        if (kind == "calibration") {
            QVERIFY(session.attachCapture(&capture));
            QVERIFY(capture.start(1, FlatFieldCapture::kMinimumExposures));
        }

        QVERIFY(delivery.prepareFolder());
        if (kind == "folder fails") {
            // The host hands over a folder that fails once detection runs: a
            // file where its parent should be, so that nothing can be made there.
            QFile file(blocker);
            QVERIFY(file.open(QIODevice::WriteOnly));
            store->commandLineReceived(KrixTest::commandText(
                {{"patient", "Durand"}, {"idpatient", "P-7"}, {"image_path", blocker + "/images"}}));
        }
        unit.report(Armed);
        unit.report(Integrating);
        // The host hands over the next patient while the image is read out:
        // it stays the patient's it was taken of.
        store->commandLineReceived(KrixTest::commandText({{"patient", "Martin"}}));
        unit.report(Acquiring);
        unit.requests.clear();
        unit.deliver(picture(), info());

        if (kind == "calibration") {
            // The one dark image taken: the exposures are next.
            QCOMPARE(int(capture.phase()), int(FlatFieldCapture::Phase::Exposures));
            QCOMPARE(displays, 0);
            QVERIFY(files(folder, "*").filter(QRegularExpression("\\.(NFT|tif)$")).isEmpty());
            session.detachCapture(&capture);
            return;
        }
        // Written off this thread: nothing comes back before the event loop runs.
        QCOMPARE(displays, 0);
        QTRY_COMPARE_WITH_TIMEOUT(displays, 1, 30000);
        if (kind == "folder fails") {
            QCOMPARE(failures.size(), 1);
            QVERIFY2(failures.first().contains("kept"), qPrintable(failures.first()));
            QCOMPARE(files(AcquisitionRecovery::defaultFolder(), "*.NFT").size(), 1);
            QTest::qWait(400);
            QVERIFY2(!unit.requests.contains(Reserving), "the cycle went on over a folder that fails");
            // Room again: the next start of detection completes the kept set.
            QVERIFY(QFile::remove(blocker));
            QVERIFY(QDir().mkpath(blocker + "/images"));
            QVERIFY(delivery.prepareFolder());
            QTRY_COMPARE(files(blocker + "/images", "*.NFT").size(), 1);
            QCOMPARE(patientOf(blocker + "/images/" + files(blocker + "/images", "*.NFT").first()), QString("  Durand"));
            QTRY_COMPARE_WITH_TIMEOUT(files(blocker + "/images", "*.NFO").size(), 1, 30000);
            return;
        }
        QCOMPARE(failures, QStringList());
        const QStringList nfts = files(folder, "*.NFT");
        QCOMPARE(nfts.size(), 1);
        QCOMPARE(patientOf(QDir(folder).filePath(nfts.first())), QString("  Durand"));
        QVERIFY(QFile::exists(QDir(folder).filePath(QFileInfo(nfts.first()).completeBaseName() + ".tif")));
        // The next cycle, a moment after the image.
        QTRY_VERIFY(unit.requests.contains(Reserving));
        QTRY_COMPARE_WITH_TIMEOUT(files(folder, "*.NFO").size(), 1, 30000);
        if (kind == "outbox") {
            QVERIFY(delivery.outbox());
            QTRY_VERIFY_WITH_TIMEOUT(!waiting.filter(QRegularExpression("^1 .+")).isEmpty(), 30000);
            store->setValue("DICOM", "Enabled", false);
            store->notifyChanged();
            QVERIFY(!delivery.outbox());
            QCOMPARE(waiting.last(), QString("0 "));
        }
    }
};

QTEST_GUILESS_MAIN(TestDelivery)
#include "tst_delivery.moc"
