/*
 * Tests the round status gauge through a thin subclass, W, which only turns off its start-up tour
 * by default and exposes the paint-cache switch. Each test builds its own widget, drives it
 * through property writes, hardware statuses or the play() helper, waits until no
 * QPropertyAnimation child is left, then checks properties or pixels. The pixel helpers render off
 * screen and measure colours with small tolerances, sample along radial lines or compare whole
 * images. init() resets the state the widgets share before every test and data row, and
 * initTestCase points settings at a temporary folder before any widget exists. Areas covered:
 * properties and their signals, the table from status to icon, colour and progress, animations,
 * figure painting, the status words and their translation, the paint cache, double clicks and the
 * start-up tour.
 */
#include <QFile>
#include <QMetaProperty>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <functional>

#include "testsupport.h"
#include "ui/widgets/circlelayout.h"
#include "ui/widgets/circlestatusdisplay.h"
#include "ui/widgets/gaugestate.h"
#include "ui/widgets/qveltracirclewidget.h"

// The gauge as the tests use it: its start-up tour is skipped unless a test
// asks for it, so that the tour does not animate under a test's feet.
class W : public QVeltraCircleWidget
{
public:
    // The tour flag is inverted into "skipped", so a plain W() never tours; only startupTourRuns
    // builds W(true) and watches the tour play out.
    explicit W(bool tour = false) { setStartupTourSkipped(!tour); }
    using QVeltraCircleWidget::setPaintCacheUsed;
};

// Lets QList<int> be the type of the "before" and "steps" data columns, which QFETCH reads back as
// lists of statuses and pseudo-steps.
Q_DECLARE_METATYPE(QList<int>)

namespace {

// The colours the gauge is expected to take for the statuses; statusTable compares them exactly,
// while pixelsNear and colourDistance compare them with a tolerance.
const QColor kWhite(Qt::white);
const QColor kRed(246, 50, 74);
const QColor kYellow(255, 230, 0);
const QColor kAmber(255, 184, 0);
const QColor kCyan(34, 212, 255);
// A colour set by hand before a status arrives, so that a status that leaves the shape colour
// alone shows up as this value; the kept-layers test also uses it as a track colour.
const QColor kSentinel(1, 2, 3);

// The image starts fully transparent, so any pixel with alpha 0 afterwards was never painted;
// everyFigureDraws and demoMark depend on this.
QImage renderOf(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // QWidget::render paints a hidden widget as well, so most tests never show their gauge and
    // need no window system round trip.
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// A rough measure of how much was drawn, not an exact count of colours.
int distinctColours(const QImage& image)
{
    QSet<QRgb> seen;
    // Only every second pixel in each direction is read: a 400x400 image is sampled at 200x200 =
    // 40000 points, and the transparent background counts as one colour.
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2)
            seen.insert(image.pixel(x, y));
    return seen.size();
}

// Pixels close to `colour` (opaque, within a small tolerance).
int pixelsNear(const QImage& image, const QColor& colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Only fully opaque pixels count, so antialiased edges drop out, and each channel must
            // differ by less than 8: (250, 54, 70) counts as near kRed (246, 50, 74) because every
            // channel differs by 4.
            const QColor c = QColor::fromRgba(image.pixel(x, y));
            if (c.alpha() == 255 && qAbs(c.red() - colour.red()) < 8 && qAbs(c.green() - colour.green()) < 8
                && qAbs(c.blue() - colour.blue()) < 8)
                ++count;
        }
    }
    return count;
}

// The point at `radius` from `centre` in the direction `degrees` (counter-
// clockwise from 3 o'clock, as QPainter's angles).
QPoint polarPoint(const QPointF& centre, qreal radius, qreal degrees)
{
    // The polar line starts at the origin, so its end point moved by the centre is the sample
    // point, rounded to a whole pixel. Screen y grows downward: centre (150, 150), radius 100 and
    // 90 degrees give (150, 50), straight up.
    return QLineF::fromPolar(radius, degrees).translated(centre).p2().toPoint();
}

// Mean colour of the opaque-ish pixels along a radial line: a 2 px tick is
// sampled along its length rather than at one pixel that antialiasing may dim.
QColor meanAlong(const QImage& image, const QPointF& centre, qreal from, qreal to, qreal degrees)
{
    int r = 0, g = 0, b = 0, n = 0;
    // Nine samples at 0.1 to 0.9 of the span between the two radii; the ends are left out, where
    // the stroke's edge is antialiased.
    for (int i = 1; i < 10; ++i) {
        const QColor c = QColor::fromRgba(image.pixel(polarPoint(centre, from + (to - from) * i / 10, degrees)));
        // Mostly transparent samples are skipped, so a sample beside a thin stroke does not pull
        // the mean towards the background.
        if (c.alpha() < 128)
            continue;
        r += c.red();
        g += c.green();
        b += c.blue();
        ++n;
    }
    // With no usable sample the result is transparent (alpha 0), which is why callers check for
    // alpha 255 before trusting the mean.
    return n ? QColor(r / n, g / n, b / n) : QColor(Qt::transparent);
}

// Same size, and no channel of any pixel more than a few steps apart.
bool nearlySame(const QImage& a, const QImage& b)
{
    // Images of different sizes never count as nearly the same, whatever their pixels.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Alpha is checked as well, so a glyph that appears or disappears counts as a
            // difference, while antialiasing shifts of up to 4 steps do not.
            if (qAbs(qRed(p) - qRed(q)) > 4 || qAbs(qGreen(p) - qGreen(q)) > 4 || qAbs(qBlue(p) - qBlue(q)) > 4
                || qAbs(qAlpha(p) - qAlpha(q)) > 4)
                return false;
        }
    }
    return true;
}

// How many pixels of two images of one size differ; -1 when the sizes do.
int differingPixels(const QImage& a, const QImage& b)
{
    // Only used to write a pixel count into the failure message of the kept-layers test; the test
    // itself compares the images with ==.
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

int colourDistance(const QColor& a, const QColor& b)
{
    // Sum of absolute RGB differences, from 0 to 765; alpha is ignored. White against kCyan (34,
    // 212, 255) gives 221 + 43 + 0 = 264, above the 200 that the dial test asks between reached
    // and pending ticks.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject
{
public:
    int paints = 0;
    // Returning false lets each event continue to the widget, so counting paints does not change
    // what the widget does.
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Steps of a sequence besides the statuses: an image stored (its dose 123
// at 60 %), the window's clearStoredImage(), a double click on the gauge.
constexpr int kStored = -1;
// play() looks for these three values before it treats a step as a hardware status.
constexpr int kClear = -2;
constexpr int kDoubleClick = -3;

// The display of a stored image as the tests use it: dose 123 on a gauge at 60 %, under the title
// DAP, with the unit ending in U+00B2 (superscript two). Its three gauge colours are all white, so
// no zone colour shows.
GaugeDisplay storedDose()
{
    GaugeDisplay d;
    d.upperText = QStringLiteral("DAP");
    d.lowerText = QStringLiteral("mGy.cm") + QChar(0x00B2);
    d.dataBackColor = kCyan;
    d.gaugeColor = d.gaugeUnderColor = d.gaugeOverColor = kWhite;
    d.centerValue = 123;
    d.gaugePercent = 60;
    return d;
}

void play(W& w, const QList<int>& steps)
{
    // Steps run in order and synchronously; the animations they start are not waited for here, so
    // callers wait until no QPropertyAnimation child is left before they look.
    for (int step : steps) {
        if (step == kStored)
            w.showAcquisition(storedDose());
        else if (step == kClear)
            w.clearStoredImage();
        else if (step == kDoubleClick)
            QTest::mouseDClick(&w, Qt::LeftButton);
        else
            w.statusChanged(hardwareStatus(step));
    }
}

// Puts every phrase of the gauge in marks, as a translation would change it.
class MarkingTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        // A null string means "no translation" to Qt, so only the gauge's own phrases are marked
        // and every other text stays as written.
        if (qstrcmp(context, "GaugeState") != 0)
            return QString();
        // Keeping the source inside the marks lets a test compute the expected translated phrase
        // from the English one.
        return QStringLiteral("<<%1>>").arg(QString::fromUtf8(source));
    }
    // A QTranslator with no file loaded counts as empty; overriding isEmpty makes this one count
    // as holding translations, and the tests require installTranslator to succeed.
    bool isEmpty() const override { return false; }
};

// Phrases as long as the longest translations get, one dash in each.
class LongTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char*, const char*, int) const override
    {
        if (qstrcmp(context, "GaugeState") != 0)
            return QString();
        // Every gauge phrase becomes this one sentence, well over 40 characters long, so a test
        // can see that the translator has taken effect from statusWord().size() alone.
        return QString::fromUtf8("Aufnahme gespeichert — Bildsensor wird automatisch neu gestartet");
    }
    bool isEmpty() const override { return false; }
};

} // namespace

