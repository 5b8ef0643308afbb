/*
 * Finds this user's unfinished sets in an image folder and clears what killed writers left there.
 * find() lists the folder once and takes each NFT without a same-named NFO (case ignored) through
 * checkSet(). checkSet() tests, in order, the set name, the journal entry, the NFT's own bytes
 * against the journal's digest, and then the images the NFT names. find() also drops journal
 * entries of sets found complete, and of sets of this folder whose NFT has been gone longer than
 * the grace time. scan() runs find(), removeStaleTemporaries() and the caller's clean-up as one
 * job off the window's thread, then emits found().
 */
#include "acquisition/unfinishedsets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <limits>

#include "core/offthread.h"
#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "core/rebuildarguments.h"
#include "core/sidecarkeys.h"
#include "platform/folderfile.h"
#include "platform/safefile.h"

namespace {

// A set's entry stays while its NFT may still be on its way into the folder.
constexpr int kEntryGraceSeconds = 3600;
// A scratch folder name is this 11-character prefix followed by exactly six ASCII letters or
// digits, 17 characters in all.
const QLatin1String kScratchPrefix(".krixdicom-");
constexpr int kScratchRandomLength = 6;

// The image a sidecar key names must be the set's own, beside the NFT, a plain
// file of this user: "<uuid><tail>.tif" or ".png".
bool ownImage(const QDir& dir, const QVeltraKeyMap& acquisition, QLatin1String key, const QString& stem,
              const QString& what, QString* why)
{
    // Only the bare file name is compared, and the comparison is case-sensitive, so "<set>.TIF" is
    // refused. At most 200 characters of the stored value are quoted in the reason.
    const QString stored = acquisition.value(key).toString().trimmed();
    const QString name = Sidecar::bareFileName(stored);
    if (name != stem + QLatin1String(".tif") && name != stem + QLatin1String(".png")) {
        *why = QStringLiteral("its %1 \"%2\" is not the set's own image").arg(what, stored.left(200));
        return false;
    }
    Platform::FolderFileRules rules;
    // Images have no size limit, but like the NFT they must be plain files of this user.
    rules.maxSize = std::numeric_limits<qint64>::max();
    rules.ownedByUser = true;
    QString problem;
    if (!Platform::isFolderFile(dir.filePath(name), rules, &problem)) {
        *why = QStringLiteral("its %1 %2: %3").arg(what, name, problem);
        return false;
    }
    return true;
}

// On success the three fields of *set are filled; on failure *why holds the first failed test and
// *set is left untouched.
bool checkSet(const QDir& dir, const QString& nftName, const SetJournal::Entry* entry, UnfinishedSets::Set* set,
              QString* why)
{
    const QString base = QFileInfo(nftName).completeBaseName();
    if (!SetJournal::isSetName(base)) {
        *why = QStringLiteral("its name is none that this module gives a set");
        return false;
    }
    if (!entry) {
        *why = QStringLiteral("this user's journal of sets has no entry for it (written by someone else, or too "
                              "long ago)");
        return false;
    }
    const QString nftPath = dir.absoluteFilePath(nftName);
    Platform::FolderFileRules rules;
    rules.maxSize = SidecarLimits::maxBytes;
    rules.ownedByUser = true;
    QByteArray bytes;
    QString problem;
    // The NFT is read under the sidecar size limit and the same ownership rule; any result other
    // than Read refuses the set with the reader's own reason.
    if (Platform::readFolderFile(nftPath, rules, &bytes, &problem) != Platform::FolderFileResult::Read) {
        *why = problem;
        return false;
    }
    // The digest covers the exact bytes, so any change to the NFT after this user's module wrote
    // it refuses the set.
    if (SetJournal::digest(bytes) != entry->nftDigest) {
        *why = QStringLiteral("it is no longer the NFT this user's module wrote");
        return false;
    }
    const QVeltraSectionMap sections = QVeltraHelper::readIni(ParameterFile::decodeUtf16(bytes));
    const QVeltraKeyMap acquisition = sections.value(Sidecar::Acquisition);
    if (!ownImage(dir, acquisition, Sidecar::FileBin, base, QStringLiteral("raw image"), why))
        return false;
    // FileBLACK is optional. When it is empty the set has no dark image; otherwise it must name
    // "<set>_blk.tif" or ".png".
    if (!acquisition.value(Sidecar::FileBlack).toString().trimmed().isEmpty()
        && !ownImage(dir, acquisition, Sidecar::FileBlack, base + QLatin1String("_blk"), QStringLiteral("dark image"),
                     why))
        return false;
    set->nftPath = nftPath;
    set->sensorType = sections.value(Sidecar::Sensor).value(Sidecar::Type).toString();
    set->written = QFileInfo(nftPath).lastModified();
    return true;
}

bool isScratchFolderName(const QString& name)
{
    if (name.size() != kScratchPrefix.size() + kScratchRandomLength || !name.startsWith(kScratchPrefix))
        return false;
    // The test of unicode() below 128 is needed because isLetterOrNumber() alone would also accept
    // letters and digits outside ASCII.
    for (int i = kScratchPrefix.size(); i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (c.unicode() >= 128 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

} // namespace

UnfinishedSets::UnfinishedSets(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<UnfinishedSets::Found>();
}

UnfinishedSets::~UnfinishedSets() = default;

// An empty folder name, or a folder that does not exist, gives an empty result and leaves the
// journal untouched.
UnfinishedSets::Found UnfinishedSets::find(const QString& folder, const SetJournal& journal)
{
    Found found;
    if (folder.isEmpty())
        return found;
    const QDir dir(folder);
    // A folder that cannot be read says nothing about the sets it holds.
    if (!dir.exists())
        return found;
    // Hidden and system files are listed too, and the lower-cased names serve every lookup of a
    // companion file.
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QSet<QString> names;
    for (const QString& entry : entries)
        names.insert(entry.toLower());

    // A working copy of the journal: complete sets are taken out of it below, so the later sweep
    // never looks at them again.
    QHash<QString, SetJournal::Entry> journaled = journal.entries();
    for (const QString& name : entries) {
        if (!name.endsWith(QLatin1String(".nft"), Qt::CaseInsensitive))
            continue;
        const QString base = QFileInfo(name).completeBaseName();
        if (names.contains(base.toLower() + QLatin1String(".nfo"))) {
            // Complete: its entry has served.
            if (journaled.remove(base) > 0)
                journal.remove(base);
            continue;
        }
        const auto entry = journaled.constFind(base);
        Set set;
        QString why;
        if (checkSet(dir, name, entry == journaled.constEnd() ? nullptr : &entry.value(), &set, &why)) {
            found.sets.append(set);
            continue;
        }
        ++found.refused;
        // Every refusal is counted, but only the first 20 are named.
        if (found.refusals.size() < maxNamedRefusals)
            found.refusals << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(dir.absoluteFilePath(name)), why);
    }

    // Sets of this folder that are gone (removed by hand or by the host) need
    // their entry no more, once they had time to appear.
    const QString here = dir.absolutePath();
    // The grace time is counted in UTC. A journal entry is dropped only when it belongs to this
    // folder, is older than an hour, and its lower-cased "<key>.nft" is absent from the listing.
    const QDateTime settled = QDateTime::currentDateTimeUtc().addSecs(-kEntryGraceSeconds);
    for (auto it = journaled.cbegin(); it != journaled.cend(); ++it) {
        if (it->imageFolder == here && it->written < settled && !names.contains(it.key() + QLatin1String(".nft")))
            journal.remove(it.key());
    }
    journal.prune();
    return found;
}

// Looks up the single entry for this NFT instead of copying all entries; *why stays empty when the
// set is own.
bool UnfinishedSets::isOwnSet(const QString& nftPath, const SetJournal& journal, QString* why)
{
    const QFileInfo nft(nftPath);
    SetJournal::Entry entry;
    const bool journaled = journal.entry(nft.completeBaseName(), &entry);
    Set set;
    QString reason;
    const bool own = checkSet(nft.absoluteDir(), nft.fileName(), journaled ? &entry : nullptr, &set, &reason);
    if (why)
        *why = reason;
    return own;
}

int UnfinishedSets::removeStaleTemporaries(const QString& folder, const QDateTime& now)
{
    if (folder.isEmpty())
        return 0;
    // Worked example: with now at 12:00, only entries last changed before 11:00 are candidates.
    // The count grows by one for each entry that removeLeftover() reports as removed.
    const QDateTime before = now.addSecs(-staleTemporarySeconds);
    int removed = 0;
    const QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (isScratchFolderName(name)) {
            removed += Platform::removeLeftover(folder, name, Platform::Leftover::Folder, before) ? 1 : 0;
            continue;
        }
        // Every file of a set, the rebuild tool's outputs included, starts with
        // the set's name.
        const QString finalName = SafeFile::finalNameOfTemporary(name);
        // Only temporaries whose final name begins with a set name are taken, which covers names
        // such as "<set>_blk.tif". Every other temporary in the folder is left alone.
        if (!finalName.isEmpty() && SetJournal::isSetName(finalName.left(36)))
            removed += Platform::removeLeftover(folder, name, Platform::Leftover::File, before) ? 1 : 0;
    }
    return removed;
}

// m_scanning is true from this call until the result arrives. The worker captures the folder and
// the clean-up by value and calls find() with a default SetJournal.
void UnfinishedSets::scan(const QString& folder, std::function<int()> cleanUp)
{
    m_scanning = true;
    OffThread::run(
        this,
        [folder, cleanUp] {
            Found result = find(folder);
            result.leftoversRemoved = removeStaleTemporaries(folder);
            if (cleanUp)
                result.outputsRemoved = cleanUp();
            return result;
        },
        [this, folder](const Found& result) {
            m_scanning = false;
            emit found(folder, result);
        },
        QThread::LowPriority);
}
