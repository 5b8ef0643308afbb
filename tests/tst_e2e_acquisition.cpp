#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QtTest>

#include "app/qveltrahelper.h"
#include "testsupport.h"

// What a host sees: the real KRIX with the simulated sensor and the real rebuild
// tool, filing images into a folder of the test's own.
class TestE2EAcquisition : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KRIX_SIM_CONFIG", m_dir.filePath("sim.ini"));
        return env;
    }

    int run(const QStringList& arguments)
    {
        QProcess p;
        p.setProcessEnvironment(environment());
        p.start(KrixTest::binDir() + "/KRIX", arguments);
        return p.waitForFinished(15000) ? p.exitCode() : -1;
    }

    static QVeltraSectionMap readUtf16Ini(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        if (!bytes.startsWith("\xff\xfe"))
            return {};
        return QVeltraHelper::readIni(
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char* binary : {"KRIX", "KRIXRbld", "VeltraXRayHardware.so"})
            QVERIFY2(QFile::exists(KrixTest::binDir() + "/" + binary), binary);
    }

    void acquisitionsGiveCompleteFileSets()
    {
        const int images = 3;
        QFile config(m_dir.filePath("sim.ini"));
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write(QString("[Simulator]\nExposeDelayMs=300\nStepDelayMs=20\nMaxImages=%1\nImageWidth=600\n"
                             "ImageHeight=800\n").arg(images).toUtf8());
        config.close();
        const QString folder = m_dir.filePath("images");

        QProcess krix;
        krix.setProcessEnvironment(environment());
        krix.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        krix.start(KrixTest::binDir() + "/KRIX",
                   {"/patient", "Doe", "/idpatient", "P7", "/iddoctor", "D1", "/doctor", "Grey", "/image_path", folder,
                    "/restart"});
        QVERIFY(krix.waitForStarted(10000));

        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000 && QDir(folder).entryList({"*.NFO"}, QDir::Files).size() < images)
            QTest::qWait(200);
        QTest::qWait(500); // let a late rebuild finish renaming
        QCOMPARE(run({"/close"}), 0);
        QVERIFY(krix.waitForFinished(15000));
        QCOMPARE(krix.exitCode(), 0);

        const QStringList nfts = QDir(folder).entryList({"*.NFT"}, QDir::Files);
        QCOMPARE(nfts.size(), images);
        for (const QString& nft : nfts) {
            const QString base = QFileInfo(nft).completeBaseName();
            QVERIFY2(QUuid(base).toString(QUuid::WithoutBraces) == base, qPrintable(base));
            for (const QString& file : {base + ".tif", base + "_blk.tif", base + ".NFO", base + "_8bit.bmp"})
                QVERIFY2(QFile::exists(QDir(folder).filePath(file)), qPrintable(file));

            const QVeltraSectionMap sidecar = readUtf16Ini(QDir(folder).filePath(nft));
            QCOMPARE(sidecar.value("PATIENT").value("ID").toString(), QString("P7"));
            QCOMPARE(sidecar.value("PATIENT").value("Name").toString(), QString("  Doe"));
            QCOMPARE(sidecar.value("DOCTOR").value("Name").toString(), QString(" Grey "));
            QCOMPARE(sidecar.value("ACQUISITION").value("FileBIN").toString(), QDir(folder).filePath(base + ".tif"));

            const QVeltraSectionMap nfo = readUtf16Ini(QDir(folder).filePath(base + ".NFO"));
            QCOMPARE(nfo.value("PATIENT").value("ID").toString(), QString("P7"));
            QVERIFY(QFile::exists(nfo.value("ACQUISITION").value("File8").toString()));
        }
        QCOMPARE(QDir(folder).entryList({"*.tmp", "*~*", ".*"}, QDir::Files | QDir::Hidden).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestE2EAcquisition)
#include "tst_e2e_acquisition.moc"
