/*
 * Runs the real KRIX end to end with the simulated sensor set up for three 600×800 images, then
 * checks the files it leaves in a folder of the test's own. initTestCase first confirms that the
 * four required binaries exist in the bin folder. The acquisition test starts KRIX with patient
 * and doctor arguments and waits until three NFO files appear. It then waits until every NFT has
 * all its companion files before closing KRIX. Finally it checks names, sidecar contents and that
 * no stray files are left.
 */
#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtTest>

#include "e2ehost.h"

// What a host sees: the real KRIX with the simulated sensor and the real rebuild
// tool, filing images into a folder of the test's own.
class TestE2EAcquisition : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A missing binary's name becomes the failure message.
        for (const char* binary : {"KRIX", "KRIXGui.so", "KRIXRbld", "VeltraXRayHardware.so"})
            QVERIFY2(QFile::exists(KrixTest::binDir() + "/" + binary), binary);
    }

    void acquisitionsGiveCompleteFileSets()
    {
        const int images = 3;
        E2EHost host;
        QVERIFY(host.isValid());
        host.configureSimulator(QString("ExposeDelayMs=300\nStepDelayMs=20\nMaxImages=%1\nImageWidth=600\n"
                                        "ImageHeight=800\n")
                                    .arg(images));
        const QString folder = host.path("images");

        QProcess* krix = host.start({"/patient", "Doe", "/idpatient", "P7", "/iddoctor", "D1", "/doctor", "Grey",
                                     "/image_path", folder, "/restart"});
        QVERIFY(krix->waitForStarted(E2EHost::kEventMs));
        // Counting NFOs alone is not enough, because the last set's images may still be arriving.
        QVERIFY2(host.waitFor([&] { return E2EHost::files(folder, "*.NFO").size() >= images; }, E2EHost::kEventMs),
                 qPrintable(host.errorText(krix)));
        // The NFO comes last from each rebuild; the images of the last set may
        // still be on their way under their final names.
        const auto setsComplete = [&] {
            for (const QString& nft : E2EHost::files(folder, "*.NFT")) {
                // completeBaseName drops only the last suffix, so "x.NFT" gives the base folder/x
                // for its companions.
                const QString base = QDir(folder).filePath(QFileInfo(nft).completeBaseName());
                for (const char* suffix : {".tif", "_blk.tif", ".NFO", "_8bit.bmp"})
                    if (!QFile::exists(base + suffix))
                        return false;
            }
            return true;
        };
        QVERIFY2(host.waitFor(setsComplete), qPrintable(host.errorText(krix)));
        QCOMPARE(host.close(krix), 0);

        const QStringList nfts = E2EHost::files(folder, "*.NFT");
        QCOMPARE(nfts.size(), images);
        for (const QString& nft : nfts) {
            const QString base = QFileInfo(nft).completeBaseName();
            // A base that is not a UUID parses to the null UUID, whose string differs from the
            // base.
            QVERIFY2(QUuid(base).toString(QUuid::WithoutBraces) == base, qPrintable(base));
            for (const QString& file : {base + ".tif", base + "_blk.tif", base + ".NFO", base + "_8bit.bmp"})
                QVERIFY2(QFile::exists(QDir(folder).filePath(file)), qPrintable(file));
            const QString problem = E2EHost::checkAcquisition(QDir(folder).filePath(nft));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));

            const QVeltraSectionMap sidecar = E2EHost::readSidecar(QDir(folder).filePath(nft));
            QCOMPARE(sidecar.value("PATIENT").value("ID").toString(), QString("P7"));
            // The sidecar pads names: "Doe" is stored as "  Doe" and "Grey" as " Grey ".
            QCOMPARE(sidecar.value("PATIENT").value("Name").toString(), QString("  Doe"));
            QCOMPARE(sidecar.value("DOCTOR").value("Name").toString(), QString(" Grey "));
            QCOMPARE(sidecar.value("ACQUISITION").value("FileBIN").toString(), QDir(folder).filePath(base + ".tif"));

            const QVeltraSectionMap nfo = E2EHost::readSidecar(QDir(folder).filePath(base + ".NFO"));
            QCOMPARE(nfo.value("PATIENT").value("ID").toString(), QString("P7"));
            QVERIFY(QFile::exists(nfo.value("ACQUISITION").value("File8").toString()));
        }
        // Temporary, tilde-named or hidden files left behind would mean an unfinished write.
        QCOMPARE(QDir(folder).entryList({"*.tmp", "*~*", ".*"}, QDir::Files | QDir::Hidden).size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestE2EAcquisition)
#include "tst_e2e_acquisition.moc"
