#include "rebuildjob.h"

#include "core/flatfield.h"
#include "core/parameterfile.h"
#include "core/sidecarkeys.h"
#include "core/validtext.h"
#include "platform/safefile.h"
#include "dicomoutput.h"
#include "imagefiles.h"
#include "imageprocessing.h"
#include "sidecarformats.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <utility>

namespace {

// Fraction of the pixels left out at either end when a window is taken from the
// histogram: a few hot or dead pixels must not decide the contrast.
constexpr double kWindowTail = 0.0005;

QString sameCase(const QString& path)
{
    // File systems of the production platform ignore case; comparing without it is
    // the safe side everywhere.
    return QDir::cleanPath(path).toLower();
}

} // namespace

RebuildJob::RebuildJob(const RebuildOptions& options, Reporter report)
    : m_options(options)
    , m_report(std::move(report))
{
}

void RebuildJob::warn(const QString& text) const
{
    if (m_report)
        m_report(QStringLiteral("KRIXRbld: warning: ") + text);
}

void RebuildJob::fail(const QString& text) const
{
    if (m_report)
        m_report(QStringLiteral("KRIXRbld: error: ") + text);
}

RebuildJob::ExitCode RebuildJob::run()
{
    if (m_options.nftPath.trimmed().isEmpty()) {
        fail(QStringLiteral("no sidecar given (/N <file.NFT>)"));
        return BadArguments;
    }
    const QFileInfo nft(m_options.nftPath);
    m_nftPath = nft.absoluteFilePath();
    m_folder = nft.absolutePath();
    m_baseName = nft.completeBaseName();
    m_nfoPath = QDir(m_folder).filePath(m_baseName + QStringLiteral(".NFO"));

    if (!readSidecar())
        return SidecarUnreadable;

    // The module's own files under this base name are never written, whatever the
    // sidecar says; nor are the images it names.
    for (const char* suffix : {".tif", ".png", "_blk.tif", "_blk.png", ".NFT"})
        m_protected << QDir(m_folder).filePath(m_baseName + QLatin1String(suffix));
    m_protected << m_nftPath;

    const QString storedRaw = m_sections.value(Sidecar::Acquisition).value(Sidecar::FileBin).toString().trimmed();
    m_rawPath = locate(storedRaw);
    QString error;
    m_raw = loadImage(m_rawPath, &error);
    if (m_raw.isNull()) {
        fail(QStringLiteral("raw image \"%1\": %2").arg(storedRaw, error));
        return ImageUnreadable;
    }
    m_protected << m_rawPath;

    const QString storedDark = m_sections.value(Sidecar::Acquisition).value(Sidecar::FileBlack).toString().trimmed();
    if (!storedDark.isEmpty()) {
        m_darkPath = locate(storedDark);
        m_protected << m_darkPath;
    }
    if (m_options.subtractDark && storedDark.isEmpty())
        warn(QStringLiteral("no dark image in the sidecar; no dark subtraction"));
    if (m_options.subtractDark && !storedDark.isEmpty()) {
        m_dark = loadImage(m_darkPath, &error);
        if (m_dark.isNull())
            warn(QStringLiteral("dark image \"%1\": %2; no dark subtraction").arg(storedDark, error));
        else if (!m_dark.sameSize(m_raw)) {
            warn(QStringLiteral("dark image \"%1\" is %2×%3, the raw image %4×%5; no dark subtraction")
                     .arg(storedDark).arg(m_dark.width()).arg(m_dark.height()).arg(m_raw.width()).arg(m_raw.height()));
            m_dark = GrayImage();
        }
    }

    if (m_options.flatField) {
        const QDir calibration(m_options.calibrationFolder);
        bool found = false;
        for (const char* name : {"ffc.tif", "ffc.png"}) {
            const QString path = calibration.filePath(QLatin1String(name));
            if (m_options.calibrationFolder.isEmpty() || !QFileInfo(path).isFile())
                continue;
            found = true;
            m_flat = loadImage(path, &error);
            if (m_flat.isNull())
                warn(QStringLiteral("flat-field image \"%1\": %2; no flat-field correction").arg(path, error));
            else if (!m_flat.sameSize(m_raw)) {
                warn(QStringLiteral("flat-field image \"%1\" does not match the raw image's size; no flat-field correction")
                         .arg(path));
                m_flat = GrayImage();
            } else {
                // Which calibration corrected the image, for the module's log.
                const QString record = FlatFieldCalibration::recordText(path);
                if (m_report)
                    m_report(QStringLiteral("KRIXRbld: flat-field correction with \"%1\" (%2)")
                                 .arg(path, record.isEmpty() ? QStringLiteral("no record of its making") : record));
            }
            break;
        }
        if (!found)
            warn(QStringLiteral("no flat-field image in \"%1\"; no flat-field correction").arg(m_options.calibrationFolder));
    }

    if (isProtected(m_nfoPath)) {
        fail(QStringLiteral("the NFO \"%1\" would replace an input file").arg(m_nfoPath));
        return BadArguments;
    }

    // Every image written carries the sensor's scale when the sidecar gives it.
    m_pixelSize = ImageFiles::pixelSizeFromText(m_sections.value(Sidecar::Sensor).value(Sidecar::PixelSize).toString());

    process();

    const bool outputsOk = writeOutputs();
    if (!writeNfo())
        return NfoFailed;
    return outputsOk ? Success : OutputFailed;
}

