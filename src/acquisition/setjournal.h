#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>

// The sets this user's module wrote into an image folder and whose rebuild has
// not been seen complete yet, one small entry each, in a folder of the user's
// own (mode 0700). An image folder is often shared by the practice's group:
// anyone of it can write an NFT there, or rewrite one. A set without NFO is
// completed by a later start only when its entry is here and its NFT still
// holds the very bytes written (their SHA-256 is in the entry); nothing of the
// shared folder can add an entry or change one.
//
// The entry is written, synced, before the NFT appears in the image folder. It
// goes once the set is complete (its NFO seen), and the journal is kept small:
// entries of sets never completed go after maxAgeDays, and the oldest when
// there are more than maxEntries.
class SetJournal
{
public:
    // "VELTRA/KRIX/Sets" in the user's generic data location (beside KRIX.log).
    static QString defaultFolder();

    explicit SetJournal(const QString& folder = defaultFolder());
    QString folder() const { return m_folder; }

    struct Entry
    {
        QString baseName;     // the set's UUID, the base name of its files
        QString imageFolder;  // absolute, where the set was written
        QByteArray nftDigest; // SHA-256 of the NFT's bytes as written
        QDateTime written;
    };

    // The form of the base names the module gives its sets: a UUID in lower case.
    static bool isSetName(const QString& baseName);
    static QByteArray digest(const QByteArray& nftBytes);

    // Notes a set about to be written into imageFolder with these NFT bytes.
    // False with *error when the entry could not be written: the set is then
    // not completed by a later start should its rebuild be cut short.
    bool add(const QString& baseName, const QString& imageFolder, const QByteArray& nftBytes,
             QString* error = nullptr) const;
    // Forgets a set: complete, or never written.
    void remove(const QString& baseName) const;
    // The entry of one set; false when there is none (or none readable).
    bool entry(const QString& baseName, Entry* found) const;
    // Every entry, by base name.
    QHash<QString, Entry> entries() const;
    // Removes the entries beyond the bounds, as of `now`.
    void prune(const QDateTime& now = QDateTime::currentDateTimeUtc()) const;

    // The log line for a set that could not be noted (translated).
    static QString notNotedText(const QString& nftPath, const QString& reason);

    static constexpr int maxEntries = 2000;
    static constexpr int maxAgeDays = 90;

private:
    QString entryPath(const QString& baseName) const;

    QString m_folder;
};
