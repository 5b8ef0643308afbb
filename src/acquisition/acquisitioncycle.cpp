/*
 * Turns each hardware status a unit reports into a Reaction value for the main window, and keeps
 * the small pieces of state that pace that work. react() picks the parameters, requests and flags
 * for one status, and exposureParameters() reads the FILTER settings only when a Reserved status
 * needs them. StatusQueue holds statuses that arrive while one is still being handled. It uses
 * collapsible() to count repeats instead of queueing them again. RestartDeferral and
 * RestartThrottle hold back driver restarts, using millisecond times the caller passes in, so they
 * can be run without a clock or a driver.
 */
#include "acquisition/acquisitioncycle.h"

#include "config/qveltranev5uparameters.h"

namespace AcquisitionCycle {

// Built once on first call; the order of entries is the order exposureParameters() pushes them in.
const QVector<ExposureParameter>& exposureParameterTable()
{
    // The names and their order are the driver's: "PhdTreshold" is spelt as
    // the units know it.
    static const QVector<ExposureParameter> table = {
        {"IXOValue", Setting::NewIXOSoloValue, QVariant()},
        {"IXOValueInside", Setting::NewIXOValue, QVariant()},
        {"Oscilloscope", std::nullopt, QVariant(false)},
        {"PhdTreshold", Setting::NewPHDValue, QVariant()},
        {"IXOCoeff", Setting::NewIXOCoeff, QVariant()},
        {"IXOCoeffCSI", Setting::NewIXOCoeffCSI, QVariant()},
    };
    return table;
}

QVector<HardwareParameter> exposureParameters(QVeltraNEV5UParameters& store)
{
    QVector<HardwareParameter> parameters;
    for (const ExposureParameter& entry : exposureParameterTable()) {
        // An entry with a Setting reads its current integer from the store, so a change made in
        // the setup dialog is seen at the next Reserved; "Oscilloscope" has no setting and always
        // sends its constant false.
        const QVariant value = entry.source ? QVariant(store.intValue(*entry.source)) : entry.constant;
        parameters.append({QString::fromLatin1(entry.name), value});
    }
    return parameters;
}

// Starts from a default Reaction (no parameters, no requests, both flags false), so any status not
// listed here calls for nothing.
Reaction react(hardwareStatus status, QVeltraNEV5UParameters& store)
{
    Reaction reaction;
    switch (status) {
    case NoSpace:
    case NoHardware:
        reaction.saveWarning = true;
        break;
    case Error:
        reaction.saveWarning = true;
        // Error is the only status here that asks for a driver restart.
        reaction.scheduleRestart = true;
        break;
    case Flashed:
        // Everything the setup dialog and the log want to know about the
        // sensor is read once per flash, before it is reserved.
        reaction.requests = {SerialNumber, Voltages, ReadAdvancedFlash, Reserving};
        break;
    case Reserved:
        // Parameters are read from the store only at Reserved, just before Arming is requested.
        reaction.parameters = exposureParameters(store);
        reaction.requests = {Arming};
        break;
    default:
        break;
    }
    return reaction;
}

QString statusLine(hardwareStatus status)
{
    // For example, a status named Armed by hardwareStatusName gives "[bold,darkCyan]FSM changes to
    // Armed".
    return QStringLiteral("[bold,darkCyan]FSM changes to %1").arg(hardwareStatusName(status));
}

bool isExposureUnderWay(hardwareStatus status)
{
    return status == Integrating || status == Integrated || status == Acquiring;
}

bool startsExposure(hardwareStatus status)
{
    return status == Armed || status == ArmedLowResolution || status == Integrating;
}

// Trace: Integrating at now=1000 sets m_since=1000 and defers; at 20000 it still defers; at 31000
// 31000-1000 >= 30000, so the mark is cleared and the restart may run. Any status outside an
// exposure clears the mark at once.
bool RestartDeferral::defer(hardwareStatus current, qint64 now)
{
    if (!isExposureUnderWay(current)) {
        m_since = -1;
        return false;
    }
    if (m_since < 0)
        m_since = now;
    if (now - m_since >= kLimitMs) {
        m_since = -1;
        return false;
    }
    return true;
}

bool collapsible(hardwareStatus status)
{
    switch (status) {
    case NoSpace:
    case NoHardware:
    case Error:
    case Flashed:
    case Reserved:
        return false;
    default:
        // Statuses that arm or begin an exposure are never merged, so each one is handled.
        return !startsExposure(status);
    }
}

bool StatusQueue::push(hardwareStatus status)
{
    // Only a status equal to the last waiting one is merged; Armed, Armed stays as two entries
    // because startsExposure() rules it out.
    if (!m_waiting.empty() && m_waiting.back().status == status && collapsible(status))
        ++m_waiting.back().repeats;
    else
        m_waiting.push_back({status, 1});
    m_highWater = qMax(m_highWater, int(m_waiting.size()));
    // A status pushed during a handling only waits; the outer caller picks it up through next().
    if (m_handling)
        return false;
    m_handling = true;
    return true;
}

std::optional<hardwareStatus> StatusQueue::next()
{
    if (m_waiting.empty()) {
        // The handling ends only here, when the queue runs dry; the next push() then reports true
        // again.
        m_handling = false;
        return std::nullopt;
    }
    const Waiting front = m_waiting.front();
    m_waiting.pop_front();
    // Kept so that repeats() tells the handler how many merged reports this one status stands for.
    m_repeats = front.repeats;
    return front.status;
}

bool RestartThrottle::accept(qint64 now)
{
    // The first restart is always accepted; after one at now=10000, calls before 15000 are
    // refused, and the refused calls do not move m_last.
    if (m_accepted && now - m_last < kMinimumDistanceMs)
        return false;
    m_accepted = true;
    m_last = now;
    return true;
}

} // namespace AcquisitionCycle
