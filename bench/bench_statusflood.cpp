// How long the real KRIX takes to move on after a unit has sent a burst of
// statuses from its own thread, beside a plain Qt program that only counts
// the same number of queued signals on its main thread and then makes the
// same pauses as the module (20 ms to the image, 250 ms to the next
// reservation).
//
//   build/bench/bench_statusflood [runs, default 5] [sizes, default 20000,2000] [log level]
//
// Without a log level KRIX runs at its default (no lines in KRIX.log); at 2
// every status is a line of the file.
//
// KRIX runs with the tests' busy driver in flood mode (tests/helpers/
// busydriver.cpp): once armed, the unit sends the burst (Integrating and
// Integrated in turn), Armed, and 20 ms later an image. The unit notes every
// request it receives, and the burst's end, in a file with times of one clock
// (CLOCK_MONOTONIC, ms). The figure is the time from the burst's end to the
// next Reserving request: the module has taken every status, stored the image
// and, 250 ms later (its own pause after an image), asked for the next
// reservation. The reference (reference_statusflood) prints the time from its
// burst's end to the moment it would make that request, having counted every
// signal and waited the same pauses. Every run is a fresh KRIX in a sandbox of
// its own. Nothing here fails on a slow figure.

#include "benchsupport.h"
#include "krixsession.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>

using namespace Bench;

namespace {

#ifdef KRIX_BUSY_DRIVER
const char* const kBusyDriver = KRIX_BUSY_DRIVER;
#else
const char* const kBusyDriver = "";
#endif

constexpr int kReserving = 13; // hardwareStatus Reserving
constexpr int kBoundMs = 180000;

// The module's folder with the busy driver in place of the simulator and
// without the rebuild tool (what follows an image on disk is not measured).
bool installBusyDriver(const QString& folder)
{
    const QDir bin(krixProgram().section('/', 0, -2));
    if (!QDir().mkpath(folder))
        return false;
    for (const QFileInfo& entry : bin.entryInfoList(QDir::Files)) {
        const QString name = entry.fileName();
        if (name == "VeltraXRayHardware.so" || name.startsWith("KRIXRbld"))
            continue;
        if (!QFile::copy(entry.filePath(), QDir(folder).filePath(name)))
            return false;
    }
    return QFile::copy(QString::fromLocal8Bit(kBusyDriver), QDir(folder).filePath("VeltraXRayHardware.so"));
}

// From "flood-end" to the next Reserving request in the unit's file, ms; -1
// while either is missing.
double drainFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 end = -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() != 2)
            continue;
        if (fields[1] == "flood-end")
            end = fields[0].toLongLong();
        else if (end >= 0 && fields[1].toInt() == kReserving)
            return double(fields[0].toLongLong() - end);
    }
    return -1;
}

void closeKrix(const QString& program, const QProcessEnvironment& env, QProcess& krix)
{
    QProcess closer;
    closer.setProcessEnvironment(env);
    closer.setStandardOutputFile(QProcess::nullDevice());
    closer.setStandardErrorFile(QProcess::nullDevice());
    closer.start(program, {"/close"});
    closer.waitForFinished(15000);
    if (!krix.waitForFinished(30000)) {
        krix.kill();
        krix.waitForFinished(5000);
    }
}

// One KRIX, one burst: the drain in ms, or -1 (with the reason printed).
double runKrix(const QString& bin, int size, int logLevel)
{
    KrixSandbox box;
    if (!box.prepare()) {
        std::fprintf(stderr, "bench_statusflood: cannot prepare a sandbox\n");
        return -1;
    }
    if (logLevel >= 0)
        KrixSandbox::write(box.dir.filePath("config/VELTRA/KRIX.ini"),
                           "[OUTPUT]\nLogLevel=" + QByteArray::number(logLevel) + "\n");
    const QString requests = box.dir.filePath("requests.txt");
    QProcessEnvironment env = box.env;
    env.insert("KRIX_BUSY_MODE", "flood");
    env.insert("KRIX_BUSY_FLOOD", QString::number(size));
    env.insert("KRIX_BUSY_REQUESTS", requests);
    QProcess krix;
    krix.setProcessEnvironment(env);
    krix.setStandardOutputFile(QProcess::nullDevice());
    krix.setStandardErrorFile(QProcess::nullDevice());
    krix.start(bin + "/KRIX", {"/restart", "/image_path", box.images, "/patient", "Bench"});
    if (!krix.waitForStarted(10000)) {
        std::fprintf(stderr, "bench_statusflood: KRIX does not start (%s)\n", qPrintable(bin + "/KRIX"));
        return -1;
    }
    QElapsedTimer waited;
    waited.start();
    double drain = -1;
    while (drain < 0 && waited.elapsed() < kBoundMs && krix.state() == QProcess::Running) {
        QThread::msleep(20);
        drain = drainFromFile(requests);
    }
    if (drain < 0)
        std::fprintf(stderr, "bench_statusflood: no Reserving after a burst of %d within %d s%s\n", size,
                     kBoundMs / 1000, krix.state() == QProcess::Running ? "" : " (KRIX ended)");
    closeKrix(bin + "/KRIX", box.env, krix);
    return drain;
}

