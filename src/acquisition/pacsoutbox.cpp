#include "acquisition/pacsoutbox.h"

#include "config/qveltranev5uparameters.h"
#include "config/settingkeys.h"
#include "core/parameterfile.h"
#include "core/sidecarkeys.h"
#include "dicom/dicomloader.h"
#include "dicom/dicompeer.h"
#include "platform/interprocesslock.h"
#include "platform/safefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>

namespace {

const QString kLockName = QStringLiteral(".lock");

bool isUuid(const QString& text)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return uuid.match(text).hasMatch();
}

struct EntryState
{
    int attempts = 0;
    qint64 nextAttempt = 0; // ms since the epoch
    qint64 queued = 0;
    QString lastError;
};

EntryState readState(const QString& path)
{
    EntryState state;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return state;
    for (const QByteArray& raw : file.read(64 * 1024).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("Attempts"))
            state.attempts = std::max(0, value.toInt());
        else if (key == QLatin1String("NextAttempt"))
            state.nextAttempt = value.toLongLong();
        else if (key == QLatin1String("Queued"))
            state.queued = value.toLongLong();
        else if (key == QLatin1String("LastError"))
            state.lastError = value;
    }
    return state;
}

bool writeState(const QString& path, const EntryState& state, QString* error)
{
    QString text;
    text += QStringLiteral("Attempts=%1\n").arg(state.attempts);
    text += QStringLiteral("NextAttempt=%1\n").arg(state.nextAttempt);
    text += QStringLiteral("Queued=%1\n").arg(state.queued);
    QString lastError = state.lastError;
    lastError.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text += QStringLiteral("LastError=%1\n").arg(lastError);
    return SafeFile::writeFile(path, text.toUtf8(), error);
}

KrixDicomPeer toPeer(const QByteArray& own, const QByteArray& pacs, const QByteArray& host, int port)
{
    KrixDicomPeer peer;
    peer.callingAeTitle = own.constData();
    peer.calledAeTitle = pacs.constData();
    peer.host = host.constData();
    peer.port = port;
    peer.connectTimeoutSeconds = PacsOutbox::connectTimeoutSeconds;
    peer.dimseTimeoutSeconds = PacsOutbox::answerTimeoutSeconds;
    return peer;
}

// A rebuild run the module started and whose object it will hand in when the
// run ends: "<uuid>.run" in the outbox, holding the sidecar's path. Should the
// module end first, the worker takes the object in once the run has written
// its NFO, so an object made after a close still reaches the PACS.
QString claimPath(const QString& folder, const QString& uuid)
{
    return QDir(folder).filePath(uuid + QStringLiteral(".run"));
}

// A run's NFO older than this while its claim is still there: the module that
// started it did not hand the object in (it ended first).
constexpr qint64 kClaimSettleMs = 30000;

QString addObject(const QString& folder, const QString& objectPath, const QString& uuid)
{
    if (!isUuid(uuid))
        return PacsOutbox::tr("%1 is no acquisition's name; not sent.").arg(uuid);
    QFile object(objectPath);
    if (!object.open(QIODevice::ReadOnly))
        return PacsOutbox::tr("The DICOM object %1 cannot be read: %2")
            .arg(QDir::toNativeSeparators(objectPath), object.errorString());
    const QByteArray bytes = object.readAll();
    const QDir outbox(folder);
    QString error;
    EntryState state;
    state.queued = QDateTime::currentMSecsSinceEpoch();
    state.nextAttempt = state.queued;
    if (!SafeFile::writeFile(outbox.filePath(uuid + QStringLiteral(".dcm")), bytes, &error)
        || !writeState(outbox.filePath(uuid + QStringLiteral(".state")), state, &error))
        return PacsOutbox::tr("The DICOM object %1 cannot be put in the outbox %2: %3")
            .arg(QDir::toNativeSeparators(objectPath), QDir::toNativeSeparators(folder), error);
    return QString();
}

