/*
 * Tests FlatFieldCalibration on synthetic 64×48 16-bit images. Exposures and darks are added one
 * by one, compute() returns a Result whose counts, mean, dead-pixel count, problem texts and image
 * are checked, and write() stores the image and an ini record in a folder. A data-driven test
 * feeds sets of exposures that must pass, or fail with a given problem text. Other tests cover
 * dark subtraction and dead-pixel filling, refusal of mismatched images, the two written files and
 * their record text, and that a failed result writes nothing.
 */
#include <QDateTime>
#include <QDir>
#include <QImageReader>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "core/flatfield.h"

// The flat-field calibration's averaging and checks, on made-up images.
namespace {

// A 64 × 48 16-bit image: level everywhere, with a gain falling off towards
// the right by slope (0.1: the right edge at 90 %), then the listed pixels.
QImage exposure(int level, double slope = 0.1, const QVector<QPoint>& dead = {}, quint16 deadValue = 0)
{
    // Format_Grayscale16 stores one quint16 per pixel, which the reinterpret_cast on each scan
    // line relies on.
    QImage image(64, 48, QImage::Format_Grayscale16);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
        // Each value is level scaled by 1 − slope·x/64, clamped, then truncated. Example: level
        // 24000, slope 0.1, x = 63 gives 24000·0.9016 ≈ 21637; slope 0.9 at 40000 gives about 4562
        // at x = 63.
        for (int x = 0; x < image.width(); ++x)
            line[x] = quint16(qBound(0.0, level * (1.0 - slope * x / image.width()), 65535.0));
    }
    // The listed pixels are written after the gradient so they override it; a position listed
    // twice is simply written twice.
    for (const QPoint& p : dead)
        reinterpret_cast<quint16*>(image.scanLine(p.y()))[p.x()] = deadValue;
    return image;
}

// Positions step by 7 in x and 5 in y, wrapping at the image size, e.g. i = 10 gives (6, 2). Since
// 7 and 64 share no factor, the x values, and so the points, are distinct for any count up to 64.
QVector<QPoint> pixels(int count)
{
    QVector<QPoint> out;
    for (int i = 0; i < count; ++i)
        out << QPoint((i * 7) % 64, (i * 5) % 48);
    return out;
}

} // namespace

class TestFlatField : public QObject
{
    Q_OBJECT

private slots:
    // A row passes when problem is empty and the result is usable, or when problem is a substring
    // of the joined problems. A dead count of −1 skips the dead-pixel check.
    void checks_data()
    {
        QTest::addColumn<QVector<QImage>>("exposures");
        QTest::addColumn<QString>("problem"); // empty: usable
        QTest::addColumn<qint64>("dead");
        const QImage good = exposure(24000);
        const QImage fiveDead = exposure(24000, 0.1, pixels(5));
        // The same five positions are dead in every exposure, so they stay dead after averaging.
        QTest::newRow("uniform, a few dead") << QVector<QImage>{fiveDead, fiveDead, fiveDead} << QString() << qint64(5);
        QTest::newRow("one exposure") << QVector<QImage>{good} << QString("at least 2") << qint64(0);
        QTest::newRow("faint") << QVector<QImage>{exposure(3000), exposure(3000)} << QString("too faint") << qint64(0);
        // Flat at full scale: the row expects all 64·48 = 3072 pixels counted as dead.
        QTest::newRow("saturated") << QVector<QImage>{exposure(65535, 0.0), exposure(65535, 0.0)}
                                   << QString("saturated") << qint64(3072);
        // Lit on the left only: the right half far below.
        QTest::newRow("uneven") << QVector<QImage>{exposure(40000, 0.9), exposure(40000, 0.9)}
                                << QString("not uniform") << qint64(-1);
        QTest::newRow("many dead") << QVector<QImage>{exposure(24000, 0.1, pixels(60)), exposure(24000, 0.1, pixels(60))}
                                   << QString("dead pixels") << qint64(60);
    }
    // Every addExposure must succeed, so only compute() can reject a set.
    void checks()
    {
        QFETCH(QVector<QImage>, exposures);
        QFETCH(QString, problem);
        QFETCH(qint64, dead);
        FlatFieldCalibration calibration;
        for (const QImage& image : exposures)
            QVERIFY(calibration.addExposure(image));
        const FlatFieldCalibration::Result result = calibration.compute();
        QCOMPARE(result.exposures, exposures.size());
        if (problem.isEmpty()) {
            QVERIFY2(result.usable(), qPrintable(result.problems.join("; ")));
        } else {
            QVERIFY(!result.usable());
            QVERIFY2(result.problems.join("; ").contains(problem), qPrintable(result.problems.join("; ")));
        }
        // The dead count is compared only when the row gives one and compute() produced an image.
        if (dead >= 0 && !result.image.isNull())
            QCOMPARE(result.deadPixels, dead);
    }

