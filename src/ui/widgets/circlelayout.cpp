/*
 * Derives the nested frames and stroke widths of the circular gauge from the widget size and two
 * thickness percentages. It builds figure outlines, the wide wedge used as a clip, and the stroked
 * gauge track. It also finds where text starts on an outline and splits the value scale into
 * coloured zones. circleLayout's rectangles feed circleFigurePath and gaugeTrackArea, and
 * fitUnitText uses that track to shrink the unit font until the text clears it. For polygons, the
 * geometry value itself is the corner count.
 */
#include "ui/widgets/circlelayout.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPathStroker>
#include <QtMath>

#include <algorithm>

#include "ui/widgets/qveltracirclewidget.h"

namespace {

using W = QVeltraCircleWidget;

QRectF shrunk(const QRectF& rect, qreal by)
{
    // A positive amount shrinks every side by that much; a negative one would grow the rectangle.
    return rect.adjusted(by, by, -by, -by);
}

bool isPolygon(int geometry)
{
    // circleFigurePath draws as many corners as the value itself, so this range is also the range
    // of corner counts it builds.
    return geometry >= W::GeometryPentagon && geometry <= W::GeometryOctagon;
}

} // namespace

bool circleFigureIsSquare(int geometry)
{
    // Only these three fill their whole rectangle; every other value, unknown ones included, is
    // drawn in a square.
    switch (geometry) {
    case W::GeometryEllipse:
    case W::GeometryRectangle:
    case W::GeometryRoundedRectangle:
        return false;
    default:
        return true;
    }
}

