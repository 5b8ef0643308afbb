// The yardstick for the rebuild tool: the same work in plain C++ with libtiff,
// no Qt, written as directly as the job allows. With KRIX's default arguments
// (raw mode; dead pixels on the image and its dark image, dark subtraction,
// flat field, energy level, 3 × 3 median, no turn; the 8-bit BMP and the INI
// NFO) it writes the same bytes as KRIXRbld.
//
//   reference_rebuild tool <file.NFT> <calibration folder>
//       reads the sidecar, the raw and dark images and ffc.tif, writes
//       <base>_8bit.bmp and <base>.NFO beside the sidecar;
//   reference_rebuild delivery <folder> <calibration folder> <width> <height> <base>
//       makes the acquisition's pixels in memory (not timed), then writes the
//       raw and dark TIFFs and the NFT as the module does (each synced, renamed,
//       the folder synced once), corrects the pixels it holds and writes the
//       BMP and the NFO; prints the time from the first write to the NFO, and
//       of it the time until the NFT was written;
//   reference_rebuild delivery <folder> <calibration folder> <width> <height> <base> <DICOM library>
//       the same, and before the NFO the DICOM object of the corrected pixels,
//       written by the module's own DICOM library (its plain C entry table,
//       loaded before the clock starts) as the rebuild tool writes it: the
//       reference then differs from the module only in how the work is driven.
//
// Only the sidecars the benchmark writes are understood (ASCII text).

#include "dicom/dicomentry.h"
#include "rebuildfixture.h"

#include <tiffio.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

namespace {

typedef std::map<std::string, std::map<std::string, std::string>> Sections;

// Large buffers in 2 MiB pages where the system offers them on request, as
// KRIXRbld takes them: few page faults.
struct Free {
    void operator()(void* p) const { std::free(p); }
};

template <typename T>
std::unique_ptr<T[], Free> allocateLarge(size_t count)
{
    constexpr size_t page = size_t(2) << 20;
    const size_t bytes = count * sizeof(T);
    void* p = nullptr;
    if (bytes >= 2 * page) {
        const size_t rounded = (bytes + page - 1) / page * page;
        p = std::aligned_alloc(page, rounded);
        if (p)
            madvise(p, rounded, MADV_HUGEPAGE);
    }
    if (!p)
        p = std::malloc(bytes ? bytes : 1);
    if (!p)
        throw std::bad_alloc();
    return std::unique_ptr<T[], Free>(static_cast<T*>(p));
}

// A 16-bit image; its buffer is not zero-filled (every pixel is written first).
struct Image {
    int w = 0, h = 0;
    std::unique_ptr<uint16_t[], Free> pixels;
    void allocate(int width, int height)
    {
        w = width;
        h = height;
        pixels = allocateLarge<uint16_t>(size_t(w) * h);
    }
    size_t count() const { return size_t(w) * h; }
    uint16_t* row(int y) { return pixels.get() + size_t(y) * w; }
    const uint16_t* row(int y) const { return pixels.get() + size_t(y) * w; }
};

[[noreturn]] void die(const std::string& what)
{
    std::fprintf(stderr, "reference_rebuild: %s\n", what.c_str());
    std::exit(2);
}

// ---- files: a temporary name, synced, renamed; the folder synced when asked.

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

std::string temporaryFor(const std::string& path)
{
    return folderOf(path) + "/.ref-" + std::to_string(getpid()) + "-" + path.substr(path.rfind('/') + 1);
}

void syncFolder(const std::string& folder)
{
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0 || fsync(fd) != 0)
        die("cannot sync " + folder);
    close(fd);
}

void writeAll(int fd, const void* data, size_t size)
{
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n <= 0)
            die("write failed");
        p += n;
        size -= size_t(n);
    }
}

template <typename Fill>
void writeFile(const std::string& path, bool folderSync, Fill fill)
{
    const std::string temporary = temporaryFor(path);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        die("cannot create " + temporary);
    fill(fd);
    if (fsync(fd) != 0 || close(fd) != 0 || rename(temporary.c_str(), path.c_str()) != 0)
        die("cannot write " + path);
    if (folderSync)
        syncFolder(folderOf(path));
}

