// Resident size of KRIX after 500 acquisitions against after 5, and after
// 5 000 against after 500, the simulated sensor exposing as fast as the module
// takes the images (each exposure waits for the NFO of the one before). The
// log keeps up to 10 000 lines in memory by design: between 500 and 5 000 it
// still fills, which is part of what the second ratio allows.
//
//   build/bench/bench_memory [acquisitions] [width height]   (defaults 5000, 750 1000)
//
// The images are a quarter of the simulator's default size so that the run
// takes minutes, not hours; what grows per acquisition (list items, log lines,
// caches, process objects) grows the same. Each mark also shows the resident
// size split into anonymous memory (the heap) and mapped files.

#include "krixsession.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Bench;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int total = argc > 1 ? atoi(argv[1]) : 5000;
    const int width = argc > 3 ? atoi(argv[2]) : 750;
    const int height = argc > 3 ? atoi(argv[3]) : 1000;

    KrixSandbox box;
    if (!box.prepare(QStringLiteral("ImageWidth=%1\nImageHeight=%2\n").arg(width).arg(height).toUtf8())) {
        fprintf(stderr, "bench_memory: cannot prepare the sandbox\n");
        return 1;
    }
    KrixSession krix(box);
    if (!krix.start()) {
        fprintf(stderr, "bench_memory: KRIX does not start (%s)\n", qPrintable(krixProgram()));
        return 1;
    }
    QThread::msleep(4000); // past the start-up tour, armed

    long after5 = -1, after500 = -1;
    const int marks[] = {5, 50, 100, 200, 300, 400, 500, 1000, 2000, 3000, 4000, 5000};
    QElapsedTimer t;
    t.start();
    for (int i = 1; i <= total; ++i) {
        if (!krix.acquire()) {
            fprintf(stderr, "bench_memory: no image arrived for acquisition %d\n", i);
            return 1;
        }
        for (int mark : marks) {
            if (i != mark && i != total)
                continue;
            // Once the rebuild of the last image has ended and been counted.
            QThread::msleep(1500);
            const long rss = processRssKiB(krix.pid());
            if (i == 5)
                after5 = rss;
            if (i == 500)
                after500 = rss;
            printf("after %4d acquisitions: %7ld kiB resident (anonymous %7ld, files %6ld, threads %ld) (%.0f s)\n",
                   i, rss, processStatusKiB(krix.pid(), "RssAnon"), processStatusKiB(krix.pid(), "RssFile"),
                   processStatusKiB(krix.pid(), "Threads"), t.elapsed() / 1000.0);
            fflush(stdout);
            break;
        }
    }
    const long last = processRssKiB(krix.pid());
    printLoad();
    if (total >= 500)
        printf("Resident after 500 / after 5 acquisitions: %.3f (goal <= 1.05)\n",
               after5 > 0 ? double(after500) / after5 : 0.0);
    if (total > 500)
        printf("Resident after %d / after 500 acquisitions: %.3f (goal <= 1.02 for 5000)\n", total,
               after500 > 0 ? double(last) / after500 : 0.0);
    else
        printf("Resident after %d / after 5 acquisitions: %.3f\n", total, after5 > 0 ? double(last) / after5 : 0.0);
    return 0;
}