// The object a finished run's NFO names (ACQUISITION/FileDICOM), taken only
// from beside the NFO under the set's own name. Empty when added or when the
// run made none; *added tells which.
QString addRunObject(const QString& folder, const QString& nftPath, bool* added)
{
    *added = false;
    const QFileInfo nft(nftPath);
    const QString nfoPath = nft.absoluteDir().filePath(nft.completeBaseName() + QStringLiteral(".NFO"));
    const QByteArray bytes = ParameterFile::readBounded(nfoPath);
    auto named = [](const QVeltraSectionMap& s) {
        return s.value(Sidecar::Acquisition).value(Sidecar::FileDicom).toString().trimmed();
    };
    const QString stored = named(ParameterFile::readSidecar(bytes, [&](const QVeltraSectionMap& s) {
        return !named(s).isEmpty();
    }));
    if (stored.isEmpty())
        return QString();
    // Only the object of this set, beside its sidecar: the NFO names it, it
    // does not choose which file is sent.
    const QString uuid = nft.completeBaseName().toLower();
    const QString expected = nft.completeBaseName() + QStringLiteral("_dicom.dcm");
    if (QFileInfo(stored).fileName() != expected || !isUuid(uuid))
        return PacsOutbox::tr("The NFO %1 names the DICOM object %2, which is not the set's own; not sent.")
            .arg(QDir::toNativeSeparators(nfoPath), stored);
    const QString problem = addObject(folder, nft.absoluteDir().filePath(expected), uuid);
    *added = problem.isEmpty();
    return problem;
}

} // namespace

// Lives in the outbox's thread: every file operation on entries and all
// network work happen here.
class PacsOutboxWorker : public QObject
{
    Q_OBJECT
public:
    PacsOutboxWorker(const QString& folder, const PacsOutbox::Pauses& pauses)
        : m_folder(folder)
        , m_pauses(pauses)
        , m_lock(QDir(folder).filePath(kLockName))
    {
    }

    void setPeer(const PacsOutbox::Peer& peer)
    {
        m_peer = peer;
        m_peerProblem = PacsOutbox::peerProblem(peer);
        // New settings: whatever waits is tried at once.
        m_holdUntil = 0;
        pass();
    }

