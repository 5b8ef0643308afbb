#include "acquisition/setuphardwarelisting.h"

#include "veltraxrayhardware.h"

#include <QFileInfo>
#include <QLibrary>

namespace SetupHardwareListing {

std::optional<QVector<SetupHardwareUnit>> fromLibrary(QLibrary* library)
{
    if (!library)
        return std::nullopt;
    auto enumerate = reinterpret_cast<enumVELTRAHardwareFunction>(library->resolve(VeltraXRayExport::enumHardware));
    if (!enumerate)
        return std::nullopt;
    auto libraries = reinterpret_cast<getVELTRALibrariesFunction>(library->resolve(VeltraXRayExport::getLibraries));

    QVector<SetupHardwareUnit> listed;
    QStringList none;
    const QVector<QPointer<QObject>>* units = enumerate(0, &none);
    if (!units)
        return listed;
    const QVector<QPointer<QLibrary>>* files = libraries ? libraries() : nullptr;
    const bool filesMatch = files && files->size() == units->size();

    for (int i = 0; i < units->size(); ++i) {
        VeltraXRayHardware* unit = veltraXRayUnit(units->at(i).data());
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
