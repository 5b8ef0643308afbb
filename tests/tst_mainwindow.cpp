#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QAccessible>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

#include "core/qveltrahelper.h"

#include "acquisition/delivery.h"
#include "ui/mainwindow.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/qimagelistwidget.h"
#include "core/windowlayout.h"
#include "core/windowrows.h"
#include "layoutfaults.h"
#include "config/qveltranev5uparameters.h"
#include "testsupport.h"
#include "ui_mainwindow.h"
#include "ui/widgets/qveltracirclewidget.h"
#include "ui/widgets/qveltraorientationwidget.h"


namespace {

// A window label's or tool tip's text that reads like a program's name for a
// thing rather than words: one token with an underscore, or with a capital
// or a digit inside it ("QEMSetup", "SENSOR_T1", "OK_32", "labelPatient").
bool looksLikeAnId(const QString& text)
{
    static const QRegularExpression id(QStringLiteral("^\\S*(_|[A-Za-z][A-Z0-9])\\S*$"));
    return id.match(text).hasMatch();
}

// Every message text is given in upper case: shows which texts follow a
// change of language.
class ShoutingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        const QByteArray c(context);
        if (c == "MainWindow" || c == "PatientBanner")
            return QString::fromUtf8(source).toUpper();
        return QString();
    }
    bool isEmpty() const override { return false; }
};

QWidget* visibleGrip(QWidget* window)
{
    for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->isVisible() && (w->inherits("QSizeGrip") || w->inherits("QVeltraProportionalGrip")))
            return w;
    return nullptr;
}

int lineOf(QLabel* row)
{
    return qMax(row->sizeHint().height(), row->fontMetrics().height());
}

