#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>

#include "acquisition/acquisitionrecovery.h"
#include "acquisition/acquisitionwriter.h"
#include "acquisition/gaugedisplay.h"
#include "acquisition/rebuildlauncher.h"
#include "acquisition/sensorsession.h"
#include "acquisition/startupchecks.h"
#include "acquisition/storagenotice.h"
#include "core/offthread.h"

class DropQueue;
class PacsOutbox;
class QVeltraNEV5UParameters;

// What happens to an image once it has arrived, from a sensor or a drop: the
// raw image and its sidecar are written into the image folder, the dose goes
// to the gauge, the rebuild tool makes the host's images, and the DICOM object
// goes to the PACS outbox. An image the folder cannot take is kept aside with
// its sidecar and completed once the folder works again; the cycle then stops
// (storageFailed) until detection finds the folder usable.
//
// The window thread never waits on an image: the files are written, kept
// aside or completed on a lane of their own, one image after the other in the
// order they came; what follows (the gauge, the log, the rebuild, the next
// cycle) runs when the lane is done with it.
//
// It also keeps the PACS outbox alive while sending is on (it follows the
// settings itself) and says what waits for it. No widgets: it reports display
// values, failures and log lines; the window shows them.
class Delivery : public QObject
{
    Q_OBJECT
public:
    explicit Delivery(QVeltraNEV5UParameters& store, QObject* parent = nullptr);
    ~Delivery() override;

    // Takes the session's images, checks the image folder before each start
    // of its detection, and lets its cycle go on after each image stored.
    void follow(SensorSession* session);

    // Free bytes for the user in a folder (tests pretend).
    void setFreeSpaceProbe(StartupChecks::FreeSpaceProbe probe) { m_freeSpace = std::move(probe); }
    // Where the window is and how the sensor lies: the rotation of every image
    // and the rebuild tool's thumbnail. Without it the sensor lies as it is.
    void setPlacementSource(RebuildLauncher::PlacementSource source);
    RebuildLauncher& rebuilds() { return *m_rebuilds; }
    // The outbox while sending to a PACS is on, else null.
    PacsOutbox* outbox() const { return m_pacs; }

    // Before detection starts: the image folder must take images. Sets kept
    // aside earlier and sets a killed rebuild left unfinished are completed
    // then. False (storageFailed emitted) when the folder fails its checks.
    bool prepareFolder();
    // A folder handed over while the units work, checked off this thread
    // (its probe file waits on the disk): when it cannot take images, the
    // session's units stop, unless an exposure is under way (its folder was
    // taken when it was exposed), and the user is told. Detection starts
    // again from the gauge, as at start-up.
    void checkHandedOverFolder(SensorSession* session);
    // Says that the image folder cannot take images (storageFailed and
    // storageReported), once until the folder works again. The log has it
    // every time.
    void reportStorage(const StartupChecks::Report& report, const QString& note = QString());

    // Stores one image taken with `context` (patient, practitioner, folder,
    // orientation), off this thread. then(true) once it reached the image
    // folder, so that the cycle may go on; then(false) when it was kept aside.
    void store(const QImage& image, const QImage& black, const QString& info,
               const AcquisitionWriter::Context& context, std::function<void(bool)> then = {});
    // Images handed to store() and not yet written or kept aside.
    int imagesInHand() const { return m_lane.pending(); }

    // Files dropped on the window: checked off the window thread, one drop
    // after the other; an accepted one is stored like an image.
    void addDrop(const QList<QUrl>& urls);

signals:
    // An image is about to be stored (the window beeps).
    void arriving();
    // The dose or exposure of the image just stored, for the gauge.
    void displayReady(const GaugeDisplay& display);
    // The image folder cannot take images: why, and what became of the image
    // (empty when none was involved). Said once until the folder works again.
    void storageFailed(StartupChecks::Problem problem, const QString& note);
    // The same, in full: the folder and its sizes, and whether the user is to
    // be told (not again while the same problem with the same folder
    // persists over restarts of detection; always when an image was kept aside).
    void storageReported(const StartupChecks::Report& report, const QString& note, bool tellUser);
    // A dropped acquisition was stored: the cycle may go on.
    void dropStored();
    void dropRefused(const QString& title, const QString& message);
    // What waits for the PACS; `text` empty when sending is off or nothing waits.
    void outboxChanged(int waiting, const QString& text);
    void logLine(const QString& line);
    void logAdvancedLine(const QString& line);

private:
    // How long the end of the module waits for images still being written.
    static constexpr unsigned long kLaneEndMs = 30000;
    // What the lane did with one image.
    struct Stored
    {
        AcquisitionWriter::Result result;
        bool kept = false;
        AcquisitionRecovery::Kept keptAside;
        StartupChecks::Report folder;
        AcquisitionRecovery::Outcome completed;
    };
    void stored(const Stored& done, const AcquisitionWriter::Context& context, const std::function<void(bool)>& then);
    void followSettings();
    void completeKeptSets();
    void keptSetsCompleted(const AcquisitionRecovery::Outcome& outcome);
    void startRebuild(const QString& nftPath, const QString& sensorType, int orientation = -1);
    void launchRebuild(const QString& nftPath, const QString& sensorType, int orientation);
    void launchExpectedRuns(const QString& nftPath = QString());
    void runFinished(const QString& nftPath, int exitCode);

    QVeltraNEV5UParameters& m_store;
    StartupChecks::FreeSpaceProbe m_freeSpace;
    RebuildLauncher::PlacementSource m_placement;
    RebuildLauncher* m_rebuilds = nullptr;
    DropQueue* m_drops = nullptr;
    PacsOutbox* m_pacs = nullptr;
    QStringList m_pacsPeer;
    // Runs waiting for the outbox to note them, in the order they were asked for.
    struct ExpectedRun
    {
        QString nftPath;
        QString sensorType;
        int orientation = -1;
    };
    QList<ExpectedRun> m_expectedRuns;
    // The folder's failure has been said; a folder found usable clears it.
    bool m_storageProblemShown = false;
    StorageNotice m_notice;
    // Only the last folder check handed out counts.
    quint64 m_folderChecks = 0;
    // Writes images, keeps them aside and completes kept sets, in order.
    // Declared last: it is finished first when the delivery goes.
    OffThread::Lane m_lane;
};
