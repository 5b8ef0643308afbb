/*
 * Measures how late a 1 ms precise timer fires on the installing thread and records when host
 * commands start, in lock-free atomic counters and append-only event lists. tick() and
 * noteHostCommand() write on that thread, and a separate writer thread reads everything through
 * snapshot(). writeLoop() wakes every WriteIntervalMs and hands the text to writeFile(), which
 * replaces the target file by renaming a freshly written one into place. The destructor
 * unregisters the instance, then stops and joins the writer, which writes one last copy first.
 */
#include "core/latenessprobe.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSaveFile>
#include <QTimer>

#include <chrono>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

std::atomic<LatenessProbe*> LatenessProbe::s_instance{nullptr};

namespace {

qint64 monotonicNs()
{
    // std::chrono::steady_clock is CLOCK_MONOTONIC on Linux, the clock other
    // processes read with clock_gettime.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

#if defined(Q_OS_UNIX)
// Retries after EINTR and continues after a partial write from where it stopped. A zero-byte write
// counts as failure, so the loop cannot spin forever.
bool writeAll(int fd, const QByteArray& bytes)
{
    const char* at = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        at += n;
        left -= n;
    }
    return true;
}
#endif

} // namespace

// An unset or empty variable installs nothing. Otherwise the parent owns the probe.
LatenessProbe* LatenessProbe::installFromEnvironment(QObject* parent)
{
    const QString file = qEnvironmentVariable("KRIX_LATENESS_PROBE");
    if (file.isEmpty())
        return nullptr;
    return new LatenessProbe(file, parent);
}

void LatenessProbe::noteHostCommand()
{
    // Without an installed probe this costs one load. With one, only the time is kept, with value
    // 0.
    if (LatenessProbe* probe = s_instance.load(std::memory_order_acquire))
        probe->m_commands.add(monotonicNs(), 0);
}

void LatenessProbe::EventList::add(qint64 at, qint64 value)
{
    // A relaxed load is enough because only one thread adds. Once MaxEvents entries are held,
    // further events are dropped without notice.
    const int i = count.load(std::memory_order_relaxed);
    if (i >= MaxEvents)
        return;
    entries[i].at.store(at, std::memory_order_relaxed);
    entries[i].value.store(value, std::memory_order_relaxed);
    // The release store publishes the entry filled just above to a reader that acquires the count.
    count.store(i + 1, std::memory_order_release);
}

LatenessProbe::LatenessProbe(const QString& file, QObject* parent)
    : QObject(parent)
    , m_file(file)
    , m_histogram(new std::atomic<quint32>[Buckets])
{
    // The buckets are zeroed explicitly rather than relying on how the array's atomics are
    // constructed.
    for (int i = 0; i < Buckets; ++i)
        m_histogram[i].store(0, std::memory_order_relaxed);
    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, [this] { tick(); });
    m_timer->start();
    // The instance is published only after the timer runs, and the writer thread starts last, once
    // every member it reads is ready.
    s_instance.store(this, std::memory_order_release);
    m_writer = std::thread([this] { writeLoop(); });
}

LatenessProbe::~LatenessProbe()
{
    LatenessProbe* self = this;
    // Clears the global pointer only if it still points to this probe, so a newer probe stays
    // registered.
    s_instance.compare_exchange_strong(self, nullptr);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_writer.join();
}

void LatenessProbe::tick()
{
    const qint64 now = monotonicNs();
    // The first tick has no previous time and only sets m_last. For example, a gap of 3.5 ms is
    // 3500 µs, which is 2500 µs late. That lands in bucket 250 and, being at least 2000 µs, also
    // enters the late list. A gap under 1 ms counts as 0.
    if (m_last != 0) {
        // The timer means to come every millisecond: what the gap exceeds that by
        // is how long the thread kept it waiting.
        const qint64 lateUs = std::max<qint64>(0, (now - m_last) / 1000 - 1000);
        const qint64 bucket = lateUs / BucketMicroseconds;
        if (bucket < Buckets)
            m_histogram[bucket].fetch_add(1, std::memory_order_relaxed);
        else
            m_over.fetch_add(1, std::memory_order_relaxed);
        if (lateUs > m_maxMicroseconds.load(std::memory_order_relaxed))
            m_maxMicroseconds.store(lateUs, std::memory_order_relaxed);
        if (lateUs >= LateFromMicroseconds)
            m_late.add(now, lateUs);
        m_ticks.fetch_add(1, std::memory_order_release);
    }
    m_last = now;
}

QByteArray LatenessProbe::snapshot() const
{
    QByteArray text;
    text.reserve(64 * 1024);
    const quint64 ticks = m_ticks.load(std::memory_order_acquire);
    text += "written " + QByteArray::number(monotonicNs()) + '\n';
    text += "ticks " + QByteArray::number(ticks) + '\n';
    text += "bucket_us " + QByteArray::number(BucketMicroseconds) + '\n';
    for (int i = 0; i < Buckets; ++i) {
        const quint32 n = m_histogram[i].load(std::memory_order_relaxed);
        if (n != 0)
            text += "hist " + QByteArray::number(i) + ' ' + QByteArray::number(n) + '\n';
    }
    text += "over " + QByteArray::number(m_over.load(std::memory_order_relaxed)) + '\n';
    text += "max_us " + QByteArray::number(m_maxMicroseconds.load(std::memory_order_relaxed)) + '\n';
    text += "late_from_us " + QByteArray::number(LateFromMicroseconds) + '\n';
    const int late = m_late.count.load(std::memory_order_acquire);
    for (int i = 0; i < late; ++i)
        text += "late " + QByteArray::number(m_late.entries[i].at.load(std::memory_order_relaxed)) + ' '
                + QByteArray::number(m_late.entries[i].value.load(std::memory_order_relaxed)) + '\n';
    const int commands = m_commands.count.load(std::memory_order_acquire);
    for (int i = 0; i < commands; ++i)
        text += "command " + QByteArray::number(m_commands.entries[i].at.load(std::memory_order_relaxed)) + '\n';
    return text;
}

bool LatenessProbe::writeFile() const
{
    const QByteArray text = snapshot();
#if defined(Q_OS_UNIX)
    // A fresh file beside the final one, never through a link that lies there,
    // renamed over the name; not synced: the figures need not survive a power
    // cut, and a sync every few hundred milliseconds would disturb the disk
    // writes being measured.
    const QByteArray target = QFile::encodeName(m_file);
    // The process id in the name keeps two processes writing the same target from sharing a
    // temporary file. The unlink clears a leftover, and O_EXCL refuses anything that appears in
    // its place before the open.
    const QByteArray temporary = target + '.' + QByteArray::number(qint64(::getpid())) + ".tmp";
    ::unlink(temporary.constData());
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = writeAll(fd, text);
    // close() is checked before the rename so that a failed flush never replaces the old copy. On
    // any failure the temporary file is removed.
    if (::close(fd) != 0 || !written || ::rename(temporary.constData(), target.constData()) != 0) {
        ::unlink(temporary.constData());
        return false;
    }
    return true;
#else
    QSaveFile file(m_file);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.commit();
#endif
}

void LatenessProbe::writeLoop()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping) {
        // After stop is requested the wait returns at once and the loop still writes once before
        // ending, which produces the final copy. The lock is released during the write so the
        // destructor is never held up by disk I/O.
        m_wake.wait_for(lock, std::chrono::milliseconds(WriteIntervalMs), [this] { return m_stopping; });
        lock.unlock();
        writeFile();
        lock.lock();
    }
}
