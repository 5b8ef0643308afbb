/*
 * Builds a flat-field calibration image from summed grey exposures and dark frames, checks it, and
 * writes it out with a record. Images enter through addExposure and addDark, or through
 * addAcquisition, which reads a sidecar INI and loads the raw and dark images it names from the
 * sidecar's own folder. add fixes the image size from the first image and adds each pixel's 16-bit
 * count to a 32-bit sum. compute averages the sums, subtracts the dark, marks outlying and
 * saturated pixels, measures block evenness and fills a 16-bit image. write stores the record and
 * then the TIFF, and only for a result whose usable() holds.
 */
#include "core/flatfield.h"

#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "core/rebuildarguments.h"
#include "core/sidecarkeys.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QFileInfo>
#include <QImageWriter>
#include <QSettings>

#include "platform/folderfile.h"
#include "platform/safefile.h"

#include <algorithm>
#include <cmath>

namespace {

// Blocks per side, so evenness is judged over 8 × 8 = 64 regions.
constexpr int kBlocks = 8;
// QVector<quint32> sums: 65535 × this many images stays below 2^32.
constexpr int kMaximumImages = 65536;

QImage grey16(const QImage& image)
{
    if (image.format() == QImage::Format_Grayscale16)
        return image;
    return image.convertToFormat(QImage::Format_Grayscale16);
}

// An image of a raw sensor is at most a few hundred megabytes.
constexpr qint64 kMaxImageBytes = 512LL * 1024 * 1024;

// The sidecar's or an image's bytes; false with *why for anything but a plain
// file (a FIFO would block us for good, a link lead anywhere).
bool readPlainFile(const QString& path, qint64 maxSize, QByteArray* bytes, QString* why)
{
    Platform::FolderFileRules rules;
    rules.maxSize = maxSize;
    QString problem;
    if (Platform::readFolderFile(path, rules, bytes, &problem) == Platform::FolderFileResult::Read)
        return true;
    *why = QStringLiteral("\"%1\" cannot be read: %2").arg(path, problem);
    return false;
}

// The image a sidecar key names, read from beside the sidecar.
bool loadImage(const QDir& folder, const QString& stored, QImage* image, QString* why)
{
    // Reduced to a bare file name; "." and ".." are refused, so the path cannot leave the folder.
    const QString name = Sidecar::bareFileName(stored);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) {
        *why = QStringLiteral("\"%1\" names no image file").arg(stored);
        return false;
    }
    QByteArray bytes;
    if (!readPlainFile(folder.filePath(name), kMaxImageBytes, &bytes, why))
        return false;
    // Decoded from the bytes already read under the size rule, not by opening the path a second
    // time.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    *image = reader.read();
    if (image->isNull()) {
        *why = QStringLiteral("\"%1\" cannot be read: %2").arg(folder.filePath(name), reader.errorString());
        return false;
    }
    return true;
}

} // namespace

QString FlatFieldCalibration::Result::summary() const
{
    return QStringLiteral("%1 exposures, %2 dark images; mean %3 counts; block spread %4 %; "
                          "%5 dead pixels, %6 saturated")
        .arg(exposures)
        .arg(darks)
        .arg(mean, 0, 'f', 0)
        .arg(spreadPercent, 0, 'f', 1)
        .arg(deadPixels)
        .arg(saturatedPixels);
}

