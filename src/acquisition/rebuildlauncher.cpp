#include "acquisition/rebuildlauncher.h"

#include "acquisition/calibrationfolder.h"
#include "acquisition/rebuildworker.h"
#include "acquisition/setjournal.h"
#include "acquisition/unfinishedsets.h"
#include "config/qveltranev5uparameters.h"
#include "core/qveltrahelper.h"
#include "platform/outputlock.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QThread>
#include <QTimer>

namespace {

const QString kWarning = QStringLiteral("KRIXRbld: warning: ");
const QString kError = QStringLiteral("KRIXRbld: error: ");
const QLatin1String kOutputPrefix("KRIXRbld-");
const QLatin1String kOutputSuffix(".txt");
// QTemporaryFile draws as many letters or digits as the template has X.
constexpr int kOutputRandomLength = 6;

// QProcess kills a program that still runs when it is destroyed. A rebuild
// must finish whatever happens to the module, so the module lets go of it
// first: the process is then no longer ours to wait for, and it writes into a
// file, not into a pipe that would break when the module has gone.
class ToolProcess : public QProcess
{
public:
    using QProcess::QProcess;
    void letGo() { setProcessState(QProcess::NotRunning); }
};

QString shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Starts the tool's processes and watches them, on a thread of its own:
// starting a process costs the calling thread tens of milliseconds (the fork
// and the wait for the program to be executed), which the window thread has no
// time for. What became of each run goes back to the launcher by ended().
//
// The images of the session go to a worker (RebuildWorker) started ahead of
// them; a run of its own per image is what remains when the tool cannot serve
// (a script in its place, an older tool), and for the unfinished sets.
class ToolStarter : public QObject
{
    Q_OBJECT
public:
    explicit ToolStarter(int hangMilliseconds) : m_hangMilliseconds(hangMilliseconds) {}

    void start(quint64 id, const QString& program, const QStringList& arguments, const QString& workingDirectory,
               const QString& outputFile)
    {
        auto* process = new ToolProcess(this);
        process->setProgram(program);
        process->setArguments(arguments);
        process->setWorkingDirectory(workingDirectory);
        process->setStandardInputFile(QProcess::nullDevice());
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardOutputFile(outputFile);
        m_processes.insert(process, id);
        connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                [this, process](int exitCode, QProcess::ExitStatus status) {
                    end(process, exitCode, status == QProcess::CrashExit, QString());
                });
        connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                end(process, -1, false, process->errorString());
        });
        // Whether the program could be started is told by errorOccurred.
        process->start();
    }

    // Through the worker when the program serves, else a run of its own.
    void submit(quint64 id, const QString& program, const QStringList& arguments, const QString& workingDirectory,
                const QString& outputFile)
    {
        if (!prepare(program, workingDirectory)) {
            start(id, program, arguments, workingDirectory, outputFile);
            return;
        }
        m_jobs.insert(id, Job{program, arguments, workingDirectory, outputFile});
        m_worker->submit(RebuildWorker::Job{id, arguments});
    }

    // Starts the worker for program unless it runs already; false when
    // program is not to be served by one.
    bool prepare(const QString& program, const QString& workingDirectory)
    {
        m_workerFolder = workingDirectory;
        if (m_worker && m_worker->program() == program)
            return true;
        if (m_oneRunEach.contains(program) || !RebuildWorker::canServe(program))
            return false;
        if (m_worker) {
            // Another program now: the old worker finishes what it has.
            m_worker->disconnect(this);
            m_worker->letGo();
            delete m_worker;
            m_worker = nullptr;
        }
        auto* worker = new RebuildWorker(program, workingDirectory, m_hangMilliseconds, this);
        QString error;
        if (!worker->start(&error)) {
            delete worker;
            emit workerNote(QStringLiteral("No rebuild worker: no file for its messages (%1); each image gets a run "
                                           "of its own.").arg(error), false);
            return false;
        }
        m_worker = worker;
        connect(worker, &RebuildWorker::answered, this, [this](quint64 id, int exitCode, const QByteArray& output) {
            m_failuresInARow = 0;
            m_jobs.remove(id);
            emit ended(id, exitCode, false, QString(), output, true);
        });
        connect(worker, &RebuildWorker::stopped, this, [this, worker](const RebuildWorker::Stop& stop) {
            workerStopped(worker, stop);
        });
        emit workerNote(QStringLiteral("Rebuild worker started: %1 --serve").arg(QDir::toNativeSeparators(program)), true);
        return true;
    }

    void setHangBound(int milliseconds) { m_hangMilliseconds = milliseconds; }

    // The module closes: the runs still going are left to finish by
    // themselves, and the worker with the jobs it was given.
    void letAllGo()
    {
        if (m_worker) {
            m_worker->disconnect(this);
            m_worker->letGo();
            delete m_worker;
            m_worker = nullptr;
        }
        for (auto it = m_processes.begin(); it != m_processes.end(); ++it) {
            auto* process = static_cast<ToolProcess*>(it.key());
            process->disconnect(this);
            if (process->state() != QProcess::NotRunning)
                process->letGo();
            delete process;
        }
        m_processes.clear();
    }

    // After this many workers in a row lost without a job done, the images
    // get a run of their own for the rest of the session.
    static constexpr int maxFailuresInARow = 3;

