// Resident size of KRIX after 500 acquisitions against after 5, the simulated
// sensor exposing as fast as the module takes the images (each exposure
// waits for the NFO of the one before).
//
//   build/bench/bench_memory [acquisitions] [width height]   (defaults 500, 750 1000)
//
// The images are a quarter of the simulator's default size so that the run
// takes minutes, not a quarter of an hour; what grows per acquisition (list
// items, log lines, caches, process objects) grows the same.

#include "krixsession.h"

#include <QCoreApplication>

#include <cstdio>

using namespace Bench;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int total = argc > 1 ? atoi(argv[1]) : 500;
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

    long after5 = -1;
    const int marks[] = {5, 50, 100, 200, 300, 400, 500};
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
            printf("after %4d acquisitions: %7ld kiB resident (%.0f s)\n", i, rss, t.elapsed() / 1000.0);
            fflush(stdout);
            break;
        }
    }
    const long last = processRssKiB(krix.pid());
    printLoad();
    printf("Resident after %d / after 5 acquisitions: %.3f\n", total, after5 > 0 ? double(last) / after5 : 0.0);
    return 0;
}
