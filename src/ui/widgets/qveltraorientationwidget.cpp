/*
 * Shows where the sensors sit as a picture over an optional head, lets a left click on a plate
 * choose that position, and at start-up runs a short tour that fades through the four positions
 * before settling. Pictures are decoded lazily and shared by the whole process. The clickable
 * plate areas come from each plate's opaque pixels, scaled to the widget, and are cached per
 * widget size. Every change of the shown position goes through showPosition, which restarts one
 * fade of the sensorOpacity property. A watcher started 2.5 s after construction keeps an NFO file
 * count that can be painted in a corner, beside an optional demo caption.
 */
#include "ui/widgets/qveltraorientationwidget.h"

#include <QDir>
#include <QEasingCurve>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSvgRenderer>
#include <QTimer>


namespace {

// Indexed by SensorOrientation; entry 0 has no file, so it loads as a null image and nothing is
// drawn for it.
const char* const sensorFiles[QVeltraOrientationWidget::Count] = {
    nullptr,
    ":/Resources/Orientation/Sensor top.png",
    ":/Resources/Orientation/Sensor bottom.png",
    ":/Resources/Orientation/Sensor left.png",
    ":/Resources/Orientation/Sensor right.png",
};

const char* const plateFiles[QVeltraOrientationWidget::Count] = {
    nullptr,
    ":/Resources/Orientation/Plate top.png",
    ":/Resources/Orientation/Plate bottom.png",
    ":/Resources/Orientation/Plate left.png",
    ":/Resources/Orientation/Plate right.png",
};

// Index 0 has no file and loads as a null image.
const char* const backgroundFiles[QVeltraOrientationWidget::Count] = {
    nullptr,
    ":/Resources/Orientation/Head human.png",
    ":/Resources/Orientation/Head dog.png",
    ":/Resources/Orientation/Head cat.png",
    ":/Resources/Orientation/Head rabbit.png",
};

const char* const humanHeadSvg = ":/Resources/Orientation/Head human.svg";

// A null path gives a null image, which the painting and bounds code skip.
QImage loadImage(const char* path)
{
    return path ? QImage(QString::fromLatin1(path)) : QImage();
}

// The pictures never change: they are decoded once in the process, when they
// are first needed (the first paint, click or size), not while the window is
// being built.
struct Pictures
{
    QImage sensors[QVeltraOrientationWidget::Count];
    QImage plates[QVeltraOrientationWidget::Count];
    // Empty when the plate is null or fully transparent, so that position gets no hit area.
    QRect plateBounds[QVeltraOrientationWidget::Count]; // opaque part of each plate, in its pixels

    Pictures()
    {
        for (int i = 0; i < QVeltraOrientationWidget::Count; ++i) {
            sensors[i] = loadImage(sensorFiles[i]);
            plates[i] = loadImage(plateFiles[i]);
            plateBounds[i] = QVeltraOrientationWidget::opaqueBounds(plates[i]);
        }
    }
};

// A function-local static, built on the first call only; C++ makes that first construction safe
// even if two threads get here at once.
const Pictures& pictures()
{
    static const Pictures shared;
    return shared;
}

// Head pictures only when shown (the human head is drawn from its SVG).
const QImage& headPicture(int background)
{
    static QImage decoded[QVeltraOrientationWidget::Count];
    static bool tried[QVeltraOrientationWidget::Count] = {};
    if (!tried[background]) {
        tried[background] = true;
        decoded[background] = loadImage(backgroundFiles[background]);
    }
    return decoded[background];
}

// Guards each array lookup that uses a value from outside, such as a property write or a
// command-line value.
bool inRange(int value)
{
    return value >= 0 && value < QVeltraOrientationWidget::Count;
}

} // namespace

QVeltraOrientationWidget::QVeltraOrientationWidget(QWidget* parent)
    : QWidget(parent)
{
    // Queued connections and signal spies see the signal arguments by these names.
    qRegisterMetaType<SensorOrientation>("SensorOrientation");
    qRegisterMetaType<Background>("Background");

    setToolTip(toolTipText(OrientationNone));

    // The tour starts after 250 ms. The folder watcher starts after 2.5 s, so it does not compete
    // with the window being built.
    QTimer::singleShot(250, this, &QVeltraOrientationWidget::startupTest);
    QTimer::singleShot(2500, this, &QVeltraOrientationWidget::startWatcher);
}