    void pass()
    {
        if (!m_timer) {
            m_timer = new QTimer(this);
            m_timer->setSingleShot(true);
            connect(m_timer, &QTimer::timeout, this, &PacsOutboxWorker::pass);
        }
        m_timer->stop();
        takeFinishedRuns();
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QStringList names = QDir(m_folder).entryList({QStringLiteral("*.dcm")}, QDir::Files, QDir::Name);
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [](const QString& n) { return !isUuid(n.chopped(4)); }),
                    names.end());

        if (m_firstPass && !names.isEmpty()) {
            // Left by an earlier run: said once, and once more when they are all sent.
            emit logLine(QStringLiteral("[bold,darkOrange]%1 DICOM object(s) of an earlier run wait in the outbox %2.")
                             .arg(names.size()).arg(QDir::toNativeSeparators(m_folder)));
            m_lastWaiting = names.size();
        }
        m_firstPass = false;

        QString lastError;
        qint64 nextWake = now + idleRescanMs();
        bool mayContact = m_peerProblem.isEmpty() && now >= m_holdUntil;
        if (!m_peerProblem.isEmpty())
            lastError = m_peerProblem;
        if (!names.isEmpty() && mayContact && !m_lock.isLocked() && !m_lock.tryLock(0)) {
            // Another module of this user sends them.
            mayContact = false;
            lastError = PacsOutbox::tr("another KRIX of this user is sending them");
        }

        // Oldest first.
        QVector<QPair<qint64, QString>> order;
        for (const QString& name : names) {
            const EntryState state = readState(statePath(name));
            order.append({state.queued ? state.queued : QFileInfo(QDir(m_folder).filePath(name)).lastModified().toMSecsSinceEpoch(), name});
        }
        std::sort(order.begin(), order.end());

        int waiting = 0;
        for (const auto& item : qAsConst(order)) {
            const QString& name = item.second;
            EntryState state = readState(statePath(name));
            if (!mayContact || state.nextAttempt > now) {
                ++waiting;
                if (lastError.isEmpty())
                    lastError = state.lastError;
                if (mayContact)
                    nextWake = std::min(nextWake, state.nextAttempt);
                continue;
            }
            QString error;
            const int result = send(QDir(m_folder).filePath(name), &error);
            if (result == KrixDicomOk) {
                QFile::remove(QDir(m_folder).filePath(name));
                QFile::remove(statePath(name));
                emit logLine(QStringLiteral("[darkGreen]DICOM object %1 stored in the PACS.").arg(name.chopped(4)));
                continue;
            }
            ++waiting;
            ++state.attempts;
            state.lastError = error;
            state.nextAttempt = QDateTime::currentMSecsSinceEpoch() + m_pauses.after(state.attempts);
            if (!state.queued)
                state.queued = item.first;
            QString stateError;
            if (!writeState(statePath(name), state, &stateError))
                emit logLine(QStringLiteral("[bold,red]The outbox entry %1 cannot be updated: %2").arg(name, stateError));
            emit logAdvancedLine(QStringLiteral("PACS: %1 not stored (attempt %2): %3").arg(name.chopped(4)).arg(state.attempts).arg(error));
            lastError = error;
            // The peer is down or refuses: the others wait as long as this one.
            m_holdUntil = state.nextAttempt;
            nextWake = std::min(nextWake, state.nextAttempt);
            mayContact = false;
        }
        if (!mayContact && waiting > 0)
            nextWake = std::min(nextWake, std::max(m_holdUntil, now + m_pauses.firstMs));

        if (waiting != m_lastWaiting || lastError != m_lastError) {
            if (waiting > 0)
                emit logLine(QStringLiteral("[bold,darkOrange]%1").arg(PacsOutbox::statusText(waiting, lastError)));
            else if (m_lastWaiting > 0)
                emit logLine(QStringLiteral("[darkGreen]Every DICOM object has reached the PACS."));
            m_lastWaiting = waiting;
            m_lastError = lastError;
        }
        emit statusChanged(waiting, waiting > 0 ? lastError : QString());
        m_timer->start(int(std::clamp<qint64>(nextWake - QDateTime::currentMSecsSinceEpoch(), 0, 24 * 3600 * 1000)));
    }

signals:
    void logLine(const QString& line);
    void logAdvancedLine(const QString& line);
    void statusChanged(int waiting, const QString& lastError);