std::string readText(const std::string& path)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        die("cannot read " + path);
    char buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.append(buffer, n);
    std::fclose(f);
    return bytes;
}

// ---- sidecars: INI text in UTF-16LE with a byte-order mark (ASCII content).

Sections parseIni(const std::string& utf16)
{
    std::string text;
    for (size_t i = utf16.size() >= 2 && uint8_t(utf16[0]) == 0xFF ? 2 : 0; i + 1 < utf16.size(); i += 2)
        text += utf16[i + 1] == 0 && uint8_t(utf16[i]) < 0x80 ? utf16[i] : '?';
    Sections sections;
    std::string section;
    std::map<std::string, std::string> keys;
    auto store = [&] {
        if (!section.empty() && !keys.empty())
            sections[section] = keys;
        keys.clear();
    };
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.empty())
            continue;
        if (line[0] == '[') {
            store();
            section = line.substr(1, line.size() - 2);
            continue;
        }
        const size_t equals = line.find('=');
        if (equals == std::string::npos)
            keys[line] = "";
        else
            keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    store();
    return sections;
}

std::string iniBytes(const Sections& sections)
{
    std::string text = "\r\n";
    for (const auto& section : sections) {
        text += "[" + section.first + "]\r\n";
        for (const auto& key : section.second)
            text += key.first + "=" + key.second + "\r\n";
    }
    std::string bytes = "\xFF\xFE";
    bytes.reserve(2 + 2 * text.size());
    for (char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// ---- TIFF

void quiet(const char*, const char*, va_list) {}

bool readTiff(const std::string& path, Image& image)
{
    TIFF* tif = TIFFOpen(path.c_str(), "rm"); // no mapping: read straight into the buffer
    if (!tif)
        return false;
    uint32_t w = 0, h = 0, rowsPerStrip = 0;
    uint16_t bits = 0;
    TIFFGetField(tif, TIFFTAG_IMAGEWIDTH, &w);
    TIFFGetField(tif, TIFFTAG_IMAGELENGTH, &h);
    TIFFGetFieldDefaulted(tif, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tif, TIFFTAG_ROWSPERSTRIP, &rowsPerStrip);
    if (bits != 16 || w == 0 || h == 0)
        die(path + " is not a 16-bit grey image");
    rowsPerStrip = std::min(std::max<uint32_t>(rowsPerStrip, 1), h);
    image.allocate(int(w), int(h));
    for (uint32_t first = 0, strip = 0; first < h; first += rowsPerStrip, ++strip) {
        const tmsize_t bytes = tmsize_t(std::min(rowsPerStrip, h - first)) * w * 2;
        if (TIFFReadEncodedStrip(tif, strip, image.row(int(first)), bytes) != bytes)
            die("cannot decode " + path);
    }
    TIFFClose(tif);
    return true;
}

void writeTiff(const std::string& path, const Image& image, double pixelSize)
{
    const std::string temporary = temporaryFor(path);
    TIFF* tif = TIFFOpen(temporary.c_str(), "w");
    if (!tif)
        die("cannot create " + temporary);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(image.w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(image.h));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_NONE);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, uint32_t(image.h));
    TIFFSetField(tif, TIFFTAG_XRESOLUTION, 10000.0 / pixelSize);
    TIFFSetField(tif, TIFFTAG_YRESOLUTION, 10000.0 / pixelSize);
    TIFFSetField(tif, TIFFTAG_RESOLUTIONUNIT, RESUNIT_CENTIMETER);
    const tmsize_t bytes = tmsize_t(image.count() * 2);
    if (TIFFWriteEncodedStrip(tif, 0, const_cast<uint16_t*>(image.pixels.get()), bytes) != bytes
        || !TIFFWriteDirectory(tif) || fsync(TIFFFileno(tif)) != 0)
        die("cannot write " + path);
    TIFFClose(tif);
    if (rename(temporary.c_str(), path.c_str()) != 0)
        die("cannot rename " + path);
}

// ---- the corrections

inline int mirror(int i, int n)
{
    if (n <= 1)
        return 0;
    if (i < 0)
        i = -i;
    if (i >= n)
        i = 2 * (n - 1) - i;
    return std::min(std::max(i, 0), n - 1);
}

