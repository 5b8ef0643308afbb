#include <QtTest>

#include <functional>

#include "acquisition/acquisitioncycle.h"
#include "config/qveltranev5uparameters.h"
#include "testsupport.h"

// The working cycle without a driver or a window: what follows each status a
// unit reports, the exposure parameters pushed after Reserved, and the
// throttle that keeps restarts of detection 5 s apart.
class TestAcquisitionCycle : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    static QList<int> requests(const AcquisitionCycle::Reaction& reaction)
    {
        QList<int> list;
        for (hardwareStatus status : reaction.requests)
            list << int(status);
        return list;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
    }

    void reactions_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QList<int>>("requests");
        QTest::addColumn<int>("parameters");
        QTest::addColumn<bool>("saveWarning");
        QTest::addColumn<bool>("restart");
        QTest::newRow("Flashed: information reads, then reserve")
            << int(Flashed) << QList<int>{SerialNumber, Voltages, ReadAdvancedFlash, Reserving} << 0 << false << false;
        QTest::newRow("Reserved: six parameters, then arm")
            << int(Reserved) << QList<int>{Arming} << 6 << false << false;
        QTest::newRow("NoSpace") << int(NoSpace) << QList<int>{} << 0 << true << false;
        QTest::newRow("NoHardware") << int(NoHardware) << QList<int>{} << 0 << true << false;
        QTest::newRow("Error: warning file and restart") << int(Error) << QList<int>{} << 0 << true << true;
        QTest::newRow("Flashing") << int(Flashing) << QList<int>{} << 0 << false << false;
        QTest::newRow("Armed") << int(Armed) << QList<int>{} << 0 << false << false;
        QTest::newRow("Acquired") << int(Acquired) << QList<int>{} << 0 << false << false;
        QTest::newRow("Detected") << int(Detected) << QList<int>{} << 0 << false << false;
        QTest::newRow("InSetup") << int(InSetup) << QList<int>{} << 0 << false << false;
    }
    void reactions()
    {
        QFETCH(int, status);
        QFETCH(QList<int>, requests);
        QFETCH(int, parameters);
        QFETCH(bool, saveWarning);
        QFETCH(bool, restart);
        QVeltraNEV5UParameters store;
        const AcquisitionCycle::Reaction reaction = AcquisitionCycle::react(hardwareStatus(status), store);
        QCOMPARE(TestAcquisitionCycle::requests(reaction), requests);
        QCOMPARE(reaction.parameters.size(), parameters);
        QCOMPARE(reaction.saveWarning, saveWarning);
        QCOMPARE(reaction.scheduleRestart, restart);
    }

    // Names, order and values as the units receive them: the defaults of an
    // empty settings file, then a distinct value in each source setting, so
    // that two parameters reading the same setting would show.
    void exposureParameters_data()
    {
        // NewIXOSoloValue, NewIXOValue, NewPHDValue, NewIXOCoeff, NewIXOCoeffCSI
        QTest::addColumn<QList<int>>("settings");
        QTest::addColumn<QVariantList>("values");
        QTest::newRow("empty settings") << QList<int>() << QVariantList{41000, 18000, false, 438, 4, 7};
        QTest::newRow("each from its own setting")
            << QList<int>{30001, 30002, 30003, 30004, 30005} << QVariantList{30001, 30002, false, 30003, 30004, 30005};
    }
    void exposureParameters()
    {
        QFETCH(QList<int>, settings);
        QFETCH(QVariantList, values);
        QVeltraNEV5UParameters store;
        const Setting sources[] = {Setting::NewIXOSoloValue, Setting::NewIXOValue, Setting::NewPHDValue,
                                   Setting::NewIXOCoeff, Setting::NewIXOCoeffCSI};
        for (int i = 0; i < settings.size(); ++i)
            store.setValue(sources[i], settings.at(i));

        const AcquisitionCycle::Reaction reaction = AcquisitionCycle::react(Reserved, store);
        store.settings()->remove("FILTER");
        const QStringList names = {"IXOValue", "IXOValueInside", "Oscilloscope", "PhdTreshold", "IXOCoeff",
                                   "IXOCoeffCSI"};
        QCOMPARE(reaction.parameters.size(), names.size());
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(reaction.parameters.at(i).name, names.at(i));
            QCOMPARE(reaction.parameters.at(i).value, values.at(i));
            // The units read the values by type: a number must not arrive as text.
            QCOMPARE(reaction.parameters.at(i).value.userType(), values.at(i).userType());
        }
    }

    void statusLine()
    {
        QCOMPARE(AcquisitionCycle::statusLine(Reserved), QString("[bold,darkCyan]FSM changes to Reserved"));
    }

    // Each row: the clock at successive restart requests and which of them run.
    void restartThrottle_data()
    {
        QTest::addColumn<QList<qint64>>("times");
        QTest::addColumn<QList<bool>>("accepted");
        QTest::newRow("the first one, whatever the clock") << QList<qint64>{0} << QList<bool>{true};
        QTest::newRow("two arrivals 3 s apart") << QList<qint64>{1000, 4000} << QList<bool>{true, false};
        QTest::newRow("a third 5 s after the accepted one")
            << QList<qint64>{1000, 4000, 6000} << QList<bool>{true, false, true};
        QTest::newRow("ignored requests do not move the mark")
            << QList<qint64>{1000, 4000, 5999, 6000, 10999, 11000}
            << QList<bool>{true, false, false, true, false, true};
    }
    void restartThrottle()
    {
        QFETCH(QList<qint64>, times);
        QFETCH(QList<bool>, accepted);
        AcquisitionCycle::RestartThrottle throttle;
        QList<bool> got;
        for (qint64 now : times)
            got << throttle.accept(now);
        QCOMPARE(got, accepted);
    }

    // A status that arrives while another is handled waits for it: handled
    // right after, by the same outer call, in the order of arrival. However
    // many arrive, the handler is never entered twice.
    void statusesHandledOneAtATime()
    {
        AcquisitionCycle::StatusQueue queue;
        QList<int> handled;
        int depth = 0, deepest = 0;
        std::function<void(hardwareStatus)> statusChanged;
        statusChanged = [&](hardwareStatus status) {
            if (!queue.push(status))
                return;
            while (const auto next = queue.next()) {
                deepest = qMax(deepest, ++depth);
                handled << int(*next);
                // As a nested event loop would: more statuses arrive meanwhile.
                if (*next == Flashed) {
                    for (int i = 0; i < 10000; ++i)
                        statusChanged(i % 2 ? Integrated : Integrating);
                    statusChanged(Reserved);
                }
                --depth;
            }
        };
        statusChanged(Flashed);
        QCOMPARE(deepest, 1);
        QCOMPARE(handled.size(), 10002);
        QCOMPARE(handled.first(), int(Flashed));
        QCOMPARE(handled.at(1), int(Integrating));
        QCOMPARE(handled.last(), int(Reserved));
        QVERIFY(!queue.handling());
        QCOMPARE(queue.highWater(), 10001);

        // Afterwards the next status is handled at once again.
        statusChanged(Armed);
        QCOMPARE(handled.last(), int(Armed));
    }

    // A restart waits while the unit takes or reads out an image, at most
    // 30 s; at any other status it runs at once.
    void restartDeferral_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("waits");
        QTest::newRow("Integrating") << int(Integrating) << true;
        QTest::newRow("Integrated") << int(Integrated) << true;
        QTest::newRow("Acquiring") << int(Acquiring) << true;
        QTest::newRow("Armed") << int(Armed) << false;
        QTest::newRow("Error") << int(Error) << false;
        QTest::newRow("Acquired") << int(Acquired) << false;
    }
    void restartDeferral()
    {
        QFETCH(int, status);
        QFETCH(bool, waits);
        AcquisitionCycle::RestartDeferral deferral;
        QCOMPARE(deferral.defer(hardwareStatus(status), 1000), waits);
        QCOMPARE(deferral.pending(), waits);
        if (!waits)
            return;
        QVERIFY(deferral.defer(hardwareStatus(status), 1000 + AcquisitionCycle::RestartDeferral::kLimitMs - 1));
        // A unit that never gets out of it is restarted all the same.
        QVERIFY(!deferral.defer(hardwareStatus(status), 1000 + AcquisitionCycle::RestartDeferral::kLimitMs));
        QVERIFY(!deferral.pending());
        // Once the image is out, at once.
        QVERIFY(deferral.defer(hardwareStatus(status), 50000));
        QVERIFY(!deferral.defer(Acquired, 50100));
    }
};

QTEST_GUILESS_MAIN(TestAcquisitionCycle)
#include "tst_acquisitioncycle.moc"
