#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "config/qveltranev5uparameters.h"
#include "core/logline.h"
#include "ui/log/qveltradialoglogger.h"
#include "core/applicationidentity.h"
#include "testsupport.h"

namespace {

using KrixTest::utf16le;

const QByteArray fileEnd("</table>\n</tbody>\n</html>");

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

    void htmlRow_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("row");

        const QString plainCell("<tr>\n<td>%1</td>\n<td>%2</td>\n");
        const QString styledCell("<tr>\n<td>%1</td>\n<td style=\"color:%2;text-indent:%3px;\">%4</td>\n");

        QTest::newRow("plain") << "hello" << 2 << plainCell.arg("", "hello");
        QTest::newRow("stamp, bold and red")
            << "[12:34:56][bold,red]Text" << 2 << styledCell.arg("[12:34:56]", "#ff0000", "0", "<b>Text</b>");
        QTest::newRow("stamp without markup") << "[01:02:03] x" << 2 << plainCell.arg("[01:02:03]", " x");
        // Only a ':' at index 3 makes a time stamp; otherwise the bracket is markup.
        QTest::newRow("colon at index 2 is markup")
            << "[1:23]text" << 2 << styledCell.arg("", "#000000", "0", "text");
        QTest::newRow("colon at index 3, any text") << "[ab:x]text" << 2 << plainCell.arg("[ab:x]", "text");
        QTest::newRow("stamp without close bracket")
            << "[12:00 open" << 2 << styledCell.arg("", "#000000", "0", "[12:00 open");
        QTest::newRow("markup without close bracket keeps the whole text")
            << "[bold no close" << 2 << styledCell.arg("", "#000000", "0", "[bold no close");
        QTest::newRow("explicit black is unstyled") << "[black]x" << 2 << plainCell.arg("", "x");
        QTest::newRow("colour word after keyword") << "[red,bold]x" << 2
                                                   << styledCell.arg("", "#ff0000", "0", "<b>x</b>");
        QTest::newRow("darkCyan") << "[bold,darkCyan]FSM changes to Ready" << 2
                                  << styledCell.arg("", "#008b8b", "0", "<b>FSM changes to Ready</b>");
        QTest::newRow("colour names ignore case") << "[DARKCYAN]x" << 2
                                                  << styledCell.arg("", "#008b8b", "0", "x");
        QTest::newRow("short hex colour") << "[#0F0]x" << 2 << styledCell.arg("", "#00ff00", "0", "x");
        QTest::newRow("invalid hex colour") << "[#12345]x" << 2 << styledCell.arg("", "#000000", "0", "x");
        QTest::newRow("unknown colour word") << "[nocolour]x" << 2 << styledCell.arg("", "#000000", "0", "x");
        // Keywords apply in any case but are removed only when spelled exactly, so
        // "BOLD" is then read as the colour word.
        QTest::newRow("capital keyword applies and stays")
            << "[BOLD]x" << 2 << styledCell.arg("", "#000000", "0", "<b>x</b>");
        QTest::newRow("mixed-case keyword hides the colour")
            << "[Bold,red]x" << 2 << styledCell.arg("", "#000000", "0", "<b>x</b>");
        QTest::newRow("empty word is the first word")
            << "[,red]x" << 2 << styledCell.arg("", "#000000", "0", "x");
        QTest::newRow("empty list") << "[]x" << 2 << styledCell.arg("", "#000000", "0", "x");
        QTest::newRow("tags nest in test order")
            << "[underline,center,italic,bold,left,right]x" << 2
            << plainCell.arg("",
                             "<div align=\"left\"><div align=\"right\"><div align=\"center\">"
                             "<b><i><u>x</u></i></b></div></div></div>");
        QTest::newRow("advanced without colour") << "[advanced]FSM" << 2
                                                 << styledCell.arg("", "#000000", "40", "FSM");
        QTest::newRow("advanced with colour") << "[12:00:00][bold,darkCyan,advanced]FSM" << 2
                                              << styledCell.arg("[12:00:00]", "#008b8b", "40", "<b>FSM</b>");
        QTest::newRow("advanced in capitals") << "[ADVANCED]x" << 1 << QString();
        QTest::newRow("advanced at level 1") << "[advanced]x" << 1 << QString();
        QTest::newRow("standard at level 1") << "x" << 1 << plainCell.arg("", "x");
        QTest::newRow("level 0") << "x" << 0 << QString();
        QTest::newRow("other level writes all") << "[advanced]x" << 7
                                                << styledCell.arg("", "#000000", "40", "x");
        // Text and time stamp come from drivers and dropped files: never markup.
        QTest::newRow("text is escaped, own tags kept")
            << "[12:<i>][center,bold]<script>alert(1)</script> & co" << 2
            << plainCell.arg("[12:&lt;i&gt;]",
                             "<div align=\"center\"><b>&lt;script&gt;alert(1)&lt;/script&gt; &amp; co</b></div>");
    }

    void htmlRow()
    {
        QFETCH(QString, line);
        QFETCH(int, level);
        QFETCH(QString, row);
        QCOMPARE(LogLineFormat::htmlRow(line, level), row);
    }

    void markAdvanced_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("marked");
        QTest::newRow("plain") << "text" << "[advanced]text";
        QTest::newRow("stamp") << "[12:00:00]text" << "[12:00:00][advanced]text";
        QTest::newRow("stamp and markup") << "[12:00:00][bold,darkCyan]x" << "[12:00:00][bold,darkCyan,advanced]x";
        QTest::newRow("empty markup") << "[]x" << "[advanced]x";
        QTest::newRow("unclosed markup") << "[bold x" << "[bold x,advanced][bold x";
        // Marked the usual way, these would gain or lose a time stamp and the first
        // would read as a standard line: they are kept whole as text.
        QTest::newRow("unclosed markup like a stamp") << "[10:no markup" << "[advanced][10:no markup";
        QTest::newRow("short stamp") << "[t]:x" << "[advanced][t]:x";
    }

    void markAdvanced()
    {
        QFETCH(QString, line);
        QFETCH(QString, marked);
        QCOMPARE(LogLineFormat::markAdvanced(line), marked);
        // Read back, the line is advanced and loses nothing: it keeps its time stamp
        // and text, or it is all text.
        const LogLine before = LogLineFormat::split(line);
        const LogLine after = LogLineFormat::split(marked);
        QVERIFY(after.styles.contains(LogLineFormat::advancedWord()));
        QVERIFY((after.timeStamp == before.timeStamp && after.text == before.text)
                || (after.timeStamp.isEmpty() && after.text == line));
        QVERIFY(LogLineFormat::htmlRow(marked, 1).isEmpty());
    }

    void fileLevels_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("standardWritten");
        QTest::addColumn<bool>("advancedWritten");
        QTest::newRow("0 none") << 0 << false << false;
        QTest::newRow("1 standard") << 1 << true << false;
        QTest::newRow("2 advanced") << 2 << true << true;
    }

    void fileLevels()
    {
        QFETCH(int, level);
        QFETCH(bool, standardWritten);
        QFETCH(bool, advancedWritten);

        QTemporaryDir dir;
        const QString logPath = dir.filePath("KRIX.log");
        {
            // The file of the last run is replaced, not appended to.
            QFile old(logPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("previous run\n");
        }

        QVeltraDialogLogger logger;
        logger.setLogFolder(dir.path());
        logger.setFileLevel(level);
        logger.setFileLogging(true);
        logger.addLine("[12:00:01][bold]standard <b>line</b> & more");
        logger.addAdvancedLine("[12:00:02][red]advanced line");
        logger.addLine("last standard");
        logger.autoSaveWarning();
        logger.setFileLogging(false);

        const QByteArray html = KrixTest::fileBytes(logPath);
        QVERIFY(!html.contains("previous run"));
        QVERIFY(html.startsWith("<!DOCTYPE html>\n<html>\n<head>\n<style>\n"));
        QVERIFY(html.contains("<th>Date time</th>\n<th>Information</th>\n</tr>\n</thead>\n<tbody>\n"
                              "<tr>\n<td><b>"
                              + QDate::currentDate().toString("dd.MM.yyyy").toLatin1() + "</b></td>\n<td><b>"));
        QVERIFY(html.endsWith(fileEnd));

        const QByteArray standardRow = "<tr>\n<td>[12:00:01]</td>\n<td><b>standard &lt;b&gt;line&lt;/b&gt; &amp; more"
                                       "</b></td>\n";
        const QByteArray advancedRow = "<tr>\n<td>[12:00:02]</td>\n<td style=\"color:#ff0000;text-indent:40px;\">"
                                       "advanced line</td>\n";
        QCOMPARE(html.contains(standardRow), standardWritten);
        QCOMPARE(html.contains(advancedRow), advancedWritten);
        QCOMPARE(html.contains("last standard"), standardWritten);
        if (advancedWritten)
            QVERIFY(html.indexOf(standardRow) < html.indexOf(advancedRow));
        if (!standardWritten)
            QVERIFY(html.endsWith("</b></td></tr>\n" + fileEnd)); // header and date row only

        // Memory and warning file hold every line whatever the file level.
        const QStringList expected{"[12:00:01][bold]standard <b>line</b> & more",
                                   "[12:00:02][red,advanced]advanced line", "last standard"};
        QCOMPARE(logger.lines(), expected);
        QCOMPARE(KrixTest::fileBytes(dir.filePath("KRIX.wrn")),
                 QByteArray("\xff\xfe", 2) + utf16le(expected.join("\r\n") + "\r\n"));
    }

    void fileLevelIsReadPerLine()
    {
        QTemporaryDir dir;
        const int level = 2;
        QVeltraDialogLogger logger;
        logger.setLogFolder(dir.path());
        logger.setFileLevel(level);
        logger.setFileLogging(true);
        logger.addLine("first");
        logger.setFileLevel(0);
        logger.addLine("second");
        logger.setFileLevel(1);
        logger.addLine("third");
        logger.setFileLogging(false);
        const QByteArray html = KrixTest::fileBytes(dir.filePath("KRIX.log"));
        QVERIFY(html.contains("<td>first</td>"));
        QVERIFY(!html.contains("second"));
        QVERIFY(html.contains("<td>third</td>"));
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
        QVERIFY(html.contains("<td>kept</td>\n" + fileEnd));
        QVERIFY(!QSettings().value("log/position").toRect().isNull());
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

    void warningFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("KRIX.wrn");
        QVeltraDialogLogger logger;
        logger.setLogFolder(dir.path());

        // Nothing logged yet: an empty file, not even a byte-order mark.
        logger.autoSaveWarning();
        QCOMPARE(KrixTest::fileBytes(path), QByteArray());

        logger.addLine(QString::fromUtf8("[12:00:00][bold]Température élevée"));
        logger.addAdvancedLine("[darkCyan]FSM changes to Error");
        logger.addLine(QString::fromUtf8("日本"));
        logger.autoSaveWarning();
        const QByteArray expected = QByteArray("\xff\xfe", 2)
            + utf16le(QString::fromUtf8("[12:00:00][bold]Température élevée\r\n"
                                        "[darkCyan,advanced]FSM changes to Error\r\n"
                                        "日本\r\n"));
        QCOMPARE(KrixTest::fileBytes(path), expected);

        // Rewritten whole each time: a shorter dump leaves no tail of the last one.
        QVeltraDialogLogger second;
        second.setLogFolder(dir.path());
        second.addLine("x");
        second.autoSaveWarning();
        QCOMPARE(KrixTest::fileBytes(path), QByteArray("\xff\xfe", 2) + utf16le("x\r\n"));

        // A folder where the file would be: nothing written, no complaint.
        QVERIFY(QDir(dir.path()).mkdir("blocked"));
        QVERIFY(!second.writeDump(dir.filePath("blocked")));
    }

    void defaultLogFolder()
    {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString folder = QVeltraDialogLogger::defaultLogFolder();
        QCOMPARE(folder, QDir(base).absoluteFilePath("VELTRA/KRIX"));
        QVERIFY(QFileInfo(folder).isDir());
        QVeltraDialogLogger logger;
        QCOMPARE(logger.logFolder(), folder);
    }
};

QTEST_MAIN(TestLogger)
#include "tst_logger.moc"
