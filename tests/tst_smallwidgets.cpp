/*
 * Exercises two small widgets by sending them synthetic mouse, enter and leave events with
 * QApplication::sendEvent, without a real pointer. The slider tests set a range, a value and a
 * default, then check three things: a right-button press moves the value to the default clamped
 * into the range, it emits valueChanged only when the value really moves, and the press is left
 * unaccepted. A left click must still page as usual. The grip tests count paint events through a
 * subclass, render the grip over a magenta fill to show it draws nothing, and drag it to show the
 * window grows by exactly the drag.
 */
#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

#include "ui/widgets/qveltraproportionalgrip.h"
#include "ui/widgets/qveltrarightbuttonslider.h"

namespace {

// Sends a press of `button` and returns whether the slider accepted it.
bool press(QWidget* widget, Qt::MouseButton button, const QPoint& at)
{
    // The buttons state equals the pressed button, so the event looks like only that button is
    // held; the accepted flag read after sendEvent is whatever the widget's handlers left on it.
    QMouseEvent event(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), button, button, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

void release(QWidget* widget, Qt::MouseButton button, const QPoint& at)
{
    // After a release no button is held, so the buttons state is Qt::NoButton while the released
    // button is still named.
    QMouseEvent event(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), button, Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// Counts every paintEvent call and then forwards to the base class, so what is drawn stays the
// same as the plain grip's.
class CountingGrip : public QVeltraProportionalGrip
{
public:
    using QVeltraProportionalGrip::QVeltraProportionalGrip;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++paints;
        QVeltraProportionalGrip::paintEvent(event);
    }
};

} // namespace

class TestSmallWidgets : public QObject
{
    Q_OBJECT

private slots:
    // --- right-button slider --------------------------------------------------

    void rightClickRestoresTheDefault_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("valueSignals");
        // The default is clamped into the range: in "above the range" 80 lands on 50 and in "below
        // the range" -5 lands on 10. The last two rows expect no signal because the clamped
        // default equals the current value.
        QTest::newRow("inside the range") << 0 << 100 << 70 << 25 << 25 << 1;
        QTest::newRow("above the range") << 0 << 50 << 10 << 80 << 50 << 1;
        QTest::newRow("below the range") << 10 << 50 << 30 << -5 << 10 << 1;
        QTest::newRow("already there") << 0 << 100 << 25 << 25 << 25 << 0;
        QTest::newRow("outside, already at the end") << 0 << 50 << 50 << 80 << 50 << 0;
    }

