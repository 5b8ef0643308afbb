// The gauge: paint time of QVeltraCircleWidget at 400 × 400 for each of its ten
// figures, rendered into a QImage with QWidget::render on the offscreen
// platform. The shape and gauge are kept in an image between paints; a repaint
// with nothing changed only draws that image, the data panel and the icon,
// while a change of the gauge value (every frame of its animation) draws them
// anew. Both are measured.
//
//   build/bench/bench_gauge [paints per figure and case, default 300]

#include "benchsupport.h"
#include "ui/widgets/qveltracirclewidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMetaEnum>
#include <QPainter>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

// The display after an acquisition: full shape, a gauge value in the middle
// zone with all three zone colours distinct, and the data panel.
void showMeasurement(QVeltraCircleWidget& w)
{
    w.setShapeColor(QColor(34, 212, 255));
    w.setGaugeUnderColor(QColor(255, 230, 0));
    w.setGaugeOverColor(QColor(246, 50, 74));
    w.setShapePercent(100);
    w.setGaugePercent(62);
    w.setDataUpperText(QStringLiteral("Dose"));
    w.setDataCenterText(QStringLiteral("123"));
    w.setDataLowerText(QString::fromUtf8("µGy"));
}

// A state without a value: the icon of the state inside the shape.
void showStatus(QVeltraCircleWidget& w)
{
    w.setShapeColor(QColor(34, 212, 255));
    w.setShapePercent(90);
    w.setGaugePercent(-1);
    w.setDataUpperText(QString());
    w.setShowIcon(QVeltraCircleWidget::IconAdjustment);
}

double paintMs(QVeltraCircleWidget& w, QImage& target)
{
    QElapsedTimer t;
    t.start();
    w.render(&target);
    return t.nsecsElapsed() / 1e6;
}

struct Row
{
    double cached = 0, cachedP90 = 0;
    double changed = 0, changedP90 = 0;
};

Row measure(QVeltraCircleWidget& w, int paints, bool changeGauge)
{
    QImage target(w.size(), QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    for (int i = 0; i < 5; ++i) // fonts, icon and cache made once, not counted
        paintMs(w, target);

    std::vector<double> cached, changed;
    for (int i = 0; i < paints; ++i)
        cached.push_back(paintMs(w, target));
    for (int i = 0; i < paints; ++i) {
        // A step of an animation: the value moves by one, the cache is redrawn.
        if (changeGauge)
            w.setGaugePercent(61 + i % 2);
        else
            w.setShapePercent(89 + i % 2);
        changed.push_back(paintMs(w, target));
    }
    if (!qEnvironmentVariableIsEmpty("KRIX_BENCH_DUMP"))
        target.save(qEnvironmentVariable("KRIX_BENCH_DUMP") + QStringLiteral("/gauge-%1-%2.png")
                                                                  .arg(int(w.shapeGeometry()))
                                                                  .arg(changeGauge ? "value" : "state"));
    return {Bench::median(cached), Bench::quantile(cached, 0.9), Bench::median(changed), Bench::quantile(changed, 0.9)};
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    Bench::isolateSettings(dir);
    QApplication app(argc, argv);
    const int paints = argc > 1 ? QString(argv[1]).toInt() : 300;

    Bench::printLoad();
    std::printf("Gauge 400 x 400, QWidget::render into a QImage, median (p90) of %d paints, ms\n", paints);
    std::printf("  %-26s | %-29s | %-29s\n", "", "with a value and data panel", "with a state icon, no value");
    std::printf("  %-26s | %13s %15s | %13s %15s\n", "figure", "cached", "value changed", "cached", "shape changed");
    const QMetaEnum figures = QMetaEnum::fromType<QVeltraCircleWidget::VeltraGeometry>();
    for (int g = 0; g <= 9; ++g) {
        QVeltraCircleWidget w;
        w.resize(400, 400);
        w.setShapeGeometry(QVeltraCircleWidget::VeltraGeometry(g));
        showMeasurement(w);
        const Row value = measure(w, paints, true);
        showStatus(w);
        const Row status = measure(w, paints, false);
        std::printf("  %d %-24s | %6.3f (%5.3f) %7.3f (%5.3f) | %6.3f (%5.3f) %7.3f (%5.3f)\n", g,
                    figures.valueToKey(g), value.cached, value.cachedP90, value.changed, value.changedP90,
                    status.cached, status.cachedP90, status.changed, status.changedP90);
    }
    return 0;
}
