#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

class QThread;
class QVeltraNEV5UParameters;
class PacsOutboxWorker;
class PacsSender;

// The store queue towards the PACS. Every DICOM object the rebuild tool makes
// is copied into a folder of the user's own (the outbox) with a small state
// file beside it (attempts, refusals, next attempt, last error), and sent with
// C-STORE. Only an acknowledged store removes an entry. The outbox is read
// again at every start, so nothing waiting is lost when the module closes or
// the computer stops.
//
// Handing an object in is a transaction: a run is noted in the outbox before
// it starts ("<uuid>.run", the claim), and the claim goes only once the object
// and its state are written and synced in the outbox. Whatever step a kill
// interrupts, the next pass or the next start hands it in again; an object may
// reach the PACS twice, never not at all. Only this user's own plain file,
// beside its sidecar under the set's name and stating the set's SOP instance
// UID, is taken; anything else is refused with a log line and its claim dropped.
//
// What fails is told apart: no association (refused connection, timeout,
// rejected, dropped) holds the whole queue for a pause that doubles from
// firstMs up to maxMs; a PACS refusing one object (a failure status, or its
// SOP class not accepted) sets only that object aside for a pause of its own
// while the others go on. After maxRefusals refusals the object is moved into
// "refused" in the outbox and stays there, shown in the status, until someone
// moves it back (sent again) or deletes it.
//
// Nothing here blocks the window thread: every file of the outbox and of the
// image folder is read and written by the worker thread, and the network is
// used by a sender thread of its own, so that a slow PACS never holds up a
// hand-in. Connecting and every answer of the peer have their time limits.
//
// Two modules of the same user share the outbox; a lock file lets only one of
// them send, so that no entry goes out twice. The other only hands objects in.
//
// The DICOM library is loaded by the sender, the first time it sends.
class PacsOutbox : public QObject
{
    Q_OBJECT
public:
    struct Peer
    {
        QString ownAeTitle;
        QString pacsAeTitle;
        QString host;
        int port = 104;
    };
    struct Pauses
    {
        int firstMs = 5000;
        int maxMs = 15 * 60 * 1000;
        // KRIX_PACS_RETRY_MS="first[,max]" shortens them (tests).
        static Pauses fromEnvironment();
        int after(int attempts) const; // the pause after that many failed attempts
    };
    // What has not reached the PACS yet, and why.
    struct Status
    {
        int waiting = 0; // entries in the outbox
        QString waitingReason;
        int handIn = 0; // finished runs whose object could not be put in the outbox yet
        QString handInReason;
        int refused = 0; // set aside after maxRefusals refusals, in refusedFolder()
        QString refusedReason;
        QString refusedFolder;

        int total() const { return waiting + handIn + refused; }
        bool operator==(const Status& other) const;
        bool operator!=(const Status& other) const { return !(*this == other); }
    };
    static constexpr int connectTimeoutSeconds = 10;
    static constexpr int answerTimeoutSeconds = 30;
    // Refusals of one object by the PACS before it is set aside for good.
    static constexpr int maxRefusals = 5;
    // The largest object taken from the image folder.
    static constexpr qint64 maxObjectBytes = 256 * 1024 * 1024;

    explicit PacsOutbox(const QString& folder, const Pauses& pauses = Pauses::fromEnvironment(),
                        QObject* parent = nullptr);
    ~PacsOutbox() override;

    // The user's outbox: "KRIX-PACS-outbox" in VELTRA of the generic data folder.
    static QString defaultFolder();
    // Where objects the PACS refused are kept: "refused" in the outbox.
    static QString refusedFolder(const QString& outbox);
    static Peer peerFromSettings(QVeltraNEV5UParameters& store);
    // Why the peer cannot be used (a title, the host or the port), empty when it can.
    static QString peerProblem(const Peer& peer);

    // Starts sending with this peer (again when the settings change).
    void setPeer(const Peer& peer);

    // Before a run with an object starts: the claim, so that the object is
    // handed in even when the run ends after this module (by the next start).
    // runExpected follows once it is written (or could not be: then said in
    // the log); the run should start only then.
    void expectRun(const QString& nftPath);
    // After a run: its object (the NFO's ACQUISITION/FileDICOM, only from
    // beside the NFO under the set's own name) is handed in, in the worker.
    // Problems go to the log and the status.
    void addFromRun(const QString& nftPath);
    // A run that ended without an object.
    void forgetRun(const QString& nftPath);

    QString folder() const { return m_folder; }

    // C-ECHO, for the settings dialog's button; blocks for at most the time
    // limits. Empty when the PACS answered, else what went wrong in words.
    static QString testConnection(const Peer& peer);

    // "3 image(s) waiting for the PACS: no connection to the PACS (...)", empty
    // when nothing waits.
    static QString statusText(const Status& status);

signals:
    void logLine(const QString& line);
    void logAdvancedLine(const QString& line);
    // What waits and why (from the worker, after every pass).
    void statusChanged(const PacsOutbox::Status& status);
    // The run of expectRun(nftPath) is noted.
    void runExpected(const QString& nftPath);

private:
    QString m_folder;
    QThread* m_thread = nullptr;
    QThread* m_senderThread = nullptr;
    PacsOutboxWorker* m_worker = nullptr;
    PacsSender* m_sender = nullptr;
};

Q_DECLARE_METATYPE(PacsOutbox::Status)
Q_DECLARE_METATYPE(PacsOutbox::Peer)
