// The four entry points KRIX resolves by name.

#include "simulatorregistry.h"
#include "veltraxrayhardware.h"

// The reserved argument and the list are both ignored. What is returned is whatever the registry's
// enumerate() gives.
QVector<QPointer<QObject>>* enumVELTRAHardware(int reserved, QStringList* list)
{
    Q_UNUSED(reserved);
    Q_UNUSED(list);
    return SimulatorRegistry::instance().enumerate();
}

QVector<QPointer<QObject>>* reenumVELTRAHardware(int reserved, QStringList* ignoreList)
{
    Q_UNUSED(reserved);
    // A null ignoreList is passed on as an empty list.
    return SimulatorRegistry::instance().reenumerate(ignoreList ? *ignoreList : QStringList());
}

void resetVELTRAHardware()
{
    SimulatorRegistry::instance().reset();
}

QVector<QPointer<QLibrary>>* getVELTRALibraries()
{
    return SimulatorRegistry::instance().libraries();
}
