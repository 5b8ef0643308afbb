#include "ui/widgets/qveltracirclewidget.h"

#include <QConicalGradient>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QRadialGradient>
#include <QSvgRenderer>
#include <QTimer>

#include <algorithm>
#include <cstring>
#include <tuple>

#include "ui/widgets/circlelayout.h"
#include "ui/widgets/circlestatusdisplay.h"

namespace {

// Kept for the whole process rather than per widget: a start-up tour under way
// carries on where it is, and only the first Error of the process is shown as a
// delay.
int s_startupStep = 0;
bool s_firstErrorSeen = false;

constexpr int kStartupDelay = 250;
constexpr int kCreditDuration = 2000;
constexpr int kDialTicks = 48;
// The status line: never below a legible size, and never so large that it
// reaches up into the data panel on a big gauge.
constexpr int kWordMinPixels = 7;
constexpr int kWordMaxPixels = 14;

const char* const kFontFamily = "Segoe UI";
const char* const kCredit = "KRIX - VELTRA R&D";

QFont gaugeFont(int weight, qreal pixelSize)
{
    QFont font(QString::fromLatin1(kFontFamily));
    font.setWeight(weight);
    font.setPixelSize(std::max(1, int(pixelSize)));
    return font;
}

QPen strokePen(const QBrush& brush, qreal width)
{
    return QPen(brush, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}

bool gaugeIsShaded(QVeltraCircleWidget::VeltraGeometry geometry)
{
    return geometry == QVeltraCircleWidget::GeometryCircle || geometry == QVeltraCircleWidget::GeometryEllipse
           || geometry == QVeltraCircleWidget::GeometryDial;
}

QImage transparentImage(const QSize& size, qreal dpr)
{
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

void prepare(QPainter& painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// Gives `to` the pixels of `from`, in the memory it already has when the sizes
// match: a frame of an animation then costs a copy, not an allocation.
void copyPixels(QImage& to, const QImage& from)
{
    if (to.size() != from.size() || to.format() != from.format() || to.bytesPerLine() != from.bytesPerLine()
        || to.devicePixelRatio() != from.devicePixelRatio()) {
        to = from.copy();
        return;
    }
    std::memcpy(to.bits(), from.constBits(), size_t(from.sizeInBytes()));
}

// The dial's ring: short strokes across it, one every 7.5°.
void drawDialTicks(QPainter& painter, const CircleLayout& layout, const QColor& color)
{
    const qreal w = layout.stroke;
    const QPointF c = layout.figureRect.center();
    const qreal r = layout.figureRect.width() / 2;
    painter.setPen(QPen(color, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (int i = 0; i < kDialTicks; ++i) {
        QLineF tick = QLineF::fromPolar(r + w / 2, 90 - 7.5 * i).translated(c);
        tick.setP1(QLineF::fromPolar(r - w / 2, 90 - 7.5 * i).translated(c).p2());
        painter.drawLine(tick);
    }
}

} // namespace

QVeltraCircleWidget::QVeltraCircleWidget(QWidget* parent)
    : QWidget(parent)
    , m_shapeBackColor(136, 143, 150)
    , m_shapeColor(Qt::white)
    , m_gaugeBackColor(136, 143, 150)
    , m_gaugeColor(Qt::white)
    , m_gaugeUnderColor(Qt::white)
    , m_gaugeOverColor(Qt::white)
    , m_dataBackColor(116, 248, 253)
    , m_dataTextColor(Qt::white)
{
    // The enum-typed notify signals must cross queued connections too.
    qRegisterMetaType<VeltraGeometry>();
    qRegisterMetaType<VeltraIcon>();
    QTimer::singleShot(kStartupDelay, this, &QVeltraCircleWidget::startupTest);
    updateStatusWord();
}

void QVeltraCircleWidget::resetSharedState()
{
    s_startupStep = 0;
    s_firstErrorSeen = false;
}

// --- properties --------------------------------------------------------------

int QVeltraCircleWidget::centerValueAsInt() const
{
    return m_dataCenterText.toInt(nullptr, 10);
}

qreal QVeltraCircleWidget::centerValueAsQreal() const
{
    return m_dataCenterText.toDouble();
}

void QVeltraCircleWidget::setShapeBackColor(const QColor& color)
{
    m_shapeBackColor = color;
    emit shapeBackColorChanged(m_shapeBackColor);
}

void QVeltraCircleWidget::setShapeColor(const QColor& color)
{
    m_shapeColor = color;
    emit shapeColorChanged(m_shapeColor);
}

void QVeltraCircleWidget::setShapeGeometry(VeltraGeometry geometry)
{
    m_shapeGeometry = geometry;
    emit shapeGeometryChanged(m_shapeGeometry);
}

void QVeltraCircleWidget::setShapeThickness(int thickness)
{
    m_shapeThickness = thickness;
    emit shapeThicknessChanged(m_shapeThickness);
}

void QVeltraCircleWidget::setShapePercent(int percent)
{
    m_shapePercent = percent;
    emit shapePercentChanged(m_shapePercent);
    update();
}

void QVeltraCircleWidget::setShapeText(const QString& text)
{
    m_shapeText = text;
    emit shapeTextChanged(m_shapeText);
    update();
}

void QVeltraCircleWidget::setGaugeBackColor(const QColor& color)
{
    m_gaugeBackColor = color;
    emit gaugeBackColorChanged(m_gaugeBackColor);
}

void QVeltraCircleWidget::setGaugeColor(const QColor& color)
{
    m_gaugeColor = color;
    emit gaugeColorChanged(m_gaugeColor);
}

void QVeltraCircleWidget::setGaugeUnderColor(const QColor& color)
{
    m_gaugeUnderColor = color;
    emit gaugeUnderColorChanged(m_gaugeUnderColor);
}

void QVeltraCircleWidget::setGaugeOverColor(const QColor& color)
{
    m_gaugeOverColor = color;
    emit gaugeOverColorChanged(m_gaugeOverColor);
}

void QVeltraCircleWidget::setGaugeThickness(int thickness)
{
    m_gaugeThickness = thickness;
    emit gaugeThicknessChanged(m_gaugeThickness);
}

void QVeltraCircleWidget::setGaugePercent(int percent)
{
    m_gaugePercent = percent;
    emit gaugePercentChanged(m_gaugePercent);
    update();
}

void QVeltraCircleWidget::setDataBackColor(const QColor& color)
{
    m_dataBackColor = color;
    emit dataBackColorChanged(m_dataBackColor);
}

void QVeltraCircleWidget::setDataTextColor(const QColor& color)
{
    m_dataTextColor = color;
    emit dataTextColorChanged(m_dataTextColor);
}

void QVeltraCircleWidget::setDataUpperText(const QString& text)
{
    m_dataUpperText = text;
    emit dataUpperTextChanged(m_dataUpperText);
    update();
}

void QVeltraCircleWidget::setDataCenterText(const QString& text)
{
    m_dataCenterText = text;
    emit dataCenterTextChanged(m_dataCenterText);
    update();
}

void QVeltraCircleWidget::setDataLowerText(const QString& text)
{
    m_dataLowerText = text;
    emit dataLowerTextChanged(m_dataLowerText);
    update();
}

// The two numeric views have no storage of their own: they are the centre text.
void QVeltraCircleWidget::setCenterValueAsInt(int value)
{
    setDataCenterText(QStringLiteral("%1").arg(value));
}

void QVeltraCircleWidget::setCenterValueAsQreal(qreal value)
{
    setDataCenterText(QStringLiteral("%1").arg(value, 0, 'f', 2));
}

void QVeltraCircleWidget::setShowIcon(VeltraIcon icon)
{
    m_showIcon = icon;
    emit showIconChanged(m_showIcon);
    update();
}

void QVeltraCircleWidget::setAnimationDuration(int milliseconds)
{
    m_animationDuration = milliseconds;
}

// --- animations --------------------------------------------------------------

void QVeltraCircleWidget::animateProperty(const QByteArray& name, int from, int to)
{
    auto* animation = new QPropertyAnimation(this, name, this);
    animation->setDuration(std::max(0, m_animationDuration));
    animation->setEasingCurve(QEasingCurve::OutCirc);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void QVeltraCircleWidget::animateCenterValue(int target)
{
    animateProperty("centerValueAsInt", centerValueAsInt(), target);
}

void QVeltraCircleWidget::animateGaugePercent(int target)
{
    animateProperty("gaugePercent", m_gaugePercent, target);
}

void QVeltraCircleWidget::animateShapePercent(int target)
{
    animateProperty("shapePercent", m_shapePercent, target);
}

// --- slots ---------------------------------------------------------------------

void QVeltraCircleWidget::statusChanged(hardwareStatus status)
{
    m_currentStatus = status;
    const CircleStatusDisplay display = m_state.status(status, s_firstErrorSeen);
    updateStatusWord();
    if (!display.listed)
        return;
    if (display.marksFirstError)
        s_firstErrorSeen = true;
    applyDisplay(display);
}

void QVeltraCircleWidget::applyDisplay(const CircleStatusDisplay& display)
{
    if (display.icon >= 0)
        setShowIcon(VeltraIcon(display.icon));
    if (display.colour.isValid())
        setShapeColor(display.colour);
    if (display.progressAtOnce)
        setShapePercent(display.progress);
    if (display.progress >= 0)
        animateShapePercent(display.progress);
    if (display.hideGauge)
        animateGaugePercent(-1);
    if (display.clearsData)
        clearDataDisplay();
}

void QVeltraCircleWidget::showAcquisition(const GaugeDisplay& display)
{
    setDataUpperText(display.upperText);
    setDataLowerText(display.lowerText);
    setDataBackColor(display.dataBackColor);
    setGaugeColor(display.gaugeColor);
    setGaugeUnderColor(display.gaugeUnderColor);
    setGaugeOverColor(display.gaugeOverColor);
    animateCenterValue(display.centerValue);
    animateGaugePercent(display.gaugePercent);
    const CircleStatusDisplay look = m_state.imageStored();
    if (look.listed)
        applyDisplay(look);
    updateStatusWord();
}

void QVeltraCircleWidget::clearStoredImage()
{
    bool takeDoseOff = false;
    const CircleStatusDisplay look = m_state.clear(&takeDoseOff);
    if (takeDoseOff)
        clearDataDisplay();
    if (look.listed)
        applyDisplay(look);
    updateStatusWord();
}

void QVeltraCircleWidget::updateStatusWord()
{
    const QString word = GaugeState::text(m_state.word());
    if (word == m_statusWord)
        return;
    m_statusWord = word;
    setToolTip(word);
    setAccessibleName(word);
    update();
}

void QVeltraCircleWidget::resetDataDisplay()
{
    setDataUpperText(QString());
    repaint();
    setDataLowerText(QString());
    repaint();
    setDataCenterText(QStringLiteral("0"));
    repaint();
    setGaugePercent(-1);
    repaint();
}

void QVeltraCircleWidget::clearDataDisplay()
{
    // An animation of the last image still under way would bring the value
    // back: stop those first.
    const auto animations = findChildren<QPropertyAnimation*>(QString(), Qt::FindDirectChildrenOnly);
    for (QPropertyAnimation* animation : animations) {
        const QByteArray name = animation->propertyName();
        if (name == "gaugePercent" || name == "centerValueAsInt")
            animation->stop();
    }
    setDataUpperText(QString());
    setDataLowerText(QString());
    setDataCenterText(QStringLiteral("0"));
    setGaugePercent(-1);
}

void QVeltraCircleWidget::startupTest()
{
    if (m_startupTourSkipped)
        return;

    switch (s_startupStep) {
    case 0:
        setAnimationDuration(500);
        setShapeText(QString(8, QLatin1Char(' ')));
        animateShapePercent(100);
        animateGaugePercent(100);
        setDataUpperText(QStringLiteral("--"));
        setDataLowerText(QStringLiteral("--"));
        animateCenterValue(100);
        break;
    case 1:
        animateCenterValue(0);
        animateGaugePercent(-1);
        animateShapePercent(0);
        break;
    default:
        setShapeText(QString());
        setDataUpperText(QString());
        setDataLowerText(QString());
        setAnimationDuration(1000);
        break;
    }

    ++s_startupStep;
    if (s_startupStep < 3)
        QTimer::singleShot(m_animationDuration, this, &QVeltraCircleWidget::startupTest);
    else
        s_startupStep = 0;
}

// --- events ----------------------------------------------------------------------

void QVeltraCircleWidget::mouseDoubleClickEvent(QMouseEvent* event)
{
    emit gaugeDoubleClicked();
    // Whoever double-clicks the gauge has seen the last image's dose.
    clearStoredImage();

    const Qt::KeyboardModifiers all = Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier;
    if ((event->modifiers() & all) == all) {
        // Another such double click while the credit shows must not store the
        // credit itself as the state to come back to.
        if (!m_creditShown) {
            m_creditShown = true;
            m_iconBeforeCredit = m_showIcon;
            m_textBeforeCredit = m_shapeText;
            QTimer::singleShot(kCreditDuration, this, &QVeltraCircleWidget::restoreAfterCredit);
        }
        setShapeText(QString::fromLatin1(kCredit));
        setShowIcon(IconPeace);
    }
    event->accept();
}

void QVeltraCircleWidget::restoreAfterCredit()
{
    m_creditShown = false;
    setShapeText(m_textBeforeCredit);
    setShowIcon(m_iconBeforeCredit);
}

void QVeltraCircleWidget::changeEvent(QEvent* event)
{
    // The words are read in the language just installed.
    if (event->type() == QEvent::LanguageChange)
        updateStatusWord();
    // The text kept in the layers was laid out in fonts resolved against the
    // application's font of the time.
    if (event->type() == QEvent::FontChange)
        m_paintCache.reset();
    QWidget::changeEvent(event);
}

// --- painting ----------------------------------------------------------------------

// What the paint event keeps from one paint to the next. The dial is kept in
// layers, each one the layer below it with one more step drawn on it: the
// shape's track, its progress and text, the gauge's track, the gauge's value.
// A change redraws from its own layer up, so that a frame of the value's
// animation copies the gauge's track layer and draws the value alone. Every
// layer holds exactly the pixels a paint from scratch has after that step:
// the same steps on the same pixels, only copied in between.
struct QVeltraCircleWidget::PaintCache
{
    template <typename Key>
    struct Layer
    {
        QImage image;
        Key key{};
        quint64 built = 0; // when it was last drawn; 0: never
        quint64 below = 0; // when the layer under it was drawn, as it was drawn on that
    };

    // What follows from the size, the figure and the thicknesses alone.
    using FrameKey = std::tuple<QSize, int, int, int>;
    FrameKey frameKey{};
    quint64 frameBuilt = 0;
    CircleLayout layout;
    QPainterPath shapeFigure; // the outline the shape is stroked along and its text runs on
    QPainterPath gaugeFigure;
    QPainterPath gaugeTrackWedge;
    QPainterPath panelClip;
    QRectF panelUpper;
    QRectF panelBand;
    QRectF panelCenter;
    QRectF panelLower;
    QFont upperFont;
    QFont centerFont;
    QFont unitFont; // the unit's full size, before it is fitted between the arc's ends

    // Searched for when first needed, then kept for the frame.
    bool textStartKnown = false;
    qreal textStart = 0; // where the shape text starts along shapeFigure
    struct Unit
    {
        quint64 frame = 0;
        QString text;
        QFont font;
        QRectF rect;
    } unit;
    struct Word
    {
        quint64 frame = 0;
        QString word;
        QStringList lines;
        QFont font;
        qreal width = 0;
        qreal lineHeight = 0;
    } word;

    Layer<std::tuple<quint64, qreal>> blank; // transparent, the widget's size
    Layer<int> icon;
    Layer<QColor> shapeTrack;
    Layer<std::tuple<int, QColor, QString>> shape;
    Layer<QColor> gaugeTrack;
    Layer<std::tuple<int, QColor, QColor, QColor>> gauge;

    quint64 clock = 0;

    void setFrame(const QSize& size, int geometry, int shapeThickness, int gaugeThickness)
    {
        const FrameKey key(size, geometry, shapeThickness, gaugeThickness);
        if (frameBuilt != 0 && key == frameKey)
            return;
        frameKey = key;
        frameBuilt = ++clock;
        layout = circleLayout(size, geometry, shapeThickness, gaugeThickness);
        textStartKnown = false;
        if (!layout.valid)
            return;

        shapeFigure = circleFigurePath(geometry, layout.shapeRect, layout.inset, layout.stroke);
        gaugeFigure = circleFigurePath(geometry, layout.gaugeRect, layout.inset, layout.gaugeStroke);
        gaugeTrackWedge = circleWedgePath(layout.gaugeRect, kGaugeTrackStart, kGaugeTrackSweep);
        panelClip = circleFigurePath(geometry, layout.inner, layout.inset);

        const QRectF& r = layout.inner;
        const qreal third = r.height() / 3;
        panelUpper = QRectF(r.left(), r.top(), r.width(), third);
        panelBand = QRectF(r.left() + r.width() / 6, r.top() + third, r.width() - r.width() / 3, third);
        panelLower = QRectF(r.left(), r.top() + 2 * third, r.width(), third);
        upperFont = gaugeFont(87, int(third * 6 / 10));
        centerFont = gaugeFont(87, panelBand.height());
        panelCenter = panelBand;
        panelCenter.setBottom(panelCenter.bottom() + QFontMetricsF(centerFont).descent() / 2);
        unitFont = gaugeFont(50, int(third * 4 / 10));
    }

    const QImage& blankImage(const QSize& size, qreal dpr)
    {
        const auto key = std::make_tuple(frameBuilt, dpr);
        if (blank.built == 0 || blank.key != key) {
            blank.image = transparentImage(size, dpr);
            blank.key = key;
            blank.built = ++clock;
        }
        return blank.image;
    }

    // `layer` as `below` with `draw` drawn on it, drawn again only when its key
    // or the layer below changed.
    template <typename Key, typename Below, typename Draw>
    const QImage& layerOn(Layer<Key>& layer, const Key& key, const Layer<Below>& below, Draw draw)
    {
        if (layer.built != 0 && layer.below == below.built && layer.key == key)
            return layer.image;
        copyPixels(layer.image, below.image);
        {
            QPainter painter(&layer.image);
            prepare(painter);
            draw(painter);
        }
        layer.key = key;
        layer.below = below.built;
        layer.built = ++clock;
        return layer.image;
    }
};

// Here, where the cache is a complete type.
QVeltraCircleWidget::~QVeltraCircleWidget() = default;

void QVeltraCircleWidget::setPaintCacheUsed(bool used)
{
    // What is kept stays as it is while it is not used: turned back on, the
    // cache must still notice everything that changed in between.
    m_paintCacheUsed = used;
    update();
}

void QVeltraCircleWidget::paintEvent(QPaintEvent*)
{
    // Without the cache every paint starts from an empty one.
    std::unique_ptr<PaintCache> fresh;
    if (!m_paintCacheUsed)
        fresh = std::make_unique<PaintCache>();
    else if (!m_paintCache)
        m_paintCache = std::make_unique<PaintCache>();
    PaintCache& cache = m_paintCacheUsed ? *m_paintCache : *fresh;

    cache.setFrame(size(), m_shapeGeometry, m_shapeThickness, m_gaugeThickness);
    if (!cache.layout.valid)
        return;

    QPainter painter(this);
    prepare(painter);
    drawIcon(painter, cache);
    drawDial(painter, cache);
    drawDataPanel(painter, cache);
    drawStatusWord(painter, cache);
    drawDemoMark(painter, cache.layout);
}

// --- layers ----------------------------------------------------------------------

void QVeltraCircleWidget::drawIcon(QPainter& painter, PaintCache& cache) const
{
    // The data panel takes the middle of the gauge; the icon would only show
    // through it.
    if (!m_dataUpperText.isEmpty() || m_showIcon == IconNone)
        return;

    cache.blankImage(size(), devicePixelRatioF());
    const QImage& image = cache.layerOn(cache.icon, int(m_showIcon), cache.blank, [&](QPainter& icon) {
        const QRectF& outer = cache.layout.outer;
        const qreal d = outer.width() / 8;
        const QRectF frame = outer.adjusted(d, d, -d, -d);
        const QString resource = circleIconResource(m_showIcon);
        if (resource.endsWith(QLatin1String(".svg"))) {
            const qreal dx = frame.width() / 5;
            const qreal dy = frame.height() / 5;
            QSvgRenderer renderer(resource);
            renderer.setAspectRatioMode(Qt::KeepAspectRatio);
            renderer.render(&icon, frame.adjusted(dx, dy, -dx, -dy));
        } else if (!resource.isEmpty()) {
            // Kept in proportion: the frame is only square when the widget is.
            const QImage picture(resource);
            QRectF target(QPointF(), picture.size().scaled(frame.size().toSize(), Qt::KeepAspectRatio));
            target.moveCenter(frame.center());
            icon.drawImage(target, picture);
        }
    });

    painter.save();
    painter.drawImage(QPointF(0, 0), image);
    painter.restore();
}

void QVeltraCircleWidget::drawDial(QPainter& painter, PaintCache& cache) const
{
    const bool gaugeShown = m_gaugePercent >= 0 && m_gaugePercent <= 100;
    const qreal dpr = devicePixelRatioF();

    if (!m_paintCacheUsed) {
        // All the steps on one image, one after the other.
        QImage dial = transparentImage(size(), dpr);
        QPainter steps(&dial);
        prepare(steps);
        drawShapeTrack(steps, cache);
        drawShapeProgress(steps, cache);
        if (gaugeShown) {
            drawGaugeTrack(steps, cache);
            drawGaugeValue(steps, cache);
        }
        steps.end();
        painter.save();
        painter.drawImage(QPointF(0, 0), dial);
        painter.restore();
        return;
    }

    cache.blankImage(size(), dpr);
    cache.layerOn(cache.shapeTrack, m_shapeBackColor, cache.blank,
                  [&](QPainter& p) { drawShapeTrack(p, cache); });
    const QImage* top = &cache.layerOn(cache.shape,
                                       std::make_tuple(std::clamp(m_shapePercent, 0, 100), m_shapeColor, m_shapeText),
                                       cache.shapeTrack, [&](QPainter& p) { drawShapeProgress(p, cache); });
    if (gaugeShown) {
        cache.layerOn(cache.gaugeTrack, m_gaugeBackColor, cache.shape, [&](QPainter& p) { drawGaugeTrack(p, cache); });
        top = &cache.layerOn(cache.gauge,
                             std::make_tuple(m_gaugePercent, m_gaugeColor, m_gaugeUnderColor, m_gaugeOverColor),
                             cache.gaugeTrack, [&](QPainter& p) { drawGaugeValue(p, cache); });
    }

    painter.save();
    painter.drawImage(QPointF(0, 0), *top);
    painter.restore();
}

void QVeltraCircleWidget::drawShapeTrack(QPainter& painter, const PaintCache& cache) const
{
    const CircleLayout& layout = cache.layout;
    painter.save();
    const qreal w = layout.stroke;
    if (m_shapeGeometry == GeometryDial) {
        // The ticks not yet reached are in the track colour: in white they would
        // hide the progress of every white status.
        drawDialTicks(painter, layout, m_shapeBackColor);
    } else if (w > 0) {
        painter.setPen(strokePen(m_shapeBackColor, w));
        painter.drawPath(cache.shapeFigure);
    }
    painter.restore();
}

void QVeltraCircleWidget::drawShapeProgress(QPainter& painter, PaintCache& cache) const
{
    const CircleLayout& layout = cache.layout;
    painter.save();

    const qreal w = layout.stroke;
    const int percent = std::clamp(m_shapePercent, 0, 100);
    if (m_shapeGeometry == GeometryDial) {
        if (percent > 0) {
            painter.setClipPath(circleWedgePath(layout.shapeRect, 90, -3.6 * percent));
            drawDialTicks(painter, layout, m_shapeColor);
        }
    } else if (w > 0 && percent > 0 && w > layout.inset) {
        painter.setClipPath(circleWedgePath(layout.shapeRect, 90, -3.6 * percent));
        painter.setPen(strokePen(m_shapeColor, w - layout.inset));
        painter.drawPath(cache.shapeFigure);
    }

    painter.setClipping(false);
    drawShapeText(painter, cache);
    painter.restore();
}

void QVeltraCircleWidget::drawShapeText(QPainter& painter, PaintCache& cache) const
{
    const CircleLayout& layout = cache.layout;
    // A text of blanks (the start-up tour's) draws nothing.
    if (layout.stroke < 1 || std::all_of(m_shapeText.cbegin(), m_shapeText.cend(), [](QChar c) { return c.isSpace(); }))
        return;

    painter.save();
    const qreal w = layout.stroke;
    // Where the text starts depends on the figure and its size only: searched
    // for once, not at every frame of an animation.
    if (!cache.textStartKnown) {
        cache.textStart = circleTextStart(cache.shapeFigure);
        cache.textStartKnown = true;
    }
    const QPainterPath& outline = cache.shapeFigure;
    const qreal start = cache.textStart;
    const int n = m_shapeText.size();
    painter.setFont(gaugeFont(87, w));

    for (int i = 0; i < n; ++i) {
        const QChar ch = m_shapeText.at(i);
        if (ch.isSpace())
            continue;
        qreal t = start + 0.8 * i / n;
        while (t < 0)
            t += 1;
        while (t > 1)
            t -= 1;

        painter.save();
        painter.translate(outline.pointAtPercent(t));
        painter.rotate(-outline.angleAtPercent(t));
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_shapeColor);
        painter.drawEllipse(QPointF(0, 0), w / 2, w / 2);
        painter.setPen(Qt::black);
        painter.drawText(QRectF(-w, -w, 2 * w, 2 * w), Qt::AlignCenter | Qt::TextDontClip, QString(ch));
        painter.restore();
    }
    painter.restore();
}

void QVeltraCircleWidget::drawGaugeTrack(QPainter& painter, const PaintCache& cache) const
{
    if (cache.layout.gaugeStroke <= 0)
        return;
    painter.save();
    painter.setClipPath(cache.gaugeTrackWedge);
    painter.setPen(strokePen(m_gaugeBackColor, cache.layout.gaugeStroke));
    painter.drawPath(cache.gaugeFigure);
    painter.restore();
}

void QVeltraCircleWidget::drawGaugeValue(QPainter& painter, const PaintCache& cache) const
{
    const CircleLayout& layout = cache.layout;
    const qreal g = layout.gaugeStroke;
    if (g <= 0)
        return;

    painter.save();
    const QRectF& rect = layout.gaugeRect;

    // On the round figures the value is shaded along the arc instead of coloured:
    // white at the value's end, darkening towards its start. Anchored at the end
    // so that the end is always the brightest part: shaded from the start of the
    // scale, a high value would end in black, darker than the track after it.
    // The gradient runs counter-clockwise from the end, back along the value.
    const qreal endAngle = kGaugeValueStart + kGaugeDegreesPerPercent * std::clamp(m_gaugePercent, 0, 100);
    QConicalGradient shade(rect.center(), endAngle);
    shade.setColorAt(0.0, Qt::white);
    shade.setColorAt(0.85, Qt::black);
    shade.setColorAt(1.0, Qt::white);

    // The shade ignores the zone colours, so a shaded value is one stretch:
    // split into zones it would show antialiased seams at 15 % and 85 %.
    const bool shaded = gaugeIsShaded(m_shapeGeometry);
    const QVector<GaugeZone> zones = shaded ? QVector<GaugeZone>{GaugeZone{0, 100, m_gaugeColor}}
                                            : gaugeZones(m_gaugeUnderColor, m_gaugeColor, m_gaugeOverColor);
    for (const GaugeZone& zone : zones) {
        const int upTo = std::min(zone.to, m_gaugePercent);
        if (upTo <= zone.from)
            continue;
        painter.setClipPath(circleWedgePath(rect, kGaugeValueStart + kGaugeDegreesPerPercent * zone.from,
                                            kGaugeDegreesPerPercent * (upTo - zone.from)));
        painter.setPen(shaded ? strokePen(shade, g) : strokePen(zone.colour, g));
        painter.drawPath(cache.gaugeFigure);
    }
    painter.setClipping(false);

    if (m_shapeGeometry == GeometryDial)
        drawGaugeEndMarker(painter, layout);
    painter.restore();
}

void QVeltraCircleWidget::drawGaugeEndMarker(QPainter& painter, const CircleLayout& layout) const
{
    painter.save();
    const qreal g = layout.gaugeStroke;
    painter.translate(layout.gaugeRect.center());
    painter.rotate(-kGaugeDegreesPerPercent * m_gaugePercent + 34);

    const QPointF at(0, layout.gaugeRect.height() / 2);
    QRadialGradient glow(at, 5);
    glow.setColorAt(0, Qt::white);
    glow.setColorAt(1, QColor(34, 212, 255, 128));
    painter.setBrush(glow);
    painter.setPen(QPen(QColor(0, 0, 0, 0), 1));

    // A halo as wide as the stroke, and on wider strokes brighter rings towards
    // the centre so that the head still reads as a point of light.
    const qreal radius = std::max<qreal>(2.5, g / 2);
    painter.drawEllipse(at, radius, radius);
    if (g > 4)
        painter.drawEllipse(at, radius * 0.66, radius * 0.66);
    if (g > 6)
        painter.drawEllipse(at, radius * 0.33, radius * 0.33);
    painter.restore();
}

void QVeltraCircleWidget::drawDataPanel(QPainter& painter, PaintCache& cache) const
{
    if (m_dataUpperText.isEmpty())
        return;

    painter.save();
    painter.setClipPath(cache.panelClip);

    if (m_shapeGeometry != GeometryDial) {
        const QRectF& band = cache.panelBand;
        QColor clear = m_dataBackColor;
        clear.setAlpha(0);
        QColor strong = m_dataBackColor;
        strong.setAlpha(192);
        QLinearGradient fill(band.center(), band.topLeft());
        fill.setColorAt(0, clear);
        fill.setColorAt(1, strong);
        painter.fillRect(band, fill);
        painter.setPen(QPen(m_dataBackColor, band.height() / 20, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.drawLine(band.topLeft(), band.topRight());
        painter.drawLine(band.bottomLeft(), band.bottomRight());
    }

    painter.setPen(m_shapeColor);
    painter.setFont(cache.upperFont);
    painter.drawText(cache.panelUpper, Qt::AlignHCenter | Qt::AlignBottom, m_dataUpperText);

    painter.setPen(m_dataTextColor);
    painter.setFont(cache.centerFont);
    painter.drawText(cache.panelCenter, Qt::AlignHCenter | Qt::AlignBottom, m_dataCenterText);

    // The unit sits between the ends of the gauge's arc; a long unit on a small
    // gauge is set smaller rather than written over the arc. Finding that size
    // cuts the arc's outline: done once per unit and size, not at every frame.
    PaintCache::Unit& unit = cache.unit;
    if (unit.frame != cache.frameBuilt || unit.text != m_dataLowerText) {
        unit.frame = cache.frameBuilt;
        unit.text = m_dataLowerText;
        unit.font = cache.unitFont;
        unit.rect = fitUnitText(cache.layout, m_shapeGeometry, cache.panelLower, m_dataLowerText, unit.font);
    }
    painter.setFont(unit.font);
    painter.drawText(unit.rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip, m_dataLowerText);

    painter.restore();
}

void QVeltraCircleWidget::drawDemoMark(QPainter& painter, const CircleLayout& layout) const
{
    if (!m_demoMode)
        return;

    painter.save();
    painter.setPen(QPen(QColor(255, 255, 255, 192), 1));
    painter.setFont(gaugeFont(87, int(layout.inner.height()) / 3));
    painter.drawText(layout.inner, Qt::AlignCenter, QStringLiteral("DEMO"));
    painter.restore();
}

void QVeltraCircleWidget::drawStatusWord(QPainter& painter, PaintCache& cache) const
{
    if (m_statusWord.isEmpty())
        return;

    // Across the bottom of the gauge, over the lower ticks of the ring and the
    // open end of the arc, below the data panel's unit line: the panel stays
    // whole whether it is shown or not. Two lines only where they fit there.
    const CircleLayout& layout = cache.layout;
    const QRectF& outer = layout.outer;
    const qreal pad = 2;
    PaintCache::Word& fit = cache.word;
    if (fit.frame != cache.frameBuilt || fit.word != m_statusWord) {
        const qreal third = layout.inner.height() / 3;
        const qreal unitBottom = layout.inner.top() + 2 * third + QFontMetricsF(cache.unitFont).height();
        const qreal minLine = QFontMetricsF(gaugeFont(63, kWordMinPixels)).height();
        const int maxLines = outer.bottom() - unitBottom >= 2 * minLine + pad ? 2 : 1;
        fit.frame = cache.frameBuilt;
        fit.word = m_statusWord;
        fit.font = gaugeFont(63, std::clamp(int(outer.height() * 0.07), kWordMinPixels, kWordMaxPixels));
        fit.lines = fitGaugeWord(m_statusWord, outer.width() - 2 * pad, fit.font, kWordMinPixels, maxLines);
        const QFontMetricsF metrics(fit.font);
        fit.width = 0;
        for (const QString& line : fit.lines)
            fit.width = std::max(fit.width, metrics.horizontalAdvance(line));
        fit.lineHeight = metrics.height();
    }
    if (fit.lines.isEmpty())
        return;

    const qreal lineHeight = fit.lineHeight;
    QRectF box(0, 0, std::min(outer.width(), fit.width + 2 * pad), lineHeight * fit.lines.size() + pad);
    box.moveCenter(QPointF(outer.center().x(), 0));
    box.moveBottom(outer.bottom());

    painter.save();
    // A dark backing keeps the words readable over the ticks under them.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 160));
    painter.drawRoundedRect(box, lineHeight / 3, lineHeight / 3);
    painter.setFont(fit.font);
    painter.setPen(m_shapeColor);
    QRectF line(box.left(), box.top() + pad / 2, box.width(), lineHeight);
    for (const QString& text : fit.lines) {
        painter.drawText(line, Qt::AlignCenter, text);
        line.translate(0, lineHeight);
    }
    painter.restore();
}

void QVeltraCircleWidget::setDemoMode(bool on)
{
    if (m_demoMode == on)
        return;
    m_demoMode = on;
    update();
}
