// Draws the round status gauge in each of its states, the way the main window
// shows it on its panel, so that every state can be checked by eye:
//   krixgaugegallery [--base DIR] [--lang CODE] [--prefix TEXT] OUTPUT_FOLDER
// Writes one picture per state (<prefix><state>.png: the panel of a window of
// the default width with the gauge and the state's name) and <prefix>all.png,
// all of them on one 1280 x 800 sheet. The gauge is driven as the program
// drives it: hardware statuses through its statusChanged slot, an image's value
// through the calls the main window makes after an acquisition.
#include "core/applicationidentity.h"
#include "core/basedirectoryoverride.h"
#include "core/hardwarestatus.h"
#include "core/qveltrahelper.h"
#include "core/windowlayout.h"
#include "ui/applicationstyle.h"
#include "ui/widgets/qveltracirclewidget.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Passed unchanged to all three WindowLayout calls in tile.
constexpr int kRoundFigure = 9;
constexpr int kSheetWidth = 1280;
constexpr int kSheetHeight = 800;
constexpr int kColumns = 5;

// One stored acquisition: exposure picks the exposure labels and colour over the dose ones, value
// goes to the centre and percent to the gauge arc.
struct Image
{
    bool exposure;
    int value;
    int percent;
};

// The calls the main window makes when an acquisition is stored.
void showImage(QVeltraCircleWidget& gauge, const Image& image)
{
    gauge.setDataUpperText(image.exposure ? QStringLiteral("IXO") : QStringLiteral("DAP"));
    gauge.setDataLowerText(image.exposure ? QStringLiteral("%") : QStringLiteral("mGy.cm") + QChar(0x00B2));
    gauge.setDataBackColor(image.exposure ? QColor(255, 184, 0) : QColor(34, 212, 255));
    gauge.setGaugeColor(Qt::white);
    gauge.setGaugeUnderColor(Qt::white);
    gauge.setGaugeOverColor(Qt::white);
    // Both values are animated as in the main window; settle waits for these animations before the
    // grab.
    gauge.animateCenterValue(image.value);
    gauge.animateGaugePercent(image.percent);
}

struct State
{
    QString name;    // in the file name
    QString caption; // beside the gauge
    std::function<void(QVeltraCircleWidget&)> drive;
};

// The list is copied into a vector because the initializer_list does not outlive this call; the
// returned driver replays the statuses in order through statusChanged.
std::function<void(QVeltraCircleWidget&)> statuses(std::initializer_list<hardwareStatus> list)
{
    const std::vector<hardwareStatus> all(list);
    return [all](QVeltraCircleWidget& gauge) {
        for (hardwareStatus s : all)
            gauge.statusChanged(s);
    };
}

// Each image state first passes through Armed, Acquiring and Acquired, then shows the image, then
// replays any extra statuses, such as Error in the last state.
std::function<void(QVeltraCircleWidget&)> armedThenImage(const Image& image,
                                                         std::initializer_list<hardwareStatus> after = {})
{
    const std::vector<hardwareStatus> then(after);
    return [image, then](QVeltraCircleWidget& gauge) {
        for (hardwareStatus s : {Armed, Acquiring, Acquired})
            gauge.statusChanged(s);
        showImage(gauge, image);
        for (hardwareStatus s : then)
            gauge.statusChanged(s);
    };
}

