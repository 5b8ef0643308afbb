#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

// One hardware unit as the setup dialog lists it. The main window fills these
// from the driver library, so that the dialog needs neither the library nor
// its contract.
struct SetupHardwareUnit
{
    QString displayName;
    // File name (without folder) of the library that provides the unit; empty
    // when the library does not say.
    QString libraryFileName;
    QStringList sensorNames;
    // The unit itself, for dataRead(QString), gotoStatus(hardwareStatus) and
    // gotoUnitStatus(QString,hardwareStatus); may be null.
    QPointer<QObject> unit;
};
