#include "qinterprocessthread.h"

#include "platform/sharedmemoryattachments.h"

#include <QSharedMemory>
#include <QtDebug>

#include <cstring>

QInterProcessThread::QInterProcessThread(QObject* parent)
    : QThread(parent)
{
}

QInterProcessThread::~QInterProcessThread()
{
    // The polling loop reads m_segment: stop it before the segment goes.
    if (isRunning()) {
        requestInterruption();
        wait();
    }
    delete m_segment;
}

bool QInterProcessThread::registerInstance(const QString& key, const QJsonDocument& command)
{
    if (m_segment) {
        qWarning("Inter process thread already initialized.");
        return false;
    }
    m_segment = new QSharedMemory(key);

    // Attaching first keeps a later start away from QSharedMemory::create while
    // an instance runs (create resets the segment's lock as a side effect).
    // A segment that nobody else holds was left by an instance that died
    // without detaching (System V segments survive their process): detaching
    // as its last holder removes it, and this start takes the instance's place
    // instead of handing its command to nobody.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (m_segment->attach(QSharedMemory::ReadWrite)) {
            if (ownerIsAlive()) {
                qWarning("An instance of this software is already running.");
                return handOver(command);
            }
            qWarning("A previous instance ended without releasing its channel; this one takes its place.");
            m_segment->detach();
        }
        if (m_segment->create(SegmentSize, QSharedMemory::ReadWrite)) {
            m_registration = Registration::Instance;
            return true;
        }
        // Another start may have created the segment in between: look again.
    }
    qWarning("An instance of this software is already running.");
    qWarning("Unable to exchange data with previous instance.");
    m_registration = Registration::HandOverFailed;
    return false;
}

QInterProcessThread::Registration QInterProcessThread::registration() const
{
    return m_registration;
}

bool QInterProcessThread::handOverFailed() const
{
    return m_registration == Registration::HandOverFailed;
}

bool QInterProcessThread::ownerIsAlive() const
{
    // Where the system cannot count holders, a segment that exists has one.
    return KrixPlatform::sharedMemoryAttachments(*m_segment) != 1;
}

bool QInterProcessThread::handOver(const QJsonDocument& command)
{
    const QByteArray text = command.toJson();
    const int size = m_segment->size();
    // Two zero bytes always follow the text. A cut text would reach the
    // running instance as a command it cannot read, while this start ended as
    // if it had been heard: refuse instead, so that the caller can say so.
    if (text.size() > size - 2) {
        qWarning("Command line too long for previous instance (%d bytes, room for %d); not sent.",
                 int(text.size()), size - 2);
        m_registration = Registration::HandOverFailed;
        return false;
    }
    if (!m_segment->lock()) {
        qWarning("Unable to lock data to exchange with previous instance.");
        m_registration = Registration::HandOverFailed;
        return false;
    }
    qWarning("Send command line to previous instance.");
    char* data = static_cast<char*>(m_segment->data());
    std::memset(data, 0, size_t(size));
    std::memcpy(data, text.constData(), size_t(text.size()));
    m_segment->unlock();
    m_registration = Registration::HandedOver;
    return false;
}

void QInterProcessThread::deliverCommandLine(const QString& text)
{
    qWarning("Command line received signaling: ");
    qWarning().noquote() << text;
    emit commandLineReceived(text);
}

void QInterProcessThread::run()
{
    // No exit of its own beyond an interruption request: the owner may also
    // end it with terminate(), which is refused while the lock is held.
    while (!isInterruptionRequested()) {
        QThread::usleep(100);
        QThread::setTerminationEnabled(false);
        poll();
        QThread::setTerminationEnabled(true);
    }
}

void QInterProcessThread::poll()
{
    if (!m_segment || !m_segment->lock())
        return;
    char* data = static_cast<char*>(m_segment->data());
    const int size = m_segment->size();
    if (size >= 2 && (data[0] != 0 || data[1] != 0)) {
        // Bounded by the segment: a writer that filled it to the last byte
        // must not make the read run past its end.
        const QString text = QString::fromUtf8(data, int(qstrnlen(data, uint(size))));
        std::memset(data, 0, size_t(size));
        qWarning("Command line received signaling: ");
        qWarning().noquote() << text;
        emit commandLineReceived(text);
    }
    m_segment->unlock();
}
