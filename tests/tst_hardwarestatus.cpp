/*
 * Checks the hardwareStatus helpers: the display name for each value, which values count as
 * detection states, and that the type is registered so it can cross threads through queued
 * connections. Emitter sends the status from a worker thread. Receiver records each value it gets
 * and the id of the thread that ran its slot, so the test can prove the call arrived on the main
 * thread.
 */
#include <QMetaType>
#include <QObject>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "core/hardwarestatus.h"

class Emitter : public QObject
{
    Q_OBJECT
signals:
    void statusChanged(hardwareStatus status);
};

class Receiver : public QObject
{
    Q_OBJECT
public:
    QList<int> received;
    // Thread that last ran onStatus; compared with the test thread to prove queued delivery.
    Qt::HANDLE thread = nullptr;
public slots:
    void onStatus(hardwareStatus status)
    {
        received << int(status);
        thread = QThread::currentThreadId();
    }
};

class TestHardwareStatus : public QObject
{
    Q_OBJECT
private slots:
    void names_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Unknown status";
        QTest::newRow("NoSpace has no blank") << 2 << "NoSpace";
        QTest::newRow("NoHardware") << 3 << "NoHardware";
        QTest::newRow("HardwareChanged has a blank") << 5 << "Hardware changed";
        QTest::newRow("InSetup") << 6 << "In setup";
        QTest::newRow("ArmingLowResolution") << 22 << "Arming low resolution";
        QTest::newRow("Acquired") << 27 << "Acquired";
        QTest::newRow("1000") << 1000 << "Read parameters";
        QTest::newRow("1005") << 1005 << "Force Read flash";
        QTest::newRow("1010") << 1010 << "Supported parameters";
        QTest::newRow("2000") << 2000 << "Format flash";
        QTest::newRow("2003") << 2003 << "Write flash Defect Pixels List file";
        QTest::newRow("3000") << 3000 << "Technical operations";
        QTest::newRow("3001") << 3001 << "Technical read flash page";
        // Values just outside each named range, and a negative one, all fall back to the same
        // text.
        for (int gap : {28, 999, 1011, 1999, 2007, 2999, 3002, -1})
            QTest::newRow(qPrintable(QString("gap %1").arg(gap))) << gap << "Unexpected status value";
    }
    void names()
    {
        QFETCH(int, value);
        QFETCH(QString, name);
        QCOMPARE(hardwareStatusName(static_cast<hardwareStatus>(value)), name);
    }

    void detectionSet()
    {
        QVERIFY(!isDetectionStatus(Unknown));
        // Only these four count as detection states; the neighbouring values checked around this
        // loop do not.
        for (hardwareStatus s : {Detecting, NoSpace, NoHardware, Detected})
            QVERIFY(isDetectionStatus(s));
        QVERIFY(!isDetectionStatus(HardwareChanged));
        QVERIFY(!isDetectionStatus(Armed));
    }

    // The type must be known by the exact name the driver signatures use, and a
    // status emitted from another thread must arrive queued on the receiver's.
    void crossesQueuedConnections()
    {
        // String-based SIGNAL/SLOT connections match on the type name, so registration must give
        // the same id as a lookup by that name.
        QCOMPARE(QMetaType::type("hardwareStatus"), registerHardwareStatusMetaType());
        Emitter emitter;
        Receiver receiver;
        QVERIFY(QObject::connect(&emitter, SIGNAL(statusChanged(hardwareStatus)),
                                 &receiver, SLOT(onStatus(hardwareStatus))));
        QThread worker;
        emitter.moveToThread(&worker);
        worker.start();
        // The queued lambda runs on the worker thread, so the signal is emitted there and must
        // queue back to the receiver.
        QMetaObject::invokeMethod(&emitter, [&emitter] { emit emitter.statusChanged(Armed); },
                                  Qt::QueuedConnection);
        // QTRY_COMPARE spins the event loop until the queued slot has run.
        QTRY_COMPARE(receiver.received, QList<int>{int(Armed)});
        QCOMPARE(receiver.thread, QThread::currentThreadId());
        // The worker must stop before its QThread is destroyed at scope end.
        worker.quit();
        worker.wait();
    }
};

QTEST_GUILESS_MAIN(TestHardwareStatus)
#include "tst_hardwarestatus.moc"