// Each status state is reached from a preceding status; first-Error and Error differ only in what
// comes before the Error. Dose images run from 8 to 100 percent of the arc, and the exposure image
// uses 64 for both value and percent.
std::vector<State> states()
{
    const Image lowDose{false, 12, 8};
    const Image midDose{false, 96, 50};
    const Image highDose{false, 183, 92};
    const Image fullDose{false, 240, 100};
    const Image exposure{true, 64, 64};
    return {
        {QStringLiteral("start"), QStringLiteral("At start"), statuses({})},
        {QStringLiteral("Detecting"), QStringLiteral("Detecting"), statuses({Detecting})},
        {QStringLiteral("Detected"), QStringLiteral("Detected"), statuses({Detecting, Detected})},
        {QStringLiteral("Flashing"), QStringLiteral("Flashing"), statuses({Detected, Flashing})},
        {QStringLiteral("Flashed"), QStringLiteral("Flashed"), statuses({Flashing, Flashed})},
        {QStringLiteral("ReadAdvancedFlash"), QStringLiteral("Read advanced flash"), statuses({Flashed, ReadAdvancedFlash})},
        {QStringLiteral("Reserving"), QStringLiteral("Reserving"), statuses({Flashed, Reserving})},
        {QStringLiteral("Reserved"), QStringLiteral("Reserved"), statuses({Reserving, Reserved})},
        {QStringLiteral("Arming"), QStringLiteral("Arming"), statuses({Reserved, Arming})},
        {QStringLiteral("Armed"), QStringLiteral("Armed"), statuses({Arming, Armed})},
        {QStringLiteral("Acquiring"), QStringLiteral("Acquiring"), statuses({Armed, Acquiring})},
        {QStringLiteral("Acquired"), QStringLiteral("Acquired"), statuses({Armed, Acquiring, Acquired})},
        {QStringLiteral("InSetup"), QStringLiteral("In setup"), statuses({Armed, InSetup})},
        {QStringLiteral("NoSpace"), QStringLiteral("No space"), statuses({Detected, NoSpace})},
        {QStringLiteral("NoHardware"), QStringLiteral("No hardware"), statuses({Detecting, NoHardware})},
        {QStringLiteral("HardwareChanged"), QStringLiteral("Hardware changed"), statuses({Armed, HardwareChanged})},
        {QStringLiteral("Watchdog"), QStringLiteral("Watchdog"), statuses({Armed, Watchdog})},
        {QStringLiteral("first-Error"), QStringLiteral("First error (delay)"), statuses({Flashing, Error})},
        {QStringLiteral("Error"), QStringLiteral("Error"), statuses({Armed, Error})},
        {QStringLiteral("dose-low"), QStringLiteral("Dose, low"), armedThenImage(lowDose)},
        {QStringLiteral("dose-mid"), QStringLiteral("Dose, mid"), armedThenImage(midDose)},
        {QStringLiteral("dose-high"), QStringLiteral("Dose, high"), armedThenImage(highDose)},
        {QStringLiteral("dose-full"), QStringLiteral("Dose, full scale"), armedThenImage(fullDose)},
        {QStringLiteral("exposure"), QStringLiteral("Exposure"), armedThenImage(exposure)},
        {QStringLiteral("Error-after-image"), QStringLiteral("Error after an image"), armedThenImage(highDose, {Error})},
    };
}

