/*
 * Keeps a folder of DICOM objects waiting for a PACS and sends them in the background. PacsOutbox
 * only posts requests to a PacsOutboxWorker on its own thread, which does every file operation.
 * The worker writes a claim "<uuid>.run" when a run starts, and once the run's NFO is there it
 * copies the object in as "<uuid>.dcm" with a "<uuid>.state" beside it. Each pass orders the
 * entries oldest first and hands one at a time to a PacsSender on a second thread, whose answer
 * returns to onSent. That answer deletes the entry, holds the whole queue, or counts a refusal and
 * parks the object in "refused".
 */
#include "acquisition/pacsoutbox.h"

#include "config/qveltranev5uparameters.h"
#include "config/settingkeys.h"
#include "core/dicomuid.h"
#include "core/parameterfile.h"
#include "core/sidecarkeys.h"
#include "dicom/dicomloader.h"
#include "dicom/dicompeer.h"
#include "platform/folderfile.h"
#include "platform/interprocesslock.h"
#include "platform/platform.h"
#include "platform/safefile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

// The lock file lives in the outbox folder itself, so every module using the same folder contends
// for one lock.
const QString kLockName = QStringLiteral(".lock");
// Entries, states and claims are all named by the run's lowercase uuid, so one name links the
// object, its retry state and the note that its run is expected.
const QString kObjectSuffix = QStringLiteral(".dcm");
const QString kStateSuffix = QStringLiteral(".state");
const QString kClaimSuffix = QStringLiteral(".run");

// A run's NFO older than this while its claim is still there: the module that
// started it did not hand the object in (it ended first).
constexpr qint64 kClaimSettleMs = 30000;
// A temporary file of an interrupted write, surely nobody's any more.
constexpr qint64 kStaleTemporaryMs = 15 * 60 * 1000;
// Passed as maxSize when state and claim files are read, so an oversized one is not taken as
// valid.
constexpr qint64 kSmallFileBytes = 64 * 1024;

// Only lowercase hex with hyphens matches, which is why every caller lower-cases a base name
// first; a name that fails here is never turned into an outbox path.
bool isUuid(const QString& text)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$"));
    return uuid.match(text).hasMatch();
}

// In-memory form of a ".state" file; nextAttempt and queued are wall-clock times, and queued 0
// means unknown, in which case pass falls back on the object's modification time.
struct EntryState
{
    int attempts = 0;
    int refusals = 0;
    qint64 nextAttempt = 0; // ms since the epoch
    qint64 queued = 0;
    QString lastError;
};

// Any result other than Read gives an empty array and *read false, so to callers a missing file
// and a refused one look the same.
QByteArray readOwnFile(const QString& path, qint64 maxSize, bool* read = nullptr)
{
    Platform::FolderFileRules rules;
    rules.maxSize = maxSize;
    rules.ownedByUser = true;
    QByteArray bytes;
    QString problem;
    const bool ok = Platform::readFolderFile(path, rules, &bytes, &problem) == Platform::FolderFileResult::Read;
    if (read)
        *read = ok;
    return ok ? bytes : QByteArray();
}

// A missing or unreadable file yields the default state, with nextAttempt 0, which pass treats as
// due at once; lines without '=' and unknown keys are skipped, and negative or non-numeric counts
// become 0.
EntryState readState(const QString& path)
{
    EntryState state;
    for (const QByteArray& raw : readOwnFile(path, kSmallFileBytes).split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const int eq = line.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == QLatin1String("Attempts"))
            state.attempts = std::max(0, value.toInt());
        else if (key == QLatin1String("Refusals"))
            state.refusals = std::max(0, value.toInt());
        else if (key == QLatin1String("NextAttempt"))
            state.nextAttempt = value.toLongLong();
        else if (key == QLatin1String("Queued"))
            state.queued = value.toLongLong();
        else if (key == QLatin1String("LastError"))
            state.lastError = value;
    }
    return state;
}

// Writes the keys readState knows, one per line; line breaks in the error text become spaces, so a
// multi-line library message cannot split into lines that would be read back as keys.
bool writeState(const QString& path, const EntryState& state, QString* error)
{
    QString text;
    text += QStringLiteral("Attempts=%1\n").arg(state.attempts);
    text += QStringLiteral("Refusals=%1\n").arg(state.refusals);
    text += QStringLiteral("NextAttempt=%1\n").arg(state.nextAttempt);
    text += QStringLiteral("Queued=%1\n").arg(state.queued);
    QString lastError = state.lastError;
    lastError.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text += QStringLiteral("LastError=%1\n").arg(lastError);
    return SafeFile::writeFile(path, text.toUtf8(), error);
}

// Moves a file over another one of the same folder tree (the outbox's own).
bool moveOver(const QString& from, const QString& to)
{
#ifdef Q_OS_WIN
    // QFile::rename does not replace an existing file, so the target is removed first; std::rename
    // on the other systems replaces it in one step.
    QFile::remove(to);
    return QFile::rename(from, to);
#else
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
#endif
}

// The returned peer points into the byte arrays' data, so own, pacs and host must outlive every
// use of it, as the locals of callLibrary do.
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

// Low 16 bits, upper-case, padded to four digits: status 0x110 gives "0x0110", and -1 gives
// "0xFFFF".
QString hex(int status)
{
    return QStringLiteral("0x") + QString::number(status & 0xFFFF, 16).toUpper().rightJustified(4, QLatin1Char('0'));
}

// A failure status of a C-STORE answer, in words.
QString statusWords(int status)
{
    // Exact codes are matched first, then ranges by high bits: 0xA7xx reads as out of resources,
    // 0xA9xx as a data set mismatch, 0xCxxx as cannot understand, and anything else as a plain
    // failure.
    switch (status) {
    case 0x0105: return PacsOutbox::tr("no such attribute");
    case 0x0106: return PacsOutbox::tr("invalid attribute value");
    case 0x0110: return PacsOutbox::tr("processing failure");
    case 0x0111: return PacsOutbox::tr("duplicate SOP instance");
    case 0x0117: return PacsOutbox::tr("invalid object instance");
    case 0x0119: return PacsOutbox::tr("SOP class does not match the instance");
    case 0x0120: return PacsOutbox::tr("missing attribute");
    case 0x0121: return PacsOutbox::tr("missing attribute value");
    case 0x0122: return PacsOutbox::tr("SOP class not supported");
    case 0x0124: return PacsOutbox::tr("not authorized");
    case 0x0210: return PacsOutbox::tr("duplicate invocation");
    case 0x0211: return PacsOutbox::tr("unrecognized operation");
    case 0x0212: return PacsOutbox::tr("mistyped argument");
    case 0x0213: return PacsOutbox::tr("resource limitation");
    case 0xFE00: return PacsOutbox::tr("cancelled");
    default: break;
    }
    if ((status & 0xFF00) == 0xA700)
        return PacsOutbox::tr("out of resources");
    if ((status & 0xFF00) == 0xA900)
        return PacsOutbox::tr("data set does not match SOP class");
    if ((status & 0xF000) == 0xC000)
        return PacsOutbox::tr("cannot understand");
    return PacsOutbox::tr("failure");
}