double runReference(int size)
{
    QProcess reference;
    reference.start(benchDir() + "/reference_statusflood", {QString::number(size)});
    if (!reference.waitForFinished(120000) || reference.exitStatus() != QProcess::NormalExit
        || reference.exitCode() != 0) {
        reference.kill();
        reference.waitForFinished(5000);
        std::fprintf(stderr, "bench_statusflood: reference_statusflood failed\n");
        return -1;
    }
    const QByteArray out = reference.readAllStandardOutput().trimmed();
    if (!out.startsWith("drain "))
        return -1;
    return out.mid(6).toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    // The level of KRIX.log: every status is a line of the advanced level (2).
    const int logLevel = argc > 3 ? std::atoi(argv[3]) : -1;
    QList<int> sizes;
    for (const QByteArray& size : QByteArray(argc > 2 ? argv[2] : "20000,2000").split(',')) {
        if (size.toInt() > 0)
            sizes << size.toInt();
    }
    if (!*kBusyDriver || !QFile::exists(QString::fromLocal8Bit(kBusyDriver))) {
        std::fprintf(stderr, "bench_statusflood: the tests' busy driver is needed (configure with tests, build "
                             "the target busydriver)\n");
        return 1;
    }
    QTemporaryDir installed;
    const QString bin = installed.filePath("bin");
    if (!installed.isValid() || !installBusyDriver(bin)) {
        std::fprintf(stderr, "bench_statusflood: cannot copy the module's folder\n");
        return 1;
    }

    printLoad();
    std::printf("Status flood: from the burst's end to the next Reserving request, ms; %d runs each, a fresh KRIX "
                "every run\n",
                runs);
    std::printf("Both figures include the driver's 20 ms to the image and the 250 ms pause between an image and the "
                "next reservation.\n\n");
    std::vector<std::vector<double>> krixMs(sizes.size()), referenceMs(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        for (int r = 0; r < runs; ++r) {
            const double k = runKrix(bin, sizes[i], logLevel);
            if (k >= 0)
                krixMs[i].push_back(k);
            const double ref = runReference(sizes[i]);
            if (ref >= 0)
                referenceMs[i].push_back(ref);
            std::printf("  %d statuses, run %d: KRIX %.0f ms, reference %.1f ms\n", sizes[i], r + 1, k, ref);
            std::fflush(stdout);
        }
    }

    std::printf("\n| statuses | KRIX min | KRIX median | reference min | reference median | ratio of medians |\n");
    std::printf("|---|---|---|---|---|---|\n");
    bool any = false;
    for (int i = 0; i < sizes.size(); ++i) {
        const std::vector<double>& krix = krixMs[i];
        const std::vector<double>& reference = referenceMs[i];
        if (krix.empty() || reference.empty()) {
            std::printf("| %d | no figure | | | | |\n", sizes[i]);
            continue;
        }
        any = true;
        const double refMedian = median(reference);
        const QByteArray ratio = refMedian > 0 ? QByteArray::number(median(krix) / refMedian, 'f', 2) : "-";
        std::printf("| %d | %.0f | %.0f | %.1f | %.1f | %s |\n", sizes[i], minimum(krix), median(krix),
                    minimum(reference), refMedian, ratio.constData());
    }
    return any ? 0 : 1;
}
