#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include <algorithm>
#include <cmath>

#include "e2ehost.h"

// A flat-field calibration from start to end: the module takes uniform
// exposures from the simulated sensor in its flat-field mode, krix-flatfield
// makes the calibration from all but the last, and the rebuild tool corrects
// the last one with it: the corrected image must be flat.
namespace {

// The largest departure of a block mean (8 × 8 blocks) from the image's mean,
// in percent; pixels far off the median (dead, hot) are left out.
double blockSpreadPercent(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_Grayscale16);
    std::vector<quint16> values;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const quint16*>(image.constScanLine(y));
        values.insert(values.end(), line, line + image.width());
    }
    std::vector<quint16> sorted = values;
    std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
    const double median = sorted[sorted.size() / 2];
    auto good = [median](quint16 v) { return std::fabs(v - median) < 0.5 * median; };
    double total = 0;
    qint64 count = 0;
    for (quint16 v : values) {
        if (good(v)) {
            total += v;
            ++count;
        }
    }
    const double mean = total / double(count);
    double spread = 0;
    for (int by = 0; by < 8; ++by) {
        for (int bx = 0; bx < 8; ++bx) {
            double sum = 0;
            qint64 n = 0;
            for (int y = image.height() * by / 8; y < image.height() * (by + 1) / 8; ++y)
                for (int x = image.width() * bx / 8; x < image.width() * (bx + 1) / 8; ++x) {
                    const quint16 v = values[size_t(y) * size_t(image.width()) + size_t(x)];
                    if (good(v)) {
                        sum += v;
                        ++n;
                    }
                }
            spread = std::max(spread, std::fabs(sum / double(n) - mean) / mean);
        }
    }
    return spread * 100.0;
}

} // namespace

class TestE2EFlatField : public QObject
{
    Q_OBJECT

private slots:
    void calibrationFromSimulatedExposuresFlattensTheImage()
    {
        const int images = 5;
        E2EHost host;
        QVERIFY(host.isValid());
        host.configureSimulator(QString("ExposeDelayMs=200\nStepDelayMs=10\nMaxImages=%1\nImageWidth=320\n"
                                        "ImageHeight=400\nFlatField=1\nFlatFieldLevel=24000\n")
                                    .arg(images));
        const QString folder = host.path("images");
        QProcess* krix = host.start({"/patient", "Flat", "/idpatient", "FF", "/image_path", folder, "/restart"});
        QVERIFY(krix->waitForStarted(10000));
        QVERIFY2(host.waitFor([&] { return E2EHost::files(folder, "*.NFO").size() >= images; }, 60000),
                 qPrintable(host.errorText(krix)));
        QCOMPARE(host.close(krix), 0);

        QStringList sidecars;
        for (const QString& nft : E2EHost::files(folder, "*.NFT"))
            sidecars << QDir(folder).filePath(nft);
        QCOMPARE(sidecars.size(), images);
        const QString last = sidecars.takeLast();

        const QString calibration = host.path("calibration/KRX-S2");
        QProcess tool;
        tool.setProcessEnvironment(host.environment());
        tool.start(KrixTest::binDir() + "/krix-flatfield", QStringList{"--folder", calibration} + sidecars);
        QVERIFY(tool.waitForFinished(30000));
        const QString toolOutput = tool.readAllStandardOutput() + tool.readAllStandardError();
        QVERIFY2(tool.exitCode() == 0, qPrintable(toolOutput));
        QSettings record(QDir(calibration).filePath("ffc.ini"), QSettings::IniFormat);
        QCOMPARE(record.value("FLATFIELD/Exposures").toInt(), images - 1);
        QCOMPARE(record.value("FLATFIELD/Darks").toInt(), images - 1);

        // The last exposure, corrected with the calibration and without.
        auto rebuild = [&](bool flatField, QString* messages) {
            QStringList arguments{"/N", last, "/rb", "/DARK", "/OutB", "1", "/Out8", "0", "/OutN", "0",
                                  "/Tx", "-1", "/Ty", "-1", "/CF", calibration};
            if (flatField)
                arguments << "/FFC";
            QProcess process;
            process.setProcessEnvironment(host.environment());
            process.start(KrixTest::binDir() + "/KRIXRbld", arguments);
            if (!process.waitForFinished(30000))
                return QImage();
            *messages = QString::fromUtf8(process.readAllStandardError());
            const QString corrected = QDir(folder).filePath(QFileInfo(last).completeBaseName() + "_bin.tif");
            return QImageReader(corrected).read();
        };
        QString messages;
        const QImage uncorrected = rebuild(false, &messages);
        QVERIFY2(!uncorrected.isNull(), qPrintable(messages));
        const QImage corrected = rebuild(true, &messages);
        QVERIFY2(!corrected.isNull(), qPrintable(messages));
        QVERIFY2(messages.contains("flat-field correction with") && messages.contains("from 4 exposures and 4 dark images"),
                 qPrintable(messages));

        const double before = blockSpreadPercent(uncorrected);
        const double after = blockSpreadPercent(corrected);
        qInfo("block spread of a uniform exposure: %.2f %% uncorrected, %.2f %% corrected", before, after);
        QVERIFY2(before > 5.0, qPrintable(QString::number(before)));
        // Stated tolerance: every block within 1 % of the mean after correction.
        QVERIFY2(after < 1.0, qPrintable(QString::number(after)));
    }
};

QTEST_GUILESS_MAIN(TestE2EFlatField)
#include "tst_e2e_flatfield.moc"