// An association rejected: result, source and reason, as the peer sent them, in words.
QString rejectWords(const KrixDicomAnswer& answer)
{
    // Only results 1 and 2 have words; any other value is shown as its number.
    const QString result = answer.rejectResult == 1   ? PacsOutbox::tr("permanent")
                           : answer.rejectResult == 2 ? PacsOutbox::tr("transient")
                                                      : PacsOutbox::tr("result %1").arg(answer.rejectResult);
    QString source;
    QString reason;
    switch (answer.rejectSource) {
    case 1:
        source = PacsOutbox::tr("service user");
        if (answer.rejectReason == 1)
            reason = PacsOutbox::tr("no reason given");
        else if (answer.rejectReason == 2)
            reason = PacsOutbox::tr("application context name not supported");
        else if (answer.rejectReason == 3)
            reason = PacsOutbox::tr("calling AE title not recognized");
        else if (answer.rejectReason == 7)
            reason = PacsOutbox::tr("called AE title not recognized");
        break;
    case 2:
        source = PacsOutbox::tr("service provider (ACSE)");
        if (answer.rejectReason == 1)
            reason = PacsOutbox::tr("no reason given");
        else if (answer.rejectReason == 2)
            reason = PacsOutbox::tr("protocol version not supported");
        break;
    case 3:
        source = PacsOutbox::tr("service provider (presentation)");
        if (answer.rejectReason == 1)
            reason = PacsOutbox::tr("temporary congestion");
        else if (answer.rejectReason == 2)
            reason = PacsOutbox::tr("local limit exceeded");
        break;
    default:
        source = PacsOutbox::tr("source %1").arg(answer.rejectSource);
        break;
    }
    // A reason not listed for its source, and every reason of an unknown source, is shown as its
    // number.
    if (reason.isEmpty())
        reason = PacsOutbox::tr("reason %1").arg(answer.rejectReason);
    return PacsOutbox::tr("the PACS rejected the association (%1; %2; %3)").arg(result, source, reason);
}

// What the library says happened, in the user's words and language; detail
// is the library's own (English) text.
QString describe(int result, const KrixDicomAnswer& answer, const QString& detail, const QString& ownAeTitle,
                 bool echo)
{
    // The stage tells how far the exchange got. Each stage has its own wording, and only the
    // no-connection stage looks further, at the kind of connection failure.
    switch (answer.stage) {
    case KrixDicomNoConnection:
        switch (answer.connection) {
        case KrixDicomConnectionRefused:
            return PacsOutbox::tr("no connection to the PACS (the connection was refused: nothing answers on "
                                  "this port)");
        case KrixDicomConnectionTimedOut:
            return PacsOutbox::tr("no connection to the PACS (no answer within %1 s)")
                .arg(PacsOutbox::connectTimeoutSeconds);
        case KrixDicomConnectionReset:
            return PacsOutbox::tr("no connection to the PACS (the PACS closed the connection)");
        case KrixDicomConnectionUnknownHost:
            return PacsOutbox::tr("no connection to the PACS (the host name is not known)");
        case KrixDicomConnectionUnreachable:
            return PacsOutbox::tr("no connection to the PACS (the host cannot be reached on the network)");
        case KrixDicomConnectionTls:
            return PacsOutbox::tr("no connection to the PACS (the secured connection failed)");
        default:
            // Connection failures of a kind not listed fall back on the library's own text.
            return PacsOutbox::tr("no connection to the PACS (%1)").arg(detail);
        }
    case KrixDicomRejected:
        return rejectWords(answer);
    case KrixDicomKindNotAccepted:
        return PacsOutbox::tr("the PACS does not accept this kind of object (its SOP class)");
    case KrixDicomDroppedAtFirstData:
        // What an archive does that checks the calling AE title only once the
        // association is accepted.
        return PacsOutbox::tr("the PACS does not accept KRIX's AE title (%1)").arg(ownAeTitle);
    case KrixDicomNoAnswer:
        return PacsOutbox::tr("the PACS did not answer within %1 s").arg(PacsOutbox::answerTimeoutSeconds);
    case KrixDicomAnswered:
        if (echo)
            return PacsOutbox::tr("the PACS answered the echo with a failure (status %1)").arg(hex(answer.status));
        return PacsOutbox::tr("the PACS refused the object: %1 (status %2)")
            .arg(statusWords(answer.status), hex(answer.status));
    default:
        break;
    }
    // A stage not handled above falls through to here: bad input gets a prefix, anything else is
    // the library's detail unchanged.
    if (result == KrixDicomBadInput)
        return PacsOutbox::tr("the object cannot be sent: %1").arg(detail);
    return detail;
}

// result starts as KrixDicomFailed, so an outcome returned before any contact, such as a library
// that does not load, is handled in onSent as a connection failure that holds the whole queue.
struct SendOutcome
{
    int result = KrixDicomFailed;
    QString reason; // in the user's words
    QString detail; // the library's
};

