// The rebuild tool measured against a plain reference program
// (reference_rebuild: C++ and libtiff, no Qt) that does the same work and
// writes the same bytes, at 3 MP (1500 × 2000) and 12 MP (3000 × 4000), with
// KRIX's default arguments (RebuildArguments as the module builds them):
//  (a) the tool alone: KRIXRbld as a process against `reference_rebuild tool`
//      as a process, on the same acquisition: wall time and peak resident size;
//      first the outputs of both are compared byte for byte;
//  (b) delivery → NFO: from a 16-bit image in memory, AcquisitionWriter::write
//      (raw and dark TIFF, NFT) and KRIXRbld started with the module's
//      arguments, until the NFO is in the folder, against
//      `reference_rebuild delivery`, which writes the same files, synced alike,
//      and does the corrections and outputs in one process from the pixels it
//      holds (timed inside it, from its first write to its NFO).
// Rounds alternate which side goes first. Then, at 3 MP, the tool with every
// correction and output, and the steps of that job in this process.
//
//   build/bench/bench_rebuild [rounds, default 15]

#include "acquisition/acquisitionwriter.h"
#include "acquisition/tiffwriter.h"
#include "benchsupport.h"
#include "core/qveltrahelper.h"
#include "core/rebuildarguments.h"
#include "grayimage.h"
#include "imagefiles.h"
#include "imageprocessing.h"
#include "platform/safefile.h"
#include "rebuildfixture.h"
#include "rebuildjob.h"
#include "rebuildoptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Copies the pixels one row at a time because a QImage row can be longer than its pixels: at 1501
// pixels a row holds 3002 bytes of data, but a 16-bit QImage rounds each scan line up to 3004
// bytes. `pixels` must hold at least w × h values.
QImage toQImage(const std::vector<quint16>& pixels, int w, int h)
{
    QImage image(w, h, QImage::Format_Grayscale16);
    for (int y = 0; y < h; ++y)
        std::memcpy(image.scanLine(y), pixels.data() + size_t(y) * w, size_t(w) * 2);
    return image;
}

// The result of one child run: `ms` and `code` stay at -1 when the program could not be started,
// and `code` is also -1 when the child ended by a signal; `out` is everything the child wrote to
// standard output.
struct Child {
    double ms = -1;
    int code = -1;
    QByteArray out;
};

// Starts a program (standard error to /dev/null, standard output kept), runs
// `untilDone` and waits for its end; wall time from the start until
// `untilDone` returns (or the end).
Child spawn(const QString& program, const QStringList& arguments,
            const std::function<bool()>& untilDone = nullptr)
{
    std::vector<std::string> strings = {program.toStdString()};
    for (const QString& a : arguments)
        strings.push_back(a.toStdString());
    // `argv` points into the buffers of `strings`, so `strings` must stay alive and unchanged
    // until posix_spawn has returned.
    std::vector<char*> argv;
    for (std::string& s : strings)
        argv.push_back(&s[0]);
    argv.push_back(nullptr);
    int pipeFds[2];
    // If no pipe can be made, the default Child is returned: ms and code both -1.
    if (pipe(pipeFds) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end and the read end is closed, so
    // only the parent holds a reader.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Child child;
    QElapsedTimer t;
    t.start();
    pid_t pid = 0;
    // posix_spawn does no PATH search, so `program` must be a path to the file, as `tool`,
    // `reference` and "/usr/bin/time" are.
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its copy of the write end at once, so the read loop below sees end of file
    // once the child has closed or exited.
    close(pipeFds[1]);
    if (failed) {
        close(pipeFds[0]);
        return child;
    }
    // With `untilDone`, the clock stops as soon as it returns, so the child's later shutdown is
    // not counted; the pipe is drained only afterwards.
    if (untilDone)
        untilDone();
    child.ms = t.nsecsElapsed() / 1e6;
    char buffer[4096];
    ssize_t n;
    // Reads until end of file, so this blocks until the child has closed its standard output.
    while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0)
        child.out.append(buffer, int(n));
    close(pipeFds[0]);
    int status = 0;
    // Reaps the child. Without `untilDone`, the time taken just after this includes the child's
    // exit.
    waitpid(pid, &status, 0);
    if (!untilDone)
        child.ms = t.nsecsElapsed() / 1e6;
    child.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return child;
}

