#include "qinterprocessthread.h"

#include "core/hostcommand.h"
#include "platform/doorbell.h"
#include "platform/interprocesslock.h"
#include "platform/runtimefolder.h"
#include "platform/sharedsegment.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QSharedMemory>
#include <QtDebug>

#include <cstring>

using KrixPlatform::Doorbell;
using KrixPlatform::InterProcessLock;
using KrixPlatform::SharedSegment;

namespace {

// How long one side waits for the segment's lock in one go; a writer tries
// again until its own time is up, the reader at its next wake-up.
const int SegmentLockMs = 200;
// The reader looks after its files at least this often (also where no folder
// watch tells it at once that one was removed).
const int ChannelCheckMs = 5000;
// A writer that waits for the reader rings again this often, in case the bell
// it rang was made anew in between.
const int RingAgainMs = 50;

bool holdsText(const SharedSegment& segment, const QByteArray& text)
{
    const int n = text.size();
    return segment.isAttached() && n < segment.size() && std::memcmp(segment.data(), text.constData(), size_t(n)) == 0
        && segment.data()[n] == 0;
}

bool isEmpty(const SharedSegment& segment)
{
    return segment.size() < 2 || (segment.data()[0] == 0 && segment.data()[1] == 0);
}

bool isCloseCommand(const QJsonDocument& command)
{
    return HostCommand::parse(command).close;
}

bool isPersonalKey(const QString& key)
{
    static const QStringList names = {"patient", "idpatient", "doctor", "iddoctor"};
    return names.contains(key, Qt::CaseInsensitive) || key.startsWith(QLatin1String("PATIENT-"), Qt::CaseInsensitive)
        || key.startsWith(QLatin1String("DOCTOR-"), Qt::CaseInsensitive);
}

QJsonValue masked(const QJsonValue& value)
{
    if (value.isArray()) {
        QJsonArray array;
        for (const QJsonValue& element : value.toArray())
            array.append(masked(element));
        return array;
    }
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (isPersonalKey(it.key()) && !it.value().isObject() && !it.value().isArray())
                it.value() = QStringLiteral("***");
            else
                it.value() = masked(it.value());
        }
        return object;
    }
    return value;
}

QByteArray processIdNote()
{
    return QByteArray::number(QCoreApplication::applicationPid());
}

} // namespace

QInterProcessThread::QInterProcessThread(QObject* parent)
    : QThread(parent)
{
}

QInterProcessThread::~QInterProcessThread()
{
    // The reader uses the segment and the bell: stop it before they go.
    if (isRunning() && !stop(2000)) {
        qWarning("The single-instance channel's thread did not end in time; it is ended by force.");
        terminate();
        wait(1000);
    }
    // Stop listening before giving the instance's place up: from then on a
    // start that finds no holder of the lock file finds no listener either.
    delete m_bell;
    m_bell = nullptr;
    if (m_registration == Registration::Instance && m_segment && m_segment->isAttached()
        && m_lock->tryLock(SegmentLockMs)) {
        // A command still waiting belongs to a start that will take the
        // instance's place and find it there; an empty segment goes.
        if (isEmpty(*m_segment))
            m_segment->removeWhenUnused();
        m_lock->unlock();
    }
    delete m_segment;
    delete m_lock;
    delete m_election;
}

bool QInterProcessThread::prepare(const QString& key)
{
#ifdef Q_OS_WIN
    // The kernel objects are named in the session's own namespace ("Local\"):
    // no process of another session can make or open them.
    m_keyFile = key;
#else
    QString error;
    m_folder = KrixPlatform::userRuntimeFolder(&error);
    if (m_folder.isEmpty()) {
        fail(QStringLiteral("The single-instance channel has no folder of this user's own (%1).").arg(error));
        return false;
    }
    // The file name Qt derives from the key, in the user's own folder instead
    // of the shared temporary one.
    m_keyFile = QDir(m_folder).filePath(QFileInfo(QSharedMemory(key).nativeKey()).fileName());
#endif
    m_segment = new SharedSegment(key, m_keyFile);
    m_election = new InterProcessLock(m_keyFile + QStringLiteral(".instance"));
    m_lock = new InterProcessLock(m_keyFile + QStringLiteral(".lock"));
    m_bell = new Doorbell(m_keyFile + QStringLiteral(".bell"));
    return true;
}

void QInterProcessThread::fail(const QString& message)
{
    qWarning().noquote() << message;
    m_failure = message;
    m_registration = Registration::HandOverFailed;
}

