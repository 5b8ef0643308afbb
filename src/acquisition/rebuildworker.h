#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

#include "platform/framedpipe.h"

class QTemporaryFile;
class QTimer;

// One rebuild tool started ahead of the images as a worker (KRIXRbld --serve)
// and fed one job per image over a pipe: the images no longer wait for a
// program to start. Jobs run one after the other in the worker; each answer
// carries the exit code and the lines a run of its own would have had. Lives
// on the launcher's starter thread.
//
// The worker's standard error goes to a message file of the same form as a
// run's (RebuildLauncher::outputFileTemplate), which it marks in use while it
// runs. When the module closes, the worker is given no more jobs and is let go:
// it finishes the ones it has and ends, never killed.
class RebuildWorker : public QObject
{
    Q_OBJECT
public:
    struct Job
    {
        quint64 id = 0;
        QStringList arguments;
    };

    // Why the worker stopped, and the jobs it had not answered, in order.
    struct Stop
    {
        bool served = false;   // it had said it serves; false: it never did (an older tool)
        QString reason;        // for the log
        QByteArray messages;   // what it wrote on its standard error
        QList<Job> unanswered;
    };

    RebuildWorker(const QString& program, const QString& workingDirectory, int hangMilliseconds,
                  QObject* parent = nullptr);
    ~RebuildWorker() override;

    // Only the tool's executable is asked to serve: a script in its place (a
    // wrapper, a stand-in) is started once per image as it expects.
    static bool canServe(const QString& program);

    // Starts the worker; false with *error when there is no file for its messages.
    bool start(QString* error);
    // Queued behind the jobs given before.
    void submit(const Job& job);
    // The module closes: what was given is written, the worker is let go.
    void letGo();

    QString program() const { return m_program; }
    int pending() const { return m_unanswered.size(); }

signals:
    void answered(quint64 id, int exitCode, const QByteArray& output);
    // Emitted once; the worker is finished with and may be deleted then.
    void stopped(const RebuildWorker::Stop& stop);

private:
    void readAnswers();
    void processEnded(const QString& reason);
    void watchHead();

    QString m_program;
    QString m_workingDirectory;
    int m_hangMilliseconds;
    QProcess* m_process = nullptr;
    QTemporaryFile* m_messages = nullptr;
    QTimer* m_hang = nullptr;
    Platform::FrameReader m_reader;
    QList<Job> m_unanswered;
    bool m_served = false;
    bool m_stopped = false;
    QString m_killReason;
};

Q_DECLARE_METATYPE(RebuildWorker::Stop)
