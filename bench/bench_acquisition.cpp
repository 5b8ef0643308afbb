// Image to disk: the acquisition writer (raw TIFF, dark TIFF, NFT) for a
// 3-megapixel 16-bit image against the floor of writing the same number of
// bytes to three files with plain file writes; then the same with 100 000
// files already in the folder.
//
// Both sides are timed the same way (from the first open to the last close,
// every file synced to disk, as the writer syncs each file before it renames
// it), take turns in an order
// that changes from round to round (the empty and the full folder in the same
// rounds), and have their files removed untimed after every step, so that
// neither inherits the other's dirty pages or a fuller folder. A first round of
// each warms the cache and is not counted.
//
//   build/bench/bench_acquisition [folder]   (default: a temporary folder)
//   rounds: environment variable KRIX_BENCH_ROUNDS (default 51)

#include "acquisition/acquisitionwriter.h"
#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// An acquisition text as the simulated sensor sends it.
const char* kInfo = "[SENSOR]\r\nInside=yes\r\nType=KRX-S2\r\nName=KRX-S2 #1-1\r\nSerial=0000000000000042\r\n"
                    "Firmware=1.0\r\nWidth=1500\r\nHeight=2000\r\nPixelSize=20\r\n"
                    "[ACQUISITION]\r\nEnergy=30000\r\nResolution=1\r\nShootCounter=17\r\n"
                    "[INSIDE_SETTINGS]\r\nTimeSet=100\r\n[INSIDE_MEASURED]\r\nDAP=40\r\nTimeDone=80\r\n";

AcquisitionWriter::Context context(const QString& folder)
{
    AcquisitionWriter::Context c;
    c.imageFolder = folder;
    c.patientId = "P1";
    c.patientName = "Mrs Jane Doe";
    c.doctorId = "D1";
    c.doctorName = "Dr Grey Meredith";
    return c;
}

struct Sizes
{
    qint64 image = 0;
    qint64 black = 0;
    qint64 nft = 0;
};

// The floor: three files of the writer's sizes, written with plain file writes.
double plainWrite(const QString& folder, const QImage& image, const QImage& black, const Sizes& sizes,
                  const QByteArray& nft, QStringList& written)
{
    const QDir dir(folder);
    const QString base = QStringLiteral("plain%1").arg(written.size());
    const QString names[3] = {dir.filePath(base + ".tif"), dir.filePath(base + "_blk.tif"), dir.filePath(base + ".NFT")};
    const QByteArray imagePad(int(sizes.image - image.sizeInBytes()), '\0');
    const QByteArray blackPad(int(sizes.black - black.sizeInBytes()), '\0');
    QElapsedTimer t;
    t.start();
    {
        QFile f(names[0]);
        f.open(QIODevice::WriteOnly);
        f.write(imagePad);
        f.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());
        f.flush();
        ::fsync(f.handle());
    }
    {
        QFile f(names[1]);
        f.open(QIODevice::WriteOnly);
        f.write(blackPad);
        f.write(reinterpret_cast<const char*>(black.constBits()), black.sizeInBytes());
        f.flush();
        ::fsync(f.handle());
    }
    {
        QFile f(names[2]);
        f.open(QIODevice::WriteOnly);
        f.write(nft);
        f.flush();
        ::fsync(f.handle());
    }
    const double ms = t.nsecsElapsed() / 1e6;
    written << names[0] << names[1] << names[2];
    return ms;
}

double writerWrite(const QString& folder, const QImage& image, const QImage& black, QStringList& written,
                   AcquisitionWriter::Result* out = nullptr)
{
    const AcquisitionWriter writer(context(folder));
    QElapsedTimer t;
    t.start();
    const AcquisitionWriter::Result r = writer.write(image, black, QString::fromLatin1(kInfo));
    const double ms = t.nsecsElapsed() / 1e6;
    if (!r.nftWritten)
        std::fprintf(stderr, "write failed: %s\n", qPrintable(r.errors.join("; ")));
    written << r.imagePath << r.blackPath << r.nftPath;
    if (out)
        *out = r;
    return ms;
}

void removeAll(QStringList& files)
{
    for (const QString& f : qAsConst(files))
        QFile::remove(f);
    files.clear();
}

// One folder measured: both sides, their files and their figures.
struct Lane
{
    const char* label = "";
    QString folder;
    // The files of every round stay until the end: the figures then hold the
    // disk's writeback of the earlier rounds, which throttles both sides alike.
    bool keep = false;
    Sizes sizes;
    QByteArray nft;
    QStringList written;
    std::vector<double> floor, writer;
};