// Blocks until a file of that name appears in the folder (created or renamed into it).
class FolderWatch
{
public:
    // Reports a file once it has been written and closed in the folder, or renamed into it. The
    // watch must exist before the file appears, because events from before it are never seen.
    FolderWatch(const QString& folder) : m_fd(inotify_init1(IN_CLOEXEC))
    {
        inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), IN_MOVED_TO | IN_CLOSE_WRITE);
    }
    ~FolderWatch() { close(m_fd); }
    void waitFor(const QString& name)
    {
        const QByteArray wanted = QFile::encodeName(name);
        // Aligned for inotify_event, because the records are read in place through a cast.
        alignas(inotify_event) char buffer[8192];
        for (;;) {
            const ssize_t n = read(m_fd, buffer, sizeof buffer);
            // A failed read also returns, the same way as a match.
            if (n <= 0)
                return;
            for (char* p = buffer; p < buffer + n;) {
                auto* e = reinterpret_cast<inotify_event*>(p);
                // `len` is nonzero only when the event names a file inside the watched folder.
                if (e->len && wanted == e->name)
                    return;
                // Records vary in size: a fixed header followed by `len` bytes of name, padding
                // included.
                p += sizeof(inotify_event) + e->len;
            }
        }
    }

private:
    int m_fd;
};

// Removes plain and hidden files only; subfolders stay.
void emptyFolder(const QString& folder)
{
    QDir dir(folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden))
        dir.remove(name);
}

// Gives an empty array when the file cannot be opened. This is why the comparison in (a) also
// requires non-empty outputs.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One list per measured side. The `Stored` lists hold the writing part of each delivery run, at
// the same index as its total. The `KiB` lists hold peak resident sizes.
struct Figures {
    std::vector<double> krix, reference;
    std::vector<double> krixStored, referenceStored; // of it: raw files and NFT written
    std::vector<double> krixKiB, referenceKiB;
};

void printRow(const char* label, const std::vector<double>& v, const char* unit)
{
    std::printf("    %-44s median %9.1f %s  p10 %9.1f  p90 %9.1f  (n=%zu)\n", label, Bench::median(v), unit,
                Bench::quantile(v, 0.1), Bench::quantile(v, 0.9), v.size());
}

// Fixed patient and doctor fields, so every acquisition is written with the same sidecar contents.
AcquisitionWriter::Context contextFor(const QString& folder)
{
    AcquisitionWriter::Context c;
    c.imageFolder = folder;
    c.patientId = "P1";
    c.patientName = "Mrs Jane Doe";
    c.doctorId = "D1";
    c.doctorName = "Dr Grey Meredith";
    return c;
}

// Only the NFT path and the calibration folder are set; everything else keeps RebuildArguments'
// defaults, which toList() turns into the command line.
RebuildArguments defaultArguments(const QString& nft, const QString& calibration)
{
    RebuildArguments args;
    args.nftPath = nft;
    args.calibrationFolder = calibration;
    return args;
}

