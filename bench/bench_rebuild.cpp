// The rebuild tool on one 3-megapixel acquisition (1500 × 2000, 16 bits, with
// its dark image and a flat-field image in the calibration folder), with every
// correction and filter on and every kind of output:
//  - the real build/bin/KRIXRbld started N times, median wall time, beside its
//    start alone (no sidecar: it ends at once);
//  - the same job in this process (RebuildJob), and its steps one by one.
//
//   build/bench/bench_rebuild [runs, default 15]

#include "acquisition/acquisitionwriter.h"
#include "acquisition/tiffwriter.h"
#include "core/qveltrahelper.h"
#include "benchsupport.h"
#include "grayimage.h"
#include "imageprocessing.h"
#include "rebuildjob.h"
#include "rebuildoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kWidth = 1500;
constexpr int kHeight = 2000;

// Something like an intraoral image: soft structures, noise, and a few dead
// and hot elements for the dead-pixel pass to find.
QImage rawImage()
{
    QRandomGenerator random(7);
    QImage image(kWidth, kHeight, QImage::Format_Grayscale16);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double tooth = 0.5 + 0.5 * std::sin(x / 90.0) * std::cos(y / 140.0);
            const double v = 6000 + 30000 * tooth + random.bounded(800);
            line[x] = quint16(std::min(65535.0, v));
        }
    }
    for (int i = 0; i < 200; ++i) {
        auto* line = reinterpret_cast<quint16*>(image.scanLine(1 + random.bounded(kHeight - 2)));
        line[1 + random.bounded(kWidth - 2)] = i % 2 ? 65535 : 0;
    }
    return image;
}

QImage darkImage()
{
    QRandomGenerator random(11);
    QImage image(kWidth, kHeight, QImage::Format_Grayscale16);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x)
            line[x] = quint16(900 + random.bounded(200));
    }
    return image;
}

// An exposure without object: brighter in the middle.
QImage flatImage()
{
    QRandomGenerator random(13);
    QImage image(kWidth, kHeight, QImage::Format_Grayscale16);
    for (int y = 0; y < kHeight; ++y) {
        auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            const double dx = (x - kWidth / 2.0) / kWidth, dy = (y - kHeight / 2.0) / kHeight;
            line[x] = quint16(30000 * (1.0 - 0.6 * (dx * dx + dy * dy)) + random.bounded(300));
        }
    }
    return image;
}

struct Fixture
{
    QString folder;
    QString nft;
    QString calibration;
};

bool prepare(const QString& root, Fixture& f)
{
    f.folder = QDir(root).filePath("images");
    f.calibration = QDir(root).filePath("calibration/KRX-S2");
    QDir().mkpath(f.folder);
    QDir().mkpath(f.calibration);
    const QString base = QStringLiteral("0b1c2d3e-4f50-4617-8899-aabbccddeeff");
    const QString raw = QDir(f.folder).filePath(base + ".tif");
    const QString dark = QDir(f.folder).filePath(base + "_blk.tif");
    // The module stores its raw and dark images with this writer.
    if (!TiffWriter::write(rawImage(), raw) || !TiffWriter::write(darkImage(), dark)
        || !TiffWriter::write(flatImage(), QDir(f.calibration).filePath("ffc.tif")))
        return false;

    QVeltraSectionMap sections = QVeltraHelper::readIni(QStringLiteral(
        "[SENSOR]\nInside=yes\nType=KRX-S2\nName=KRX-S2 #1-1\nSerial=0000000000000042\nWidth=1500\nHeight=2000\n"
        "PixelSize=20\n[ACQUISITION]\nEnergy=30000\nResolution=1\nShootCounter=17\n[INSIDE_SETTINGS]\nTimeSet=100\n"
        "[INSIDE_MEASURED]\nDAP=40\nTimeDone=80\n[PATIENT]\nID=P1\nName=Mrs Jane Doe\n[DOCTOR]\nID=D1\n"
        "Name=Dr Grey Meredith\n"));
    sections["ACQUISITION"].insert("created", "2024-05-06T07:08:09");
    sections["ACQUISITION"].insert("FileBIN", raw);
    sections["ACQUISITION"].insert("FileBLACK", dark);
    f.nft = QDir(f.folder).filePath(base + ".NFT");
    QFile nft(f.nft);
    return nft.open(QIODevice::WriteOnly)
        && nft.write(AcquisitionWriter::nftBytes(QVeltraHelper::writeIni(sections))) > 0;
}

// Every correction and filter, every output kind (BIN, RAW as TIFF, 8-bit BMP,
// 16-bit TIFF, INI NFO), sharpening at its strongest level, no thumbnail.
QStringList arguments(const Fixture& f)
{
    return {"/rf", "/G", "120", "/L", "5", "/C", "10", "/V", "3", "/F", "63", "/P2", "/Tx", "-1", "/Ty", "-1",
            "/OutB", "1", "/OutR", "1", "/Out8", "0", "/Out16", "1", "/OutN", "0", "/Lang", "en", "/N", f.nft,
            "/CF", f.calibration, "/DARK", "/FFC", "/DEAD", "/MEDIAN", "/Rotate", "90", "/NRGY", "/BLUR"};
}

void printLine(const char* label, const std::vector<double>& v)
{
    std::printf("  %-50s median %8.1f ms   p10 %8.1f   p90 %8.1f   (n=%zu)\n", label, Bench::median(v),
                Bench::quantile(v, 0.1), Bench::quantile(v, 0.9), v.size());
}

std::vector<double> repeat(int n, const std::function<void()>& before, const std::function<void()>& work)
{
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        if (before)
            before();
        QElapsedTimer t;
        t.start();
        work();
        v.push_back(t.nsecsElapsed() / 1e6);
    }
    return v;
}