signals:
    // output: what the run said, when it came with the end (a worker's
    // answer); otherwise it is in the run's file.
    void ended(quint64 id, int exitCode, bool crashed, const QString& startError, const QByteArray& output,
               bool hasOutput);
    // A worker that stopped while the module runs; culprit is the job it was
    // on (0: none).
    void workerLost(quint64 culprit, const QString& reason);
    void workerNote(const QString& line, bool advanced);

private:
    struct Job
    {
        QString program;
        QStringList arguments;
        QString workingDirectory;
        QString outputFile;
    };

    void workerStopped(RebuildWorker* worker, const RebuildWorker::Stop& stop)
    {
        if (worker != m_worker)
            return;
        m_worker = nullptr;
        worker->disconnect(this);
        worker->deleteLater();
        const QString program = worker->program();
        QList<RebuildWorker::Job> rest = stop.unanswered;
        if (!stop.served) {
            // An older tool, or something else in its place.
            m_oneRunEach.insert(program);
            emit workerNote(QStringLiteral("The rebuild tool does not serve as a worker (%1): each image gets a run "
                                           "of its own.").arg(stop.reason), true);
        } else {
            ++m_failuresInARow;
            const quint64 culprit = rest.isEmpty() ? 0 : rest.first().id;
            emit workerLost(culprit, stop.reason);
            if (culprit != 0) {
                rest.removeFirst();
                m_jobs.remove(culprit);
                emit ended(culprit, -1, true, QString(), stop.messages, true);
            }
            if (m_failuresInARow >= maxFailuresInARow) {
                m_oneRunEach.insert(program);
                emit workerNote(QStringLiteral("The rebuild worker was lost %1 times in a row: each image gets a run "
                                               "of its own from now on.").arg(m_failuresInARow), false);
            }
        }
        for (const RebuildWorker::Job& job : qAsConst(rest)) {
            const Job given = m_jobs.take(job.id);
            submit(job.id, given.program, given.arguments, given.workingDirectory, given.outputFile);
        }
        // Ahead of the next image again.
        if (!m_worker && stop.served && !m_oneRunEach.contains(program))
            prepare(program, m_workerFolder);
    }

    void end(QProcess* process, int exitCode, bool crashed, const QString& startError)
    {
        const auto found = m_processes.find(process);
        if (found == m_processes.end())
            return; // told twice (an error, then finished)
        const quint64 id = found.value();
        m_processes.erase(found);
        process->disconnect(this);
        process->deleteLater();
        emit ended(id, exitCode, crashed, startError, QByteArray(), false);
    }

    QHash<QProcess*, quint64> m_processes;
    int m_hangMilliseconds;
    RebuildWorker* m_worker = nullptr;
    QHash<quint64, Job> m_jobs;
    QSet<QString> m_oneRunEach;
    QString m_workerFolder;
    int m_failuresInARow = 0;
};

RebuildLauncher::RebuildLauncher(QObject* parent) : QObject(parent) {}

