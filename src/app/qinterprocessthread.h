#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QString>
#include <QThread>

#include <atomic>

namespace KrixPlatform {
class Doorbell;
class InterProcessLock;
class SharedSegment;
} // namespace KrixPlatform

// The single-instance channel. The first start creates a named shared memory
// segment and reads it from this thread; a later start writes its command
// object into the segment as UTF-8 JSON text and waits until the instance has
// taken it. The segment holds the text followed by zero bytes, or only zero
// bytes when nothing is waiting.
//
// Around the segment, in a folder of the user's own (see
// KrixPlatform::userRuntimeFolder), lie the files the starts of one user meet
// by, all named after the segment's key:
//  - the key file, whose identity names the segment;
//  - "<key file>.instance": locked by the running instance for its whole life.
//    Whoever can lock it finds no living instance and becomes it; the lock goes
//    with its holder, also when it is killed. It holds the instance's process id;
//  - "<key file>.lock": locked by a writer while it fills the segment and by the
//    reader while it copies and clears it;
//  - "<key file>.bell": the doorbell a writer rings after writing; the reader
//    sleeps on it and costs nothing while nothing arrives.
// A writer waits for an empty segment before it writes, so that commands queue
// in the order they were written and none replaces another unseen. Every lock
// and every wait has a time limit.
class QInterProcessThread : public QThread
{
    Q_OBJECT

public:
    // What registerInstance did.
    enum class Registration {
        None,           // not registered (yet)
        Instance,       // this process is the running instance
        HandedOver,     // the running instance has taken the command
        NoInstance,     // a close command found no instance to close: nothing to do
        HandOverFailed  // the command did not reach a running instance: it is lost
    };

    // Room for any realistic command object; an older instance created 1024 bytes.
    static const int SegmentSize = 64 * 1024;
    // How long a start waits for the running instance to take its command
    // (and for its turn, when other starts queue before it).
    static const int HandOverTimeoutMs = 5000;

    explicit QInterProcessThread(QObject* parent = nullptr);
    ~QInterProcessThread() override;

    // True when this process has become the running instance, false when it
    // must end: see registration() for whether its command was taken.
    bool registerInstance(const QString& key, const QJsonDocument& command);
    Registration registration() const;
    // A start whose command did not reach the running instance must not end
    // as if it had.
    bool handOverFailed() const;
    // Why the hand-over failed, for the user; empty otherwise.
    QString failureMessage() const;

    void deliverCommandLine(const QString& text);

    // Ends the reading thread within about timeoutMs (it sleeps on the
    // doorbell, which this wakes); true when it ended.
    bool stop(int timeoutMs);

    // The command's text for the log: the values of the patient's and the
    // practitioner's keys are replaced, their keys stay. A text that is not a
    // command object is left out (it may hold anything).
    static QString textForLog(const QString& text);

signals:
    void commandLineReceived(const QString& text);

protected:
    void run() override;

private:
    enum class Step { Waiting, Taken };

    bool prepare(const QString& key);
    bool becomeInstance(const QByteArray& text, bool written);
    Step handOverStep(const QByteArray& text, bool* written);
    bool attachCurrentSegment();
    bool openSegment();
    void withdraw(const QByteArray& text);
    bool takeWaitingCommand();
    void keepChannelInPlace();
    void fail(const QString& message);
    void ringNow(bool always);

    KrixPlatform::SharedSegment* m_segment = nullptr;
    KrixPlatform::InterProcessLock* m_election = nullptr;
    KrixPlatform::InterProcessLock* m_lock = nullptr;
    KrixPlatform::Doorbell* m_bell = nullptr;
    QString m_folder;
    QString m_keyFile;
    Registration m_registration = Registration::None;
    QString m_failure;
    QElapsedTimer m_sinceRing;
    bool m_lockWarned = false;
    // Why a writer is still waiting, for its message when time runs out.
    enum class Holdup { NoSegment, Foreign, Locked, Busy, NotTaken } m_holdup = Holdup::NoSegment;
    // Set once a close command has been taken: later commands stay in the
    // segment for the next instance instead of reaching one that is ending.
    std::atomic<bool> m_closing{false};
};