class TestCircleWidget : public QObject
{
    Q_OBJECT

private:
    // Handed to KrixTest::isolateSettings; as a member it lives as long as the test object, so the
    // folder outlasts every test function.
    QTemporaryDir m_settingsDir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        KrixTest::isolateSettings(m_settingsDir);
        // Done once, before the first widget is built.
        registerHardwareStatusMetaType();
    }

    void init()
    {
        // Qt Test calls init before every test function and before every data row, so state shared
        // between widgets cannot carry from one row to the next; rows such as "first Error" rely
        // on starting from scratch.
        W::resetSharedState();
    }

    // --- properties -----------------------------------------------------------

    void propertiesInOrderWithDefaults()
    {
        // The list must follow the class's declaration order: the test walks the properties from
        // the class's own offset, so adding, removing or reordering a property breaks it. Geometry
        // 9 is the dial, the last of the ten figures named in everyFigureDraws_data; enum
        // properties are given as ints.
        const QList<QPair<const char*, QVariant>> expected = {
            {"shapeBackColor", QColor(136, 143, 150)},
            {"shapeColor", kWhite},
            {"shapeGeometry", 9},
            {"shapeThickness", 25},
            {"shapePercent", 0},
            {"shapeText", QString()},
            {"gaugeBackColor", QColor(136, 143, 150)},
            {"gaugeColor", kWhite},
            {"gaugeUnderColor", kWhite},
            {"gaugeOverColor", kWhite},
            {"gaugeThickness", 15},
            {"gaugePercent", -1},
            {"dataBackColor", QColor(116, 248, 253)},
            {"dataTextColor", kWhite},
            {"dataUpperText", QString()},
            {"dataCenterText", QString()},
            {"dataLowerText", QString()},
            {"centerValueAsInt", 0},
            {"centerValueAsQreal", 0.0},
            {"showIcon", 0},
        };

        W w;
        const QMetaObject* mo = w.metaObject();
        // Subtracting the offset leaves out the inherited QWidget properties, so exactly these 20
        // are counted.
        QCOMPARE(mo->propertyCount() - mo->propertyOffset(), expected.size());
        int previousSignal = -1;
        for (int i = 0; i < expected.size(); ++i) {
            const QMetaProperty p = mo->property(mo->propertyOffset() + i);
            QCOMPARE(QByteArray(p.name()), QByteArray(expected[i].first));
            QVERIFY2(p.hasNotifySignal(), p.name());
            // Every property's notify signal must be its name followed by "Changed".
            QCOMPARE(p.notifySignal().name(), QByteArray(p.name()) + "Changed");
            // The notify signals are declared in the order of the properties.
            QVERIFY(p.notifySignalIndex() > previousSignal);
            previousSignal = p.notifySignalIndex();

            QVariant value = p.read(&w);
            // An enum value held in a QVariant does not compare equal to a plain int variant, so
            // it is turned into an int first.
            if (p.isEnumType())
                value = value.toInt();
            QCOMPARE(value, expected[i].second);
        }
        // The default colours are fully opaque, so nothing behind the widget shows through the
        // figure.
        for (const char* colour : {"shapeBackColor", "shapeColor", "gaugeBackColor", "dataBackColor"})
            QCOMPARE(w.property(colour).value<QColor>().alpha(), 255);
        // The default animation length in milliseconds; during the start-up tour it is 500, and
        // the tour puts it back to 1000 when it ends.
        QCOMPARE(w.animationDuration(), 1000);
        // gaugeDoubleClicked is declared after every notify signal, so adding it did not shift
        // their order.
        QVERIFY(mo->indexOfSignal("gaugeDoubleClicked()") > previousSignal);
    }

    void writeNotifiesAndRepaints_data()
    {
        QTest::addColumn<QByteArray>("name");
        // The repaints column records which setters schedule a repaint by themselves: the colours,
        // the figure and the thicknesses do not, so code that changes them has to ask for an
        // update itself.
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<bool>("repaints");
        QTest::newRow("shapeBackColor") << QByteArray("shapeBackColor") << QVariant(QColor(Qt::red)) << false;
        QTest::newRow("shapeColor") << QByteArray("shapeColor") << QVariant(QColor(Qt::red)) << false;
        QTest::newRow("shapeGeometry") << QByteArray("shapeGeometry") << QVariant(2) << false;
        QTest::newRow("shapeThickness") << QByteArray("shapeThickness") << QVariant(30) << false;
        QTest::newRow("shapePercent") << QByteArray("shapePercent") << QVariant(40) << true;
        QTest::newRow("shapeText") << QByteArray("shapeText") << QVariant(QString("ABC")) << true;
        QTest::newRow("gaugeBackColor") << QByteArray("gaugeBackColor") << QVariant(QColor(Qt::red)) << false;
        QTest::newRow("gaugeColor") << QByteArray("gaugeColor") << QVariant(QColor(Qt::red)) << false;
        QTest::newRow("gaugeUnderColor") << QByteArray("gaugeUnderColor") << QVariant(QColor(Qt::red)) << false;
        QTest::newRow("gaugeOverColor") << QByteArray("gaugeOverColor") << QVariant(QColor(Qt::red)) << false;
        QTest::newRow("gaugeThickness") << QByteArray("gaugeThickness") << QVariant(20) << false;
        QTest::newRow("gaugePercent") << QByteArray("gaugePercent") << QVariant(50) << true;
        QTest::newRow("dataBackColor") << QByteArray("dataBackColor") << QVariant(QColor(Qt::red)) << false;
        QTest::newRow("dataTextColor") << QByteArray("dataTextColor") << QVariant(QColor(Qt::red)) << false;
        QTest::newRow("dataUpperText") << QByteArray("dataUpperText") << QVariant(QString("DAP")) << true;
        QTest::newRow("dataCenterText") << QByteArray("dataCenterText") << QVariant(QString("12")) << true;
        QTest::newRow("dataLowerText") << QByteArray("dataLowerText") << QVariant(QString("%")) << true;
        QTest::newRow("showIcon") << QByteArray("showIcon") << QVariant(4) << true;
    }

    void writeNotifiesAndRepaints()
    {
        QFETCH(QByteArray, name);
        QFETCH(QVariant, value);
        QFETCH(bool, repaints);

        // Paint events only reach a visible widget that has been exposed, so this test shows its
        // gauge, unlike most of the others.
        W w;
        w.resize(120, 120);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        PaintCounter counter;
        w.installEventFilter(&counter);
        // Paints still pending from showing the widget are delivered first, and the count is then
        // reset so that only the writes below are measured.
        QCoreApplication::processEvents();
        counter.paints = 0;

        // The property is found by name, so one test function covers every row of the table.
        const QMetaProperty p = w.metaObject()->property(w.metaObject()->indexOfProperty(name));
        QSignalSpy spy(&w, p.notifySignal());
        // setProperty returns true only when a declared property takes the value; a wrong name or
        // type would fail here.
        QVERIFY(w.setProperty(name, value));
        QCOMPARE(spy.count(), 1);
        QVariant stored = w.property(name);
        // The notify signal carries the new value as its first argument, which must equal what the
        // getter now returns.
        QVariant announced = spy.at(0).at(0);
        if (p.isEnumType()) {
            stored = stored.toInt();
            announced = announced.toInt();
        }
        QCOMPARE(stored, value);
        QCOMPARE(announced, value);

        // Writing the same value again still notifies: the widget does not
        // compare, so owners can use a write to re-announce a value.
        QVERIFY(w.setProperty(name, value));
        QCOMPARE(spy.count(), 2);

        // Two rounds of event processing give a scheduled repaint time to arrive; only whether a
        // paint came is checked, not how many.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(counter.paints > 0, repaints);
    }

    void centerValueViews_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("asInt");
        QTest::addColumn<qreal>("asReal");
        // The text is the source of truth: it is parsed into each view, and a text that does not
        // parse gives 0.
        QTest::newRow("integer") << "123" << 123 << 123.0;
        QTest::newRow("negative") << "-7" << -7 << -7.0;
        // "12.5" is not an integer, so the int view falls back to 0 while the real view reads
        // 12.5.
        QTest::newRow("real is no integer") << "12.5" << 0 << 12.5;
        // The placeholder "--" parses as neither an integer nor a real, so both views give 0.
        QTest::newRow("placeholder") << "--" << 0 << 0.0;
        QTest::newRow("empty") << "" << 0 << 0.0;
    }

    void centerValueViews()
    {
        QFETCH(QString, text);
        QFETCH(int, asInt);
        QFETCH(qreal, asReal);
        W w;
        w.setDataCenterText(text);
        QCOMPARE(w.centerValueAsInt(), asInt);
        QCOMPARE(w.centerValueAsQreal(), asReal);
    }

    void writingCenterValueSetsTheText_data()
    {
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("int") << QByteArray("centerValueAsInt") << QVariant(4096) << "4096";
        QTest::newRow("negative int") << QByteArray("centerValueAsInt") << QVariant(-12) << "-12";
        // Reals are written with two decimals. 1.005 has no exact binary form and is stored a
        // little below 1.005, so it is written as "1.00", not "1.01".
        QTest::newRow("real, two decimals") << QByteArray("centerValueAsQreal") << QVariant(1.005) << "1.00";
        QTest::newRow("real, padded") << QByteArray("centerValueAsQreal") << QVariant(2.5) << "2.50";
        QTest::newRow("real, rounded") << QByteArray("centerValueAsQreal") << QVariant(-3.456) << "-3.46";
    }

    void writingCenterValueSetsTheText()
    {
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QString, text);
        W w;
        QSignalSpy textSpy(&w, &W::dataCenterTextChanged);
        QSignalSpy intSpy(&w, &W::centerValueAsIntChanged);
        QSignalSpy realSpy(&w, &W::centerValueAsQrealChanged);
        // Writing either numeric view goes through the text, so the text's notify signal fires
        // once with the formatted value.
        QVERIFY(w.setProperty(property, value));
        QCOMPARE(w.dataCenterText(), text);
        QCOMPARE(textSpy.count(), 1);
        QCOMPARE(textSpy.at(0).at(0).toString(), text);
        // The numeric views emit nothing of their own on a write; anything that follows the value
        // has to listen to dataCenterTextChanged.
        QCOMPARE(intSpy.count(), 0);
        QCOMPARE(realSpy.count(), 0);
    }

    // --- status table ---------------------------------------------------------

    void statusTable_data()
    {
        // `before`: statuses reported first (they only matter for the Error flag).
        // Expected icon path, colour and progress; "=" / invalid / -1 mean that
        // the gauge keeps what it showed.
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("iconPath");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<int>("progress");

        // Markers for "left as it was": "=" for the icon, an invalid colour for the shape colour,
        // -1 for the progress. An empty path means the status shows no icon.
        const QString keep = QStringLiteral("=");
        const QString none;
        const QColor same;
        const QList<int> fresh;
        // Unknown leaves icon and colour as they were but sets the progress to 0.
        QTest::newRow("Unknown") << fresh << int(Unknown) << keep << same << 0;
        QTest::newRow("Detecting") << fresh << int(Detecting) << ":/Resources/Sharing.png" << kWhite << 10;
        QTest::newRow("NoSpace") << fresh << int(NoSpace) << ":/Resources/Steps/HDD.svg" << kRed << 100;
        QTest::newRow("NoHardware") << fresh << int(NoHardware) << ":/Resources/Steps/USB.svg" << kRed << 100;
        QTest::newRow("Detected") << fresh << int(Detected) << none << kWhite << 25;
        QTest::newRow("HardwareChanged") << fresh << int(HardwareChanged) << none << kRed << 10;
        QTest::newRow("InSetup") << fresh << int(InSetup) << ":/Resources/Steps/Setup.svg" << kAmber << 100;
        // A lone Error shows the yellow wait; an Error after another Error, or after Armed, shows
        // the red alarm. The "before" list is what tells these rows apart.
        QTest::newRow("first Error") << fresh << int(Error) << ":/Resources/Steps/Delay.svg" << kYellow << 100;
        QTest::newRow("second Error") << QList<int>{Error} << int(Error) << ":/Resources/Steps/Error.svg" << kRed
                                      << 100;
        QTest::newRow("Error after Armed") << QList<int>{Armed} << int(Error) << ":/Resources/Steps/Error.svg"
                                           << kRed << 100;
        // Watchdog keeps the icon that was showing but turns the shape red and drops the progress
        // to 5.
        QTest::newRow("Watchdog") << fresh << int(Watchdog) << keep << kRed << 5;
        QTest::newRow("Flashing") << fresh << int(Flashing) << ":/Resources/Steps/Flashing.svg" << kWhite << 35;
        QTest::newRow("Flashed") << fresh << int(Flashed) << none << kWhite << 50;
        QTest::newRow("Reserving") << fresh << int(Reserving) << ":/Resources/Sharing.png" << kWhite << 80;
        QTest::newRow("Reserved") << fresh << int(Reserved) << none << kWhite << 85;
        QTest::newRow("Arming") << fresh << int(Arming) << ":/Resources/Steps/Adjustment.svg" << kWhite << 90;
        QTest::newRow("Armed") << fresh << int(Armed) << ":/Resources/Steps/Arming.svg" << kCyan << 100;
        // During an exposure and right after it, the colour and progress of the armed state stay;
        // only the icon changes.
        QTest::newRow("Acquiring") << fresh << int(Acquiring) << ":/Resources/Steps/Acquiring.svg" << same << -1;
        QTest::newRow("Acquired") << fresh << int(Acquired) << none << same << -1;
        QTest::newRow("ReadFlash") << fresh << int(ReadFlash) << ":/Resources/Steps/FFC.svg" << kWhite << 75;
        QTest::newRow("ReadAdvancedFlash") << fresh << int(ReadAdvancedFlash) << ":/Resources/Steps/FFC.svg"
                                           << kWhite << 75;
        // Not in the table: nothing changes.
        QTest::newRow("Ready") << fresh << int(Ready) << keep << same << -1;
        QTest::newRow("Waiting") << fresh << int(Waiting) << keep << same << -1;
        QTest::newRow("Integrating") << fresh << int(Integrating) << keep << same << -1;
        QTest::newRow("Voltages") << fresh << int(Voltages) << keep << same << -1;
        QTest::newRow("WriteFullFlash") << fresh << int(WriteFullFlash) << keep << same << -1;
        // A value outside the enum, cast as is, must change nothing and must not crash.
        QTest::newRow("out of range") << fresh << 4242 << keep << same << -1;
    }

    void statusTable()
    {
        QFETCH(QList<int>, before);
        QFETCH(int, status);
        QFETCH(QString, iconPath);
        QFETCH(QColor, colour);
        QFETCH(int, progress);

        W w;
        // With no animation time the statuses reach their targets within a few event loop turns;
        // any animation left over from the "before" statuses is waited out so it cannot overwrite
        // the sentinels set next.
        w.setAnimationDuration(0);
        for (int s : before)
            w.statusChanged(hardwareStatus(s));
        QTRY_VERIFY(w.findChildren<QPropertyAnimation*>().isEmpty());

        // Something recognisable to tell "unchanged" apart.
        w.setShowIcon(W::IconNetwork);
        w.setShapeColor(kSentinel);
        w.setShapePercent(42);
        w.setGaugePercent(60);

        // The spy starts after the sentinel colour is set, so it counts only what the status under
        // test emits.
        QSignalSpy colourSpy(&w, &W::shapeColorChanged);
        w.statusChanged(hardwareStatus(status));

        if (iconPath == QLatin1String("="))
            QCOMPARE(w.showIcon(), W::IconNetwork);
        else
            QCOMPARE(circleIconResource(w.showIcon()), iconPath);

        // A status that sets a colour emits exactly one colour change; one that keeps the colour
        // emits none, even though the setter itself would notify on any write.
        if (colour.isValid()) {
            QCOMPARE(w.shapeColor(), colour);
            QCOMPARE(colourSpy.count(), 1);
        } else {
            QCOMPARE(w.shapeColor(), kSentinel);
            QCOMPARE(colourSpy.count(), 0);
        }

        QTRY_VERIFY(w.findChildren<QPropertyAnimation*>().isEmpty());
        // The progress has to be waited for because it is animated, even at zero duration; -1 in
        // the table means the sentinel 42 is still there.
        QCOMPARE(w.shapePercent(), progress < 0 ? 42 : progress);
        // Unknown hides the gauge; the alarms take the last value off it.
        const bool alarm = status == Error || status == NoSpace || status == NoHardware
                           || status == HardwareChanged || status == Watchdog;
        // Every other status leaves the gauge at the 60 set above.
        QCOMPARE(w.gaugePercent(), status == Unknown || alarm ? -1 : 60);
    }

    void armedFillsTheShapeAtOnce()
    {
        W w;
        w.setShapePercent(20);
        // Armed writes 100 at once, with the default animation length of 1000 ms still in force,
        // instead of animating up from 20.
        w.statusChanged(Armed);
        // Before the animation has run a single step.
        QCOMPARE(w.shapePercent(), 100);
    }

    void progressIsAnimatedOutCircular()
    {
        W w;
        w.setAnimationDuration(300);
        QSignalSpy spy(&w, &W::shapePercentChanged);
        // Flashing starts exactly one animation, a child of the widget, on the shapePercent
        // property, with the configured length and an OutCirc curve.
        w.statusChanged(Flashing);
        const auto animations = w.findChildren<QPropertyAnimation*>();
        QCOMPARE(animations.size(), 1);
        QCOMPARE(animations.first()->easingCurve().type(), QEasingCurve::OutCirc);
        QCOMPARE(animations.first()->duration(), 300);
        QCOMPARE(animations.first()->propertyName(), QByteArray("shapePercent"));
        QTRY_COMPARE(w.shapePercent(), 35);
        // More than one change means intermediate frames were written on the way to 35, not only
        // the end value.
        QVERIFY(spy.count() > 1);
        // Finished animations clean up after themselves.
        QTRY_VERIFY(w.findChildren<QPropertyAnimation*>().isEmpty());
    }

    void centerValueAnimatesThroughIntegers()
    {
        W w;
        w.setAnimationDuration(200);
        w.setDataCenterText(QStringLiteral("10"));
        QStringList texts;
        connect(&w, &W::dataCenterTextChanged, this, [&](const QString& t) { texts << t; });
        // The animation runs from the current text's value, 10, to 50.
        w.animateCenterValue(50);
        QTRY_COMPARE(w.dataCenterText(), QStringLiteral("50"));
        // Every frame must be a whole number between the start and the end: the intermediate
        // values are written as integers, never with decimals.
        for (const QString& t : texts) {
            bool ok = false;
            const int v = t.toInt(&ok);
            QVERIFY2(ok && v >= 10 && v <= 50, qPrintable(t));
        }
    }

    // --- painting ---------------------------------------------------------------

    void everyFigureDraws_data()
    {
        QTest::addColumn<int>("geometry");
        const char* names[] = {"circle", "ellipse", "square", "rectangle", "rounded rectangle",
                               "pentagon", "hexagon", "heptagon", "octagon", "dial"};
        // The names are only row labels; row g sets the figure whose enum value is g.
        for (int g = 0; g <= 9; ++g)
            QTest::newRow(names[g]) << g;
    }

    void everyFigureDraws()
    {
        QFETCH(int, geometry);
        W w;
        w.resize(400, 400);
        w.setShapeGeometry(W::VeltraGeometry(geometry));
        const QImage bare = renderOf(w);
        // Even with default properties the bare figure paints more than the transparent background
        // and one colour.
        QVERIFY(distinctColours(bare) > 2);

        // Everything at once: progress, text along the figure, gauge, data panel.
        w.setShapePercent(60);
        w.setShapeText(QStringLiteral("RESERVING"));
        w.setGaugeUnderColor(kRed);
        w.setGaugeOverColor(kAmber);
        w.setGaugePercent(90);
        w.setDataUpperText(QStringLiteral("DAP"));
        w.setDataCenterText(QStringLiteral("123"));
        w.setDataLowerText(QStringLiteral("mGy"));
        const QImage full = renderOf(w);
        // Progress, shape text, gauge zones and data panel each add colours, so the full image
        // holds more distinct samples than the bare one.
        QVERIFY(distinctColours(full) > distinctColours(bare));
        QVERIFY(full != bare);
        // Nothing is drawn over the 2 px margin of the widget.
        for (int x = 0; x < 400; ++x)
            QCOMPARE(qAlpha(full.pixel(x, 0)), 0);
    }

    void figuresAreDistinct()
    {
        // Not square, so that circle and ellipse, square and rectangle differ too.
        QList<QImage> images;
        for (int g = 0; g <= 9; ++g) {
            W w;
            // Ten widgets with the same size and progress, differing only in their figure.
            w.resize(400, 300);
            w.setShapeGeometry(W::VeltraGeometry(g));
            w.setShapePercent(60);
            images << renderOf(w);
        }
        // All 45 pairs of the ten figures are compared, so no two figures may render alike.
        for (int a = 0; a < images.size(); ++a)
            for (int b = a + 1; b < images.size(); ++b)
                QVERIFY2(images[a] != images[b], qPrintable(QStringLiteral("%1 vs %2").arg(a).arg(b)));
    }

    void gaugeVisibility()
    {
        W w;
        w.resize(300, 300);
        w.setShapeGeometry(W::GeometrySquare);
        // -1 hides the gauge completely.
        w.setGaugePercent(-1);
        const QImage hidden = renderOf(w);
        // 101 is drawn exactly like -1, so a value above 100 hides the gauge as well instead of
        // drawing it full.
        w.setGaugePercent(101);
        QCOMPARE(renderOf(w), hidden);
        // 0 still draws the empty track, so 0 and hidden are different pictures.
        w.setGaugePercent(0);
        const QImage trackOnly = renderOf(w);
        QVERIFY(trackOnly != hidden);
        w.setGaugePercent(50);
        QVERIFY(renderOf(w) != trackOnly);
    }

    void gaugeZoneColours()
    {
        const QColor blue(0, 0, 255);
        W w;
        w.resize(300, 300);
        w.setShapeGeometry(W::GeometrySquare);
        // The square is used because its gauge takes the zone colours, while the round figures
        // shade the value instead.
        w.setGaugePercent(100);
        const QImage plain = renderOf(w);

        // The high colour alone is not used.
        w.setGaugeOverColor(blue);
        QCOMPARE(renderOf(w), plain);

        // The low colour alone colours the first 15 %.
        w.setGaugeOverColor(kWhite);
        w.setGaugeUnderColor(blue);
        const QImage low = renderOf(w);
        QVERIFY(low != plain);
        // More than 50 pixels close to the low colour means the low zone is actually painted in
        // it, not just altered by antialiasing.
        QVERIFY(pixelsNear(low, blue) > 50);

        // Both: the high zone takes its own colour as well.
        const QColor green(0, 255, 0);
        w.setGaugeOverColor(green);
        const QImage both = renderOf(w);
        QVERIFY(pixelsNear(both, blue) > 50);
        QVERIFY(pixelsNear(both, green) > 50);
        // The high zone (15 %) is about as long as the low one (15 %).
        const qreal ratio = qreal(pixelsNear(both, green)) / pixelsNear(both, blue);
        QVERIFY2(ratio > 0.5 && ratio < 2, qPrintable(QString::number(ratio)));

        // Round figures shade the value whatever the zone colours are.
        W dial;
        // This widget keeps the default geometry, the dial.
        dial.resize(300, 300);
        dial.setGaugePercent(100);
        const QImage shaded = renderOf(dial);
        dial.setGaugeUnderColor(blue);
        dial.setGaugeOverColor(green);
        QCOMPARE(renderOf(dial), shaded);
        // Not a single blue pixel: the zone colours never reach the dial's shaded value.
        QCOMPARE(pixelsNear(shaded, blue), 0);
    }

    void dataPanelAndIcon()
    {
        W w;
        w.resize(300, 300);
        const QImage empty = renderOf(w);

        // The error icon, drawn in the middle, brings more than 100 red pixels.
        w.setShowIcon(W::IconError);
        const QImage icon = renderOf(w);
        QVERIFY(icon != empty);
        QVERIFY(pixelsNear(icon, kRed) > 100);

        // A value without a title shows no panel, and the icon stays.
        w.setDataCenterText(QStringLiteral("123"));
        // Exactly the same render: a centre value alone changes nothing that is painted.
        QCOMPARE(renderOf(w), icon);

        // With a title the panel covers the middle and the icon is not drawn.
        w.setDataUpperText(QStringLiteral("DAP"));
        const QImage panel = renderOf(w);
        QVERIFY(panel != icon);
        // No red pixel is left, so the panel replaces the icon instead of being drawn over it.
        QCOMPARE(pixelsNear(panel, kRed), 0);
        w.setShowIcon(W::IconNone);
        // Clearing the icon while the panel shows changes nothing, which confirms the icon is not
        // drawn at all under the panel.
        QCOMPARE(renderOf(w), panel);
    }

    // In every status the ticks reached by the progress must stand out from the
    // ticks still to come, the white statuses included.
    void dialProgressIsVisible_data()
    {
        QTest::addColumn<int>("status");
        // From the status table these statuses set progress between 5 and 90: past the 3 % at
        // which tick 1 lights up, and short of the 100 % at which tick 47 does.
        for (hardwareStatus s : {Detecting, Detected, Flashing, Flashed, ReadFlash, Reserving, Reserved, Arming,
                                 HardwareChanged, Watchdog})
            QTest::newRow(qPrintable(hardwareStatusName(s))) << int(s);
    }

    void dialProgressIsVisible()
    {
        QFETCH(int, status);
        W w;
        w.resize(300, 300);
        w.setAnimationDuration(0);
        w.statusChanged(hardwareStatus(status));
        QTRY_VERIFY(w.findChildren<QPropertyAnimation*>().isEmpty());
        // Checks that each chosen status leaves progress inside that window, so both sample ticks
        // mean what the test expects.
        QVERIFY(w.shapePercent() > 0 && w.shapePercent() < 95);

        const QImage image = renderOf(w);
        // The default figure is the dial, so the layout is computed for it with the widget's own
        // stroke widths.
        const CircleLayout l = circleLayout(w.size(), W::GeometryDial, w.shapeThickness(), w.gaugeThickness());
        const QPointF c = l.figureRect.center();
        const qreal r = l.figureRect.width() / 2;
        // Tick 1 (7.5° after the top) is reached from 3 % on; tick 47, its
        // mirror image 7.5° before the top, only at 100 %. Mirror images are
        // antialiased alike, so only their colours tell them apart.
        const QColor reached = meanAlong(image, c, r - l.stroke / 2, r + l.stroke / 2, 82.5);
        const QColor toCome = meanAlong(image, c, r - l.stroke / 2, r + l.stroke / 2, 97.5);
        QVERIFY(reached.alpha() == 255 && toCome.alpha() == 255);
        // A difference above 200 out of 765 is required, so a white status must still show its
        // reached ticks clearly apart from the pending ones.
        QVERIFY2(colourDistance(reached, toCome) > 200,
                 qPrintable(QStringLiteral("reached %1, to come %2").arg(reached.name(), toCome.name())));
        // The reached ticks are close to the shape colour itself, within 60, so the lit ticks are
        // the ones that carry it.
        QVERIFY(colourDistance(reached, w.shapeColor()) < 60);
    }

    // The end of the dose arc is where the value is read: it must never be
    // darker than the unfilled track next to it.
    void doseArcEndsBrighterThanTheTrack_data()
    {
        QTest::addColumn<int>("geometry");
        QTest::addColumn<int>("percent");
        // The three figures whose gauge is a round arc, each at six percentages, from just above
        // empty to full.
        const struct
        {
            const char* name;
            int geometry;
        } figures[] = {{"dial", W::GeometryDial}, {"circle", W::GeometryCircle}, {"ellipse", W::GeometryEllipse}};
        for (const auto& f : figures)
            for (int p : {5, 15, 50, 85, 92, 100})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %").arg(QLatin1String(f.name)).arg(p)))
                    << f.geometry << p;
    }

    void doseArcEndsBrighterThanTheTrack()
    {
        QFETCH(int, geometry);
        QFETCH(int, percent);
        W w;
        w.resize(300, 300);
        w.setShapeGeometry(W::VeltraGeometry(geometry));
        w.setGaugePercent(percent);
        const QImage image = renderOf(w);

        const CircleLayout l = circleLayout(w.size(), geometry, w.shapeThickness(), w.gaugeThickness());
        const QPointF c = l.gaugeRect.center();
        // The smaller half-side is taken, so on the ellipse the samples stay inside the arc's
        // narrower side.
        const qreal r = std::min(l.gaugeRect.width(), l.gaugeRect.height()) / 2;
        // Far enough behind the end to be clear of the dial's end marker.
        const qreal back = qRadiansToDegrees(1.5 * l.gaugeStroke / r);
        // Uses the widget's own constants for where the value arc starts and how many degrees each
        // percent takes; end + back is sampled as the filled side and end - back as the unfilled
        // side.
        const qreal end = kGaugeValueStart + kGaugeDegreesPerPercent * percent;
        // Only the middle two thirds of the stroke is sampled, away from its antialiased edges.
        const QColor nearEnd = meanAlong(image, c, r - l.gaugeStroke / 3, r + l.gaugeStroke / 3, end + back);
        QVERIFY(nearEnd.alpha() == 255);
        // The filled end must be clearly brighter than the track colour: more than 40 grey levels
        // above it.
        QVERIFY2(qGray(nearEnd.rgb()) > qGray(w.gaugeBackColor().rgb()) + 40,
                 qPrintable(QStringLiteral("value end %1, track %2").arg(nearEnd.name(), w.gaugeBackColor().name())));
        // Above 95 % there is too little unfilled track after the end to sample, so the second
        // check is skipped.
        if (percent < 95) {
            // And the unfilled track right after the end still shows as track.
            const QColor after = meanAlong(image, c, r - l.gaugeStroke / 3, r + l.gaugeStroke / 3, end - back);
            QVERIFY(colourDistance(after, w.gaugeBackColor()) < 30);
        }
    }

    // The unit line sits between the arc's ends and must not be written over
    // the arc: the pixels it paints and those of the track never meet.
    void unitTextKeepsClearOfTheArc_data()
    {
        QTest::addColumn<int>("geometry");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("unit");
        const QString dose = QStringLiteral("mGy.cm") + QChar(0x00B2);
        // Six sizes, square and not, times three round figures make 18 rows, plus one row with the
        // short unit of an exposure.
        for (const QSize& size : {QSize(120, 120), QSize(200, 200), QSize(300, 300), QSize(420, 420),
                                  QSize(400, 300), QSize(260, 340)}) {
            const QString name = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
            QTest::newRow(qPrintable(QStringLiteral("dial ") + name)) << int(W::GeometryDial) << size << dose;
            QTest::newRow(qPrintable(QStringLiteral("circle ") + name)) << int(W::GeometryCircle) << size << dose;
            QTest::newRow(qPrintable(QStringLiteral("ellipse ") + name)) << int(W::GeometryEllipse) << size << dose;
        }
        QTest::newRow("dial, exposure") << int(W::GeometryDial) << QSize(300, 300) << QStringLiteral("%");
    }

    void unitTextKeepsClearOfTheArc()
    {
        QFETCH(int, geometry);
        QFETCH(QSize, size);
        QFETCH(QString, unit);
        W w;
        w.resize(size);
        w.setShapeGeometry(W::VeltraGeometry(geometry));
        // Only the unit line of the panel is visible: the title is drawn in the
        // shape colour, made transparent here.
        w.setShapeColor(Qt::transparent);
        // With the title transparent, the difference between bare and text is the unit line alone.
        const QImage bare = renderOf(w);
        w.setDataUpperText(QStringLiteral("DAP"));
        w.setDataLowerText(unit);
        const QImage text = renderOf(w);
        // Without a title no panel is drawn, so this image adds only the empty track at 0 %.
        w.setDataUpperText(QString());
        w.setGaugePercent(0);
        const QImage track = renderOf(w);

        // Only alpha is compared: the track and the text are both painted over a transparent
        // background, and a change of more than 24 counts as painted.
        const auto differs = [](QRgb a, QRgb b) { return qAbs(qAlpha(a) - qAlpha(b)) > 24; };
        int textPixels = 0, overlap = 0;
        for (int y = 0; y < bare.height(); ++y) {
            for (int x = 0; x < bare.width(); ++x) {
                const bool t = differs(text.pixel(x, y), bare.pixel(x, y));
                textPixels += t;
                overlap += t && differs(track.pixel(x, y), bare.pixel(x, y));
            }
        }
        // At least a few pixels of text, so an empty unit line cannot pass the overlap check by
        // default.
        QVERIFY(textPixels > 10);
        // No pixel painted by the unit text is also painted by the track.
        QCOMPARE(overlap, 0);
    }

    // An alarm that follows an image replaces the image's value at once: what is
    // shown is exactly what the alarm shows without an image before it, and an
    // animation of the value still under way does not bring it back.
    void alarmAfterAnImageShowsTheAlarm_data()
    {
        QTest::addColumn<int>("status");
        for (hardwareStatus s : {Error, NoSpace, NoHardware, HardwareChanged, Watchdog})
            QTest::newRow(qPrintable(hardwareStatusName(s))) << int(s);
    }

    void alarmAfterAnImageShowsTheAlarm()
    {
        QFETCH(int, status);
        // Brings a widget to the moment after an image arrived, with 200 ms animations, so they
        // are still running when the alarm comes.
        const auto armed = [](W& w) {
            w.resize(300, 300);
            w.setAnimationDuration(200);
            w.statusChanged(Armed);
            w.statusChanged(Acquiring);
            w.statusChanged(Acquired);
        };

        // The reference: the same alarm reached without any image data shown first.
        W plain;
        armed(plain);
        plain.statusChanged(hardwareStatus(status));
        QTRY_VERIFY(plain.findChildren<QPropertyAnimation*>().isEmpty());
        const QImage expected = renderOf(plain);

        W w;
        armed(w);
        // The image as the main window shows it, its animations still running.
        w.setDataUpperText(QStringLiteral("DAP"));
        w.setDataLowerText(QStringLiteral("mGy.cm") + QChar(0x00B2));
        w.setDataBackColor(kCyan);
        w.animateCenterValue(250);
        w.animateGaugePercent(70);
        // About a quarter of the way into the 200 ms animations, so they are still running when
        // the alarm comes.
        QTest::qWait(50);
        w.statusChanged(hardwareStatus(status));

        // Title, unit and gauge are taken off synchronously by the status change, before any event
        // is processed.
        QVERIFY(w.dataUpperText().isEmpty());
        QVERIFY(w.dataLowerText().isEmpty());
        QCOMPARE(w.gaugePercent(), -1);
        // Once the running animations are gone, neither the old value nor the gauge has been
        // written back by a late frame.
        QTRY_VERIFY(w.findChildren<QPropertyAnimation*>().isEmpty());
        // The centre value left behind reads 0, not the 250 the animation was heading for.
        QCOMPARE(w.dataCenterText(), QStringLiteral("0"));
        QCOMPARE(w.gaugePercent(), -1);
        // Pixel for pixel what the alarm shows without an image before it.
        QCOMPARE(renderOf(w), expected);
        QVERIFY(pixelsNear(expected, kRed) > 100);
    }

    void demoMark()
    {
        W w;
        w.resize(300, 300);
        const QImage normal = renderOf(w);
        // A flag that is not a property, so it does not appear in the property list checked above.
        w.setDemoMode(true);
        const QImage demo = renderOf(w);
        QVERIFY(demo != normal);
        // The mark sits in the middle, where the plain gauge is empty.
        int marked = 0;
        // A band across the middle, 180 by 60 pixels, counting pixels that are painted only in
        // demo mode.
        for (int y = 120; y < 180; ++y)
            for (int x = 60; x < 240; ++x)
                marked += qAlpha(demo.pixel(x, y)) > 0 && qAlpha(normal.pixel(x, y)) == 0;
        QVERIFY(marked > 100);
    }

    void iconResources_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<QString>("path");
        QTest::newRow("error") << int(W::IconError) << ":/Resources/Steps/Error.svg";
        QTest::newRow("usb") << int(W::IconUsb) << ":/Resources/Steps/USB.svg";
        QTest::newRow("network") << int(W::IconNetwork) << ":/Resources/RJ45.png";
        QTest::newRow("disk") << int(W::IconDisk) << ":/Resources/Steps/HDD.svg";
        QTest::newRow("sharing") << int(W::IconSharing) << ":/Resources/Sharing.png";
        QTest::newRow("flash contents") << int(W::IconFlashContents) << ":/Resources/Steps/FFC.svg";
        QTest::newRow("setup") << int(W::IconSetup) << ":/Resources/Steps/Setup.svg";
        // Reserving and sharing point to the same resource, so two enum values may share one path.
        QTest::newRow("reserving") << int(W::IconReserving) << ":/Resources/Sharing.png";
        QTest::newRow("flashing") << int(W::IconFlashing) << ":/Resources/Steps/Flashing.svg";
        QTest::newRow("armed") << int(W::IconArmed) << ":/Resources/Steps/Arming.svg";
        QTest::newRow("acquiring") << int(W::IconAcquiring) << ":/Resources/Steps/Acquiring.svg";
        QTest::newRow("adjustment") << int(W::IconAdjustment) << ":/Resources/Steps/Adjustment.svg";
        QTest::newRow("peace") << int(W::IconPeace) << ":/Resources/Steps/Peace.png";
        QTest::newRow("delay") << int(W::IconDelay) << ":/Resources/Steps/Delay.svg";
    }

    void iconResources()
    {
        QFETCH(int, icon);
        QFETCH(QString, path);
        QCOMPARE(circleIconResource(icon), path);
        QVERIFY(QFile::exists(path));

        // Each resource is drawn into a 64x64 transparent image, SVGs through QSvgRenderer and
        // PNGs scaled to fit.
        QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        if (path.endsWith(QLatin1String(".svg"))) {
            QSvgRenderer renderer(path);
            // An SVG that fails to parse is caught here, not only one that is missing.
            QVERIFY(renderer.isValid());
            QPainter painter(&image);
            renderer.render(&painter);
        } else {
            const QImage png(path);
            QVERIFY(!png.isNull());
            QPainter painter(&image);
            painter.drawImage(image.rect(), png);
        }
        // More than two colours means the drawing is not blank or a flat fill.
        QVERIFY(distinctColours(image) > 2);
    }

    void noIconForNoneOrUnknown()
    {
        QVERIFY(circleIconResource(W::IconNone).isEmpty());
        // Values outside the icon set, above or below, give an empty path instead of failing.
        QVERIFY(circleIconResource(15).isEmpty());
        QVERIFY(circleIconResource(-1).isEmpty());
    }

    // --- what the gauge says ------------------------------------------------------

    // A sequence of statuses and images, and what the gauge then says, which
    // icon and colour it shows (-1 / invalid: not checked) and whether the
    // stored image's dose is still on it.
    void whatTheGaugeSays_data()
    {
        QTest::addColumn<QList<int>>("steps");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("icon");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<bool>("doseKept");

        // Literals are decoded as UTF-8, so the em dashes in the expected phrases match those the
        // widget produces.
        const auto u = [](const char* text) { return QString::fromUtf8(text); };
        // An invalid colour means the shape colour is not checked for that row.
        const QColor any;
        // The shortest way to a stored image: an exposure through to kStored, which shows the 123
        // dose at 60 %.
        const QList<int> image{Armed, Integrating, Acquiring, Acquired, kStored};
        // The stored image followed by a full re-arming, ending armed again with the dose still
        // shown.
        const QList<int> rearmed = image + QList<int>{Reserving, Reserved, Arming, Armed};

        QTest::newRow("nothing yet") << QList<int>{} << u("starting") << -1 << any << false;
        QTest::newRow("detecting") << QList<int>{Detecting} << u("detecting sensor") << int(W::IconSharing) << kWhite
                                   << false;
        QTest::newRow("found") << QList<int>{Detecting, Detected} << u("sensor found") << int(W::IconNone) << kWhite
                               << false;
        QTest::newRow("no sensor") << QList<int>{Detecting, NoHardware} << u("no sensor") << int(W::IconUsb) << kRed
                                   << false;
        QTest::newRow("no disk space") << QList<int>{NoSpace} << u("images cannot be stored") << int(W::IconDisk) << kRed
                                       << false;
        QTest::newRow("setup") << QList<int>{InSetup} << u("setup") << int(W::IconSetup) << kAmber << false;
        QTest::newRow("first error") << QList<int>{Error} << u("please wait") << int(W::IconDelay) << kYellow
                                     << false;
        QTest::newRow("error while armed") << QList<int>{Armed, Error} << u("sensor error — restarting")
                                           << int(W::IconError) << kRed << false;
        QTest::newRow("watchdog") << QList<int>{Armed, Watchdog} << u("sensor not responding") << -1 << kRed
                                  << false;
        QTest::newRow("hardware changed") << QList<int>{HardwareChanged} << u("sensor changed") << int(W::IconNone)
                                          << kRed << false;
        QTest::newRow("preparing") << QList<int>{Detected, Flashing, Flashed, ReadFlash, Reserving}
                                   << u("preparing sensor") << int(W::IconReserving) << kWhite << false;
        QTest::newRow("armed") << QList<int>{Reserved, Arming, Armed} << u("ready — expose") << int(W::IconArmed)
                               << kCyan << false;
        // Ready and Waiting are not in the status table, so neither the words nor the icon change.
        QTest::newRow("ready and waiting say nothing new") << QList<int>{Armed, Ready, Waiting}
                                                           << u("ready — expose") << int(W::IconArmed) << kCyan
                                                           << false;
        QTest::newRow("integrating") << QList<int>{Armed, Integrating} << u("acquiring") << int(W::IconArmed)
                                     << kCyan << false;
        QTest::newRow("acquired") << QList<int>{Armed, Acquiring, Acquired} << u("storing image")
                                  << int(W::IconNone) << kCyan << false;

        // After an image: the gauge says so and keeps its dose.
        QTest::newRow("stored") << image << u("image stored") << int(W::IconNone) << kCyan << true;
        QTest::newRow("stored, re-arming") << image + QList<int>{Reserving, Reserved, Arming} << u("image stored")
                                           << int(W::IconAdjustment) << kWhite << true;
        QTest::newRow("stored, armed again") << rearmed << u("image stored — ready") << int(W::IconArmed) << kCyan
                                             << true;
        QTest::newRow("stored, unknown") << image + QList<int>{Unknown} << u("image stored") << -1 << any << true;
        QTest::newRow("next exposure under way") << rearmed + QList<int>{Integrating, Acquiring} << u("acquiring")
                                                 << int(W::IconAcquiring) << kCyan << true;
        QTest::newRow("next image") << rearmed + QList<int>{Acquiring, Acquired, kStored} << u("image stored")
                                    << int(W::IconNone) << kCyan << true;

        // A sensor fault after a stored image: a wait, with the image's dose.
        for (hardwareStatus fault : {Error, Watchdog, HardwareChanged}) {
            // Watchdog keeps whatever icon was showing, so its icon is not checked; Error and
            // HardwareChanged show the wait icon.
            QTest::newRow(qPrintable(QStringLiteral("stored, ") + hardwareStatusName(fault)))
                << image + QList<int>{Reserving, fault} << u("image stored — sensor restarting")
                << (fault == Watchdog ? -1 : int(W::IconDelay)) << kYellow << true;
        }
        QTest::newRow("stored, armed, error") << rearmed + QList<int>{Error} << u("image stored — sensor restarting")
                                              << int(W::IconDelay) << kYellow << true;
        QTest::newRow("stored, no sensor") << image + QList<int>{NoHardware} << u("image stored — no sensor")
                                           << int(W::IconDelay) << kYellow << true;
        QTest::newRow("stored, error, restart")
            << image + QList<int>{Error, Detecting, Detected, Flashing} << u("image stored — sensor restarting")
            << int(W::IconFlashing) << kWhite << true;
        QTest::newRow("stored, error, armed again") << image + QList<int>{Error, Detecting, Reserved, Arming, Armed}
                                                    << u("image stored — ready") << int(W::IconArmed) << kCyan
                                                    << true;
        // The fault came between the image's arrival and its storing.
        QTest::newRow("error, then stored") << QList<int>{Armed, Acquiring, Acquired, Error, kStored}
                                            << u("image stored — sensor restarting") << int(W::IconDelay)
                                            << kYellow << true;

        // A fault during an exposure lost it: the alarm, and no dose, not even
        // an earlier image's.
        QTest::newRow("exposure lost") << QList<int>{Armed, Integrating, Acquiring, Error}
                                       << u("exposure lost — take it again") << int(W::IconError) << kRed << false;
        QTest::newRow("exposure lost, watchdog") << QList<int>{Armed, Integrating, Watchdog}
                                                 << u("exposure lost — take it again") << -1 << kRed << false;
        QTest::newRow("exposure lost after an image") << rearmed + QList<int>{Integrating, NoHardware}
                                                      << u("exposure lost — take it again") << int(W::IconUsb)
                                                      << kRed << false;
        QTest::newRow("exposure lost, restart") << QList<int>{Armed, Acquiring, Error, Detecting, Flashing}
                                                << u("exposure lost — take it again") << int(W::IconFlashing)
                                                << kWhite << false;
        QTest::newRow("exposure lost, armed again") << QList<int>{Armed, Acquiring, Error, Reserved, Arming, Armed}
                                                    << u("ready — expose") << int(W::IconArmed) << kCyan << false;

        // What the user does next takes the image off.
        QTest::newRow("no disk space after an image") << image + QList<int>{NoSpace} << u("images cannot be stored")
                                                      << int(W::IconDisk) << kRed << false;
        QTest::newRow("setup after an image") << image + QList<int>{InSetup} << u("setup") << int(W::IconSetup)
                                              << kAmber << false;
        // clearStoredImage takes the dose off and the words fall back to what the current status
        // says by itself.
        QTest::newRow("cleared") << image + QList<int>{Reserving, kClear} << u("preparing sensor")
                                 << int(W::IconReserving) << kWhite << false;
        QTest::newRow("cleared during the fault") << rearmed + QList<int>{Error, kClear}
                                                  << u("sensor error — restarting") << int(W::IconError) << kRed
                                                  << false;
        // A double click on the gauge does the same as clearStoredImage.
        QTest::newRow("double click") << rearmed + QList<int>{kDoubleClick} << u("ready — expose")
                                      << int(W::IconArmed) << kCyan << false;
        QTest::newRow("cleared exposure lost") << QList<int>{Armed, Acquiring, Error, kClear}
                                               << u("sensor error — restarting") << int(W::IconError) << kRed
                                               << false;
    }

    void whatTheGaugeSays()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QString, word);
        QFETCH(int, icon);
        QFETCH(QColor, colour);
        QFETCH(bool, doseKept);

        W w;
        w.resize(200, 200);
        // Zero-length animations so that the values are final once the animation children are
        // gone.
        w.setAnimationDuration(0);
        play(w, steps);
        QTRY_VERIFY(w.findChildren<QPropertyAnimation*>().isEmpty());

        // The same phrase serves as the status word, the tooltip and the accessible name, so all
        // three are checked against it.
        QCOMPARE(w.statusWord(), word);
        QCOMPARE(w.toolTip(), word);
        QCOMPARE(w.accessibleName(), word);
        // A negative expected icon means the row does not check the icon.
        if (icon >= 0)
            QCOMPARE(int(w.showIcon()), icon);
        if (colour.isValid())
            QCOMPARE(w.shapeColor(), colour);
        QCOMPARE(w.storedImageShown(), doseKept);
        // A kept dose must be exactly the stored image's title, value and gauge; without it, title
        // and gauge are both cleared.
        if (doseKept) {
            QCOMPARE(w.dataUpperText(), QStringLiteral("DAP"));
            QCOMPARE(w.dataCenterText(), QStringLiteral("123"));
            QCOMPARE(w.gaugePercent(), 60);
        } else {
            QCOMPARE(w.dataUpperText(), QString());
            QCOMPARE(w.gaugePercent(), -1);
        }
    }

    // Painted: after a fault the stored image's value is drawn exactly as
    // before the fault, with no red anywhere, and the words below it change;
    // a fault that lost the exposure is drawn as the red alarm without value.
    void storedDoseStaysPaintedAfterAFault_data()
    {
        QTest::addColumn<int>("fault");
        for (hardwareStatus s : {Error, Watchdog, HardwareChanged, NoHardware})
            QTest::newRow(qPrintable(hardwareStatusName(s))) << int(s);
    }

    void storedDoseStaysPaintedAfterAFault()
    {
        QFETCH(int, fault);
        // The stored image followed by Reserving, so the sensor is already being prepared again
        // when the fault comes.
        const QList<int> image{Armed, Acquiring, Acquired, kStored, Reserving};
        const auto rendered = [](const QList<int>& steps) -> QImage {
            W w;
            w.resize(300, 300);
            w.setAnimationDuration(0);
            play(w, steps);
            // QVERIFY returns from the enclosing function and cannot be used in a lambda that
            // returns an image; a null image reports the timeout of qWaitFor instead and is
            // checked below.
            if (!QTest::qWaitFor([&] { return w.findChildren<QPropertyAnimation*>().isEmpty(); }))
                return QImage();
            return renderOf(w);
        };
        const QImage stored = rendered(image);
        const QImage afterFault = rendered(image + QList<int>{fault});
        const QImage lost = rendered(QList<int>{Armed, Acquiring, fault});
        QVERIFY(!stored.isNull() && !afterFault.isNull() && !lost.isNull());

        // The thicknesses are the defaults, 25 and 15, and the figure is the dial, the default, so
        // this layout matches the rendered widgets.
        const CircleLayout l = circleLayout(QSize(300, 300), W::GeometryDial, 25, 15);
        // The value band is the middle third of the inner height and the central half of its
        // width: for an inner area of 200 by 200 at (50, 50) that is x 100 to 200 and y about 117
        // to 183.
        const qreal third = l.inner.height() / 3;
        // The value line, clear of the arc whose shading may differ by a shade.
        const QRect valueBand = QRectF(l.inner.left() + l.inner.width() / 4, l.inner.top() + third,
                                       l.inner.width() / 2, third).toRect();
        // The value is drawn (white figures) as it was before the fault; the
        // lost exposure has none.
        const int valuePixels = pixelsNear(stored.copy(valueBand), kWhite);
        // Within 10 % of the white pixels of the stored image: the value is drawn the same after
        // the fault, and the lost exposure shows next to none.
        QVERIFY(valuePixels > 100);
        QVERIFY(qAbs(pixelsNear(afterFault.copy(valueBand), kWhite) - valuePixels) < valuePixels / 10);
        QVERIFY(pixelsNear(lost.copy(valueBand), kWhite) < valuePixels / 10);

        // A fault after an image shows yellow and no red, while a lost exposure shows the red
        // alarm.
        QCOMPARE(pixelsNear(afterFault, kRed), 0);
        QVERIFY(pixelsNear(afterFault, kYellow) > 100);
        QVERIFY(pixelsNear(lost, kRed) > 100);

        // The bottom 40 pixels, where the status words are written, must change with the fault.
        const QRect bottom(0, 300 - 40, 300, 40);
        QVERIFY(afterFault.copy(bottom) != stored.copy(bottom));
    }

    // Any phrase, in any language, fits the gauge at the sizes the window
    // gives it: whole at the usual size, shrunk, split or at worst elided on
    // the smallest window, never wider than the line.
    void wordsFitTheGauge_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qreal>("width");
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<bool>("whole");
        const QString english = QString::fromUtf8("image stored — sensor restarting");
        const QString french = QString::fromUtf8("image enregistrée — redémarrage du capteur");
        const QString german = QString::fromUtf8("Bild gespeichert — Sensor wird neu gestartet");
        const QString unbreakable = QString::fromUtf8("Sensorneustartvorbereitungsphase");
        // 164 pixels stands for the line at the usual gauge size and 70 for the smallest; "whole"
        // rows must fit without an ellipsis.
        QTest::newRow("english, usual") << english << 164.0 << 2 << true;
        QTest::newRow("french, usual") << french << 164.0 << 2 << true;
        QTest::newRow("german, usual") << german << 164.0 << 2 << true;
        QTest::newRow("english, smallest") << english << 70.0 << 2 << false;
        QTest::newRow("german, smallest") << german << 70.0 << 2 << false;
        QTest::newRow("german, one line") << german << 70.0 << 1 << false;
        // A word with no space to split at can only be shrunk or elided.
        QTest::newRow("one long word") << unbreakable << 70.0 << 2 << false;
        QTest::newRow("short") << QStringLiteral("setup") << 70.0 << 1 << true;
    }

    void wordsFitTheGauge()
    {
        QFETCH(QString, text);
        QFETCH(qreal, width);
        QFETCH(int, maxLines);
        QFETCH(bool, whole);

        QFont font(QStringLiteral("Segoe UI"));
        font.setPixelSize(12);
        // fitGaugeWord may lower the font's pixel size, but never below 7, and returns at most
        // maxLines lines, each within the width.
        const QStringList lines = fitGaugeWord(text, width, font, 7, maxLines);
        QVERIFY(!lines.isEmpty());
        QVERIFY(lines.size() <= maxLines);
        // The font comes back no larger than it went in and no smaller than the floor of 7.
        QVERIFY(font.pixelSize() >= 7 && font.pixelSize() <= 12);
        const QFontMetricsF metrics(font);
        for (const QString& line : lines) {
            QVERIFY(!line.isEmpty());
            // Each line is measured with the font as fitGaugeWord left it.
            QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
        }
        // Lines are joined with spaces so that every word of the phrase can be looked for in the
        // result.
        const QString joined = lines.join(QLatin1Char(' '));
        // U+2026, the ellipsis character, marks a line cut short; an elided result is only allowed
        // once the font has reached size 7.
        const bool elided = joined.contains(QChar(0x2026));
        if (whole) {
            QVERIFY2(!elided, qPrintable(joined));
            // Every word of the phrase is there; a split drops only the dash.
            for (const QString& part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (part != QString(QChar(0x2014)))
                    QVERIFY2(joined.contains(part), qPrintable(part));
        }
        // A shrink comes before an ellipsis.
        if (elided)
            QCOMPARE(font.pixelSize(), 7);
    }

    // On the smallest gauge the window allows, a long translated phrase changes
    // only the bottom of the gauge: the title, the value and the unit of the
    // data panel are drawn exactly as with a short one.
    void longWordsLeaveTheDataPanelAlone()
    {
        // 78 and 80 are the smallest sizes the window allows; 172 is a usual one.
        for (const QSize& size : {QSize(78, 78), QSize(80, 80), QSize(172, 172)}) {
            W w;
            w.resize(size);
            w.setAnimationDuration(0);
            // A stored image followed by an Error, whose phrase is one of the longest.
            play(w, {Armed, Acquiring, Acquired, kStored, Error});
            QTRY_VERIFY(w.findChildren<QPropertyAnimation*>().isEmpty());
            const QImage english = renderOf(w);

            LongTranslator translator;
            QVERIFY(QCoreApplication::installTranslator(&translator));
            // The language change reaches the widget as a posted event, so the phrase is waited
            // for rather than read at once.
            QTRY_VERIFY(w.statusWord().size() > 40);
            const QImage translated = renderOf(w);
            QCoreApplication::removeTranslator(&translator);
            // Removing the translator is posted as well; waiting for the English phrase again
            // keeps this language change from spilling into the next size.
            QTRY_COMPARE(w.statusWord(), QString::fromUtf8("image stored — sensor restarting"));
            QVERIFY(translated != english);

            const CircleLayout l = circleLayout(size, W::GeometryDial, 25, 15);
            const qreal third = l.inner.height() / 3;
            // The bottom of the unit line: the inner area's top, plus two thirds of its height,
            // plus 0.4 of a third enlarged by 1.2. With a third of 20 that is top + 40 + 9.6.
            const int unitBottom = int(l.inner.top() + 2 * third + third * 4 / 10 * 1.2);
            const QRect panel(0, 0, size.width(), unitBottom);
            // Above that line the render must match the English one within the small tolerance of
            // nearlySame.
            QVERIFY2(nearlySame(translated.copy(panel), english.copy(panel)),
                     qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
        }
    }

    // The words follow the language: installing or removing a translator
    // re-reads them, tooltip and accessible name included.
    void wordsFollowTheLanguage()
    {
        W w;
        // Armed gives the English phrase "ready — expose".
        w.statusChanged(Armed);
        const QString english = QString::fromUtf8("ready — expose");
        QCOMPARE(w.accessibleName(), english);

        MarkingTranslator translator;
        QVERIFY(QCoreApplication::installTranslator(&translator));
        const QString marked = QStringLiteral("<<%1>>").arg(english);
        // The language change reaches the widgets as a posted event.
        QTRY_COMPARE(w.statusWord(), marked);
        QCOMPARE(w.accessibleName(), marked);
        QCOMPARE(w.toolTip(), marked);
        // A state entered while the language is in force is said in it too.
        w.statusChanged(Acquiring);
        // A phrase set after the translator is installed is translated straight away, without
        // another language change.
        QCOMPARE(w.accessibleName(), QStringLiteral("<<acquiring>>"));

        QCoreApplication::removeTranslator(&translator);
        // The translator is a local object, so it is removed before the test returns; removing it
        // brings the English phrase back through another posted event.
        QTRY_COMPARE(w.accessibleName(), QStringLiteral("acquiring"));
        QCOMPARE(w.toolTip(), QStringLiteral("acquiring"));
    }

    // --- what is kept between paints -------------------------------------------

    // What the gauge keeps between paints never shows: at every step of a
    // session the kept layers give, pixel for pixel, what a paint from scratch
    // gives. Each step changes what is shown, with the layers of the step
    // before still kept, so a layer that misses a change shows it stale.
    void keptLayersMatchAPaintFromScratch_data()
    {
        QTest::addColumn<int>("geometry");
        QTest::addColumn<QSize>("size");
        // The figure names for the row labels come from the enum's meta data, so they follow the
        // enum as declared.
        const QMetaEnum figures = QMetaEnum::fromType<W::VeltraGeometry>();
        // Ten figures at two sizes, square and not, give 20 rows.
        for (int g = 0; g <= 9; ++g)
            for (const QSize& size : {QSize(400, 400), QSize(260, 200)})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2x%3")
                                             .arg(QLatin1String(figures.valueToKey(g)))
                                             .arg(size.width())
                                             .arg(size.height())))
                    << g << size;
    }

    void keptLayersMatchAPaintFromScratch()
    {
        QFETCH(int, geometry);
        QFETCH(QSize, size);
        W w;
        w.resize(size);
        w.setShapeGeometry(W::VeltraGeometry(geometry));
        w.setAnimationDuration(0);
        MarkingTranslator translator;
        // The translator is installed by one of the steps, and the guard removes it on every way
        // out, an early return after a failure included, before the local translator is destroyed.
        const auto removeTranslator = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });

        // The stored dose with another value and percentage, so consecutive steps differ in what
        // they show.
        const auto dose = [](int value, int percent) {
            GaugeDisplay d = storedDose();
            d.centerValue = value;
            d.gaugePercent = percent;
            return d;
        };
        // An exposure display, flagged as such, with its own title, unit and amber panel,
        // differing from the dose in every field the panel shows.
        GaugeDisplay exposure;
        exposure.exposure = true;
        exposure.upperText = QStringLiteral("IXO");
        exposure.lowerText = QStringLiteral("%");
        exposure.dataBackColor = kAmber;
        exposure.gaugeColor = exposure.gaugeUnderColor = exposure.gaugeOverColor = kWhite;
        exposure.centerValue = 57;
        exposure.gaugePercent = 57;

        // Each step must change the picture; a step that changes nothing would let a cache that
        // misses the change go unnoticed.
        const QList<QPair<QString, std::function<void()>>> steps = {
            {"at rest", [] {}},
            {"detecting", [&] { w.statusChanged(Detecting); }},
            {"armed", [&] { w.statusChanged(Armed); }},
            {"acquiring", [&] { w.statusChanged(Acquiring); }},
            {"dose at 50 %", [&] { w.showAcquisition(dose(123, 50)); }},
            {"dose at 0 %", [&] { w.showAcquisition(dose(0, 0)); }},
            {"dose at 100 %", [&] { w.showAcquisition(dose(480, 100)); }},
            {"dose over 100 %", [&] { w.showAcquisition(dose(999, 130)); }},
            {"exposure", [&] { w.showAcquisition(exposure); }},
            {"a frame of the animation", [&] { w.setGaugePercent(58); w.setCenterValueAsInt(58); }},
            {"the next frame", [&] { w.setGaugePercent(59); w.setCenterValueAsInt(59); }},
            {"a fault after the image", [&] { w.statusChanged(Error); }},
            {"ready again", [&] { w.statusChanged(Armed); }},
            {"image taken off", [&] { w.clearStoredImage(); }},
            {"reserving", [&] { w.statusChanged(Reserving); }},
            {"a text along the shape", [&] { w.setShapeText(QStringLiteral("RESERVING")); }},
            {"track colours", [&] {
                 w.setShapeBackColor(kSentinel);
                 w.setGaugeBackColor(kYellow);
                 w.setGaugePercent(95);
             }},
            {"data colours", [&] {
                 w.setDataUpperText(QStringLiteral("DAP"));
                 w.setDataTextColor(kAmber);
                 w.setDataBackColor(kRed);
             }},
            // The value's colour too: the shaded value of the round figures has no zones.
            {"zone colours", [&] {
                 w.setGaugeUnderColor(kRed);
                 w.setGaugeOverColor(kCyan);
                 w.setDataTextColor(kCyan);
             }},
            {"an icon instead of the data", [&] { w.clearDataDisplay(); w.statusChanged(NoHardware); }},
            {"demo mode", [&] { w.setDemoMode(true); }},
            {"another language", [&] {
                 QVERIFY(QCoreApplication::installTranslator(&translator));
                 QTRY_VERIFY(w.statusWord().startsWith(QLatin1String("<<")));
             }},
            {"thicker strokes", [&] { w.setShapeThickness(35); w.setGaugeThickness(25); w.setGaugePercent(70); }},
            {"a smaller size", [&] { w.resize(size * 3 / 4); }},
            {"another figure", [&] { w.setShapeGeometry(W::VeltraGeometry((geometry + 5) % 10)); }},
        };

        QImage before;
        for (const auto& step : steps) {
            step.second();
            // A QVERIFY failing inside a step only returns from the lambda, so the test checks
            // whether it has failed before going on.
            if (QTest::currentTestFailed())
                return;
            // Any animation a step started must be finished before both grabs, or the two would
            // show different frames.
            QTRY_VERIFY(w.findChildren<QPropertyAnimation*>().isEmpty());
            // Qt may set the glyphs of the large value a shade differently at
            // their first paint than at the next ones, layers or not: one paint
            // from scratch first, so that only the layers are compared.
            w.setPaintCacheUsed(false);
            w.grab();
            w.setPaintCacheUsed(true);
            // The cached paint and a paint from scratch of the same state must be identical, pixel
            // for pixel.
            const QImage kept = w.grab().toImage();
            w.setPaintCacheUsed(false);
            const QImage fresh = w.grab().toImage();
            w.setPaintCacheUsed(true);
            QVERIFY2(kept == fresh, qPrintable(QStringLiteral("%1: %2 pixels differ")
                                                   .arg(step.first)
                                                   .arg(differingPixels(kept, fresh))));
            // The kept image must differ from the previous step's, so every step really tests a
            // change of the cache.
            QVERIFY2(kept != before, qPrintable(step.first + QStringLiteral(" shows nothing new")));
            // The next step compares against this step's cached image.
            before = kept;
        }
    }

    // --- double click -------------------------------------------------------------

    void doubleClickSignals()
    {
        W w;
        w.resize(200, 200);
        w.setShowIcon(W::IconSetup);
        w.setShapeText(QStringLiteral("ABC"));
        QSignalSpy spy(&w, &W::gaugeDoubleClicked);

        // Control and Shift without Alt is not the full set of modifiers: the signal fires but
        // icon and text stay as they are.
        QTest::mouseDClick(&w, Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(w.showIcon(), W::IconSetup);
        QCOMPARE(w.shapeText(), QStringLiteral("ABC"));
    }

    void doubleClickWithAllModifiersShowsTheCredit()
    {
        W w;
        w.resize(200, 200);
        w.setShowIcon(W::IconSetup);
        w.setShapeText(QStringLiteral("ABC"));
        QSignalSpy spy(&w, &W::gaugeDoubleClicked);

        const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
        QTest::mouseDClick(&w, Qt::LeftButton, all);
        QCOMPARE(spy.count(), 1);
        // All three modifiers bring the peace icon and a shape text of their own.
        QCOMPARE(w.showIcon(), W::IconPeace);
        QVERIFY(!w.shapeText().isEmpty());
        QVERIFY(w.shapeText() != QStringLiteral("ABC"));

        // A second salute while the credit shows must not make it permanent.
        QTest::mouseDClick(&w, Qt::LeftButton, all);
        QCOMPARE(spy.count(), 2);

        // Within 3 seconds the previous icon and text come back.
        QTRY_COMPARE_WITH_TIMEOUT(w.shapeText(), QStringLiteral("ABC"), 3000);
        QCOMPARE(w.showIcon(), W::IconSetup);
        // Waiting a little longer shows that nothing changes them again afterwards.
        QTest::qWait(300);
        QCOMPARE(w.shapeText(), QStringLiteral("ABC"));
        QCOMPARE(w.showIcon(), W::IconSetup);
    }

    // --- start-up tour ------------------------------------------------------------

    void startupTourRuns()
    {
        W w(true);
        QStringList upperTexts;
        connect(&w, &W::dataUpperTextChanged, this, [&](const QString& t) { upperTexts << t; });
        QSignalSpy gaugeSpy(&w, &W::gaugePercentChanged);

        // The tour first shows "--" as title and unit and eight spaces as the shape text, with
        // animations shortened to 500 ms.
        QTRY_COMPARE(w.dataUpperText(), QStringLiteral("--"));
        QCOMPARE(w.shapeText(), QString(8, QLatin1Char(' ')));
        QCOMPARE(w.dataLowerText(), QStringLiteral("--"));
        QCOMPARE(w.animationDuration(), 500);

        // The title goes exactly from "--" to empty within 3 seconds, and nothing else is written
        // to it in between.
        QTRY_COMPARE_WITH_TIMEOUT(upperTexts, (QStringList{"--", ""}), 3000);
        // When the tour ends the widget is back at its resting values and the default 1000 ms
        // animation length.
        QTRY_VERIFY(w.findChildren<QPropertyAnimation*>().isEmpty());
        QCOMPARE(w.shapeText(), QString());
        QCOMPARE(w.dataLowerText(), QString());
        QCOMPARE(w.shapePercent(), 0);
        QCOMPARE(w.gaugePercent(), -1);
        QCOMPARE(w.dataCenterText(), QStringLiteral("0"));
        QCOMPARE(w.animationDuration(), 1000);
        // The gauge went (nearly: the next step may cut the last frame) all the
        // way up on the way.
        int highest = -1;
        // The highest value the gauge announced on the way, from every change the spy recorded.
        for (const QList<QVariant>& args : gaugeSpy)
            highest = std::max(highest, args.at(0).toInt());
        QVERIFY2(highest >= 90, qPrintable(QString::number(highest)));

        // The tour is over: no further step comes.
        QTest::qWait(1200);
        // Still only the two title changes well after the tour's end.
        QCOMPARE(upperTexts.size(), 2);
    }

    void startupTourSkippedAfterRestart()
    {
        W w;
        QVERIFY(w.startupTourSkipped());
        QSignalSpy shapeSpy(&w, &W::shapePercentChanged);
        QSignalSpy textSpy(&w, &W::dataUpperTextChanged);
        // Longer than the wait the tour takes before its first title appears above, so a tour that
        // started anyway would show in the spies.
        QTest::qWait(900);
        QCOMPARE(shapeSpy.count(), 0);
        QCOMPARE(textSpy.count(), 0);
        QCOMPARE(w.shapePercent(), 0);
        QCOMPARE(w.gaugePercent(), -1);
        QCOMPARE(w.dataUpperText(), QString());
        QCOMPARE(w.animationDuration(), 1000);
    }
};

// QTEST_MAIN provides main() and the application object the widgets need; the included moc file
// holds the meta-object code for the test class defined in this source file.
QTEST_MAIN(TestCircleWidget)
#include "tst_circlewidget.moc"
