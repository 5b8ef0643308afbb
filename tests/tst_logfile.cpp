#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

#include "core/htmllogfile.h"
#include "core/logbuffer.h"
#include "core/logline.h"
#include "testsupport.h"

// The log without its window: the line rules, the bounded buffer with its dump
// ("KRIX.wrn" and saved copies) and the HTML file "KRIX.log" that follows it.

namespace {

using KrixTest::utf16le;

const QByteArray byteOrderMark("\xff\xfe", 2);

const QByteArray htmlHeader("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n<style>\ntable, th, td {\n"
                            "  border: 1px solid black;\n  border-collapse: collapse;\n"
                            "  font-family: Arial, Helvetica, sans-serif;\n}\n"
                            "  th {background-color: #808080; color: white;}\n"
                            "  tr:nth-child(even) {background-color: #c0c0c0;}\n"
                            "  tr:nth-child(odd) {background-color: #d5d5d5;}\n"
                            "</style>\n</head>\n<table>\n<thead>\n<tr>\n<th>Date time</th>\n<th>Information</th>\n"
                            "</tr>\n</thead>\n<tbody>\n");
const QByteArray fileEnd("</tbody>\n</table>\n</html>\n");

QByteArray dateRow()
{
    const QDate today = QDate::currentDate();
    const QLocale locale = QLocale::system();
    return "<tr>\n<td><b>" + locale.toString(today, "dd.MM.yyyy").toUtf8() + "</b></td>\n<td><b>"
        + locale.toString(today, "dddd dd MMMM yyyy").toUtf8() + "</b></td></tr>\n";
}

QByteArray row(const QByteArray& text)
{
    return "<tr>\n<td></td>\n<td>" + text + "</td>\n</tr>\n";
}

// The elements left open at the end of an HTML text, outermost first; empty
// when every tag is closed in the right order. A close tag that does not match
// the innermost open element gives "wrong order: ...".
QStringList openElements(const QByteArray& html)
{
    static const QRegularExpression tag("<(/?)([A-Za-z][A-Za-z0-9]*)[^>]*>");
    QStringList open;
    auto it = tag.globalMatch(QString::fromUtf8(html));
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const QString name = match.captured(2).toLower();
        if (name == "meta")
            continue; // a void element
        if (match.captured(1).isEmpty()) {
            open << name;
        } else if (open.isEmpty() || open.last() != name) {
            return {"wrong order: </" + name + "> after <" + open.join("><") + ">"};
        } else {
            open.removeLast();
        }
    }
    return open;
}

} // namespace

class TestLogFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settingsDir;

    // The child of killedMidRun: logs lines until it is killed (or a bound that
    // a test never reaches), telling the parent once the first thousand are in.
    [[noreturn]] static void logUntilKilled(const QString& path)
    {
        LogBuffer buffer;
        HtmlLogFile file(buffer);
        file.setLevel(1);
        file.open(path);
        for (int i = 0; i < 2000000; ++i) {
            buffer.addLine(QString::fromUtf8("Zoë, line %1").arg(i));
            if (i + 1 == 1000) {
                std::printf("logged %d\n", i + 1);
                std::fflush(stdout);
            }
        }
        std::_Exit(3);
    }