SendOutcome callLibrary(const PacsOutbox::Peer& peer, const QString& path, bool echo)
{
    SendOutcome outcome;
    QString loadError;
    // Loading is asked for on every call; when it fails, the outcome carries the loader's error
    // and the PACS is never contacted.
    const KrixDicomEntries* dicom = DicomLoader::load(QVeltraHelper::baseDirectory(), &loadError);
    if (!dicom) {
        outcome.reason = PacsOutbox::tr("the DICOM library cannot be loaded (%1)").arg(loadError);
        outcome.detail = loadError;
        return outcome;
    }
    // AE titles and host go to the library as Latin-1 bytes; these locals keep the peer's pointers
    // valid through the call below.
    const QByteArray own = peer.ownAeTitle.toLatin1();
    const QByteArray pacs = peer.pacsAeTitle.toLatin1();
    const QByteArray host = peer.host.toLatin1();
    const KrixDicomPeer p = toPeer(own, pacs, host, peer.port);
    KrixDicomAnswer answer{};
    // The library writes its text into this fixed buffer, zeroed first so it reads as empty when
    // nothing is written.
    char detail[1024] = {};
    // For an echo the path is not passed at all; testConnection calls this with an empty path.
    outcome.result = echo ? dicom->echo(&p, &answer, detail, int(sizeof detail))
                          : dicom->store(&p, QFile::encodeName(path).constData(), &answer, detail, int(sizeof detail));
    outcome.detail = QString::fromUtf8(detail);
    // On success reason stays empty, which testConnection returns as its sign of success.
    if (outcome.result != KrixDicomOk)
        outcome.reason = describe(outcome.result, answer, outcome.detail, peer.ownAeTitle, echo);
    return outcome;
}

} // namespace

// Every field takes part, so two statuses differ as soon as any count, reason or folder differs.
bool PacsOutbox::Status::operator==(const Status& other) const
{
    return waiting == other.waiting && waitingReason == other.waitingReason && handIn == other.handIn
        && handInReason == other.handInReason && refused == other.refused && refusedReason == other.refusedReason
        && refusedFolder == other.refusedFolder;
}

// Lives in a thread of its own: the only place that talks to the PACS, one
// object at a time, so that the worker stays free for hand-ins meanwhile.
class PacsSender : public QObject
{
    Q_OBJECT
public:
    // Blocks for the whole store. It runs on the sender's thread, posted by sendNext, and its sent
    // signal is delivered back on the worker's thread, where onSent runs.
    void send(const PacsOutbox::Peer& peer, const QString& name, const QString& path)
    {
        const SendOutcome outcome = callLibrary(peer, path, false);
        emit sent(name, outcome.result, outcome.reason, outcome.detail);
    }

signals:
    void sent(const QString& name, int result, const QString& reason, const QString& detail);
};

// Lives in the outbox's thread: every file operation on claims, entries and
// the image folder happens here.
class PacsOutboxWorker : public QObject
{
    Q_OBJECT
public:
    // The lock object is only built here on "<folder>/.lock"; it is first taken in pass. Because
    // sender and worker end up on different threads, sent reaches onSent as a queued call.
    PacsOutboxWorker(const QString& folder, const PacsOutbox::Pauses& pauses, PacsSender* sender)
        : m_folder(folder)
        , m_pauses(pauses)
        , m_lock(QDir(folder).filePath(kLockName))
        , m_sender(sender)
    {
        connect(sender, &PacsSender::sent, this, &PacsOutboxWorker::onSent);
    }

    // Lifts the connection hold at once. Clearing m_due makes the following pass recompute each
    // entry's wait from its stored NextAttempt, capped at maxMs.
    void setPeer(const PacsOutbox::Peer& peer)
    {
        m_peer = peer;
        // Empty means the peer is usable; as long as it is not, mayContact is false and nothing is
        // sent.
        m_peerProblem = PacsOutbox::peerProblem(peer);
        // New settings: whatever waits is tried at once.
        m_hold = QDeadlineTimer();
        m_connectionFailures = 0;
        m_connectionError.clear();
        m_due.clear();
        pass();
    }

    // The claim holds the NFT's absolute path, so a run this module does not live to hand in is
    // still found later by takeFinishedRuns, in this start or another. runExpected is emitted in
    // every case, even when no claim was written.
    void expectRun(const QString& nftPath)
    {
        const QFileInfo nft(nftPath);
        const QString uuid = nft.completeBaseName().toLower();
        QString error;
        if (!isUuid(uuid)) {
            // Not a set of the module's naming: nothing to send from it.
        } else if (!SafeFile::writeFile(claimPath(uuid), nft.absoluteFilePath().toUtf8(), &error)) {
            emit logLine(QStringLiteral("[record,bold,red]%1").arg(PacsOutbox::tr("The outbox %1 cannot note the run of %2: %3")
                                                               .arg(QDir::toNativeSeparators(m_folder), uuid, error)));
        } else {
            m_claimsWritten.insert(uuid);
        }
        emit runExpected(nftPath);
    }

    // Hands in when the claim is still there, or when this worker never wrote one (not a uuid, or
    // the write failed). It is skipped only for a claim this worker wrote that has since gone. A
    // pass follows either way.
    void addFromRun(const QString& nftPath)
    {
        const QString uuid = QFileInfo(nftPath).completeBaseName().toLower();
        // Noted by this module and the claim gone: another start of this user
        // took the object in already (the run outlived a module before).
        if (QFileInfo::exists(claimPath(uuid)) || !m_claimsWritten.contains(uuid))
            handIn(uuid, QFileInfo(nftPath).absoluteFilePath());
        pass();
    }

    // Only the claim and any hand-in problem go; an object already in the outbox stays and is
    // still sent.
    void forgetRun(const QString& nftPath)
    {
        const QString uuid = QFileInfo(nftPath).completeBaseName().toLower();
        if (isUuid(uuid))
            QFile::remove(claimPath(uuid));
        m_handInProblems.remove(uuid);
    }