// Runs (a) and (b) for one image size, in folders of their own, e.g. "images-1500x2000". Outputs
// are compared once; after that, the rounds alternate which side starts first.
void compareSizes(int w, int h, int rounds, const QString& root, const QString& tool, const QString& reference)
{
    const QString folder = root + QString("/images-%1x%2").arg(w).arg(h);
    const QString calibration = root + QString("/calibration-%1x%2").arg(w).arg(h);
    QDir().mkpath(folder);
    QDir().mkpath(calibration);
    const QImage raw = toQImage(RebuildFixture::raw(w, h), w, h);
    const QImage dark = toQImage(RebuildFixture::dark(w, h), w, h);
    // The flat field is stored as ffc.tif in the calibration folder, which both the tool and the
    // reference are given.
    TiffWriter::write(toQImage(RebuildFixture::flat(w, h), w, h), calibration + "/ffc.tif");
    const QString information = QString::fromStdString(RebuildFixture::information(w, h));
    AcquisitionWriter writer(contextFor(folder));

    std::printf("\n%d x %d (%.0f MP), KRIX's default arguments, flat field in the calibration folder\n", w, h,
                w * h / 1e6);

    // (a) The tool alone, on one acquisition stored by the module's writer.
    const AcquisitionWriter::Result stored = writer.write(raw, dark, information);
    const QStringList args = defaultArguments(stored.nftPath, calibration).toList();
    const QString bmp = folder + "/" + stored.baseName + "_8bit.bmp";
    const QString nfo = folder + "/" + stored.baseName + ".NFO";
    std::printf("  command: KRIXRbld %s\n", qPrintable(args.join(' ')));
    Child k = spawn(tool, args);
    // KRIX's outputs are read and then removed, so that the reference's files, read from the same
    // paths below, cannot be mistaken for them.
    const QByteArray krixBmp = bytesOf(bmp), krixNfo = bytesOf(nfo);
    QFile::remove(bmp);
    QFile::remove(nfo);
    Child r = spawn(reference, {"tool", stored.nftPath, calibration});
    // Both programs must exit with 0 and leave non-empty outputs, so two missing files never count
    // as identical.
    const bool same = k.code == 0 && r.code == 0 && !krixBmp.isEmpty() && krixBmp == bytesOf(bmp)
        && !krixNfo.isEmpty() && krixNfo == bytesOf(nfo);
    std::printf("  outputs (_8bit.bmp %d bytes, .NFO %d bytes) byte for byte identical to the reference's: %s\n",
                krixBmp.size(), krixNfo.size(), same ? "yes" : "NO");

    Figures alone;
    int failures = 0;
    for (int i = 0; i < rounds; ++i) {
        for (int side = 0; side < 2; ++side) {
            // Even rounds run KRIX first, odd rounds the reference first: at i = 1, side 0 gives
            // (true) == (false), which is false, so the reference goes first.
            const bool krixNow = (side == 0) == (i % 2 == 0);
            const Child c = krixNow ? spawn(tool, args) : spawn(reference, {"tool", stored.nftPath, calibration});
            // A failed run is counted, but its time is still kept among the figures.
            failures += c.code != 0;
            (krixNow ? alone.krix : alone.reference).push_back(c.ms);
        }
    }
    // Peak memory through /usr/bin/time, whose child starts from a small
    // process: a child of this one would inherit this process's peak
    // (the kernel keeps the largest resident size across exec).
    const QString peakFile = root + "/peak";
    // Three runs per side. `/usr/bin/time -f %M` writes the child's maximum resident size in
    // kilobytes to `peakFile`; each run overwrites the file, and the value is read back at once.
    for (int i = 0; i < 3; ++i) {
        for (int side = 0; side < 2; ++side) {
            QStringList timed = {"-f", "%M", "-o", peakFile};
            timed << (side == 0 ? tool : reference);
            timed << (side == 0 ? args : QStringList{"tool", stored.nftPath, calibration});
            spawn("/usr/bin/time", timed);
            (side == 0 ? alone.krixKiB : alone.referenceKiB).push_back(bytesOf(peakFile).trimmed().toDouble());
        }
    }
    std::printf("  (a) the tool alone, as a process (failed runs: %d)\n", failures);
    printRow("KRIXRbld", alone.krix, "ms");
    printRow("reference_rebuild tool", alone.reference, "ms");
    printRow("KRIXRbld peak resident size", alone.krixKiB, "kB");
    printRow("reference peak resident size", alone.referenceKiB, "kB");
    std::printf("    ratio wall time %.2f (goal <= 1.1), peak memory %.2f\n",
                Bench::median(alone.krix) / Bench::median(alone.reference),
                Bench::median(alone.krixKiB) / Bench::median(alone.referenceKiB));

    // (b) Delivery → NFO.
    emptyFolder(folder);
    Figures delivery;
    failures = 0;
    for (int i = 0; i < rounds; ++i) {
        for (int side = 0; side < 2; ++side) {
            const bool krixNow = (side == 0) == (i % 2 == 0);
            if (krixNow) {
                // The watch is set up before the writer runs, so the NFO's event cannot come
                // before the watch.
                FolderWatch watch(folder);
                QElapsedTimer t;
                t.start();
                const AcquisitionWriter::Result written = writer.write(raw, dark, information);
                // The time of the write alone; the clock keeps running for the total.
                delivery.krixStored.push_back(t.nsecsElapsed() / 1e6);
                const QString nfoName = written.baseName + ".NFO";
                // The total ends when the NFO appears in the folder, not when KRIXRbld exits, and
                // it includes the write, because `t` started before it.
                const Child c = spawn(tool, defaultArguments(written.nftPath, calibration).toList(),
                                      [&] { watch.waitFor(nfoName); return true; });
                delivery.krix.push_back(t.nsecsElapsed() / 1e6);
                // A round fails on a nonzero exit, on any writer error, or when there is no NFO.
                failures += c.code != 0 || !written.errors.isEmpty() || !QFileInfo::exists(folder + "/" + nfoName);
            } else {
                // The reference does its own writing and correcting and prints two times on
                // standard output: its total, then its writing part.
                const Child c = spawn(reference, {"delivery", folder, calibration, QString::number(w),
                                                  QString::number(h), "reference"});
                failures += c.code != 0;
                const QList<QByteArray> figures = c.out.trimmed().split(' ');
                // value() gives an empty array, and so 0, for a field that is missing.
                delivery.reference.push_back(figures.value(0).toDouble());
                delivery.referenceStored.push_back(figures.value(1).toDouble());
            }
            // Emptied after every side, so each write starts with an empty folder.
            emptyFolder(folder);
        }
    }
    std::printf("  (b) delivery -> NFO in the folder (failed runs: %d)\n", failures);
    printRow("AcquisitionWriter::write + KRIXRbld", delivery.krix, "ms");
    printRow("reference, one process from the pixels", delivery.reference, "ms");
    printRow("of it, KRIX: AcquisitionWriter::write", delivery.krixStored, "ms");
    printRow("of it, reference: raw files and NFT", delivery.referenceStored, "ms");
    // The part after writing, run by run: total minus stored, e.g. 900 ms − 250 ms = 650 ms. The
    // indices match because both lists grow together.
    std::vector<double> krixRest, referenceRest;
    for (size_t i = 0; i < delivery.krix.size(); ++i)
        krixRest.push_back(delivery.krix[i] - delivery.krixStored[i]);
    for (size_t i = 0; i < delivery.reference.size(); ++i)
        referenceRest.push_back(delivery.reference[i] - delivery.referenceStored[i]);
    printRow("the rest, KRIX: KRIXRbld start to NFO", krixRest, "ms");
    printRow("the rest, reference: corrections, BMP, NFO", referenceRest, "ms");
    std::printf("    ratio %.2f (goal <= 1.3)\n", Bench::median(delivery.krix) / Bench::median(delivery.reference));
}