private:
    // Runs whose module ended before them: their objects are taken in here.
    void takeFinishedRuns()
    {
        const QDir outbox(m_folder);
        for (const QString& name : outbox.entryList({QStringLiteral("*.run")}, QDir::Files)) {
            const QString uuid = name.chopped(4);
            const QString claim = outbox.filePath(name);
            if (!isUuid(uuid)) {
                QFile::remove(claim);
                continue;
            }
            QFile file(claim);
            const QString nftPath =
                file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.read(8192)).trimmed() : QString();
            file.close();
            const QFileInfo nft(nftPath);
            // The claim only ever names the set of its own name.
            if (nftPath.isEmpty() || nft.completeBaseName().toLower() != uuid
                || nft.suffix().compare(QLatin1String("NFT"), Qt::CaseInsensitive) != 0 || !nft.exists()) {
                QFile::remove(claim);
                continue;
            }
            const QFileInfo nfo(nft.absoluteDir().filePath(nft.completeBaseName() + QStringLiteral(".NFO")));
            if (!nfo.exists()
                || nfo.lastModified().msecsTo(QDateTime::currentDateTime()) < kClaimSettleMs)
                continue; // still running, or the module is about to hand it in
            // Removing the claim is what entitles to add the object: the module's
            // own hand-in does the same, so only one of them adds it.
            if (!QFile::remove(claim))
                continue;
            bool added = false;
            const QString problem = addRunObject(m_folder, nft.absoluteFilePath(), &added);
            if (!problem.isEmpty())
                emit logLine(QStringLiteral("[bold,red]%1").arg(problem));
            else if (added)
                emit logAdvancedLine(QStringLiteral("PACS: the object of %1, made after its module had ended, is in the outbox.")
                                         .arg(uuid));
        }
    }

    QString statePath(const QString& name) const { return QDir(m_folder).filePath(name.chopped(4) + QStringLiteral(".state")); }

    // Entries another module of this user added are found by looking again now and then.
    int idleRescanMs() const { return std::min(10000, std::max(200, m_pauses.firstMs * 2)); }

    int send(const QString& path, QString* error)
    {
        QString loadError;
        const KrixDicomEntries* dicom = DicomLoader::load(QVeltraHelper::baseDirectory(), &loadError);
        if (!dicom) {
            *error = PacsOutbox::tr("the DICOM library cannot be loaded (%1)").arg(loadError);
            return KrixDicomFailed;
        }
        const QByteArray own = m_peer.ownAeTitle.toLatin1();
        const QByteArray pacs = m_peer.pacsAeTitle.toLatin1();
        const QByteArray host = m_peer.host.toLatin1();
        const KrixDicomPeer peer = toPeer(own, pacs, host, m_peer.port);
        char reason[1024] = {};
        const int result = dicom->store(&peer, QFile::encodeName(path).constData(), reason, int(sizeof reason));
        *error = QString::fromUtf8(reason);
        return result;
    }

    QString m_folder;
    PacsOutbox::Pauses m_pauses;
    PacsOutbox::Peer m_peer;
    QString m_peerProblem = QStringLiteral("no PACS set");
    KrixPlatform::InterProcessLock m_lock;
    QTimer* m_timer = nullptr;
    qint64 m_holdUntil = 0;
    int m_lastWaiting = 0;
    QString m_lastError;
    bool m_firstPass = true;
};

PacsOutbox::Pauses PacsOutbox::Pauses::fromEnvironment()
{
    Pauses pauses;
    const QStringList parts = qEnvironmentVariable("KRIX_PACS_RETRY_MS").split(QLatin1Char(','));
    bool ok = false;
    const int first = parts.value(0).toInt(&ok);
    if (ok && first > 0) {
        pauses.firstMs = first;
        const int max = parts.value(1).toInt(&ok);
        pauses.maxMs = ok && max >= first ? max : first * 8;
    }
    return pauses;
}

int PacsOutbox::Pauses::after(int attempts) const
{
    qint64 pause = firstMs;
    for (int i = 1; i < attempts && pause < maxMs; ++i)
        pause *= 2;
    return int(std::min<qint64>(pause, maxMs));
}

PacsOutbox::PacsOutbox(const QString& folder, const Pauses& pauses, QObject* parent)
    : QObject(parent)
    , m_folder(folder)
{
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("PACS outbox"));
    m_worker = new PacsOutboxWorker(folder, pauses);
    m_worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &PacsOutboxWorker::logLine, this, &PacsOutbox::logLine);
    connect(m_worker, &PacsOutboxWorker::logAdvancedLine, this, &PacsOutbox::logAdvancedLine);
    connect(m_worker, &PacsOutboxWorker::statusChanged, this, &PacsOutbox::statusChanged);
    m_thread->start();
}

PacsOutbox::~PacsOutbox()
{
    m_thread->quit();
    // A store under way ends within its time limits; the window does not wait
    // that long. What was not acknowledged stays in the outbox for the next start.
    if (m_thread->wait(3000)) {
        delete m_thread;
    } else {
        m_worker->disconnect(this);
        connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    }
}

QString PacsOutbox::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("VELTRA/KRIX-PACS-outbox"));
}