    // The whole cycle: clean up, take in finished runs, then list and order the entries, so
    // objects handed in during this pass are already in the list.
    void pass()
    {
        if (m_sending) {
            // finishPass sees this flag and starts the next pass at once.
            m_passAgain = true; // once the object under way has its answer
            return;
        }
        timer()->stop();
        removeLeftovers();
        takeFinishedRuns();
        const QStringList names = entryNames();

        // Only on the first pass; m_lastWaiting is set so finishPass can say once when they are
        // all gone.
        if (m_firstPass && !names.isEmpty()) {
            // Left by an earlier run: said once, and once more when they are all sent.
            emit logLine(QStringLiteral("[record,bold,darkOrange]%1 DICOM object(s) of an earlier run wait in the outbox %2.")
                             .arg(names.size())
                             .arg(QDir::toNativeSeparators(m_folder)));
            m_lastWaiting = names.size();
        }
        m_firstPass = false;

        // Tried only with entries waiting and a valid peer, so an idle module never takes the
        // lock. tryLock(0) does not wait, and a lock already held here is not asked for again.
        m_otherSender = false;
        if (!names.isEmpty() && m_peerProblem.isEmpty() && !m_lock.isLocked() && !m_lock.tryLock(0))
            m_otherSender = true; // another module of this user sends them

        // Due times of entries gone from the folder (sent, parked, or removed by another module)
        // are dropped.
        for (auto it = m_due.begin(); it != m_due.end();)
            it = names.contains(it.key()) ? std::next(it) : m_due.erase(it);

        // Oldest first; a time from a clock that was ahead counts as now.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        QVector<QPair<qint64, QString>> order;
        for (const QString& name : names) {
            const EntryState state = readState(statePath(name));
            if (!m_due.contains(name)) {
                // Example with maxMs 60000: a NextAttempt 5 s ahead gives 5000 ms, one in the past
                // gives 0, and one hours ahead (clock set back) is capped at 60000. Entries that
                // already have a due time keep it, as it runs on the monotonic clock.
                const qint64 wait = std::clamp<qint64>(state.nextAttempt - now, 0, m_pauses.maxMs);
                m_due.insert(name, QDeadlineTimer(wait));
            }
            // Queued 0 falls back on the object's modification time. Taking the minimum with now
            // makes a future time sort as now; equal times sort by name.
            const qint64 queued =
                state.queued ? state.queued : QFileInfo(objectPath(name)).lastModified().toMSecsSinceEpoch();
            order.append({std::min(queued, now), name});
        }
        std::sort(order.begin(), order.end());
        m_queue.clear();
        for (const auto& item : qAsConst(order))
            m_queue.append(item.second);
        sendNext();
    }

signals:
    void logLine(const QString& line);
    void logAdvancedLine(const QString& line);
    void statusChanged(const PacsOutbox::Status& status);
    void runExpected(const QString& nftPath);

private:
    // Made on first use, on the worker's thread; its single shot always starts a pass.
    QTimer* timer()
    {
        if (!m_timer) {
            m_timer = new QTimer(this);
            m_timer->setSingleShot(true);
            connect(m_timer, &QTimer::timeout, this, &PacsOutboxWorker::pass);
        }
        return m_timer;
    }

    QString objectPath(const QString& name) const { return QDir(m_folder).filePath(name + kObjectSuffix); }
    QString statePath(const QString& name) const { return QDir(m_folder).filePath(name + kStateSuffix); }
    QString claimPath(const QString& uuid) const { return QDir(m_folder).filePath(uuid + kClaimSuffix); }
    QString refusedFolder() const { return PacsOutbox::refusedFolder(m_folder); }

    // All three must hold: a usable peer, no other module holding the lock, and no connection hold
    // still running.
    bool mayContact() const { return m_peerProblem.isEmpty() && !m_otherSender && m_hold.hasExpired(); }

    // Entries waiting to be sent: "<uuid>.dcm" (the name without suffix).
    static QStringList uuidNames(const QString& folder, const QString& suffix)
    {
        // Lists "*<suffix>" files sorted by name and keeps only those whose stem is a lowercase
        // uuid; anything else in the folder is never sent or removed by these loops.
        QStringList names;
        for (const QString& file : QDir(folder).entryList({QLatin1Char('*') + suffix}, QDir::Files, QDir::Name)) {
            const QString name = file.chopped(suffix.size());
            if (isUuid(name))
                names.append(name);
        }
        return names;
    }
    QStringList entryNames() const { return uuidNames(m_folder, kObjectSuffix); }

