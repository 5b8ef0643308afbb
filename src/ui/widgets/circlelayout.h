#pragma once

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QSize>
#include <QVector>

// Where the layers of the circular gauge go in a widget of a given size. Every
// rectangle is in widget coordinates; each layer only reads the ones it needs.
struct CircleLayout
{
    bool valid = false;     // false when the widget is too small to draw anything
    QRectF outer;           // the widget less a 2 px margin: frame of the icon
    qreal stroke = 0;       // width of the shape's stroke
    qreal inset = 0;        // how much thinner the progress stroke is than the track
    QRectF shapeRect;       // outer shrunk to the stroke's centre line; frame of the progress wedge
    QRectF figureRect;      // what the shape's figure is drawn on (square for the round figures)
    QRectF inner;           // inside edge of the shape: frame of the gauge and the data panel
    qreal gaugeStroke = 0;  // width of the gauge's stroke
    QRectF gaugeRect;       // the gauge stroke's centre line
};

CircleLayout circleLayout(const QSize& size, int geometry, int shapeThickness, int gaugeThickness);

// Circle, square, the polygons and the dial are drawn in a square.
bool circleFigureIsSquare(int geometry);
QRectF largestCenteredSquare(const QRectF& rect);

// The outline of a figure on `rect`, running clockwise. The dial's outline is its
// ring's centre circle. `cornerRadius` only matters for the rounded rectangle.
// `strokeWidth` is the width of the mitred pen the outline will be stroked with:
// a polygon's corners are pulled in so that the miter tips stay inside `rect`
// grown by half a stroke, as the sides do.
QPainterPath circleFigurePath(int geometry, const QRectF& rect, qreal cornerRadius, qreal strokeWidth = 0);

// A pie around the centre of `frame`, on a rectangle 30 % larger than `frame` on
// every side so that a clip with it never cuts into a stroke drawn on `frame`.
// Angles in degrees, counter-clockwise from 3 o'clock as in QPainter::drawArc.
QPainterPath circleWedgePath(const QRectF& frame, qreal startAngle, qreal sweepAngle);

// Fraction of the outline's length at its top centre: where the shape text starts.
qreal circleTextStart(const QPainterPath& outline);

// One coloured stretch of the gauge value, in percent of the full scale.
struct GaugeZone
{
    int from = 0;
    int to = 0;
    QColor colour;
};

// The zones the gauge value is split into for these colours: a low zone only when
// the low colour differs from the middle one, a high zone only when both differ.
QVector<GaugeZone> gaugeZones(const QColor& under, const QColor& middle, const QColor& over);

// The area the gauge's track covers: the figure stroked at the gauge's width,
// cut to the track's 300° wedge.
QPainterPath gaugeTrackArea(const CircleLayout& layout, int geometry);

// The unit line of the data panel: `font` comes in at its full size and leaves
// made small enough that `text`, centred at the top of `lowerThird`, keeps clear
// of the gauge's track (down to a legible minimum). Returns the text's rectangle.
QRectF fitUnitText(const CircleLayout& layout, int geometry, const QRectF& lowerThird, const QString& text,
                   QFont& font);

// Angles of the gauge: a 300° track open at the bottom, and the value running
// 2° inside it on both ends.
constexpr qreal kGaugeTrackStart = 240.0;
constexpr qreal kGaugeTrackSweep = -300.0;
constexpr qreal kGaugeValueStart = 238.0;
constexpr qreal kGaugeDegreesPerPercent = -2.96;