inline uint16_t mn(uint16_t a, uint16_t b) { return a < b ? a : b; }
inline uint16_t mx(uint16_t a, uint16_t b) { return a < b ? b : a; }
inline uint16_t med3(uint16_t a, uint16_t b, uint16_t c) { return mx(mn(a, b), mn(mx(a, b), c)); }

// Exact median of the 3 × 3 block centred on index i of three padded rows.
inline uint16_t median9(const uint16_t* a, const uint16_t* b, const uint16_t* c, int i)
{
    uint16_t lo[3], mid[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        const uint16_t x = a[i - 1 + k], y = b[i - 1 + k], z = c[i - 1 + k];
        lo[k] = mn(x, mn(y, z));
        hi[k] = mx(x, mx(y, z));
        mid[k] = med3(x, y, z);
    }
    return med3(mx(lo[0], mx(lo[1], lo[2])), med3(mid[0], mid[1], mid[2]), mn(hi[0], mn(hi[1], hi[2])));
}

// Runs `visit(a, b, c, out)` for every row: a, b, c the rows above, at and
// below it as they were before (borders mirrored, one sample of padding).
template <typename Visit>
void eachRow(Image& image, Visit visit)
{
    const int w = image.w, h = image.h;
    const size_t stride = size_t(w) + 2;
    std::unique_ptr<uint16_t[]> buffer(new uint16_t[3 * stride]);
    uint16_t* a = buffer.get();
    uint16_t* b = a + stride;
    uint16_t* c = b + stride;
    auto pad = [w](const uint16_t* src, uint16_t* dst) {
        std::memcpy(dst + 1, src, size_t(w) * 2);
        dst[0] = src[mirror(-1, w)];
        dst[w + 1] = src[mirror(w, w)];
    };
    pad(image.row(mirror(-1, h)), a);
    pad(image.row(0), b);
    for (int y = 0; y < h; ++y) {
        if (y + 1 < h)
            pad(image.row(y + 1), c);
        else
            std::memcpy(c, a, stride * 2);
        visit(a, b, c, image.row(y));
        uint16_t* old = a;
        a = b;
        b = c;
        c = old;
    }
}

void deadPixels(Image& image)
{
    const int w = image.w;
    std::vector<uint8_t> dead(static_cast<size_t>(w));
    eachRow(image, [w, &dead](const uint16_t* a, const uint16_t* b, const uint16_t* c, uint16_t* out) {
        uint8_t any = 0;
        for (int x = 0; x < w; ++x) {
            const int i = x + 1;
            const int lo = mn(mn(mn(a[i - 1], a[i]), mn(a[i + 1], c[i - 1])), mn(mn(c[i], c[i + 1]), mn(b[i - 1], b[i + 1])));
            const int hi = mx(mx(mx(a[i - 1], a[i]), mx(a[i + 1], c[i - 1])), mx(mx(c[i], c[i + 1]), mx(b[i - 1], b[i + 1])));
            const int p = b[i];
            const int margin = (p == 0 || p == 65535) ? 256 : 4096;
            dead[size_t(x)] = uint8_t((p + margin < lo) | (p > hi + margin));
            any |= dead[size_t(x)];
        }
        if (any)
            for (int x = 0; x < w; ++x)
                if (dead[size_t(x)])
                    out[x] = median9(a, b, c, x + 1);
    });
}

// Per column of three rows its minimum, median and maximum, then per pixel the
// median of the three columns around it.
void median(Image& image)
{
    const int w = image.w;
    std::vector<uint16_t> lo(size_t(w) + 2), mid(size_t(w) + 2), hi(size_t(w) + 2);
    eachRow(image, [&](const uint16_t* a, const uint16_t* b, const uint16_t* c, uint16_t* out) {
        for (int i = 0; i < w + 2; ++i) {
            lo[size_t(i)] = mn(a[i], mn(b[i], c[i]));
            hi[size_t(i)] = mx(a[i], mx(b[i], c[i]));
            mid[size_t(i)] = med3(a[i], b[i], c[i]);
        }
        const uint16_t* l = lo.data();
        const uint16_t* m = mid.data();
        const uint16_t* u = hi.data();
        for (int x = 0; x < w; ++x)
            out[x] = med3(mx(l[x], mx(l[x + 1], l[x + 2])), med3(m[x], m[x + 1], m[x + 2]),
                          mn(u[x], mn(u[x + 1], u[x + 2])));
    });
}

