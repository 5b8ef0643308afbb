// What the user waits for on KRIX's window thread while images come in: the
// real KRIX with the simulated sensor takes acquisitions one after another
// (each waits for the NFO of the one before, then a second for the re-arm and
// the thumbnail), with many files in the image folder and DICOM on, sending to
// a real storescp on 127.0.0.1. Measured:
//  - lateness of the window thread: KRIX runs with KRIX_LATENESS_PROBE, whose
//    1 ms timer on the window thread notes how late each tick comes; beside it,
//    the same probe on an idle Qt event loop of this program (the reference:
//    what the machine itself does to a 1 ms timer over the same seconds);
//  - host commands sent during the acquisitions the way a later start hands
//    them over (the single-instance channel, "/patient ..."): the time from
//    the hand-over call until the window thread starts to act on the command,
//    beside the reference waiter (a thread blocked in read() on a pipe, woken
//    at the same moments). One clock: CLOCK_MONOTONIC.
// Each stall of the window thread is one late tick, however long it lasts: the
// tick percentiles say how often it is late, the worst how long it was held.
//
//   build/bench/bench_windowthread [acquisitions] [width height] [files] [thread|window]
//       (defaults 50, 3000 4000 = 12 MP, 100000, thread: the simulated unit
//        makes its images in a thread of its own, as a driver would)

#include "app/qinterprocessthread.h"
#include "app/startup.h"
#include "core/latenessprobe.h"
#include "core/qveltrahelper.h"
#include "krixsession.h"
#include "pacspeer.h"
#include "referencewaiter.h"

#include <QCoreApplication>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

using namespace Bench;

namespace {

struct ProbeFile
{
    qint64 written = 0;
    std::vector<quint64> histogram; // by bucket
    quint64 over = 0;
    int bucketUs = 10;
    std::vector<std::pair<qint64, qint64>> late; // when, µs
    std::vector<qint64> commands;

    bool read(const QString& path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        *this = ProbeFile();
        histogram.assign(LatenessProbe::Buckets, 0);
        for (const QByteArray& line : f.readAll().split('\n')) {
            const QList<QByteArray> w = line.split(' ');
            const QByteArray& key = w.first();
            if (key == "written")
                written = w.value(1).toLongLong();
            else if (key == "bucket_us")
                bucketUs = w.value(1).toInt();
            else if (key == "hist" && w.value(1).toInt() < LatenessProbe::Buckets)
                histogram[size_t(w.value(1).toInt())] = w.value(2).toULongLong();
            else if (key == "over")
                over = w.value(1).toULongLong();
            else if (key == "late")
                late.emplace_back(w.value(1).toLongLong(), w.value(2).toLongLong());
            else if (key == "command")
                commands.push_back(w.value(1).toLongLong());
        }
        return written > 0;
    }

    // A copy written after `after` (the probe writes every 200 ms).
    static ProbeFile after(const QString& path, qint64 after)
    {
        ProbeFile f;
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 10000) {
            if (f.read(path) && f.written > after)
                return f;
            QThread::msleep(50);
        }
        return ProbeFile();
    }
};

struct Lateness
{
    std::vector<double> ticksMs; // every tick between two copies
    double worstMs = 0;
};

// The ticks between two copies of a probe's file.
Lateness between(const ProbeFile& a, const ProbeFile& b)
{
    Lateness l;
    for (size_t i = 0; i < b.histogram.size(); ++i) {
        const quint64 n = b.histogram[i] - (i < a.histogram.size() ? a.histogram[i] : 0);
        const double ms = (double(i) + 0.5) * b.bucketUs / 1000.0;
        l.ticksMs.insert(l.ticksMs.end(), size_t(n), ms);
        if (n)
            l.worstMs = std::max(l.worstMs, ms);
    }
    // Ticks beyond the histogram are in the list of late ones with their values.
    for (const auto& late : b.late) {
        if (late.first <= a.written || late.first > b.written)
            continue;
        const double ms = late.second / 1000.0;
        if (late.second >= qint64(LatenessProbe::Buckets) * b.bucketUs)
            l.ticksMs.push_back(ms);
        l.worstMs = std::max(l.worstMs, ms);
    }
    return l;
}

void latenessRow(const char* label, const Lateness& l)
{
    std::printf("  %-34s p50 %7.2f ms  p90 %7.2f  p99 %7.2f  worst %8.2f  (%zu ticks)\n", label,
                quantile(l.ticksMs, 0.5), quantile(l.ticksMs, 0.9), quantile(l.ticksMs, 0.99), l.worstMs,
                l.ticksMs.size());
}

void latencyRow(const char* label, const std::vector<double>& v)
{
    std::printf("  %-34s p50 %7.2f ms  p90 %7.2f  worst %7.2f  (n=%zu)\n", label, quantile(v, 0.5), quantile(v, 0.9),
                v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()), v.size());
}