GrayImage load(const QString& path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    return GrayImage::fromQImage(reader.read());
}

void writeTo(const QString& path, const QImage& image, const char* format)
{
    QSaveFile file(path);
    file.open(QIODevice::WriteOnly);
    QImageWriter writer(&file, format);
    writer.write(image);
    file.commit();
}

void steps(const Fixture& f, int n)
{
    using namespace ImageProcessing;
    std::printf("\n  Steps of the same job in this process (median of %d, ms):\n", n);
    const QString raw = QDir(f.folder).filePath("0b1c2d3e-4f50-4617-8899-aabbccddeeff.tif");
    const QString dark = QDir(f.folder).filePath("0b1c2d3e-4f50-4617-8899-aabbccddeeff_blk.tif");
    const QString flat = QDir(f.calibration).filePath("ffc.tif");
    const GrayImage rawImage = load(raw), darkImage = load(dark), flatImage = load(flat);

    GrayImage work, scratch;
    auto fresh = [&] { work = rawImage; };
    struct Step {
        const char* name;
        std::function<void()> before;
        std::function<void()> work;
    };
    GrayImage turned = rotated(rawImage, 1);
    const Window window = percentileWindow(turned, 0.0005);
    const std::vector<quint16> lut = toneCurve(window, 120, 5, 10);
    const QImage eight = toEightBit(turned, Window());
    const QString out = QDir(f.folder).filePath("bench-out");
    const std::vector<Step> list = {
        {"read raw image (TIFF)", nullptr, [&] { work = load(raw); }},
        {"read dark image", nullptr, [&] { work = load(dark); }},
        {"read flat-field image", nullptr, [&] { work = load(flat); }},
        {"dead pixels (raw; the dark costs the same)", fresh, [&] { correctDeadPixels(work); }},
        {"dark subtraction", fresh, [&] { subtractDark(work, darkImage); }},
        {"flat field", fresh, [&] { applyFlatField(work, flatImage); }},
        {"energy level", fresh, [&] { scaleLevel(work, 41000.0 / 30000.0); }},
        {"median 3x3", fresh, [&] { median3x3(work); }},
        {"rotation 90", nullptr, [&] { work = rotated(rawImage, 1); }},
        {"percentile window", nullptr, [&] { (void)percentileWindow(turned, 0.0005); }},
        {"light blur", [&] { work = turned; }, [&] { lightBlur(work, scratch); }},
        {"unsharp mask, level 3", [&] { work = turned; }, [&] { unsharpMask(work, 3, 0.63, scratch); }},
        {"unsharp mask, level 1", [&] { work = turned; }, [&] { unsharpMask(work, 1, 0.63, scratch); }},
        {"tone curve (table and pass)", [&] { work = turned; },
         [&] { applyLut(work, toneCurve(window, 120, 5, 10)); }},
        {"8-bit image", nullptr, [&] { (void)toEightBit(turned, window); }},
        {"write 16-bit TIFF (each of BIN, RAW, 16-bit)", nullptr, [&] { writeTo(out + ".tif", turned.toQImage(), "tiff"); }},
        {"write 8-bit BMP", nullptr,
         [&] { writeTo(out + ".bmp", eight.convertToFormat(QImage::Format_Indexed8), "bmp"); }},
    };
    for (const Step& s : list) {
        const std::vector<double> v = repeat(n, s.before, s.work);
        std::printf("    %-46s %8.1f\n", s.name, Bench::median(v));
    }
    QFile::remove(out + ".tif");
    QFile::remove(out + ".bmp");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QString(argv[1]).toInt() : 15;
    const QString tool = Bench::binDir() + "/KRIXRbld";
    if (!QFileInfo::exists(tool)) {
        std::fprintf(stderr, "missing %s: build KRIXRbld first\n", qPrintable(tool));
        return 1;
    }
    QTemporaryDir dir;
    Fixture f;
    if (!dir.isValid() || !prepare(dir.path(), f)) {
        std::fprintf(stderr, "could not prepare the acquisition\n");
        return 1;
    }
    Bench::printLoad();
    const QStringList args = arguments(f);
    std::printf("Rebuild tool, 1500 x 2000 16-bit + dark + flat field, every correction and output\n");
    std::printf("  command: KRIXRbld %s\n", qPrintable(args.join(' ')));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    int code = 0;
    Bench::timedRun(tool, args, env, 120000, &code); // warms the cache
    if (code != 0) {
        std::printf("  KRIXRbld ended with %d; nothing measured\n", code);
        return 1;
    }
    // The three alternate, so that the writeback of one run's outputs falls on
    // each of them alike.
    QStringList warnings;
    const RebuildOptions options = RebuildOptions::parse(args, &warnings);
    std::vector<double> whole, bare, inProcess;
    int failures = 0;
    for (int i = 0; i < runs; ++i) {
        whole.push_back(Bench::timedRun(tool, args, env, 120000, &code));
        failures += code != 0;
        bare.push_back(Bench::timedRun(tool, {}, env, 120000, &code));
        QElapsedTimer t;
        t.start();
        RebuildJob job(options, nullptr);
        failures += job.run() != RebuildJob::Success;
        inProcess.push_back(t.nsecsElapsed() / 1e6);
    }
    printLine("KRIXRbld, whole run (separate process)", whole);
    printLine("KRIXRbld started without a sidecar (ends at once)", bare);
    printLine("RebuildJob::run in this process", inProcess);
    const QStringList outputs = QDir(f.folder).entryList(QDir::Files, QDir::Name);
    std::printf("  failed runs: %d; files in the folder: %s\n", failures, qPrintable(outputs.join(", ")));
    steps(f, std::max(3, runs / 2));
    return 0;
}