QRect inWindow(QWidget* w, QWidget* window)
{
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        QVeltraNEV5UParameters::instance()->restart = true; // no start-up animations
    }

    // Each test starts in English, whatever language an earlier one left in
    // the store: the texts they read are the sources' own.
    void init()
    {
        QVeltraNEV5UParameters::instance()->setValue(Setting::Language, "en");
        QVeltraHelper::installTranslators(QStringLiteral("KRIX"), QStringLiteral("en"));
    }

    void sizeRule_data()
    {
        QTest::addColumn<int>("figure");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("figure 0, 300") << 0 << 300 << 120;
        QTest::newRow("figure 0, 400") << 0 << 400 << 160;
        QTest::newRow("round, 340") << 9 << 340 << 160;
        QTest::newRow("round, 363") << 9 << 363 << 170;
        QTest::newRow("round, 200") << 9 << 200 << 94;
    }
    void sizeRule()
    {
        QFETCH(int, figure);
        QFETCH(int, width);
        QFETCH(int, height);
        QCOMPARE(WindowLayout::heightForWidth(width, figure), height);

        MainWindow window;
        window.form()->jaugeWidget->setProperty("shapeGeometry", figure);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(width, 999);
        // The panel keeps the rule; the patient's row comes under it.
        const int row = WindowRows::height(lineOf(window.findChild<ElidedLabel*>("labelPatient")), false);
        QCOMPARE(window.size(), QSize(width, height + row));
    }

    void layoutRoundFigure()
    {
        // W = 340, H = 160, S = 30, s = 22
        const WindowLayout l = WindowLayout::compute(340, 160, 9);
        QCOMPARE(l.gauge, QRect(8, 8, 144, 144));
        QCOMPARE(l.closeButton, QRect(340 - 22 - 8, 8, 22, 22));
        QCOMPARE(l.setupButton, QRect(340 - 55 - 8, 8, 22, 22));
        QCOMPARE(l.orientation, QRect(152, 8, 166, 144));
        QCOMPARE(l.grip, QRect(340 - 23, 160 - 23, 22, 22));
        QVERIFY(!l.proportionalGrip);
    }

    void layoutOtherFigures()
    {
        // W = 400, H = 160, S = 30, s = 22, G = min(170, 160)
        const WindowLayout l = WindowLayout::compute(400, 160, 3);
        QCOMPARE(l.setupButton, QRect(0, 0, 30, 30));
        QCOMPARE(l.closeButton, QRect(378, 0, 30, 30));
        QCOMPARE(l.gauge, QRect(30, 0, 160, 160));
        QCOMPARE(l.orientation, QRect(190, 0, 180, 160));
        QCOMPARE(l.grip, QRect(370, 130, 30, 30));
        QVERIFY(l.proportionalGrip);
    }

    void forwardedClose()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.commandLineReceived(KrixTest::commandText({{"close", false}, {"way_down", 1}}));
        QVERIFY(window.isVisible());
        QCOMPARE(int(window.form()->orientationWidget->sensorOrientation()),
                 int(QVeltraOrientationWidget::OrientationDown));
        window.commandLineReceived(KrixTest::commandText({{"close", 1}}));
        QVERIFY(!window.isVisible());
        // Closing stores the position.
        QVERIFY(QVeltraNEV5UParameters::instance()->value("GUI", "LastPosition", QRect()).toRect().isValid());
    }

    void forwardedOrientationLastWins()
    {
        MainWindow window;
        window.commandLineReceived(KrixTest::commandText({{"way_up", 1}, {"way_left", 1}}));
        QCOMPARE(int(window.form()->orientationWidget->sensorOrientation()),
                 int(QVeltraOrientationWidget::OrientationLeft));
    }

    // Each image is turned by the orientation asked for last: the widget's
    // start-up tour does not touch it, and earlier hand-overs leave nothing
    // behind that switches it back later.
    void forwardedOrientationHolds()
    {
        QVeltraOrientationWidget* orientation = nullptr;
        MainWindow window;
        orientation = window.form()->orientationWidget;
        orientation->setStartupTourSkipped(false); // the tour runs, as at a first start
        window.commandLineReceived(KrixTest::commandText({{"way_down", 1}}));
        QTest::qWait(400); // the tour's first steps would have run by now
        QCOMPARE(int(orientation->sensorOrientation()), int(QVeltraOrientationWidget::OrientationDown));
        window.commandLineReceived(KrixTest::commandText({{"way_right", 1}}));
        QTest::qWait(300);
        window.commandLineReceived(KrixTest::commandText({{"way_up", 1}}));
        QSignalSpy changed(orientation, &QVeltraOrientationWidget::sensorOrientationChanged);
        QTest::qWait(3500); // past every earlier hand-over's 3 s
        QCOMPARE(changed.count(), 0);
        QCOMPARE(int(orientation->sensorOrientation()), int(QVeltraOrientationWidget::OrientationUp));
        QCOMPARE(int(orientation->shownOrientation()), int(QVeltraOrientationWidget::OrientationUp));

        // A click of the user is the last word in the same way.
        orientation->setSensorOrientation(QVeltraOrientationWidget::OrientationRight);
        QTest::qWait(200);
        QCOMPARE(int(orientation->sensorOrientation()), int(QVeltraOrientationWidget::OrientationRight));
    }

    // A forwarded "lang" always applies. Without one, the stored language
    // applies to the first command only: later ones leave alone whatever the
    // language is by then, and a first command with "lang" counts as that first.
    void forwardedLanguage()
    {
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->setValue(Setting::Language, "fr");
        const QString withoutLang = KrixTest::commandText({{"way_up", 1}});
        {
            MainWindow window;
            window.applyLanguage("de");
            window.commandLineReceived(withoutLang);
            QCOMPARE(QLocale().language(), QLocale::French);
            window.applyLanguage("de");
            window.commandLineReceived(withoutLang);
            QCOMPARE(QLocale().language(), QLocale::German);
            window.commandLineReceived(KrixTest::commandText({{"lang", "it"}}));
            QCOMPARE(QLocale().language(), QLocale::Italian);
        }
        {
            MainWindow window;
            window.commandLineReceived(KrixTest::commandText({{"lang", "es"}}));
            QCOMPARE(QLocale().language(), QLocale::Spanish);
            window.applyLanguage("de");
            window.commandLineReceived(withoutLang);
            QCOMPARE(QLocale().language(), QLocale::German);
        }
        store->settings()->remove("GUI/Language");
    }

    void ignoresCommandWithoutSwitches()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.commandLineReceived(QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"software", "x"}}}).toJson()));
        window.commandLineReceived("{broken");
        QVERIFY(window.isVisible());
    }

    void dragFromOrigin()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QPoint start = window.pos();
        // A press at the exact top-left pixel counts as "no drag". (QTest's
        // helpers read a null point as "the centre", so the event is built here.)
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(0, 0), window.mapToGlobal(QPoint(0, 0)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
        QMouseEvent move(QEvent::MouseMove, QPoint(10, 10), window.mapToGlobal(QPoint(50, 50)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &move);
        QCOMPARE(window.pos(), start);
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));

        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
        const QPoint global = window.mapToGlobal(QPoint(20, 20)) + QPoint(30, 40);
        QMouseEvent drag(QEvent::MouseMove, QPoint(50, 60), global, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drag);
        QCOMPARE(window.pos(), global - QPoint(20, 20));
    }

    void imageListIcons()
    {
        QCOMPARE(QImageListWidget::iconSizeForWidth(660), QSize(640, 480));
        QImageListWidget list;
        list.addItem("a");
        list.resize(660, 300);
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        QCOMPARE(list.iconSize(), QSize(640, 480));
        QCOMPARE(list.item(0)->sizeHint(), QSize(640, 480));
        QCOMPARE(list.item(0)->textAlignment(), int(Qt::AlignCenter));
    }

    void formNames()
    {
        MainWindow window;
        QCOMPARE(window.form()->pushButtonSetup->accessibleName(), QString("Settings"));
        QCOMPARE(window.form()->pushButtonClose->accessibleName(), QString("Close KRIX"));
        QCOMPARE(window.form()->listWidgetImages->accessibleName(), QString("Images"));
        QVERIFY(window.form()->pushButtonSensor1->isHidden());
        QVERIFY(window.form()->pushButtonOK->isHidden());
        QVERIFY(window.form()->centralWidget->isHidden());
        QCOMPARE(window.maximumWidth(), 400);
        QCOMPARE(window.minimumWidth(), 200);
    }

    void windowFlagsOnShow()
    {
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!(window.windowFlags() & Qt::WindowStaysOnBottomHint));
        QVERIFY(window.isVisible());
        // The icon comes once the window is shown.
        QTRY_VERIFY(!window.windowIcon().isNull());
        QVERIFY(window.windowIcon().availableSizes().contains(QSize(256, 256)));
    }

    // The log and manual step windows are not on the screen at start-up: they
    // are built once the main window is shown, or when something asks first.
    void serviceWindowsBuiltAfterTheShow()
    {
        MainWindow window;
        ServiceWindows& service = window.serviceWindows();
        window.forwardToLog(QStringLiteral("before any log window"));
        QCoreApplication::processEvents();
        QVERIFY(!service.isLogWindowBuilt());
        QVERIFY(!service.isManualStepBuilt());

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY(service.isLogWindowBuilt() && service.isManualStepBuilt());
        QVERIFY(window.log().lines().contains(QStringLiteral("before any log window")));
        QCOMPARE(window.log().parentWidget(), &window);
        QCOMPARE(window.manualStep().parentWidget(), &window);

        MainWindow unshown;
        QVERIFY(!unshown.serviceWindows().isManualStepBuilt());
        unshown.dataRead(QStringLiteral("{\"serialNumber\": \"S-1\"}"));
        QVERIFY(unshown.serviceWindows().isManualStepBuilt());
        QCOMPARE(unshown.manualStep().serialNumber(), QStringLiteral("S-1"));
    }

    // The window hands the settings to its widgets, which read none: at once
    // and whenever the store says they changed.
    void settingsReachTheWidgets()
    {
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        MainWindow window;
        QVeltraCircleWidget* gauge = window.form()->jaugeWidget;
        QVeltraOrientationWidget* orientation = window.form()->orientationWidget;
        QVERIFY(gauge->startupTourSkipped());
        QVERIFY(!gauge->demoMode());

        QCOMPARE(window.log().fileLevel(), 0);

        store->setValue(Setting::DemoMode, true);
        store->setValue(Setting::LogLevel, 1);
        QVERIFY(!gauge->demoMode());                   // written, not yet announced
        store->notifyChanged();
        QVERIFY(gauge->demoMode());
        QVERIFY(orientation->demoMode());
        QCOMPARE(window.log().fileLevel(), 1);

        const QString images = m_dir.filePath("host-images");
        store->setAcqMultiImages(true);
        store->commandLineReceived(KrixTest::commandText({{"twain", 1}, {"image_path", images}, {"restart", 1}}));
        QCOMPARE(orientation->watchedFolder(), images);
        QVERIFY(orientation->nfoCountShown());

        store->setValue(Setting::DemoMode, false);
        store->setValue(Setting::LogLevel, 0);
        store->setAcqMultiImages(false);
        store->notifyChanged();
        QVERIFY(!gauge->demoMode());
        QVERIFY(!orientation->nfoCountShown());
    }
    // The patient the next image is filed under is in the window and in its
    // title, after every hand-over, as the host wrote it.
    void patientShown_data()
    {
        QTest::addColumn<QJsonObject>("command");
        QTest::addColumn<QString>("line");
        QTest::newRow("record and identifier")
            << QJsonObject{{"PATIENT-Prenom", "Marie"}, {"PATIENT-Nom", "Durand"}, {"idpatient", "P-7"}}
            << "Marie Durand · ID P-7";
        QTest::newRow("family name switch") << QJsonObject{{"patient", "Martin"}} << "Martin";
        QTest::newRow("nobody") << QJsonObject{{"way_up", 1}} << "no patient";
        // Shown as text: a host's markup is not drawn.
        QTest::newRow("markup") << QJsonObject{{"PATIENT-Nom", "<b>Roy</b>"}} << "<b>Roy</b>";
    }
    void patientShown()
    {
        QFETCH(QJsonObject, command);
        QFETCH(QString, line);
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        MainWindow window;
        auto* row = window.findChild<ElidedLabel*>("labelPatient");
        QVERIFY(row);
        // Someone else first, so that the hand-over must change what is shown.
        store->commandLineReceived(KrixTest::commandText({{"patient", "Before"}, {"idpatient", "B-1"}}));
        QCOMPARE(row->fullText(), QString("Before · ID B-1"));
        QVERIFY(window.windowTitle().contains("Before · ID B-1"));

        const QString text = KrixTest::commandText(command);
        store->commandLineReceived(text); // the store first, as the program connects them
        window.commandLineReceived(text);
        QCOMPARE(row->fullText(), line);
        QCOMPARE(row->textFormat(), Qt::PlainText);
        QCOMPARE(window.windowTitle(), line + " – " + QCoreApplication::applicationName());
        QCOMPARE(row->toolTip().isEmpty(), false);
        QCOMPARE(row->accessibleDescription(), row->toolTip());
    }

    // The name is on the screen, never in the program's messages.
    void patientNotOnStandardError()
    {
        KrixTest::MessageCapture messages({QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg});
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        MainWindow window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString text = KrixTest::commandText(
            {{"PATIENT-Prenom", "Qwertzia"}, {"PATIENT-Nom", "Uiopovska"}, {"idpatient", "ID-93817"}});
        store->commandLineReceived(text);
        window.commandLineReceived(text);
        window.applyLanguage("de");
        QCoreApplication::processEvents();
        QVERIFY(window.findChild<ElidedLabel*>("labelPatient")->fullText().contains("Uiopovska"));
        for (const QString& message : messages.messages())
            QVERIFY2(!message.contains("Qwertzia") && !message.contains("Uiopovska") && !message.contains("ID-93817"),
                     qPrintable(message));
        window.applyLanguage("en");
    }

    // The rows under the panel, at the smallest and largest width, for both
    // kinds of gauge figure: inside the window, clear of every other control
    // and of each other, the text cut to the row with the whole in the tip.
    void rowsFit_data()
    {
        QTest::addColumn<int>("figure");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("pacs");
        for (const int figure : {9, 0})
            for (const int width : {200, 300, 400})
                for (const bool pacs : {false, true})
                    QTest::addRow("figure %d, %d wide%s", figure, width, pacs ? ", PACS waiting" : "")
                        << figure << width << pacs;
    }
    void rowsFit()
    {
        QFETCH(int, figure);
        QFETCH(int, width);
        QFETCH(bool, pacs);
        const QString name = "Maximiliane-Josephine Wolkenstein-Trostburg von Hohenzollern-Sigmaringen";
        QVeltraNEV5UParameters::instance()->commandLineReceived(
            KrixTest::commandText({{"PATIENT-Nom", name}, {"idpatient", "1234567890"}}));
        MainWindow window;
        window.form()->jaugeWidget->setProperty("shapeGeometry", figure);
        window.show();
        window.form()->centralWidget->show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QString waiting = "12 images are waiting for the PACS, the last since 10:42; next try in 30 s";
        if (pacs)
            emit window.delivery().outboxChanged(12, waiting);
        window.resize(width, 10);

        QList<ElidedLabel*> rows{window.findChild<ElidedLabel*>("labelPatient")};
        if (pacs)
            rows << window.findChild<ElidedLabel*>("labelPacsStatus");
        const int line = lineOf(rows.first());
        QCOMPARE(window.size(), QSize(width, WindowLayout::heightForWidth(width, figure) + WindowRows::height(line, pacs)));
        QWidget* grip = visibleGrip(&window);
        QVERIFY(grip);
        const QList<QWidget*> others{window.form()->jaugeWidget, window.form()->orientationWidget,
                                     window.form()->pushButtonSetup, window.form()->pushButtonClose, grip};
        for (ElidedLabel* row : rows) {
            QVERIFY(row && row->isVisible());
            const QRect r = inWindow(row, &window);
            QVERIFY2(window.rect().contains(r), qPrintable(row->objectName()));
            for (QWidget* other : others)
                QVERIFY2(!r.intersects(inWindow(other, &window)), qPrintable(row->objectName() + " over " + other->objectName()));
            for (ElidedLabel* another : rows)
                QVERIFY(another == row || !r.intersects(inWindow(another, &window)));
            QVERIFY(row->fontMetrics().horizontalAdvance(row->text()) <= row->contentsRect().width());
            QVERIFY(row->isElided());
            QVERIFY(row->toolTip().contains(row->fullText()) || row->toolTip().contains(name));
        }
        // The rows' own faults; the buttons' sizes are the style sheet's.
        const QStringList faults =
            KrixTest::layoutFaults(&window, "main window").filter(QRegularExpression("labelPatient|labelPacsStatus"));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // What waits for the PACS: a row of its own that comes and goes with the
    // waiting, with a background, cut again when the window is resized.
    void pacsRow()
    {
        MainWindow window;
        window.show();
        window.form()->centralWidget->show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(200, 10);
        const int without = window.height();
        const QString text = "3 images are waiting for the PACS: the PACS does not answer, next try in 60 s";
        emit window.delivery().outboxChanged(3, text);
        auto* row = window.findChild<ElidedLabel*>("labelPacsStatus");
        QVERIFY(row && row->isVisible());
        QVERIFY(row->autoFillBackground());
        QCOMPARE(row->toolTip(), text);
        QCOMPARE(row->fullText(), text);
        QVERIFY(row->isElided());
        QCOMPARE(window.height(), without + WindowRows::rowHeight(lineOf(window.findChild<ElidedLabel*>("labelPatient"))));
        const int narrow = row->text().size();
        window.resize(400, 10);
        QVERIFY2(row->text().size() > narrow, qPrintable(row->text()));
        QVERIFY(row->fontMetrics().horizontalAdvance(row->text()) <= row->contentsRect().width());

        emit window.delivery().outboxChanged(0, QString());
        QVERIFY(row->isHidden());
        window.resize(200, 10);
        QCOMPARE(window.height(), without);
    }

    // Tab reaches the setup and the close button, in that order; Space and
    // Enter press them.
    void keyboard()
    {
        int setupClicks = 0;
        WindowServices services;
        // Service staff's keys: the click opens the log windows, nothing modal.
        services.clickState = [&setupClicks] {
            ++setupClicks;
            return qMakePair(Qt::MouseButtons(Qt::NoButton),
                             Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
        };
        MainWindow window(nullptr, services);
        window.show();
        window.form()->centralWidget->show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QPushButton* setup = window.form()->pushButtonSetup;
        QPushButton* close = window.form()->pushButtonClose;

        QList<QWidget*> reached;
        for (int i = 0; i < 6; ++i) {
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &window, Qt::Key_Tab);
            reached << QApplication::focusWidget();
        }
        QVERIFY(reached.contains(setup));
        QVERIFY(reached.contains(close));
        QCOMPARE(reached.at(reached.indexOf(setup) + 1), close);

        setup->setFocus(Qt::TabFocusReason);
        QTest::keyClick(setup, Qt::Key_Space);
        QCOMPARE(setupClicks, 1);
        QTest::keyClick(setup, Qt::Key_Return);
        QCOMPARE(setupClicks, 2);

        close->setFocus(Qt::TabFocusReason);
        QTest::keyClick(close, Qt::Key_Enter);
        QVERIFY(!window.isVisible());
    }

    // Names and tips are words in the user's language, for the controls on
    // screen and for those of the form that are hidden today.
    void accessibleTexts()
    {
        MainWindow window;
        window.show();
        window.form()->centralWidget->show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        emit window.delivery().outboxChanged(1, "1 image is waiting for the PACS");
        QVERIFY(!window.form()->pushButtonSetup->accessibleName().isEmpty());
        QVERIFY(!window.form()->pushButtonClose->accessibleName().isEmpty());
        QList<QWidget*> widgets = window.findChildren<QWidget*>();
        for (QWidget* w : widgets) {
            const bool formWidget = w->parentWidget() == window.form()->centralWidget;
            if ((!w->isVisible() && !formWidget) || w->objectName().startsWith("qt_"))
                continue;
            for (const QString& text : {w->accessibleName(), w->toolTip()}) {
                if (text.isEmpty())
                    continue;
                QVERIFY2(text != w->objectName() && !looksLikeAnId(text),
                         qPrintable(w->objectName() + ": " + text));
            }
        }
        // As a screen reader reads them.
        QAccessibleInterface* setup = QAccessible::queryAccessibleInterface(window.form()->pushButtonSetup);
        QVERIFY(setup);
        QCOMPARE(setup->text(QAccessible::Name), window.form()->pushButtonSetup->accessibleName());
    }

    // A change of language reaches the names set in code, the patient's row
    // and the title.
    void textsFollowTheLanguage()
    {
        QVeltraNEV5UParameters::instance()->commandLineReceived(KrixTest::commandText({{"way_up", 1}}));
        MainWindow window;
        ShoutingTranslator shouting;
        QCoreApplication::installTranslator(&shouting);
        QCoreApplication::processEvents();
        QCOMPARE(window.form()->pushButtonSetup->accessibleName(), QString("SETTINGS"));
        QCOMPARE(window.form()->pushButtonClose->accessibleName(), QString("CLOSE KRIX"));
        QCOMPARE(window.findChild<ElidedLabel*>("labelPatient")->fullText(), QString("NO PATIENT"));
        QVERIFY(window.windowTitle().startsWith("NO PATIENT"));
        QCoreApplication::removeTranslator(&shouting);
        QCoreApplication::processEvents();
        QCOMPARE(window.form()->pushButtonSetup->accessibleName(), QString("Settings"));
        QCOMPARE(window.findChild<ElidedLabel*>("labelPatient")->fullText(), QString("no patient"));
    }

    // A full or read-only image folder is told once, with the folder, the
    // sizes and the way on; each restart of detection that finds the same
    // still logs it. Solved and back, another folder, another problem: told again.
    void diskProblemToldOnce()
    {
        qint64 free = 0;
        QStringList told;
        WindowServices services;
        services.freeSpace = [&free](const QString&) { return free; };
        services.message = [&told](WindowServices::MessageKind, QWidget*, const QString&, const QString& text) {
            told << text;
        };
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        const QString first = m_dir.filePath("images-one");
        const QString second = m_dir.filePath("images-two");
        store->commandLineReceived(KrixTest::commandText({{"image_path", first}}));
        MainWindow window(nullptr, services);
        Delivery& delivery = window.delivery();
        QSignalSpy logged(&delivery, &Delivery::logLine);
        auto loggedFull = [&logged] {
            int n = 0;
            for (const QList<QVariant>& line : logged)
                n += line.at(0).toString().contains("Not enough space in the image folder");
            return n;
        };

        for (int restart = 0; restart < 3; ++restart)
            QVERIFY(!delivery.prepareFolder());
        QCOMPARE(told.size(), 1);
        QCOMPARE(loggedFull(), 3);
        QVERIFY2(told.first().contains(QDir::toNativeSeparators(first)), qPrintable(told.first()));
        QVERIFY2(told.first().contains("0 MB free, more than 100 MB needed"), qPrintable(told.first()));
        QVERIFY2(told.first().contains("double-click the gauge to resume"), qPrintable(told.first()));

        free = qint64(1) << 40;
        QVERIFY(delivery.prepareFolder());
        free = 0;
        QVERIFY(!delivery.prepareFolder());
        QCOMPARE(told.size(), 2);

        store->commandLineReceived(KrixTest::commandText({{"image_path", second}}));
        QVERIFY(!delivery.prepareFolder());
        QCOMPARE(told.size(), 3);
        QVERIFY(told.last().contains(QDir::toNativeSeparators(second)));

        // Room, but nothing can be written there.
        free = qint64(1) << 40;
        QVERIFY(QDir(second).removeRecursively());
        QFile blocker(second);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!delivery.prepareFolder());
        QVERIFY(!delivery.prepareFolder());
        QCOMPARE(told.size(), 4);
        QVERIFY2(told.last().contains("cannot be written") && told.last().contains(QDir::toNativeSeparators(second)),
                 qPrintable(told.last()));
        QVERIFY(QFile::remove(second));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
