#pragma once

#include <QJsonDocument>
#include <QString>
#include <QThread>

class QSharedMemory;

// The single-instance channel. The first start creates a named shared memory
// segment and polls it from this thread; a later start writes its command
// object into the segment as UTF-8 JSON text and ends. The segment holds the
// text followed by zero bytes, or only zero bytes when nothing is waiting.
class QInterProcessThread : public QThread
{
    Q_OBJECT

public:
    // What the last successful call of registerInstance did.
    enum class Registration {
        None,           // not registered (yet)
        Instance,       // this process created the segment: it is the running instance
        HandedOver,     // the command was written for the running instance
        HandOverFailed  // the command could not be handed over: it is lost
    };

    // Room for any realistic command object; an older instance created 1024 bytes.
    static const int SegmentSize = 64 * 1024;

    explicit QInterProcessThread(QObject* parent = nullptr);
    ~QInterProcessThread() override;

    // True when this process has become the running instance, false when it
    // must end: see registration() for whether its command was handed over.
    bool registerInstance(const QString& key, const QJsonDocument& command);
    Registration registration() const;
    // A start whose command did not reach the running instance must not end
    // as if it had.
    bool handOverFailed() const;

    void deliverCommandLine(const QString& text);

signals:
    void commandLineReceived(const QString& text);

protected:
    void run() override;

private:
    bool ownerIsAlive() const;
    bool handOver(const QJsonDocument& command);
    void poll();

    QSharedMemory* m_segment = nullptr;
    Registration m_registration = Registration::None;
};