bool FlatFieldCalibration::add(QVector<quint32>& sum, int& count, const QImage& source, QString* error)
{
    // Refused before the size is fixed, so a colour image never sets m_width.
    if (source.isNull() || source.isGrayscale() == false) {
        if (error)
            *error = QStringLiteral("not a grey image");
        return false;
    }
    // A width of 0 means no image yet. The first accepted image, exposure or dark, sets the size
    // for both sums.
    if (m_width == 0) {
        m_width = source.width();
        m_height = source.height();
    } else if (source.width() != m_width || source.height() != m_height) {
        if (error)
            *error = QStringLiteral("%1×%2 where the first image was %3×%4")
                         .arg(source.width()).arg(source.height()).arg(m_width).arg(m_height);
        return false;
    }
    // At most 65536 images: 65535 × 65536 = 4,294,901,760 stays below 2^32 = 4,294,967,296.
    if (count >= kMaximumImages) {
        if (error)
            *error = QStringLiteral("too many images");
        return false;
    }
    const QImage image = grey16(source);
    if (sum.isEmpty())
        sum.fill(0, m_width * m_height);
    quint32* out = sum.data();
    // Saturation is counted only for exposures; the exposure sum is recognised by its address.
    const bool exposure = &sum == &m_exposureSum;
    for (int y = 0; y < m_height; ++y) {
        const quint16* line = reinterpret_cast<const quint16*>(image.constScanLine(y));
        quint32* row = out + size_t(y) * size_t(m_width);
        for (int x = 0; x < m_width; ++x) {
            row[x] += line[x];
            if (exposure && line[x] >= saturationLevel)
                ++m_saturatedInExposures;
        }
    }
    ++count;
    return true;
}

bool FlatFieldCalibration::addExposure(const QImage& image, QString* error)
{
    return add(m_exposureSum, m_exposures, image, error);
}

bool FlatFieldCalibration::addDark(const QImage& image, QString* error)
{
    return add(m_darkSum, m_darks, image, error);
}

bool FlatFieldCalibration::addAcquisition(const QString& sidecarPath, QString* error)
{
    QString why;
    auto failed = [error, &why]() {
        if (error)
            *error = why;
        return false;
    };
    QByteArray bytes;
    if (!readPlainFile(sidecarPath, SidecarLimits::maxBytes, &bytes, &why))
        return failed();
    // A byte-order mark or any NUL byte is taken to mean UTF-16.
    const bool utf16 = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") || bytes.contains('\0');
    const QVeltraSectionMap sections =
        QVeltraHelper::readIni(utf16 ? ParameterFile::decodeUtf16(bytes) : ParameterFile::decodeUtf8(bytes));
    const QVeltraKeyMap acquisition = sections.value(Sidecar::Acquisition);
    // The images are taken from beside the sidecar by their file name only,
    // wherever the stored path points: the rebuild tool does the same.
    const QDir folder = QFileInfo(sidecarPath).absoluteDir();
    // The first sidecar that states a sensor type sets it; later sidecars are not compared with
    // it.
    if (m_sensorType.isEmpty())
        m_sensorType = sections.value(Sidecar::Sensor).value(Sidecar::Type).toString().trimmed();
    const QString raw = acquisition.value(Sidecar::FileBin).toString().trimmed();
    if (raw.isEmpty()) {
        why = QStringLiteral("\"%1\" names no raw image").arg(sidecarPath);
        return failed();
    }
    QImage exposure;
    QString problem;
    if (!loadImage(folder, raw, &exposure, &why))
        return failed();
    if (!addExposure(exposure, &problem)) {
        why = QStringLiteral("\"%1\": %2").arg(raw, problem);
        return failed();
    }
    const QString black = acquisition.value(Sidecar::FileBlack).toString().trimmed();
    // The dark image is optional, and the exposure above stays counted either way.
    if (black.isEmpty())
        return true;
    QImage dark;
    if (!loadImage(folder, black, &dark, &why))
        return failed();
    if (!addDark(dark, &problem)) {
        why = QStringLiteral("\"%1\": %2").arg(black, problem);
        return failed();
    }
    return true;
}

