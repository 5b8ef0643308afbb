#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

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
