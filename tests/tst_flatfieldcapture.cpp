/*
 * Tests FlatFieldCapture, which drives the sensor through status requests while it collects dark
 * images and then exposures into a FlatFieldCalibration. The tests call statusReported() and
 * imageDelivered() by hand and record requestStatus, requestParameter and finished with
 * QSignalSpy. The start counts are range-checked, and failures are sorted into NoSensor and
 * SensorFault. With a SensorSession and a FakeUnit, the tests check attach and detach: an image
 * still being read out when the capture ends is swallowed, and later images reach the session's
 * listeners again.
 */
#include <QSignalSpy>
#include <QtTest>

#include "acquisition/flatfieldcapture.h"
#include "acquisition/sensorsession.h"
#include "fakeunit.h"
#include "config/qveltranev5uparameters.h"
#include "testsupport.h"

// The taking of a calibration's images, fed by hand: what it asks of the
// sensor at each status, how it ends, and what the sensor session lets
// through once it is over.
namespace {

// A uniform image at one level, used as a dark or an exposure.
QImage grey(int width, int height, quint16 level)
{
    QImage image(width, height, QImage::Format_Grayscale16);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
        std::fill(line, line + width, level);
    }
    return image;
}

// Reads the first argument of each requestStatus emission. This needs hardwareStatus registered as
// a metatype, which initTestCase does.
QList<int> requests(const QSignalSpy& spy)
{
    QList<int> list;
    for (const QList<QVariant>& args : spy)
        list << args.at(0).value<hardwareStatus>();
    return list;
}

// Info text handed with each image; sensorType() is expected to come out as its Type value.
const QString kInfo = QStringLiteral("[SENSOR]\r\nType=KRX-S2\r\n");

} // namespace