FlatFieldCalibration::Result FlatFieldCalibration::compute() const
{
    Result result;
    result.exposures = m_exposures;
    result.darks = m_darks;
    // With too few exposures the result carries only the counts and this problem, with no image.
    if (m_exposures < minimumExposures) {
        result.problems << QStringLiteral("%1 exposures; at least %2 are needed").arg(m_exposures).arg(minimumExposures);
        return result;
    }

    // The average exposure less the average dark, per pixel.
    const qint64 pixels = qint64(m_width) * m_height;
    std::vector<float> flat(size_t(pixels), 0.0f);
    std::vector<float> exposureLevel(size_t(pixels), 0.0f);
    for (qint64 i = 0; i < pixels; ++i) {
        const float exposure = float(m_exposureSum[int(i)]) / float(m_exposures);
        // With no darks, nothing is subtracted.
        const float dark = m_darks > 0 ? float(m_darkSum[int(i)]) / float(m_darks) : 0.0f;
        exposureLevel[size_t(i)] = exposure;
        // Clamped at zero where the dark is brighter than the exposure.
        flat[size_t(i)] = std::max(0.0f, exposure - dark);
    }

    // The mean over the pixels that are neither dead nor saturated: a first mean
    // of all pixels, then again without those far from it.
    double sum = 0;
    for (float v : flat)
        sum += v;
    // This first mean still includes the outliers it is used to find.
    double mean = sum / double(pixels);
    sum = 0;
    qint64 good = 0;
    qint64 dead = 0;
    qint64 saturated = 0;
    std::vector<char> bad(size_t(pixels), 0);
    for (qint64 i = 0; i < pixels; ++i) {
        const float v = flat[size_t(i)];
        const bool isSaturated = exposureLevel[size_t(i)] >= float(saturationLevel);
        // A pixel is bad when saturated or too far from the first mean. With a mean of 20000 and a
        // deadDeviation of 0.2, values below 16000 or above 24000 are marked.
        if (isSaturated || std::fabs(v - mean) > deadDeviation * mean) {
            bad[size_t(i)] = 1;
            ++dead;
            // Saturated pixels are also counted as dead, so saturated never exceeds dead.
            saturated += isSaturated;
        } else {
            sum += v;
            ++good;
        }
    }
    // The trimmed mean uses good pixels only; if there are none, it is 0.
    mean = good > 0 ? sum / double(good) : 0.0;
    result.mean = mean;
    result.deadPixels = dead;
    result.saturatedPixels = saturated;

    // Evenness: the mean of each of 8 × 8 blocks against the whole mean.
    double spread = 0;
    for (int by = 0; by < kBlocks; ++by) {
        for (int bx = 0; bx < kBlocks; ++bx) {
            // Integer division splits the image into nearly equal strips with no gaps. With a
            // width of 1001, block 0 covers 0 to 125 and block 7 covers 875 to 1001.
            const int x0 = m_width * bx / kBlocks, x1 = m_width * (bx + 1) / kBlocks;
            const int y0 = m_height * by / kBlocks, y1 = m_height * (by + 1) / kBlocks;
            double blockSum = 0;
            qint64 blockCount = 0;
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    const size_t i = size_t(y) * size_t(m_width) + size_t(x);
                    if (!bad[i]) {
                        blockSum += flat[i];
                        ++blockCount;
                    }
                }
            }
            // Blocks with no good pixel are skipped. Spread is the largest relative departure of
            // any block mean from the whole mean.
            if (blockCount > 0 && mean > 0)
                spread = std::max(spread, std::fabs(blockSum / double(blockCount) - mean) / mean);
        }
    }
    result.spreadPercent = spread * 100.0;

    // Both levels are fractions of full 16-bit scale, 65535.
    if (mean < minimumLevel * 65535.0)
        result.problems << QStringLiteral("the exposures are too faint (mean %1 counts, at least %2 needed)")
                               .arg(mean, 0, 'f', 0).arg(minimumLevel * 65535.0, 0, 'f', 0);
    // Also refused when more than one in a thousand of all exposure pixel readings were saturated.
    // For example, 1000 × 1000 pixels over 10 exposures allows at most 10000.
    if (mean > maximumLevel * 65535.0 || m_saturatedInExposures > pixels * m_exposures / 1000)
        result.problems << QStringLiteral("the exposures are saturated (mean %1 counts, %2 saturated pixels)")
                               .arg(mean, 0, 'f', 0).arg(m_saturatedInExposures);
    if (spread > maximumBlockSpread)
        result.problems << QStringLiteral("the exposures are not uniform (a region departs %1 % from the mean)")
                               .arg(spread * 100.0, 0, 'f', 0);
    if (double(dead) > maximumDeadShare * double(pixels))
        result.problems << QStringLiteral("%1 dead pixels, more than %2 % of the sensor")
                               .arg(dead).arg(maximumDeadShare * 100.0);

    // Dead pixels get the mean: the correction leaves them as they are and the
    // dead-pixel correction deals with them.
    QImage image(m_width, m_height, QImage::Format_Grayscale16);
    if (image.isNull()) {
        result.problems << QStringLiteral("out of memory");
        return result;
    }
    // Every written value is clamped to 1 to 65535, so no pixel of the image is 0.
    const quint16 meanCounts = quint16(std::clamp(std::lround(mean), 1l, 65535l));
    for (int y = 0; y < m_height; ++y) {
        quint16* line = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            const size_t i = size_t(y) * size_t(m_width) + size_t(x);
            line[x] = bad[i] ? meanCounts : quint16(std::clamp(std::lround(flat[i]), 1l, 65535l));
        }
    }
    result.image = image;
    return result;
}

