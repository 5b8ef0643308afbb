#include "ui/widgets/gaugestate.h"

#include <QFontMetricsF>

#include <algorithm>
#include <optional>

#include "ui/widgets/qveltracirclewidget.h"

namespace {

using W = QVeltraCircleWidget;

// Faults after which the sensor has to come back before the next exposure.
bool isSensorFault(hardwareStatus status)
{
    return status == Error || status == Watchdog || status == HardwareChanged || status == NoHardware;
}

bool isExposure(hardwareStatus status)
{
    return status == Integrating || status == Integrated || status == Acquiring || status == Acquired;
}

bool isArmed(hardwareStatus status)
{
    return status == Armed || status == ArmedLowResolution;
}

// The word of a status on its own, without what came before it; none for the
// statuses that leave the gauge as it is.
std::optional<GaugeState::Word> plainWord(hardwareStatus status, bool firstErrorSeen)
{
    using Word = GaugeState::Word;
    switch (status) {
    case Unknown: return Word::Starting;
    case Detecting: return Word::DetectingSensor;
    case NoSpace: return Word::NoDiskSpace;
    case NoHardware: return Word::NoSensor;
    case Detected: return Word::SensorFound;
    case HardwareChanged: return Word::SensorChanged;
    case InSetup: return Word::Setup;
    // The first Error of a start is the sensor still waking up: the module
    // restarts it and it usually comes up.
    case Error: return firstErrorSeen ? Word::SensorErrorRestarting : Word::PleaseWait;
    case Watchdog: return Word::SensorNotResponding;
    case Flashing:
    case Flashed:
    case Reserving:
    case Reserved:
    case Arming:
    case ReadFlash:
    case ReadAdvancedFlash: return Word::PreparingSensor;
    case Armed:
    case ArmedLowResolution: return Word::ReadyExpose;
    case Integrating:
    case Integrated:
    case Acquiring: return Word::Acquiring;
    case Acquired: return Word::StoringImage;
    default: return std::nullopt;
    }
}

// A fault after a stored image is a wait, not an alarm: the hourglass in the
// colour of a delay, and the image's dose left where it is. Statuses whose
// table entry keeps the icon keep it here too.
void showAsWait(CircleStatusDisplay& display)
{
    display.clearsData = false;
    if (display.icon >= 0)
        display.icon = W::IconDelay;
    display.colour = CircleColours::delay();
}

// The two halves of a phrase for two lines: around its dash when it has one,
// else around the space nearest its middle. Empty when it cannot be split.
QStringList splitInTwo(const QString& text)
{
    // A hyphen only counts between spaces: inside a word it belongs to it.
    for (const QString& dash : {QString(QChar(0x2014)), QString(QChar(0x2013)), QStringLiteral(" - ")}) {
        const int at = text.indexOf(dash);
        if (at > 0 && at < text.size() - dash.size()) {
            const QString left = text.left(at).trimmed();
            const QString right = text.mid(at + dash.size()).trimmed();
            if (!left.isEmpty() && !right.isEmpty())
                return {left, right};
        }
    }
    int best = -1;
    for (int i = 0; i < text.size(); ++i)
        if (text.at(i).isSpace() && (best < 0 || qAbs(i - text.size() / 2) < qAbs(best - text.size() / 2)))
            best = i;
    if (best <= 0 || best >= text.size() - 1)
        return {};
    return {text.left(best).trimmed(), text.mid(best + 1).trimmed()};
}

} // namespace

CircleStatusDisplay GaugeState::status(hardwareStatus status, bool firstErrorSeen)
{
    CircleStatusDisplay display = circleStatusDisplay(status, firstErrorSeen);
    m_status = status;
    if (const auto word = plainWord(status, firstErrorSeen))
        m_plain = *word;

    if (isExposure(status)) {
        m_exposure = true;
        m_lost = false;
    } else if (isArmed(status)) {
        m_exposure = false;
        m_lost = false;
        m_restarting = false;
    } else if (status == NoSpace || status == InSetup) {
        // Both need the user: a full disk before anything else, and the setup
        // is a deliberate step away from the last image.
        if (status == InSetup && m_stored)
            display.clearsData = true;
        m_stored = m_exposure = m_lost = m_restarting = false;
    } else if (status == Unknown) {
        if (m_stored)
            display.hideGauge = false;
    } else if (isSensorFault(status)) {
        if (m_exposure) {
            // The image of this exposure never arrived: an older image's dose
            // beside the fault would be read as this exposure's.
            m_lost = true;
            m_stored = m_exposure = m_restarting = false;
        } else if (m_stored) {
            m_restarting = true;
            showAsWait(display);
        }
    }
    return display;
}

