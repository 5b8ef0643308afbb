/*
 * Checks SensorInformation::parse against JSON answers built by the answer helper. Each answer is
 * a top-level array holding one object whose keys join the unit and sensor names. Each key maps to
 * a one-element array holding that sensor's entry. The data-driven slots cover which voltage
 * layout a unit name selects, which optional fields get filled, the generator's Inside flag and
 * how the named sensor is picked among several. They also cover inputs that yield no result and
 * when the serial serves as the name. Every case builds its own text, so no state passes between
 * cases.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QtTest>

#include "acquisition/sensorinformation.h"

// Registers std::optional<bool> so it can serve as a QTest data column and be compared in
// generator().
Q_DECLARE_METATYPE(std::optional<bool>)

namespace {

// A unit's answer as the driver sends it: one entry per sensor, keyed by the
// unit name, a blank and the sensor name.
QString answer(const QString& unit, const QList<QPair<QString, QJsonObject>>& sensors)
{
    // All sensors share one object, so two sensors with the same name would collide, and
    // QJsonObject::insert keeps the later entry.
    QJsonObject sections;
    for (const auto& sensor : sensors)
        sections.insert(QStringLiteral("%1 %2").arg(unit, sensor.first), QJsonArray{sensor.second});
    // The object is wrapped in an array, giving text shaped like [{"Unit S1": [{...}]}]; the row
    // "an object, not an array" shows parse needs this outer array.
    return QString::fromUtf8(QJsonDocument(QJsonArray{sections}).toJson());
}

} // namespace

class TestSensorInformation : public QObject
{
    Q_OBJECT

private slots:
    // Each row pairs a unit name with the layout it should select, the entry keys parse reads, the
    // titles it reports and the nominal values. The "other case" row shows the unit name is
    // matched without regard to case, while "TERAN alone" shows a partial name falls back to the
    // CPLD layout.
    void voltageLayouts_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<bool>("fpga");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<int>>("nominals");
        const QList<int> cpldNominals{5000, 5000, 3300, 3300};
        const QList<int> fpgaNominals{5000, 5000, 1200, 3300};
        QTest::newRow("CPLD") << "NOVA Series" << false << QStringList{"USB", "Sensor", "CPLD", "CPU"}
                              << QStringList{"USB", "Sensor", "CPLD", "CPU"} << cpldNominals;
        QTest::newRow("FPGA") << "TERAN-TERAN2 Series" << true
                              << QStringList{"USB", "Sensor", "FPGA Low", "FPGA High"}
                              << QStringList{"USB", "Sensor", "FPGA-low", "FPGA-high"} << fpgaNominals;
        QTest::newRow("FPGA, other case") << "teran-teran2 SERIES" << true
                                          << QStringList{"USB", "Sensor", "FPGA Low", "FPGA High"}
                                          << QStringList{"USB", "Sensor", "FPGA-low", "FPGA-high"} << fpgaNominals;
        // Only the whole name selects the FPGA layout.
        QTest::newRow("TERAN alone") << "TERAN Series" << false << QStringList{"USB", "Sensor", "CPLD", "CPU"}
                                     << QStringList{"USB", "Sensor", "CPLD", "CPU"} << cpldNominals;
    }
    void voltageLayouts()
    {
        QFETCH(QString, unit);
        QFETCH(bool, fpga);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, titles);
        QFETCH(QList<int>, nominals);
        // The last voltage is missing from the entry; the keys of the other
        // layout are there but mean nothing to this one.
        QJsonObject entry{{keys.at(0), 4960}, {keys.at(1), 4420}, {keys.at(2), 1190}};
        // The foreign key gets 9999 so that, were it read, the value would be obvious in the
        // comparison below.
        entry.insert(fpga ? "CPU" : "FPGA High", 9999);
        const auto info = SensorInformation::parse(answer(unit, {{"S1", entry}}), unit, "S1");
        QVERIFY(info.has_value());
        QCOMPARE(info->fpgaLayout, fpga);
        QCOMPARE(info->unitName, unit);
        QCOMPARE(info->sensorName, QStringLiteral("S1"));
        QCOMPARE(info->voltages.size(), 4);
        // The fourth value is 0 because its own key is absent; the 9999 under the other layout's
        // key never shows up.
        const QList<int> measured{4960, 4420, 1190, 0};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(QString::fromLatin1(info->voltages.at(i).title), titles.at(i));
            QCOMPARE(info->voltages.at(i).nominal, nominals.at(i));
            QCOMPARE(info->voltages.at(i).millivolts, measured.at(i));
        }
    }

    // Only the keys an entry names are filled: whoever shows them keeps what
    // an earlier answer said for the others.
    void fieldsArePresentOrAbsent()
    {
        const QJsonObject full{{"Serial", "SN-0042"}, {"SensorSerial", "ID-7"}, {"Firmware", "2.1.0"},
                               {"Technology", "CMOS"},  {"Size", 2},              {"ShootCounter", 1234}};
        // The full entry names all six text fields, so each must come back filled.
        const auto info = SensorInformation::parse(answer("Unit", {{"S1", full}}), "Unit", "S1");
        QVERIFY(info.has_value());
        QCOMPARE(info->serial, std::optional<QString>("SN-0042"));
        QCOMPARE(info->sensorSerial, std::optional<QString>("ID-7"));
        QCOMPARE(info->firmware, std::optional<QString>("2.1.0"));
        QCOMPARE(info->technology, std::optional<QString>("CMOS"));
        // Numbers come as their decimal text.
        QCOMPARE(info->size, std::optional<QString>("2"));
        QCOMPARE(info->shootCounter, std::optional<QString>("1234"));

        // This entry names only an empty Firmware and one voltage, so every other optional field
        // must stay unset.
        const auto sparse =
            SensorInformation::parse(answer("Unit", {{"S1", {{"Firmware", ""}, {"USB", 5000}}}}), "Unit", "S1");
        QVERIFY(sparse.has_value());
        // An empty text still counts as present, which is different from an absent key.
        QCOMPARE(sparse->firmware, std::optional<QString>(QString())); // present, empty
        for (const std::optional<QString>& absent :
             {sparse->serial, sparse->sensorSerial, sparse->technology, sparse->size, sparse->shootCounter})
            QVERIFY(!absent.has_value());
        // Without a Generator key, generatorInside stays unset rather than becoming false.
        QVERIFY(!sparse->generatorInside.has_value());
        // "Unit" selects the CPLD layout, where USB is the first voltage, so 5000 lands at index
        // 0.
        QCOMPARE(sparse->voltages.at(0).millivolts, 5000);
    }

    // Inside is read only from an object under Generator; an object without Inside, or a bare
    // boolean, leaves the result unset.
    void generator_data()
    {
        QTest::addColumn<QJsonValue>("generator");
        QTest::addColumn<std::optional<bool>>("inside");
        QTest::newRow("inside") << QJsonValue(QJsonObject{{"Inside", true}}) << std::optional<bool>(true);
        QTest::newRow("outside") << QJsonValue(QJsonObject{{"Inside", false}}) << std::optional<bool>(false);
        QTest::newRow("object without Inside") << QJsonValue(QJsonObject{{"Kind", "QBeam"}}) << std::optional<bool>();
        QTest::newRow("not an object") << QJsonValue(true) << std::optional<bool>();
    }
    void generator()
    {
        QFETCH(QJsonValue, generator);
        QFETCH(std::optional<bool>, inside);
        const auto info =
            SensorInformation::parse(answer("Unit", {{"S1", {{"Generator", generator}}}}), "Unit", "S1");
        QVERIFY(info.has_value());
        QCOMPARE(info->generatorInside, inside);
    }

    // A unit answers for all its sensors; each sensor finds its own entry.
    void picksTheNamedSensor()
    {
        // One answer carries both sensors; parsing the same text with each name must return that
        // sensor's own serial, whatever order the keys take.
        const QString text = answer("TERAN-TERAN2 Series", {{"KRX-S2 #1-1", {{"Serial", "A"}}},
                                                            {"KRX-S2 #1-2", {{"Serial", "B"}}}});
        QCOMPARE(SensorInformation::parse(text, "TERAN-TERAN2 Series", "KRX-S2 #1-2")->serial,
                 std::optional<QString>("B"));
        QCOMPARE(SensorInformation::parse(text, "TERAN-TERAN2 Series", "KRX-S2 #1-1")->serial,
                 std::optional<QString>("A"));
    }

    // Every row must make parse return nothing for unit "Unit A" and sensor "S1".
    void answersAboutNoSuchSensor_data()
    {
        QTest::addColumn<QString>("text");
        const QString unitA = answer("Unit A", {{"S1", {{"Firmware", "1.0"}}}});
        QTest::newRow("another unit") << answer("Unit B", {{"S1", {{"Firmware", "1.0"}}}});
        QTest::newRow("another sensor") << answer("Unit A", {{"S2", {{"Firmware", "1.0"}}}});
        // The key is matched exactly.
        QTest::newRow("unit in another case") << answer("unit a", {{"S1", {{"Firmware", "1.0"}}}});
        QTest::newRow("not JSON") << QStringLiteral("{not json");
        // Half of a valid answer is JSON that no longer parses.
        QTest::newRow("truncated") << unitA.left(unitA.size() / 2);
        // The right key and entry, but at the top level instead of inside an array.
        QTest::newRow("an object, not an array") << QStringLiteral("{\"Unit A S1\": [{\"Firmware\": \"1.0\"}]}");
        // An array whose item is a string, not an object.
        QTest::newRow("the key as a text") << QStringLiteral("[\"Unit A S1\"]");
        QTest::newRow("empty") << QString();
    }
    void answersAboutNoSuchSensor()
    {
        QFETCH(QString, text);
        // A result is expected only when the whole unit-and-sensor key is found in well-formed
        // text.
        QVERIFY(!SensorInformation::parse(text, "Unit A", "S1").has_value());
    }

    // FPGA units are listed by serial; the others keep their sensor names.
    void serialAsName_data()
    {
        // An empty serial gives the same empty name as a missing one, and a CPLD unit never takes
        // its serial as name.
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("name");
        QTest::newRow("FPGA with serial") << "TERAN-TERAN2 Series" << QJsonObject{{"Serial", "SN-1"}} << "SN-1";
        QTest::newRow("FPGA without serial") << "TERAN-TERAN2 Series" << QJsonObject{{"USB", 5000}} << QString();
        QTest::newRow("FPGA, empty serial") << "TERAN-TERAN2 Series" << QJsonObject{{"Serial", ""}} << QString();
        QTest::newRow("CPLD with serial") << "NOVA Series" << QJsonObject{{"Serial", "SN-1"}} << QString();
    }
    void serialAsName()
    {
        QFETCH(QString, unit);
        QFETCH(QJsonObject, entry);
        QFETCH(QString, name);
        const auto info = SensorInformation::parse(answer(unit, {{"S1", entry}}), unit, "S1");
        QVERIFY(info.has_value());
        // serialAsName returns an empty QString where the serial is not used.
        QCOMPARE(info->serialAsName(), name);
    }
};

QTEST_GUILESS_MAIN(TestSensorInformation)
#include "tst_sensorinformation.moc"
