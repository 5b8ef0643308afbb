#include "acquisition/delivery.h"

#include "acquisition/acquisitioncycle.h"
#include "acquisition/acquisitionrecovery.h"
#include "acquisition/droppedfiles.h"
#include "acquisition/pacsoutbox.h"
#include "config/qveltranev5uparameters.h"
#include "core/sidecarkeys.h"

#include <QDir>
#include <QPointer>

Delivery::Delivery(QVeltraNEV5UParameters& store, QObject* parent)
    : QObject(parent), m_store(store), m_freeSpace(StartupChecks::bytesAvailable)
{
    // Every rebuild is watched: its lines reach the log, a failure the user.
    m_rebuilds = new RebuildLauncher(this);
    connect(m_rebuilds, &RebuildLauncher::logLine, this, &Delivery::logLine);
    connect(m_rebuilds, &RebuildLauncher::logAdvancedLine, this, &Delivery::logAdvancedLine);
    connect(m_rebuilds, &RebuildLauncher::finished, this, &Delivery::runFinished);

    // Dropped files are read and decoded off this thread, one after the other.
    m_drops = new DropQueue(this);
    connect(m_drops, &DropQueue::checked, this, [this](const DroppedFiles::Result& dropped) {
        if (!dropped.accepted) {
            emit dropRefused(DroppedFiles::title(), dropped.message);
            return;
        }
        const AcquisitionWriter::Context context = AcquisitionWriter::Context::fromSettings(m_store);
        this->store(dropped.image, dropped.black, dropped.info, context, [this](bool reached) {
            if (reached)
                emit dropStored();
        });
    });

    // The outbox is not on screen: it starts once the window is up.
    QMetaObject::invokeMethod(this, &Delivery::followSettings, Qt::QueuedConnection);
    connect(&m_store, &QVeltraNEV5UParameters::changed, this, &Delivery::followSettings);
}

Delivery::~Delivery()
{
    // Images on their way are written (or kept aside) before the delivery
    // goes; their rebuilds are left to the next start, which completes sets
    // without NFO. A folder that hangs does not hold the end for ever.
    if (!m_lane.finish(kLaneEndMs)) {
        const QString line = QStringLiteral("An image was still being written to %1 when the module ended: the "
                                            "folder did not answer for %2 s, the image may not have been stored.")
                                 .arg(QDir::toNativeSeparators(m_store.imageFolder()))
                                 .arg(kLaneEndMs / 1000);
        emit logLine(QStringLiteral("[bold,red]%1").arg(line));
        qWarning("KRIX: %s", qPrintable(line));
    }
}

void Delivery::follow(SensorSession* session)
{
    session->setStartCheck([this] { return prepareFolder(); });
    // A driver library is not unloaded under an image it delivered.
    session->setImagesHeld([this] { return imagesInHand() > 0; });
    connect(session, &SensorSession::imageDelivered, this, [this, session](const SensorSession::Acquisition& taken) {
        AcquisitionWriter::Context context = taken.context;
        context.sensorOrientation = m_placement ? m_placement().orientation : 0;
        QPointer<SensorSession> cycle = taken.continueCycle ? session : nullptr;
        store(taken.image, taken.black, taken.info, context, [cycle](bool reached) {
            if (reached && cycle)
                cycle->continueCycle();
        });
    });
    connect(this, &Delivery::dropStored, session, &SensorSession::continueCycle);
}

void Delivery::setPlacementSource(RebuildLauncher::PlacementSource source)
{
    m_placement = source;
    m_rebuilds->setPlacementSource(std::move(source));
}

