// Whether an acquisition costs the same at the thousandth as at the tenth
// while the image folder grows from empty to 100 000 files: the real KRIX
// with the simulated sensor takes acquisitions one after another, and before
// each this program adds files to the folder (empty files named as the module
// names its own, a quarter of them NFO files, `files / acquisitions` at a
// time, as other stations sharing the folder would), so that at the last
// acquisition the folder holds about `files` files plus the module's own.
// Measured around acquisition 10 (acquisitions 6-15) and around the last
// (its ten before and itself), each after the folder has been left alone
// for 1.5 s:
//  - the window thread's CPU time (its schedstat) from the trigger until
//    1.5 s after the NFO: storing, the rebuild, the NFO taken in, the gauge
//    (the simulated unit makes its images in a thread of its own, as a driver
//    delivers from its own, so that its work is not counted);
//  - emit → NFO: from the simulated unit's emit of the image (its
//    EmitTimesFile, CLOCK_MONOTONIC) until the NFO is renamed into the folder.
// The reference is the module itself at acquisition 10; the goal is the last
// within 1.1 times of it.
//
//   build/bench/bench_flatcost [acquisitions] [files] [width height]
//       (defaults 1000, 100000, 750 1000: small images, so that a thousand
//        acquisitions take minutes; what the folder adds is the same)

#include "krixsession.h"
#include "referencewaiter.h"

#include <QCoreApplication>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

using namespace Bench;

namespace {

void row(const char* label, const std::vector<double>& early, const std::vector<double>& late, const char* unit)
{
    std::printf("  %-30s at 10: %8.2f %s (p10 %.2f, p90 %.2f)   at last: %8.2f %s (p10 %.2f, p90 %.2f)   "
                "ratio %.2f (goal <= 1.1)\n",
                label, median(early), unit, quantile(early, 0.1), quantile(early, 0.9), median(late), unit,
                quantile(late, 0.1), quantile(late, 0.9), median(late) / median(early));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int acquisitions = std::max(20, argc > 1 ? atoi(argv[1]) : 1000);
    const int files = argc > 2 ? atoi(argv[2]) : 100000;
    const int width = argc > 4 ? atoi(argv[3]) : 750;
    const int height = argc > 4 ? atoi(argv[4]) : 1000;
    std::printf("KRIX: %s\n%d acquisitions of %d x %d, the folder growing to %d files\n", qPrintable(krixProgram()),
                acquisitions, width, height, files);
    printLoad();

    KrixSandbox box;
    const QString emitTimes = box.dir.filePath("emit-times");
    if (!box.prepare("ImageWidth=" + QByteArray::number(width) + "\nImageHeight=" + QByteArray::number(height)
                     + "\nEmitTimesFile=" + QFile::encodeName(emitTimes) + "\nWorkerThread=1\n")) {
        std::fprintf(stderr, "bench_flatcost: cannot prepare the sandbox\n");
        return 1;
    }
    KrixSession krix(box);
    if (!krix.start()) {
        std::fprintf(stderr, "bench_flatcost: KRIX does not start (%s)\n", qPrintable(krixProgram()));
        return 1;
    }
    QThread::msleep(4000); // past the start-up tour, armed

    std::vector<double> cpuEarly, cpuLate, nfoEarly, nfoLate;
    int added = 0, failures = 0;
    QElapsedTimer wall;
    wall.start();
    for (int i = 1; i <= acquisitions; ++i) {
        // The folder grows evenly: after the filling before acquisition i it holds i/acquisitions of `files`.
        const int target = int(qint64(files) * i / acquisitions);
        if (!fillFolder(box.images, target - added)) {
            std::fprintf(stderr, "bench_flatcost: cannot add files\n");
            return 1;
        }
        added = target;
        const bool early = i >= 6 && i <= 15;
        const bool late = i > acquisitions - 10;
        if (!early && !late) {
            failures += exposeAndTime(box, emitTimes, 60000).fromEmit < 0;
            continue;
        }
        QThread::msleep(1500); // what the module does about the added files is over
        const qint64 before = threadRunNs(krix.pid(), krix.pid());
        const double ms = exposeAndTime(box, emitTimes, 60000).fromEmit;
        QThread::msleep(1500);
        const double cpu = (threadRunNs(krix.pid(), krix.pid()) - before) / 1e6;
        if (ms < 0) {
            ++failures;
            continue;
        }
        (early ? cpuEarly : cpuLate).push_back(cpu);
        (early ? nfoEarly : nfoLate).push_back(ms);
        if (i == 15 || i == acquisitions) {
            std::printf("  acquisition %4d: %6d files in the folder (%.0f s)\n", i,
                        int(QDir(box.images).entryList(QDir::Files).size()), wall.elapsed() / 1000.0);
            std::fflush(stdout);
        }
    }
    krix.stop();
    printLoad();
    std::printf("Per acquisition, median of ten (failed: %d):\n", failures);
    row("window thread CPU", cpuEarly, cpuLate, "ms");
    row("emit -> NFO", nfoEarly, nfoLate, "ms");
    return 0;
}