class TestFlatFieldCapture : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        // QSignalSpy can only record arguments of registered types, so this must come before any
        // spy on requestStatus.
        qRegisterMetaType<hardwareStatus>("hardwareStatus");
    }

    // The smallest accepted start is 1 dark with kMinimumExposures. Zero darks, one exposure too
    // few, or one image over kMaximumImages are refused.
    void countsOutOfRangeAreRefused_data()
    {
        QTest::addColumn<int>("darks");
        QTest::addColumn<int>("exposures");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("fewest") << 1 << FlatFieldCapture::kMinimumExposures << true;
        QTest::newRow("no dark image") << 0 << 8 << false;
        QTest::newRow("too few exposures") << 4 << FlatFieldCapture::kMinimumExposures - 1 << false;
        QTest::newRow("too many") << 4 << FlatFieldCapture::kMaximumImages + 1 << false;
    }

    void countsOutOfRangeAreRefused()
    {
        QFETCH(int, darks);
        QFETCH(int, exposures);
        QFETCH(bool, accepted);
        FlatFieldCapture capture(*QVeltraNEV5UParameters::instance());
        QSignalSpy asked(&capture, &FlatFieldCapture::requestStatus);
        QCOMPARE(capture.start(darks, exposures), accepted);
        // A refused start emits nothing; an accepted one asks for exactly one status.
        QCOMPARE(asked.size(), accepted ? 1 : 0);
    }

    // Dark images are read out at once; exposures wait for the technician.
    // Every image goes into the calibration, the sensor type is kept.
    void darksAreReadOutExposuresAwaited()
    {
        FlatFieldCapture capture(*QVeltraNEV5UParameters::instance());
        QSignalSpy asked(&capture, &FlatFieldCapture::requestStatus);
        QSignalSpy parameters(&capture, &FlatFieldCapture::requestParameter);
        // Started from Flashing, the capture walks through the requests listed below. By the time
        // Armed is reported it asks for Acquiring at once, because the one dark needs no exposure.
        QVERIFY(capture.start(1, 4, Flashing));
        capture.statusReported(Flashed);
        capture.statusReported(Reserved);
        QCOMPARE(parameters.size(), 6);
        capture.statusReported(Armed);
        QCOMPARE(requests(asked), (QList<int>{Flashing, SerialNumber, Voltages, ReadAdvancedFlash, Reserving, Arming,
                                             Acquiring}));
        // The only dark is in, so the phase moves to Exposures and the sensor type is taken from
        // the info text.
        capture.imageDelivered(grey(64, 64, 1000), QImage(), kInfo);
        QCOMPARE(int(capture.phase()), int(FlatFieldCapture::Phase::Exposures));
        QCOMPARE(capture.sensorType(), QString("KRX-S2"));
        for (int i = 0; i < 4; ++i) {
            asked.clear();
            // QTRY_COMPARE spins the event loop until Reserving arrives, so the request need not
            // be emitted synchronously.
            QTRY_COMPARE(requests(asked), QList<int>{Reserving});
            capture.statusReported(Reserved);
            capture.statusReported(Armed);
            // Armed during the exposure phase means waiting for the technician, with no Acquiring
            // request. Integrating ends the wait.
            QVERIFY(capture.waitingForExposure());
            QVERIFY(!requests(asked).contains(Acquiring));
            capture.statusReported(Integrating);
            QVERIFY(!capture.waitingForExposure());
            capture.imageDelivered(grey(64, 64, 21000), QImage(), kInfo);
        }
        QCOMPARE(int(capture.phase()), int(FlatFieldCapture::Phase::Done));
        const FlatFieldCalibration::Result result = capture.result();
        QCOMPARE(result.darks, 1);
        QCOMPARE(result.exposures, 4);
        // Each exposure of 21000 minus the dark of 1000 gives a mean of 20000.
        QCOMPARE(result.mean, 20000.0);
    }

    void failures_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<int>("failure");
        // With no answer at all the capture reports NoSensor. An answer followed by silence, an
        // error, an empty image or a size change is a SensorFault.
        QTest::newRow("nothing answers") << "silence" << int(FlatFieldCapture::Failure::NoSensor);
        QTest::newRow("answers, then silence") << "stops" << int(FlatFieldCapture::Failure::SensorFault);
        QTest::newRow("error") << "error" << int(FlatFieldCapture::Failure::SensorFault);
        QTest::newRow("unplugged") << "unplugged" << int(FlatFieldCapture::Failure::NoSensor);
        QTest::newRow("empty image") << "empty" << int(FlatFieldCapture::Failure::SensorFault);
        QTest::newRow("image of another size") << "size" << int(FlatFieldCapture::Failure::SensorFault);
    }

    void failures()
    {
        QFETCH(QString, what);
        QFETCH(int, failure);
        FlatFieldCapture capture(*QVeltraNEV5UParameters::instance());
        // A 50 ms answer timeout lets the silent rows fail well within QTRY_COMPARE's wait.
        capture.setAnswerTimeout(50);
        QSignalSpy finished(&capture, &FlatFieldCapture::finished);
        QVERIFY(capture.start(2, 4));
        if (what != "silence")
            capture.statusReported(Reserved);
        if (what == "error")
            capture.statusReported(Error);
        else if (what == "unplugged")
            capture.statusReported(NoHardware);
        else if (what == "empty")
            capture.imageDelivered(QImage(), QImage(), kInfo);
        else if (what == "size") {
            // The first dark fixes 64×64, so the 32×64 one that follows is refused.
            capture.imageDelivered(grey(64, 64, 1000), QImage(), kInfo);
            capture.imageDelivered(grey(32, 64, 1000), QImage(), kInfo);
        }
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(int(capture.phase()), int(FlatFieldCapture::Phase::Failed));
        QCOMPARE(int(capture.failure()), failure);
        QVERIFY(!capture.failureText().isEmpty());
    }

    // Cancelled while an image is being read out: that image is the
    // calibration's, never a patient's; the session's cycle resumes after it.
    void imageUnderWayAtTheEndIsSwallowed()
    {
        SensorSession session(*QVeltraNEV5UParameters::instance());
        FakeUnit unit;
        // wireUnits counts the units taken on: 1 here, and 0 below for FakeUnit(false).
        QCOMPARE(session.wireUnits({&unit}), 1);
        QSignalSpy delivered(&session, &SensorSession::imageDelivered);
        FlatFieldCapture capture(*QVeltraNEV5UParameters::instance());
        QVERIFY(session.attachCapture(&capture));
        QVERIFY(capture.start(2, 4));
        // The capture's requests reach the unit through the session.
        QCOMPARE(unit.requests, QList<int>{Reserving});
        unit.report(Reserved);
        unit.report(Armed);
        unit.report(Integrating);
        // An Integrating report during the dark phase leads to Acquiring.
        QCOMPARE(unit.requests.last(), int(Acquiring)); // a dark image is read out at once
        capture.cancel();
        unit.requests.clear();
        // Detaching while an image is being read out sends nothing. The session stays
        // captureActive until that image arrives.
        session.detachCapture(&capture);
        QVERIFY(unit.requests.isEmpty());
        QVERIFY(session.captureActive());
        // The pending image is dropped rather than emitted, and the session resumes its cycle by
        // asking for Reserving.
        unit.report(Acquired);
        unit.deliver(grey(8, 8, 100), kInfo);
        QCOMPARE(unit.requests, QList<int>{Reserving});
        QVERIFY(!session.captureActive());
        QCOMPARE(delivered.size(), 0);
        // The next image is a patient's again.
        unit.deliver(grey(8, 8, 100), kInfo);
        QCOMPARE(delivered.size(), 1);

        // Ended between images: nothing to swallow, the cycle resumes at once.
        QVERIFY(session.attachCapture(&capture));
        QVERIFY(capture.start(2, 4));
        unit.report(Reserved);
        capture.cancel();
        unit.requests.clear();
        session.detachCapture(&capture);
        QCOMPARE(unit.requests, QList<int>{Reserving});
        unit.deliver(grey(8, 8, 100), kInfo);
        QCOMPARE(delivered.size(), 2);
    }

    // Without a sensor there is nothing to calibrate with.
    void noSensorNoCapture()
    {
        SensorSession session(*QVeltraNEV5UParameters::instance());
        // FakeUnit(false) is not taken on, so there is no sensor to attach a capture to.
        FakeUnit unit(false);
        QCOMPARE(session.wireUnits({&unit}), 0);
        FlatFieldCapture capture(*QVeltraNEV5UParameters::instance());
        QVERIFY(!session.attachCapture(&capture));
        QVERIFY(!session.captureActive());
    }
};

QTEST_GUILESS_MAIN(TestFlatFieldCapture)
#include "tst_flatfieldcapture.moc"