bool QInterProcessThread::registerInstance(const QString& key, const QJsonDocument& command)
{
    if (m_segment || m_registration != Registration::None) {
        qWarning("Inter process thread already initialized.");
        return false;
    }
    if (!prepare(key))
        return false;

    const QByteArray text = command.toJson();
    const bool closing = isCloseCommand(command);
    const QString bell = m_keyFile + QStringLiteral(".bell");
    QElapsedTimer clock;
    clock.start();
    bool written = false;
    bool announced = false;
    unsigned long pause = 100; // microseconds between looks, growing to 2 ms
    for (;;) {
        // Taken by an instance that has ended since (a close came after it,
        // say): handed over all the same, and not to be taken back or
        // delivered a second time by becoming the instance.
        if (written && handOverStep(text, &written) == Step::Taken) {
            m_segment->detach();
            m_registration = Registration::HandedOver;
            return false;
        }
        if (m_election->tryLock(0)) {
            // Nobody holds the instance's lock. A bell somebody still listens
            // to means that a cleaner removed the lock file under a living
            // instance, which is about to make it again: wait for it.
            if (Doorbell::ring(bell) != Doorbell::Ring::Rung) {
                if (closing) {
                    // Nothing to close; a close written to an instance that
                    // died meanwhile must not end the next one.
                    if (written)
                        withdraw(text);
                    m_segment->detach();
                    m_election->unlock();
                    m_registration = Registration::NoInstance;
                    return false;
                }
                return becomeInstance(text, written);
            }
            m_election->unlock();
        } else if (!m_election->errorString().isEmpty()) {
            fail(QStringLiteral("Unable to exchange data with previous instance (%1).").arg(m_election->errorString()));
            return false;
        }
        if (!announced) {
            qWarning("An instance of this software is already running.");
            announced = true;
        }
        const Step step = handOverStep(text, &written);
        if (step == Step::Taken) {
            m_segment->detach();
            m_registration = Registration::HandedOver;
            return false;
        }
        if (m_registration == Registration::HandOverFailed)
            return false;
        if (clock.elapsed() >= HandOverTimeoutMs)
            break;
        QThread::usleep(pause);
        pause = qMin(pause * 2, 2000ul);
    }

    // Time is up. A command left in the segment would reach the instance
    // later, after the host has been told that it did not: take it back.
    if (written)
        withdraw(text);
    m_segment->detach();
    const QByteArray holder = InterProcessLock::readNote(m_keyFile + QStringLiteral(".instance"));
    const QString instance = holder.isEmpty() ? QStringLiteral("The running instance")
                                              : QStringLiteral("The running instance (process %1)").arg(QString::fromLatin1(holder));
    const int seconds = HandOverTimeoutMs / 1000;
    switch (m_holdup) {
    case Holdup::NotTaken:
        fail(QStringLiteral("%1 did not take the command within %2 s; it was not handed over.").arg(instance).arg(seconds));
        break;
    case Holdup::Busy:
        fail(QStringLiteral("%1 did not take the commands of earlier starts within %2 s; this command was not handed over.")
                 .arg(instance)
                 .arg(seconds));
        break;
    case Holdup::Locked:
        qWarning("Unable to lock data to exchange with previous instance.");
        fail(QStringLiteral("The channel to the running instance stayed locked by another process for %1 s; the command "
                            "was not handed over.")
                 .arg(seconds));
        break;
    case Holdup::Foreign:
        qWarning("Unable to exchange data with previous instance.");
        fail(QStringLiteral("The shared memory segment of the channel belongs to another user; the command was not "
                            "handed over."));
        break;
    case Holdup::NoSegment:
        qWarning("Unable to exchange data with previous instance.");
        fail(QStringLiteral("%1 opened no channel within %2 s; the command was not handed over.").arg(instance).arg(seconds));
        break;
    }
    return false;
}

