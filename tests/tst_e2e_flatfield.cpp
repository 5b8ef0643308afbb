#include <QDir>
#include <QImageReader>
#include <QProcess>
#include <QSettings>
#include <QtTest>

#include "e2ehost.h"
#include "flatness.h"

// A flat-field calibration from start to end: the module takes uniform
// exposures from the simulated sensor in its flat-field mode; krix-flatfield
// makes the calibration from all but the last, or takes its own images with
// the sensor (--acquire); the rebuild tool corrects the last exposure with it:
// the corrected image must be flat. A calibration that cannot be made writes
// nothing and leaves the one in place as it was.

class TestE2EFlatField : public QObject
{
    Q_OBJECT

    static constexpr int kImages = 5;
    static constexpr const char* kSimulator = "ExposeDelayMs=200\nStepDelayMs=10\nImageWidth=320\nImageHeight=400\n"
                                              "FlatField=1\nFlatFieldLevel=24000\n";
    E2EHost m_host;
    QStringList m_sidecars; // uniform exposures the module took, in order

    int runTool(const QStringList& arguments, QString* output)
    {
        QProcess tool;
        tool.setProcessEnvironment(m_host.environment());
        tool.start(KrixTest::binDir() + "/krix-flatfield", arguments);
        if (!tool.waitForFinished(E2EHost::kEventMs)) {
            tool.kill();
            tool.waitForFinished();
            *output = "krix-flatfield did not finish";
            return -1;
        }
        *output = tool.readAllStandardOutput() + tool.readAllStandardError();
        return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    }

    // The sidecar's raw image rebuilt (dark subtracted), with the calibration
    // in `calibration` or without one.
    QImage rebuild(const QString& sidecar, const QString& calibration, QString* messages)
    {
        QStringList arguments{"/N", sidecar, "/rb", "/DARK", "/OutB", "1", "/Out8", "0", "/OutN", "0",
                              "/Tx", "-1", "/Ty", "-1", "/CF", calibration};
        if (!calibration.isEmpty())
            arguments << "/FFC";
        QProcess process;
        process.setProcessEnvironment(m_host.environment());
        process.start(KrixTest::binDir() + "/KRIXRbld", arguments);
        if (!process.waitForFinished(E2EHost::kEventMs))
            return QImage();
        *messages = QString::fromUtf8(process.readAllStandardError());
        const QString corrected =
            QFileInfo(sidecar).absoluteDir().filePath(QFileInfo(sidecar).completeBaseName() + "_bin.tif");
        return QImageReader(corrected).read();
    }

