#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <deque>
#include <optional>

#include "config/settingkeys.h"
#include "core/hardwarestatus.h"

class QVeltraNEV5UParameters;

// The working cycle as the units report it: for each status a unit reaches,
// what the main window has to do next. The window owns the signals, the log
// and the timers; this only decides, so the whole cycle can be checked
// without a driver or a window.
namespace AcquisitionCycle {

struct HardwareParameter
{
    QString name;
    QVariant value;
};

// One exposure parameter pushed after Reserved: from a setting of group
// FILTER, or a constant when no setting stands behind it.
struct ExposureParameter
{
    const char* name;
    std::optional<Setting> source;
    QVariant constant;
};

// The six parameters in the order the units expect them.
const QVector<ExposureParameter>& exposureParameterTable();
// The same six with their values as the settings hold them now.
QVector<HardwareParameter> exposureParameters(QVeltraNEV5UParameters& store);

struct Reaction
{
    // Pushed first, in this order.
    QVector<HardwareParameter> parameters;
    // gotoStatus requests after the parameters, in this order. The window
    // lets pending events run between two of them so that the gauge, the log
    // and the manual step dialog keep up.
    QList<hardwareStatus> requests;
    // The log dumps itself to the warning file.
    bool saveWarning = false;
    // A full restart of the driver library is due (the window waits 8 s).
    bool scheduleRestart = false;
};

// The window's reaction to a status reported by a unit (or set by itself).
Reaction react(hardwareStatus status, QVeltraNEV5UParameters& store);

// The advanced log line of every change of status.
QString statusLine(hardwareStatus status);

// The unit is taking or reading out an image: unloading its library now
// would lose that exposure, so a restart waits until it is done.
bool isExposureUnderWay(hardwareStatus status);
// The moment an exposure is prepared (armed) or begins (integrating): the
// image that follows belongs to the patient and practitioner of this moment,
// whatever a later command line brings before it is stored.
bool startsExposure(hardwareStatus status);

// A restart asked for while an exposure is under way is tried again every
// kRetryMs, for at most kLimitMs: a unit that never leaves Integrating is
// restarted all the same.
struct RestartDeferral
{
    static constexpr int kRetryMs = 500;
    static constexpr qint64 kLimitMs = 30000;

    // True when the restart must wait (the deferral then starts or goes on);
    // false when it may run now.
    bool defer(hardwareStatus current, qint64 now);
    bool pending() const { return m_since >= 0; }

private:
    qint64 m_since = -1;
};

// Statuses are handled one at a time, each to its end, in the order they
// arrive. A status that arrives while another is being handled (through
// anything in the handler that lets events run) waits in this queue and is
// handled right after, by the same outer call: the handler is never entered
// twice, so the depth stays the same whatever a driver sends.
//
// A driver may send thousands of statuses in a burst. While they wait, a
// status that repeats the one before it is counted rather than queued again
// when it calls for nothing (collapsible()): the burst is then handled in
// bounded time, and the log says how many times it came.
class StatusQueue
{
public:
    // True when the caller is to handle the statuses now (take them with
    // next() until it gives nothing); false when a handling is under way
    // and the status was queued for it.
    bool push(hardwareStatus status);
    // The next status to handle; nothing ends the handling.
    std::optional<hardwareStatus> next();
    // How many times in a row the status next() gave last was reported.
    int repeats() const { return m_repeats; }
    bool handling() const { return m_handling; }
    // Drops what waits (the window closes, or the units are released).
    void clear() { m_waiting.clear(); }
    // The most statuses that ever waited at once.
    int highWater() const { return m_highWater; }

private:
    struct Waiting
    {
        hardwareStatus status;
        int repeats;
    };
    std::deque<Waiting> m_waiting;
    bool m_handling = false;
    int m_repeats = 1;
    int m_highWater = 0;
};

// A status that calls for nothing of the cycle (no request, no warning, no
// restart, no start of an exposure): handling it twice in a row is the same as
// handling it once.
bool collapsible(hardwareStatus status);

// Restarts of detection come from many places at once (a plug-in, a double
// click, an error, the setup dialog): once one is accepted, the next ones are
// ignored for 5 s. Times are milliseconds of a monotonic clock.
class RestartThrottle
{
public:
    static constexpr qint64 kMinimumDistanceMs = 5000;

    // True when a restart may run now; it then counts as the last one.
    bool accept(qint64 now);

private:
    bool m_accepted = false;
    qint64 m_last = 0;
};

} // namespace AcquisitionCycle
