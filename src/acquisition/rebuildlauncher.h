#pragma once

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QQueue>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

#include "acquisition/unfinishedsets.h"
#include "core/rebuildarguments.h"

class QTemporaryFile;
class QThread;
class ToolStarter;
class QVeltraNEV5UParameters;

// The acquisition side of the rebuild tool: what it is told about one
// acquisition, taken from the settings store, starting it, and what became of
// each run.
//
// Every run is watched: its exit status and every line it prints reach the
// log (logLine), and a run that fails is shown to the user through the
// notifier. The tool prints "KRIXRbld: warning: ..." and "KRIXRbld: error: ..."
// lines; they are logged in colour. Its output goes to a file of its own
// rather than a pipe, so that a run outlives the module: when the launcher is
// destroyed (the module closes) the runs still going are left to finish by
// themselves, never killed. The processes are started and watched on a thread
// of the launcher's own, so that starting one never holds the window thread;
// everything the launcher tells comes from the thread it lives in.
//
// The session's images do not wait for a program to start: they go, one job
// each, to a worker (RebuildWorker, the tool in its serving mode) started
// ahead of the first one and answering with what a run of its own would have
// told. A worker that crashes, is killed or hangs costs the set it was on its
// NFO (logged and shown as a crashed run; the next start's look for
// unfinished sets completes it) and the next images go to a fresh one. When
// the tool cannot serve, each image gets a run of its own as before.
//
// At start the image folder's sets whose NFO is missing (a rebuild killed by a
// session end or a power cut) are rebuilt, a few at a time (completeUnfinished):
// this user's own sets only (UnfinishedSets); the others are reported and left
// alone. The same look removes what killed writers and runs left behind: stale
// temporary files in the image folder and the output files of ended runs.
class RebuildLauncher : public QObject
{
    Q_OBJECT
public:
    // Where the module's window is and how the sensor lies, read when a run
    // starts: the thumbnail's anchor and the rotation.
    struct Placement
    {
        QRect windowFrame;   // frameGeometry(), screen coordinates
        int orientation = 0; // SensorOrientation of the orientation widget
    };
    typedef std::function<Placement()> PlacementSource;
    // Shows a failure to the user (a message box). Never called again while
    // it is still showing one: failures in the meantime are summed up after it.
    typedef std::function<void(const QString& title, const QString& text)> Notifier;

    explicit RebuildLauncher(QObject* parent = nullptr);
    ~RebuildLauncher() override;

    void setPlacementSource(PlacementSource source) { m_placement = std::move(source); }
    void setNotifier(Notifier notifier) { m_notifier = std::move(notifier); }
    // The program to start; by default the tool in the base directory
    // (RebuildArguments::toolPath()), looked up at every start.
    void setProgram(const QString& program) { m_program = program; }

    // The settings of the store, the frame of the main window and the
    // orientation widget's value.
    static RebuildArguments arguments(QVeltraNEV5UParameters& store, const QRect& windowFrame, int orientation,
                                      const QString& nftPath, const QString& calibrationFolder);

    // Starts the tool for one stored acquisition, in the base directory, with
    // the calibration folder of sensorType prepared first. Returns at once.
    // Returns the problems for the log, in the order they happened; nothing at
    // all when the tool is not there.
    // A set kept aside while the folder failed brings the orientation of its
    // exposure (orientation >= 0); otherwise the widget's current one is used.
    QStringList start(QVeltraNEV5UParameters& store, const QString& nftPath, const QString& sensorType,
                      int orientation = -1);

    // Starts the rebuild worker ahead of the images (completeUnfinished does,
    // as the session starts); start() does it too when there is none. Returns
    // at once.
    void prepare();

    // A worker that gives no answer on one image for this long is stopped and
    // replaced; the set is left without NFO.
    static constexpr int workerHangMilliseconds = 120000;
    void setWorkerHangBound(int milliseconds);

    // Looks for the folder's unfinished sets once in the life of the module
    // (later calls do nothing), off the window thread, and rebuilds them with
    // the settings of the store, at most maxRecoveryRuns at a time.
    void completeUnfinished(QVeltraNEV5UParameters& store, const QString& folder);

    // Runs started and not finished yet.
    int running() const { return m_runs.size(); }
    // Unfinished sets waiting for their turn.
    int queued() const { return m_waiting.size(); }

    static constexpr int maxRecoveryRuns = 2;
    // A set written this recently may still be in the hands of a run the
    // module of before left going when it closed: it is looked at again once
    // that long has passed since its NFT was written.
    static constexpr int settleMilliseconds = 60000;
    void setSettleTime(int milliseconds) { m_settle = milliseconds; }
    // The tool prints a few lines; more is not read.
    static constexpr qint64 maxOutputBytes = 64 * 1024;

    // Each run's output goes to a file of this form in the temporary folder.
    // The tool marks it in use while it runs (Platform::markOutputInUse).
    static QString outputFileTemplate();
    static bool isOutputFileName(const QString& fileName);
    // Removes the output files in tempFolder that runs left behind once they
    // ended (a module killed before it could): this user's own, not in use,
    // unchanged for a minute, and not among `keep`. Returns how many went.
    static int removeEndedOutputs(const QString& tempFolder, const QStringList& keep = QStringList(),
                                  const QDateTime& now = QDateTime::currentDateTime());
    static constexpr int outputSettleSeconds = 60;

    static QString failureTitle();

signals:
    // Lines for KRIX.log, with their markup: standard and advanced.
    void logLine(const QString& line);
    void logAdvancedLine(const QString& line);
    // One run has ended (exitCode -1: it crashed or never started).
    void finished(const QString& nftPath, int exitCode);
    // Every set found by completeUnfinished has been started, and none is waiting.
    void recoveryDone();

private:
    struct Run
    {
        QString nftPath;
        QTemporaryFile* output = nullptr;
        bool recovery = false;
    };

    QStringList launch(QVeltraNEV5UParameters& store, const QString& nftPath, const QString& sensorType,
                       bool recovery, int orientation = -1);
    void startStarter();
    void runEnded(quint64 id, int exitCode, bool crashed, const QString& startError, const QByteArray& output,
                  bool hasOutput);
    void workerLost(quint64 culprit, const QString& reason);
    void logOutput(const QString& shortName, const QByteArray& output, bool* errorSeen, QString* firstError);
    void notify(const QString& text);
    void startWaiting();
    void takeFound(const QString& folder, const UnfinishedSets::Found& found);

    PlacementSource m_placement;
    Notifier m_notifier;
    QString m_program;
    // Runs by their number; started and watched by m_starter on its thread.
    QHash<quint64, Run> m_runs;
    quint64 m_lastRun = 0;
    QThread* m_starterThread = nullptr;
    ToolStarter* m_starter = nullptr;
    // Every NFT a run was started for until the unfinished sets are done.
    QSet<QString> m_started;
    bool m_recoveryOver = false;
    QQueue<UnfinishedSets::Set> m_waiting;
    QVeltraNEV5UParameters* m_recoveryStore = nullptr;
    UnfinishedSets* m_finder = nullptr;
    bool m_recoveryAsked = false;
    int m_settle = settleMilliseconds;
    int m_hangMilliseconds = workerHangMilliseconds;
    int m_deferred = 0;
    bool m_notifying = false;
    int m_pendingFailures = 0;
};