// All lanes in one loop, each round in a turned order, so that whatever else
// the machine does falls on every lane and side alike.
void measure(std::vector<Lane>& lanes, const QImage& image, const QImage& black, int rounds)
{
    for (Lane& lane : lanes) {
        AcquisitionWriter::Result first;
        writerWrite(lane.folder, image, black, lane.written, &first); // warms the cache, and gives the sizes
        lane.sizes.image = QFileInfo(first.imagePath).size();
        lane.sizes.black = QFileInfo(first.blackPath).size();
        lane.sizes.nft = QFileInfo(first.nftPath).size();
        lane.nft = QByteArray(int(lane.sizes.nft), 'x');
        removeAll(lane.written);
        plainWrite(lane.folder, image, black, lane.sizes, lane.nft, lane.written);
        removeAll(lane.written);
    }
    const int steps = int(lanes.size()) * 2;
    for (int i = 0; i < rounds; ++i) {
        for (int k = 0; k < steps; ++k) {
            const int step = (i + k) % steps;
            Lane& lane = lanes[size_t(step / 2)];
            if (step % 2)
                lane.writer.push_back(writerWrite(lane.folder, image, black, lane.written));
            else
                lane.floor.push_back(plainWrite(lane.folder, image, black, lane.sizes, lane.nft, lane.written));
            if (!lane.keep)
                removeAll(lane.written);
        }
    }
    for (Lane& lane : lanes) {
        removeAll(lane.written);
        const double f = Bench::median(lane.floor), w = Bench::median(lane.writer);
        std::printf("%-28s plain writes %7.2f ms (p10 %6.2f, p90 %6.2f)   acquisition writer %7.2f ms (p10 %6.2f, "
                    "p90 %6.2f)   ratio %.2f (%s)\n",
                    lane.label, f, Bench::quantile(lane.floor, 0.1), Bench::quantile(lane.floor, 0.9), w,
                    Bench::quantile(lane.writer, 0.1), Bench::quantile(lane.writer, 0.9), w / f,
                    lane.keep ? "the disk's pace; for reference" : "goal: within 1.5");
        std::printf("%-28s bytes per acquisition: image %lld + dark %lld + NFT %lld, %d rounds\n", "",
                    static_cast<long long>(lane.sizes.image), static_cast<long long>(lane.sizes.black),
                    static_cast<long long>(lane.sizes.nft), rounds);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir temp;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temp.path();
    const QImage image = image16(1500, 2000, 1);
    const QImage black = image16(1500, 2000, 7);
    const int rounds = qEnvironmentVariableIsSet("KRIX_BENCH_ROUNDS") ? qEnvironmentVariableIntValue("KRIX_BENCH_ROUNDS")
                                                                      : 51;
    Bench::printLoad();
    std::printf("folder: %s\n", qPrintable(root));

    const QString empty = QDir(root).filePath("empty");
    QDir().mkpath(empty);
    const QString full = QDir(root).filePath("full");
    QDir().mkpath(full);
    // Names like the module's own: a UUID and the suffixes of one acquisition.
    const char* suffixes[] = {".tif", "_blk.tif", ".NFT", ".NFO", "_8bit.bmp"};
    for (int i = 0; i < 100000; ++i) {
        const QString base = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        QFile f(QDir(full).filePath(base + QString::fromLatin1(suffixes[i % 5])));
        f.open(QIODevice::WriteOnly);
    }
    // The folder's own metadata goes to disk first, untimed, so that its
    // writeback does not fall into the rounds.
    const int fd = ::open(QFile::encodeName(full).constData(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::syncfs(fd);
        ::close(fd);
    }

    std::vector<Lane> lanes(2);
    lanes[0].label = "3 MP + dark, empty folder";
    lanes[0].folder = empty;
    lanes[1].label = "3 MP + dark, 100 000 files";
    lanes[1].folder = full;
    measure(lanes, image, black, rounds);
    std::printf("100 000 files / empty folder (acquisition writer, medians): %.2f (goal: within 2)\n",
                Bench::median(lanes[1].writer) / Bench::median(lanes[0].writer));

    std::vector<Lane> kept(1);
    kept[0].label = "files kept (writeback)";
    kept[0].folder = QDir(root).filePath("kept");
    kept[0].keep = true;
    QDir().mkpath(kept[0].folder);
    measure(kept, image, black, std::max(3, rounds / 4));
    return 0;
}
