// Image to disk: the acquisition writer (raw TIFF, dark TIFF, NFT) for a
// 3-megapixel 16-bit image against the floor of writing the same bytes with
// plain file writes; then the same with 100 000 files already in the folder.
//
//   build/bench/bench_acquisition [folder]   (default: a temporary folder)

#include "acquisition/acquisitionwriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

QImage image16(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_Grayscale16);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = quint16((x * 31 + y * 17 + seed) & 0xffff);
    }
    return image;
}

const char* kInfo = "[SENSOR]\r\nInside=yes\r\nType=KRX-S2\r\n[INSIDE_MEASURED]\r\nDAP=40\r\nTimeDone=80\r\n"
                    "[INSIDE_SETTINGS]\r\nTimeSet=100\r\n[ACQUISITION]\r\nEnergy=30000\r\n";

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Writes the same bytes as one acquisition: two images and a small sidecar.
double plainWrite(const QString& folder, const QImage& image, const QImage& black, int i)
{
    QElapsedTimer t;
    t.start();
    for (const auto& part : {std::make_pair(QString("p%1.tif").arg(i), &image),
                             std::make_pair(QString("p%1_blk.tif").arg(i), &black)}) {
        QFile f(QDir(folder).filePath(part.first));
        f.open(QIODevice::WriteOnly);
        f.write(reinterpret_cast<const char*>(part.second->constBits()), part.second->sizeInBytes());
    }
    QFile nft(QDir(folder).filePath(QString("p%1.NFT").arg(i)));
    nft.open(QIODevice::WriteOnly);
    nft.write(QByteArray(1200, 'x'));
    nft.close();
    return t.nsecsElapsed() / 1e6;
}

double writerWrite(const QString& folder, const QImage& image, const QImage& black)
{
    AcquisitionWriter::Context c;
    c.imageFolder = folder;
    c.patientId = "P1";
    c.patientName = "Mrs Jane Doe";
    c.doctorName = "Dr Grey Meredith";
    const AcquisitionWriter writer(c);
    QElapsedTimer t;
    t.start();
    const AcquisitionWriter::Result r = writer.write(image, black, QString::fromLatin1(kInfo));
    const double ms = t.nsecsElapsed() / 1e6;
    if (!r.nftWritten)
        std::fprintf(stderr, "write failed: %s\n", qPrintable(r.errors.join("; ")));
    return ms;
}

void measure(const char* label, const QString& folder, const QImage& image, const QImage& black, int rounds)
{
    std::vector<double> floor, writer;
    for (int i = 0; i < rounds; ++i) {
        floor.push_back(plainWrite(folder, image, black, i));
        writer.push_back(writerWrite(folder, image, black));
    }
    const double f = median(floor), w = median(writer);
    std::printf("%-34s plain writes %7.2f ms   acquisition writer %7.2f ms   ratio %.2f\n", label, f, w, w / f);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const QImage image = image16(1500, 2000, 1);
    const QImage black = image16(1500, 2000, 7);
    const int rounds = 15;

    const QString empty = QDir(root).filePath("empty");
    QDir().mkpath(empty);
    measure("3 MP + dark, empty folder", empty, image, black, rounds);

    const QString full = QDir(root).filePath("full");
    QDir().mkpath(full);
    for (int i = 0; i < 100000; ++i) {
        QFile f(QDir(full).filePath(QString("%1.NFO").arg(i, 6, 10, QLatin1Char('0'))));
        f.open(QIODevice::WriteOnly);
    }
    measure("3 MP + dark, 100 000 files", full, image, black, rounds);
    return 0;
}
