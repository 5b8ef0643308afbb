#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/applicationidentity.h"
#include "testsupport.h"
#include "ui/widgets/qveltraorientationwidget.h"

// The widget as the tests use it: its start-up tour is skipped unless a test
// asks for it.
class W : public QVeltraOrientationWidget
{
public:
    explicit W(bool tour = false) { setStartupTourSkipped(!tour); }
};

namespace {

bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

QList<int> orientations(const QSignalSpy& spy)
{
    QList<int> values;
    for (const QList<QVariant>& arguments : spy)
        values << arguments.at(0).toInt();
    return values;
}

// Presses a mouse button at a point and tells whether the widget accepted it.
bool press(QWidget& widget, const QPoint& position, Qt::MouseButton button)
{
    QMouseEvent event(QEvent::MouseButtonPress, position, widget.mapToGlobal(position), button, button,
                      Qt::NoModifier);
    event.setAccepted(true);
    QCoreApplication::sendEvent(&widget, &event);
    return event.isAccepted();
}

} // namespace

class TestOrientation : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settingsDir;


    // A widget past its start-up: tour skipped, settled on the head and Up.
    void settle(W& widget)
    {
        QTRY_COMPARE_WITH_TIMEOUT(widget.sensorOrientation(), W::OrientationUp, 3000);
        QTRY_COMPARE_WITH_TIMEOUT(widget.sensorOpacity(), 1.0, 3000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        KrixTest::isolateSettings(m_settingsDir);
        ApplicationIdentity::set();
    }


    void headModeBackground_data()
    {
        QTest::addColumn<int>("headMode");
        QTest::addColumn<int>("background");
        QTest::newRow("dental") << 0 << int(W::HumanHead);
        QTest::newRow("veterinary") << 100 << int(W::SensorPositions);
        QTest::newRow("dog") << 110 << int(W::DogHead);
        QTest::newRow("cat") << 111 << int(W::CatHead);
        QTest::newRow("rabbit") << 112 << int(W::RabbitHead);
        QTest::newRow("unknown") << 101 << int(W::SensorPositions);
        QTest::newRow("negative") << -1 << int(W::SensorPositions);
    }

    void headModeBackground()
    {
        QFETCH(int, headMode);
        QFETCH(int, background);
        QCOMPARE(int(W::backgroundForHeadMode(headMode)), background);

        W widget;
        widget.setBackground(W::RabbitHead);
        QSignalSpy spy(&widget, &W::backgroundChanged);
        widget.setHeadMode(headMode);
        QCOMPARE(int(widget.background()), background);
        QCOMPARE(spy.count(), 1);
    }

    void opaqueBounds()
    {
        QImage image(10, 8, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QCOMPARE(W::opaqueBounds(image), QRect());
        image.setPixel(3, 4, qRgba(0, 0, 0, 1)); // the faintest pixel still counts
        image.setPixel(6, 2, qRgba(255, 255, 255, 255));
        QCOMPARE(W::opaqueBounds(image), QRect(3, 2, 4, 3));
        QCOMPARE(W::opaqueBounds(QImage(10, 8, QImage::Format_RGB32)), QRect(0, 0, 10, 8));
        QCOMPARE(W::opaqueBounds(QImage()), QRect());

        // Each product is truncated on its own.
        QCOMPARE(W::scaleArea(QRect(3, 3, 7, 7), QSize(10, 10), QSize(15, 5)), QRect(4, 1, 10, 3));
        QCOMPARE(W::scaleArea(QRect(), QSize(10, 10), QSize(15, 5)), QRect());
    }

    void hitAreasFromPlateAlpha_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("picture size") << QSize(450, 400);
        QTest::newRow("main window size") << QSize(180, 160);
        QTest::newRow("wide") << QSize(300, 120);
    }

    void hitAreasFromPlateAlpha()
    {
        QFETCH(QSize, size);
        W widget;
        widget.resize(size);
        widget.show(); // a hidden widget gets its resize event only when shown
        // Relative places on the plate pictures: inside each plate, and transparent.
        const auto at = [&](double x, double y) {
            return widget.orientationAt(QPoint(int(x * size.width()), int(y * size.height())));
        };
        QCOMPARE(at(0.5, 0.12), W::OrientationUp);
        QCOMPARE(at(0.5, 0.88), W::OrientationDown);
        QCOMPARE(at(0.1, 0.5), W::OrientationLeft);
        QCOMPARE(at(0.9, 0.5), W::OrientationRight);
        QCOMPARE(at(0.5, 0.5), W::OrientationNone);
        QCOMPARE(at(0.02, 0.02), W::OrientationNone);
        QCOMPARE(at(0.98, 0.98), W::OrientationNone);
        QVERIFY(widget.hitArea(W::OrientationNone).isEmpty());
        for (int o = W::OrientationUp; o <= W::OrientationRight; ++o) {
            const QRect area = widget.hitArea(W::SensorOrientation(o));
            QVERIFY(!area.isEmpty());
            QVERIFY(widget.rect().contains(area));
            QCOMPARE(widget.orientationAt(area.center()), W::SensorOrientation(o));
        }
    }

    void clicks()
    {
        W widget;
        widget.resize(450, 400);
        widget.show();
        settle(widget);
        QSignalSpy changed(&widget, &W::sensorOrientationChanged);
        QSignalSpy logged(&widget, &W::logText);
        const QPoint left = widget.hitArea(W::OrientationLeft).center();

        // Never accepted: the window behind drags by presses on this widget too.
        QVERIFY(!press(widget, left, Qt::RightButton));
        QVERIFY(!press(widget, widget.hitArea(W::OrientationUp).center(), Qt::LeftButton));
        QVERIFY(!press(widget, widget.rect().center(), Qt::LeftButton));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(logged.count(), 0);
        QCOMPARE(widget.sensorOrientation(), W::OrientationUp);

        QVERIFY(!press(widget, left, Qt::LeftButton));
        QCOMPARE(widget.sensorOrientation(), W::OrientationLeft);
        QCOMPARE(orientations(changed), QList<int>{W::OrientationLeft});
        QCOMPARE(logged.count(), 1);
        QCOMPARE(logged.at(0).at(0).toString(), QString("Sensors position is left of the patient."));
        QCOMPARE(widget.toolTip(), QString("Sensors position is left of the patient."));
    }

    void fades()
    {
        W widget;
        settle(widget);
        QSignalSpy opacity(&widget, &W::sensorOpacityChanged);
        widget.setSensorOrientation(W::OrientationDown);
        QCOMPARE(widget.sensorOpacity(), 0.0);
        QCOMPARE(opacity.first().at(0).toReal(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(widget.sensorOpacity(), 1.0, 3000);
        QVERIFY(opacity.count() > 2); // it went through steps, not a jump

        // The same orientation again changes nothing.
        opacity.clear();
        widget.setSensorOrientation(W::OrientationDown);
        QCOMPARE(opacity.count(), 0);

        // No sensor: shown at once at full opacity.
        widget.setSensorOrientation(W::OrientationNone);
        QCOMPARE(widget.sensorOpacity(), 1.0);
        QCOMPARE(widget.toolTip(), QString("..."));

        // A value outside the enumeration is ignored.
        widget.setSensorOrientation(W::SensorOrientation(7));
        QCOMPARE(widget.sensorOrientation(), W::OrientationNone);
        QVERIFY(widget.setProperty("sensorOrientation", QVariant::fromValue(W::OrientationRight)));
        QCOMPARE(widget.sensorOrientation(), W::OrientationRight);
    }

    // The tour is only a picture: it shows the positions one after the other
    // and settles on Up; what the images are turned by changes once, to Up.
    void startupTour_data()
    {
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QList<int>>("shown");
        QTest::newRow("tour") << false
                              << QList<int>{W::OrientationUp, W::OrientationLeft, W::OrientationDown,
                                            W::OrientationRight, W::OrientationNone, W::OrientationUp};
        QTest::newRow("restart skips it") << true << QList<int>{W::OrientationUp};
    }

    void startupTour()
    {
        QFETCH(bool, restart);
        QFETCH(QList<int>, shown);
        W widget(!restart);
        widget.setStartupHeadMode(111);
        QSignalSpy changed(&widget, &W::sensorOrientationChanged);
        QSignalSpy background(&widget, &W::backgroundChanged);
        QList<int> pictures;
        connect(&widget, &W::sensorOpacityChanged, this, [&] {
            // Each new picture starts transparent (and its fade starts there again).
            if (widget.sensorOpacity() == 0.0 && (pictures.isEmpty() || pictures.last() != widget.shownOrientation()))
                pictures << widget.shownOrientation();
        });
        QCOMPARE(widget.sensorOrientation(), W::OrientationNone);
        QCOMPARE(widget.background(), W::SensorPositions);

        QTRY_COMPARE_WITH_TIMEOUT(pictures.size(), shown.size(), 5000);
        QTest::qWait(600); // longer than a fade step: nothing more follows
        QCOMPARE(pictures, shown);
        QCOMPARE(orientations(changed), QList<int>{W::OrientationUp});
        QCOMPARE(widget.background(), W::CatHead);
        QCOMPARE(background.count(), 1);
        // The tour's quick pace is over: later changes fade at the usual speed.
        QCOMPARE(widget.fadeDuration(), 500);
    }

    // A position asked for before or during the tour holds: the tour ends
    // on it (head picture shown) instead of on Up.
    void choiceDuringTheTour_data()
    {
        QTest::addColumn<int>("after");
        QTest::newRow("before the tour starts") << 0;
        QTest::newRow("in the middle of the tour") << 400;
    }
    void choiceDuringTheTour()
    {
        QFETCH(int, after);
        W widget(true);
        widget.setStartupHeadMode(0);
        if (after)
            QTest::qWait(after);
        widget.setSensorOrientation(W::OrientationDown);
        QSignalSpy changed(&widget, &W::sensorOrientationChanged);
        QTest::qWait(2000); // longer than the whole tour
        QCOMPARE(changed.count(), 0);
        QCOMPARE(widget.sensorOrientation(), W::OrientationDown);
        QCOMPARE(widget.shownOrientation(), W::OrientationDown);
        QCOMPARE(widget.background(), W::HumanHead);
    }

    void nfoCount()
    {
        QTemporaryDir images;
        QVERIFY(images.isValid());
        QVERIFY(touch(images.filePath("a.NFO")));
        QVERIFY(touch(images.filePath("a.NFT")));
        QVERIFY(touch(images.filePath("a.tif")));

        W widget;
        widget.setWatchedFolder(images.path());
        widget.startWatcher();
        QTRY_COMPARE(widget.nfoCount(), 1);

        QVERIFY(touch(images.filePath("b.NFO")));
        QVERIFY(touch(images.filePath("c.NFO")));
        QVERIFY(touch(images.filePath("c.tif")));
        QTRY_COMPARE_WITH_TIMEOUT(widget.nfoCount(), 3, 5000);
        QVERIFY(QFile::remove(images.filePath("a.NFO")));
        QTRY_COMPARE_WITH_TIMEOUT(widget.nfoCount(), 2, 5000);

        QCOMPARE(W::countNfoFiles(images.filePath("missing")), 0);

        // A hand-over to another folder: that one is counted from now on.
        QTemporaryDir other;
        QVERIFY(touch(other.filePath("x.NFO")));
        widget.setWatchedFolder(other.path());
        QTRY_COMPARE(widget.nfoCount(), 1);
        QVERIFY(touch(other.filePath("y.NFO")));
        QTRY_COMPARE_WITH_TIMEOUT(widget.nfoCount(), 2, 5000);
        QVERIFY(touch(images.filePath("d.NFO")));
        QTest::qWait(200);
        QCOMPARE(widget.nfoCount(), 2);
    }

    void nfoCountShownWhenAsked()
    {
        QTemporaryDir images;
        QVERIFY(touch(images.filePath("a.NFO")));

        W widget;
        widget.resize(180, 160);
        widget.setSensorOrientation(W::OrientationNone);
        widget.setWatchedFolder(images.path());
        widget.startWatcher();
        QTRY_COMPARE(widget.nfoCount(), 1);
        const auto render = [&] {
            QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };
        const QImage plain = render();
        widget.setNfoCountShown(true);
        const QImage image = render();

        // The number sits in the lower right corner; the rest of the picture stays.
        const QRect corner(90, 80, 90, 80);
        QVERIFY(image.copy(corner) != plain.copy(corner));
        QCOMPARE(image.copy(0, 0, 90, 80), plain.copy(0, 0, 90, 80));
        widget.setNfoCountShown(false);
        QCOMPARE(render(), plain);
    }
};

QTEST_MAIN(TestOrientation)
#include "tst_orientation.moc"