QInterProcessThread::Step QInterProcessThread::handOverStep(const QByteArray& text, bool* written)
{
    if (*written) {
        // Written before: has the reader taken it (cleared the segment)?
        if (!m_lock->tryLock(SegmentLockMs)) {
            m_holdup = Holdup::Locked;
            return Step::Waiting;
        }
        const bool stillOurs = holdsText(*m_segment, text);
        const bool current = m_segment->isCurrent();
        if (stillOurs && !current) {
            // The instance made its channel anew and no longer reads this
            // segment: take the command back and write it again there.
            std::memset(m_segment->data(), 0, size_t(m_segment->size()));
            *written = false;
        }
        m_lock->unlock();
        if (!stillOurs)
            return Step::Taken;
        if (!current) {
            m_segment->detach();
            return Step::Waiting;
        }
        m_holdup = Holdup::NotTaken;
        ringNow(false);
        return Step::Waiting;
    }

    if ((!m_segment->isAttached() || !m_segment->isCurrent()) && !attachCurrentSegment()) {
        // The instance makes its channel anew when it wakes and finds it gone.
        ringNow(false);
        return Step::Waiting;
    }
    if (!m_lock->tryLock(SegmentLockMs)) {
        m_holdup = Holdup::Locked;
        return Step::Waiting;
    }
    if (!m_segment->isCurrent()) {
        m_lock->unlock();
        m_segment->detach();
        return Step::Waiting;
    }
    if (!isEmpty(*m_segment)) {
        // Another start's command waits: ours comes after it, never over it.
        m_lock->unlock();
        m_holdup = Holdup::Busy;
        return Step::Waiting;
    }
    const int size = m_segment->size();
    // Two zero bytes always follow the text. A cut text would reach the
    // running instance as a command it cannot read, while this start ended as
    // if it had been heard: refuse instead, so that the caller can say so.
    if (text.size() > size - 2) {
        m_lock->unlock();
        fail(QStringLiteral("Command line too long for previous instance (%1 bytes, room for %2); not sent.")
                 .arg(text.size())
                 .arg(size - 2));
        return Step::Waiting;
    }
    qWarning("Send command line to previous instance.");
    std::memset(m_segment->data(), 0, size_t(size));
    std::memcpy(m_segment->data(), text.constData(), size_t(text.size()));
    m_lock->unlock();
    *written = true;
    m_holdup = Holdup::NotTaken;
    ringNow(true);
    return Step::Waiting;
}

void QInterProcessThread::ringNow(bool always)
{
    // Rung again now and then while waiting: the bell rung before may have been
    // made anew since.
    if (!always && m_sinceRing.isValid() && m_sinceRing.elapsed() < RingAgainMs)
        return;
    Doorbell::ring(m_keyFile + QStringLiteral(".bell"));
    m_sinceRing.start();
}

bool QInterProcessThread::attachCurrentSegment()
{
    m_segment->detach();
    switch (m_segment->find()) {
    case SharedSegment::Found::Own:
        if (m_segment->attach())
            return true;
        m_holdup = Holdup::NoSegment;
        return false;
    case SharedSegment::Found::Foreign:
        // Never written, never read: the running instance of this user makes
        // a new key when it meets it.
        m_holdup = Holdup::Foreign;
        return false;
    default:
        // The instance is still starting, or making its channel anew.
        m_holdup = Holdup::NoSegment;
        return false;
    }
}

void QInterProcessThread::withdraw(const QByteArray& text)
{
    if (!m_segment->isAttached())
        return;
    if (!m_lock->tryLock(SegmentLockMs)) {
        qWarning("Unable to take the command back from the channel: the running instance may still receive it.");
        return;
    }
    if (holdsText(*m_segment, text))
        std::memset(m_segment->data(), 0, size_t(m_segment->size()));
    m_lock->unlock();
}

bool QInterProcessThread::openSegment()
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        switch (m_segment->find()) {
        case SharedSegment::Found::Own:
            if (m_segment->attach())
                return true;
            break;
        case SharedSegment::Found::None:
            if (m_segment->create(SegmentSize))
                return true;
            break;
        case SharedSegment::Found::Foreign:
            qWarning("A shared memory segment of another user sits at this channel's key; the channel takes a new key.");
            m_segment->renewKey();
            break;
        case SharedSegment::Found::Error:
            break;
        }
    }
    return false;
}

bool QInterProcessThread::becomeInstance(const QByteArray& text, bool written)
{
    m_election->writeNote(processIdNote());
    m_segment->detach();
    if (!openSegment()) {
        qWarning().noquote() << QStringLiteral("The single-instance channel cannot be opened (%1): later starts cannot "
                                               "reach this instance.")
                                    .arg(m_segment->errorString());
    } else if (m_lock->tryLock(SegmentLockMs)) {
        if (written && holdsText(*m_segment, text)) {
            // Written while an instance ran that has died since: this process
            // delivers its command itself.
            std::memset(m_segment->data(), 0, size_t(m_segment->size()));
        } else if (!isEmpty(*m_segment) && m_segment->attachments() == 1) {
            // Nobody waits for this command any more (its start has ended):
            // acting on it now would act on an old request.
            qWarning("A command left in the channel by an ended start is dropped.");
            std::memset(m_segment->data(), 0, size_t(m_segment->size()));
        }
        m_lock->unlock();
    }
    QString error;
    if (!m_bell->listen(&error))
        qWarning().noquote() << QStringLiteral("The single-instance channel has no doorbell (%1).").arg(error);
    m_registration = Registration::Instance;
    return true;
}

QInterProcessThread::Registration QInterProcessThread::registration() const
{
    return m_registration;
}

bool QInterProcessThread::handOverFailed() const
{
    return m_registration == Registration::HandOverFailed;
}

QString QInterProcessThread::failureMessage() const
{
    return m_failure;
}

