// What one acquisition costs KRIX's window thread when the image folder holds
// 100 000 files, against the same with an empty folder, both measured in the
// same rounds (two instances, each in a sandbox of its own, exposing in turn).
//
//   build/bench/bench_folder [rounds] [files]      (defaults 20 and 100000)
//
// The cost is the CPU time of the process's main thread (its schedstat) from
// the trigger of an exposure until 1.5 s later: the image is stored, the
// rebuild tool started, its NFO written and counted, the gauge animated. The
// same idle time is in both, so the ratio compares the work the folder adds.

#include "krixsession.h"

#include <QCoreApplication>
#include <QUuid>

#include <cstdio>

using namespace Bench;

namespace {

bool fill(const QString& folder, int files)
{
    // Names as the module writes them; a quarter of them NFO files.
    static const char* const suffixes[] = {".NFO", ".NFT", ".tif", "_raw.tif"};
    for (int i = 0; i < files; ++i) {
        const QString name
            = folder + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1String(suffixes[i % 4]);
        QFile f(name);
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? atoi(argv[1]) : 20;
    const int files = argc > 2 ? atoi(argv[2]) : 100000;

    KrixSandbox emptyBox, bigBox;
    if (!emptyBox.prepare() || !bigBox.prepare() || !fill(bigBox.images, files)) {
        fprintf(stderr, "bench_folder: cannot prepare the sandboxes\n");
        return 1;
    }
    KrixSession empty(emptyBox), big(bigBox);
    if (!empty.start() || !big.start()) {
        fprintf(stderr, "bench_folder: KRIX does not start (%s)\n", qPrintable(krixProgram()));
        return 1;
    }
    // Past the start-up tour, armed: one untimed acquisition each.
    QThread::msleep(4000);
    if (!empty.acquire() || !big.acquire()) {
        fprintf(stderr, "bench_folder: no image arrived\n");
        return 1;
    }
    QThread::msleep(1500);

    std::vector<double> emptyMs, bigMs;
    for (int r = 0; r < rounds; ++r) {
        KrixSession* order[2] = {&empty, &big};
        if (r % 2)
            std::swap(order[0], order[1]);
        for (KrixSession* s : order) {
            const qint64 before = threadRunNs(s->pid(), s->pid());
            if (!s->acquire()) {
                fprintf(stderr, "bench_folder: no image arrived in round %d\n", r);
                return 1;
            }
            QThread::msleep(1500);
            const double ms = (threadRunNs(s->pid(), s->pid()) - before) / 1e6;
            (s == &empty ? emptyMs : bigMs).push_back(ms);
        }
    }
    printLoad();
    printf("Window thread CPU per acquisition (%d rounds, median, p10-p90):\n", rounds);
    printf("  empty folder      %8.2f ms  (%.2f-%.2f)\n", median(emptyMs), quantile(emptyMs, 0.1),
           quantile(emptyMs, 0.9));
    printf("  %6d files      %8.2f ms  (%.2f-%.2f)\n", files, median(bigMs), quantile(bigMs, 0.1),
           quantile(bigMs, 0.9));
    printf("  ratio             %8.2f\n", median(bigMs) / median(emptyMs));
    return 0;
}
