/*
 * Tests the Device tab of QVeltraNEV5USetup. Each test builds a dialog and usually gives it
 * SetupHardwareUnit entries (unit name, library file, sensor names, unit object or null) and a
 * status requester, then calls listHardware, which fills the tree from these units and the stored
 * GUI/IgnoreList. Sensor answers reach the panel as JSON built by sensorAnswer, passed to dataRead
 * directly or emitted by a FakeUnit. accept writes the ignore list back, and stored() reads it.
 * Ignore-list entries have the form "name]-[library"; voltage classes are checked on VoltageGauge
 * directly and through the dialog's sliders and style sheet.
 */
#include <QMessageBox>
#include <QtTest>

#include "acquisition/hardwarelibrary.h"
#include "acquisition/sensorsession.h"
#include "core/ignorelist.h"
#include "core/voltagegauge.h"
#include "setupdialogfixture.h"
#include "ui_qveltranev5usetup.h"

using namespace SetupDialogFixture;

namespace {

// A hardware unit as the driver library gives it, reduced to the signal and
// slots the setup dialog uses.
class FakeUnit : public QObject
{
    Q_OBJECT
public:
    // Every status the dialog sent to this unit, in the order it arrived.
    QList<hardwareStatus> statuses;
    // Pairs of sensor name and status, in the order the dialog sent them.
    QList<QPair<QString, hardwareStatus>> unitStatuses;
signals:
    // Emitted by the test to stand for an answer from the unit.
    void dataRead(QString data);
public slots:
    void gotoStatus(hardwareStatus status) { statuses << status; }
    void gotoUnitStatus(QString sensor, hardwareStatus status) { unitStatuses << qMakePair(sensor, status); }
};

QTreeWidgetItem* sensorItem(QTreeWidget* tree, int unit, int sensor)
{
    // Child sensor of top-level row unit; both rows must exist.
    return tree->topLevelItem(unit)->child(sensor);
}

} // namespace

