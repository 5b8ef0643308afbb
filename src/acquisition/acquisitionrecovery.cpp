/*
 * Keeps an image that could not be stored in its image folder, together with its sidecar, in a
 * recovery folder, and later moves such sets to that image folder. keep writes the raw image, the
 * dark image when there is one, and finally the NFT. It records the target folder and the
 * orientation in the Recovery section of the NFT. completePending reads each kept NFT and copies
 * the image, then the dark image, then a rewritten NFT into the target. It notes the set in the
 * SetJournal before the NFT appears there. The kept files are deleted only after every copy has
 * succeeded; otherwise whatever was written to the target is removed again.
 */
#include "acquisition/acquisitionrecovery.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "acquisition/setjournal.h"
#include "acquisition/tiffwriter.h"
#include "core/parameterfile.h"
#include "core/sidecarkeys.h"
#include "platform/safefile.h"

namespace {

// A kept sidecar is ours and small; anything larger is not one.
constexpr qint64 kMaxSidecar = 64 * 1024 * 1024;

// Translates under the context name "AcquisitionRecovery", since the class declared in the header
// is not a QObject with its own tr.
QString tr(const char* text)
{
    return QCoreApplication::translate("AcquisitionRecovery", text);
}

QString native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Returns an empty array with error set when the file cannot be opened or exceeds limit. The size
// is checked before reading, so an oversized file is never loaded. An empty file also yields an
// empty array but leaves error untouched, so callers can tell the two apart.
QByteArray readAll(const QString& path, qint64 limit, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return QByteArray();
    }
    if (file.size() > limit) {
        *error = QStringLiteral("larger than %1 bytes").arg(limit);
        return QByteArray();
    }
    return file.readAll();
}

// The kept file that the stored path names, looked for in the recovery folder
// only: a kept sidecar never sends us elsewhere.
QString keptFile(const QDir& folder, const QString& storedPath)
{
    // Only the last path component is kept. For example, "D:/images/abc.tif" or "../x/abc.tif"
    // both become "<recovery>/abc.tif". An empty name, from an empty path or one ending in a
    // separator, yields an empty result, which callers treat as "no file".
    const QString name = QFileInfo(storedPath).fileName();
    return name.isEmpty() ? QString() : folder.filePath(name);
}

} // namespace

QString AcquisitionRecovery::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .absoluteFilePath(QStringLiteral("VELTRA/KRIX/Recovery"));
}

AcquisitionRecovery::AcquisitionRecovery(const QString& folder)
    : m_folder(QDir(folder).absolutePath())
{
}

