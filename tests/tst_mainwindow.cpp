#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include "ui/mainwindow.h"
#include "ui/widgets/qimagelistwidget.h"
#include "core/windowlayout.h"
#include "config/qveltranev5uparameters.h"
#include "testsupport.h"
#include "ui_mainwindow.h"
#include "ui/widgets/qveltracirclewidget.h"
#include "ui/widgets/qveltraorientationwidget.h"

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
        QCOMPARE(window.size(), QSize(width, height));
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
        QCOMPARE(window.form()->pushButtonSetup->accessibleName(), QString("QEMSetup"));
        QCOMPARE(window.form()->pushButtonClose->accessibleName(), QString("QEMClose"));
        QCOMPARE(window.form()->listWidgetImages->accessibleName(), QString("ListeImages"));
        QCOMPARE(window.form()->pushButtonSetup->focusPolicy(), Qt::NoFocus);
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
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
