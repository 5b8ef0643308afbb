#include "acquisition/rebuildworker.h"

#include "acquisition/rebuildlauncher.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryFile>
#include <QTimer>

namespace {

// QProcess kills a program still running when it is destroyed; a worker the
// module lets go of must finish its jobs.
class WorkerProcess : public QProcess
{
public:
    using QProcess::QProcess;
    void letGo() { setProcessState(QProcess::NotRunning); }
};

// Written jobs wait in the pipe; this is how long the module's close waits at
// most for them to be taken by the system.
constexpr int kFlushMilliseconds = 3000;

} // namespace

RebuildWorker::RebuildWorker(const QString& program, const QString& workingDirectory, int hangMilliseconds,
                             QObject* parent)
    : QObject(parent), m_program(program), m_workingDirectory(workingDirectory), m_hangMilliseconds(hangMilliseconds)
{
}

RebuildWorker::~RebuildWorker()
{
    if (m_process && m_process->state() != QProcess::NotRunning)
        letGo();
    delete m_messages;
}

bool RebuildWorker::canServe(const QString& program)
{
    QFile file(program);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(2) != "#!";
}

bool RebuildWorker::start(QString* error)
{
    m_messages = new QTemporaryFile(RebuildLauncher::outputFileTemplate(), this);
    if (!m_messages->open()) {
        *error = m_messages->errorString();
        return false;
    }
    m_messages->close();

    auto* process = new WorkerProcess(this);
    m_process = process;
    process->setProgram(m_program);
    process->setArguments({QStringLiteral("--serve")});
    process->setWorkingDirectory(m_workingDirectory);
    process->setStandardErrorFile(m_messages->fileName());
    connect(process, &QProcess::readyReadStandardOutput, this, &RebuildWorker::readAnswers);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this](int exitCode, QProcess::ExitStatus status) {
                if (!m_killReason.isEmpty())
                    processEnded(m_killReason);
                else if (status == QProcess::CrashExit)
                    processEnded(QStringLiteral("it ended abnormally"));
                else
                    processEnded(QStringLiteral("it ended with exit code %1").arg(exitCode));
            });
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            processEnded(QStringLiteral("it could not be started: %1").arg(m_process->errorString()));
    });
    m_hang = new QTimer(this);
    m_hang->setSingleShot(true);
    connect(m_hang, &QTimer::timeout, this, [this] {
        // Ours to stop while the module runs: the jobs behind go to a fresh one.
        m_killReason = m_served ? QStringLiteral("it gave no answer within %1 s").arg(m_hangMilliseconds / 1000.0)
                                : QStringLiteral("it did not say it serves within %1 s").arg(m_hangMilliseconds / 1000.0);
        m_process->kill();
    });
    process->start(QIODevice::ReadWrite);
    // Until it says it serves, it is watched as if it had a job.
    m_hang->start(m_hangMilliseconds);
    return true;
}

void RebuildWorker::submit(const Job& job)
{
    m_unanswered << job;
    const QJsonObject message{{QStringLiteral("id"), double(job.id)},
                              {QStringLiteral("arguments"), QJsonArray::fromStringList(job.arguments)}};
    m_process->write(Platform::frame(QJsonDocument(message).toJson(QJsonDocument::Compact)));
    if (m_served && m_unanswered.size() == 1)
        watchHead();
}

void RebuildWorker::watchHead()
{
    if (m_unanswered.isEmpty())
        m_hang->stop();
    else
        m_hang->start(m_hangMilliseconds);
}

void RebuildWorker::readAnswers()
{
    m_reader.append(m_process->readAllStandardOutput());
    bool foreign = m_reader.broken();
    for (const QByteArray& payload : m_reader.take()) {
        if (foreign)
            break;
        const QJsonObject answer = QJsonDocument::fromJson(payload).object();
        if (!m_served) {
            foreign = answer.value(QStringLiteral("serving")).toInt() != 1;
            if (foreign)
                break;
            m_served = true;
            watchHead();
            continue;
        }
        const quint64 id = quint64(answer.value(QStringLiteral("id")).toDouble(-1));
        if (m_unanswered.isEmpty() || m_unanswered.first().id != id)
            continue; // not one of ours; the hang bound catches a worker that lost its way
        m_unanswered.removeFirst();
        QByteArray output;
        for (const QJsonValue& line : answer.value(QStringLiteral("lines")).toArray())
            output += line.toString().toLocal8Bit() + '\n';
        watchHead();
        emit answered(id, answer.value(QStringLiteral("exit")).toInt(-1), output);
    }
    if ((foreign || m_reader.broken()) && m_killReason.isEmpty()) {
        // Not the tool's worker: it is stopped, and the jobs go elsewhere.
        m_killReason = QStringLiteral("it does not serve");
        m_process->kill();
    }
}

void RebuildWorker::processEnded(const QString& reason)
{
    if (m_stopped)
        return;
    m_stopped = true;
    m_hang->stop();
    if (m_process->state() == QProcess::NotRunning && m_process->bytesAvailable() > 0)
        readAnswers();
    Stop stop;
    stop.served = m_served;
    stop.reason = reason;
    stop.unanswered = m_unanswered;
    m_unanswered.clear();
    if (m_messages->open())
        stop.messages = m_messages->read(RebuildLauncher::maxOutputBytes);
    m_messages->close();
    emit stopped(stop);
}

void RebuildWorker::letGo()
{
    if (!m_process || m_stopped)
        return;
    m_stopped = true;
    m_hang->stop();
    m_process->disconnect(this);
    while (m_process->bytesToWrite() > 0 && m_process->waitForBytesWritten(kFlushMilliseconds)) {
    }
    static_cast<WorkerProcess*>(m_process)->letGo();
    // The pipes close with it: the end of its input tells the worker to end
    // once it has done what it was given.
    delete m_process;
    m_process = nullptr;
}
