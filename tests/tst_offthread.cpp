// Work handed off the asking thread: its result comes back on the receiver's
// own thread, and a receiver gone meanwhile gets nothing (and nothing is kept).

#include <QMutex>
#include <QSemaphore>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

#include "core/offthread.h"
#include "platform/platform.h"

#ifdef Q_OS_LINUX
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

class TestOffThread : public QObject
{
    Q_OBJECT

private slots:
    void resultOnTheReceiversThread_data()
    {
        QTest::addColumn<bool>("receiverElsewhere");
        QTest::newRow("receiver on the asking thread") << false;
        QTest::newRow("receiver on a thread of its own") << true;
    }
    void resultOnTheReceiversThread()
    {
        QFETCH(bool, receiverElsewhere);
        QThread receiverThread;
        QObject receiver;
        if (receiverElsewhere) {
            receiverThread.start();
            receiver.moveToThread(&receiverThread);
        }
        std::atomic<QThread*> workedOn{nullptr};
        std::atomic<QThread*> deliveredOn{nullptr};
        std::atomic<int> delivered{0};
        std::atomic<int> calls{0};

        OffThread::run(
            &receiver,
            [&workedOn] {
                workedOn = QThread::currentThread();
                return 42;
            },
            [&](int value) {
                deliveredOn = QThread::currentThread();
                delivered = value;
                ++calls;
            });

        QTRY_COMPARE_WITH_TIMEOUT(calls.load(), 1, 30000);
        QCOMPARE(delivered.load(), 42);
        QCOMPARE(deliveredOn.load(), receiver.thread());
        QVERIFY(workedOn.load() != nullptr);
        QVERIFY(workedOn.load() != QThread::currentThread());
        QVERIFY(workedOn.load() != receiver.thread());

        if (receiverElsewhere) {
            receiverThread.quit();
            QVERIFY(receiverThread.wait(30000));
        }
    }

    void goneReceiverGetsNothing_data()
    {
        QTest::addColumn<bool>("resultPosted");
        QTest::newRow("deleted while the work runs") << false;
        QTest::newRow("deleted with the result on its way") << true;
    }
    // The result is an object whose end the test can see: once it is freed,
    // nothing of the run is left that could still reach the receiver.
    void goneReceiverGetsNothing()
    {
        QFETCH(bool, resultPosted);
        auto* receiver = new QObject;
        QSemaphore mayFinish;
        QSemaphore finishing;
        std::weak_ptr<int> result;
        QThread* worker = nullptr;
        std::atomic<int> calls{0};

        OffThread::run(
            receiver,
            [&] {
                auto value = std::make_shared<int>(7);
                result = value;
                worker = QThread::currentThread();
                mayFinish.acquire();
                finishing.release();
                return value;
            },
            [&calls](const std::shared_ptr<int>&) { ++calls; });

        if (resultPosted) {
            // No event is handled on this thread from here to the delete: the
            // thread's end has queued the call to the receiver, which is still
            // waiting in the queue when the receiver goes.
            mayFinish.release();
            QVERIFY(finishing.tryAcquire(1, 30000));
            QVERIFY(worker->wait(30000));
            delete receiver;
        } else {
            delete receiver;
            mayFinish.release();
            QVERIFY(finishing.tryAcquire(1, 30000));
        }
        QTRY_VERIFY_WITH_TIMEOUT(result.expired(), 30000);
        QCOMPARE(calls.load(), 0);
    }

    // A lane runs its works one after the other on one thread of its own, and
    // their results come back in the order the works were handed in, even
    // when a later work is quicker than an earlier one.
    void laneKeepsTheOrder()
    {
        OffThread::Lane lane;
        QObject receiver;
        QList<int> ran;
        QList<int> delivered;
        QSet<QThread*> threads;
        QMutex lock;
        for (int i = 0; i < 12; ++i) {
            lane.run(
                &receiver,
                [&, i] {
                    QThread::msleep((12 - i) % 4);
                    const QMutexLocker locked(&lock);
                    ran << i;
                    threads << QThread::currentThread();
                    return i;
                },
                [&delivered](int value) { delivered << value; });
        }
        QTRY_COMPARE_WITH_TIMEOUT(delivered.size(), 12, 30000);
        QList<int> expected;
        for (int i = 0; i < 12; ++i)
            expected << i;
        QCOMPARE(delivered, expected);
        const QMutexLocker locked(&lock);
        QCOMPARE(ran, expected);
        QCOMPARE(threads.size(), 1);
        QVERIFY(!threads.contains(QThread::currentThread()));
        QCOMPARE(lane.pending(), 0);
    }

    // The owner going finishes every work handed in (what they write is
    // whole); their results go nowhere, as the receiver has gone.
    void finishRunsEveryWorkHandedIn()
    {
        std::atomic<int> ran{0};
        std::atomic<int> calls{0};
        QSemaphore mayRun;
        {
            auto* receiver = new QObject;
            OffThread::Lane lane;
            for (int i = 0; i < 5; ++i) {
                lane.run(
                    receiver,
                    [&] {
                        mayRun.acquire();
                        QThread::msleep(5);
                        return ++ran;
                    },
                    [&calls](int) { ++calls; });
            }
            delete receiver;
            mayRun.release(5);
            QVERIFY(lane.finish());
            QCOMPARE(ran.load(), 5);
            // A lane finished takes works again, on a new thread.
            QObject again;
            int value = 0;
            lane.run(&again, [] { return 9; }, [&value](int result) { value = result; });
            QTRY_COMPARE_WITH_TIMEOUT(value, 9, 30000);
        }
        QCoreApplication::processEvents();
        QCOMPARE(calls.load(), 0);
    }

    // A work that does not end (a folder that hangs) does not hold its owner
    // for ever: finish() gives up at its limit and says so.
    void finishGivesUpOnAHangingWork()
    {
        QSemaphore mayEnd;
        std::atomic<bool> ended{false};
        QObject receiver;
        {
            OffThread::Lane lane;
            lane.run(
                &receiver,
                [&] {
                    mayEnd.acquire();
                    ended = true;
                    return 0;
                },
                [](int) {});
            QVERIFY(!lane.finish(50));
            QCOMPARE(lane.pending(), 0);
        }
        mayEnd.release();
        QTRY_VERIFY_WITH_TIMEOUT(ended.load(), 30000);
    }

#ifdef Q_OS_LINUX
    // Work nobody waits for lowers its own thread, and only its own: the
    // thread that started it keeps its nice value.
    void lowerPriorityIsTheThreadsOwn()
    {
        auto niceOf = [](pid_t thread) {
            errno = 0;
            const int value = getpriority(PRIO_PROCESS, id_t(thread));
            return errno == 0 ? value : -100;
        };
        const pid_t here = pid_t(syscall(SYS_gettid));
        const int before = niceOf(here);
        QVERIFY(before != -100);
        std::atomic<int> worker{-100};
        std::atomic<int> after{-100};
        QThread* thread = QThread::create([&] {
            const pid_t me = pid_t(syscall(SYS_gettid));
            worker = niceOf(me);
            Platform::lowerCurrentThreadPriority();
            after = niceOf(me);
        });
        thread->start();
        QVERIFY(thread->wait(30000));
        delete thread;
        QCOMPARE(after.load(), std::min(worker.load() + 10, 19));
        QCOMPARE(niceOf(here), before);
    }
#endif
};

QTEST_GUILESS_MAIN(TestOffThread)
#include "tst_offthread.moc"