// Dark, flat field and energy level in one pass.
void levels(Image& image, const Image* dark, const Image* flat, double energy)
{
    const size_t n = image.count();
    float mean = 0;
    if (flat) {
        uint64_t sum = 0;
        size_t used = 0;
        for (size_t i = 0; i < n; ++i) {
            sum += flat->pixels[i];
            used += flat->pixels[i] != 0;
        }
        if (used == 0)
            flat = nullptr;
        else
            mean = float(double(sum) / double(used));
    }
    const double factor = energy > 0 ? std::min(std::max(41000.0 / energy, 0.25), 4.0) : 1.0;
    const float k = float(factor);
    uint16_t* p = image.pixels.get();
    const uint16_t* d = dark ? dark->pixels.get() : nullptr;
    const uint16_t* f = flat ? flat->pixels.get() : nullptr;
    // KRIX's defaults with a calibration: all three steps.
    if (d && f && factor != 1.0) {
        for (size_t i = 0; i < n; ++i) {
            const uint16_t v = p[i] > d[i] ? uint16_t(p[i] - d[i]) : uint16_t(0);
            const float gain = f[i] ? std::min(std::max(mean / float(f[i]), 0.25f), 4.0f) : 1.0f;
            const uint16_t g = uint16_t(std::min(float(v) * gain + 0.5f, 65535.0f));
            p[i] = uint16_t(std::min(float(g) * k + 0.5f, 65535.0f));
        }
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        uint16_t v = p[i];
        if (d)
            v = v > d[i] ? uint16_t(v - d[i]) : uint16_t(0);
        if (f) {
            const float gain = f[i] ? std::min(std::max(mean / float(f[i]), 0.25f), 4.0f) : 1.0f;
            v = uint16_t(std::min(float(v) * gain + 0.5f, 65535.0f));
        }
        if (factor != 1.0)
            v = uint16_t(std::min(float(v) * k + 0.5f, 65535.0f));
        p[i] = v;
    }
}