QRectF largestCenteredSquare(const QRectF& rect)
{
    // For example, a 200×100 rectangle gives a 100×100 square sharing its centre.
    const qreal side = std::min(rect.width(), rect.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(rect.center());
    return square;
}

CircleLayout circleLayout(const QSize& size, int geometry, int shapeThickness, int gaugeThickness)
{
    CircleLayout l;
    // A widget of 4 px or less in either direction leaves an empty outer rectangle and returns the
    // layout invalid with zero strokes.
    l.outer = QRectF(2, 2, size.width() - 4, size.height() - 4);
    if (l.outer.width() <= 0 || l.outer.height() <= 0)
        return l;

    // m is half the shorter side, and both thicknesses are percentages of it. In a 204×204 widget,
    // outer is 200×200 and m is 100, so a thickness of 10 gives a stroke of 10 and an inset of 5.
    const qreal m = std::min(l.outer.width(), l.outer.height()) / 2;
    l.stroke = m * shapeThickness / 100;
    l.inset = m * 5 / 100;

    // The stroke straddles its path, so pull the path in by half a stroke to keep
    // the whole stroke inside the widget.
    l.shapeRect = shrunk(l.outer, l.stroke / 2);
    l.figureRect = circleFigureIsSquare(geometry) ? largestCenteredSquare(l.shapeRect) : l.shapeRect;
    // This is the inside edge of the shape's stroke. In the example, shapeRect is 190 wide, so
    // inner is 180 wide, and 170 for a polygon after the inset.
    l.inner = shrunk(l.figureRect, l.stroke / 2);
    if (isPolygon(geometry))
        l.inner = shrunk(l.inner, l.inset);

    // This leaves a gap of 3 % of inner's half side between shape and gauge. From an inner of 180
    // the gap is 2.7 px, so gaugeOuter is 174.6 wide, gm is 87.3 and a gauge thickness of 20 gives
    // a stroke of 17.46.
    const QRectF gaugeOuter = shrunk(l.inner, std::min(l.inner.width(), l.inner.height()) / 2 * 0.03);
    const qreal gm = std::min(gaugeOuter.width(), gaugeOuter.height()) / 2;
    l.gaugeStroke = gm * gaugeThickness / 100;
    l.gaugeRect = shrunk(gaugeOuter, l.gaugeStroke / 2);

    // Validity looks only at inner; the gauge rectangle is not checked.
    l.valid = l.inner.width() > 0 && l.inner.height() > 0;
    return l;
}

QPainterPath circleFigurePath(int geometry, const QRectF& rect, qreal cornerRadius, qreal strokeWidth)
{
    QPainterPath path;
    switch (geometry) {
    case W::GeometryEllipse:
        path.addEllipse(rect);
        break;
    case W::GeometrySquare:
        path.addRect(largestCenteredSquare(rect));
        break;
    case W::GeometryRectangle:
        path.addRect(rect);
        break;
    case W::GeometryRoundedRectangle:
        path.addRoundedRect(rect, cornerRadius, cornerRadius, Qt::RelativeSize);
        break;
    case W::GeometryPentagon:
    case W::GeometryHexagon:
    case W::GeometryHeptagon:
    case W::GeometryOctagon: {
        const QRectF square = largestCenteredSquare(rect);
        const QPointF c = square.center();
        const int corners = geometry;
        // A miter reaches half a stroke / cos(180° / corners) beyond its corner.
        const qreal miterExcess = strokeWidth / 2 * (1 / qCos(M_PI / corners) - 1);
        // The radius is clamped at zero, so a very wide stroke collapses the polygon to its centre
        // instead of turning it inside out.
        const qreal r = std::max<qreal>(0, square.width() / 2 - miterExcess);
        // First corner at the top; on screen (y down) growing angles run clockwise.
        for (int i = 0; i < corners; ++i) {
            // For i = 0 the angle is −90°, which puts the first corner straight above the centre
            // because screen y grows downward.
            const qreal a = qDegreesToRadians(-90.0 + 360.0 * i / corners);
            const QPointF p(c.x() + r * qCos(a), c.y() + r * qSin(a));
            if (i == 0)
                path.moveTo(p);
            else
                path.lineTo(p);
        }
        path.closeSubpath();
        break;
    }
    case W::GeometryCircle:
    case W::GeometryDial:
    // Unknown geometry values fall back to the circle.
    default:
        path.addEllipse(largestCenteredSquare(rect));
        break;
    }
    return path;
}

QPainterPath circleWedgePath(const QRectF& frame, qreal startAngle, qreal sweepAngle)
{
    // Each side grows by 30 %, so a 100×100 frame becomes 160×160 around the same centre. arcTo
    // draws a line from the centre to the arc's start, and closeSubpath returns to the centre,
    // closing the pie.
    const qreal dx = frame.width() * 0.3;
    const qreal dy = frame.height() * 0.3;
    const QRectF big = frame.adjusted(-dx, -dy, dx, dy);
    QPainterPath wedge;
    wedge.moveTo(big.center());
    wedge.arcTo(big, startAngle, sweepAngle);
    wedge.closeSubpath();
    return wedge;
}

qreal circleTextStart(const QPainterPath& outline)
{
    // Where an outline begins depends on how Qt builds the figure (3 o'clock for
    // an ellipse, the top-left corner for a rectangle, ...); searching for the top
    // centre treats every figure alike.
    const QRectF bounds = outline.boundingRect();
    const QPointF top(bounds.center().x(), bounds.top());
    // The samples are spaced by path length, 1/720 of the outline apart. The strict < keeps the
    // first sample when two are equally close.
    constexpr int samples = 720;
    qreal best = 0;
    qreal bestDistance = -1;
    for (int i = 0; i < samples; ++i) {
        const qreal t = qreal(i) / samples;
        const qreal d = QLineF(outline.pointAtPercent(t), top).length();
        if (bestDistance < 0 || d < bestDistance) {
            bestDistance = d;
            best = t;
        }
    }
    return best;
}

QVector<GaugeZone> gaugeZones(const QColor& under, const QColor& middle, const QColor& over)
{
    // When low and middle match, the scale is one zone whatever the high colour is. A high zone
    // needs all three colours to differ in the sense tested here.
    if (under == middle)
        return {GaugeZone{0, 100, middle}};
    if (over == middle)
        return {GaugeZone{0, 15, under}, GaugeZone{15, 100, middle}};
    return {GaugeZone{0, 15, under}, GaugeZone{15, 85, middle}, GaugeZone{85, 100, over}};
}

QPainterPath gaugeTrackArea(const CircleLayout& layout, int geometry)
{
    // With no gauge stroke the path is empty, so fitUnitText never sees a collision and keeps the
    // font as given.
    if (layout.gaugeStroke <= 0)
        return QPainterPath();
    QPainterPathStroker stroker;
    stroker.setWidth(layout.gaugeStroke);
    // Flat caps and mitred joins match the miter allowance circleFigurePath makes for polygon
    // corners. The stroke is then cut to the 300° track wedge.
    stroker.setCapStyle(Qt::FlatCap);
    stroker.setJoinStyle(Qt::MiterJoin);
    const QPainterPath stroke
        = stroker.createStroke(circleFigurePath(geometry, layout.gaugeRect, layout.inset, layout.gaugeStroke));
    return stroke.intersected(circleWedgePath(layout.gaugeRect, kGaugeTrackStart, kGaugeTrackSweep));
}

QRectF fitUnitText(const CircleLayout& layout, int geometry, const QRectF& lowerThird, const QString& text,
                   QFont& font)
{
    // Below this the unit would no longer be read at arm's length; the value
    // above it still says what is measured.
    constexpr int kMinimumPixelSize = 7;

    const QPainterPath track = gaugeTrackArea(layout, geometry);
    QRectF rect;
    for (;;) {
        const QFontMetricsF metrics(font);
        QRectF area = lowerThird;
        // The text's top is pushed down by the descent, then it is centred horizontally in the
        // lower third at its own advance width.
        area.setTop(area.top() + metrics.descent());
        const qreal width = metrics.horizontalAdvance(text);
        rect = QRectF(area.center().x() - width / 2, area.top(), width, metrics.height());
        // Each pass remeasures at the current size. A font sized in points reports a pixel size of
        // −1 and leaves on the first pass unchanged.
        if (text.isEmpty() || font.pixelSize() <= kMinimumPixelSize || !track.intersects(rect))
            break;
        // The font shrinks one pixel per pass, so the loop runs at most the distance from the
        // starting size down to 7.
        font.setPixelSize(font.pixelSize() - 1);
    }
    return rect;
}