void Delivery::followSettings()
{
    const PacsOutbox::Peer peer = PacsOutbox::peerFromSettings(m_store);
    const bool sending = m_store.boolValue(Setting::DicomEnabled) && !peer.host.isEmpty();
    const QStringList key = sending ? QStringList{peer.ownAeTitle, peer.pacsAeTitle, peer.host, QString::number(peer.port)}
                                    : QStringList();
    if (key == m_pacsPeer && (m_pacs != nullptr) == sending)
        return;
    m_pacsPeer = key;
    if (!sending) {
        delete m_pacs;
        m_pacs = nullptr;
        // The outbox noted them as it ended; they start now.
        launchExpectedRuns();
        emit outboxChanged(0, QString());
        return;
    }
    if (!m_pacs) {
        m_pacs = new PacsOutbox(PacsOutbox::defaultFolder(), PacsOutbox::Pauses::fromEnvironment(), this);
        connect(m_pacs, &PacsOutbox::logLine, this, &Delivery::logLine);
        connect(m_pacs, &PacsOutbox::logAdvancedLine, this, &Delivery::logAdvancedLine);
        connect(m_pacs, &PacsOutbox::statusChanged, this, [this](const PacsOutbox::Status& status) {
            emit outboxChanged(status.total(), PacsOutbox::statusText(status));
        });
        connect(m_pacs, &PacsOutbox::runExpected, this, [this](const QString& nftPath) { launchExpectedRuns(nftPath); });
    }
    m_pacs->setPeer(peer);
}

bool Delivery::prepareFolder()
{
    const QString folder = m_store.imageFolder();
    const StartupChecks::Report report = StartupChecks::examine(folder, m_freeSpace);
    // Each start of detection that finds the folder failing says so.
    m_storageProblemShown = false;
    if (report.problem != StartupChecks::Problem::None) {
        reportStorage(report);
        return false;
    }
    m_notice.solved();
    completeKeptSets();
    // Sets a killed rebuild left without NFO, once the folder is known to work.
    m_rebuilds->completeUnfinished(m_store, folder);
    return true;
}

void Delivery::checkHandedOverFolder(SensorSession* session)
{
    const QString folder = m_store.imageFolder();
    const quint64 ticket = ++m_folderChecks;
    QPointer<SensorSession> units = session;
    OffThread::run(
        this, [folder, probe = m_freeSpace] { return StartupChecks::examine(folder, probe); },
        [this, units, ticket](const StartupChecks::Report& report) {
            // Another folder has been handed over since: its own check decides.
            if (ticket != m_folderChecks || report.folder != m_store.imageFolder())
                return;
            if (report.problem == StartupChecks::Problem::None) {
                m_notice.solved();
                return;
            }
            emit logLine(QStringLiteral("[bold,red]The image folder handed over cannot take images: %1")
                             .arg(QDir::toNativeSeparators(report.folder)));
            if (!units || !units->isLoaded())
                return; // the next start of detection checks it anyway
            // No sensor stays armed over a folder that would lose its image.
            if (!AcquisitionCycle::isExposureUnderWay(units->currentStatus()))
                units->stopDetection();
            reportStorage(report);
        });
}

void Delivery::reportStorage(const StartupChecks::Report& report, const QString& note)
{
    if (m_storageProblemShown)
        return; // said once until a start of detection finds the folder usable again
    m_storageProblemShown = true;
    emit logLine(QStringLiteral("[bold,red]%1").arg(StorageNotice::logLine(report)));
    // An image kept aside is news whatever was said before.
    const bool tell = m_notice.isNew(report) || !note.isEmpty();
    emit storageFailed(report.problem, note);
    emit storageReported(report, note, tell);
}

void Delivery::store(const QImage& image, const QImage& black, const QString& info,
                     const AcquisitionWriter::Context& context, std::function<void(bool)> then)
{
    emit logAdvancedLine(info);
    emit arriving();

    m_lane.run(
        this,
        [image, black, info, context, probe = m_freeSpace] {
            Stored done;
            done.result = AcquisitionWriter(context).write(image, black, info);
            if (!done.result.stored()) {
                done.kept = true;
                done.keptAside = AcquisitionRecovery().keep(done.result, image, black, context.imageFolder,
                                                            context.sensorOrientation);
                done.folder = StartupChecks::examineStorage(context.imageFolder, probe);
            } else {
                // The folder works: sets kept aside earlier go to it now.
                done.completed = AcquisitionRecovery().completePending();
            }
            return done;
        },
        [this, context, then = std::move(then)](const Stored& done) { stored(done, context, then); });
}

