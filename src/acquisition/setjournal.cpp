/*
 * Keeps one small text entry per set in a folder of the user's own. add writes a header line and
 * the folder, written and nft-sha256 lines through SafeFile, then prunes. entry reads one back
 * with a size limit and an ownership rule, and accepts it only with the exact header, a 32-byte
 * digest and a valid time. entries gathers every readable entry, while remove and prune delete
 * files. Base names are checked as lower-case UUIDs before any path is built from them.
 */
#include "acquisition/setjournal.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

#include "platform/folderfile.h"
#include "platform/safefile.h"

namespace {

const QByteArray kHeader = QByteArrayLiteral("KRIX set journal 1");
const QLatin1String kSuffix(".set");
// An entry is a few hundred bytes.
constexpr qint64 kMaxEntryBytes = 64 * 1024;

// The text after the first line that starts with key=, or an empty array when no line does. A key
// given twice keeps its first value.
QByteArray value(const QList<QByteArray>& lines, const QByteArray& key)
{
    const QByteArray prefix = key + '=';
    for (const QByteArray& line : lines) {
        if (line.startsWith(prefix))
            return line.mid(prefix.size());
    }
    return QByteArray();
}

} // namespace

QString SetJournal::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .absoluteFilePath(QStringLiteral("VELTRA/KRIX/Sets"));
}

SetJournal::SetJournal(const QString& folder) : m_folder(QDir(folder).absolutePath()) {}

bool SetJournal::isSetName(const QString& baseName)
{
    // 36 characters, with hyphens at 8, 13, 18 and 23 and lower-case hex elsewhere. For example
    // 123e4567-e89b-12d3-a456-426614174000 passes, and the same text in upper case fails.
    if (baseName.size() != 36)
        return false;
    for (int i = 0; i < baseName.size(); ++i) {
        const QChar c = baseName.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != QLatin1Char('-'))
                return false;
        } else if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')))) {
            return false;
        }
    }
    return true;
}

QByteArray SetJournal::digest(const QByteArray& nftBytes)
{
    return QCryptographicHash::hash(nftBytes, QCryptographicHash::Sha256);
}

QString SetJournal::entryPath(const QString& baseName) const
{
    return QDir(m_folder).filePath(baseName + kSuffix);
}

QString SetJournal::notNotedText(const QString& nftPath, const QString& reason)
{
    return QCoreApplication::translate("SetJournal",
                                       "The set %1 could not be noted among this user's sets (%2): should its "
                                       "rebuild be cut short, a later start does not complete it.")
        .arg(QDir::toNativeSeparators(nftPath), reason);
}

bool SetJournal::add(const QString& baseName, const QString& imageFolder, const QByteArray& nftBytes,
                     QString* error) const
{
    auto failed = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    if (!isSetName(baseName))
        return failed(QStringLiteral("\"%1\" is not a set's name").arg(baseName));
    if (!QDir().mkpath(m_folder))
        return failed(QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(m_folder)));
    // Which sets the user took is nobody else's business.
    QFile::setPermissions(m_folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QByteArray text = kHeader + '\n';
    // Percent-encoded, so a newline inside the folder path cannot split the entry's lines.
    text += "folder=" + QUrl::toPercentEncoding(QDir(imageFolder).absolutePath()) + '\n';
    text += "written=" + QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toLatin1() + '\n';
    text += "nft-sha256=" + digest(nftBytes).toHex() + '\n';
    // Synced: it is on the disk before the NFT is.
    QString reason;
    if (!SafeFile::writeFile(entryPath(baseName), text, &reason))
        return failed(reason);
    // Runs after the write, so the new entry counts toward maxEntries. It has the newest
    // modification time, so it sorts first and stays.
    prune();
    return true;
}

void SetJournal::remove(const QString& baseName) const
{
    if (isSetName(baseName))
        QFile::remove(entryPath(baseName));
}

bool SetJournal::entry(const QString& baseName, Entry* found) const
{
    if (!isSetName(baseName))
        return false;
    Platform::FolderFileRules rules;
    rules.maxSize = kMaxEntryBytes;
    rules.ownedByUser = true;
    QByteArray bytes;
    QString problem;
    // Any result other than Read counts as no entry: too large, not owned by the user, or missing.
    if (Platform::readFolderFile(entryPath(baseName), rules, &bytes, &problem) != Platform::FolderFileResult::Read)
        return false;
    const QList<QByteArray> lines = bytes.split('\n');
    if (lines.isEmpty() || lines.first() != kHeader)
        return false;
    Entry e;
    e.baseName = baseName;
    e.imageFolder = QUrl::fromPercentEncoding(value(lines, "folder"));
    e.written = QDateTime::fromString(QString::fromLatin1(value(lines, "written")), Qt::ISODateWithMs);
    e.nftDigest = QByteArray::fromHex(value(lines, "nft-sha256"));
    // A digest of another length or a time that does not parse rejects the whole entry. A missing
    // folder line only leaves imageFolder empty.
    if (e.nftDigest.size() != 32 || !e.written.isValid())
        return false;
    *found = e;
    return true;
}

QHash<QString, SetJournal::Entry> SetJournal::entries() const
{
    QHash<QString, Entry> all;
    const QStringList names = QDir(m_folder).entryList({QStringLiteral("*") + kSuffix}, QDir::Files);
    for (const QString& name : names) {
        Entry e;
        // chopped drops the four characters of ".set"; names that are no set names are then
        // refused by entry.
        const QString baseName = name.chopped(kSuffix.size());
        if (entry(baseName, &e))
            all.insert(baseName, e);
    }
    return all;
}

void SetJournal::prune(const QDateTime& now) const
{
    // By the entries' own times: the journal's folder is the user's alone.
    QFileInfoList files = QDir(m_folder).entryInfoList({QStringLiteral("*") + kSuffix}, QDir::Files, QDir::Time);
    // Sorted by modification time, newest first. With maxEntries at 2000, the 2001st file goes
    // whatever its age, and any file last modified more than 90 days before now goes too.
    const QDateTime oldest = now.addDays(-maxAgeDays);
    for (int i = 0; i < files.size(); ++i) {
        // Newest first: beyond the count, and the old ones, go.
        if (i >= maxEntries || files.at(i).lastModified() < oldest)
            QFile::remove(files.at(i).absoluteFilePath());
    }
}
