#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include "acquisition/acquisitionwriter.h"
#include "core/rebuildarguments.h"
#include "testsupport.h"

// Every image file of an acquisition carries the sensor's scale (the pixel pitch
// of the acquisition information) as its resolution, or none when the pitch is
// unknown: the module's raw and dark TIFFs and every output of the rebuild tool.
// TIFFs are read with libtiff's own tiffinfo, the other formats field by field.
class TestResolution : public QObject
{
    Q_OBJECT

    static QByteArray bytesOf(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // tiffinfo's resolution line ("Resolution: 500, 500 pixels/cm"), empty without one.
    static QString tiffResolution(const QString& file)
    {
        QProcess info;
        info.start("tiffinfo", {file});
        if (!info.waitForFinished(20000) || info.exitCode() != 0)
            return QStringLiteral("tiffinfo failed on ") + file;
        for (const QString& line : QString::fromLocal8Bit(info.readAllStandardOutput()).split('\n')) {
            if (line.trimmed().startsWith("Resolution:"))
                return line.trimmed();
        }
        return QString();
    }

    // Pixels per metre of a PNG's pHYs chunk (x, y, unit), empty without one.
    static QList<quint32> pngPhys(const QByteArray& png)
    {
        int at = 8;
        while (at + 8 <= png.size()) {
            const quint32 length = qFromBigEndian<quint32>(png.constData() + at);
            const QByteArray type = png.mid(at + 4, 4);
            if (type == "pHYs" && length == 9)
                return {qFromBigEndian<quint32>(png.constData() + at + 8), qFromBigEndian<quint32>(png.constData() + at + 12),
                        quint32(quint8(png[at + 16]))};
            if (type == "IDAT")
                break; // pHYs comes before the image data or not at all
            at += 12 + int(length);
        }
        return {};
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QFile::exists(KrixTest::binDir() + "/KRIXRbld"), "build KRIXRbld first");
        QProcess probe;
        probe.start("tiffinfo", QStringList());
        if (!probe.waitForStarted(5000))
            QSKIP("tiffinfo (libtiff-tools) is not installed");
        probe.waitForFinished(5000);
    }

    void everyImageCarriesTheScale_data()
    {
        QTest::addColumn<QString>("pixelSizeLine"); // in [SENSOR]
        QTest::addColumn<QString>("tiff");          // tiffinfo's line
        QTest::addColumn<int>("perMetre");          // BMP and PNG, 0 for none
        QTest::addColumn<int>("perCentimetre");     // JPEG, 0 for aspect only

        QTest::newRow("20 µm") << "PixelSize=20" << "Resolution: 500, 500 pixels/cm" << 50000 << 500;
        QTest::newRow("18.5 µm") << "PixelSize=18.5" << "Resolution: 540.541, 540.541 pixels/cm" << 54054 << 541;
        QTest::newRow("missing") << "" << "" << 0 << 0;
        QTest::newRow("not a number") << "PixelSize=twenty" << "" << 0 << 0;
        QTest::newRow("zero") << "PixelSize=0" << "" << 0 << 0;
        QTest::newRow("negative") << "PixelSize=-20" << "" << 0 << 0;
        QTest::newRow("absurd") << "PixelSize=1e9" << "" << 0 << 0;
    }

    void everyImageCarriesTheScale()
    {
        QFETCH(QString, pixelSizeLine);
        QFETCH(QString, tiff);
        QFETCH(int, perMetre);
        QFETCH(int, perCentimetre);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        AcquisitionWriter::Context context;
        context.imageFolder = dir.path();
        context.newIXOSoloValue = 41000;
        QImage image(40, 30, QImage::Format_Grayscale16);
        QImage black(40, 30, QImage::Format_Grayscale16);
        for (int y = 0; y < 30; ++y) {
            for (int x = 0; x < 40; ++x) {
                reinterpret_cast<quint16*>(image.scanLine(y))[x] = quint16(1000 + 100 * x + 10 * y);
                reinterpret_cast<quint16*>(black.scanLine(y))[x] = quint16(50 + x);
            }
        }
        const AcquisitionWriter::Result written = AcquisitionWriter(context).write(
            image, black,
            "[SENSOR]\r\nType=KRX-S2\r\nWidth=40\r\nHeight=30\r\n" + pixelSizeLine + "\r\n[ACQUISITION]\r\nEnergy=41000\r\n");
        QVERIFY2(written.errors.isEmpty(), qPrintable(written.errors.join('\n')));
        QVERIFY(written.imagePath.endsWith(".tif") && written.blackPath.endsWith("_blk.tif"));
        QCOMPARE(tiffResolution(written.imagePath), tiff);
        QCOMPARE(tiffResolution(written.blackPath), tiff);

        const QString stem = dir.path() + "/" + written.baseName;
        // Every output kind over a few runs of the tool: TIFFs, then BMP and 16-bit
        // PNG, then the 8-bit PNG, then JPEG.
        const QList<QList<int>> runs = {{1, 1, 1, 1}, {0, 0, 0, 2}, {0, 0, 3, 0}, {0, 0, 2, 0}};
        for (const QList<int>& codes : runs) {
            RebuildArguments args;
            args.outBin = codes[0];
            args.outRaw = codes[1];
            args.out8 = codes[2];
            args.out16 = codes[3];
            args.showThumbnails = false;
            args.nftPath = written.nftPath;
            args.calibrationFolder = dir.path() + "/calibration";
            QProcess tool;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert("QT_QPA_PLATFORM", "offscreen");
            tool.setProcessEnvironment(env);
            tool.start(KrixTest::binDir() + "/KRIXRbld", args.toList());
            QVERIFY(tool.waitForFinished(60000));
            QCOMPARE(tool.exitCode(), 0);
        }
        for (const char* suffix : {"_bin.tif", "_raw.tif", "_8bit.tif", "_16bit.tif"})
            QCOMPARE(tiffResolution(stem + suffix), tiff);

        const QByteArray bmp = bytesOf(stem + "_8bit.bmp");
        QVERIFY(bmp.size() > 54 && bmp.startsWith("BM"));
        QCOMPARE(qFromLittleEndian<qint32>(bmp.constData() + 38), perMetre); // biXPelsPerMeter
        QCOMPARE(qFromLittleEndian<qint32>(bmp.constData() + 42), perMetre); // biYPelsPerMeter

        for (const char* suffix : {"_16bit.png", "_8bit.png"}) {
            const QByteArray png = bytesOf(stem + suffix);
            QVERIFY2(png.startsWith("\x89PNG"), suffix);
            const QList<quint32> expected = perMetre ? QList<quint32>{quint32(perMetre), quint32(perMetre), 1u} : QList<quint32>{};
            QCOMPARE(pngPhys(png), expected);
        }

        // JFIF header: FF D8, FF E0, length, "JFIF\0", version, unit, density x, y.
        const QByteArray jpeg = bytesOf(stem + "_8bit.jpg");
        QVERIFY(jpeg.size() > 20);
        QCOMPARE(jpeg.mid(6, 5), QByteArray("JFIF\0", 5));
        QCOMPARE(int(quint8(jpeg[13])), perCentimetre ? 2 : 0);
        QCOMPARE(int(qFromBigEndian<quint16>(jpeg.constData() + 14)), perCentimetre ? perCentimetre : 1);
        QCOMPARE(int(qFromBigEndian<quint16>(jpeg.constData() + 16)), perCentimetre ? perCentimetre : 1);
    }
};

QTEST_GUILESS_MAIN(TestResolution)
#include "tst_resolution.moc"
