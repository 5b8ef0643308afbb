#include "acquisition/setuphardwarelisting.h"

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
        entry.displayName = unit->displayName();
        if (filesMatch && files->at(i))
            entry.libraryFileName = QFileInfo(files->at(i)->fileName()).fileName();
        for (VeltraXRaySensor* sensor : unit->sensors()) {
            if (sensor)
                entry.sensorNames << sensor->displayName();
        }
        entry.unit = unit;
        listed.append(entry);
    }
    return listed;
}

} // namespace SetupHardwareListing