// ---- every correction and output, 3 MP

struct Fixture {
    QString folder;
    QString nft;
    QString calibration;
};

// Writes the flat field and one acquisition at w × h into folders of their own and keeps the NFT
// path; false if the flat field cannot be written or the writer reports an error.
bool prepare(const QString& root, Fixture& f, int w, int h)
{
    f.folder = QDir(root).filePath("every");
    f.calibration = QDir(root).filePath("every-calibration");
    QDir().mkpath(f.folder);
    QDir().mkpath(f.calibration);
    if (!TiffWriter::write(toQImage(RebuildFixture::flat(w, h), w, h), f.calibration + "/ffc.tif"))
        return false;
    AcquisitionWriter writer(contextFor(f.folder));
    const AcquisitionWriter::Result r = writer.write(toQImage(RebuildFixture::raw(w, h), w, h),
                                                     toQImage(RebuildFixture::dark(w, h), w, h),
                                                     QString::fromStdString(RebuildFixture::information(w, h)));
    f.nft = r.nftPath;
    return r.errors.isEmpty();
}

// The full option list, handed both to KRIXRbld as a process and to RebuildOptions::parse in this
// process.
QStringList everything(const Fixture& f)
{
    return {"/rf", "/G", "120", "/L", "5", "/C", "10", "/V", "3", "/F", "63", "/P2", "/Tx", "-1", "/Ty", "-1",
            "/OutB", "1", "/OutR", "1", "/Out8", "0", "/Out16", "1", "/OutN", "0", "/Lang", "en", "/N", f.nft,
            "/CF", f.calibration, "/DARK", "/FFC", "/DEAD", "/MEDIAN", "/Rotate", "90", "/NRGY", "/BLUR"};
}