    // What a kill can leave besides claims and entries: the state of an entry
    // already sent or set aside, and temporary files of interrupted writes.
    void removeLeftovers()
    {
        // Both the outbox and "refused" are cleaned. A state whose object is gone is removed
        // there, and temporary files younger than 15 minutes are kept, since a write may still be
        // under way.
        for (const QString& folder : {m_folder, refusedFolder()}) {
            const QDir dir(folder);
            for (const QString& name : uuidNames(folder, kStateSuffix)) {
                if (!QFileInfo::exists(dir.filePath(name + kObjectSuffix)))
                    QFile::remove(dir.filePath(name + kStateSuffix));
            }
            for (const QFileInfo& temporary : dir.entryInfoList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden)) {
                if (temporary.lastModified().msecsTo(QDateTime::currentDateTime()) > kStaleTemporaryMs)
                    QFile::remove(temporary.absoluteFilePath());
            }
        }
    }

    // Runs whose object is not in the outbox yet: those of a module that
    // ended before them, and those whose hand-in failed before.
    void takeFinishedRuns()
    {
        // Each claim is checked on every pass, so a hand-in that failed, or a run whose module
        // ended, is retried here without any call from outside.
        for (const QString& uuid : uuidNames(m_folder, kClaimSuffix)) {
            const QString claim = claimPath(uuid);
            const QString nftPath = QString::fromUtf8(readOwnFile(claim, kSmallFileBytes)).trimmed();
            const QFileInfo nft(nftPath);
            // The claim only ever names the set of its own name.
            if (nftPath.isEmpty() || nft.completeBaseName().toLower() != uuid
                || nft.suffix().compare(QLatin1String("NFT"), Qt::CaseInsensitive) != 0 || !nft.exists()) {
                QFile::remove(claim);
                m_handInProblems.remove(uuid);
                continue;
            }
            // The NFO beside the NFT marks the run as finished; without it the claim waits.
            const QFileInfo nfo(nft.absoluteDir().filePath(nft.completeBaseName() + QStringLiteral(".NFO")));
            if (!nfo.exists())
                continue; // still running
            // Example: an NFO written 10 s ago, with no earlier failure, is left to its own
            // module; after 30 s, or once a hand-in has failed, it is handed in here.
            if (!m_handInProblems.contains(uuid)
                && nfo.lastModified().msecsTo(QDateTime::currentDateTime()) < kClaimSettleMs)
                continue; // its module is about to hand it in
            handIn(uuid, nft.absoluteFilePath());
        }
    }

    // Added: the entry is complete. NoObject: the run made none. NotFinished: NFO not there yet.
    // Dropped: can never be sent. Failed: to be retried.
    enum class HandIn { Added, NoObject, NotFinished, Dropped, Failed };

    // Puts the object of one finished run into the outbox; the claim goes only
    // when the entry is complete there, or when the object never can be sent.
    void handIn(const QString& uuid, const QString& nftPath)
    {
        if (!isUuid(uuid))
            return; // not a set of the module's naming: nothing to send from it
        QString problem;
        const HandIn outcome = copyIn(uuid, nftPath, &problem);
        const QString claim = claimPath(uuid);
        // NotFinished and Failed keep the claim so the next pass tries again; Dropped, Added and
        // NoObject all end with the claim removed.
        switch (outcome) {
        case HandIn::NotFinished:
            return;
        case HandIn::Failed:
            // The red line is written only on the first failure for this uuid; repeats go to the
            // advanced log only.
            if (!m_handInProblems.contains(uuid)) {
                emit logLine(QStringLiteral("[record,bold,red]%1 %2").arg(problem, PacsOutbox::tr("It is tried again.")));
                // Without a claim (noting the run failed) the next start
                // would not know of it.
                if (!QFileInfo::exists(claim))
                    SafeFile::writeFile(claim, nftPath.toUtf8());
            } else {
                emit logAdvancedLine(QStringLiteral("PACS: %1").arg(problem));
            }
            m_handInProblems.insert(uuid, problem);
            return;
        case HandIn::Dropped:
            emit logLine(QStringLiteral("[record,bold,red]%1").arg(problem));
            break;
        case HandIn::Added:
            emit logAdvancedLine(QStringLiteral("PACS: the object of %1 is in the outbox.").arg(uuid));
            if (m_handInProblems.contains(uuid))
                emit logLine(QStringLiteral("[record,darkGreen]The DICOM object of %1 is in the PACS outbox now.").arg(uuid));
            // Without an old due time, the next pass takes the fresh state's NextAttempt, which
            // equals its queued time, so the new entry is due at once.
            m_due.remove(uuid);
            m_entryErrors.remove(uuid);
            break;
        case HandIn::NoObject:
            break;
        }
        m_handInProblems.remove(uuid);
        QFile::remove(claim);
    }

    // Reads the NFO, checks that the object it names is this set's own, reads the object, checks
    // its instance UID, then writes object and state into the outbox.
    HandIn copyIn(const QString& uuid, const QString& nftPath, QString* problem)
    {
        const QFileInfo nft(nftPath);
        const QDir images = nft.absoluteDir();
        const QString nfoPath = images.filePath(nft.completeBaseName() + QStringLiteral(".NFO"));
        Platform::FolderFileRules nfoRules;
        nfoRules.maxSize = ParameterFile::maxSize;
        nfoRules.ownedByUser = true;
        QByteArray nfoBytes;
        QString why;
        // A missing NFO means the run is not done; a refused NFO is dropped for good; an
        // unreadable one is retried.
        switch (Platform::readFolderFile(nfoPath, nfoRules, &nfoBytes, &why)) {
        case Platform::FolderFileResult::Read:
            break;
        case Platform::FolderFileResult::Missing:
            return HandIn::NotFinished;
        case Platform::FolderFileResult::Refused:
            *problem = PacsOutbox::tr("The NFO %1 is not read: %2; its DICOM object is not sent.")
                           .arg(QDir::toNativeSeparators(nfoPath), why);
            return HandIn::Dropped;
        case Platform::FolderFileResult::Unreadable:
            *problem = PacsOutbox::tr("The NFO %1 cannot be read: %2")
                           .arg(QDir::toNativeSeparators(nfoPath), why);
            return HandIn::Failed;
        }
        // The object's name comes from the Acquisition section's FileDicom value, trimmed; an
        // empty name means the run has no object, and the claim simply goes.
        auto named = [](const QVeltraSectionMap& s) {
            return s.value(Sidecar::Acquisition).value(Sidecar::FileDicom).toString().trimmed();
        };
        const QString stored = named(ParameterFile::readSidecar(nfoBytes, [&](const QVeltraSectionMap& s) {
            return !named(s).isEmpty();
        }));
        if (stored.isEmpty())
            return HandIn::NoObject;
        // Only the object of this set, beside its sidecar: the NFO names it, it
        // does not choose which file is sent.
        const QString expected = nft.completeBaseName() + QStringLiteral("_dicom.dcm");
        // Only the file name counts: for a set "X" the NFO must name "X_dicom.dcm", whatever
        // folder it gives; the file read is always the one in the images folder.
        if (QFileInfo(stored).fileName() != expected) {
            *problem = PacsOutbox::tr("The NFO %1 names the DICOM object %2, which is not the set's own; not sent.")
                           .arg(QDir::toNativeSeparators(nfoPath), stored);
            return HandIn::Dropped;
        }
        const QString path = images.filePath(expected);
        Platform::FolderFileRules objectRules;
        objectRules.maxSize = PacsOutbox::maxObjectBytes;
        objectRules.ownedByUser = true;
        QByteArray bytes;
        switch (Platform::readFolderFile(path, objectRules, &bytes, &why)) {
        // Unlike a missing NFO, a missing object is dropped, not retried.
        case Platform::FolderFileResult::Read:
            break;
        case Platform::FolderFileResult::Missing:
        case Platform::FolderFileResult::Refused:
            *problem = PacsOutbox::tr("The DICOM object %1 is not sent: %2.").arg(QDir::toNativeSeparators(path), why);
            return HandIn::Dropped;
        case Platform::FolderFileResult::Unreadable:
            *problem = PacsOutbox::tr("The DICOM object %1 cannot be read: %2").arg(QDir::toNativeSeparators(path), why);
            return HandIn::Failed;
        }
        // The object's own instance UID must equal the one derived from the run's uuid; when it
        // carries another, that UID is named in the message.
        const QString uid = DicomUid::statedInstanceUid(bytes, &why);
        if (uid.isEmpty() || uid != DicomUid::fromUuid(QUuid(uuid))) {
            if (!uid.isEmpty())
                why = QStringLiteral("it is the object %1, not the set's").arg(uid);
            *problem = PacsOutbox::tr("The DICOM object %1 is not sent: %2.").arg(QDir::toNativeSeparators(path), why);
            return HandIn::Dropped;
        }

        // The object first, then its state: an object without state is sent
        // all the same; a state without object is removed as a leftover.
        EntryState state;
        // NextAttempt equal to the queued time makes a new entry due at once.
        state.queued = QDateTime::currentMSecsSinceEpoch();
        state.nextAttempt = state.queued;
        QString error;
        if (!SafeFile::writeFile(objectPath(uuid), bytes, &error)) {
            *problem = PacsOutbox::tr("The DICOM object %1 cannot be put in the outbox %2: %3")
                           .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(m_folder), error);
            return HandIn::Failed;
        }
        if (!writeState(statePath(uuid), state, &error)) {
            // The claim stays: the whole hand-in is made again.
            QFile::remove(objectPath(uuid));
            *problem = PacsOutbox::tr("The DICOM object %1 cannot be put in the outbox %2: %3")
                           .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(m_folder), error);
            return HandIn::Failed;
        }
        return HandIn::Added;
    }

    void sendNext()
    {
        // Skips entries that vanished or are not due yet. The first due one is posted to the
        // sender and the method returns with m_sending set; only when nothing is left does the
        // pass finish.
        while (!m_queue.isEmpty() && mayContact()) {
            const QString name = m_queue.takeFirst();
            if (!QFileInfo::exists(objectPath(name)) || !m_due.value(name).hasExpired())
                continue;
            m_sending = true;
            // Copies go into the lambda because it runs on the sender's thread while the worker
            // may change its members.
            PacsSender* sender = m_sender;
            const PacsOutbox::Peer peer = m_peer;
            const QString path = objectPath(name);
            QMetaObject::invokeMethod(sender, [sender, peer, name, path] { sender->send(peer, name, path); },
                                      Qt::QueuedConnection);
            return;
        }
        finishPass();
    }

    // Three outcomes: stored (entry deleted), no association (everything waits), or this object
    // refused or unsendable (only it waits, or is parked).
    void onSent(const QString& name, int result, const QString& reason, const QString& detail)
    {
        m_sending = false;
        EntryState state = readState(statePath(name));
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (result == KrixDicomOk) {
            QFile::remove(objectPath(name));
            QFile::remove(statePath(name));
            forgetEntry(name);
            m_anySent = true;
            associationWorked();
            emit logLine(QStringLiteral("[darkGreen]DICOM object %1 stored in the PACS.").arg(name));
        } else if (result == KrixDicomFailed) {
            // No association: the PACS is down or does not take KRIX's
            // association at all. Everything waits.
            ++m_connectionFailures;
            // Example with firstMs 1000 and maxMs 8000: failures 1, 2, 3, 4 and 5 give pauses of
            // 1000, 2000, 4000, 8000 and 8000 ms.
            const int pause = m_pauses.after(m_connectionFailures);
            m_hold = QDeadlineTimer(pause);
            m_connectionError = reason;
            ++state.attempts;
            state.lastError = reason;
            state.nextAttempt = now + pause;
            updateState(name, state);
            // The rest of this pass's queue is dropped, so sendNext goes straight to finishing the
            // pass.
            m_queue.clear();
            emit logAdvancedLine(QStringLiteral("PACS: %1 not stored (attempt %2): %3 [%4]")
                                     .arg(name)
                                     .arg(state.attempts)
                                     .arg(reason, detail));
        } else {
            // This object only: a refusal of the PACS, or an object it cannot even be offered.
            if (result == KrixDicomRefused)
                associationWorked();
            ++state.attempts;
            // A failure that is not a refusal (an object that cannot even be offered) jumps
            // straight to the limit, so it is parked at once.
            state.refusals = result == KrixDicomRefused ? state.refusals + 1 : PacsOutbox::maxRefusals;
            state.lastError = reason;
            emit logAdvancedLine(QStringLiteral("PACS: %1 refused (refusal %2 of %3): %4 [%5]")
                                     .arg(name)
                                     .arg(state.refusals)
                                     .arg(PacsOutbox::maxRefusals)
                                     .arg(reason, detail));
            if (state.refusals >= PacsOutbox::maxRefusals) {
                // At or past the limit the object leaves the queue for "refused".
                park(name, state);
            } else {
                // The pause grows with this object's refusals only, not with connection failures.
                const int pause = m_pauses.after(state.refusals);
                state.nextAttempt = now + pause;
                // Set in memory too, since pass keeps an existing due time instead of rereading
                // the state.
                m_due.insert(name, QDeadlineTimer(pause));
                updateState(name, state);
                m_entryErrors.insert(name, reason);
                // m_errorOrder keeps the newest refusal last; finishPass reads it from the end.
                m_errorOrder.removeAll(name);
                m_errorOrder.append(name);
                noteWaiting(name, reason);
            }
        }
        sendNext();
    }

    // Said once per object, when it starts waiting, with why; every attempt
    // after that is an advanced line only.
    void noteWaiting(const QString& name, const QString& reason)
    {
        // An empty reason logs nothing and does not mark the entry, so it is said later, once a
        // reason exists.
        if (reason.isEmpty() || m_loggedWaiting.contains(name))
            return;
        m_loggedWaiting.insert(name);
        emit logLine(QStringLiteral("[record,bold,darkOrange]DICOM object %1 waiting for the PACS: %2").arg(name, reason));
    }

    void associationWorked()
    {
        m_connectionFailures = 0;
        m_hold = QDeadlineTimer();
        m_connectionError.clear();
    }

    // Clears every in-memory trace of an entry, so a uuid that comes back later starts fresh.
    void forgetEntry(const QString& name)
    {
        m_due.remove(name);
        m_entryErrors.remove(name);
        m_errorOrder.removeAll(name);
        m_loggedWaiting.remove(name);
    }

    void updateState(const QString& name, const EntryState& state)
    {
        QString error;
        if (!writeState(statePath(name), state, &error))
            emit logLine(QStringLiteral("[record,bold,red]The outbox entry %1 cannot be updated: %2").arg(name, error));
    }

    // Refused too often: kept in "refused" with its state until someone acts.
    void park(const QString& name, const EntryState& state)
    {
        // Created owner-only, like the outbox itself.
        const QString folder = refusedFolder();
        QDir().mkpath(folder);
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QDir refused(folder);
        QString error;
        // Its state first: an object moved without it would start counting again.
        if (!writeState(refused.filePath(name + kStateSuffix), state, &error)
            || !moveOver(objectPath(name), refused.filePath(name + kObjectSuffix))) {
            if (error.isEmpty())
                error = QStringLiteral("it cannot be moved");
            emit logLine(QStringLiteral("[record,bold,red]The outbox entry %1 cannot be set aside in %2: %3")
                             .arg(name, QDir::toNativeSeparators(folder), error));
            // When parking fails, the state stays in the outbox and the entry waits maxMs; its
            // refusals stay at or above the limit, so its next refusal tries parking again.
            updateState(name, state);
            m_due.insert(name, QDeadlineTimer(m_pauses.maxMs));
            return;
        }
        QFile::remove(statePath(name));
        forgetEntry(name);
        emit logLine(QStringLiteral("[record,bold,red]DICOM object %1 refused by the PACS %2 time(s): %3. It is kept in %4; "
                                    "moved back into %5 it is sent again.")
                         .arg(name)
                         .arg(state.refusals)
                         .arg(state.lastError, QDir::toNativeSeparators(folder), QDir::toNativeSeparators(m_folder)));
    }

    // Builds the status shown to the user and then schedules the next pass.
    void finishPass()
    {
        const QStringList names = entryNames();
        PacsOutbox::Status status;
        status.waiting = names.size();
        // Precedence of the shared reason: a bad peer, then another sender, then the last
        // connection error.
        if (!m_peerProblem.isEmpty())
            status.waitingReason = m_peerProblem;
        else if (m_otherSender)
            status.waitingReason = PacsOutbox::tr("another KRIX of this user is sending them");
        else if (!m_connectionError.isEmpty())
            status.waitingReason = m_connectionError;
        // Each waiting entry is said once, with its own refusal if it has one, else with the
        // shared reason.
        for (const QString& name : names)
            noteWaiting(name, m_entryErrors.value(name, status.waitingReason));
        // With no shared reason, the newest refusal of this run whose entry still waits is shown.
        for (int i = m_errorOrder.size() - 1; i >= 0 && status.waitingReason.isEmpty(); --i) {
            if (names.contains(m_errorOrder.at(i)))
                status.waitingReason = m_entryErrors.value(m_errorOrder.at(i));
        }
        // What an earlier run saw, until this one has sent anything.
        for (int i = 0; i < names.size() && status.waitingReason.isEmpty() && !m_anySent; ++i)
            status.waitingReason = readState(statePath(names.at(i))).lastError;

        status.handIn = m_handInProblems.size();
        // QMap orders by uuid, so the reason shown is the problem of the smallest uuid.
        if (!m_handInProblems.isEmpty())
            status.handInReason = m_handInProblems.begin().value();

        const QString folder = refusedFolder();
        const QStringList refused = uuidNames(folder, kObjectSuffix);
        status.refused = refused.size();
        if (!refused.isEmpty()) {
            status.refusedFolder = QDir::toNativeSeparators(folder);
            // The refused reason is the one of the most recently written state in "refused".
            qint64 newest = -1;
            for (const QString& name : refused) {
                const QString state = QDir(folder).filePath(name + kStateSuffix);
                const qint64 time = QFileInfo(state).lastModified().toMSecsSinceEpoch();
                if (time > newest) {
                    newest = time;
                    status.refusedReason = readState(state).lastError;
                }
            }
        }

        // Said once, on the change from some objects waiting to none.
        if (status.waiting == 0 && m_lastWaiting > 0) {
            if (status.refused > 0)
                emit logLine(QStringLiteral("[record,bold,darkOrange]No more DICOM objects wait for the PACS; %1 refused by it "
                                            "stay in %2.")
                                 .arg(status.refused)
                                 .arg(status.refusedFolder));
            else
                emit logLine(QStringLiteral("[record,darkGreen]Every DICOM object has reached the PACS."));
        }
        m_lastWaiting = status.waiting;
        emit statusChanged(status);

        // A pass asked for during a send runs right away instead of waiting for the timer.
        if (m_passAgain) {
            m_passAgain = false;
            timer()->start(0);
            return;
        }
        // Entries another module of this user added, and claims, are found by
        // looking again now and then.
        qint64 wake = std::min(10000, std::max(200, m_pauses.firstMs * 2));
        if (!names.isEmpty() && m_peerProblem.isEmpty() && !m_otherSender) {
            if (!m_hold.hasExpired()) {
                wake = std::min(wake, m_hold.remainingTime());
            } else {
                for (const QString& name : names)
                    wake = std::min(wake, m_due.value(name).remainingTime());
            }
        }
        // Entries without a due time give 0 through the default, expired deadline, so the pass
        // comes at once; max with 0 keeps the interval from going negative.
        timer()->start(int(std::max<qint64>(0, wake)));
    }

    QString m_folder;
    PacsOutbox::Pauses m_pauses;
    PacsOutbox::Peer m_peer;
    // Not empty at start, so nothing is sent until setPeer has given a usable peer.
    QString m_peerProblem = QStringLiteral("no PACS set");
    KrixPlatform::InterProcessLock m_lock;
    PacsSender* m_sender;
    QTimer* m_timer = nullptr;

    // Set from the moment an object is posted to the sender until onSent; while set, pass only
    // flags m_passAgain.
    bool m_sending = false;
    bool m_passAgain = false;
    bool m_otherSender = false;
    QStringList m_queue; // this pass's entries still to look at, oldest first

    // When each entry may be tried again, on the monotonic clock.
    QHash<QString, QDeadlineTimer> m_due;
    // No association: the whole queue waits until then.
    QDeadlineTimer m_hold;
    // Counts consecutive connection failures for the pause; reset by any association that worked.
    int m_connectionFailures = 0;
    QString m_connectionError;
    // Refusals of this run, for the status; the newest last.
    QHash<QString, QString> m_entryErrors;
    QStringList m_errorOrder;
    QSet<QString> m_loggedWaiting;
    bool m_anySent = false;

    // Claims this module wrote, and hand-ins that failed (tried at every pass).
    QSet<QString> m_claimsWritten;
    // Ordered by uuid, which fixes the reason finishPass shows.
    QMap<QString, QString> m_handInProblems;

    // Waiting count of the last pass, used to notice the queue becoming empty.
    int m_lastWaiting = 0;
    bool m_firstPass = true;
};