PacsOutbox::Peer PacsOutbox::peerFromSettings(QVeltraNEV5UParameters& store)
{
    Peer peer;
    peer.ownAeTitle = store.stringValue(Setting::DicomOwnAeTitle);
    peer.pacsAeTitle = store.stringValue(Setting::DicomPacsAeTitle);
    peer.host = store.stringValue(Setting::DicomPacsHost).trimmed();
    peer.port = store.intValue(Setting::DicomPacsPort);
    return peer;
}

QString PacsOutbox::peerProblem(const Peer& peer)
{
    if (!DicomPeerCheck::validAeTitle(peer.ownAeTitle))
        return tr("the own AE title \"%1\" is not valid (1 to 16 characters, no backslash)").arg(peer.ownAeTitle);
    if (!DicomPeerCheck::validAeTitle(peer.pacsAeTitle))
        return tr("the PACS AE title \"%1\" is not valid (1 to 16 characters, no backslash)").arg(peer.pacsAeTitle);
    if (!DicomPeerCheck::validHost(peer.host))
        return tr("the PACS host \"%1\" is not valid").arg(peer.host);
    if (!DicomPeerCheck::validPort(peer.port))
        return tr("the PACS port %1 is not valid").arg(peer.port);
    return QString();
}

void PacsOutbox::setPeer(const Peer& peer)
{
    PacsOutboxWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, peer] { worker->setPeer(peer); }, Qt::QueuedConnection);
}

void PacsOutbox::kick()
{
    PacsOutboxWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker] { worker->pass(); }, Qt::QueuedConnection);
}

QString PacsOutbox::expectRun(const QString& nftPath)
{
    const QFileInfo nft(nftPath);
    const QString uuid = nft.completeBaseName().toLower();
    if (!isUuid(uuid))
        return QString();
    QString error;
    if (!SafeFile::writeFile(claimPath(m_folder, uuid), nft.absoluteFilePath().toUtf8(), &error))
        return tr("The outbox %1 cannot note the run of %2: %3")
            .arg(QDir::toNativeSeparators(m_folder), uuid, error);
    return QString();
}

QString PacsOutbox::addFromRun(const QString& nftPath)
{
    const QString claim = claimPath(m_folder, QFileInfo(nftPath).completeBaseName().toLower());
    // The worker took the object in already (the run outlived a module before).
    if (QFile::exists(claim) && !QFile::remove(claim))
        return QString();
    bool added = false;
    const QString problem = addRunObject(m_folder, nftPath, &added);
    if (added)
        kick();
    return problem;
}

void PacsOutbox::forgetRun(const QString& nftPath)
{
    QFile::remove(claimPath(m_folder, QFileInfo(nftPath).completeBaseName().toLower()));
}

QString PacsOutbox::add(const QString& objectPath, const QString& uuid)
{
    const QString problem = addObject(m_folder, objectPath, uuid);
    if (problem.isEmpty())
        kick();
    return problem;
}

QString PacsOutbox::testConnection(const Peer& peer)
{
    const QString problem = peerProblem(peer);
    if (!problem.isEmpty())
        return problem;
    QString loadError;
    const KrixDicomEntries* dicom = DicomLoader::load(QVeltraHelper::baseDirectory(), &loadError);
    if (!dicom)
        return tr("the DICOM library cannot be loaded (%1)").arg(loadError);
    const QByteArray own = peer.ownAeTitle.toLatin1();
    const QByteArray pacs = peer.pacsAeTitle.toLatin1();
    const QByteArray host = peer.host.toLatin1();
    const KrixDicomPeer p = toPeer(own, pacs, host, peer.port);
    char reason[1024] = {};
    if (dicom->echo(&p, reason, int(sizeof reason)) == KrixDicomOk)
        return QString();
    return QString::fromUtf8(reason);
}

QString PacsOutbox::statusText(int waiting, const QString& lastError)
{
    if (waiting <= 0)
        return QString();
    const QString count = tr("%1 image(s) waiting for the PACS").arg(waiting);
    return lastError.isEmpty() ? count : count + QStringLiteral(": ") + lastError;
}

#include "pacsoutbox.moc"
