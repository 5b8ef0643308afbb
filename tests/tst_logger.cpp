#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "core/applicationidentity.h"
#include "core/corelog.h"
#include "ui/log/qveltradialoglogger.h"
#include "testsupport.h"

namespace {

using KrixTest::utf16le;

const QByteArray fileEnd("</tbody>\n</table>\n</html>\n");

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        KrixTest::isolateSettings(m_settingsDir);
        ApplicationIdentity::set();
    }

    void init()
    {
        QSettings().clear();
    }

    // The buffer and the file have their own test; here the log object's
    // pieces meet: its lines reach the file at the level handed in, the memory
    // and the warning file in its log folder.
    void filesFollowTheLog()
    {
        QTemporaryDir dir;
        const QString logPath = dir.filePath("KRIX.log");
        {
            // The file of the last run is kept beside the new one.
            QFile old(logPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("previous run\n");
        }

        QVeltraDialogLogger logger;
        logger.setLogFolder(dir.path());
        QCOMPARE(logger.logFolder(), dir.path());
        logger.setFileLevel(1);
        QCOMPARE(logger.fileLevel(), 1);
        logger.setFileLogging(true);
        logger.addLine("[12:00:01][bold]standard <b>line</b> & more");
        logger.addAdvancedLine("[12:00:02][red]advanced line");
        // The level is the one in force when a line arrives.
        logger.setFileLevel(2);
        logger.addAdvancedLine("advanced at level 2");
        logger.setFileLevel(0);
        logger.addLine("at level 0");
        logger.autoSaveWarning();
        logger.setFileLogging(false);

        const QByteArray html = KrixTest::fileBytes(logPath);
        QVERIFY(html.startsWith("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style>\n"));
        QVERIFY(!html.contains("previous run"));
        QCOMPARE(KrixTest::fileBytes(dir.filePath("KRIX.1.log")), QByteArray("previous run\n"));
        QVERIFY(html.endsWith("<tr>\n<td>[12:00:01]</td>\n<td><b>standard &lt;b&gt;line&lt;/b&gt; &amp; more"
                              "</b></td>\n</tr>\n"
                              "<tr>\n<td></td>\n<td style=\"color:#000000;text-indent:40px;\">"
                              "advanced at level 2</td>\n</tr>\n"
                              + fileEnd));

        // Memory and warning file hold every line whatever the file level.
        const QStringList expected{"[12:00:01][bold]standard <b>line</b> & more",
                                   "[12:00:02][red,advanced]advanced line", "[advanced]advanced at level 2",
                                   "at level 0"};
        QCOMPARE(logger.lines(), expected);
        QCOMPARE(KrixTest::fileBytes(dir.filePath("KRIX.wrn")),
                 QByteArray("\xff\xfe", 2) + utf16le(expected.join("\r\n") + "\r\n"));
        QVERIFY(logger.writeDump(dir.filePath("copy.txt")));
        QCOMPARE(KrixTest::fileBytes(dir.filePath("copy.txt")), KrixTest::fileBytes(dir.filePath("KRIX.wrn")));
    }

    void fileClosedOnDestruction()
    {
        QTemporaryDir dir;
        {
            QVeltraDialogLogger logger;
            logger.setLogFolder(dir.path());
            logger.setFileLevel(2);
            logger.setFileLogging(true);
            logger.addLine("kept");
        }
        const QByteArray html = KrixTest::fileBytes(dir.filePath("KRIX.log"));
        QVERIFY(html.contains("<td>kept</td>\n</tr>\n" + fileEnd));
        QVERIFY(!QSettings().value("log/position").toRect().isNull());
    }

    // Lines of the layers below the window (a refused parameter file, the
    // service password's file) reach the log of the window that lives; those
    // sent before any log existed wait for it.
    void linesFromBelowTheWindow()
    {
        CoreLog::report("[bold,red]said before any log");
        QStringList firstLines;
        {
            QVeltraDialogLogger first;
            CoreLog::report("[bold,red]to the first log");
            firstLines = first.lines();
            {
                QVeltraDialogLogger second;
                CoreLog::report("to the second log");
                QCOMPARE(second.lines(), QStringList{"to the second log"});
            }
            // The second log is gone and took its place as the sink with it;
            // the first does not get it back.
            CoreLog::report("waits for a log");
        }
        QCOMPARE(firstLines, (QStringList{"[bold,red]said before any log", "[bold,red]to the first log"}));
        QVeltraDialogLogger third;
        QCOMPARE(third.lines(), QStringList{"waits for a log"});
    }

    void memoryBound_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<bool>("advancedShown");
        QTest::newRow("standard") << false << false;
        QTest::newRow("advanced, shown") << true << true;
        QTest::newRow("advanced, not shown") << true << false;
    }

    void memoryBound()
    {
        QFETCH(bool, advanced);
        QFETCH(bool, advancedShown);
        QSettings().setValue("log/level", advancedShown ? 1 : 0);

        QVeltraDialogLogger logger;
        for (int i = 0; i < 10000; ++i)
            advanced ? logger.addAdvancedLine(QString::number(i)) : logger.addLine(QString::number(i));
        QCOMPARE(logger.advancedShown(), advancedShown);
        QCOMPARE(logger.lines().size(), 10000);

        advanced ? logger.addAdvancedLine("10000") : logger.addLine("10000");
        const QStringList lines = logger.lines();
        QCOMPARE(lines.size(), 9501);
        const QString prefix = advanced ? "[advanced]" : "";
        QCOMPARE(lines.first(), prefix + "500");
        QCOMPARE(lines.at(1), prefix + "501");
        QCOMPARE(lines.last(), prefix + "10000");
    }

    void defaultLogFolder()
    {
        // Where the folder lies and how it is made is the file's test; the log
        // object uses it unless given another, and again once that is cleared.
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString folder = QVeltraDialogLogger::defaultLogFolder();
        QCOMPARE(folder, QDir(base).absoluteFilePath("VELTRA/KRIX"));
        QVeltraDialogLogger logger;
        QCOMPARE(logger.logFolder(), folder);
        logger.setLogFolder(base);
        QCOMPARE(logger.logFolder(), base);
        logger.setLogFolder(QString());
        QCOMPARE(logger.logFolder(), folder);
    }
};

QTEST_MAIN(TestLogger)
#include "tst_logger.moc"
