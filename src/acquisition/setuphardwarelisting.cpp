#include "acquisition/setuphardwarelisting.h"

#include "acquisition/hardwarelibrary.h"
#include "veltraxrayhardware.h"

#include <QFileInfo>

namespace SetupHardwareListing {

QVector<SetupHardwareUnit> describe(const QVector<QPointer<QObject>>& units, const QVector<QPointer<QLibrary>>* files)
{
    QVector<SetupHardwareUnit> listed;
    const bool filesMatch = files && files->size() == units.size();
    for (int i = 0; i < units.size(); ++i) {
        VeltraXRayHardware* unit = veltraXRayUnit(units.at(i).data());
        if (!unit)
            continue;
        SetupHardwareUnit entry;
        // Copies of their own: the dialog, and Qt behind it, may keep these
        // texts longer than the library stays loaded.
        entry.displayName = HardwareLibrary::ownCopy(unit->displayName());
        if (filesMatch && files->at(i))
            entry.libraryFileName = HardwareLibrary::ownCopy(QFileInfo(files->at(i)->fileName()).fileName());
        for (VeltraXRaySensor* sensor : unit->sensors()) {
            if (sensor)
                entry.sensorNames << HardwareLibrary::ownCopy(sensor->displayName());
        }
        entry.unit = unit;
        listed.append(entry);
    }
    return listed;
}

} // namespace SetupHardwareListing