// The 8-bit image: the range between the 0.05 % and 99.95 % points onto 0..255.
std::unique_ptr<uint8_t[], Free> eightBit(const Image& image)
{
    const size_t n = image.count();
    std::vector<uint32_t> histogram(65536, 0);
    const uint16_t* p = image.pixels.get();
    for (size_t i = 0; i < n; ++i)
        ++histogram[p[i]];
    const uint64_t skip = uint64_t(double(n) * 0.0005);
    uint64_t seen = 0;
    int low = 0;
    for (; low < 65535; ++low)
        if ((seen += histogram[size_t(low)]) > skip)
            break;
    seen = 0;
    int high = 65535;
    for (; high > 0; --high)
        if ((seen += histogram[size_t(high)]) > skip)
            break;
    if (high <= low) {
        high = std::min(65535, low + 1);
        low = high - 1;
    }
    uint8_t lut[65536];
    const double span = std::max(1.0, double(high) - low);
    for (int v = 0; v < 65536; ++v)
        lut[v] = uint8_t(std::lround(std::min(std::max((v - low) / span, 0.0), 1.0) * 255.0));
    std::unique_ptr<uint8_t[], Free> out = allocateLarge<uint8_t>(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = lut[p[i]];
    return out;
}

template <typename T>
void little(uint8_t* at, T value)
{
    for (size_t i = 0; i < sizeof(T); ++i)
        at[i] = uint8_t(uint64_t(value) >> (8 * i));
}

void writeBmp(const std::string& path, const uint8_t* pixels, int w, int h, double pixelSize)
{
    writeFile(path, false, [&](int fd) {
        const uint32_t stride = (uint32_t(w) + 3) & ~3u;
        const uint32_t headers = 14 + 40 + 1024;
        std::vector<uint8_t> head(headers, 0);
        head[0] = 'B';
        head[1] = 'M';
        little<uint32_t>(&head[2], headers + stride * h);
        little<uint32_t>(&head[10], headers);
        little<uint32_t>(&head[14], 40);
        little<int32_t>(&head[18], w);
        little<int32_t>(&head[22], h);
        little<uint16_t>(&head[26], 1);
        little<uint16_t>(&head[28], 8);
        little<uint32_t>(&head[34], stride * h);
        const int32_t perMetre = int32_t(std::lround(1e6 / pixelSize));
        little<int32_t>(&head[38], perMetre);
        little<int32_t>(&head[42], perMetre);
        little<uint32_t>(&head[46], 256);
        little<uint32_t>(&head[50], 256);
        for (int i = 0; i < 256; ++i)
            head[54 + 4 * i] = head[55 + 4 * i] = head[56 + 4 * i] = uint8_t(i);
        writeAll(fd, head.data(), head.size());
        std::unique_ptr<uint8_t[], Free> rows = allocateLarge<uint8_t>(size_t(stride) * h);
        for (int y = 0; y < h; ++y) {
            uint8_t* dst = &rows[size_t(h - 1 - y) * stride];
            std::memcpy(dst, pixels + size_t(y) * w, size_t(w));
            std::memset(dst + w, 0, stride - uint32_t(w));
        }
        writeAll(fd, rows.get(), size_t(stride) * h);
    });
}

struct Job {
    Sections sections;
    std::string folder;
    std::string base;
    std::string calibration;
    const KrixDicomEntries* dicom = nullptr; // writes the DICOM object too
    std::string uuid;                        // the object's name and instance
};

// The sidecar as the DICOM library reads it: INI text in UTF-8.
std::string iniText(const Sections& sections)
{
    std::string text;
    for (const auto& section : sections) {
        text += "[" + section.first + "]\n";
        for (const auto& key : section.second)
            text += key.first + "=" + key.second + "\n";
    }
    return text;
}

const KrixDicomEntries* loadDicom(const std::string& library)
{
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
        die("cannot load the DICOM library");
    const auto entry = reinterpret_cast<KrixDicomEntryFunction>(dlsym(handle, KRIX_DICOM_ENTRY));
    const KrixDicomEntries* table = entry ? entry() : nullptr;
    if (!table || table->version != krixDicomVersion)
        die("the DICOM library is of another version");
    return table;
}

std::string freshUuid()
{
    std::string uuid = readText("/proc/sys/kernel/random/uuid");
    while (!uuid.empty() && (uuid.back() == '\n' || uuid.back() == '\r'))
        uuid.pop_back();
    return uuid;
}

// The corrections of KRIX's default arguments on `raw`, then the BMP and the NFO.
void rebuild(Job& job, Image& raw, Image* dark)
{
    Image flat;
    const bool haveFlat = readTiff(job.calibration + "/ffc.tif", flat) && flat.w == raw.w && flat.h == raw.h;
    deadPixels(raw);
    if (dark)
        deadPixels(*dark);
    auto& acquisition = job.sections["ACQUISITION"];
    levels(raw, dark, haveFlat ? &flat : nullptr, std::atof(acquisition["Energy"].c_str()));
    // Not needed any more: their memory goes back before the outputs are made.
    flat.pixels.reset();
    if (dark)
        dark->pixels.reset();
    median(raw);
    const std::unique_ptr<uint8_t[], Free> eight = eightBit(raw);
    const double pixelSize = std::atof(job.sections["SENSOR"]["PixelSize"].c_str());
    const std::string bmp = job.folder + "/" + job.base + "_8bit.bmp";
    writeBmp(bmp, eight.get(), raw.w, raw.h, pixelSize);
    acquisition["File8"] = bmp;
    if (job.dicom) {
        const std::string object = job.folder + "/" + job.base + "_dicom.dcm";
        acquisition["QuarterTurns"] = "0";
        char error[1024] = {};
        if (job.dicom->writeObject(iniText(job.sections).c_str(), job.uuid.c_str(), raw.pixels.get(), raw.w, raw.h,
                                   object.c_str(), error, int(sizeof error))
            != KrixDicomOk)
            die(error);
        acquisition.erase("QuarterTurns");
        acquisition["FileDICOM"] = object;
    }
    const std::string nfo = iniBytes(job.sections);
    writeFile(job.folder + "/" + job.base + ".NFO", true, [&](int fd) { writeAll(fd, nfo.data(), nfo.size()); });
}

int tool(const std::string& nft, const std::string& calibration)
{
    Job job;
    job.sections = parseIni(readText(nft));
    job.folder = folderOf(nft);
    const std::string name = nft.substr(nft.rfind('/') + 1);
    job.base = name.substr(0, name.rfind('.'));
    job.calibration = calibration;
    Image raw, dark;
    if (!readTiff(job.sections["ACQUISITION"]["FileBIN"], raw))
        die("cannot read the raw image");
    const std::string darkPath = job.sections["ACQUISITION"]["FileBLACK"];
    const bool haveDark = !darkPath.empty() && readTiff(darkPath, dark) && dark.w == raw.w && dark.h == raw.h;
    rebuild(job, raw, haveDark ? &dark : nullptr);
    return 0;
}

int delivery(const std::string& folder, const std::string& calibration, int w, int h, const std::string& base,
             const std::string& dicomLibrary = std::string())
{
    const KrixDicomEntries* dicom = dicomLibrary.empty() ? nullptr : loadDicom(dicomLibrary);
    Image raw, dark;
    raw.allocate(w, h);
    dark.allocate(w, h);
    {
        const std::vector<uint16_t> r = RebuildFixture::raw(w, h), d = RebuildFixture::dark(w, h);
        std::copy(r.begin(), r.end(), raw.pixels.get());
        std::copy(d.begin(), d.end(), dark.pixels.get());
    }
    const auto start = std::chrono::steady_clock::now();
    Job job;
    job.sections = parseIni(std::string("\xFF\xFE", 2) + [&] {
        std::string utf16;
        for (char c : RebuildFixture::information(w, h)) {
            utf16 += c;
            utf16 += '\0';
        }
        return utf16;
    }());
    job.folder = folderOf(folder + "/x");
    job.base = base;
    job.calibration = calibration;
    job.dicom = dicom;
    job.uuid = dicom ? freshUuid() : std::string();
    job.sections["PATIENT"]["ID"] = "P1";
    job.sections["PATIENT"]["Name"] = "Mrs Jane Doe";
    job.sections["DOCTOR"]["ID"] = "D1";
    job.sections["DOCTOR"]["Name"] = "Dr Grey Meredith";
    job.sections["ACQUISITION"]["created"] = "2024-05-06T07:08:09";
    const double pixelSize = std::atof(job.sections["SENSOR"]["PixelSize"].c_str());
    const std::string stem = folder + "/" + base;
    writeTiff(stem + ".tif", raw, pixelSize);
    writeTiff(stem + "_blk.tif", dark, pixelSize);
    job.sections["ACQUISITION"]["FileBIN"] = stem + ".tif";
    job.sections["ACQUISITION"]["FileBLACK"] = stem + "_blk.tif";
    const std::string nft = iniBytes(job.sections);
    writeFile(stem + ".NFT", true, [&](int fd) { writeAll(fd, nft.data(), nft.size()); });
    const auto stored = std::chrono::steady_clock::now();
    rebuild(job, raw, &dark);
    const auto end = std::chrono::steady_clock::now();
    // The whole, and of it the raw files and the NFT.
    std::printf("%.3f %.3f\n", std::chrono::duration<double, std::milli>(end - start).count(),
                std::chrono::duration<double, std::milli>(stored - start).count());
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    TIFFSetWarningHandler(quiet);
    TIFFSetErrorHandler(quiet);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "tool" && argc == 4)
        return tool(argv[2], argv[3]);
    if (mode == "delivery" && argc == 7)
        return delivery(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), argv[6]);
    if (mode == "delivery" && argc == 8)
        return delivery(argv[2], argv[3], std::atoi(argv[4]), std::atoi(argv[5]), argv[6], argv[7]);
    std::fprintf(stderr, "usage: reference_rebuild tool <file.NFT> <calibration folder>\n"
                         "       reference_rebuild delivery <folder> <calibration folder> <width> <height> <base>"
                         " [<DICOM library>]\n");
    return 1;
}