    void rightClickRestoresTheDefault()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, start);
        QFETCH(int, defaultValue);
        QFETCH(int, expected);
        QFETCH(int, valueSignals);

        QVeltraRightButtonSlider slider(nullptr);
        slider.setOrientation(Qt::Horizontal);
        slider.resize(200, 24);
        slider.setRange(minimum, maximum);
        slider.setValue(start);
        slider.setDefaultValue(defaultValue);
        // The spy is attached only after setup, so the valueChanged from setValue(start) is not
        // counted.
        QSignalSpy spy(&slider, &QSlider::valueChanged);

        // Left unaccepted so that the owner still sees the click.
        QVERIFY(!press(&slider, Qt::RightButton, QPoint(180, 12)));
        release(&slider, Qt::RightButton, QPoint(180, 12));
        QCOMPARE(slider.value(), expected);
        QCOMPARE(spy.count(), valueSignals);
        // Only when a signal was expected does its argument get checked against the clamped
        // default.
        if (valueSignals)
            QCOMPARE(spy.last().at(0).toInt(), expected);
    }

    void leftClickStillPages()
    {
        QVeltraRightButtonSlider slider(nullptr);
        slider.setOrientation(Qt::Horizontal);
        slider.resize(200, 24);
        slider.setRange(0, 100);
        slider.setPageStep(10);
        slider.setValue(50);
        slider.setDefaultValue(0);

        // x = 195 is near the right end of the 200-pixel slider, away from the handle at 50, so a
        // left click pages towards the maximum. Only the direction is checked because the exact
        // step depends on the style.
        QTest::mouseClick(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(195, 12));
        QVERIFY(slider.value() > 50);
        QVERIFY(slider.value() != slider.defaultValue());
    }

    void defaultValueAlwaysNotifies()
    {
        QVeltraRightButtonSlider slider(nullptr);
        QCOMPARE(slider.defaultValue(), 0);
        QSignalSpy spy(&slider, &QVeltraRightButtonSlider::defaultValueChanged);
        slider.setDefaultValue(7);
        // Setting the same value twice still emits, so the spy must see three signals, the
        // duplicate included.
        slider.setDefaultValue(7);
        // QObject::setProperty returns true only for a declared property, so this also proves
        // defaultValue is a Q_PROPERTY whose writer emits.
        QVERIFY(slider.setProperty("defaultValue", 9));
        QCOMPARE(spy.count(), 3);
        QCOMPARE(spy.at(0).at(0).toInt(), 7);
        QCOMPARE(spy.at(1).at(0).toInt(), 7);
        QCOMPARE(spy.at(2).at(0).toInt(), 9);
        QCOMPARE(slider.defaultValue(), 9);
        // Setting the default does not move the slider.
        QCOMPARE(slider.value(), 0);
    }

    // --- proportional grip ----------------------------------------------------

    void gripLoadsItsPicture()
    {
        QWidget window;
        QVeltraProportionalGrip grip(&window);
        QVERIFY(!grip.picture().isNull());
        QVERIFY(!grip.isHovered());
    }

    void hoverRepaintsButShowsNothing()
    {
        QWidget window;
        window.resize(200, 200);
        auto* grip = new CountingGrip(&window);
        grip->setGeometry(170, 170, 30, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Initial paints from showing the window are flushed first and the counter is then reset,
        // so only paints caused by enter and leave are counted.
        QCoreApplication::processEvents();
        grip->paints = 0;

        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(grip, &enter);
        QVERIFY(grip->isHovered());
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(grip, &leave);
        QVERIFY(!grip->isHovered());
        // No event loop runs between the sends and this check, so both paints must happen while
        // the events are handled, one for each hover change.
        QCOMPARE(grip->paints, 2);

        // Invisible: rendering it leaves the background untouched.
        QImage image(grip->size(), QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        // Without QWidget::DrawWindowBackground only what the grip paints reaches the image, so
        // any pixel other than magenta means the grip drew something.
        grip->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QCOMPARE(image.pixel(x, y), QColor(Qt::magenta).rgba());
    }

    void draggingResizesLikeAnySizeGrip()
    {
        // The grip adds no rule of its own: the window grows by exactly the drag,
        // keeping its proportions is the window's business.
        QWidget window;
        window.setMinimumSize(50, 50);
        window.resize(300, 160);
        auto* grip = new QVeltraProportionalGrip(&window);
        // Puts the 30×30 grip flush in the bottom-right corner of the 300×160 window.
        grip->setGeometry(270, 130, 30, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize before = window.size();

        const QPoint at(15, 15);
        QMouseEvent down(QEvent::MouseButtonPress, at, grip->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(grip, &down);
        const QPoint to = at + QPoint(60, 20);
        // The global position moves by the same (60, 20) as the local one, because a size grip
        // tracks the pointer in global coordinates.
        QMouseEvent move(QEvent::MouseMove, to, grip->mapToGlobal(at) + QPoint(60, 20), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &move);
        QMouseEvent up(QEvent::MouseButtonRelease, to, grip->mapToGlobal(at) + QPoint(60, 20), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &up);

        // QTRY_COMPARE waits because the window system may apply the resize later; 300×160 must
        // become exactly 360×180.
        QTRY_COMPARE(window.size(), before + QSize(60, 20));
    }
};

// QTEST_MAIN creates a QApplication, which the widgets need.
QTEST_MAIN(TestSmallWidgets)
#include "tst_smallwidgets.moc"
