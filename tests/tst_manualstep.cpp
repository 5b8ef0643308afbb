/*
 * Qt Test suite that drives QVeltraDialogManualStep only through its public calls, signals and
 * named child widgets. initTestCase isolates settings in a temporary directory once, and init
 * clears them before every test function and data row, so a stored position never leaks between
 * rows. The helpers in the anonymous namespace find widgets by object name: the checked radio
 * buttons, the radio buttons carrying a style sheet, and request buttons inside the action group
 * box. Status values cross the dialog as hardwareStatus, and the signal spies read them back with
 * value<hardwareStatus>().
 */
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QtTest>

#include "core/hardwarestatus.h"
#include "ui/log/qveltradialogmanualstep.h"
#include "core/applicationidentity.h"
#include "testsupport.h"

namespace {

// Every status with a radio button, by the name its button carries.
const QVector<QPair<QString, hardwareStatus>>& radioStatuses()
{
    // NoSpace is left out on purpose: everyStatusHasItsRadioButton checks that it has no button,
    // and the table's 27 entries must match the group box's button count.
    static const QVector<QPair<QString, hardwareStatus>> statuses = {
        {"Unknown", Unknown},
        {"Detecting", Detecting},
        {"NoHardware", NoHardware},
        {"Detected", Detected},
        {"HardwareChanged", HardwareChanged},
        {"InSetup", InSetup},
        {"Error", Error},
        {"Watchdog", Watchdog},
        {"Ready", Ready},
        {"Waiting", Waiting},
        {"Flashing", Flashing},
        {"Flashed", Flashed},
        {"Reserving", Reserving},
        {"Reserved", Reserved},
        {"Restarting", Restarting},
        {"Pausing", Pausing},
        {"Paused", Paused},
        {"Stopping", Stopping},
        {"Stopped", Stopped},
        {"Arming", Arming},
        {"Armed", Armed},
        {"ArmingLowResolution", ArmingLowResolution},
        {"ArmedLowResolution", ArmedLowResolution},
        {"Integrating", Integrating},
        {"Integrated", Integrated},
        {"Acquiring", Acquiring},
        {"Acquired", Acquired},
    };
    return statuses;
}

// The radio buttons that are checked and those coloured, by object name.
QStringList checkedRadios(QVeltraDialogManualStep& dialog)
{
    QStringList names;
    // findChildren searches recursively over the whole dialog, so a button checked outside the
    // status group box would show up here too.
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
        if (radio->isChecked())
            names << radio->objectName();
    }
    return names;
}

QStringList highlightedRadios(QVeltraDialogManualStep& dialog)
{
    QStringList names;
    for (QRadioButton* radio : dialog.findChildren<QRadioButton*>()) {
        // A radio button counts as highlighted when its style sheet is not empty; any style other
        // than Teal turns the result into one entry naming that button, so the caller's comparison
        // fails and prints it.
        if (!radio->styleSheet().isEmpty()) {
            if (radio->styleSheet() != "background: Teal")
                return {"unexpected style on " + radio->objectName()};
            names << radio->objectName();
        }
    }
    return names;
}

QPushButton* requestButton(QVeltraDialogManualStep& dialog, const QString& name)
{
    // Searching only inside groupBoxAction keeps a same-named widget elsewhere in the dialog from
    // matching.
    return dialog.findChild<QGroupBox*>("groupBoxAction")->findChild<QPushButton*>(name);
}

} // namespace

