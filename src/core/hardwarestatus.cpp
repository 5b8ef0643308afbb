/*
 * Gives each hardware status a fixed display name, tells the detection statuses apart from the
 * working ones, and registers the status type with Qt's meta-type system. The name table switches
 * on the integer value, so a value the enumeration does not list falls through to a fallback text.
 * Registration goes through one function whose local static makes the qRegisterMetaType call
 * happen once. A constant in an anonymous namespace calls that function during static
 * initialisation, so later callers only get the stored id back.
 */
#include "hardwarestatus.h"

QString hardwareStatusName(hardwareStatus status)
{
    // The cast to int lets any integer held in a hardwareStatus reach the switch, so an
    // out-of-range value gets the fallback below.
    switch (static_cast<int>(status)) {
    case Unknown: return QStringLiteral("Unknown status");
    case Detecting: return QStringLiteral("Detecting");
    case NoSpace: return QStringLiteral("NoSpace");
    case NoHardware: return QStringLiteral("NoHardware");
    case Detected: return QStringLiteral("Detected");
    case HardwareChanged: return QStringLiteral("Hardware changed");
    case InSetup: return QStringLiteral("In setup");
    case Error: return QStringLiteral("Error");
    case Watchdog: return QStringLiteral("Watchdog");
    case Ready: return QStringLiteral("Ready");
    case Waiting: return QStringLiteral("Waiting");
    case Flashing: return QStringLiteral("Flashing");
    case Flashed: return QStringLiteral("Flashed");
    case Reserving: return QStringLiteral("Reserving");
    case Reserved: return QStringLiteral("Reserved");
    case Restarting: return QStringLiteral("Restarting");
    case Pausing: return QStringLiteral("Pausing");
    case Paused: return QStringLiteral("Paused");
    case Stopping: return QStringLiteral("Stopping");
    case Stopped: return QStringLiteral("Stopped");
    case Arming: return QStringLiteral("Arming");
    case Armed: return QStringLiteral("Armed");
    case ArmingLowResolution: return QStringLiteral("Arming low resolution");
    case ArmedLowResolution: return QStringLiteral("Armed low resolution");
    case Integrating: return QStringLiteral("Integrating");
    case Integrated: return QStringLiteral("Integrated");
    case Acquiring: return QStringLiteral("Acquiring");
    case Acquired: return QStringLiteral("Acquired");
    case ReadParameters: return QStringLiteral("Read parameters");
    case Voltages: return QStringLiteral("Voltages");
    case SerialNumber: return QStringLiteral("Serial number");
    case ReadFlash: return QStringLiteral("Read flash");
    case ReadAdvancedFlash: return QStringLiteral("Read advanced flash");
    case ForceReadFlash: return QStringLiteral("Force Read flash");
    case ForceReadAdvancedFlash: return QStringLiteral("Force Read advanced flash");
    case ShootCounter: return QStringLiteral("Shoot counter");
    case SetShootCounter: return QStringLiteral("Set shoot counter");
    case IncrementShootCounter: return QStringLiteral("Increment shoot counter");
    case SupportedParameters: return QStringLiteral("Supported parameters");
    case FormatFlash: return QStringLiteral("Format flash");
    case WriteFlashFFCFile: return QStringLiteral("Write flash FFC file");
    case WriteFlashBlackFile: return QStringLiteral("Write flash Black file");
    case WriteFlashDefectPixelsListFile: return QStringLiteral("Write flash Defect Pixels List file");
    case WriteFlashAfterSalesServiceFile: return QStringLiteral("Write flash After Sales Service file");
    case WriteFlashProductionFile: return QStringLiteral("Write flash Production file");
    case WriteFullFlash: return QStringLiteral("Write full flash");
    case TechnicalOperations: return QStringLiteral("Technical operations");
    case TechnicalReadFlashPage: return QStringLiteral("Technical read flash page");
    }
    // Reached for any value no case matched, for example a status built by casting an integer
    // outside the enumeration.
    return QStringLiteral("Unexpected status value");
}

bool isDetectionStatus(hardwareStatus status)
{
    // A range test on the enumerators' values. It gives exactly the four detection statuses only
    // while Detecting through Detected are declared one after another, so an enumerator added
    // between them would count as a detection status too.
    return status >= Detecting && status <= Detected;
}

int registerHardwareStatusMetaType()
{
    // The local static is initialised once, even when first calls come from several threads at the
    // same moment; each later call returns the same id without registering again.
    static const int id = qRegisterMetaType<hardwareStatus>("hardwareStatus");
    return id;
}

// Registered before main() so that a unit emitting from its own thread never
// meets an unknown type, whoever connects first.
namespace {
// Internal linkage keeps this constant private to the file. Its initialiser is the registration
// call itself.
const int s_hardwareStatusTypeId = registerHardwareStatusMetaType();
}
