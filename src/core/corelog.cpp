/*
 * Keeps one process-wide log sink behind a mutex, plus a bounded queue of lines reported while no
 * sink is installed. setSink installs a sink and replays the queued lines to it. report takes a
 * copy of the sink under the lock and calls it after the lock is released. When no sink is
 * installed, report queues the line and also passes it to qWarning.
 */
#include "core/corelog.h"

#include <QMutex>
#include <QMutexLocker>
#include <QStringList>

namespace CoreLog {

namespace {

// At most 100 lines wait; the 101st pushes out the oldest.
constexpr int kMaxWaiting = 100;

struct State
{
    QMutex mutex;
    const QObject* owner = nullptr;
    Sink sink;
    QStringList waiting;
};

State& state()
{
    // A function-local static is built on first use, and C++ makes that construction thread-safe.
    static State s;
    return s;
}

} // namespace

void setSink(const QObject* owner, Sink sink)
{
    QStringList waiting;
    Sink installed;
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        s.owner = owner;
        s.sink = std::move(sink);
        installed = s.sink;
        // Only a non-empty sink takes the queue; installing an empty Sink leaves the lines
        // waiting.
        if (installed)
            waiting.swap(s.waiting);
    }
    // Replayed outside the lock, so a sink that calls report does not block on the non-recursive
    // mutex.
    for (const QString& line : qAsConst(waiting))
        installed(line);
}

void removeSink(const QObject* owner)
{
    State& s = state();
    QMutexLocker lock(&s.mutex);
    // A call from any other owner leaves the installed sink in place.
    if (s.owner != owner)
        return;
    s.owner = nullptr;
    s.sink = Sink();
}

void report(const QString& line)
{
    Sink sink;
    {
        State& s = state();
        QMutexLocker lock(&s.mutex);
        // Copied so the call below runs unlocked even if setSink or removeSink runs meanwhile.
        sink = s.sink;
        if (!sink) {
            s.waiting.append(line);
            while (s.waiting.size() > kMaxWaiting)
                s.waiting.removeFirst();
        }
    }
    if (sink) {
        sink(line);
    } else {
        qWarning("%s", qUtf8Printable(line));
    }
}

} // namespace CoreLog