AcquisitionRecovery::Kept AcquisitionRecovery::keep(const AcquisitionWriter::Result& result, const QImage& image,
                                                    const QImage& black, const QString& imageFolder,
                                                    int orientation) const
{
    Kept kept;
    // Every early return goes through this, so a failed keep always carries both texts with ok
    // still false.
    auto failed = [&](const QString& reason) {
        kept.logLine = tr("The image that could not be stored in %1 could not be kept in %2 either: %3. It is lost.")
                           .arg(native(imageFolder), native(m_folder), reason);
        kept.message = tr("The image could not be kept elsewhere either (%1); it is lost.").arg(reason);
        return kept;
    };
    if (image.isNull())
        return failed(tr("the driver delivered no image"));
    if (!QDir().mkpath(m_folder))
        return failed(tr("the folder cannot be created"));
    // Patient data: the folder is the user's own.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QString baseName = result.baseName;
    // The writer's base name is kept so the set keeps its name. A fresh UUID is used instead when
    // the writer found no name, or when a set kept earlier already uses this one, so that no kept
    // set is ever overwritten.
    if (baseName.isEmpty() || AcquisitionWriter::baseNameTaken(m_folder, baseName))
        baseName = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
    const QString stem = QDir(m_folder).filePath(baseName);

    QStringList errors;
    // Reads SENSOR/PixelSize, so the kept TIFF carries the same resolution the writer would have
    // given it.
    const double scale = AcquisitionWriter::pixelSize(result.sections);
    const QString imagePath = AcquisitionWriter::saveImage(image, stem, errors, scale);
    if (imagePath.isEmpty())
        return failed(errors.join(QLatin1Char(' ')));
    QVeltraSectionMap sections = result.sections;
    // FileBin now names the kept copy. FileBlack is dropped so the sidecar never names the dark
    // image of the failed attempt; it is set again only if the dark image is stored here. A dark
    // image that fails to save does not stop the keep.
    sections[Sidecar::Acquisition].insert(Sidecar::FileBin, imagePath);
    sections[Sidecar::Acquisition].remove(Sidecar::FileBlack);
    QString blackPath;
    if (!black.isNull()) {
        blackPath = AcquisitionWriter::saveImage(black, stem + QStringLiteral("_blk"), errors, scale);
        if (!blackPath.isEmpty())
            sections[Sidecar::Acquisition].insert(Sidecar::FileBlack, blackPath);
    }
    // completePending reads these two values back and removes the section before the NFT goes to
    // the image folder.
    sections[Sidecar::Recovery].insert(Sidecar::ImageFolder, QDir(imageFolder).absolutePath());
    sections[Sidecar::Recovery].insert(Sidecar::Orientation, QString::number(orientation));

    kept.nftPath = stem + QStringLiteral(".NFT");
    QString reason;
    // The NFT is written last. If it fails, the images just written are removed, so the recovery
    // folder holds no image without its sidecar.
    if (!SafeFile::writeFile(kept.nftPath, AcquisitionWriter::nftBytes(QVeltraHelper::writeIni(sections)), &reason)) {
        QFile::remove(imagePath);
        if (!blackPath.isEmpty())
            QFile::remove(blackPath);
        kept.nftPath.clear();
        return failed(reason);
    }
    kept.ok = true;
    kept.logLine = tr("The image that could not be stored in %1 is kept in %2 (%3); it is stored there with its "
                      "sidecar once the folder can be written again.")
                       .arg(native(imageFolder), native(m_folder), baseName);
    kept.message = tr("The image was kept in %1.\nIt is stored in the image folder once that folder can be written "
                      "again.")
                       .arg(native(m_folder));
    return kept;
}