CircleStatusDisplay GaugeState::imageStored()
{
    // A fault may come in between the image's arrival and its storing: it did
    // not lose this image after all.
    const bool fault = isSensorFault(m_status);
    m_stored = true;
    m_exposure = false;
    m_lost = false;
    m_restarting = fault;

    CircleStatusDisplay display;
    if (fault) {
        display = circleStatusDisplay(m_status, true);
        display.progress = -1;
        display.progressAtOnce = false;
        display.hideGauge = false;
        display.marksFirstError = false;
        showAsWait(display);
    }
    return display;
}

CircleStatusDisplay GaugeState::clear(bool* takeDoseOff)
{
    if (takeDoseOff)
        *takeDoseOff = m_stored;
    CircleStatusDisplay display;
    if (m_restarting && isSensorFault(m_status)) {
        // Back to the fault's own look, without replaying its progress.
        display = circleStatusDisplay(m_status, true);
        display.progress = -1;
        display.progressAtOnce = false;
        display.hideGauge = false;
        display.marksFirstError = false;
        display.clearsData = false;
    }
    // An exposure under way stays under way: only what is already over is
    // cleared.
    m_stored = m_lost = m_restarting = false;
    return display;
}

GaugeState::Word GaugeState::word() const
{
    if (m_lost)
        return Word::ExposureLost;
    if (!m_stored || m_exposure)
        return m_plain;
    if (isArmed(m_status))
        return Word::ImageStoredReady;
    if (m_restarting)
        return m_status == NoHardware ? Word::ImageStoredNoSensor : Word::ImageStoredRestarting;
    return Word::ImageStored;
}

QString GaugeState::text(Word word)
{
    switch (word) {
    case Word::Starting: return tr("starting");
    case Word::DetectingSensor: return tr("detecting sensor");
    case Word::NoSensor: return tr("no sensor");
    case Word::NoDiskSpace: return tr("images cannot be stored"); // a full disk or a folder that refuses writing
    case Word::SensorFound: return tr("sensor found");
    case Word::SensorChanged: return tr("sensor changed");
    case Word::Setup: return tr("setup");
    case Word::PleaseWait: return tr("please wait");
    case Word::SensorErrorRestarting: return tr("sensor error — restarting");
    case Word::SensorNotResponding: return tr("sensor not responding");
    case Word::PreparingSensor: return tr("preparing sensor");
    case Word::ReadyExpose: return tr("ready — expose");
    case Word::Acquiring: return tr("acquiring");
    case Word::StoringImage: return tr("storing image");
    case Word::ImageStored: return tr("image stored");
    case Word::ImageStoredReady: return tr("image stored — ready");
    case Word::ImageStoredRestarting: return tr("image stored — sensor restarting");
    case Word::ImageStoredNoSensor: return tr("image stored — no sensor");
    case Word::ExposureLost: return tr("exposure lost — take it again");
    }
    return QString();
}

QStringList fitGaugeWord(const QString& text, qreal width, QFont& font, int minPixelSize, int maxLines)
{
    if (text.isEmpty() || width <= 0)
        return {};
    minPixelSize = std::max(1, minPixelSize);
    const QStringList two = maxLines >= 2 ? splitInTwo(text) : QStringList();
    for (int size = std::max(font.pixelSize(), minPixelSize); size >= minPixelSize; --size) {
        font.setPixelSize(size);
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= width)
            return {text};
        if (!two.isEmpty() && metrics.horizontalAdvance(two.at(0)) <= width
            && metrics.horizontalAdvance(two.at(1)) <= width)
            return two;
    }
    font.setPixelSize(minPixelSize);
    const QFontMetricsF metrics(font);
    QStringList lines = two.isEmpty() ? QStringList{text} : two;
    for (QString& line : lines)
        line = metrics.elidedText(line, Qt::ElideRight, width);
    return lines;
}