bool RebuildJob::readSidecar()
{
    const QFileInfo info(m_nftPath);
    if (!info.exists()) {
        fail(QStringLiteral("sidecar \"%1\" does not exist").arg(m_nftPath));
        return false;
    }
    if (!info.isFile() || info.size() > maxSidecarSize) {
        fail(QStringLiteral("\"%1\" is not a sidecar (not a regular file of at most %2 bytes)")
                 .arg(m_nftPath).arg(maxSidecarSize));
        return false;
    }
    QFile file(m_nftPath);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("sidecar \"%1\" cannot be read: %2").arg(m_nftPath, file.errorString()));
        return false;
    }
    const QByteArray bytes = file.read(maxSidecarSize + 1);
    if (bytes.size() > maxSidecarSize) {
        fail(QStringLiteral("sidecar \"%1\" is larger than %2 bytes").arg(m_nftPath).arg(maxSidecarSize));
        return false;
    }
    // The module writes UTF-16 with a byte-order mark; a sidecar edited by hand may
    // have become UTF-8, which has no zero bytes in its text.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0');
    const QString text = utf16 ? ParameterFile::decodeUtf16(bytes) : ParameterFile::decodeUtf8(bytes);
    m_sections = QVeltraHelper::readIni(text);
    // A host reads the NFO as UTF-16: no NUL, no lone surrogate reaches it.
    if (const int replaced = ValidText::replaceInvalid(m_sections))
        warn(QStringLiteral("%1 character(s) of the sidecar that no sidecar can hold (NUL, unpaired surrogate) "
                            "were replaced by U+FFFD").arg(replaced));
    if (m_sections.value(Sidecar::Acquisition).value(Sidecar::FileBin).toString().trimmed().isEmpty()) {
        fail(QStringLiteral("sidecar \"%1\" names no raw image (ACQUISITION/FileBIN)").arg(m_nftPath));
        return false;
    }
    return true;
}

QString RebuildJob::locate(const QString& storedPath) const
{
    // The sidecar stores absolute paths; when the folder has been moved or is
    // reached under another name, the image still lies beside its sidecar.
    const QFileInfo stored(QDir(m_folder), storedPath);
    if (stored.isFile())
        return stored.absoluteFilePath();
    return QDir(m_folder).filePath(stored.fileName());
}

GrayImage RebuildJob::loadImage(const QString& path, QString* error) const
{
    if (!QFileInfo(path).isFile()) {
        *error = QStringLiteral("no such file");
        return GrayImage();
    }
    GrayImage image;
    if (!ImageFiles::read(path, image, maxImageSide, maxImagePixels, error))
        return GrayImage();
    return image;
}

void RebuildJob::process()
{
    using namespace ImageProcessing;
    // The raw image itself is the working buffer unless an output still needs it
    // as delivered.
    GrayImage work = m_options.rawCode == 1 || m_options.rawCode == 2 ? m_raw : std::move(m_raw);

    // Sensor defects read the same in the image and in its dark image; both are
    // mended before the subtraction, else a dead element of either leaves a hole.
    if (m_options.deadPixels) {
        correctDeadPixels(work);
        if (!m_dark.isNull())
            correctDeadPixels(m_dark);
    }
    double factor = 1.0;
    if (m_options.energy) {
        bool ok = false;
        const double energy = m_sections.value(Sidecar::Acquisition).value(Sidecar::Energy).toString().toDouble(&ok);
        if (ok && energy > 0.0)
            factor = std::clamp(referenceEnergy / energy, 0.25, 4.0);
        else
            warn(QStringLiteral("no ACQUISITION/Energy above 0; the level is not adjusted"));
    }
    // Dark, flat field and level in one pass over the image.
    if (!correctLevels(work, m_dark, m_flat, factor))
        warn(QStringLiteral("the flat-field image is all zero; no flat-field correction"));
    // Their memory goes back before the outputs are made.
    m_dark = GrayImage();
    m_flat = GrayImage();
    if (m_options.median)
        median3x3(work);
    if (turns(m_options.quarterTurns))
        work = rotated(work, m_options.quarterTurns);

    Window eightBitWindow;
    if (m_options.filtered) {
        // Kept only when it is written.
        if (m_options.binCode == 1)
            m_corrected = work;
        const Window window = percentileWindow(work, kWindowTail);
        GrayImage scratch;
        if (m_options.blur)
            lightBlur(work, scratch);
        const int level = std::clamp(m_options.filterLevel, 0, 3);
        if (level > 0)
            unsharpMask(work, level, std::clamp(m_options.filterValue, 0, 300) / 100.0, scratch);
        applyLut(work, toneCurve(window, m_options.gamma, m_options.brightness, m_options.contrast));
        m_processed = std::move(work);
    } else {
        // Raw mode: no look is applied, the 8-bit image is only windowed so that it
        // shows something whatever range the sensor used.
        m_processed = std::move(work);
        eightBitWindow = percentileWindow(m_processed, kWindowTail);
    }
    m_display = toEightBit(m_processed, eightBitWindow);
}