QString QInterProcessThread::textForLog(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return QStringLiteral("(not a command object, %1 bytes)").arg(text.toUtf8().size());
    if (document.isArray())
        return QString::fromUtf8(QJsonDocument(masked(document.array()).toArray()).toJson());
    return QString::fromUtf8(QJsonDocument(masked(document.object()).toObject()).toJson());
}

void QInterProcessThread::deliverCommandLine(const QString& text)
{
    qWarning("Command line received signaling: ");
    qWarning().noquote() << textForLog(text);
    emit commandLineReceived(text);
}

bool QInterProcessThread::stop(int timeoutMs)
{
    requestInterruption();
    if (m_bell)
        m_bell->wake();
    return wait(unsigned(qMax(timeoutMs, 0)));
}

void QInterProcessThread::run()
{
    if (!m_bell || !m_segment)
        return;
    bool retry = !takeWaitingCommand();
    while (!isInterruptionRequested()) {
        // Asleep until a writer rings, a file of the channel is removed, the
        // owner wakes it to end, or the next check is due.
        const Doorbell::Wait woken = m_bell->wait(retry ? 20 : ChannelCheckMs);
        if (isInterruptionRequested())
            break;
        // A few system calls: cheap enough to look after the files at every
        // wake-up, so that a start that finds the segment gone (removed with
        // ipcrm, say) has it back as soon as it rings.
        keepChannelInPlace();
        if (woken == Doorbell::Wait::Failed)
            QThread::msleep(100);
        retry = !takeWaitingCommand();
    }
}

bool QInterProcessThread::takeWaitingCommand()
{
    if (m_closing || !m_segment->isAttached())
        return true;
    if (!m_lock->tryLock(SegmentLockMs)) {
        // Once per episode: it tries again at every wake-up until it gets it.
        if (!m_lockWarned)
            qWarning("Unable to lock the single-instance segment to read a command; trying again.");
        m_lockWarned = true;
        return false;
    }
    m_lockWarned = false;
    // Never killed while it holds the lock or emits (see Startup::stopChannel).
    QThread::setTerminationEnabled(false);
    QString text;
    if (!isEmpty(*m_segment)) {
        const char* data = m_segment->data();
        // Bounded by the segment: a writer that filled it to the last byte
        // must not make the read run past its end.
        text = QString::fromUtf8(data, int(qstrnlen(data, uint(m_segment->size()))));
        // After a close this instance ends: what comes later waits in the
        // segment for the start that takes its place.
        if (isCloseCommand(QJsonDocument::fromJson(text.toUtf8())))
            m_closing = true;
        // Emitted before the segment is cleared: a writer learns that its
        // command was taken only once it is on its way to the receivers.
        emit commandLineReceived(text);
        std::memset(m_segment->data(), 0, size_t(m_segment->size()));
    }
    m_lock->unlock();
    QThread::setTerminationEnabled(true);
    if (!text.isEmpty()) {
        qWarning("Command line received signaling: ");
        qWarning().noquote() << textForLog(text);
    }
    return true;
}

void QInterProcessThread::keepChannelInPlace()
{
    QString error;
    if (!m_folder.isEmpty() && !QFileInfo(m_folder).isDir()) {
        KrixPlatform::userRuntimeFolder(&error);
        if (!error.isEmpty())
            qWarning().noquote() << QStringLiteral("The channel's folder cannot be made again: %1").arg(error);
    }
    if (!m_election->stillInPlace()) {
        auto* election = new InterProcessLock(m_election->path());
        if (election->tryLock(0)) {
            election->writeNote(processIdNote());
            delete m_election;
            m_election = election;
            qWarning("The instance's lock file was removed; it was made again.");
        } else {
            qWarning("The instance's lock file was removed and another start has taken it: a second instance may "
                     "be running.");
            delete election;
        }
    }
    if (!m_bell->stillInPlace()) {
        if (m_bell->listen(&error))
            qWarning("The channel's doorbell was removed; it was made again.");
        else
            qWarning().noquote() << QStringLiteral("The channel's doorbell cannot be made again: %1").arg(error);
    }
    if (m_segment->isAttached() && m_segment->isCurrent())
        return;
    // The key file (or the segment) is gone: what waits in the old segment is
    // taken first, then the channel moves to a new segment.
    takeWaitingCommand();
    if (m_lock->tryLock(SegmentLockMs)) {
        m_segment->removeWhenUnused();
        m_segment->detach();
        const bool opened = openSegment();
        m_lock->unlock();
        if (opened)
            qWarning("The channel's key file or segment was removed; the channel was made again.");
        else
            qWarning().noquote() << QStringLiteral("The channel cannot be made again (%1).").arg(m_segment->errorString());
    }
}
