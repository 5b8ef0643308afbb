#pragma once

#include <QString>

// The enumeration itself lives with the driver contract (hardware/include), so
// that driver libraries see the very same definition. The angle brackets matter:
// a quoted include would find this file again.
#include <hardwarestatus.h>

// Fixed English display name; never translated, so log lines read the same in
// every language. Values outside the table give "Unexpected status value".
QString hardwareStatusName(hardwareStatus status);

// True for Detecting, NoSpace, NoHardware and Detected: the unit is not in its
// working cycle yet.
bool isDetectionStatus(hardwareStatus status);

// Registers the type under exactly the name "hardwareStatus" so that it crosses
// queued connections and matches the signal signatures of the hardware library.
// Safe to call more than once.
int registerHardwareStatusMetaType();