class TestManualStep : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        // Done once, before any dialog reads settings; m_settingsDir lives as long as the test
        // object, so the directory outlives every test.
        KrixTest::isolateSettings(m_settingsDir);
        ApplicationIdentity::set();
        // QSignalSpy can only store and convert the hardwareStatus arguments of gotoStatus and
        // gotoUnitStatus once the type is registered.
        registerHardwareStatusMetaType();
    }

    void init()
    {
        // Runs before each test function and before each data row, so position rows start without
        // a stored rectangle.
        QSettings().clear();
    }

    void form()
    {
        QVeltraDialogManualStep dialog;
        QCOMPARE(dialog.windowTitle(), QString("Manual step"));
        // As tall as the buttons need, but never taller than the screen.
        QVERIFY(dialog.height() <= QGuiApplication::primaryScreen()->availableGeometry().height());
        auto* timeEdit = dialog.findChild<QTimeEdit*>("timeEdit");
        QVERIFY(timeEdit);
        QVERIFY(timeEdit->isReadOnly());
        QCOMPARE(timeEdit->displayFormat(), QString("mm:ss:zzz"));
        auto* buttons = dialog.findChild<QDialogButtonBox*>("buttonBox");
        QVERIFY(buttons);
        QCOMPARE(buttons->standardButtons(), QDialogButtonBox::StandardButtons(QDialogButtonBox::Close));
        // These names come from the form; QVERIFY2 prints the missing name on failure.
        for (const char* name : {"label", "label_2", "plainTextEditReadData", "groupBoxStatus", "frame", "frame_3"})
            QVERIFY2(dialog.findChild<QWidget*>(name), name);
        // Nothing highlighted before the first status.
        QCOMPARE(checkedRadios(dialog), QStringList());
    }

    void everyStatusHasItsRadioButton()
    {
        QVeltraDialogManualStep dialog;
        auto* group = dialog.findChild<QGroupBox*>("groupBoxStatus");
        // 27 statuses, 27 buttons.
        QCOMPARE(group->findChildren<QRadioButton*>().size(), radioStatuses().size());
        QVERIFY(!dialog.findChild<QRadioButton*>("radioButtonNoSpace"));

        for (const auto& entry : radioStatuses()) {
            const QString name = "radioButton" + entry.first;
            auto* radio = group->findChild<QRadioButton*>(name);
            QVERIFY2(radio, qPrintable(name));
            QCOMPARE(radio->text(), entry.first);
            // Each button's whatsThis is expected to hold the numeric value of its status.
            QCOMPARE(radio->whatsThis(), QString::number(entry.second));
            QVERIFY(radio->isCheckable());
            // The buttons only display; disabled, they change only through updateStatus, never by
            // a user's click.
            QVERIFY(!radio->isEnabled());

            dialog.updateStatus(entry.second);
            // Stepping through every status in turn proves the previous button is cleared each
            // time: exactly one stays checked and coloured.
            QCOMPARE(checkedRadios(dialog), QStringList{name});
            QCOMPARE(highlightedRadios(dialog), QStringList{name});
        }
    }

    void highlight_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("status");
        // An empty string means no button may be checked or coloured afterwards.
        QTest::addColumn<QString>("highlighted"); // empty when none

        QTest::newRow("moves") << int(Ready) << int(Error) << "radioButtonError";
        QTest::newRow("same again") << int(Armed) << int(Armed) << "radioButtonArmed";
        // NoSpace, a number between enumerators and -1 all clear the mark, whereas an operation
        // such as ReadFlash or FormatFlash keeps the previous state marked.
        QTest::newRow("NoSpace has no button") << int(Arming) << int(NoSpace) << "";
        QTest::newRow("information operation leaves it") << int(Arming) << int(ReadFlash) << "radioButtonArming";
        QTest::newRow("first request value") << int(Arming) << int(ReadParameters) << "radioButtonArming";
        QTest::newRow("flash writing leaves it") << int(Arming) << int(FormatFlash) << "radioButtonArming";
        QTest::newRow("value in a gap") << int(Arming) << 28 << "";
        QTest::newRow("negative value") << int(Arming) << -1 << "";
    }

    void highlight()
    {
        QFETCH(int, before);
        QFETCH(int, status);
        QFETCH(QString, highlighted);
        QVeltraDialogManualStep dialog;
        dialog.updateStatus(hardwareStatus(before));
        dialog.updateStatus(hardwareStatus(status));
        // Both lists must agree: the highlighted button is also the only checked one.
        const QStringList expected = highlighted.isEmpty() ? QStringList() : QStringList{highlighted};
        QCOMPARE(highlightedRadios(dialog), expected);
        QCOMPARE(checkedRadios(dialog), expected);
    }

    void requests_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("status");
        const QVector<QPair<QString, hardwareStatus>> requests = {
            {"Detecting", Detecting},
            {"Flashing", Flashing},
            {"Reserving", Reserving},
            {"Pausing", Pausing},
            {"Stopping", Stopping},
            {"Arming", Arming},
            {"ArmingLowResolution", ArmingLowResolution},
            {"Watchdog", Watchdog},
            {"HardwareChanged", HardwareChanged},
            {"Restarting", Restarting},
            {"Voltages", Voltages},
            {"SerialNumber", SerialNumber},
            {"ReadFlash", ReadFlash},
            {"ReadAdvancedFlash", ReadAdvancedFlash},
            {"ForceReadFlash", ForceReadFlash},
            {"ForceReadAdvancedFlash", ForceReadAdvancedFlash},
            {"ShootCounter", ShootCounter},
        };
        // Rows are named by the status; the button name adds the prefix, e.g. Voltages becomes
        // pushButtonVoltages.
        for (const auto& request : requests)
            QTest::newRow(qPrintable(request.first)) << "pushButton" + request.first << int(request.second);
    }

    void requests()
    {
        QFETCH(QString, button);
        QFETCH(int, status);
        QVeltraDialogManualStep dialog;
        // Starting at Ready lets an operation request show that the mark stays where it was.
        dialog.updateStatus(Ready);
        QSignalSpy all(&dialog, &QVeltraDialogManualStep::gotoStatus);
        QSignalSpy one(&dialog, &QVeltraDialogManualStep::gotoUnitStatus);

        QPushButton* push = requestButton(dialog, button);
        QVERIFY(push);
        // The caption is the name without its prefix, e.g. pushButtonArming shows Arming, which
        // also names the radio button expected below.
        QCOMPARE(push->text(), button.mid(QString("pushButton").size()));
        push->click();

        QCOMPARE(all.size(), 1);
        QCOMPARE(all.at(0).at(0).value<hardwareStatus>(), hardwareStatus(status));
        // None of these buttons targets one unit.
        QCOMPARE(one.size(), 0);
        // A state request is marked before any unit answers; an operation is not a state.
        const QString marked = status < 1000 ? "radioButton" + push->text() : QString("radioButtonReady");
        QCOMPARE(highlightedRadios(dialog), QStringList{marked});
    }

    void everyButtonRequestsSomething()
    {
        QVeltraDialogManualStep dialog;
        // A confirmation that always agrees lets the FormatFlash button emit like the others.
        dialog.setFormatFlashConfirmation([](QWidget*) { return true; });
        QSignalSpy all(&dialog, &QVeltraDialogManualStep::gotoStatus);
        QSignalSpy one(&dialog, &QVeltraDialogManualStep::gotoUnitStatus);
        const QList<QPushButton*> buttons =
            dialog.findChild<QGroupBox*>("groupBoxAction")->findChildren<QPushButton*>();
        // 19 buttons: the 17 in requests_data plus IncrementShootCounter and FormatFlash.
        QCOMPARE(buttons.size(), 19);
        for (QPushButton* button : buttons) {
            // Each click must add exactly one emission across both signals together.
            const int before = all.size() + one.size();
            button->click();
            QVERIFY2(all.size() + one.size() == before + 1, qPrintable(button->objectName()));
        }
    }

    void shootCounterGoesToTheLastUnitRead()
    {
        QVeltraDialogManualStep dialog;
        QSignalSpy all(&dialog, &QVeltraDialogManualStep::gotoStatus);
        QSignalSpy one(&dialog, &QVeltraDialogManualStep::gotoUnitStatus);
        QPushButton* increment = requestButton(dialog, "pushButtonIncrementShootCounter");

        struct Step
        {
            const char* data; // null: no text before the click
            const char* serial;
        };
        // Only a JSON value under the exact key serialNumber replaces the unit: plain text, a
        // differently cased key or a missing key keeps the last serial, an array is searched
        // element by element, and a number is turned into its text, as in 12345. Before any text
        // the serial is empty.
        const Step steps[] = {
            {nullptr, ""},
            {R"({"serialNumber":"0123456789ABCDEF","firmware":"2.1"})", "0123456789ABCDEF"},
            {"Voltages: 3.3 V", "0123456789ABCDEF"},
            // Mentions the word without naming a unit: the last unit stays.
            {"serialNumber unreadable", "0123456789ABCDEF"},
            {R"({"info":"no serialNumber here"})", "0123456789ABCDEF"},
            {R"({"SerialNumber":"OTHER"})", "0123456789ABCDEF"},
            {R"([{"shootCounter":12},{"serialNumber":"A1B2"}])", "A1B2"},
            {R"({"serialNumber":12345})", "12345"},
        };
        for (const Step& step : steps) {
            if (step.data) {
                dialog.setReadData(step.data);
                QCOMPARE(dialog.readData(), QString(step.data));
            }
            // Cleared so each step counts only its own click.
            one.clear();
            increment->click();
            QCOMPARE(one.size(), 1);
            QCOMPARE(one.at(0).at(0).toString(), QString(step.serial));
            QCOMPARE(one.at(0).at(1).value<hardwareStatus>(), IncrementShootCounter);
        }
        // Incrementing the shoot counter never goes through the all-units signal.
        QCOMPARE(all.size(), 0);
    }

    // A unit's flash dump can be megabytes on one line. The hidden dialog
    // lays nothing out; shown, it shows the beginning and says how much
    // more there is; the whole text stays for whoever reads it.
    void largeInformationText()
    {
        QVeltraDialogManualStep dialog;
        auto* text = dialog.findChild<QPlainTextEdit*>("plainTextEditReadData");
        // The dump has 4,194,304 filler characters plus 46 of JSON around them, 4,194,350 in all.
        const QString dump = QStringLiteral("{\"serialNumber\":\"0123456789ABCDEF\",\"flash\":\"")
            + QString(4 * 1024 * 1024, 'A') + QStringLiteral("\"}");
        dialog.setReadData(dump);
        // Hidden, the text edit stays empty, yet readData and serialNumber already work on the
        // whole text.
        QCOMPARE(text->toPlainText(), QString());
        QCOMPARE(dialog.readData(), dump);
        QCOMPARE(dialog.serialNumber(), QString("0123456789ABCDEF"));

        dialog.show();
        // The text is filled only once the dialog is shown, so the test waits for the window to be
        // exposed.
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QString shown = text->toPlainText();
        QVERIFY(shown.startsWith(dump.left(QVeltraDialogManualStep::kShownCharacters)));
        QVERIFY(shown.size() < QVeltraDialogManualStep::kShownCharacters + 100);
        // The note must give the rest, here 4,194,350 minus kShownCharacters; on failure the last
        // 80 shown characters are printed.
        QVERIFY2(shown.contains(QString::number(dump.size() - QVeltraDialogManualStep::kShownCharacters)),
                 qPrintable(shown.right(80)));

        // While shown, a new text replaces it at once; a short one whole.
        dialog.setReadData("Voltages: 3.3 V");
        QCOMPARE(text->toPlainText(), QString("Voltages: 3.3 V"));
    }

    void formatFlashNeedsConfirmation_data()
    {
        // The lambda's answer is guard == 2, so 1 refuses and 2 confirms.
        QTest::addColumn<int>("guard"); // 0 none set, 1 refuses, 2 confirms
        QTest::newRow("no guard") << 0;
        QTest::newRow("refused") << 1;
        QTest::newRow("confirmed") << 2;
    }

    void formatFlashNeedsConfirmation()
    {
        QFETCH(int, guard);
        QVeltraDialogManualStep dialog;
        dialog.updateStatus(Ready);
        QWidget* askedParent = nullptr;
        // The lambda captures guard and askedParent by reference; both outlive the click, which
        // happens within this function.
        if (guard)
            dialog.setFormatFlashConfirmation([&](QWidget* parent) {
                askedParent = parent;
                return guard == 2;
            });
        QSignalSpy all(&dialog, &QVeltraDialogManualStep::gotoStatus);
        // The object name is used as it stands; only the caption reads FormatFlash.
        QPushButton* format = requestButton(dialog, "pushButtonreadFormatFlash");
        QCOMPARE(format->text(), QString("FormatFlash"));
        format->click();

        if (guard)
            QCOMPARE(askedParent, &dialog);
        // Without a guard, and after a refusal, nothing is emitted.
        QCOMPARE(all.size(), guard == 2 ? 1 : 0);
        if (guard == 2)
            QCOMPARE(all.at(0).at(0).value<hardwareStatus>(), FormatFlash);
        // Whatever the answer, Ready stays marked: formatting is an operation, not a state.
        QCOMPARE(highlightedRadios(dialog), QStringList{"radioButtonReady"});
    }

    void position_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("restored");
        QTest::newRow("on screen") << QRect(50, 60, 600, 1200) << true;
        // The offscreen screen is 800 x 600 at the origin; the height is above the
        // form's minimum, not on the screen: only the title bar has to be.
        QTest::newRow("screen gone") << QRect(5000, 60, 600, 1200) << false;
        // A rectangle with no size is never restored.
        QTest::newRow("empty") << QRect(50, 60, 0, 0) << false;
    }

    void position()
    {
        QFETCH(QRect, stored);
        QFETCH(bool, restored);
        {
            // Built before the settings are reachable, as the main window does.
            QVeltraDialogManualStep dialog;
            // Written after construction but before show, so the dialog must read the place when
            // shown.
            QSettings().setValue("manualStep/position", stored);
            dialog.show();
            QVERIFY(dialog.isVisible());
            QCOMPARE(dialog.windowType(), Qt::Tool);
            QVERIFY(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
            // For the rejected rows the geometry differs from the stored one.
            QCOMPARE(dialog.geometry() == stored, restored);
            // Rejected rows have nothing more to check.
            if (!restored)
                return;
            // Leaving the scope destroys the dialog, which is expected to store this last
            // geometry.
            dialog.setGeometry(70, 80, 620, 1210);
        }
        QCOMPARE(QSettings().value("manualStep/position").toRect(), QRect(70, 80, 620, 1210));

        // A run that never opens the dialog keeps the place.
        { QVeltraDialogManualStep dialog; }
        // A dialog that is only built and destroyed must not overwrite the stored place.
        QCOMPARE(QSettings().value("manualStep/position").toRect(), QRect(70, 80, 620, 1210));
    }

    void closeHides()
    {
        QVeltraDialogManualStep dialog;
        // Flags set by a caller are expected to be replaced on show: back to a tool window and
        // without the stay-on-bottom hint.
        dialog.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnBottomHint);
        dialog.show();
        QCOMPARE(dialog.windowType(), Qt::Tool);
        QVERIFY(!(dialog.windowFlags() & Qt::WindowStaysOnBottomHint));
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->click();
        // Close only hides; the dialog object still exists and can be shown again.
        QVERIFY(dialog.isHidden());
    }
};

// QTEST_MAIN creates the application object that the widgets need; the moc include is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestManualStep)
#include "tst_manualstep.moc"
