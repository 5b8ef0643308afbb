#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QThread;
class QVeltraNEV5UParameters;
class PacsOutboxWorker;

// The store queue towards the PACS. Every DICOM object the rebuild tool makes
// is copied into a folder of the user's own (the outbox) with a small state
// file beside it (attempts, next attempt, last error), and a worker thread
// sends it with C-STORE. Only an acknowledged store removes an entry; a
// failure is tried again after a pause that doubles from firstPause up to
// maxPause. The outbox is read again at every start, so nothing waiting is
// lost when the module closes or the computer stops. The window thread never
// waits for the network: connecting and every answer of the peer have their
// time limits, in the worker.
//
// Two modules of the same user share the outbox; a lock file lets only one of
// them send, so that no entry goes out twice. The other only adds entries.
//
// The DICOM library is loaded by the worker, the first time it sends.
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
    static constexpr int connectTimeoutSeconds = 10;
    static constexpr int answerTimeoutSeconds = 30;

    explicit PacsOutbox(const QString& folder, const Pauses& pauses = Pauses::fromEnvironment(),
                        QObject* parent = nullptr);
    ~PacsOutbox() override;

    // The user's outbox: "KRIX-PACS-outbox" in VELTRA of the generic data folder.
    static QString defaultFolder();
    static Peer peerFromSettings(QVeltraNEV5UParameters& store);
    // Why the peer cannot be used (a title, the host or the port), empty when it can.
    static QString peerProblem(const Peer& peer);

    // Starts the worker with this peer (again when the settings change).
    void setPeer(const Peer& peer);

    // After a rebuild run: the object its NFO names (ACQUISITION/FileDICOM),
    // taken only from beside the NFO under its own name, is copied into the
    // outbox. Empty when done or when the run made none; else the problem.
    QString addFromRun(const QString& nftPath);
    // Before a run with an object starts: noted in the outbox, so that an
    // object the run makes after this module has ended is still taken in (by
    // the next start's worker). Empty when noted, else the problem.
    QString expectRun(const QString& nftPath);
    // A run that ended without an object.
    void forgetRun(const QString& nftPath);
    // Copies one object file into the outbox under the acquisition's UUID.
    QString add(const QString& objectPath, const QString& uuid);

    QString folder() const { return m_folder; }

    // C-ECHO, for the settings dialog's button; blocks for at most the time limits.
    static QString testConnection(const Peer& peer);

    // "3 images waiting for the PACS: connection refused", empty when none waits.
    static QString statusText(int waiting, const QString& lastError);

signals:
    void logLine(const QString& line);
    void logAdvancedLine(const QString& line);
    // What waits and why (from the worker, after every pass).
    void statusChanged(int waiting, const QString& lastError);

private:
    void kick();

    QString m_folder;
    QThread* m_thread = nullptr;
    PacsOutboxWorker* m_worker = nullptr;
};