private slots:
    void initTestCase()
    {
        const QByteArray childLog = qgetenv("KRIX_LOGFILE_CHILD");
        if (!childLog.isEmpty())
            logUntilKilled(QString::fromLocal8Bit(childLog));
        QVERIFY(m_settingsDir.isValid());
        KrixTest::isolateSettings(m_settingsDir);
    }

    void htmlRow_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("level");
        QTest::addColumn<QString>("row");

        const QString plainCell("<tr>\n<td>%1</td>\n<td>%2</td>\n</tr>\n");
        const QString styledCell("<tr>\n<td>%1</td>\n<td style=\"color:%2;text-indent:%3px;\">%4</td>\n</tr>\n");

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
        // What became of an image on its way to the archive is kept at every level.
        QTest::newRow("record at level 0") << "[record,bold,red]x" << 0
                                           << styledCell.arg("", "#ff0000", "0", "<b>x</b>");
        QTest::newRow("record is no colour") << "[record]x" << 1 << plainCell.arg("", "x");
        QTest::newRow("other lines at level 0") << "[bold,red]x" << 0 << QString();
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

        // The buffer keeps and hands on the marked form.
        LogBuffer buffer;
        buffer.addAdvancedLine(line);
        QCOMPARE(buffer.lines(), QStringList{marked});
    }

    void channels()
    {
        qRegisterMetaType<LogBuffer::Channel>();
        LogBuffer buffer;
        QSignalSpy added(&buffer, &LogBuffer::lineAdded);
        buffer.addLine("[bold]standard");
        buffer.addAdvancedLine("[12:00:00]advanced");
        // Already marked, but handed in as a standard line: the channel says so.
        buffer.addLine("[advanced]marked by hand");

        QCOMPARE(added.size(), 3);
        const QList<QPair<QString, LogBuffer::Channel>> expected{
            {"[bold]standard", LogBuffer::Channel::Standard},
            {"[12:00:00][advanced]advanced", LogBuffer::Channel::Advanced},
            {"[advanced]marked by hand", LogBuffer::Channel::Standard}};
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(added.at(i).at(0).toString(), expected.at(i).first);
            QCOMPARE(added.at(i).at(1).value<LogBuffer::Channel>(), expected.at(i).second);
        }
        QCOMPARE(buffer.lines(), (QStringList{"[bold]standard", "[12:00:00][advanced]advanced",
                                              "[advanced]marked by hand"}));
    }

    void memoryBound_data()
    {
        QTest::addColumn<bool>("advanced");
        QTest::newRow("standard") << false;
        QTest::newRow("advanced") << true;
    }

    void memoryBound()
    {
        QFETCH(bool, advanced);
        LogBuffer buffer;
        const auto add = [&](const QString& line) {
            advanced ? buffer.addAdvancedLine(line) : buffer.addLine(line);
        };
        // Subscribers see every line, the one that tips the bound included, and
        // while it is still kept.
        int seen = 0;
        bool lastKeptWhenSent = false;
        connect(&buffer, &LogBuffer::lineAdded, this, [&](const QString& line) {
            ++seen;
            lastKeptWhenSent = buffer.lines().size() == LogBuffer::MemoryLimit + 1 && buffer.lines().last() == line;
        });

        for (int i = 0; i < LogBuffer::MemoryLimit; ++i)
            add(QString::number(i));
        QCOMPARE(buffer.lines().size(), 10000);

        add("10000");
        QVERIFY(lastKeptWhenSent);
        QCOMPARE(seen, 10001);
        const QStringList lines = buffer.lines();
        QCOMPARE(lines.size(), 9501);
        const QString prefix = advanced ? "[advanced]" : "";
        QCOMPARE(lines.first(), prefix + "500");
        QCOMPARE(lines.at(1), prefix + "501");
        QCOMPARE(lines.last(), prefix + "10000");
    }

    // Older lines are kept packed: they must come back exactly as they went in,
    // whatever they hold, on either side of a packed block's edge.
    void keptLinesComeBackExactly()
    {
        LogBuffer buffer;
        QStringList expected;
        const QString odd[] = {QString(), QString(""), QStringLiteral("two\nlines\r\n"),
                               QString(QChar(0xD800)) + "lone surrogate", QString::fromUtf8("Température 日本"),
                               QString(3000, QLatin1Char('x'))};
        for (int i = 0; i < 1200; ++i) {
            const QString line = odd[i % 6] + QString::number(i);
            expected << line;
            buffer.addLine(line);
        }
        QCOMPARE(buffer.lineCount(), 1200);
        QCOMPARE(buffer.lines(), expected);
    }

    void dump()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("KRIX.wrn");
        LogBuffer buffer;

        // Nothing logged yet: an empty file, not even a byte-order mark.
        QVERIFY(buffer.writeDump(path));
        QCOMPARE(KrixTest::fileBytes(path), QByteArray());

        buffer.addLine(QString::fromUtf8("[12:00:00][bold]Température élevée"));
        buffer.addAdvancedLine("[darkCyan]FSM changes to Error");
        buffer.addLine(QString::fromUtf8("日本"));
        QVERIFY(buffer.writeDump(path));
        QCOMPARE(KrixTest::fileBytes(path), byteOrderMark + utf16le(QString::fromUtf8("[12:00:00][bold]Température élevée\r\n"
                                                                            "[darkCyan,advanced]FSM changes to Error\r\n"
                                                                            "日本\r\n")));

        // Rewritten whole each time: a shorter dump leaves no tail of the last one.
        LogBuffer second;
        second.addLine("x");
        QVERIFY(second.writeDump(path));
        QCOMPARE(KrixTest::fileBytes(path), byteOrderMark + utf16le("x\r\n"));

        // A folder where the file would be: nothing written, no complaint.
        QVERIFY(QDir(dir.path()).mkdir("blocked"));
        QVERIFY(!second.writeDump(dir.filePath("blocked")));
        QVERIFY(QFileInfo(dir.filePath("blocked")).isDir());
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
        const QByteArray previousRun("previous run, a line longer than the new file will be\n");
        {
            QFile old(logPath);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write(previousRun);
        }

        LogBuffer buffer;
        HtmlLogFile file(buffer);
        file.setLevel(level);
        QCOMPARE(file.level(), level);
        buffer.addLine("before the file is open");
        file.open(logPath);
        QVERIFY(file.isOpen());
        buffer.addLine("[12:00:01][bold]standard <b>line</b> & more");
        buffer.addAdvancedLine("[12:00:02][red]advanced line");
        buffer.addLine("last standard");
        file.close();
        QVERIFY(!file.isOpen());
        buffer.addLine("after closing");

        QByteArray expected = htmlHeader + dateRow();
        if (standardWritten)
            expected += "<tr>\n<td>[12:00:01]</td>\n<td><b>standard &lt;b&gt;line&lt;/b&gt; &amp; more</b></td>\n</tr>\n";
        if (advancedWritten)
            expected += "<tr>\n<td>[12:00:02]</td>\n<td style=\"color:#ff0000;text-indent:40px;\">"
                        "advanced line</td>\n</tr>\n";
        if (standardWritten)
            expected += row("last standard");
        expected += fileEnd;
        QCOMPARE(KrixTest::fileBytes(logPath), expected);
        QCOMPARE(openElements(expected), QStringList());
        // The last run's file is kept whole beside it.
        QCOMPARE(KrixTest::fileBytes(HtmlLogFile::olderFilePath(logPath, 1)), previousRun);

        // The buffer keeps every line, whatever the file wrote.
        QCOMPARE(buffer.lines().size(), 5);
    }

    void levelIsReadPerLine()
    {
        QTemporaryDir dir;
        LogBuffer buffer;
        HtmlLogFile file(buffer);
        file.setLevel(2);
        file.open(dir.filePath("KRIX.log"));
        buffer.addLine("first");
        file.setLevel(0);
        buffer.addLine("second");
        file.setLevel(1);
        buffer.addLine("third");
        buffer.addAdvancedLine("fourth");
        file.setLevel(2);
        buffer.addAdvancedLine("fifth");
        file.close();
        const QByteArray html = KrixTest::fileBytes(dir.filePath("KRIX.log"));
        QVERIFY(html.endsWith(dateRow() + row("first") + row("third")
                              + "<tr>\n<td></td>\n<td style=\"color:#000000;text-indent:40px;\">fifth</td>\n</tr>\n"
                              + fileEnd));
    }

    void reopenAndDestruction()
    {
        QTemporaryDir dir;
        const QString firstPath = dir.filePath("first.log");
        const QString secondPath = dir.filePath("second.log");
        LogBuffer buffer;
        {
            HtmlLogFile file(buffer);
            file.setLevel(2);
            file.open(firstPath);
            buffer.addLine("one");
            // A second open ends the first file properly and starts afresh.
            file.open(secondPath);
            buffer.addLine("two");
        }
        // Destroyed with the file open: the table is ended all the same, and the
        // buffer no longer feeds anything.
        buffer.addLine("three");
        QCOMPARE(KrixTest::fileBytes(firstPath), htmlHeader + dateRow() + row("one") + fileEnd);
        QCOMPARE(KrixTest::fileBytes(secondPath), htmlHeader + dateRow() + row("two") + fileEnd);
    }

    // Every start keeps the files of the runs before it, the newest as KRIX.1.log,
    // up to keptFiles of them; each is a whole document.
    void previousRunsAreKept()
    {
        QTemporaryDir dir;
        const QString logPath = dir.filePath("KRIX.log");
        LogBuffer buffer;
        HtmlLogFile file(buffer);
        file.setLevel(1);
        const int runs = HtmlLogFile::keptFiles + 3;
        for (int run = 0; run < runs; ++run) {
            file.open(logPath);
            buffer.addLine(QString("run %1").arg(run));
            file.close();
        }
        QCOMPARE(KrixTest::fileBytes(logPath), htmlHeader + dateRow() + row(QByteArray::number(runs - 1).prepend("run ")) + fileEnd);
        for (int generation = 1; generation <= HtmlLogFile::keptFiles; ++generation) {
            const QString older = HtmlLogFile::olderFilePath(logPath, generation);
            QCOMPARE(QFileInfo(older).fileName(), QString("KRIX.%1.log").arg(generation));
            QCOMPARE(KrixTest::fileBytes(older),
                     htmlHeader + dateRow() + row("run " + QByteArray::number(runs - 1 - generation)) + fileEnd);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), HtmlLogFile::keptFiles + 1);
    }

    // A file that would outgrow its limit is ended as a whole document and moved
    // back; the run goes on in a fresh file. The files together stay bounded and
    // hold the newest lines in order.
    void rotation()
    {
        QTemporaryDir dir;
        const QString logPath = dir.filePath("KRIX.log");
        LogBuffer buffer;
        HtmlLogFile file(buffer);
        file.setLevel(2);
        const qint64 limit = 4096;
        file.setSizeLimit(limit);
        QCOMPARE(file.sizeLimit(), limit);
        file.open(logPath);
        const int count = 400; // about 12 files' worth: the oldest are gone
        for (int i = 0; i < count; ++i)
            buffer.addLine(QString::fromUtf8("[10:00:00][blue]Zoë, line %1").arg(i, 4, 10, QChar('0')));
        file.close();

        QStringList lines;
        static const QRegularExpression text("Zoë, line (\\d+)");
        for (int generation = HtmlLogFile::keptFiles; generation >= 0; --generation) {
            const QString path = generation ? HtmlLogFile::olderFilePath(logPath, generation) : logPath;
            const QByteArray html = KrixTest::fileBytes(path);
            QVERIFY2(html.size() <= limit, qPrintable(path));
            QVERIFY(html.startsWith(htmlHeader + dateRow()));
            QVERIFY(html.endsWith(fileEnd));
            QCOMPARE(openElements(html), QStringList());
            // Every file after the first of the run says where it continues from.
            QVERIFY(html.contains(row("<i>Continued from KRIX.1.log</i>")));
            auto it = text.globalMatch(QString::fromUtf8(html));
            while (it.hasNext())
                lines << it.next().captured(1);
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), HtmlLogFile::keptFiles + 1);
        // Consecutive, ending with the last line.
        QVERIFY(lines.size() > 4 * 30);
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines.at(i).toInt(), count - lines.size() + i);
    }

    // Killed mid-run, the process leaves every line it had logged, each a whole
    // row, and nothing after the last one.
    void killedMidRun()
    {
        QTemporaryDir dir;
        const QString logPath = dir.filePath("KRIX.log");
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KRIX_LOGFILE_CHILD", logPath);
        child.setProcessEnvironment(environment);
        // initTestCase turns it into the child before any test function runs.
        child.start(QCoreApplication::applicationFilePath(), {"defaultFolder"});
        QVERIFY(child.waitForStarted());
        // It says how many lines it has logged, then goes on logging.
        // (QtTest's own heading comes first.)
        int logged = 0;
        while (logged == 0 && (child.canReadLine() || child.waitForReadyRead(10000))) {
            const QByteArray line = child.readLine().trimmed();
            if (line.startsWith("logged "))
                logged = line.mid(7).toInt();
        }
        QCOMPARE(logged, 1000);
        QTest::qWait(30);
        child.kill();
        QVERIFY(child.waitForFinished(10000));
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QByteArray html = KrixTest::fileBytes(logPath);
        QVERIFY(html.startsWith(htmlHeader + dateRow()));
        QVERIFY(html.endsWith("</td>\n</tr>\n"));
        // Only the document's own frame is left open: no cell, no row.
        QCOMPARE(openElements(html), (QStringList{"html", "table", "tbody"}));
        static const QRegularExpression rowText("<tr>\n<td></td>\n<td>Zoë, line (\\d+)</td>\n</tr>\n");
        const QString body = QString::fromUtf8(html.mid(htmlHeader.size() + dateRow().size()));
        int next = 0;
        int at = 0;
        for (;;) {
            const QRegularExpressionMatch match = rowText.match(body, at, QRegularExpression::NormalMatch,
                                                                QRegularExpression::AnchoredMatchOption);
            if (!match.hasMatch())
                break;
            QCOMPARE(match.captured(1).toInt(), next++);
            at = match.capturedEnd();
        }
        QCOMPARE(at, body.size());
        QVERIFY2(next >= logged, qPrintable(QString::number(next)));
    }

    void unopenableFileLogsNowhere()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("KRIX.log"));
        LogBuffer buffer;
        HtmlLogFile file(buffer);
        file.setLevel(2);
        file.open(dir.filePath("KRIX.log"));
        buffer.addLine("lost");
        file.close();
        QVERIFY(QFileInfo(dir.filePath("KRIX.log")).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        QCOMPARE(buffer.lines(), QStringList{"lost"});
    }

    void defaultFolder()
    {
        const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        const QString folder = HtmlLogFile::defaultFolder();
        QCOMPARE(folder, QDir(base).absoluteFilePath("VELTRA/KRIX"));
        QVERIFY(QFileInfo(folder).isDir());
    }
};

QTEST_GUILESS_MAIN(TestLogFile)
#include "tst_logfile.moc"
