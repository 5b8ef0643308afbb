#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

#include "acquisition/setjournal.h"

// Sets of the image folder that the rebuild tool never completed: an NFT and
// the raw image it names lie there, but no NFO (the tool was killed by a
// session end or a power cut, or never started). The tool writes the NFO last,
// so a set without one is unfinished whatever else it holds.
//
// The folder may be shared with the practice's group: only this user's own sets
// are taken, those in the user's journal (SetJournal) whose NFT is still the
// one written. Every other set without NFO is left alone and reported.
class UnfinishedSets : public QObject
{
    Q_OBJECT
public:
    struct Set
    {
        QString nftPath;     // absolute
        QString sensorType;  // SENSOR/Type, the calibration subfolder
        QDateTime written;   // the NFT's last change
    };

    struct Found
    {
        QVector<Set> sets;   // this user's own unfinished sets, by NFT name
        int refused = 0;     // other sets without NFO, left alone
        QStringList refusals; // "<NFT>: <why>" for the first maxNamedRefusals of them
        int leftoversRemoved = 0; // stale temporary files and folders of ours
        int outputsRemoved = 0;   // what scan()'s clean-up removed
    };
    static constexpr int maxNamedRefusals = 20;

    explicit UnfinishedSets(QObject* parent = nullptr);
    ~UnfinishedSets() override;

    // The folder's unfinished sets that are this user's own, by NFT name; the
    // journal's entries of sets found complete go. An own set is a plain file
    // `<uuid>.NFT` of this user, noted in the journal with its very bytes, whose
    // FileBIN (and FileBLACK, when it names one) is the set's own image beside
    // it, a plain file of this user.
    static Found find(const QString& folder, const SetJournal& journal = SetJournal());

    // Whether the NFT is still one of this user's own unfinished sets (looked
    // at again just before its rebuild starts); *why says why not.
    static bool isOwnSet(const QString& nftPath, const SetJournal& journal, QString* why = nullptr);

    // Temporary files that a writer of ours killed midway left in the folder
    // (named as SafeFile names them, for a file of a set), and the DICOM
    // object's scratch folders: removed when they are this user's own and
    // older than an hour. Returns how many went.
    static int removeStaleTemporaries(const QString& folder, const QDateTime& now = QDateTime::currentDateTime());
    static constexpr int staleTemporarySeconds = 3600;

    // find() and removeStaleTemporaries() in a thread of their own, followed
    // by `cleanUp` (which removes the rebuild tool's ended output files and
    // says how many): a folder of many thousand images (or on a slow share)
    // must not hold the window. found() follows on this object's thread; a
    // scan still running when this object goes is left to end.
    void scan(const QString& folder, std::function<int()> cleanUp = {});
    bool isScanning() const { return m_scanning; }

signals:
    void found(const QString& folder, const UnfinishedSets::Found& result);

private:
    bool m_scanning = false;
};

Q_DECLARE_METATYPE(UnfinishedSets::Set)
Q_DECLARE_METATYPE(UnfinishedSets::Found)