// Reads "first,max" in ms: "500,4000" gives 500 and 4000; "500" alone, or a max below first such
// as "500,100", gives max 4000. A missing or non-positive first keeps the defaults.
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

// Doubles from firstMs once per attempt after the first and stops at maxMs; attempts of 0 or 1
// both give firstMs.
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
    // Both types travel through queued calls and signals between threads, which requires them to
    // be registered.
    qRegisterMetaType<PacsOutbox::Status>();
    qRegisterMetaType<PacsOutbox::Peer>();
    // The folder is made owner-only, since it holds patient objects and the state files.
    QDir().mkpath(folder);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    // Neither thread has a parent; the destructor decides when they may be deleted.
    m_senderThread = new QThread;
    m_senderThread->setObjectName(QStringLiteral("PACS sender"));
    m_sender = new PacsSender;
    m_sender->moveToThread(m_senderThread);
    // Sending waits for nobody: the window, the image's writer and its
    // rebuild come first when the processor is short.
    connect(m_senderThread, &QThread::started, m_sender, [] { Platform::lowerCurrentThreadPriority(); },
            Qt::DirectConnection);

    m_thread = new QThread;
    m_thread->setObjectName(QStringLiteral("PACS outbox"));
    m_worker = new PacsOutboxWorker(folder, pauses, m_sender);
    m_worker->moveToThread(m_thread);
    // The worker is deleted by its own thread's event loop as that thread ends.
    connect(m_thread, &QThread::finished, m_worker, &QObject::deleteLater);
    connect(m_worker, &PacsOutboxWorker::logLine, this, &PacsOutbox::logLine);
    connect(m_worker, &PacsOutboxWorker::logAdvancedLine, this, &PacsOutbox::logAdvancedLine);
    connect(m_worker, &PacsOutboxWorker::statusChanged, this, &PacsOutbox::statusChanged);
    connect(m_worker, &PacsOutboxWorker::runExpected, this, &PacsOutbox::runExpected);
    m_senderThread->start();
    m_thread->start();
}

