#include <QDir>
#include <QFile>
#include <QtTest>

#include "e2ehost.h"

// The real module with a driver library that leaves things behind after its
// reset (an object parented to the application, a connection to aboutToQuit,
// a static with a destructor, a thread it never joins, a meta type of its
// own; see tests/helpers/leftoverdriver.cpp), each of them running the
// library's code later. Whatever the driver leaves, the module acquires,
// restarts detection after an Error, acquires again and ends cleanly on
// "/close": exit code 0 and a complete log.
class TestE2EDriverLeftovers : public QObject
{
    Q_OBJECT

    // The driver's notes, the event of each line without its time.
    static QStringList notes(const QString& path)
    {
        QStringList events;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return events;
        for (const QByteArray& line : file.readAll().split('\n')) {
            const int space = line.indexOf(' ');
            if (space > 0)
                events << QString::fromUtf8(line.mid(space + 1));
        }
        return events;
    }

    // The log's last rows as plain text, or what ends the file once it has
    // no rows after its closing tags.
    static QString lastLogLines(const QString& html, int count)
    {
        QStringList lines;
        for (const QString& line : QString(html).remove(QRegularExpression("<[^>]*>")).split('\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
        const QString end = html.endsWith("</html>\n") ? QStringLiteral(" [closing tags]") : QStringLiteral(" [no closing tags]");
        return lines.mid(qMax(0, lines.size() - count)).join(" / ") + end;
    }

    // How a process ended, for a failure message.
    static QString howItEnded(QProcess* p)
    {
        if (p->state() != QProcess::NotRunning)
            return QStringLiteral("still running");
        if (p->exitStatus() == QProcess::CrashExit)
            return QStringLiteral("crashed (signal %1)").arg(p->exitCode());
        return QStringLiteral("exited with code %1").arg(p->exitCode());
    }

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(KrixTest::binDir() + "/KRIX"), "build KRIX first"); }

    void cleanup()
    {
        for (const char* name : {"KRIX_LEFTOVER_KEEP", "KRIX_LEFTOVER_ERROR_AFTER", "KRIX_LEFTOVER_NOTES"})
            qunsetenv(name);
    }

    // keep: the leftovers the driver makes (empty: all of them). restart: the
    // unit reports Error after its first image, the module restarts detection
    // and acquires again before the close; without it the close follows the
    // first image. A library that left something behind stays loaded over the
    // restart (its leftovers are made once); one that left nothing is
    // unloaded and loaded afresh (made twice).
    void leftoversOutliveTheDriver_data()
    {
        QTest::addColumn<QByteArray>("keep");
        QTest::addColumn<bool>("restart");
        for (const char* keep : {"", "object", "connection", "thread", "type"}) {
            const QByteArray name = *keep ? QByteArray(keep) : QByteArray("all");
            QTest::newRow(name + ", close after the first image") << QByteArray(keep) << false;
            QTest::newRow(name + ", restart after an error") << QByteArray(keep) << true;
        }
        QTest::newRow("nothing, restart after an error") << QByteArray("none") << true;
    }
    void leftoversOutliveTheDriver()
    {
        QFETCH(QByteArray, keep);
        QFETCH(bool, restart);

        E2EHost host;
        QVERIFY(host.isValid());
        const QString bin = host.path("bin");
        QVERIFY(E2EHost::installModuleWithDriver(bin, QStringLiteral(KRIX_LEFTOVER_DRIVER)));
        // Every line in KRIX.log: what the module did shows when a case fails.
        host.configureSettings("[OUTPUT]\nLogLevel=2\n");
        const QString images = host.path("images");
        const QString notesPath = host.path("notes.txt");
        if (!keep.isEmpty())
            qputenv("KRIX_LEFTOVER_KEEP", keep);
        if (restart)
            qputenv("KRIX_LEFTOVER_ERROR_AFTER", "1");
        qputenv("KRIX_LEFTOVER_NOTES", notesPath.toLocal8Bit());

        QProcess* krix = host.start({"/restart", "/patient", "Leftover", "/image_path", images}, bin + "/KRIX");
        auto nfts = [&] { return E2EHost::files(images, "*.NFT").size(); };
        auto ended = [&] { return krix->state() == QProcess::NotRunning; };
        // Short: a failure message is cut after about a thousand characters.
        auto context = [&] {
            return QString("KRIX %1; driver notes: %2; KRIX.log's last lines: %3")
                .arg(howItEnded(krix), notes(notesPath).join(" | "), lastLogLines(host.logText(), 6));
        };

        QVERIFY2(host.waitFor([&] { return nfts() >= 1 || ended(); }, E2EHost::kEventMs) && nfts() >= 1, qPrintable(context()));
        const QStringList made = notes(notesPath).filter(QRegularExpression("^made "));
        QVERIFY2(!made.isEmpty(), qPrintable(context()));
        QCOMPARE(made.first(), QString("made ")
                                   + (keep.isEmpty() ? "object,connection,static,thread,type"
                                                     : keep == "none" ? "nothing" : keep.constData()));

        if (restart) {
            // Detection restarts 8 s after the Error, the library is loaded
            // again 5 s later.
            QVERIFY2(host.waitFor([&] { return nfts() >= 2 || ended(); }, E2EHost::kEventMs) && nfts() >= 2,
                     qPrintable(context()));
            const QStringList events = notes(notesPath);
            QVERIFY2(events.indexOf("error") < events.lastIndexOf("reset")
                         && events.lastIndexOf("reset") < events.lastIndexOf("image 1"),
                     qPrintable(context()));
        }

        QCOMPARE(host.handOver({"/close"}), 0);
        QVERIFY2(krix->waitForFinished(E2EHost::kEventMs), "the module did not end after /close");
        QVERIFY2(krix->exitStatus() == QProcess::NormalExit && krix->exitCode() == 0, qPrintable(context()));
        const QString log = host.logText();
        QVERIFY2(log.endsWith("</tbody>\n</table>\n</html>\n"), qPrintable(context()));
        // The connection ran at the end: the library was still there for it.
        if (keep.isEmpty() || keep == "connection")
            QVERIFY2(notes(notesPath).contains("about-to-quit"), qPrintable(context()));

        if (restart) {
            const int loads = notes(notesPath).filter(QRegularExpression("^made ")).size();
            QVERIFY2(loads == (keep == "none" ? 2 : 1),
                     qPrintable(QString("the library was loaded %1 times afresh; %2").arg(loads).arg(context())));
            // The log says why the library stayed, and what it left.
            QCOMPARE(log.contains("stays loaded: after its reset it left"), keep != "none");
        }
        for (const QString& nft : E2EHost::files(images, "*.NFT")) {
            const QString problem = E2EHost::checkAcquisition(QDir(images).filePath(nft));
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
        }
    }
};

QTEST_GUILESS_MAIN(TestE2EDriverLeftovers)
#include "tst_e2e_driverleftovers.moc"