// Times `work` n times. `before` runs outside the clock, so that restoring the input is not
// counted.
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

// Any read error is dropped; on a failure the default GrayImage is returned.
GrayImage load(const QString& path)
{
    GrayImage image;
    QString error;
    ImageFiles::read(path, image, 16384, 64LL << 20, &error);
    return image;
}

// Writes through SafeFile without syncing the folder, and commits only if both the open and
// `write` succeed; otherwise nothing is committed.
template <typename Write>
void writeSynced(const QString& path, Write write)
{
    SafeFile file(path);
    file.setFolderSync(false);
    QString error;
    if (file.open(QIODevice::WriteOnly) && write(file, &error))
        file.commit();
}

void steps(const Fixture& f, int n)
{
    using namespace ImageProcessing;
    std::printf("\n  Steps of the same job in this process (median of %d, ms):\n", n);
    // The image names come from the NFT's base name: "<base>.tif" for the raw image and
    // "<base>_blk.tif" for the dark.
    const QString base = QFileInfo(f.nft).completeBaseName();
    const QString raw = QDir(f.folder).filePath(base + ".tif");
    const QString dark = QDir(f.folder).filePath(base + "_blk.tif");
    const QString flat = QDir(f.calibration).filePath("ffc.tif");
    const GrayImage rawImage = load(raw), darkImage = load(dark), flatImage = load(flat);

    GrayImage work, scratch;
    // Restores the raw image before each in-place step, so every repetition starts from the same
    // pixels.
    auto fresh = [&] { work = rawImage; };
    struct Step {
        const char* name;
        std::function<void()> before;
        std::function<void()> work;
    };
    // The rotated image, its window and an 8-bit image are made once, so that the later steps
    // start from the image as the job would have it at that point.
    GrayImage turned = rotated(rawImage, 1);
    const Window window = percentileWindow(turned, 0.0005);
    const GrayImage8 eight = toEightBit(turned, Window());
    const QString out = QDir(f.folder).filePath("bench-out");
    const std::vector<Step> list = {
        {"read raw image (TIFF)", nullptr, [&] { work = load(raw); }},
        {"read flat-field image", nullptr, [&] { work = load(flat); }},
        {"dead pixels (raw; the dark costs the same)", fresh, [&] { correctDeadPixels(work); }},
        {"dark, flat field and level in one pass", fresh, [&] { correctLevels(work, darkImage, flatImage, 1.37); }},
        {"median 3x3", fresh, [&] { median3x3(work); }},
        {"rotation 90", nullptr, [&] { work = rotated(rawImage, 1); }},
        {"percentile window", nullptr, [&] { (void)percentileWindow(turned, 0.0005); }},
        {"light blur", [&] { work = turned; }, [&] { lightBlur(work, scratch); }},
        {"unsharp mask, level 3", [&] { work = turned; }, [&] { unsharpMask(work, 3, 0.63, scratch); }},
        {"tone curve (table and pass)", [&] { work = turned; },
         [&] { applyLut(work, toneCurve(window, 120, 5, 10)); }},
        {"8-bit image", nullptr, [&] { (void)toEightBit(turned, window); }},
        {"write 16-bit TIFF, synced (each of BIN, RAW, 16-bit)", nullptr,
         [&] { writeSynced(out + ".tif", [&](QIODevice& d, QString* e) { return ImageFiles::writeTiff(d, turned, 20, e); }); }},
        {"write 8-bit BMP, synced", nullptr,
         [&] { writeSynced(out + ".bmp", [&](QIODevice& d, QString* e) { return ImageFiles::writeBmp(d, eight, 20, e); }); }},
    };
    // Prints the median of each step in list order; the outputs under "bench-out" are removed
    // after the last step.
    for (const Step& s : list) {
        const std::vector<double> v = repeat(n, s.before, s.work);
        std::printf("    %-52s %8.1f\n", s.name, Bench::median(v));
    }
    QFile::remove(out + ".tif");
    QFile::remove(out + ".bmp");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A count that does not parse gives 0 rounds.
    const int rounds = argc > 1 ? QString(argv[1]).toInt() : 15;
    const QString tool = Bench::binDir() + "/KRIXRbld";
    const QString reference = Bench::benchDir() + "/reference_rebuild";
    // Both programs must already be built; nothing is timed otherwise.
    for (const QString& program : {tool, reference}) {
        if (!QFileInfo::exists(program)) {
            std::fprintf(stderr, "missing %s: build it first\n", qPrintable(program));
            return 1;
        }
    }
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    Bench::printLoad();
    compareSizes(1500, 2000, rounds, dir.path(), tool, reference);
    compareSizes(3000, 4000, rounds, dir.path(), tool, reference);

    Fixture f;
    if (!prepare(dir.path(), f, 1500, 2000)) {
        std::fprintf(stderr, "could not prepare the acquisition\n");
        return 1;
    }
    const QStringList args = everything(f);
    std::printf("\n1500 x 2000, every correction and output\n  command: KRIXRbld %s\n", qPrintable(args.join(' ')));
    QStringList warnings;
    // Parsed once and reused in every round; any warnings are not printed.
    const RebuildOptions options = RebuildOptions::parse(args, &warnings);
    std::vector<double> whole, bare, inProcess;
    int failures = 0;
    for (int i = 0; i < rounds; ++i) {
        const Child c = spawn(tool, args);
        whole.push_back(c.ms);
        failures += c.code != 0;
        // KRIXRbld with no arguments, timed as the cost of starting the process.
        bare.push_back(spawn(tool, {}).ms);
        QElapsedTimer t;
        t.start();
        // The same job run in this process, with the options parsed above, writing into the same
        // folder each round.
        RebuildJob job(options, nullptr);
        failures += job.run() != RebuildJob::Success;
        inProcess.push_back(t.nsecsElapsed() / 1e6);
    }
    printRow("KRIXRbld, whole run (separate process)", whole, "ms");
    printRow("KRIXRbld without a sidecar (process start)", bare, "ms");
    printRow("RebuildJob::run in this process", inProcess, "ms");
    std::printf("    failed runs: %d\n", failures);
    // At least 3 repetitions of each step, e.g. 15 rounds give 7.
    steps(f, std::max(3, rounds / 2));
    return 0;
}
