#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include "e2ehost.h"
#include "testsupport.h"

// The log file and the parameter files' notes through the real program: a host's
// file that cannot be read is said in KRIX.log of the running instance, whether it
// came with the first start or a later one; a killed instance leaves whole rows,
// and the next start keeps its file.
class TestE2ELogFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* binary : {"KRIX", "VeltraXRayHardware.so"})
            QVERIFY2(QFile::exists(KrixTest::binDir() + "/" + binary), binary);
    }

    void refusedFilesAndAKilledRun()
    {
        E2EHost host;
        // No exposure: the sensor waits for a trigger that never comes.
        host.configureSimulator("ExposeDelayMs=0\nStepDelayMs=10\nImageWidth=96\nImageHeight=128\nTriggerFile="
                                + host.path("expose") + "\n");
        host.configureSettings("[GUI]\nShowThumbnails=false\n[OUTPUT]\nLogLevel=1\n");
        const QString olderLog = QFileInfo(host.logPath()).dir().filePath("KRIX.1.log");

        const QString refused = KrixTest::fixture("encodings/cp1252.ini");
        QProcess* krix = host.start({"/restart", "/parameterINI", refused});
        const QString refusedLine = "Parameter file " + refused + ": refused: its encoding cannot be told";
        QVERIFY2(host.waitFor([&] { return host.logText().contains(refusedLine); }, E2EHost::kEventMs), qPrintable(host.logText()));

        const QString missing = host.path("missing.json");
        QCOMPARE(host.handOver({"/parameterJSON", missing}), 0);
        const QString missingLine = "Parameter file " + missing + ": the file does not exist";
        QVERIFY2(host.waitFor([&] { return host.logText().contains(missingLine); }, E2EHost::kEventMs), qPrintable(host.logText()));

        // A file read as it is sent (ISO-8859-1 declared) adds no line.
        const QString latin = KrixTest::fixture("encodings/iso-8859-1.xml");
        QCOMPARE(host.handOver({"/parameterXML", latin}), 0);

        E2EHost::crash(krix);
        const QByteArray killed = KrixTest::fileBytes(host.logPath());
        QVERIFY(killed.startsWith("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"));
        QVERIFY2(killed.endsWith("</td>\n</tr>\n"), killed.right(200).constData());
        QVERIFY(!killed.contains("Parameter file " + latin.toUtf8()));

        // The next start keeps the killed run's file as it was.
        QProcess* again = host.start({"/restart"});
        QVERIFY(host.waitFor([&] { return QFileInfo::exists(olderLog) && QFileInfo::exists(host.logPath()); }, E2EHost::kEventMs));
        QCOMPARE(KrixTest::fileBytes(olderLog), killed);
        QCOMPARE(host.close(again), 0);
        const QByteArray closed = KrixTest::fileBytes(host.logPath());
        QVERIFY(closed.endsWith("</tbody>\n</table>\n</html>\n"));
        QVERIFY(!closed.contains("Parameter file"));
    }
};

QTEST_GUILESS_MAIN(TestE2ELogFiles)
#include "tst_e2e_logfiles.moc"