    // Flat exposures of 20500 minus darks of 500 leave a mean of 20000. Pixel (3, 4) is 0 in every
    // exposure, so it is the single dead pixel, and it must come out at the mean of 20000.
    void darksAreSubtractedAndDeadPixelsTakeTheMean()
    {
        FlatFieldCalibration calibration;
        for (int i = 0; i < 3; ++i) {
            QVERIFY(calibration.addExposure(exposure(20500, 0.0, {QPoint(3, 4)}, 0)));
            QVERIFY(calibration.addDark(exposure(500, 0.0)));
        }
        const FlatFieldCalibration::Result result = calibration.compute();
        QVERIFY(result.usable());
        QCOMPARE(result.darks, 3);
        QCOMPARE(qRound(result.mean), 20000);
        QCOMPARE(result.deadPixels, qint64(1));
        QCOMPARE(result.image.format(), QImage::Format_Grayscale16);
        // constScanLine(4)[3] is x = 3, y = 4: the dead pixel. (10, 10) is an ordinary pixel at
        // 20500 − 500.
        QCOMPARE(reinterpret_cast<const quint16*>(result.image.constScanLine(4))[3], quint16(20000));
        QCOMPARE(reinterpret_cast<const quint16*>(result.image.constScanLine(10))[10], quint16(20000));
    }

    // The first exposure fixes the accepted size and format, and later images must match it. The
    // error text names the expected size.
    void imagesOfAnotherSizeOrKindAreRefused()
    {
        FlatFieldCalibration calibration;
        QVERIFY(calibration.addExposure(exposure(20000)));
        QString error;
        QVERIFY(!calibration.addExposure(QImage(10, 10, QImage::Format_Grayscale16), &error));
        QVERIFY(error.contains("64×48"));
        // The size matches, but the RGB32 format is refused.
        QVERIFY(!calibration.addDark(QImage(64, 48, QImage::Format_RGB32), &error));
        QVERIFY(!calibration.addExposure(QImage(), &error));
    }

    void writesTheImageAndItsRecord()
    {
        // The folder lies three levels below the temporary directory, and nothing here creates it
        // before write().
        QTemporaryDir dir;
        const QString folder = dir.filePath("VELTRA/KRIX/KRX-S2");
        FlatFieldCalibration calibration;
        for (int i = 0; i < 4; ++i) {
            QVERIFY(calibration.addExposure(exposure(30500)));
            QVERIFY(calibration.addDark(exposure(500, 0.0)));
        }
        const FlatFieldCalibration::Result result = calibration.compute();
        // A fixed UTC time makes Created and the record text exact ISO strings ending in Z.
        const QDateTime when(QDate(2026, 12, 13), QTime(7, 30), Qt::UTC);
        QString error;
        QVERIFY2(FlatFieldCalibration::write(result, folder, when, &error), qPrintable(error));

        QImageReader reader(QDir(folder).filePath("ffc.tif"));
        const QImage written = reader.read();
        QVERIFY2(!written.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(written.size(), QSize(64, 48));
        // The image read back is converted to Grayscale16 and compared pixel for pixel with the
        // computed one.
        QCOMPARE(written.convertToFormat(QImage::Format_Grayscale16), result.image);

        QSettings record(QDir(folder).filePath("ffc.ini"), QSettings::IniFormat);
        QCOMPARE(record.value("FLATFIELD/Exposures").toInt(), 4);
        QCOMPARE(record.value("FLATFIELD/Darks").toInt(), 4);
        QCOMPARE(record.value("FLATFIELD/Created").toString(), QString("2026-12-13T07:30:00Z"));
        QCOMPARE(FlatFieldCalibration::recordText(QDir(folder).filePath("ffc.tif")),
                 QString("made 2026-12-13T07:30:00Z from 4 exposures and 4 dark images"));
        // Exactly two files, counting hidden ones, so write() leaves nothing else behind.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // Exposures at 2000 are too faint, so write() must refuse, give the problem in its error and
    // create no file.
    void aCalibrationThatFailedItsChecksIsNotWritten()
    {
        QTemporaryDir dir;
        FlatFieldCalibration calibration;
        QVERIFY(calibration.addExposure(exposure(2000)));
        QVERIFY(calibration.addExposure(exposure(2000)));
        QString error;
        QVERIFY(!FlatFieldCalibration::write(calibration.compute(), dir.path(), QDateTime::currentDateTimeUtc(), &error));
        QVERIFY(error.contains("too faint"));
        QVERIFY(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFlatField)
#include "tst_flatfield.moc"