QVeltraOrientationWidget::~QVeltraOrientationWidget() = default;

void QVeltraOrientationWidget::changeEvent(QEvent* event)
{
    // Re-translates the tooltip for the position currently asked for.
    if (event->type() == QEvent::LanguageChange)
        setToolTip(toolTipText(sensorOrientation()));
    QWidget::changeEvent(event);
}

QString QVeltraOrientationWidget::toolTipText(SensorOrientation orientation)
{
    switch (orientation) {
    case OrientationUp:
        return tr("Sensors position is up.");
    case OrientationDown:
        return tr("Sensors position is down.");
    case OrientationLeft:
        return tr("Sensors position is left of the patient.");
    case OrientationRight:
        return tr("Sensors position is right of the patient.");
    case OrientationNone:
        break;
    }
    // OrientationNone and any value outside the enum give the neutral text.
    return tr("...");
}

// Any other code, negative ones included, gives SensorPositions, which paints no head.
QVeltraOrientationWidget::Background QVeltraOrientationWidget::backgroundForHeadMode(int headMode)
{
    switch (headMode) {
    case 0:
        return HumanHead;
    case 110:
        return DogHead;
    case 111:
        return CatHead;
    case 112:
        return RabbitHead;
    default:
        return SensorPositions;
    }
}

// The tour order is Up, Left, Down, Right, then None, which ends it.
QVeltraOrientationWidget::SensorOrientation QVeltraOrientationWidget::nextTourOrientation(
    SensorOrientation orientation)
{
    switch (orientation) {
    case OrientationNone:
        return OrientationUp;
    case OrientationUp:
        return OrientationLeft;
    case OrientationLeft:
        return OrientationDown;
    case OrientationDown:
        return OrientationRight;
    case OrientationRight:
        break;
    }
    return OrientationNone;
}