// The Device tab: the units tree and the ignore list, the requests to the
// units, and the information panel with its voltage gauges.
class TestSetupDevicePage : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() { isolate(m_dir); }
    void init() { startEmpty(); }
    void cleanup() { forgetModifiersAndLanguage(); }

    void listHardwareFillsAndWiresTheTree()
    {
        FakeUnit first, second;
        QList<hardwareStatus> requested;
        SensorSession session(*store());
        QVeltraNEV5USetup dialog;
        dialog.setSensorSession(&session);
        // Records every request the dialog makes, so the test can count them.
        dialog.setStatusRequester([&requested](hardwareStatus s) { requested << s; });
        // The second unit has no library file and no sensors, so its row gets an empty library and
        // no children.
        dialog.setHardwareUnits({{"Unit A", "liba.so", {"S1", "S2"}, &first}, {"Unit B", QString(), {}, &second}});
        dialog.listHardware();
        QTreeWidget* tree = dialog.form()->treeWidget;
        QVERIFY(tree->isHeaderHidden());
        QVERIFY(!tree->rootIsDecorated());
        QCOMPARE(tree->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(tree->topLevelItemCount(), 2);
        QTreeWidgetItem* a = tree->topLevelItem(0);
        QCOMPARE(a->text(0), QStringLiteral("Unit A"));
        // The unit row keeps its library file under Qt::UserRole; the ignore-list entry is built
        // from the name and this file.
        QCOMPARE(a->data(0, Qt::UserRole).toString(), QStringLiteral("liba.so"));
        QCOMPARE(a->checkState(0), Qt::Checked);
        // Unit rows can only be checked and sensor rows can only be selected, so the current item
        // is always a sensor unless code sets a unit row.
        QVERIFY(!(a->flags() & Qt::ItemIsSelectable));
        QVERIFY(a->flags() & Qt::ItemIsUserCheckable);
        QVERIFY(a->isExpanded());
        QCOMPARE(a->childCount(), 2);
        QCOMPARE(a->child(1)->text(0), QStringLiteral("S2"));
        // A sensor row keeps its name under Qt::UserRole; the shown text can later change to the
        // serial, but answers are still matched by this name.
        QCOMPARE(a->child(1)->data(0, Qt::UserRole).toString(), QStringLiteral("S2"));
        QVERIFY(a->child(1)->flags() & Qt::ItemIsSelectable);
        QCOMPARE(tree->topLevelItem(1)->data(0, Qt::UserRole).toString(), QString());
        QCOMPARE(tree->topLevelItem(1)->childCount(), 0);

        // The first sensor becomes current and every unit is asked twice.
        QCOMPARE(tree->currentItem(), a->child(0));
        QCOMPARE(requested, (QList<hardwareStatus>{ReadParameters, ReadParameters}));
        tree->setCurrentItem(a->child(1));
        // Each change of the current sensor adds one more request.
        QCOMPARE(requested.size(), 3);

        // listHardware connects the dialog's gotoStatus to every unit object, so a single emit
        // reaches both units.
        emit dialog.gotoStatus(Voltages);
        QCOMPARE(first.statuses, QList<hardwareStatus>{Voltages});
        QCOMPARE(second.statuses, QList<hardwareStatus>{Voltages});

        // A unit's answer reaches the panel.
        emit first.dataRead(sensorAnswer("Unit A", "S2", {{"Firmware", "4.2"}}));
        QCOMPARE(dialog.form()->editFirmware->text(), QStringLiteral("4.2"));
    }

    // The simulated driver library beside the tests: its units are listed with
    // their library file, and their answers to the dialog's requests fill the panel.
    void listsTheUnitsOfADriverLibrary()
    {
        QTemporaryDir folder;
        const QString config = folder.filePath("VeltraXRayHardware.ini");
        {
            QFile file(config);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // One simulated unit with two sensors and no delays; UnitName gives an FPGA-layout
            // name.
            file.write("[Simulator]\nUnits=1\nSensorsPerUnit=2\nUnitName=TERAN-TERAN2 Series\n"
                       "SensorType=KRX-S2\nStepDelayMs=0\nExposeDelayMs=0\n");
        }
        qputenv("KRIX_SIM_CONFIG", config.toLocal8Bit());
        // An ignored unit that the library does not report; it still gets a row of its own, second
        // in the tree.
        store()->setValue("GUI", "IgnoreList", QStringList{"Gone]-[Other.dll"});
        {
            SensorSession session(*store());
            session.setLibrary(QDir(KrixTest::binDir()), QStringLiteral("VeltraXRayHardware"));
            QCOMPARE(session.loadUnits(), 1);
            QVeltraNEV5USetup dialog;
            dialog.setSensorSession(&session);
            // The requester emits the dialog's own signal, so each request travels the connections
            // that listHardware made to the simulated unit.
            dialog.setStatusRequester([&dialog](hardwareStatus s) { emit dialog.gotoStatus(s); });
            const auto units = session.listUnits();
            QVERIFY(units.has_value());
            dialog.setHardwareUnits(*units);
            dialog.listHardware();
            auto* ui = dialog.form();
            QTreeWidget* tree = ui->treeWidget;
            QCOMPARE(tree->topLevelItemCount(), 2);
            QTreeWidgetItem* unit = tree->topLevelItem(0);
            QCOMPARE(unit->text(0), QStringLiteral("TERAN-TERAN2 Series"));
            QCOMPARE(unit->data(0, Qt::UserRole).toString(), session.libraryFileName());
            QCOMPARE(unit->childCount(), 2);
            // The simulated library names its sensors after their type, unit and sensor number:
            // "KRX-S2 #1-1" for the first sensor of the first unit.
            QCOMPARE(unit->child(0)->data(0, Qt::UserRole).toString(), QStringLiteral("KRX-S2 #1-1"));
            QCOMPARE(tree->topLevelItem(1)->text(0), QStringLiteral("Gone"));

            // The unit answers the requests made on listing.
            QTRY_COMPARE(ui->editSensorIDHard->text(), QStringLiteral("KRX-S2 #1-1"));
            // The unit name selects the FPGA layout, so the third gauge is titled FPGA-low.
            QCOMPARE(ui->groupBoxVFPGALow->title(), QStringLiteral("FPGA-low"));
            QVERIFY(!ui->editSensorSerial->text().isEmpty());
            // With the FPGA layout the sensor row shows the serial from the answer in place of its
            // name.
            QCOMPARE(unit->child(0)->text(0), ui->editSensorSerial->text());
            QCOMPARE(ui->horizontalSliderVUSB->accessibleName(), QStringLiteral("VoltageOK"));

            dialog.accept();
            // The absent unit stays unchecked, so its entry is stored again unchanged.
            QCOMPARE(stored("GUI/IgnoreList").toStringList(), QStringList{"Gone]-[Other.dll"});
        }
        // Unset once the session is gone, so later tests do not read this simulator file.
        qunsetenv("KRIX_SIM_CONFIG");

        // A library without the enumeration export lists nothing.
        HardwareLibrary notADriver(QStringLiteral("VeltraXRayContract"));
        notADriver.prepare(QDir(KrixTest::binDir()));
        QVERIFY(!notADriver.listUnits().has_value());
    }

    void withoutLibraryTheIgnoreListStays()
    {
        const QStringList ignored = {"Unit B]-[libb.so"};
        store()->setValue("GUI", "IgnoreList", ignored);
        QVeltraNEV5USetup dialog;
        // No units were given, so even the ignored entry gets no row, and accept writes the stored
        // list back unchanged.
        dialog.listHardware();
        QCOMPARE(dialog.form()->treeWidget->topLevelItemCount(), 0);
        dialog.accept();
        QCOMPARE(stored("GUI/IgnoreList").toStringList(), ignored);
    }

    void ignoreListRoundTrip()
    {
        // Reset so that this test can count the once-per-run notice from zero.
        QVeltraNEV5USetup::setRestartNoticeShownForTests(false);
        const QVector<SetupHardwareUnit> units = {{"Unit A", "liba.so", {"S1"}, nullptr},
                                                  {"Unit B", "libb.so", {"S2"}, nullptr}};
        // "Unit B]-[libb.so" matches a listed unit, the Ghost entry has a third part that must
        // survive as written, and "no separator" has no name and library parts.
        store()->setValue("GUI", "IgnoreList",
                          QStringList{"Unit B]-[libb.so", "Ghost]-[libghost.so]-[extra", "no separator"});
        QStringList notices;
        // Answers every message box that opens during the test by recording its title and text and
        // pressing Ok.
        ModalAnswer<QMessageBox> notice([&notices](QMessageBox* box) {
            notices << box->windowTitle() + ": " + box->text();
            box->button(QMessageBox::Ok)->click();
        });

        // Each call uses a fresh dialog and ends with accept, so every round starts from the list
        // stored by the round before.
        auto open = [&units](std::function<void(QTreeWidget*)> change) {
            QVeltraNEV5USetup dialog;
            dialog.setStatusRequester([](hardwareStatus) {});
            dialog.setHardwareUnits(units);
            dialog.listHardware();
            dialog.show();
            change(dialog.form()->treeWidget);
            dialog.accept();
        };

        open([](QTreeWidget* tree) {
            QCOMPARE(tree->topLevelItemCount(), 3);
            QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::Checked);
            QCOMPARE(tree->topLevelItem(1)->checkState(0), Qt::Unchecked);
            // Absent but ignored: listed unchecked, without sensors.
            QTreeWidgetItem* ghost = tree->topLevelItem(2);
            QCOMPARE(ghost->text(0), QStringLiteral("Ghost"));
            QCOMPARE(ghost->data(0, Qt::UserRole).toString(), QStringLiteral("libghost.so"));
            QCOMPARE(ghost->checkState(0), Qt::Unchecked);
            QCOMPARE(ghost->childCount(), 0);
            QVERIFY(!(ghost->flags() & Qt::ItemIsSelectable));
        });
        // Nothing changed, so no notice shows; the entry without a separator is dropped, while the
        // Ghost entry keeps its extra part.
        QCOMPARE(stored("GUI/IgnoreList").toStringList(),
                 (QStringList{"Unit B]-[libb.so", "Ghost]-[libghost.so]-[extra"}));
        QCOMPARE(notices.size(), 0);

        // Unchecking the unit in use: it joins the list, in tree order.
        open([](QTreeWidget* tree) { tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked); });
        // The stored order follows the rows: Unit A, then Unit B, then Ghost.
        QCOMPARE(stored("GUI/IgnoreList").toStringList(),
                 (QStringList{"Unit A]-[liba.so", "Unit B]-[libb.so", "Ghost]-[libghost.so]-[extra"}));

        // Checking the absent unit drops it, and unchecks the others.
        open([](QTreeWidget* tree) { tree->topLevelItem(2)->setCheckState(0, Qt::Checked); });
        // Checking Ghost drops its entry, and with Unit A unchecked both remaining units stay in
        // the list.
        QCOMPARE(stored("GUI/IgnoreList").toStringList(), (QStringList{"Unit A]-[liba.so", "Unit B]-[libb.so"}));

        // Shown once per run, however many times the dialog opens.
        QCOMPARE(notices, QStringList{"IMPORTANT: The module has to be restarted to reflect the changes."});
        // The flag stays set after the dialogs are gone, which is what keeps the notice to one per
        // run.
        QVERIFY(QVeltraNEV5USetup::restartNoticeShown());
    }

    void checkingAUnitUnchecksTheOthers()
    {
        QVeltraNEV5USetup dialog;
        dialog.setStatusRequester([](hardwareStatus) {});
        // Two units share the name "Unit A" with different libraries; only Unit B is ignored, so
        // both Unit A rows start checked.
        dialog.setHardwareUnits({{"Unit A", "lib.so", {"S1"}, nullptr},
                                 {"Unit B", "lib.so", {"S2"}, nullptr},
                                 {"Unit A", "lib2.so", {"S3"}, nullptr}});
        store()->setValue("GUI", "IgnoreList", QStringList{"Unit B]-[lib.so"});
        dialog.listHardware();
        QTreeWidget* tree = dialog.form()->treeWidget;
        auto states = [tree]() {
            QList<Qt::CheckState> s;
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                s << tree->topLevelItem(i)->checkState(0);
            return s;
        };
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
        tree->topLevelItem(1)->setCheckState(0, Qt::Checked);
        // Checking Unit B unchecks every row of another name, here both Unit A rows.
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Unchecked, Qt::Checked, Qt::Unchecked}));
        // A unit of the same name keeps its state.
        tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
        tree->topLevelItem(2)->setCheckState(0, Qt::Checked);
        // Checking the second Unit A row leaves the first one checked, since they share a name,
        // while Unit B stays unchecked.
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
        // Unchecking one leaves none checked but those of its name.
        tree->topLevelItem(2)->setCheckState(0, Qt::Unchecked);
        QCOMPARE(states(), (QList<Qt::CheckState>{Qt::Checked, Qt::Unchecked, Qt::Unchecked}));
    }

    void ignoreListMatching()
    {
        QStringList working = {"x]-[a", "Unit A]-[lib1", "Unit A]-[lib2"};
        // Removes the first entry whose name part equals the name and returns true; the Unit A
        // entry for lib2 is left.
        QVERIFY(IgnoreList::takeEntryFor(working, "Unit A"));
        QCOMPARE(working, (QStringList{"x]-[a", "Unit A]-[lib2"}));
        // The match is on the whole name and is case-sensitive: neither "unit a" nor the prefix
        // "Unit" finds an entry.
        QVERIFY(!IgnoreList::takeEntryFor(working, "unit a"));
        QVERIFY(!IgnoreList::takeEntryFor(working, "Unit"));
        // Two unchecked units of one name keep one stored entry each.
        const QStringList built = IgnoreList::build({"Unit A]-[lib2", "Unit A]-[lib1"},
                                                    {{"Unit A", "lib1", false}, {"Unit A", "lib1", false},
                                                     {"Unit A", "lib9", false}, {"Unit C", "c", true}});
        QCOMPARE(built, (QStringList{"Unit A]-[lib2", "Unit A]-[lib1", "Unit A]-[lib9"}));
    }

    // The percentage is measured * 100 / nominal, truncated and computed in 64 bits, and the
    // deviation is 100 minus it, taken as a distance: 4600 of 5000 is 92 %, so 8; 5500 is 110 %,
    // so 10; -1250 is -25 %, so 125; 2000000000 is 40000000 %, so 39999900. With limits 10 and 20,
    // a deviation below 10 is VoltageOK, from 10 up to 19 VoltageLimit, and 20 or more VoltageNOK.
    // The label shows the millivolts as volts in the shortest form, never with an exponent.
    void voltageClasses_data()
    {
        QTest::addColumn<int>("measured");
        QTest::addColumn<int>("nominal");
        QTest::addColumn<qint64>("deviation");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("volts");
        QTest::newRow("4600 of 5000") << 4600 << 5000 << qint64(8) << "VoltageOK" << "4.6 V";
        QTest::newRow("4400 of 5000") << 4400 << 5000 << qint64(12) << "VoltageLimit" << "4.4 V";
        QTest::newRow("3900 of 5000") << 3900 << 5000 << qint64(22) << "VoltageNOK" << "3.9 V";
        QTest::newRow("5500 of 5000") << 5500 << 5000 << qint64(10) << "VoltageLimit" << "5.5 V";
        QTest::newRow("4549 of 5000: 90.98 % truncates to 90") << 4549 << 5000 << qint64(10) << "VoltageLimit"
                                                               << "4.549 V";
        QTest::newRow("5000 of 5000") << 5000 << 5000 << qint64(0) << "VoltageOK" << "5 V";
        QTest::newRow("4000 of 5000: at the limit") << 4000 << 5000 << qint64(20) << "VoltageNOK" << "4 V";
        QTest::newRow("3300 of 3300") << 3300 << 3300 << qint64(0) << "VoltageOK" << "3.3 V";
        QTest::newRow("missing: 0") << 0 << 1200 << qint64(100) << "VoltageNOK" << "0 V";
        QTest::newRow("negative reading") << -1250 << 5000 << qint64(125) << "VoltageNOK" << "-1.25 V";
        QTest::newRow("absurd reading: no exponent") << 2000000000 << 5000 << qint64(39999900) << "VoltageNOK" << "2000000 V";
    }
    void voltageClasses()
    {
        QFETCH(int, measured);
        QFETCH(int, nominal);
        QFETCH(qint64, deviation);
        QFETCH(QString, className);
        QFETCH(QString, volts);
        QCOMPARE(VoltageGauge::deviationPercent(measured, nominal), deviation);
        QCOMPARE(VoltageGauge::className(measured, nominal, 10, 20), className);

        QVeltraNEV5USetup dialog;
        QSlider* slider = dialog.form()->horizontalSliderVUSB;
        QLabel* label = dialog.form()->labelSensorVUSB;
        dialog.showVoltage(slider, label, measured, nominal, 10, 20);
        // The slider spans 70 % to 130 % of nominal, 3500 to 6500 for 5000, and a reading outside
        // that range is clamped: 2000000000 sits at 6500 and -1250 at 3500.
        QCOMPARE(slider->minimum(), nominal * 70 / 100);
        QCOMPARE(slider->maximum(), nominal * 130 / 100);
        QCOMPARE(slider->value(), qBound(slider->minimum(), measured, slider->maximum()));
        QCOMPARE(slider->accessibleName(), className);
        QCOMPARE(label->text(), volts);
    }

    // The style sheet colours the gauge by its class, also when the class changes.
    void voltageClassReachesTheStyleSheet()
    {
        QVeltraNEV5USetup dialog;
        dialog.setStyleSheet("QSlider[accessibleName=\"VoltageOK\"] { background: rgb(0, 200, 0); }"
                             "QSlider[accessibleName=\"VoltageNOK\"] { background: rgb(200, 0, 0); }");
        dialog.show();
        QSlider* slider = dialog.form()->horizontalSliderVUSB;
        // Samples a pixel near the corner of the rendered slider, where the background from the
        // matching accessibleName rule shows.
        auto colourAt = [slider]() { return slider->grab().toImage().pixelColor(1, 1); };
        dialog.showVoltage(slider, dialog.form()->labelSensorVUSB, 5000, 5000, 10, 20);
        QCOMPARE(colourAt(), QColor(0, 200, 0));
        dialog.showVoltage(slider, dialog.form()->labelSensorVUSB, 3000, 5000, 10, 20);
        // Fails if the slider keeps the style it got for its first class after the class changes
        // to VoltageNOK.
        QCOMPARE(colourAt(), QColor(200, 0, 0));
    }

    // Every number the page shows is written the way the language writes it;
    // what is not a decimal number (a version) stays as it came.
    void numbersFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("volts");
        QTest::addColumn<QString>("size");
        // English uses a point and the other three languages a comma; the size is rewritten number
        // by number and keeps its trailing zero, as in 36,0.
        QTest::newRow("en") << "en" << "4.549 V" << "25.6 x 36.0 mm";
        QTest::newRow("de") << "de" << "4,549 V" << "25,6 x 36,0 mm";
        QTest::newRow("fr") << "fr" << "4,549 V" << "25,6 x 36,0 mm";
        QTest::newRow("it") << "it" << "4,549 V" << "25,6 x 36,0 mm";
    }
    void numbersFollowTheLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, volts);
        QFETCH(QString, size);
        // In force as at start, and stored, since the dialog puts the stored
        // language in force when it lists it.
        QVeltraHelper::installTranslators(QStringLiteral("KRIX"), language);
        store()->setValue("GUI", "Language", language);
        QVeltraNEV5USetup dialog;
        dialog.setStatusRequester([](hardwareStatus) {});
        dialog.setHardwareUnits({{"NOVA Series", "lib.so", {"Sensor 1"}, nullptr}});
        dialog.listHardware();
        // USB 4549 mV is shown as 4.549 V; Firmware and SensorSerial contain points but are not
        // decimal numbers, so they come through unchanged.
        const QJsonObject entry{{"USB", 4549}, {"Firmware", "2.1.0"}, {"Size", "25.6 x 36.0 mm"},
                                {"SensorSerial", "ID-7.12.3"}};
        dialog.dataRead(sensorAnswer("NOVA Series", "Sensor 1", entry));
        auto* ui = dialog.form();
        QCOMPARE(ui->labelSensorVUSB->text(), volts);
        QCOMPARE(ui->editSensorSize->text(), size);
        QCOMPARE(ui->editFirmware->text(), QStringLiteral("2.1.0"));
        QCOMPARE(ui->editSensorID->text(), QStringLiteral("ID-7.12.3"));
    }

    void dataReadLayouts_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("lowMinimum");
        QTest::addColumn<int>("lowMaximum");
        QTest::addColumn<bool>("renamed");
        // The CPLD layout uses the answer's key names as gauge titles, and its third slider spans
        // 2310 to 4290, 70 % to 130 % of 3300. The FPGA layout reads "FPGA Low" and "FPGA High"
        // but titles them "FPGA-low" and "FPGA-high", its third slider spans 840 to 1560 around
        // 1200, and only with it does the sensor row take the serial as text. The third row shows
        // that the unit name is matched without regard to case.
        QTest::newRow("CPLD") << "NOVA Series" << QStringList{"USB", "Sensor", "CPLD", "CPU"}
                              << QStringList{"USB", "Sensor", "CPLD", "CPU"} << 2310 << 4290 << false;
        QTest::newRow("FPGA") << "TERAN-TERAN2 Series" << QStringList{"USB", "Sensor", "FPGA-low", "FPGA-high"}
                              << QStringList{"USB", "Sensor", "FPGA Low", "FPGA High"} << 840 << 1560 << true;
        QTest::newRow("FPGA, other case") << "teran-teran2 SERIES"
                                          << QStringList{"USB", "Sensor", "FPGA-low", "FPGA-high"}
                                          << QStringList{"USB", "Sensor", "FPGA Low", "FPGA High"} << 840 << 1560
                                          << true;
    }
    void dataReadLayouts()
    {
        QFETCH(QString, unit);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, keys);
        QFETCH(int, lowMinimum);
        QFETCH(int, lowMaximum);
        QFETCH(bool, renamed);
        QVeltraNEV5USetup dialog;
        dialog.setStatusRequester([](hardwareStatus) {});
        dialog.setHardwareUnits({{unit, "lib.so", {"Sensor 1"}, nullptr}});
        dialog.listHardware();
        auto* ui = dialog.form();
        // The third reading is lowMinimum * 100 / 70, the layout's nominal (3300 or 1200). Only
        // the first three keys are inserted, so the fourth voltage is missing and shows as 0 V and
        // VoltageNOK.
        const QList<int> volts = {4600, 4400, lowMinimum * 100 / 70, 0};
        QJsonObject entry{{"Serial", "SN-0042"}, {"SensorSerial", "ID-7"}, {"Firmware", "2.1.0"},
                          {"Technology", "CMOS"}, {"Size", "2"}, {"ShootCounter", 1234},
                          {"Generator", QJsonObject{{"Inside", true}}}};
        for (int i = 0; i < 3; ++i)
            entry.insert(keys.at(i), volts.at(i));
        dialog.dataRead(sensorAnswer(unit, "Sensor 1", entry));

        const QList<QGroupBox*> groups = {ui->groupBoxVUSB, ui->groupBoxVSensor, ui->groupBoxVFPGALow,
                                          ui->groupBoxVFPGAHigh};
        const QList<QSlider*> sliders = {ui->horizontalSliderVUSB, ui->horizontalSliderVSensor,
                                         ui->horizontalSliderVFPGALow, ui->horizontalSliderVFPGAHigh};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(groups.at(i)->title(), titles.at(i));
            QVERIFY(sliders.at(i)->isEnabled());
        }
        QCOMPARE(ui->horizontalSliderVUSB->accessibleName(), QStringLiteral("VoltageOK"));
        QCOMPARE(ui->horizontalSliderVSensor->accessibleName(), QStringLiteral("VoltageLimit"));
        QCOMPARE(ui->horizontalSliderVFPGALow->minimum(), lowMinimum);
        QCOMPARE(ui->horizontalSliderVFPGALow->maximum(), lowMaximum);
        QCOMPARE(ui->horizontalSliderVFPGAHigh->accessibleName(), QStringLiteral("VoltageNOK")); // missing: 0
        QCOMPARE(ui->labelSensorVFPGAHigh->text(), QStringLiteral("0 V"));
        QCOMPARE(ui->editSensorSerial->text(), QStringLiteral("SN-0042"));
        QCOMPARE(ui->editSensorIDHard->text(), QStringLiteral("Sensor 1"));
        QCOMPARE(ui->editSensorID->text(), QStringLiteral("ID-7"));
        QCOMPARE(ui->editFirmware->text(), QStringLiteral("2.1.0"));
        QCOMPARE(ui->editSensorType->text(), QStringLiteral("CMOS"));
        QCOMPARE(ui->editSensorSize->text(), QStringLiteral("2"));
        QCOMPARE(ui->editSensorShoots->text(), QStringLiteral("1234"));
        // Generator.Inside true is what enables the Q-Beam box.
        QVERIFY(ui->chkShowQBeamPolarInfos->isEnabled());

        QTreeWidgetItem* sensor = sensorItem(ui->treeWidget, 0, 0);
        QCOMPARE(sensor->text(0), renamed ? QStringLiteral("SN-0042") : QStringLiteral("Sensor 1"));
        QCOMPARE(sensor->data(0, Qt::UserRole).toString(), QStringLiteral("Sensor 1"));

        // Later answers still find the sensor by its name; absent keys leave
        // their fields, and the generator can switch the Q-Beam box off.
        dialog.dataRead(sensorAnswer(unit, "Sensor 1", {{"Firmware", "2.2.0"}, {"Generator", QJsonObject{{"Inside", false}}}}));
        QCOMPARE(ui->editFirmware->text(), QStringLiteral("2.2.0"));
        QCOMPARE(ui->editSensorType->text(), QStringLiteral("CMOS"));
        QCOMPARE(ui->editSensorSerial->text(), QStringLiteral("SN-0042"));
        QVERIFY(!ui->chkShowQBeamPolarInfos->isEnabled());
        // The gauges are not kept: USB is missing from the second answer, so it reads 0 and turns
        // VoltageNOK while the text fields keep their values.
        QCOMPARE(ui->horizontalSliderVUSB->accessibleName(), QStringLiteral("VoltageNOK"));
    }

    void dataReadLeavesThePanelForOtherAnswers()
    {
        QVeltraNEV5USetup dialog;
        dialog.setStatusRequester([](hardwareStatus) {});
        dialog.setHardwareUnits({{"Unit A", "lib.so", {"S1"}, nullptr}, {"Unit B", "lib.so", {"S1"}, nullptr}});
        dialog.listHardware();
        auto* ui = dialog.form();
        dialog.dataRead(sensorAnswer("Unit A", "S1", {{"Firmware", "1.0"}, {"USB", 5000}}));
        QCOMPARE(ui->editFirmware->text(), QStringLiteral("1.0"));
        // None of these answers belongs to the current sensor: another unit with the same sensor
        // name, another sensor of the same unit, invalid JSON, a JSON array and an empty string.
        // Each one must leave the panel as it was.
        for (const QString& other : {sensorAnswer("Unit B", "S1", {{"Firmware", "9.9"}}),
                                     sensorAnswer("Unit A", "S2", {{"Firmware", "9.9"}}), QStringLiteral("{not json"),
                                     QStringLiteral("[\"Unit A S1\"]"), QString()}) {
            dialog.dataRead(other);
            QCOMPARE(ui->editFirmware->text(), QStringLiteral("1.0"));
            QCOMPARE(ui->groupBoxVUSB->title(), QStringLiteral("USB"));
        }

        // With a unit current, the next answer empties the panel.
        ui->treeWidget->setCurrentItem(ui->treeWidget->topLevelItem(0));
        dialog.dataRead(sensorAnswer("Unit A", "S1", {{"Firmware", "1.1"}}));
        QCOMPARE(ui->editFirmware->text(), QString());
        QCOMPARE(ui->editSensorIDHard->text(), QString());
        for (QGroupBox* group : {ui->groupBoxVUSB, ui->groupBoxVSensor, ui->groupBoxVFPGALow, ui->groupBoxVFPGAHigh})
            QCOMPARE(group->title(), QStringLiteral("---"));
        QVERIFY(!ui->horizontalSliderVUSB->isEnabled());
        QCOMPARE(ui->horizontalSliderVUSB->accessibleName(), QStringLiteral("VoltageOK"));
        // Even the emptied panel shows 0.1 V on the USB label and keeps the VoltageOK class.
        QCOMPARE(ui->labelSensorVUSB->text(), QStringLiteral("0.1 V"));
        QVERIFY(!ui->chkShowQBeamPolarInfos->isEnabled());
    }

    void forceReadFlashFilesAsksTheCurrentSensor()
    {
        FakeUnit unit;
        SensorSession session(*store());
        QVeltraNEV5USetup dialog;
        dialog.setSensorSession(&session);
        dialog.setStatusRequester([](hardwareStatus) {});
        dialog.setHardwareUnits({{"Unit A", "lib.so", {"S1", "S2"}, &unit}});
        dialog.listHardware();
        QTreeWidget* tree = dialog.form()->treeWidget;
        tree->setCurrentItem(sensorItem(tree, 0, 1));
        // Sends ForceReadAdvancedFlash, with the current sensor's name, to the unit object that
        // owns that sensor.
        dialog.forceReadFlashFiles();
        QCOMPARE(unit.unitStatuses.size(), 1);
        QCOMPARE(unit.unitStatuses.at(0).first, QStringLiteral("S2"));
        QCOMPARE(unit.unitStatuses.at(0).second, ForceReadAdvancedFlash);
        tree->setCurrentItem(tree->topLevelItem(0));
        // With a unit row current there is no sensor to ask, so nothing more is sent.
        dialog.forceReadFlashFiles();
        QCOMPARE(unit.unitStatuses.size(), 1);
    }

};

QTEST_MAIN(TestSetupDevicePage)
#include "tst_setupdevicepage.moc"
