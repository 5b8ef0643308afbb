// Delivery → NFO in the running module: the real KRIX with the simulated
// sensor and its rebuild tool, default outputs, DICOM off, at 3 MP and 12 MP,
// with an empty image folder and with one of 100 000 files. Each exposure is
// timed from the module's first write of the set in the image folder (the
// image has come from the unit and is being stored) until its NFO is there,
// against `reference_rebuild delivery`: one plain process that writes the same
// raw and dark TIFFs and NFT from the pixels it holds, corrects them and
// writes the BMP and the NFO, timed from its first write to its NFO.
//
//   build/bench/bench_delivery [rounds] [files]      (defaults 10 and 100000)
//
// KRIX_BENCH_BIN=<another build's bin folder> measures that build instead
// (an earlier version, to compare with).

#include "krixsession.h"

#include <QCoreApplication>
#include <QUuid>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

using namespace Bench;

namespace {

bool fill(const QString& folder, int files)
{
    static const char* const suffixes[] = {".NFO", ".NFT", ".tif", "_raw.tif"};
    for (int i = 0; i < files; ++i) {
        QFile f(folder + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1String(suffixes[i % 4]));
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// One exposure: the time from the first file the module creates in the folder
// until the NFO is renamed into place; -1 on a time-out.
double exposeAndTime(KrixSandbox& box, int timeoutMs = 60000)
{
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0
        || inotify_add_watch(watch, QFile::encodeName(box.images).constData(), IN_CREATE | IN_MOVED_TO) < 0) {
        if (watch >= 0)
            close(watch);
        return -1;
    }
    KrixSandbox::write(box.trigger, "x");
    QElapsedTimer clock;
    clock.start();
    qint64 first = -1;
    double result = -1;
    alignas(inotify_event) char buffer[64 * 1024];
    while (clock.elapsed() < timeoutMs && result < 0) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = read(watch, buffer, sizeof buffer);
        const qint64 now = clock.nsecsElapsed();
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const QByteArray name = event->len ? QByteArray(event->name) : QByteArray();
            if (first < 0 && (event->mask & IN_CREATE))
                first = now;
            if ((event->mask & IN_MOVED_TO) && name.endsWith(".NFO") && first >= 0)
                result = (now - first) / 1e6;
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    return result;
}

double referenceDelivery(const QString& folder, const QString& calibration, int w, int h)
{
    QProcess reference;
    reference.start(QStringLiteral(KRIX_BENCH_DIR "/reference_rebuild"),
                    {"delivery", folder, calibration, QString::number(w), QString::number(h), "reference"});
    if (!reference.waitForFinished(60000) || reference.exitCode() != 0)
        return -1;
    const double ms = reference.readAllStandardOutput().trimmed().split(' ').value(0).toDouble();
    for (const QString& name : QDir(folder).entryList({"reference*"}, QDir::Files))
        QFile::remove(QDir(folder).filePath(name));
    return ms;
}

void row(const char* label, const std::vector<double>& v)
{
    std::printf("    %-34s median %8.1f ms  p10 %8.1f  p90 %8.1f  (n=%zu)\n", label, median(v), quantile(v, 0.1),
                quantile(v, 0.9), v.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? atoi(argv[1]) : 10;
    const int files = argc > 2 ? atoi(argv[2]) : 100000;
    if (!QFile::exists(QStringLiteral(KRIX_BENCH_DIR "/reference_rebuild"))) {
        std::fprintf(stderr, "bench_delivery: build reference_rebuild first\n");
        return 1;
    }
    std::printf("KRIX: %s\n", qPrintable(krixProgram()));
    printLoad();
    const struct { int w, h; } sizes[] = {{1500, 2000}, {3000, 4000}};
    for (const auto& size : sizes) {
        for (const int filled : {0, files}) {
            KrixSandbox box;
            const QByteArray simulator = "ImageWidth=" + QByteArray::number(size.w) + "\nImageHeight="
                                         + QByteArray::number(size.h) + "\n";
            if (!box.prepare(simulator) || !fill(box.images, filled)) {
                std::fprintf(stderr, "bench_delivery: cannot prepare the sandbox\n");
                return 1;
            }
            // The reference writes into a folder of the same kind, beside.
            const QString referenceFolder = box.dir.filePath("reference-images");
            const QString calibration = box.dir.filePath("reference-calibration");
            QDir().mkpath(referenceFolder);
            QDir().mkpath(calibration);
            if (!fill(referenceFolder, filled))
                return 1;
            KrixSession krix(box);
            if (!krix.start()) {
                std::fprintf(stderr, "bench_delivery: KRIX does not start (%s)\n", qPrintable(krixProgram()));
                return 1;
            }
            // Past the start-up, armed: one untimed acquisition.
            QThread::msleep(4000);
            if (exposeAndTime(box) < 0) {
                std::fprintf(stderr, "bench_delivery: no NFO came\n");
                return 1;
            }
            QThread::msleep(1000);
            std::vector<double> module, reference;
            int failures = 0;
            for (int r = 0; r < rounds; ++r) {
                for (int side = 0; side < 2; ++side) {
                    if ((side == 0) == (r % 2 == 0)) {
                        const double ms = exposeAndTime(box);
                        failures += ms < 0;
                        if (ms >= 0)
                            module.push_back(ms);
                        // The module re-arms and the thumbnail time passes.
                        QThread::msleep(1000);
                    } else {
                        const double ms = referenceDelivery(referenceFolder, calibration, size.w, size.h);
                        failures += ms < 0;
                        if (ms >= 0)
                            reference.push_back(ms);
                    }
                }
            }
            krix.stop();
            std::printf("\n%d x %d (%.0f MP), %s (failed: %d)\n", size.w, size.h, size.w * size.h / 1e6,
                        filled ? qPrintable(QString("%1 files in the folder").arg(filled)) : "empty folder", failures);
            row("KRIX: first write -> NFO", module);
            row("reference: first write -> NFO", reference);
            std::printf("    ratio %.2f (goal <= 1.2)\n", median(module) / median(reference));
        }
    }
    return 0;
}
