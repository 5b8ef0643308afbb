#pragma once

#include <QMetaType>

// The one definition of the status vocabulary. The module and every driver
// library include this file, so both sides agree on the type name that appears
// in the signal and slot signatures and on every number. The numbers cross the
// library boundary as plain integers and must never change.
enum hardwareStatus : int {
    Unknown = 0,
    Detecting = 1,
    NoSpace = 2,
    NoHardware = 3,
    Detected = 4,
    HardwareChanged = 5,
    InSetup = 6,
    Error = 7,
    Watchdog = 8,
    Ready = 9,
    Waiting = 10,
    Flashing = 11,
    Flashed = 12,
    Reserving = 13,
    Reserved = 14,
    Restarting = 15,
    Pausing = 16,
    Paused = 17,
    Stopping = 18,
    Stopped = 19,
    Arming = 20,
    Armed = 21,
    ArmingLowResolution = 22,
    ArmedLowResolution = 23,
    Integrating = 24,
    Integrated = 25,
    Acquiring = 26,
    Acquired = 27,

    ReadParameters = 1000,
    Voltages = 1001,
    SerialNumber = 1002,
    ReadFlash = 1003,
    ReadAdvancedFlash = 1004,
    ForceReadFlash = 1005,
    ForceReadAdvancedFlash = 1006,
    ShootCounter = 1007,
    SetShootCounter = 1008,
    IncrementShootCounter = 1009,
    SupportedParameters = 1010,

    FormatFlash = 2000,
    WriteFlashFFCFile = 2001,
    WriteFlashBlackFile = 2002,
    WriteFlashDefectPixelsListFile = 2003,
    WriteFlashAfterSalesServiceFile = 2004,
    WriteFlashProductionFile = 2005,
    WriteFullFlash = 2006,

    TechnicalOperations = 3000,
    TechnicalReadFlashPage = 3001,
};

Q_DECLARE_METATYPE(hardwareStatus)