// The sender thread is told to quit and given at most 3 s, then the worker at most 10 s.
PacsOutbox::~PacsOutbox()
{
    // The sender first: a store under way ends within its time limits, but the
    // window does not wait that long. A store that ends in time has its answer
    // posted to the worker, which then takes the object out of the outbox
    // before it ends; what was not acknowledged stays for the next start.
    m_senderThread->quit();
    const bool senderEnded = m_senderThread->wait(3000);
    // The worker does what was posted before (a claim, a hand-in, the answer
    // of the last store), then ends: it never waits for the network, only for
    // its files. Until it has ended it may still post to the sender, which
    // therefore lives as long as the worker does.
    QThread* thread = m_thread;
    // Quit is posted to the worker's queue rather than called directly, so every request posted
    // before it is done first.
    QMetaObject::invokeMethod(m_worker, [thread] { thread->quit(); }, Qt::QueuedConnection);
    const bool workerEnded = m_thread->wait(10000);
    if (workerEnded) {
        delete m_thread;
    } else {
        // A worker still running must no longer reach this destroyed object; its thread deletes
        // itself once it does end.
        m_worker->disconnect(this);
        connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    }
    if (senderEnded && workerEnded) {
        delete m_sender;
        delete m_senderThread;
    }
    // Otherwise a thread is stuck (a store past its limits, a file that does
    // not answer): the sender and its thread are left alone rather than freed
    // under a thread that may still use them.
}