    static QByteArray bytes(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_host.isValid());
        m_host.configureSimulator(QString(kSimulator) + QString("MaxImages=%1\n").arg(kImages));
        const QString folder = m_host.path("images");
        QProcess* krix = m_host.start({"/patient", "Flat", "/idpatient", "FF", "/image_path", folder, "/restart"});
        QVERIFY(krix->waitForStarted(E2EHost::kEventMs));
        QVERIFY2(m_host.waitFor([&] { return E2EHost::files(folder, "*.NFO").size() >= kImages; }, E2EHost::kEventMs),
                 qPrintable(m_host.errorText(krix)));
        QCOMPARE(m_host.close(krix), 0);
        for (const QString& nft : E2EHost::files(folder, "*.NFT"))
            m_sidecars << QDir(folder).filePath(nft);
        QCOMPARE(m_sidecars.size(), kImages);
    }

    // From acquisitions taken before (all but the last), or taken by the tool
    // itself; the last acquisition is the uniform exposure corrected.
    void calibrationFlattensAUniformExposure_data()
    {
        QTest::addColumn<bool>("acquire");
        QTest::addColumn<int>("exposures");
        QTest::addColumn<int>("darks");
        QTest::newRow("from acquisitions") << false << kImages - 1 << kImages - 1;
        QTest::newRow("taken with the sensor") << true << 6 << 3;
    }

    void calibrationFlattensAUniformExposure()
    {
        QFETCH(bool, acquire);
        QFETCH(int, exposures);
        QFETCH(int, darks);
        m_host.configureSimulator(QString(kSimulator).replace("ExposeDelayMs=200", "ExposeDelayMs=50"));
        const QString calibration = m_host.path(acquire ? "acquired/KRX-S2" : "files/KRX-S2");
        const QStringList before = E2EHost::files(m_host.path("images"), "*");
        QStringList arguments{"--folder", calibration};
        if (acquire)
            arguments << "--acquire" << QString::number(exposures) << "--dark" << QString::number(darks);
        else
            arguments << m_sidecars.mid(0, kImages - 1);
        QString output;
        QCOMPARE(runTool(arguments, &output), 0);
        QVERIFY2(output.contains("written:"), qPrintable(output));
        QSettings record(QDir(calibration).filePath("ffc.ini"), QSettings::IniFormat);
        QCOMPARE(record.value("FLATFIELD/Exposures").toInt(), exposures);
        QCOMPARE(record.value("FLATFIELD/Darks").toInt(), darks);
        // The tool's own images went nowhere but into the calibration.
        QCOMPARE(E2EHost::files(m_host.path("images"), "*"), before);

        const QString last = m_sidecars.last();
        QString messages;
        const QImage uncorrected = rebuild(last, QString(), &messages);
        QVERIFY2(!uncorrected.isNull(), qPrintable(messages));
        const QImage corrected = rebuild(last, calibration, &messages);
        QVERIFY2(!corrected.isNull(), qPrintable(messages));
        QVERIFY2(messages.contains("flat-field correction with")
                     && messages.contains(QString("from %1 exposures and %2 dark images").arg(exposures).arg(darks)),
                 qPrintable(messages));

        const double spreadBefore = KrixTest::blockSpreadPercent(uncorrected);
        const double spreadAfter = KrixTest::blockSpreadPercent(corrected);
        qInfo("block spread of a uniform exposure: %.2f %% uncorrected, %.2f %% corrected", spreadBefore, spreadAfter);
        QVERIFY2(spreadBefore > 5.0, qPrintable(QString::number(spreadBefore)));
        // Stated tolerance: every block within 1 % of the mean after correction.
        QVERIFY2(spreadAfter < 1.0, qPrintable(QString::number(spreadAfter)));
    }

    // Each way the tool cannot make a calibration: its exit code, its message,
    // and the calibration in place byte for byte as it was.
    void failedCalibrationWritesNothing_data()
    {
        QTest::addColumn<QString>("simulator");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString sim = kSimulator;
        QTest::newRow("no sensor") << "NoHardware=1\n" << QStringList{"--acquire", "4"} << 5 << "no sensor";
        QTest::newRow("no driver") << sim << QStringList{"--acquire", "4", "--driver", "/nonexistent/driver.so"} << 5
                                   << "no sensor";
        QTest::newRow("sensor fault") << sim + "ErrorAfterImages=3\n" << QStringList{"--acquire", "4", "--dark", "2"}
                                      << 6 << "reported an error";
        QTest::newRow("too faint") << QString(sim).replace("FlatFieldLevel=24000", "FlatFieldLevel=1500")
                                   << QStringList{"--acquire", "4", "--dark", "1"} << 3 << "too faint";
        QTest::newRow("saturated") << QString(sim).replace("FlatFieldLevel=24000", "FlatFieldLevel=65000")
                                   << QStringList{"--acquire", "4", "--dark", "1"} << 3 << "saturated";
        QTest::newRow("too few exposures") << sim << QStringList{"--acquire", "3"} << 1 << "usage";
        QTest::newRow("sidecars and --acquire") << sim << QStringList{"--acquire", "4", "x.NFT"} << 1 << "usage";
    }

    void failedCalibrationWritesNothing()
    {
        QFETCH(QString, simulator);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        m_host.configureSimulator(simulator);
        const QString calibration = m_host.path(QString("kept/%1").arg(QTest::currentDataTag()));
        m_host.writeFile(QString("kept/%1/ffc.tif").arg(QTest::currentDataTag()), "the calibration in place");
        m_host.writeFile(QString("kept/%1/ffc.ini").arg(QTest::currentDataTag()), "[FLATFIELD]\nExposures=9\n");
        QString output;
        QCOMPARE(runTool(arguments << "--folder" << calibration, &output), exitCode);
        QVERIFY2(output.contains(message), qPrintable(output));
        QCOMPARE(bytes(QDir(calibration).filePath("ffc.tif")), QByteArray("the calibration in place"));
        QCOMPARE(bytes(QDir(calibration).filePath("ffc.ini")), QByteArray("[FLATFIELD]\nExposures=9\n"));
        QCOMPARE(QDir(calibration).entryList(QDir::Files | QDir::Hidden).size(), 2);
    }

    // The folder cannot take the files: nothing half written, exit 4.
    void unwritableFolderIsReported()
    {
        m_host.configureSimulator(QString(kSimulator).replace("ExposeDelayMs=200", "ExposeDelayMs=50"));
        m_host.writeFile("blocked", "a file where the folder should be");
        QString output;
        QCOMPARE(runTool({"--acquire", "4", "--dark", "1", "--folder", m_host.path("blocked/KRX-S2")}, &output), 4);
        QVERIFY2(output.contains("cannot be created"), qPrintable(output));
        QCOMPARE(bytes(m_host.path("blocked")), QByteArray("a file where the folder should be"));
    }
};

QTEST_GUILESS_MAIN(TestE2EFlatField)
#include "tst_e2e_flatfield.moc"
