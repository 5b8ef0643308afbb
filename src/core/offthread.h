#pragma once

#include <QObject>
#include <QThread>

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

} // namespace OffThread