void Delivery::stored(const Stored& done, const AcquisitionWriter::Context& context,
                      const std::function<void(bool)>& then)
{
    const AcquisitionWriter::Result& result = done.result;
    for (const QString& error : result.errors)
        emit logLine(QStringLiteral("[bold,red]%1").arg(error));
    for (const QString& note : result.notes)
        emit logLine(QStringLiteral("[bold,darkOrange]%1").arg(note));

    emit displayReady(result.display);

    if (result.startRebuild()) {
        startRebuild(result.nftPath,
                     result.sections.value(Sidecar::Sensor).value(Sidecar::Type).toString());
    } else {
        emit logLine(QStringLiteral("[bold,red]The image could not be stored in %1; no rebuild for it.")
                         .arg(QDir::toNativeSeparators(context.imageFolder)));
    }

    if (done.kept) {
        // This exposure cannot reach the host now: it is kept aside (and stored
        // once the folder works again). Arming again would only send the next
        // one the same way, so the cycle stops here, as at start-up when the
        // folder fails its checks: NoSpace and the message, and a restart of
        // detection (which checks the folder again) takes up the work. Further
        // images already on their way are kept the same way; they only add to
        // the log.
        emit logLine(QStringLiteral("[bold,red]%1").arg(done.keptAside.logLine));
        reportStorage(done.folder, done.keptAside.message);
        if (then)
            then(false);
        return;
    }
    keptSetsCompleted(done.completed);
    if (then)
        then(true);
}

void Delivery::addDrop(const QList<QUrl>& urls)
{
    m_drops->add(urls);
}

void Delivery::completeKeptSets()
{
    // On the lane, after the images already on it.
    m_lane.run(this, [] { return AcquisitionRecovery().completePending(); },
               [this](const AcquisitionRecovery::Outcome& outcome) { keptSetsCompleted(outcome); });
}

void Delivery::keptSetsCompleted(const AcquisitionRecovery::Outcome& outcome)
{
    for (const QString& line : outcome.logLines)
        emit logLine(QStringLiteral("[bold,darkOrange]%1").arg(line));
    for (const AcquisitionRecovery::Completed& set : outcome.completed)
        startRebuild(set.nftPath, set.sensorType, set.orientation);
}

void Delivery::startRebuild(const QString& nftPath, const QString& sensorType, int orientation)
{
    if (m_pacs) {
        // Noted in the outbox before the run starts, so that its object is sent
        // even when the run ends after this module. The outbox's worker writes
        // the note; the run starts when it says so.
        m_expectedRuns.append({nftPath, sensorType, orientation});
        m_pacs->expectRun(nftPath);
        return;
    }
    launchRebuild(nftPath, sensorType, orientation);
}

void Delivery::launchRebuild(const QString& nftPath, const QString& sensorType, int orientation)
{
    for (const QString& problem : m_rebuilds->start(m_store, nftPath, sensorType, orientation))
        emit logLine(QStringLiteral("[bold,red]%1").arg(problem));
}

void Delivery::launchExpectedRuns(const QString& nftPath)
{
    // One run for the path given (the first asked for), or all of them.
    for (int i = 0; i < m_expectedRuns.size(); ++i) {
        if (!nftPath.isEmpty() && m_expectedRuns.at(i).nftPath != nftPath)
            continue;
        const ExpectedRun run = m_expectedRuns.takeAt(i);
        launchRebuild(run.nftPath, run.sensorType, run.orientation);
        if (!nftPath.isEmpty())
            return;
        --i;
    }
}

void Delivery::runFinished(const QString& nftPath, int exitCode)
{
    // A finished run's DICOM object goes to the PACS outbox.
    if (!m_pacs)
        return;
    if (exitCode != 0 && exitCode != 4) { // 4: some output failed, the others are there
        m_pacs->forgetRun(nftPath);
        return;
    }
    // Read, checked and copied by the outbox's worker, never on this thread:
    // the image folder may hold anything under the object's name.
    m_pacs->addFromRun(nftPath);
}
