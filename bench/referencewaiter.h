#pragma once

// The yardstick for waiting: a thread blocked in read() on a pipe, woken by a
// write, the cheapest way a program waits for something. bench_instance sets
// the single-instance channel against it, bench_windowthread a host command
// that reaches KRIX's window thread. Times are CLOCK_MONOTONIC, which all
// processes of the machine share.

#include "benchsupport.h"

#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QThread>

#include <atomic>
#include <thread>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

namespace Bench {

struct TaskTimes
{
    QString name;
    qint64 ticks = 0;
    qint64 switches = 0; // voluntary + involuntary context switches: how often it woke up
};

inline qint64 contextSwitches(const QString& statusPath)
{
    QFile status(statusPath);
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    qint64 total = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("voluntary_ctxt_switches:") || line.startsWith("nonvoluntary_ctxt_switches:"))
            total += line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
    }
    return total;
}

// The yardstick: a thread that blocks in read() on a pipe until it is written
// to, the cheapest way to wait for something. It notes when it woke.
class ReferenceWaiter
{
public:
    ReferenceWaiter()
    {
        if (::pipe(m_pipe) != 0)
            m_pipe[0] = m_pipe[1] = -1;
        m_thread = std::thread([this] {
            m_tid = pid_t(::syscall(SYS_gettid));
            char byte;
            while (::read(m_pipe[0], &byte, 1) == 1 && byte != 'q')
                m_woke = nowNs();
        });
        while (m_tid == 0)
            QThread::usleep(100);
    }
    ~ReferenceWaiter()
    {
        const char quit = 'q';
        if (::write(m_pipe[1], &quit, 1) != 1) {
        }
        m_thread.join();
        ::close(m_pipe[0]);
        ::close(m_pipe[1]);
    }
    // Time from the write to the waiter's wake-up, in ms.
    double signalOnce()
    {
        const qint64 before = m_woke;
        const char byte = 1;
        const qint64 t0 = nowNs();
        if (::write(m_pipe[1], &byte, 1) != 1)
            return -1;
        while (m_woke == before)
            QThread::yieldCurrentThread();
        return (m_woke - t0) / 1e6;
    }
    QString taskFolder() const
    {
        return QString("/proc/%1/task/%2").arg(QCoreApplication::applicationPid()).arg(m_tid);
    }
    TaskTimes times() const
    {
        TaskTimes t;
        QFile stat(taskFolder() + "/stat");
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray text = stat.readAll();
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            t.ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
        }
        t.switches = contextSwitches(taskFolder() + "/status");
        return t;
    }

private:
    int m_pipe[2];
    std::thread m_thread;
    std::atomic<pid_t> m_tid{0};
    std::atomic<qint64> m_woke{0};
};

} // namespace Bench
