/*
 * Drives the log window as a dialog: its form, its tool-window flags, how markup at the head of a
 * line becomes an item's font, alignment and colour, the list's bound, and which lines the list
 * takes while hidden or while advanced lines are unchecked. It also covers the stored choices
 * restored on the window's first line, the Reset, Save and Close buttons, and the file dialog
 * behind saving. Settings live in a temporary folder for the whole run and are cleared before each
 * test, so every logger starts from the form's defaults. The helpers reach the form's widgets by
 * object name.
 */
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "ui/log/qveltradialoglogger.h"
#include "ui/log/toolwindow.h"
#include "core/applicationidentity.h"
#include "testsupport.h"

namespace {

using KrixTest::utf16le;

// Looks the list up by its object name; findChild gives null when no child has that name, which
// form() checks before other tests rely on it.
QListWidget* listOf(QVeltraDialogLogger& logger)
{
    return logger.findChild<QListWidget*>("listWidgetLogger");
}

QCheckBox* checkBox(QVeltraDialogLogger& logger, const char* name)
{
    return logger.findChild<QCheckBox*>(name);
}

// Expects a child named "buttonBox"; the button it returns is null when the box lacks that
// standard button, which form() verifies for Save, Close and Reset.
QPushButton* button(QVeltraDialogLogger& logger, QDialogButtonBox::StandardButton which)
{
    return logger.findChild<QDialogButtonBox*>("buttonBox")->button(which);
}

// Texts are gathered in row order, so comparing them checks the order of the items as well as
// their content.
QStringList itemTexts(QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

} // namespace

class TestLogWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settingsDir;

private slots:
    // The settings folder is a member so that it outlives every test; the store is redirected into
    // it once, before any logger reads it.
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        KrixTest::isolateSettings(m_settingsDir);
        ApplicationIdentity::set();
    }

    // With the store empty, a new logger shows its defaults: advanced unchecked, auto scroll
    // checked, and no stored position.
    void init()
    {
        QSettings().clear();
    }

    void form()
    {
        QVeltraDialogLogger logger;
        QCOMPARE(logger.objectName(), QString("QVeltraDialogLogger"));
        QCOMPARE(logger.windowTitle(), QString("Log"));
        // The size is the form's own, since no stored position has been restored on a logger that
        // has taken no line.
        QCOMPARE(logger.size(), QSize(460, 751));
        QVERIFY(!checkBox(logger, "checkBoxAdvanced")->isChecked());
        QVERIFY(checkBox(logger, "checkBoxAutoScroll")->isChecked());
        QVERIFY(listOf(logger));
        for (auto which : {QDialogButtonBox::Save, QDialogButtonBox::Close, QDialogButtonBox::Reset})
            QVERIFY(button(logger, which));
    }

    void toolWindowFlags_data()
    {
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("expected");
        // Each row expects the window type to become Qt::Tool, stays-on-top to be added and
        // stays-on-bottom to be dropped, while other hints such as WindowTitleHint are kept.
        const int top = Qt::WindowStaysOnTopHint;
        QTest::newRow("dialog") << int(Qt::Dialog | Qt::WindowTitleHint) << int(Qt::Tool | Qt::WindowTitleHint | top);
        QTest::newRow("stays on bottom dropped")
            << int(Qt::Dialog | Qt::WindowStaysOnBottomHint) << int(Qt::Tool | top);
        // Or-ing the tool type into a sheet would make a splash screen.
        QTest::newRow("type replaced") << int(Qt::Sheet) << int(Qt::Tool | top);
    }

    void toolWindowFlags()
    {
        QFETCH(int, current);
        QFETCH(int, expected);
        // ToolWindow::flags depends only on the flags handed in, so it is checked without a
        // widget.
        QCOMPARE(int(ToolWindow::flags(Qt::WindowFlags(current))), expected);
    }

    void shownAsToolWindowOnTop()
    {
        QVeltraDialogLogger logger;
        // Flags changed behind its back are put right when it is shown.
        logger.setWindowFlags(Qt::Dialog | Qt::WindowStaysOnBottomHint);
        // The check is made after show(), so the flags set just before it must be replaced at that
        // point.
        logger.show();
        QVERIFY(logger.isVisible());
        QCOMPARE(logger.windowType(), Qt::Tool);
        QVERIFY(logger.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(logger.windowFlags() & Qt::WindowStaysOnBottomHint));
    }

    void markupOnItems_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("advanced");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("font"); // "" when no font is set, else any of b, i, u
        QTest::addColumn<int>("alignment"); // horizontal part; 0 when none is set
        QTest::addColumn<QColor>("colour"); // invalid when no brush is set

        // An invalid colour marks rows whose item must carry no ForegroundRole data at all, not
        // merely a default brush.
        const QColor none;
        // Black is the brush of rows where a word is left as the colour word but names no colour.
        const QColor black(Qt::black);
        // QColor reads SVG colour names without regard to case, so this is the same colour the
        // window gets from the word darkCyan.
        const QColor darkCyan("#008b8b");
        QTest::newRow("bold dark cyan") << "[bold,darkCyan]FSM changes to Ready" << false << "FSM changes to Ready"
                                        << "b" << 0 << darkCyan;
        QTest::newRow("advanced form looks the same") << "[bold,darkCyan]FSM changes to Ready" << true
                                                      << "FSM changes to Ready" << "b" << 0 << darkCyan;
        // "advanced" is no keyword in the window: it is left as the colour word.
        QTest::newRow("advanced, bold only") << "[bold]x" << true << "x" << "b" << 0 << black;
        QTest::newRow("advanced without markup") << "x" << true << "x" << "" << 0 << black;
        QTest::newRow("stamp, italic, underline, right")
            << "[12:00:00][italic,underline,right]x" << false << "[12:00:00]x" << "iu" << int(Qt::AlignRight)
            << none;
        QTest::newRow("later alignment wins") << "[center,left]x" << false << "x" << "" << int(Qt::AlignHCenter)
                                              << none;
        QTest::newRow("left") << "[left]x" << false << "x" << "" << int(Qt::AlignLeft) << none;
        QTest::newRow("capital keyword applies, then names no colour") << "[BOLD]x" << false << "x" << "b" << 0
                                                                       << black;
        QTest::newRow("colour only") << "[red]x" << false << "x" << "" << 0 << QColor(Qt::red);
        // The short hex form #0F0 expands to #00FF00, which equals Qt::green.
        QTest::newRow("hex colour") << "[#0F0]x" << false << "x" << "" << 0 << QColor(Qt::green);
        QTest::newRow("plain") << "plain" << false << "plain" << "" << 0 << none;
        QTest::newRow("stamp only") << "[01:02:03] plain" << false << "[01:02:03] plain" << "" << 0 << none;
        QTest::newRow("unclosed markup keeps the whole text")
            << "[bold no close" << false << "[bold no close" << "" << 0 << black;
    }

    void markupOnItems()
    {
        QFETCH(QString, line);
        QFETCH(bool, advanced);
        QFETCH(QString, text);
        QFETCH(QString, font);
        QFETCH(int, alignment);
        QFETCH(QColor, colour);

        // Level 1 lets the window take advanced lines; without it the advanced rows would leave
        // the list empty and item(0) would be null.
        QSettings().setValue("log/level", 1);
        QVeltraDialogLogger logger;
        logger.show();
        advanced ? logger.addAdvancedLine(line) : logger.addLine(line);
        QListWidget* list = listOf(logger);
        QCOMPARE(list->count(), 1);
        const QListWidgetItem* item = list->item(0);

        QCOMPARE(item->text(), text);
        // Each role is checked for being set at all as well as for its value, so a line without
        // markup must leave the item's roles untouched.
        QCOMPARE(item->data(Qt::FontRole).isValid(), !font.isEmpty());
        QCOMPARE(item->font().weight(), font.contains('b') ? int(QFont::Bold) : QFont().weight());
        QCOMPARE(item->font().italic(), font.contains('i'));
        QCOMPARE(item->font().underline(), font.contains('u'));
        QCOMPARE(item->data(Qt::TextAlignmentRole).isValid(), alignment != 0);
        // Only the horizontal bits are compared, since the stored alignment may also carry
        // vertical flags.
        QCOMPARE(item->textAlignment() & int(Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(item->data(Qt::ForegroundRole).isValid(), colour.isValid());
        if (colour.isValid()) {
            QCOMPARE(item->foreground().color(), colour);
            QCOMPARE(item->foreground().style(), Qt::SolidPattern);
        }
    }

    void listBound()
    {
        QVeltraDialogLogger logger;
        logger.show();
        QListWidget* list = listOf(logger);
        for (int i = 0; i < 500; ++i)
            logger.addLine(QString("line %1").arg(i));
        QCOMPARE(list->count(), 500);

        // The 501st line drops the 166 oldest items; the memory keeps them all.
        logger.addLine("line 500");
        QCOMPARE(list->count(), 335);
        QCOMPARE(list->item(0)->text(), QString("line 166"));
        QCOMPARE(list->item(334)->text(), QString("line 500"));
        // Auto scroll is checked by default, so the current row follows the newest item after the
        // trim.
        QCOMPARE(list->currentRow(), 334);
        QCOMPARE(logger.lines().size(), 501);
    }

    void hiddenWindowCollectsNothing()
    {
        QVeltraDialogLogger logger;
        // The memory takes every line; the list only takes those that arrive while the window is
        // visible.
        logger.addLine("before showing");
        logger.show();
        logger.addLine("while shown");
        logger.hide();
        logger.addLine("after hiding");
        QCOMPARE(itemTexts(listOf(logger)), QStringList{"while shown"});
        QCOMPARE(logger.lines(), (QStringList{"before showing", "while shown", "after hiding"}));
    }

    void advancedCheckBox()
    {
        QVeltraDialogLogger logger;
        logger.show();
        QCheckBox* advanced = checkBox(logger, "checkBoxAdvanced");
        logger.addAdvancedLine("hidden one");
        logger.addLine("standard");
        QCOMPARE(itemTexts(listOf(logger)), QStringList{"standard"});

        advanced->click();
        // The click writes the level to the store at once, not on closing.
        QCOMPARE(QSettings().value("log/level").toInt(), 1);
        logger.addAdvancedLine("[bold]shown one");
        // Checking does not bring back lines that arrived while unchecked.
        QCOMPARE(itemTexts(listOf(logger)), (QStringList{"standard", "shown one"}));

        advanced->click();
        QCOMPARE(QSettings().value("log/level").toInt(), 0);
        logger.addAdvancedLine("hidden again");
        // Unchecking does not remove what was shown.
        QCOMPARE(itemTexts(listOf(logger)), (QStringList{"standard", "shown one"}));
        // In memory an advanced line carries "advanced" added to its existing markup, or a new
        // "[advanced]" prefix when it has none.
        QCOMPARE(logger.lines(), (QStringList{"[advanced]hidden one", "standard", "[bold,advanced]shown one",
                                              "[advanced]hidden again"}));
    }

    void advancedChoiceRestoredOnFirstAdvancedLine()
    {
        QSettings().setValue("log/level", 1);
        QVeltraDialogLogger logger;
        logger.show();
        // The stored level is not applied when the logger is built; the box stays unchecked until
        // an advanced line arrives.
        QVERIFY(!checkBox(logger, "checkBoxAdvanced")->isChecked());
        logger.addAdvancedLine("x");
        QVERIFY(checkBox(logger, "checkBoxAdvanced")->isChecked());
        // The line that restores the choice is itself shown.
        QCOMPARE(listOf(logger)->count(), 1);
    }

    void windowRestoredOnItsFirstLine_data()
    {
        QTest::addColumn<int>("advancedLevel");
        QTest::addColumn<bool>("restoredByAdvancedLine");
        // An advanced line that the window does not take is not its first line.
        QTest::newRow("advanced lines not shown") << 0 << false;
        QTest::newRow("advanced lines shown") << 1 << true;
    }

    void windowRestoredOnItsFirstLine()
    {
        QFETCH(int, advancedLevel);
        QFETCH(bool, restoredByAdvancedLine);
        const QRect stored(30, 40, 300, 200);
        QSettings().setValue("log/level", advancedLevel);
        QSettings().setValue("log/scroll", 0);
        // The stored values differ from the defaults (auto scroll unchecked, a small rectangle),
        // so a restore is visible in both.
        QSettings().setValue("log/position", stored);
        QVeltraDialogLogger logger;
        QCheckBox* scroll = checkBox(logger, "checkBoxAutoScroll");

        logger.addAdvancedLine("advanced first");
        // At level 0 the window does not take the advanced line and nothing is restored: auto
        // scroll stays checked and the geometry stays the form's.
        QCOMPARE(scroll->isChecked(), !restoredByAdvancedLine);
        QCOMPARE(logger.geometry() == stored, restoredByAdvancedLine);

        // A standard line is always taken, so whichever row this is, the stored choices are in
        // force after it.
        logger.addLine("standard");
        QVERIFY(!scroll->isChecked());
        QCOMPARE(logger.geometry(), stored);

        // Read once: later changes of the dialog settings are not picked up.
        QSettings().setValue("log/scroll", 1);
        QSettings().setValue("log/position", QRect(50, 60, 320, 240));
        logger.addLine("another");
        QVERIFY(!scroll->isChecked());
        QCOMPARE(logger.geometry(), stored);
    }

    // The main window builds its log window after the first lines, over the
    // module's log: it must come to the state a window built at once reaches
    // with the same lines, and the log must have lost none of them.
    void windowBuiltAfterTheFirstLines_data()
    {
        QTest::addColumn<int>("advancedLevel");
        QTest::addColumn<QStringList>("lines"); // "a:" marks an advanced line
        QTest::newRow("no line") << 0 << QStringList{};
        QTest::newRow("standard lines") << 0 << QStringList{"one", "two"};
        QTest::newRow("advanced lines, not shown") << 0 << QStringList{"a:one", "a:two"};
        QTest::newRow("advanced lines, shown") << 1 << QStringList{"a:one"};
        QTest::newRow("both, advanced not shown") << 0 << QStringList{"a:one", "two"};
    }

    void windowBuiltAfterTheFirstLines()
    {
        QFETCH(int, advancedLevel);
        QFETCH(QStringList, lines);
        const QRect stored(30, 40, 300, 200);
        QSettings().setValue("log/level", advancedLevel);
        QSettings().setValue("log/scroll", 0);
        QSettings().setValue("log/position", stored);

        // Both logs get the same lines; early has its window from the start, late only after the
        // lines are in.
        ModuleLog early;
        ModuleLog late;
        QVeltraDialogLogger earlyWindow(early);
        for (const QString& line : lines) {
            for (ModuleLog* log : {&early, &late}) {
                if (line.startsWith("a:"))
                    log->addAdvancedLine(line.mid(2));
                else
                    log->addLine(line);
            }
        }
        // Built over a log that already holds lines, this window must take them as if it had seen
        // each one arrive.
        QVeltraDialogLogger lateWindow(late);

        QCOMPARE(lateWindow.lines(), earlyWindow.lines());
        QCOMPARE(lateWindow.lines().size(), lines.size());
        for (const char* box : {"checkBoxAdvanced", "checkBoxAutoScroll"})
            QCOMPARE(checkBox(lateWindow, box)->isChecked(), checkBox(earlyWindow, box)->isChecked());
        QCOMPARE(lateWindow.geometry(), earlyWindow.geometry());
        // Neither window was open: neither shows the lines.
        QCOMPARE(listOf(lateWindow)->count(), 0);

        // From here on both take the next line the same way.
        late.addLine("next");
        early.addLine("next");
        // Even in the "no line" row, where nothing was restored yet, the line after the windows
        // exist brings in the stored position.
        QCOMPARE(lateWindow.geometry(), stored);
        QCOMPARE(lateWindow.geometry(), earlyWindow.geometry());
        QCOMPARE(checkBox(lateWindow, "checkBoxAutoScroll")->isChecked(), false);
        // Only lines that arrive after show reach the list; the ones before stay in memory only.
        lateWindow.show();
        late.addLine("shown");
        QCOMPARE(itemTexts(listOf(lateWindow)), QStringList{"shown"});
    }

    void autoScroll()
    {
        // The first line restores the geometry and the "Auto scroll" box.
        QSettings().setValue("log/scroll", 0);
        QSettings().setValue("log/position", QRect(30, 40, 300, 200));
        QVeltraDialogLogger logger;
        logger.show();
        QListWidget* list = listOf(logger);
        QCheckBox* scroll = checkBox(logger, "checkBoxAutoScroll");
        // The first line restores the stored auto scroll choice, here unchecked, and the stored
        // rectangle.
        logger.addLine("0");
        QVERIFY(!scroll->isChecked());
        QCOMPARE(logger.geometry(), QRect(30, 40, 300, 200));

        logger.addLine("1");
        logger.addLine("2");
        // With auto scroll off, a new line leaves the selection where the user put it.
        list->setCurrentRow(1);
        logger.addLine("3");
        QCOMPARE(list->currentRow(), 1);

        // The click writes log/scroll at once; with it checked the next line, the fifth, becomes
        // the current row 4.
        scroll->click();
        QCOMPARE(QSettings().value("log/scroll").toInt(), 1);
        logger.addLine("4");
        QCOMPARE(list->currentRow(), 4);

        scroll->click();
        QCOMPARE(QSettings().value("log/scroll").toInt(), 0);
    }

    void saveAfterReset()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("copy.txt");
        QWidget* askedParent = nullptr;
        QVeltraDialogLogger logger;
        // The asker stands in for the file dialog and is handed the widget to use as parent.
        logger.setSavePathAsker([&](QWidget* parent) {
            askedParent = parent;
            return path;
        });
        logger.show();
        logger.addLine("[12:00:00][bold]first");
        logger.addAdvancedLine("[red]not shown");
        logger.addLine(QString::fromUtf8("dernière"));

        // Reset empties the list only: the memory keeps its lines and the window stays open.
        button(logger, QDialogButtonBox::Reset)->click();
        QCOMPARE(listOf(logger)->count(), 0);
        QVERIFY(logger.isVisible());

        // The window hides while the path is asked for; the asker runs from the event loop after
        // the click returns, so QTRY_VERIFY waits for it.
        button(logger, QDialogButtonBox::Save)->click();
        QVERIFY(logger.isHidden());
        QTRY_VERIFY(askedParent);
        QCOMPARE(askedParent, &logger);
        // The view was cleared, the copy still holds every line, raw.
        QCOMPARE(KrixTest::fileBytes(path), QByteArray("\xff\xfe", 2)
                                    + utf16le(QString::fromUtf8("[12:00:00][bold]first\r\n"
                                                                "[red,advanced]not shown\r\n"
                                                                "dernière\r\n")));
        QVERIFY(logger.isVisible());
    }

    void closeHides()
    {
        QVeltraDialogLogger logger;
        logger.show();
        logger.addLine("kept");
        button(logger, QDialogButtonBox::Close)->click();
        QVERIFY(logger.isHidden());
        // Close only hides the window; its items are kept.
        QCOMPARE(listOf(logger)->count(), 1);
    }

    void fileDialog_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("accepted") << true;
        QTest::newRow("cancelled") << false;
    }

    void fileDialog()
    {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        const QString path = dir.filePath("chosen");
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The dialog opens in the documents folder, which is created here so that the dialog can
        // enter it.
        QVERIFY(QDir().mkpath(documents));
        QVeltraDialogLogger logger;
        logger.addLine("one");

        QString title;
        QStringList filters;
        QString directory;
        Qt::WindowFlags flags;
        // saveToFile blocks in the dialog's own loop, so a 10 ms timer watches for the dialog to
        // be visible, reads its settings and then closes it.
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            auto* dialog = logger.findChild<QFileDialog*>();
            if (!dialog || !dialog->isVisible())
                return;
            poll.stop();
            title = dialog->windowTitle();
            filters = dialog->nameFilters();
            directory = dialog->directory().absolutePath();
            flags = dialog->windowFlags();
            if (accept) {
                dialog->selectFile(path);
                // accept is reached through the meta-object because QFileDialog's override is not
                // public.
                QMetaObject::invokeMethod(dialog, "accept");
            } else {
                dialog->reject();
            }
        });
        poll.start(10);
        // Returns only once the dialog has been accepted or rejected by the timer.
        logger.saveToFile();

        QCOMPARE(title, QString("Save log file as"));
        QCOMPARE(filters, (QStringList{"Text files (*.txt)", "Any files (*)"}));
        QCOMPARE(directory, QDir(documents).absolutePath());
        QVERIFY(flags & Qt::WindowStaysOnTopHint);
        // Only the window type bits are compared with Qt::Tool, the hints being checked on the
        // line before.
        QCOMPARE(Qt::WindowType(int(flags & Qt::WindowType_Mask)), Qt::Tool);
        // A name without a suffix gets ".txt"; a cancelled dialog writes nothing.
        QVERIFY(!QFile::exists(path));
        // The name chosen has no suffix, so an accepted dialog writes to that name with ".txt"
        // added.
        QCOMPARE(QFile::exists(path + ".txt"), accept);
        if (accept)
            QCOMPARE(KrixTest::fileBytes(path + ".txt"), QByteArray("\xff\xfe", 2) + utf16le("one\r\n"));
        // The window is shown again once the dialog is closed, whether it was accepted or
        // cancelled.
        QVERIFY(logger.isVisible());
    }
};

QTEST_MAIN(TestLogWindow)
#include "tst_logwindow.moc"