// A probe on an idle event loop of a thread of this program.
class ReferenceLoop
{
public:
    explicit ReferenceLoop(const QString& file)
    {
        m_thread.start();
        m_context.moveToThread(&m_thread);
        QMetaObject::invokeMethod(
            &m_context, [this, file] { m_probe = new LatenessProbe(file, nullptr); }, Qt::BlockingQueuedConnection);
    }
    ~ReferenceLoop()
    {
        QMetaObject::invokeMethod(
            &m_context, [this] { delete m_probe; }, Qt::BlockingQueuedConnection);
        m_thread.quit();
        m_thread.wait();
    }

private:
    QThread m_thread;
    QObject m_context;
    LatenessProbe* m_probe = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The channel's writer says on each hand-over that an instance runs: not a figure.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "%s\n", qPrintable(text));
    });
    const int acquisitions = argc > 1 ? atoi(argv[1]) : 50;
    const int width = argc > 3 ? atoi(argv[2]) : 3000;
    const int height = argc > 3 ? atoi(argv[3]) : 4000;
    const int files = argc > 4 ? atoi(argv[4]) : 100000;
    // The simulator makes each 12 MP image (and its dark image) in a few hundred
    // milliseconds of CPU; in the unit's own thread, as a driver delivers from
    // its own, that time is not the window thread's. "window" keeps the unit on
    // the window thread, to see what that costs.
    const bool unitThread = !(argc > 5 && QByteArray(argv[5]) == "window");
    if (!StoreScp::available()) {
        std::fprintf(stderr, "bench_windowthread: storescp and echoscu (dcmtk) are needed\n");
        return 1;
    }
    std::printf("KRIX: %s\n%d acquisitions of %d x %d (%.0f MP), %d files in the image folder, DICOM on, "
                "the simulated unit in %s\n",
                qPrintable(krixProgram()), acquisitions, width, height, width * height / 1e6, files,
                unitThread ? "a thread of its own" : "the window thread");
    printLoad();

    KrixSandbox box;
    const QString emitTimes = box.dir.filePath("emit-times");
    if (!box.prepare("ImageWidth=" + QByteArray::number(width) + "\nImageHeight=" + QByteArray::number(height)
                     + "\nEmitTimesFile=" + QFile::encodeName(emitTimes) + "\nWorkerThread="
                     + (unitThread ? "1" : "0") + "\n")
        || !fillFolder(box.images, files)) {
        std::fprintf(stderr, "bench_windowthread: cannot prepare the sandbox\n");
        return 1;
    }
    StoreScp pacs(box.dir.filePath("pacs"));
    if (!pacs.start()) {
        std::fprintf(stderr, "bench_windowthread: storescp does not answer\n");
        return 1;
    }
    box.writeSettings(pacs.settings());
    const QString probeFile = box.dir.filePath("lateness.txt");
    box.env.insert("KRIX_LATENESS_PROBE", probeFile);

    KrixSession krix(box);
    if (!krix.start()) {
        std::fprintf(stderr, "bench_windowthread: KRIX does not start (%s)\n", qPrintable(krixProgram()));
        return 1;
    }
    // Past the start-up tour, armed: one untimed acquisition.
    QThread::msleep(4000);
    if (!krix.acquire(120000)) {
        std::fprintf(stderr, "bench_windowthread: no image arrived\n");
        return 1;
    }
    QThread::msleep(1000);

    // Commands go to the instance of this sandbox, whose channel lies in its runtime folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(box.env.value("XDG_RUNTIME_DIR")));
    qputenv("TMPDIR", QFile::encodeName(box.env.value("TMPDIR")));
    Startup::registerSwitchNames();
    const QJsonDocument command
        = QVeltraHelper::parseCommandLine(QStringList{krixProgram(), "/patient", "Bench"});

    const QString referenceFile = box.dir.filePath("reference-lateness.txt");
    ReferenceLoop referenceLoop(referenceFile);
    ReferenceWaiter waiter;
    QThread::msleep(500);

    const ProbeFile krixBefore = ProbeFile::after(probeFile, nowNs());
    const ProbeFile referenceBefore = ProbeFile::after(referenceFile, nowNs());
    if (!krixBefore.written || !referenceBefore.written) {
        std::fprintf(stderr, "bench_windowthread: the probes write nothing (is KRIX built with the probe?)\n");
        return 1;
    }

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || inotify_add_watch(watch, QFile::encodeName(box.images).constData(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0) {
        std::fprintf(stderr, "bench_windowthread: cannot watch the image folder\n");
        return 1;
    }
    std::vector<qint64> sent, nfoTimes;
    std::vector<double> referenceMs;
    int handOverFailures = 0, timeouts = 0;
    QElapsedTimer wall;
    wall.start();
    for (int i = 0; i < acquisitions; ++i) {
        KrixSandbox::write(box.trigger, "x");
        const qint64 triggered = nowNs();
        // Two commands in each acquisition, at moments that move through the
        // storing, the rebuild and the DICOM hand-in.
        std::vector<qint64> sendAt = {triggered + qint64((i * 173) % 1000) * 1000000,
                                      triggered + qint64(700 + (i * 311) % 1000) * 1000000};
        bool nfo = false;
        alignas(inotify_event) char buffer[64 * 1024];
        while (!nfo || !sendAt.empty()) {
            if (nowNs() - triggered > 120000000000LL || !krix.running()) {
                ++timeouts;
                break;
            }
            if (!sendAt.empty() && nowNs() >= sendAt.front()) {
                sendAt.erase(sendAt.begin());
                QInterProcessThread writer;
                const qint64 t0 = nowNs();
                writer.registerInstance(Startup::segmentKey(), command);
                if (writer.registration() == QInterProcessThread::Registration::HandedOver)
                    sent.push_back(t0);
                else
                    ++handOverFailures;
                referenceMs.push_back(waiter.signalOnce());
                continue;
            }
            const int waitMs = sendAt.empty() ? 100 : int(std::max<qint64>(0, (sendAt.front() - nowNs()) / 1000000));
            pollfd p{watch, POLLIN, 0};
            if (poll(&p, 1, std::min(waitMs, 100)) <= 0)
                continue;
            const ssize_t n = read(watch, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if (event->len && QByteArray(event->name).endsWith(".NFO") && !nfo) {
                    nfo = true;
                    nfoTimes.push_back(nowNs());
                }
                at += sizeof(inotify_event) + event->len;
            }
        }
        // The module re-arms and the thumbnail time passes.
        QThread::msleep(1000);
    }
    close(watch);
    const qint64 end = nowNs();
    const ProbeFile krixAfter = ProbeFile::after(probeFile, end);
    const ProbeFile referenceAfter = ProbeFile::after(referenceFile, end);
    const int received = pacs.received();
    krix.stop();

    const Lateness krixLateness = between(krixBefore, krixAfter);
    const Lateness referenceLateness = between(referenceBefore, referenceAfter);
    std::vector<double> commandMs;
    const size_t firstNew = krixBefore.commands.size();
    for (size_t k = 0; k < sent.size() && firstNew + k < krixAfter.commands.size(); ++k)
        commandMs.push_back((krixAfter.commands[firstNew + k] - sent[k]) / 1e6);

    printLoad();
    std::printf("\n%d acquisitions in %.0f s (timed out: %d); the PACS received %d objects\n", acquisitions,
                wall.elapsed() / 1000.0, timeouts, received);
    std::printf("Window-thread lateness of a 1 ms timer, every tick over the acquisitions:\n");
    latenessRow("KRIX window thread", krixLateness);
    latenessRow("reference: idle Qt event loop", referenceLateness);
    std::printf("  ratio p99 %.2f, worst %.2f (KRIX / reference)\n",
                quantile(krixLateness.ticksMs, 0.99) / std::max(0.001, quantile(referenceLateness.ticksMs, 0.99)),
                krixLateness.worstMs / std::max(0.001, referenceLateness.worstMs));
    std::printf("  goals: p99 <= 16 ms (%s), worst <= 50 ms (%s)\n",
                quantile(krixLateness.ticksMs, 0.99) <= 16 ? "met" : "NOT met",
                krixLateness.worstMs <= 50 ? "met" : "NOT met");
    // Where the longest stalls fell in their acquisition, from the unit's emit of its image.
    std::vector<qint64> emits;
    {
        QFile f(emitTimes);
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : f.readAll().split('\n'))
                if (!line.trimmed().isEmpty())
                    emits.push_back(line.trimmed().toLongLong());
        }
    }
    std::vector<std::pair<qint64, qint64>> stalls;
    for (const auto& late : krixAfter.late) {
        if (late.first > krixBefore.written && late.first <= krixAfter.written)
            stalls.push_back(late);
    }
    std::sort(stalls.begin(), stalls.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    std::printf("  longest stalls (ms after the emit of the acquisition's image; its NFO came at +N ms):\n");
    for (size_t k = 0; k < std::min<size_t>(8, stalls.size()); ++k) {
        const qint64 end = stalls[k].first, start = end - stalls[k].second * 1000;
        const auto next = std::upper_bound(emits.begin(), emits.end(), start);
        if (next == emits.begin()) {
            std::printf("    %8.1f ms, before the first image\n", stalls[k].second / 1000.0);
            continue;
        }
        const qint64 e = *(next - 1);
        const auto nfo = std::lower_bound(nfoTimes.begin(), nfoTimes.end(), e);
        std::printf("    %8.1f ms, from +%.0f to +%.0f ms (NFO at +%s ms)\n", stalls[k].second / 1000.0,
                    (start - e) / 1e6, (end - e) / 1e6,
                    nfo == nfoTimes.end() ? "?" : qPrintable(QString::number((*nfo - e) / 1e6, 'f', 0)));
    }
    std::printf("Host command during acquisitions: hand-over call -> the window thread acts on it:\n");
    latencyRow("KRIX /patient (channel + window)", commandMs);
    latencyRow("reference: pipe write -> waiter", referenceMs);
    std::printf("  ratio p90 %.1f (KRIX / reference); goal p90 <= 5 ms (%s)\n",
                quantile(commandMs, 0.9) / std::max(0.001, quantile(referenceMs, 0.9)),
                quantile(commandMs, 0.9) <= 5 ? "met" : "NOT met");
    std::printf("  commands sent %zu, acted on %zu, hand-overs failed %d\n", sent.size(), commandMs.size(),
                handOverFailures);
    return 0;
}