RebuildLauncher::~RebuildLauncher()
{
    if (m_starter) {
        // After the starts still on their way: every run asked for is started,
        // then let go.
        QMetaObject::invokeMethod(m_starter, &ToolStarter::letAllGo, Qt::BlockingQueuedConnection);
        m_starterThread->quit();
        m_starterThread->wait();
        delete m_starter;
    }
    // On Windows the files stay while the tools write into them; elsewhere they
    // go now and the tools' lines with them.
    for (const Run& run : qAsConst(m_runs))
        delete run.output;
}

QString RebuildLauncher::failureTitle()
{
    return tr("Rebuild");
}

QString RebuildLauncher::outputFileTemplate()
{
    return QDir(QDir::tempPath()).filePath(kOutputPrefix + QString(kOutputRandomLength, QLatin1Char('X'))
                                           + kOutputSuffix);
}

bool RebuildLauncher::isOutputFileName(const QString& fileName)
{
    if (fileName.size() != kOutputPrefix.size() + kOutputRandomLength + kOutputSuffix.size()
        || !fileName.startsWith(kOutputPrefix) || !fileName.endsWith(kOutputSuffix))
        return false;
    for (int i = kOutputPrefix.size(); i < kOutputPrefix.size() + kOutputRandomLength; ++i) {
        const QChar c = fileName.at(i);
        if (c.unicode() >= 128 || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

int RebuildLauncher::removeEndedOutputs(const QString& tempFolder, const QStringList& keep, const QDateTime& now)
{
    const QDir folder(tempFolder);
    const QDateTime before = now.addSecs(-outputSettleSeconds);
    int removed = 0;
    const QStringList names = folder.entryList({kOutputPrefix + QLatin1Char('*') + kOutputSuffix},
                                               QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        const QString path = folder.absoluteFilePath(name);
        if (isOutputFileName(name) && !keep.contains(path))
            removed += Platform::removeEndedOutput(path, before) ? 1 : 0;
    }
    return removed;
}

RebuildArguments RebuildLauncher::arguments(QVeltraNEV5UParameters& store, const QRect& windowFrame, int orientation,
                                            const QString& nftPath, const QString& calibrationFolder)
{
    const OutputOptions options = store.outputOptions();

    RebuildArguments a;
    a.hostMode = store.hostMode;
    a.gamma = store.intValue(Setting::Gamma);
    a.brightness = store.intValue(Setting::Brightness);
    a.contrast = store.intValue(Setting::Contrast);
    a.filterLevel = store.intValue(Setting::FilterLevel);
    a.filterValue = store.intValue(Setting::FilterValue);
    a.showPreview = store.boolValue(Setting::ShowPreview);
    a.showThumbnails = store.boolValue(Setting::ShowThumbnails);
    a.thumbnailX = windowFrame.center().x();
    a.thumbnailY = windowFrame.bottom();
    a.outBin = options.binFormat();
    a.outRaw = options.rawFormat();
    a.out8 = options.eightBitFormat();
    a.out16 = options.sixteenBitFormat();
    a.outNfo = options.nfoFormat();
    a.outDicom = store.boolValue(Setting::DicomEnabled) ? 1 : 0;
    a.languageOverride = store.languageOverride();
    a.savedLanguage = store.savedLanguage();
    a.nftPath = nftPath;
    a.calibrationFolder = calibrationFolder;
    a.subtractDark = store.boolValue(Setting::SubtractDark);
    a.applyFFC = store.boolValue(Setting::ApplyFFC);
    a.correctDeads = store.boolValue(Setting::CorrectDeads);
    a.applyMedian = store.boolValue(Setting::ApplyMedian);
    a.orientation = orientation;
    a.adjustFFC = store.boolValue(Setting::AdjustFFC);
    a.blur = store.boolValue(Setting::Blur);
    return a;
}

void RebuildLauncher::startStarter()
{
    if (m_starter)
        return;
    m_starterThread = new QThread(this);
    m_starterThread->setObjectName(QStringLiteral("Rebuild starts"));
    m_starter = new ToolStarter(m_hangMilliseconds);
    m_starter->moveToThread(m_starterThread);
    connect(m_starter, &ToolStarter::ended, this, &RebuildLauncher::runEnded);
    connect(m_starter, &ToolStarter::workerLost, this, &RebuildLauncher::workerLost);
    connect(m_starter, &ToolStarter::workerNote, this, [this](const QString& line, bool advanced) {
        if (advanced)
            emit logAdvancedLine(line);
        else
            emit logLine(QStringLiteral("[bold,darkOrange]%1").arg(line));
    });
    m_starterThread->start();
}

void RebuildLauncher::prepare()
{
    const QString program = m_program.isEmpty() ? RebuildArguments::toolPath() : m_program;
    if (program.isEmpty())
        return;
    startStarter();
    QMetaObject::invokeMethod(
        m_starter,
        [starter = m_starter, program, folder = QVeltraHelper::baseDirectory().absolutePath()] {
            starter->prepare(program, folder);
        },
        Qt::QueuedConnection);
}

void RebuildLauncher::setWorkerHangBound(int milliseconds)
{
    m_hangMilliseconds = milliseconds;
    if (m_starter)
        QMetaObject::invokeMethod(m_starter, [starter = m_starter, milliseconds] { starter->setHangBound(milliseconds); },
                                  Qt::QueuedConnection);
}

void RebuildLauncher::workerLost(quint64 culprit, const QString& reason)
{
    const auto found = m_runs.constFind(culprit);
    if (found == m_runs.constEnd()) {
        emit logLine(QStringLiteral("[bold,darkOrange]The rebuild worker stopped: %1. A fresh one takes the next "
                                    "image.").arg(reason));
        return;
    }
    emit logLine(QStringLiteral("[bold,red]The rebuild worker stopped while working on %1: %2. That set has no NFO "
                                "until the next start completes it; a fresh worker takes the next image.")
                     .arg(shown(found->nftPath), reason));
}

QStringList RebuildLauncher::start(QVeltraNEV5UParameters& store, const QString& nftPath, const QString& sensorType,
                                   int orientation)
{
    return launch(store, nftPath, sensorType, false, orientation);
}

QStringList RebuildLauncher::launch(QVeltraNEV5UParameters& store, const QString& nftPath, const QString& sensorType,
                                    bool recovery, int orientation)
{
    QStringList problems;
    const QString program = m_program.isEmpty() ? RebuildArguments::toolPath() : m_program;
    if (program.isEmpty())
        return problems;
    const QString nft = QFileInfo(nftPath).absoluteFilePath();
    // Only the look for unfinished sets needs to know; once it is over, the
    // set would only grow with every acquisition of the session.
    if (!m_recoveryOver)
        m_started.insert(nft);

    const CalibrationFolder calibration = CalibrationFolder::prepare(sensorType);
    if (!calibration.problem().isEmpty())
        problems << calibration.problem();
    const Placement placement = m_placement ? m_placement() : Placement();
    const int turn = orientation >= 0 ? orientation : placement.orientation;
    const RebuildArguments a = arguments(store, placement.windowFrame, turn, nft, calibration.path());

    Run run;
    run.nftPath = nft;
    run.recovery = recovery;
    run.output = new QTemporaryFile(outputFileTemplate());
    if (!run.output->open()) {
        const QString reason = run.output->errorString();
        delete run.output;
        const QString text = tr("The rebuild tool was not started for %1: no file for its messages in %2 (%3).")
                                 .arg(shown(nft), shown(QDir::tempPath()), reason);
        problems << text;
        notify(text);
        return problems;
    }

    startStarter();
    const quint64 id = ++m_lastRun;
    m_runs.insert(id, run);
    const QStringList list = a.toList();
    if (recovery)
        emit logLine(QStringLiteral("Rebuilding the unfinished set %1.").arg(shown(nft)));
    emit logAdvancedLine(QStringLiteral("%1 %2").arg(shown(program), list.join(QLatin1Char(' '))));
    // Returns at once; the run's end comes back by runEnded(). The tool opens
    // the file by its name; ours is needed again only when the run has ended.
    const QString outputFile = run.output->fileName();
    run.output->close();
    QMetaObject::invokeMethod(
        m_starter,
        [starter = m_starter, id, program, list, folder = QVeltraHelper::baseDirectory().absolutePath(), outputFile,
         recovery] {
            // The unfinished sets keep runs of their own, a few at a time:
            // the session's images do not queue behind them in the worker.
            if (recovery)
                starter->start(id, program, list, folder, outputFile);
            else
                starter->submit(id, program, list, folder, outputFile);
        },
        Qt::QueuedConnection);
    return problems;
}

void RebuildLauncher::logOutput(const QString& shortName, const QByteArray& output, bool* errorSeen,
                                QString* firstError)
{
    const QStringList lines = QString::fromLocal8Bit(output).split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        if (line.startsWith(kWarning)) {
            emit logLine(QStringLiteral("[darkOrange]Rebuild of %1: warning: %2").arg(shortName, line.mid(kWarning.size())));
        } else if (line.startsWith(kError)) {
            const QString text = line.mid(kError.size());
            if (!*errorSeen)
                *firstError = text;
            *errorSeen = true;
            emit logLine(QStringLiteral("[bold,red]Rebuild of %1: error: %2").arg(shortName, text));
        } else {
            emit logLine(QStringLiteral("Rebuild of %1: %2").arg(shortName, line));
        }
    }
}

void RebuildLauncher::runEnded(quint64 id, int exitCode, bool crashed, const QString& startError,
                               const QByteArray& toldOutput, bool hasOutput)
{
    auto found = m_runs.find(id);
    if (found == m_runs.end())
        return;
    const Run run = found.value();
    m_runs.erase(found);

    const QString name = shown(run.nftPath);
    QByteArray output = hasOutput ? toldOutput.left(int(maxOutputBytes)) : QByteArray();
    if (!hasOutput && run.output->open())
        output = run.output->read(maxOutputBytes);
    delete run.output;
    bool errorSeen = false;
    QString firstError;
    logOutput(QFileInfo(run.nftPath).fileName(), output, &errorSeen, &firstError);

    QString failure;
    if (!startError.isEmpty()) {
        failure = tr("The rebuild tool could not be started for %1: %2").arg(name, startError);
        exitCode = -1;
    } else if (crashed) {
        failure = tr("The rebuild tool ended abnormally while working on %1.").arg(name);
        exitCode = -1;
    } else if (exitCode != 0) {
        failure = tr("The rebuild tool failed on %1 (exit code %2).").arg(name).arg(exitCode);
        if (!firstError.isEmpty())
            failure += QLatin1Char('\n') + firstError;
    }

    if (failure.isEmpty()) {
        emit logLine(QStringLiteral("Rebuild of %1 finished (exit code 0).").arg(name));
    } else {
        emit logLine(QStringLiteral("[bold,red]%1").arg(QString(failure).replace(QLatin1Char('\n'), QLatin1Char(' '))));
        notify(failure + QLatin1String("\n\n")
               + tr("The host program receives no NFO for this image. The log KRIX.log tells more."));
    }
    // A set whose NFO is there is complete: it needs its journal entry no more.
    const QFileInfo nft(run.nftPath);
    if (QFileInfo::exists(nft.absoluteDir().filePath(nft.completeBaseName() + QLatin1String(".NFO"))))
        SetJournal().remove(nft.completeBaseName());
    emit finished(run.nftPath, exitCode);
    if (run.recovery)
        startWaiting();
}

void RebuildLauncher::notify(const QString& text)
{
    if (!m_notifier)
        return;
    if (m_notifying) {
        // A message is on the screen already: one more would pile up on it.
        ++m_pendingFailures;
        return;
    }
    m_notifying = true;
    m_notifier(failureTitle(), text);
    while (m_pendingFailures > 0) {
        const int more = m_pendingFailures;
        m_pendingFailures = 0;
        m_notifier(failureTitle(), tr("%1 more rebuilds failed meanwhile; the log KRIX.log tells which.").arg(more));
    }
    m_notifying = false;
}

void RebuildLauncher::completeUnfinished(QVeltraNEV5UParameters& store, const QString& folder)
{
    if (m_recoveryAsked)
        return;
    m_recoveryAsked = true;
    m_recoveryStore = &store;
    // The session starts: the worker too, ahead of its first image.
    prepare();
    if (!m_finder) {
        m_finder = new UnfinishedSets(this);
        connect(m_finder, &UnfinishedSets::found, this, &RebuildLauncher::takeFound);
    }
    // The output files of this module's own runs are read when they end.
    QStringList ours;
    for (const Run& run : qAsConst(m_runs))
        ours << QFileInfo(run.output->fileName()).absoluteFilePath();
    m_finder->scan(folder, [tempFolder = QDir::tempPath(), ours] { return removeEndedOutputs(tempFolder, ours); });
}

void RebuildLauncher::takeFound(const QString& scanned, const UnfinishedSets::Found& found)
{
    if (found.refused > 0) {
        emit logLine(QStringLiteral("[bold,darkOrange]%1 set(s) in %2 have no NFO but are not this user's own, or "
                                    "were changed since: they are left alone.")
                         .arg(found.refused)
                         .arg(shown(scanned)));
        for (const QString& refusal : found.refusals)
            emit logAdvancedLine(QStringLiteral("Left alone: %1").arg(refusal));
        if (found.refused > found.refusals.size())
            emit logAdvancedLine(QStringLiteral("Left alone: %1 more.").arg(found.refused - found.refusals.size()));
    }
    if (found.leftoversRemoved > 0)
        emit logAdvancedLine(QStringLiteral("%1 stale temporary file(s) of killed writers removed from %2.")
                                 .arg(found.leftoversRemoved)
                                 .arg(shown(scanned)));
    if (found.outputsRemoved > 0)
        emit logAdvancedLine(QStringLiteral("%1 message file(s) of ended rebuilds removed from %2.")
                                 .arg(found.outputsRemoved)
                                 .arg(shown(QDir::tempPath())));
    int fresh = 0;
    const QDateTime now = QDateTime::currentDateTime();
    for (const UnfinishedSets::Set& set : found.sets) {
        // Sets this module started meanwhile are on their way.
        if (m_started.contains(set.nftPath))
            continue;
        ++fresh;
        const qint64 age = set.written.msecsTo(now);
        if (age >= 0 && age < m_settle) {
            ++m_deferred;
            QTimer::singleShot(int(m_settle - age), this, [this, set] {
                --m_deferred;
                m_waiting.enqueue(set);
                startWaiting();
            });
            continue;
        }
        m_waiting.enqueue(set);
    }
    if (fresh > 0)
        emit logLine(QStringLiteral("[bold]%1 set(s) in %2 have no NFO: they are rebuilt.").arg(fresh).arg(shown(scanned)));
    startWaiting();
}

void RebuildLauncher::startWaiting()
{
    int recovering = 0;
    for (const Run& run : qAsConst(m_runs))
        recovering += run.recovery ? 1 : 0;
    while (recovering < maxRecoveryRuns && !m_waiting.isEmpty()) {
        const UnfinishedSets::Set set = m_waiting.dequeue();
        const QString& nft = set.nftPath;
        const QString& sensorType = set.sensorType;
        // Completed meanwhile, by a run of ours or by hand: nothing to do.
        if (m_started.contains(nft) || QFileInfo::exists(QDir(QFileInfo(nft).absolutePath())
                                                               .filePath(QFileInfo(nft).completeBaseName() + QLatin1String(".NFO"))))
            continue;
        // Looked at again as it is now: the folder may have changed since the scan.
        QString why;
        if (!UnfinishedSets::isOwnSet(nft, SetJournal(), &why)) {
            emit logLine(QStringLiteral("[bold,darkOrange]The unfinished set %1 is left alone: %2").arg(shown(nft), why));
            continue;
        }
        const int before = m_runs.size();
        for (const QString& problem : launch(*m_recoveryStore, nft, sensorType, true))
            emit logLine(QStringLiteral("[bold,red]%1").arg(problem));
        if (m_runs.size() == before) {
            // No tool to run: the others would not fare better.
            m_waiting.clear();
            break;
        }
        ++recovering;
    }
    if (m_waiting.isEmpty() && recovering == 0 && m_deferred == 0) {
        m_recoveryOver = true;
        m_started.clear();
        emit recoveryDone();
    }
}

#include "rebuildlauncher.moc"