// Lets the gauge's animations run to their end.
void settle(QVeltraCircleWidget& gauge)
{
    QElapsedTimer timer;
    timer.start();
    // Polls until no QPropertyAnimation child remains, handling events in 20 ms slices, but gives
    // up after 3 s so an endless animation cannot hang the run; the grab then shows whatever frame
    // was reached.
    while (!gauge.findChildren<QPropertyAnimation*>().isEmpty() && timer.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// The main window's panel at its default width, the gauge where the window puts
// it and the state's name beside it.
QImage tile(const State& state, const QSize& size)
{
    QWidget window;
    // These object names let style rules that select the main window and its central widget apply
    // to this panel as well.
    window.setObjectName(QStringLiteral("NEV5WClass"));
    window.setFixedSize(size);
    auto* panel = new QWidget(&window);
    panel->setObjectName(QStringLiteral("centralWidget"));
    panel->setGeometry(window.rect());

    // The layout is computed for a window of the default width and its matching height, not for
    // the tile; only its gauge rectangle is used.
    const int width = WindowLayout::baseWidth(kRoundFigure);
    const WindowLayout layout = WindowLayout::compute(width, WindowLayout::heightForWidth(width, kRoundFigure),
                                                      kRoundFigure);
    auto* gauge = new QVeltraCircleWidget(panel);
    gauge->setStartupTourSkipped(true);
    // Zero duration and a skipped startup tour keep the picture from depending on timing.
    gauge->setAnimationDuration(0);
    gauge->setGeometry(layout.gauge);

    auto* caption = new QLabel(state.caption, panel);
    // The caption fills the tile to the right of the gauge, starting 10 px after it and ending 4
    // px short of the tile's edge.
    caption->setGeometry(layout.gauge.right() + 10, layout.gauge.top(), size.width() - layout.gauge.right() - 14,
                         layout.gauge.height());
    caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    caption->setWordWrap(true);

    window.show();
    // Each state starts from a fresh process as far as the gauge can tell:
    // whether an Error is the first one depends on what came before.
    QVeltraCircleWidget::resetSharedState();
    // Order matters: show, reset the shared state, drive, settle, then grab.
    state.drive(*gauge);
    settle(*gauge);
    return window.grab().toImage();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ApplicationIdentity::set();
    QStringList args = app.arguments().mid(1);
    QString language = QStringLiteral("en");
    QString prefix = QStringLiteral("gauge-");
    // Options are taken in pairs from the front until the first argument that does not start with
    // "--"; an unknown option is skipped together with its value.
    while (!args.isEmpty() && args.first().startsWith(QLatin1String("--"))) {
        const QString option = args.takeFirst();
        // An option given last takes an empty value and leaves no folder argument, so the usage
        // check below fails.
        const QString value = args.isEmpty() ? QString() : args.takeFirst();
        if (option == QLatin1String("--base"))
            KrixBaseDirectory::setOverride(QDir(value).absolutePath());
        else if (option == QLatin1String("--lang"))
            language = QVeltraHelper::normalizeLanguage(value);
        else if (option == QLatin1String("--prefix"))
            prefix = value;
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: krixgaugegallery [--base DIR] [--lang CODE] [--prefix TEXT] OUTPUT_FOLDER\n");
        return 2;
    }
    const QDir output(args.first());
    // The folder is created when missing; a failure here shows up only as write errors later.
    QDir().mkpath(output.path());

    QVeltraHelper::setMessageReporter(
        [](const QString& message) { std::fprintf(stderr, "style: %s\n", qPrintable(message)); });
    // Done once, before any tile is built, so every tile uses the same language and style.
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), language);
    ApplicationStyle::select(QVeltraHelper::baseDirectory());

    const std::vector<State> all = states();
    // Rows round up: 25 states over 5 columns give 5 rows, so each tile is 256 x 160.
    const int rows = int((all.size() + kColumns - 1) / kColumns);
    const QSize tileSize(kSheetWidth / kColumns, kSheetHeight / rows);
    QImage sheet(kSheetWidth, kSheetHeight, QImage::Format_RGB32);
    sheet.fill(QColor(17, 21, 26));
    QPainter painter(&sheet);
    int failures = 0;
    for (size_t i = 0; i < all.size(); ++i) {
        const QImage picture = tile(all[i], tileSize);
        const QString file = output.filePath(prefix + all[i].name + QStringLiteral(".png"));
        // A tile that cannot be saved is also left off the sheet, where its cell keeps the
        // background colour; the loop goes on with the next state.
        if (!picture.save(file)) {
            std::fprintf(stderr, "krixgaugegallery: cannot write %s\n", qPrintable(file));
            ++failures;
            continue;
        }
        std::printf("%s\n", qPrintable(QFileInfo(file).fileName()));
        // Tile i goes to column i % 5 and row i / 5 in the order of states(): i = 6 lands at (256,
        // 160).
        painter.drawImage(QPoint(int(i % kColumns) * tileSize.width(), int(i / kColumns) * tileSize.height()),
                          picture);
    }
    painter.end();
    const QString sheetFile = output.filePath(prefix + QStringLiteral("all.png"));
    if (!sheet.save(sheetFile)) {
        std::fprintf(stderr, "krixgaugegallery: cannot write %s\n", qPrintable(sheetFile));
        ++failures;
    } else {
        std::printf("%s\n", qPrintable(QFileInfo(sheetFile).fileName()));
    }
    // Any failed file, the sheet included, gives 1; 2 is kept for bad arguments.
    return failures == 0 ? 0 : 1;
}