// Under the user's generic data location, so modules of one user share one outbox.
QString PacsOutbox::defaultFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("VELTRA/KRIX-PACS-outbox"));
}

// A subfolder of the outbox, so removeLeftovers and finishPass reach it from the outbox path
// alone.
QString PacsOutbox::refusedFolder(const QString& outbox)
{
    return QDir(outbox).filePath(QStringLiteral("refused"));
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

// The checks run in order and the first one that fails is reported; empty means usable.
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

// Every public request is posted to the worker's thread and returns at once; requests run in the
// order they were posted.
void PacsOutbox::setPeer(const Peer& peer)
{
    PacsOutboxWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, peer] { worker->setPeer(peer); }, Qt::QueuedConnection);
}

void PacsOutbox::expectRun(const QString& nftPath)
{
    PacsOutboxWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, nftPath] { worker->expectRun(nftPath); }, Qt::QueuedConnection);
}

void PacsOutbox::addFromRun(const QString& nftPath)
{
    PacsOutboxWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, nftPath] { worker->addFromRun(nftPath); }, Qt::QueuedConnection);
}

void PacsOutbox::forgetRun(const QString& nftPath)
{
    PacsOutboxWorker* worker = m_worker;
    QMetaObject::invokeMethod(worker, [worker, nftPath] { worker->forgetRun(nftPath); }, Qt::QueuedConnection);
}

// Unlike sending, this blocks the caller's thread for the whole echo; an empty result means the
// PACS answered the echo successfully.
QString PacsOutbox::testConnection(const Peer& peer)
{
    const QString problem = peerProblem(peer);
    if (!problem.isEmpty())
        return problem;
    const SendOutcome outcome = callLibrary(peer, QString(), true);
    return outcome.result == KrixDicomOk ? QString() : outcome.reason;
}

// Example: 2 waiting with reason "r1" and 1 refused with "r2" in F give "2 image(s) waiting for
// the PACS: r1; 1 image(s) refused by the PACS: r2 (kept in F)"; zero counts are left out.
QString PacsOutbox::statusText(const Status& status)
{
    QStringList parts;
    auto withReason = [](const QString& count, const QString& reason) {
        // The colon's spacing is the language's (French puts a space before it).
        return reason.isEmpty() ? count : tr("%1: %2", "a count of images and why they wait").arg(count, reason);
    };
    if (status.waiting > 0)
        parts << withReason(tr("%1 image(s) waiting for the PACS").arg(status.waiting), status.waitingReason);
    if (status.handIn > 0)
        parts << withReason(tr("%1 image(s) waiting to be handed to the PACS outbox").arg(status.handIn),
                            status.handInReason);
    if (status.refused > 0)
        parts << withReason(tr("%1 image(s) refused by the PACS").arg(status.refused), status.refusedReason)
                     + QLatin1Char(' ') + tr("(kept in %1)").arg(status.refusedFolder);
    return parts.join(QStringLiteral("; "));
}

#include "pacsoutbox.moc"
