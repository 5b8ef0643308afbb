// The gauge: paint time of QVeltraCircleWidget at 400 × 400 for each of its ten
// figures, rendered into a QImage with QWidget::render on the offscreen
// platform. Measured: a repaint with nothing changed; a step of the gauge
// value alone; a frame of the animation after an image (the gauge value and
// the centre value both step); with a state icon and no value, a repaint
// with nothing changed and a step of the shape's progress. Then the whole
// animation after an image, frame by frame as its out-circular curve runs, as
// the sum of its paints: what one acquisition costs the window thread here.
//
//   build/bench/bench_gauge [paints per figure and case, default 300] [figure 0-9, default all]

#include "benchsupport.h"
#include "ui/widgets/qveltracirclewidget.h"

#include <QApplication>
#include <QEasingCurve>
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

struct Figures
{
    double median = 0, p90 = 0;
};

Figures figures(const std::vector<double>& v)
{
    return {Bench::median(v), Bench::quantile(v, 0.9)};
}

enum class Step { Nothing, Gauge, Frame, Shape };

Figures measure(QVeltraCircleWidget& w, QImage& target, int paints, Step step)
{
    for (int i = 0; i < 5; ++i) // fonts, icon and layers made once, not counted
        paintMs(w, target);
    std::vector<double> times;
    for (int i = 0; i < paints; ++i) {
        switch (step) {
        case Step::Nothing:
            break;
        case Step::Gauge:
            w.setGaugePercent(61 + i % 2);
            break;
        case Step::Frame:
            // Both animations step in the same tick and are painted together.
            w.setGaugePercent(61 + i % 2);
            w.setCenterValueAsInt(122 + i % 2);
            break;
        case Step::Shape:
            w.setShapePercent(89 + i % 2);
            break;
        }
        times.push_back(paintMs(w, target));
    }
    return figures(times);
}

// The animation after an image from a rest value to a dose: every frame of a
// 1 s out-circular curve at 60 Hz, painted. Returns the sum of the paints, ms.
double animation(QVeltraCircleWidget& w, QImage& target, int fromValue, int toValue, int fromPercent, int toPercent)
{
    const QEasingCurve curve(QEasingCurve::OutCirc);
    constexpr int frames = 60;
    double total = 0;
    for (int f = 1; f <= frames; ++f) {
        const qreal k = curve.valueForProgress(qreal(f) / frames);
        w.setGaugePercent(fromPercent + qRound(k * (toPercent - fromPercent)));
        w.setCenterValueAsInt(fromValue + qRound(k * (toValue - fromValue)));
        total += paintMs(w, target);
    }
    return total;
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
    const int only = argc > 2 ? QString(argv[2]).toInt() : -1;

    Bench::printLoad();
    std::printf("Gauge 400 x 400, QWidget::render into a QImage, median (p90) of %d paints, ms\n", paints);
    std::printf("  %-26s | %-45s | %-29s\n", "", "with a value and the data panel",
                "with a state icon, no value");
    std::printf("  %-26s | %13s %15s %15s | %13s %15s\n", "figure", "cached", "value step", "frame",
                "cached", "shape step");
    const QMetaEnum names = QMetaEnum::fromType<QVeltraCircleWidget::VeltraGeometry>();
    std::vector<double> animations;
    for (int g = 0; g <= 9; ++g) {
        if (only >= 0 && g != only)
            continue;
        QVeltraCircleWidget w;
        w.setStartupTourSkipped(true);
        w.resize(400, 400);
        w.setShapeGeometry(QVeltraCircleWidget::VeltraGeometry(g));
        QImage target(w.size(), QImage::Format_ARGB32_Premultiplied);
        target.fill(Qt::transparent);

        showMeasurement(w);
        const Figures cached = measure(w, target, paints, Step::Nothing);
        const Figures gauge = measure(w, target, paints, Step::Gauge);
        const Figures frame = measure(w, target, paints, Step::Frame);
        if (!qEnvironmentVariableIsEmpty("KRIX_BENCH_DUMP"))
            target.save(qEnvironmentVariable("KRIX_BENCH_DUMP") + QStringLiteral("/gauge-%1-value.png").arg(g));
        // Twice, the first to make what is kept: the median of five after that.
        std::vector<double> runs;
        for (int i = 0; i < 6; ++i) {
            const double ms = animation(w, target, 0, 123, -1, 62);
            if (i > 0)
                runs.push_back(ms);
        }
        animations.push_back(Bench::median(runs));

        showStatus(w);
        const Figures state = measure(w, target, paints, Step::Nothing);
        const Figures shape = measure(w, target, paints, Step::Shape);
        if (!qEnvironmentVariableIsEmpty("KRIX_BENCH_DUMP"))
            target.save(qEnvironmentVariable("KRIX_BENCH_DUMP") + QStringLiteral("/gauge-%1-state.png").arg(g));
        std::printf("  %d %-24s | %6.3f (%5.3f) %7.3f (%5.3f) %7.3f (%5.3f) | %6.3f (%5.3f) %7.3f (%5.3f)\n", g,
                    names.valueToKey(g), cached.median, cached.p90, gauge.median, gauge.p90, frame.median, frame.p90,
                    state.median, state.p90, shape.median, shape.p90);
    }
    std::printf("\nThe animation after an image (0 -> 123, gauge hidden -> 62 %%, 60 frames): paint time summed, "
                "median of 5, ms\n");
    int i = 0;
    for (int g = 0; g <= 9; ++g) {
        if (only >= 0 && g != only)
            continue;
        std::printf("  %d %-24s %8.2f\n", g, names.valueToKey(g), animations[size_t(i++)]);
    }
    return 0;
}
