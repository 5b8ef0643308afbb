// Work handed off the asking thread: its result comes back on the receiver's
// own thread, and a receiver gone meanwhile gets nothing (and nothing is kept).

#include <QSemaphore>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>

#include "core/offthread.h"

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
};

QTEST_GUILESS_MAIN(TestOffThread)
#include "tst_offthread.moc"
