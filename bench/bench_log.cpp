// The log: lines per second through QVeltraDialogLogger::addLine and
// addAdvancedLine with every line written to KRIX.log (file level 2), and the
// resident memory after 100 000 lines; beside it the buffer and the file alone,
// without the window that follows them. Offscreen, settings in a folder of its own.
//
//   build/bench/bench_log [lines, default 100000]

#include "core/applicationidentity.h"
#include "benchsupport.h"
#include "core/htmllogfile.h"
#include "core/logbuffer.h"
#include "ui/log/qveltradialoglogger.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QListWidget>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Lines of the kinds the module writes: time-stamped, with and without markup.
std::vector<QString> sampleLines(int count)
{
    static const char* const texts[] = {
        "[%1][bold,darkCyan]FSM changes to Armed",
        "[%1]VELTRA Simulator: status Reserved reported by KRX-S2 #1-%2",
        "[%1][italic,#208020]Exposure parameter %2 set to 41000",
        "Sensors position is up. (%2)",
        "[%1][bold,red]Cannot read the voltages of unit %2",
        "[%1]request Voltages for KRX-S2 #1-%2",
    };
    std::vector<QString> lines;
    lines.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        const QString stamp = QStringLiteral("%1:%2:%3.%4")
                                  .arg(10 + i / 360000 % 14, 2, 10, QLatin1Char('0'))
                                  .arg(i / 6000 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(i / 100 % 60, 2, 10, QLatin1Char('0'))
                                  .arg(i % 100 * 10, 3, 10, QLatin1Char('0'));
        lines.push_back(QString::fromLatin1(texts[i % 6])
                            .replace(QLatin1String("%1"), stamp)
                            .replace(QLatin1String("%2"), QString::number(i)));
    }
    return lines;
}

struct Figure
{
    double seconds = 0;
    long rssBeforeKiB = 0;
    long rssAfterKiB = 0;
    qint64 fileBytes = 0;
    int memoryLines = 0;
};

// Times `add` over `count` lines; `kept` tells how many lines the memory holds.
template <typename Add, typename Kept>
void measure(Figure& f, const std::vector<QString>& lines, int count, const Add& add, const Kept& kept,
             bool processEvents = false)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i) {
        add(lines[size_t(i) % lines.size()]);
        if (processEvents)
            QCoreApplication::processEvents();
    }
    f.seconds = t.nsecsElapsed() / 1e9;
    f.rssAfterKiB = Bench::statusKiB("VmRSS");
    f.memoryLines = kept();
}

// One fresh logger writing into `folder`; `add` feeds it one line.
Figure run(const QString& folder, const std::vector<QString>& lines, int count,
           const std::function<void(QVeltraDialogLogger&, const QString&)>& add, bool shown,
           bool uniformItems = false, bool processEvents = false)
{
    Figure f;
    f.rssBeforeKiB = Bench::statusKiB("VmRSS");
    {
        auto log = std::make_unique<QVeltraDialogLogger>();
        log->setLogFolder(folder);
        log->setFileLevel(2);
        log->setFileLogging(true);
        if (shown)
            log->show();
        if (uniformItems) {
            if (auto* list = log->findChild<QListWidget*>(QStringLiteral("listWidgetLogger")))
                list->setUniformItemSizes(true);
        }
        measure(
            f, lines, count, [&](const QString& line) { add(*log, line); }, [&] { return log->lines().size(); },
            processEvents);
    }
    f.fileBytes = QFileInfo(QDir(folder).filePath("KRIX.log")).size();
    return f;
}

// The buffer with the HTML file following it, no window: what the log costs
// before anything is shown.
Figure runCore(const QString& folder, const std::vector<QString>& lines, int count, bool advanced)
{
    Figure f;
    f.rssBeforeKiB = Bench::statusKiB("VmRSS");
    {
        LogBuffer buffer;
        HtmlLogFile file(buffer);
        file.setLevel(2);
        file.open(QDir(folder).filePath(HtmlLogFile::fileName()));
        measure(
            f, lines, count,
            [&](const QString& line) { advanced ? buffer.addAdvancedLine(line) : buffer.addLine(line); },
            [&] { return buffer.lines().size(); });
    }
    f.fileBytes = QFileInfo(QDir(folder).filePath("KRIX.log")).size();
    return f;
}

void print(const char* label, int count, const Figure& f)
{
    std::printf("  %-52s %9.0f lines/s  (%d lines in %.3f s)\n", label, count / f.seconds, count, f.seconds);
    std::printf("  %-52s RSS %ld kiB before, %ld kiB after (+%ld kiB); %d lines kept; KRIX.log %.1f MB\n", "",
                f.rssBeforeKiB, f.rssAfterKiB, f.rssAfterKiB - f.rssBeforeKiB, f.memoryLines, f.fileBytes / 1e6);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    Bench::isolateSettings(dir);
    QApplication app(argc, argv);
    ApplicationIdentity::set();
    const int count = argc > 1 ? QString(argv[1]).toInt() : 100000;
    const std::vector<QString> lines = sampleLines(1000);
    const QString folder = dir.filePath("log");
    QDir().mkpath(folder);

    Bench::printLoad();
    std::printf("Log: %d lines, file level 2 (every line into KRIX.log), window hidden\n", count);
    const auto standard = [](QVeltraDialogLogger& log, const QString& line) { log.addLine(line); };
    const auto advanced = [](QVeltraDialogLogger& log, const QString& line) { log.addAdvancedLine(line); };
    // The first figure comes first so that its memory is measured on a fresh process.
    print("addLine", count, run(folder, lines, count, standard, false));
    print("addAdvancedLine", count, run(folder, lines, count, advanced, false));

    // The same lines into the buffer and the file alone: the difference is what
    // the window costs while it is hidden.
    print("LogBuffer::addLine, KRIX.log following", count, runCore(folder, lines, count, false));
    print("LogBuffer::addAdvancedLine, KRIX.log following", count, runCore(folder, lines, count, true));

    // Service staff with the log window open (offscreen): every line becomes an item.
    const int shownCount = std::max(1, count / 50);
    print("addLine, log window shown", shownCount, run(folder, lines, shownCount, standard, true));
    // What the window's list costs when its rows need not be measured one by one.
    print("addLine, log window shown, list with uniform item sizes", shownCount,
          run(folder, lines, shownCount, standard, true, true));
    // As in the running module, where the window repaints between lines.
    const int paintedCount = std::max(1, count / 100);
    print("addLine, log window shown, repainted after every line", paintedCount,
          run(folder, lines, paintedCount, standard, true, false, true));
    print("the same, list with uniform item sizes", paintedCount,
          run(folder, lines, paintedCount, standard, true, true, true));
    std::printf("  peak RSS of the whole run (VmHWM): %ld kiB\n", Bench::statusKiB("VmHWM"));
    return 0;
}
