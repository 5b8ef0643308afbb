#pragma once

#include <QObject>
#include <QThread>

#include <atomic>
#include <climits>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

// The one way work leaves the thread that asks for it: a pure function, run on
// a thread of its own, whose result comes back to an object on the asking side.
//
//     OffThread::run(this, [url] { return DroppedFiles::check(url); },
//                    [this](const DroppedFiles::Result& result) { ... });
//
// work() runs on the other thread and must touch nothing that lives on the
// asking side: it gets copies of what it needs (captured by value) and returns
// its result. done(result) runs on receiver's thread, from its event loop, and
// only while receiver exists: a receiver deleted before the result arrives
// gets nothing, and the work still running then ends by itself with its
// result going nowhere. Nothing waits for anything, so no event loop is ever
// nested.
//
// Each run has a thread of its own rather than one of QThreadPool's: the work
// handed off here waits on the outside (a folder on a slow share, a PACS that
// does not answer), and a pool as large as this machine's two cores would let
// one such wait hold every other run back. The global pool would also hold
// the program's end until the last wait is over, as it waits for its tasks
// when it goes; a thread of its own does not. Starting a thread costs far less
// than any of this work.
namespace OffThread {

template <typename Work, typename Done>
void run(QObject* receiver, Work work, Done done, QThread::Priority priority = QThread::InheritPriority)
{
    using Result = std::decay_t<std::invoke_result_t<Work&>>;
    Q_ASSERT(receiver);
    // Written by the worker before it finishes, read on the receiver's thread
    // after the queued call that the end of the thread posts: no lock needed.
    auto result = std::make_shared<std::optional<Result>>();
    QThread* thread = QThread::create([work = std::move(work), result]() mutable { result->emplace(work()); });
    // The receiver as context: Qt drops the call, queued or not yet, when the
    // receiver goes, on whichever thread that happens.
    QObject::connect(thread, &QThread::finished, receiver, [done = std::move(done), result]() mutable {
        if (result->has_value())
            done(std::move(**result));
    });
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start(priority);
}

// Work that must keep its order goes down a lane: one thread of its own that
// takes the works in the order they were handed in, each to its end before
// the next. The same rules as run(): work() gets copies and returns its
// result, done(result) runs on receiver's thread while receiver exists, and
// results arrive in the order of the works.
//
//     m_lane.run(this, [image, context] { return write(image, context); },
//                [this](const Written& written) { ... });
//
// The lane's thread starts with its first work. Unlike run(), whose works are
// left to end by themselves, a lane is finished by its owner: finish() (also
// called by the destructor) lets every work handed in run to its end, so that
// what they write is whole when the owner goes.
class Lane
{
public:
    Lane() = default;
    Lane(const Lane&) = delete;
    Lane& operator=(const Lane&) = delete;
    ~Lane() { finish(); }

    template <typename Work, typename Done>
    void run(QObject* receiver, Work work, Done done)
    {
        using Result = std::decay_t<std::invoke_result_t<Work&>>;
        Q_ASSERT(receiver);
        start();
        auto result = std::make_shared<std::optional<Result>>();
        // A relay on the lane's thread carries the work there and, by going,
        // the result back: its destroyed() reaches the receiver only while the
        // receiver exists, on the receiver's thread.
        auto* relay = new QObject;
        relay->moveToThread(m_thread.get());
        QObject::connect(relay, &QObject::destroyed, receiver, [done = std::move(done), result]() mutable {
            if (result->has_value())
                done(std::move(**result));
        });
        ++*m_pending;
        QMetaObject::invokeMethod(
            relay,
            [relay, work = std::move(work), result, pending = m_pending]() mutable {
                result->emplace(work());
                --*pending;
                delete relay;
            },
            Qt::QueuedConnection);
    }

    // Works handed in and not yet ended.
    int pending() const { return *m_pending; }

    // Lets every work handed in run to its end, waiting at most timeoutMs;
    // the thread then ends (the next run() starts another). False when a
    // work was still running at the limit: the thread is then left to end by
    // itself with the process, as a thread cannot be taken down under a work.
    bool finish(unsigned long timeoutMs = ULONG_MAX)
    {
        if (!m_thread)
            return true;
        // After the last work, as works run in order.
        auto* relay = new QObject;
        relay->moveToThread(m_thread.get());
        QThread* thread = m_thread.get();
        QMetaObject::invokeMethod(
            relay, [relay, thread] { delete relay; thread->quit(); }, Qt::QueuedConnection);
        if (!m_thread->wait(timeoutMs)) {
            m_thread.release();
            m_pending = std::make_shared<std::atomic<int>>(0);
            return false;
        }
        m_thread.reset();
        return true;
    }

private:
    void start()
    {
        if (m_thread)
            return;
        m_thread = std::make_unique<QThread>();
        m_thread->setObjectName(QStringLiteral("lane"));
        m_thread->start();
    }

    std::unique_ptr<QThread> m_thread;
    std::shared_ptr<std::atomic<int>> m_pending = std::make_shared<std::atomic<int>>(0);
};

} // namespace OffThread