// Scans every pixel for a non-zero alpha, after converting to ARGB32 so that each scanline can be
// read as QRgb values. An image without alpha counts as fully opaque. For example, a 100×50 image
// whose visible pixels span x 10–19 and y 5–9 gives QRect(10, 5, 10, 5).
QRect QVeltraOrientationWidget::opaqueBounds(const QImage& image)
{
    if (image.isNull())
        return QRect();
    if (!image.hasAlphaChannel())
        return image.rect();
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    int left = argb.width(), right = -1, top = argb.height(), bottom = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (right < 0)
        return QRect();
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// Plain integer scaling that truncates. Continuing the example, (10, 5, 10, 5) in a 100×50 image
// on a 200×100 widget gives (20, 10, 20, 10). An empty image size returns an empty rect before any
// division by zero.
QRect QVeltraOrientationWidget::scaleArea(const QRect& area, const QSize& imageSize, const QSize& target)
{
    if (area.isEmpty() || imageSize.isEmpty())
        return QRect();
    const int w = target.width(), h = target.height();
    const int iw = imageSize.width(), ih = imageSize.height();
    return QRect(area.x() * w / iw, area.y() * h / ih, area.width() * w / iw, area.height() * h / ih);
}

int QVeltraOrientationWidget::countNfoFiles(const QString& folder)
{
    return NfoWatcher::countNfoFiles(folder);
}

// A const method that refills the cached areas only when the widget size differs from the size
// they were made for.
void QVeltraOrientationWidget::computeHitAreas() const
{
    // The alpha bounds never change; only their scaling to the widget does.
    if (m_hitAreasSize == size())
        return;
    const Pictures& p = pictures();
    for (int i = 0; i < Count; ++i)
        m_hitAreas[i] = i == OrientationNone ? QRect() : scaleArea(p.plateBounds[i], p.plates[i].size(), size());
    m_hitAreasSize = size();
}

QRect QVeltraOrientationWidget::hitArea(SensorOrientation orientation) const
{
    computeHitAreas();
    return inRange(orientation) ? m_hitAreas[orientation] : QRect();
}

// Where areas overlap, the lowest index wins. The empty rect of OrientationNone never contains a
// point.
QVeltraOrientationWidget::SensorOrientation QVeltraOrientationWidget::orientationAt(const QPoint& position) const
{
    computeHitAreas();
    for (int i = 0; i < Count; ++i) {
        if (m_hitAreas[i].contains(position))
            return SensorOrientation(i);
    }
    return OrientationNone;
}

// Emits and repaints on every call, equal values included, so a running fade signals once per
// frame.
void QVeltraOrientationWidget::setSensorOpacity(qreal opacity)
{
    m_opacity = opacity;
    emit sensorOpacityChanged(opacity);
    update();
}

// An out-of-range value is ignored. A valid one is emitted even when it is unchanged.
void QVeltraOrientationWidget::setBackground(Background background)
{
    if (!inRange(background))
        return;
    m_background = background;
    emit backgroundChanged(background);
    update();
}

void QVeltraOrientationWidget::setHeadMode(int headMode)
{
    setBackground(backgroundForHeadMode(headMode));
}

void QVeltraOrientationWidget::setSensorOrientation(SensorOrientation orientation)
{
    // Values come from the command line and the property system as well: an
    // unknown one must not index the picture arrays.
    if (!inRange(orientation))
        return;
    if (orientation == m_orientation) {
        // Asked for again while the tour shows another position: show it.
        if (m_shown != orientation)
            showPosition(orientation);
        return;
    }
    applyOrientation(orientation);
}

// The new value is stored and announced before the tooltip and log text are set, and the picture
// is shown last.
void QVeltraOrientationWidget::applyOrientation(SensorOrientation orientation)
{
    m_orientation = orientation;
    emit sensorOrientationChanged(orientation);

    const QString text = toolTipText(orientation);
    setToolTip(text);
    emit logText(text);
    // A choice ends the tour: the picture shows what was asked for from now on
    // (the tour's next step finds the choice and settles on it).
    showPosition(orientation);
}

// The opacity drops to 0 at once, so the new picture starts invisible. OrientationNone shows no
// sensor, at full opacity and with no fade. DeleteWhenStopped frees each animation once it ends.
void QVeltraOrientationWidget::showPosition(SensorOrientation orientation)
{
    m_shown = orientation;
    // A fade still running would fight the new one over the opacity.
    if (m_fade)
        m_fade->stop();
    setSensorOpacity(0.0);

    if (orientation == OrientationNone) {
        setSensorOpacity(1.0);
        return;
    }
    auto* fade = new QPropertyAnimation(this, "sensorOpacity", this);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(m_fadeDuration);
    fade->setEasingCurve(QEasingCurve::OutCirc);
    m_fade = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// Each step shows the next position and calls itself again after one fade. Traced through: None→Up
// sets 250 ms, then Left, Down and Right follow; from Right the duration goes back to 500 ms, None
// is shown and the tour finishes.
void QVeltraOrientationWidget::startupTest()
{
    // Stops a second call from running the tour again after it is over.
    if (m_tourOver)
        return;
    // Only a picture: the position asked for is not touched, and once one is
    // asked for (by the host or a click) the tour ends.
    if (!m_startupTourSkipped && m_orientation == OrientationNone) {
        const SensorOrientation current = shownOrientation();
        const SensorOrientation next = nextTourOrientation(current);
        // The tour runs at twice the usual pace; the last step restores it.
        if (current == OrientationNone)
            m_fadeDuration = 250;
        else if (current == OrientationRight)
            m_fadeDuration = 500;
        showPosition(next);
        if (next != OrientationNone) {
            QTimer::singleShot(m_fadeDuration, this, &QVeltraOrientationWidget::startupTest);
            return;
        }
    }
    finishTour();
}

// Applies the head mode kept for start-up. It chooses Up when nothing was asked for, otherwise it
// makes sure the picture matches the choice.
void QVeltraOrientationWidget::finishTour()
{
    m_tourOver = true;
    m_fadeDuration = 500;
    setHeadMode(m_startupHeadMode);
    if (m_orientation == OrientationNone)
        setSensorOrientation(OrientationUp);
    else if (m_shown != m_orientation)
        showPosition(sensorOrientation());
}

// The guard also keeps the counted connection from being made twice.
void QVeltraOrientationWidget::startWatcher()
{
    // The watcher follows the folder through deletions and hand-overs.
    if (m_watcher.isStarted())
        return;
    connect(&m_watcher, &NfoWatcher::counted, this, [this](const QString&, int count) {
        m_nfoCount = count;
        update();
    });
    m_watcher.start();
}

void QVeltraOrientationWidget::setWatchedFolder(const QString& folder)
{
    m_watcher.setFolder(folder);
}

void QVeltraOrientationWidget::setDemoMode(bool on)
{
    if (m_demoMode == on)
        return;
    m_demoMode = on;
    update();
}

void QVeltraOrientationWidget::setNfoCountShown(bool shown)
{
    if (m_nfoCountShown == shown)
        return;
    m_nfoCountShown = shown;
    update();
}

// Counts at once and overwrites the watcher's last count until its next signal.
void QVeltraOrientationWidget::twainNFOCountUpdate(const QString& path)
{
    m_nfoCount = countNfoFiles(path);
    update();
}

// A new position is chosen; clicking the chosen one while the tour shows another only shows it
// again.
void QVeltraOrientationWidget::mousePressEvent(QMouseEvent* event)
{
    // The main window drags itself by presses anywhere on it, this widget included.
    event->ignore();
    if (event->button() != Qt::LeftButton)
        return;
    const SensorOrientation hit = orientationAt(event->pos());
    if (hit != OrientationNone && hit != m_orientation)
        applyOrientation(hit);
    else if (hit != OrientationNone && hit != m_shown)
        showPosition(hit);
}

void QVeltraOrientationWidget::resizeEvent(QResizeEvent* event)
{
    // The areas follow the size when next asked for.
    QWidget::resizeEvent(event);
}

// Nothing is drawn when the size is zero or less, for example demo text on a widget under 3 px
// tall, where r.height() / 3 is 0.
void QVeltraOrientationWidget::drawCaption(QPainter& painter, const QRect& rect, int pixelSize, const QString& text,
                                           int flags)
{
    if (pixelSize <= 0)
        return;
    QFont font = painter.font();
    font.setPixelSize(pixelSize);
    font.setFamily(QStringLiteral("Segoe UI"));
    font.setWeight(87);
    painter.setFont(font);
    painter.setPen(QColor(255, 255, 255, 192));
    painter.drawText(rect, flags, text);
}

// Layers go bottom to top: head, faint plate areas, the fading sensor picture, then captions.
void QVeltraOrientationWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRect r = rect();

    // The head is inset by a tenth of the width on each side. Only the human head gets a lazily
    // created SVG renderer; the other heads, or a renderer that fails to load, fall back to the
    // decoded picture.
    if (m_background != SensorPositions) {
        const int margin = r.width() / 10;
        const QRect head = r.adjusted(margin, 0, -margin, 0);
        if (m_background == HumanHead && !m_renderers[HumanHead])
            m_renderers[HumanHead] = new QSvgRenderer(QString::fromLatin1(humanHeadSvg), this);
        QSvgRenderer* renderer = m_renderers[m_background];
        if (renderer && renderer->isValid())
            renderer->render(&painter, QRectF(head));
        else if (!headPicture(m_background).isNull())
            painter.drawImage(head, headPicture(m_background));
    }

    computeHitAreas();
    painter.save();
    painter.setPen(QPen(QColor(255, 255, 255, 0), 1));
    painter.setBrush(QColor(255, 255, 255, 20));
    // Starts past OrientationNone and leaves out the plate being shown, which the sensor picture
    // covers.
    for (int i = OrientationUp; i < Count; ++i) {
        if (i != m_shown)
            painter.drawRoundedRect(m_hitAreas[i], 5, 5, Qt::AbsoluteSize);
    }
    painter.restore();

    // The opacity stays set, so the captions below also follow the fade.
    painter.setOpacity(m_opacity);
    const QImage& sensor = pictures().sensors[m_shown];
    if (!sensor.isNull())
        painter.drawImage(r, sensor);

    if (m_demoMode)
        drawCaption(painter, r, r.height() / 3, QStringLiteral("MODE"), Qt::AlignCenter);
    if (m_nfoCountShown)
        drawCaption(painter, r, r.height() / 4, QStringLiteral("%1").arg(m_nfoCount),
                    Qt::AlignRight | Qt::AlignBottom);
}