bool RebuildJob::isProtected(const QString& path) const
{
    const QString candidate = sameCase(QFileInfo(path).absoluteFilePath());
    // A link under an output name would have the write land on its target.
    const QString canonical = sameCase(QFileInfo(path).canonicalFilePath());
    for (const QString& kept : m_protected) {
        const QFileInfo keptInfo(kept);
        if (candidate == sameCase(keptInfo.absoluteFilePath()))
            return true;
        if (!canonical.isEmpty() && keptInfo.exists() && canonical == sameCase(keptInfo.canonicalFilePath()))
            return true;
    }
    return false;
}

bool RebuildJob::writeImage(const QString& fileName, const QString& key, const Encoder& encode)
{
    const QString path = QDir(m_folder).filePath(fileName);
    if (isProtected(path)) {
        fail(QStringLiteral("\"%1\" would replace an input file; not written").arg(path));
        return false;
    }
    // A fresh file renamed over the final name once every byte is on the disk:
    // a link planted under the name is replaced, never written through.
    SafeFile file(path);
    // The NFO, written last into the same folder, syncs the folder for all.
    file.setFolderSync(false);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
        return false;
    }
    QString reason;
    if (!encode(file, &reason)) {
        file.discard();
        fail(QStringLiteral("\"%1\" cannot be written: %2").arg(path, reason));
        return false;
    }
    if (!file.commit()) {
        fail(QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
        return false;
    }
    m_written.append({key, path});
    return true;
}