AcquisitionRecovery::Outcome AcquisitionRecovery::completePending() const
{
    Outcome outcome;
    const QDir recovery(m_folder);
    // A recovery folder that was never created means nothing was kept: the outcome is empty with
    // pending 0.
    if (!recovery.exists())
        return outcome;
    // Sidecars are handled in name order, each on its own: a failing set moves on to the next with
    // continue.
    const QStringList sidecars = recovery.entryList({QStringLiteral("*.NFT")}, QDir::Files, QDir::Name);
    for (const QString& name : sidecars) {
        const QString keptNft = recovery.filePath(name);
        QString error;
        const QByteArray bytes = readAll(keptNft, kMaxSidecar, &error);
        QVeltraSectionMap sections = QVeltraHelper::readIni(ParameterFile::decodeUtf16(bytes));
        const QString target = sections.value(Sidecar::Recovery).value(Sidecar::ImageFolder).toString();
        const QString keptImage =
            keptFile(recovery, sections.value(Sidecar::Acquisition).value(Sidecar::FileBin).toString());
        // A sidecar that is unreadable or empty, names no target, or whose image is absent from
        // the recovery folder is neither counted nor touched.
        if (bytes.isEmpty() || target.isEmpty() || keptImage.isEmpty() || !QFileInfo(keptImage).isFile()) {
            // Not a set of ours: left where it is for a person to look at.
            continue;
        }
        // The target is still missing: the set stays kept, is counted as pending and is tried
        // again on a later call.
        if (!QFileInfo(target).isDir()) {
            ++outcome.pending;
            continue;
        }
        const QString keptBlack =
            keptFile(recovery, sections.value(Sidecar::Acquisition).value(Sidecar::FileBlack).toString());

        // For "abc.NFT" this gives "abc". It is replaced by a fresh UUID when the target already
        // holds a file under that name.
        QString baseName = QFileInfo(name).completeBaseName();
        if (AcquisitionWriter::baseNameTaken(target, baseName))
            baseName = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower();
        const QDir folder(target);
        QStringList written;
        // Builds the target name from base name, suffix and the kept file's extension; kept
        // "abc.png" with suffix "_blk" becomes "<base>_blk.png". The error is cleared first so an
        // earlier copy's text is not taken for this one. Each path written is added to written for
        // the rollback.
        auto copy = [&](const QString& from, const QString& suffix) -> QString {
            error.clear();
            const QString to = folder.absoluteFilePath(baseName + suffix + QLatin1Char('.') + QFileInfo(from).suffix());
            const QByteArray data = readAll(from, qint64(1) << 31, &error);
            if (data.isEmpty() && error.isEmpty())
                error = tr("empty file");
            if (!error.isEmpty() || !SafeFile::writeFile(to, data, &error))
                return QString();
            written << to;
            return to;
        };
        bool ok = true;
        const QString image = copy(keptImage, QString());
        ok = !image.isEmpty();
        // The sidecar now names the copies in the target. A stale FileBlack is dropped, so the
        // dark image is named only when it was copied.
        sections[Sidecar::Acquisition].insert(Sidecar::FileBin, image);
        sections[Sidecar::Acquisition].remove(Sidecar::FileBlack);
        // A dark image that the sidecar names but that is missing from the recovery folder is left
        // out without failing the set. A dark image that fails to copy fails the whole set.
        if (ok && !keptBlack.isEmpty() && QFileInfo(keptBlack).isFile()) {
            const QString blackPath = copy(keptBlack, QStringLiteral("_blk"));
            ok = !blackPath.isEmpty();
            sections[Sidecar::Acquisition].insert(Sidecar::FileBlack, blackPath);
        }
        // The orientation is read before the Recovery section is removed, because the NFT in the
        // image folder must not carry that section.
        const int orientation = sections.value(Sidecar::Recovery).value(Sidecar::Orientation).toInt();
        sections.remove(Sidecar::Recovery);
        const QString nftPath = folder.absoluteFilePath(baseName + QStringLiteral(".NFT"));
        // Failing to note the set in the journal is only logged. If the NFT write then fails, the
        // journal entry is removed again.
        const SetJournal journal;
        if (ok) {
            // Noted among this user's sets before the NFT appears, as the writer does.
            const QByteArray nft = AcquisitionWriter::nftBytes(QVeltraHelper::writeIni(sections));
            QString reason;
            if (!journal.add(baseName, target, nft, &reason))
                outcome.logLines << SetJournal::notNotedText(nftPath, reason);
            ok = SafeFile::writeFile(nftPath, nft, &error);
            if (ok)
                written << nftPath;
            else
                journal.remove(baseName);
        }
        // Everything copied into the target is removed, so the target holds no half set. The kept
        // files stay and the set counts as pending.
        if (!ok) {
            for (const QString& path : qAsConst(written))
                QFile::remove(path);
            ++outcome.pending;
            outcome.logLines << tr("The image kept in %1 could not be stored in %2 yet: %3")
                                    .arg(native(keptNft), native(target), error);
            continue;
        }
        // The kept files are deleted only now, after the NFT exists in the target.
        QFile::remove(keptNft);
        QFile::remove(keptImage);
        if (!keptBlack.isEmpty())
            QFile::remove(keptBlack);
        // The caller receives the new NFT path, SENSOR/Type and the orientation it needs to start
        // the rebuild.
        outcome.completed << Completed{nftPath, sections.value(Sidecar::Sensor).value(Sidecar::Type).toString(),
                                       orientation};
        outcome.logLines << tr("The image kept in %1 is now stored in %2 as %3.")
                                .arg(native(m_folder), native(target), baseName);
    }
    return outcome;
}