bool FlatFieldCalibration::write(const Result& result, const QString& folder, const QDateTime& when, QString* error)
{
    auto failed = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    // No file is written for a result whose usable() fails, and the problems are joined into the
    // error.
    if (!result.usable())
        return failed(QStringLiteral("the calibration did not pass its checks: ") + result.problems.join(QStringLiteral("; ")));
    if (!QDir().mkpath(folder))
        return failed(QStringLiteral("the folder \"%1\" cannot be created").arg(folder));

    // The record first: a record that names a newer calibration than the image
    // is harmless, an image without its record would be untraceable.
    const QString recordPath = QDir(folder).filePath(QStringLiteral("ffc.ini"));
    QString record;
    record += QStringLiteral("[FLATFIELD]\r\n");
    // The time is written in UTC, ISO form, both here and in the image's description.
    record += QStringLiteral("Created=%1\r\n").arg(when.toUTC().toString(Qt::ISODate));
    record += QStringLiteral("Exposures=%1\r\n").arg(result.exposures);
    record += QStringLiteral("Darks=%1\r\n").arg(result.darks);
    record += QStringLiteral("Width=%1\r\nHeight=%2\r\n").arg(result.image.width()).arg(result.image.height());
    record += QStringLiteral("Mean=%1\r\n").arg(result.mean, 0, 'f', 1);
    record += QStringLiteral("BlockSpreadPercent=%1\r\n").arg(result.spreadPercent, 0, 'f', 2);
    record += QStringLiteral("DeadPixels=%1\r\n").arg(result.deadPixels);
    record += QStringLiteral("SaturatedPixels=%1\r\n").arg(result.saturatedPixels);
    // Written like every file of the module: a fresh file renamed over the
    // name, never through a link planted under it, every byte checked.
    QString reason;
    if (!SafeFile::writeFile(recordPath, record.toUtf8(), &reason))
        return failed(QStringLiteral("\"%1\" cannot be written: %2").arg(recordPath, reason));

    const QString imagePath = QDir(folder).filePath(QStringLiteral("ffc.tif"));
    SafeFile imageFile(imagePath);
    if (!imageFile.open(QIODevice::WriteOnly))
        return failed(QStringLiteral("\"%1\" cannot be written: %2").arg(imagePath, imageFile.errorString()));
    QImage image = result.image;
    image.setText(QStringLiteral("Description"),
                  QStringLiteral("KRIX flat-field calibration, %1 from %2 exposures and %3 dark images")
                      .arg(when.toUTC().toString(Qt::ISODate)).arg(result.exposures).arg(result.darks));
    QImageWriter writer(&imageFile, "tif");
    if (!writer.write(image)) {
        // On a failed encode the file is discarded, so nothing partial replaces an existing
        // ffc.tif.
        imageFile.discard();
        return failed(QStringLiteral("\"%1\" cannot be written: %2").arg(imagePath, writer.errorString()));
    }
    // Only commit puts the new file under its name; a failure here is reported like a write error.
    if (!imageFile.commit())
        return failed(QStringLiteral("\"%1\" cannot be written: %2").arg(imagePath, imageFile.errorString()));
    return true;
}