bool RebuildJob::writeRawBytes(const GrayImage& image, const QString& path)
{
    if (isProtected(path)) {
        fail(QStringLiteral("\"%1\" would replace an input file; not written").arg(path));
        return false;
    }
    SafeFile file(path);
    // The NFO, written last into the same folder, syncs the folder for all.
    file.setFolderSync(false);
    if (!file.open(QIODevice::WriteOnly)) {
        fail(QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
        return false;
    }
    std::vector<quint16> row(size_t(image.width()));
    const qint64 rowBytes = qint64(row.size() * sizeof(quint16));
    for (int y = 0; y < image.height(); ++y) {
        qToLittleEndian<quint16>(image.row(y), image.width(), row.data());
        if (file.write(reinterpret_cast<const char*>(row.data()), rowBytes) != rowBytes) {
            fail(QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
            file.discard();
            return false;
        }
    }
    if (!file.commit()) {
        fail(QStringLiteral("\"%1\" cannot be written: %2").arg(path, file.errorString()));
        return false;
    }
    m_written.append({Sidecar::FileRaw, path});
    return true;
}

bool RebuildJob::writeOutputs()
{
    bool ok = true;
    auto unknownCode = [this](const char* option, int code) {
        warn(QStringLiteral("%1 %2 is not a known code; taken as %3")
                 .arg(QLatin1String(option)).arg(code)
                 .arg(qstrcmp(option, "/Out8") == 0 ? QStringLiteral("BMP") : QStringLiteral("none")));
    };
    const double scale = m_pixelSize;
    auto tiff16 = [scale](const GrayImage& image) {
        return [&image, scale](QIODevice& device, QString* error) {
            return ImageFiles::writeTiff(device, image, scale, error);
        };
    };

    switch (m_options.binCode) {
    case 0:
        break;
    case 1:
        // Without the filter block the corrected image is the processed one.
        ok &= writeImage(m_baseName + QStringLiteral("_bin.tif"), Sidecar::FileBinOut,
                         tiff16(m_options.filtered ? m_corrected : m_processed));
        break;
    default:
        unknownCode("/OutB", m_options.binCode);
    }

    switch (m_options.rawCode) {
    case 0:
        break;
    case 1:
    case 2: {
        GrayImage turnedCopy;
        if (ImageProcessing::turns(m_options.quarterTurns))
            turnedCopy = ImageProcessing::rotated(m_raw, m_options.quarterTurns);
        const GrayImage& turned = turnedCopy.isNull() ? m_raw : turnedCopy;
        if (m_options.rawCode == 1) {
            ok &= writeImage(m_baseName + QStringLiteral("_raw.tif"), Sidecar::FileRaw, tiff16(turned));
        } else if (writeRawBytes(turned, QDir(m_folder).filePath(m_baseName + QStringLiteral(".raw")))) {
            m_written.append({Sidecar::RawWidth, QString::number(turned.width())});
            m_written.append({Sidecar::RawHeight, QString::number(turned.height())});
        } else {
            ok = false;
        }
        break;
    }
    default:
        unknownCode("/OutR", m_options.rawCode);
    }

    const QString eightStem = m_baseName + QStringLiteral("_8bit");
    const QString file8 = Sidecar::File8;
    const GrayImage8& display = m_display;
    switch (m_options.eightBitCode) {
    case 1:
        ok &= writeImage(eightStem + QStringLiteral(".tif"), file8, [&](QIODevice& device, QString* error) {
            return ImageFiles::writeTiff(device, display, scale, error);
        });
        break;
    case 2:
        ok &= writeImage(eightStem + QStringLiteral(".jpg"), file8, [&](QIODevice& device, QString* error) {
            return ImageFiles::writeJpeg(device, display, 90, scale, error);
        });
        break;
    case 3:
        ok &= writeImage(eightStem + QStringLiteral(".png"), file8, [&](QIODevice& device, QString* error) {
            return ImageFiles::writePng(device, display, scale, error);
        });
        break;
    default:
        if (m_options.eightBitCode != 0)
            unknownCode("/Out8", m_options.eightBitCode);
        ok &= writeImage(eightStem + QStringLiteral(".bmp"), file8, [&](QIODevice& device, QString* error) {
            return ImageFiles::writeBmp(device, display, scale, error);
        });
    }

    const QString sixteenStem = m_baseName + QStringLiteral("_16bit");
    switch (m_options.sixteenBitCode) {
    case 0:
        break;
    case 1:
        ok &= writeImage(sixteenStem + QStringLiteral(".tif"), Sidecar::File16, tiff16(m_processed));
        break;
    case 2:
        ok &= writeImage(sixteenStem + QStringLiteral(".png"), Sidecar::File16,
                         [this, scale](QIODevice& device, QString* error) {
                             return ImageFiles::writePng(device, m_processed, scale, error);
                         });
        break;
    default:
        unknownCode("/Out16", m_options.sixteenBitCode);
    }

    if (m_options.dicomCode != 0) {
        const QString path = QDir(m_folder).filePath(m_baseName + QStringLiteral("_dicom.dcm"));
        const QString error = isProtected(path) ? QStringLiteral("it would replace an input file")
            : DicomOutput::write(m_processed.data(), m_processed.width(), m_processed.height(), m_sections, m_baseName, path,
                                 m_options.quarterTurns, m_options.dicomCode);
        if (error.isEmpty())
            m_written.append({Sidecar::FileDicom, path});
        else
            fail(QStringLiteral("DICOM object \"%1\" not written: %2").arg(path, error));
        ok &= error.isEmpty();
    }

    if (m_options.nfoCode < 0 || m_options.nfoCode > 2)
        warn(QStringLiteral("/OutN %1 is not a known code; taken as INI").arg(m_options.nfoCode));
    return ok;
}

bool RebuildJob::writeNfo()
{
    QVeltraSectionMap sections = m_sections;
    // The keys this tool owns are dropped from the incoming sidecar first, so
    // that a sidecar processed again never keeps a path of an earlier run.
    QVeltraKeyMap& acquisition = sections[Sidecar::Acquisition];
    for (QLatin1String key : Sidecar::RebuildOutputs)
        acquisition.remove(key);
    for (const Output& output : qAsConst(m_written))
        acquisition.insert(output.key, output.path);

    QStringList notes;
    QByteArray bytes;
    switch (m_options.nfoCode) {
    case 1:
        bytes = SidecarFormats::toXml(sections, &notes);
        break;
    case 2:
        bytes = SidecarFormats::toJson(sections);
        break;
    default:
        bytes = SidecarFormats::toIni(sections);
    }
    for (const QString& note : qAsConst(notes))
        warn(note);

    // Hosts watch the folder for the NFO: it appears complete, under its final
    // name, after every image it names.
    QString reason;
    if (!SafeFile::writeFile(m_nfoPath, bytes, &reason)) {
        fail(QStringLiteral("NFO \"%1\" cannot be written: %2").arg(m_nfoPath, reason));
        return false;
    }
    return true;
}
