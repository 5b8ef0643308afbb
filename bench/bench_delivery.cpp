// Delivery → NFO in the running module: the real KRIX with the simulated
// sensor and its rebuild tool, default outputs, at 3 MP and 12 MP, with an
// empty image folder and with one of 100 000 files; DICOM off, and DICOM on
// with the outbox sending to a real storescp on 127.0.0.1. Each exposure is
// timed from the moment the simulated unit emits its image (its EmitTimesFile:
// CLOCK_MONOTONIC just before the signal) until the NFO is renamed into the
// folder (seen through inotify, the same clock); the module's first write of
// the set in the folder → NFO is shown beside it. The reference is
// `reference_rebuild delivery`: one plain process that holds the pixels, writes
// the same raw and dark TIFFs and NFT, corrects them and writes the BMP (with
// DICOM on also the DICOM object, through the module's DICOM library as the
// rebuild tool writes it) and the NFO, timed from its first write to its NFO.
//
//   build/bench/bench_delivery [rounds] [files] [off|on|both]   (defaults 10, 100000, both)
//
// KRIX_BENCH_BIN=<another build's bin folder> measures that build instead
// (an earlier version, to compare with).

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

double referenceDelivery(const QString& folder, const QString& calibration, int w, int h, bool dicom)
{
    QProcess reference;
    QStringList arguments{"delivery", folder, calibration, QString::number(w), QString::number(h), "reference"};
    if (dicom)
        arguments << binDir() + "/libkrixdicom.so";
    reference.start(QStringLiteral(KRIX_BENCH_DIR "/reference_rebuild"), arguments);
    if (!reference.waitForFinished(60000) || reference.exitCode() != 0)
        return -1;
    const double ms = reference.readAllStandardOutput().trimmed().split(' ').value(0).toDouble();
    for (const QString& name : QDir(folder).entryList({"reference*"}, QDir::Files))
        QFile::remove(QDir(folder).filePath(name));
    return ms;
}

void row(const char* label, const std::vector<double>& v)
{
    std::printf("    %-38s median %8.1f ms  p10 %8.1f  p90 %8.1f  (n=%zu)\n", label, median(v), quantile(v, 0.1),
                quantile(v, 0.9), v.size());
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? atoi(argv[1]) : 10;
    const int files = argc > 2 ? atoi(argv[2]) : 100000;
    const QByteArray which = argc > 3 ? QByteArray(argv[3]) : QByteArray("both");
    if (!QFile::exists(QStringLiteral(KRIX_BENCH_DIR "/reference_rebuild"))) {
        std::fprintf(stderr, "bench_delivery: build reference_rebuild first\n");
        return 1;
    }
    std::vector<bool> dicomCases;
    if (which != "on")
        dicomCases.push_back(false);
    if (which != "off") {
        if (!StoreScp::available() || !QFile::exists(binDir() + "/libkrixdicom.so")) {
            std::fprintf(stderr, "bench_delivery: DICOM needs storescp, echoscu and libkrixdicom.so\n");
            return 1;
        }
        dicomCases.push_back(true);
    }
    std::printf("KRIX: %s\n", qPrintable(krixProgram()));
    printLoad();
    const struct { int w, h; } sizes[] = {{1500, 2000}, {3000, 4000}};
    for (const bool dicom : dicomCases) {
        for (const auto& size : sizes) {
            for (const int filled : {0, files}) {
                KrixSandbox box;
                const QString emitTimes = box.dir.filePath("emit-times");
                const QByteArray simulator = "ImageWidth=" + QByteArray::number(size.w) + "\nImageHeight="
                                             + QByteArray::number(size.h) + "\nEmitTimesFile="
                                             + QFile::encodeName(emitTimes) + "\n";
                if (!box.prepare(simulator) || !fillFolder(box.images, filled)) {
                    std::fprintf(stderr, "bench_delivery: cannot prepare the sandbox\n");
                    return 1;
                }
                StoreScp pacs(box.dir.filePath("pacs"));
                if (dicom) {
                    if (!pacs.start()) {
                        std::fprintf(stderr, "bench_delivery: storescp does not answer\n");
                        return 1;
                    }
                    box.writeSettings(pacs.settings());
                }
                // The reference writes into a folder of the same kind, beside.
                const QString referenceFolder = box.dir.filePath("reference-images");
                const QString calibration = box.dir.filePath("reference-calibration");
                QDir().mkpath(referenceFolder);
                QDir().mkpath(calibration);
                if (!fillFolder(referenceFolder, filled))
                    return 1;
                KrixSession krix(box);
                if (!krix.start()) {
                    std::fprintf(stderr, "bench_delivery: KRIX does not start (%s)\n", qPrintable(krixProgram()));
                    return 1;
                }
                // Past the start-up, armed: one untimed acquisition.
                QThread::msleep(4000);
                if (exposeAndTime(box, emitTimes).fromEmit < 0) {
                    std::fprintf(stderr, "bench_delivery: no NFO came\n");
                    return 1;
                }
                QThread::msleep(1000);
                std::vector<double> fromEmit, fromFirstWrite, reference;
                int failures = 0;
                for (int r = 0; r < rounds; ++r) {
                    for (int side = 0; side < 2; ++side) {
                        if ((side == 0) == (r % 2 == 0)) {
                            const DeliveryTiming t = exposeAndTime(box, emitTimes);
                            failures += t.fromEmit < 0;
                            if (t.fromEmit >= 0) {
                                fromEmit.push_back(t.fromEmit);
                                fromFirstWrite.push_back(t.fromFirstWrite);
                            }
                            // The module re-arms and the thumbnail time passes.
                            QThread::msleep(1000);
                        } else {
                            const double ms = referenceDelivery(referenceFolder, calibration, size.w, size.h, dicom);
                            failures += ms < 0;
                            if (ms >= 0)
                                reference.push_back(ms);
                        }
                    }
                }
                // The outbox's last object reaches the PACS.
                QThread::msleep(dicom ? 2000 : 0);
                const int received = dicom ? pacs.received() : 0;
                krix.stop();
                std::printf("\n%d x %d (%.0f MP), %s, DICOM %s (failed: %d)\n", size.w, size.h,
                            size.w * size.h / 1e6,
                            filled ? qPrintable(QString("%1 files in the folder").arg(filled)) : "empty folder",
                            dicom ? qPrintable(QString("on, the PACS received %1 objects").arg(received)) : "off",
                            failures);
                row("KRIX: unit's image emit -> NFO", fromEmit);
                row("KRIX: first write -> NFO", fromFirstWrite);
                row(dicom ? "reference (+ DICOM object): -> NFO" : "reference: first write -> NFO", reference);
                std::printf("    ratio emit -> NFO / reference %.2f (goal <= %.1f)\n",
                            median(fromEmit) / median(reference), dicom ? 1.3 : 1.2);
            }
        }
    }
    printLoad();
    return 0;
}
