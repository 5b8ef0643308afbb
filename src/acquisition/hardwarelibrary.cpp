#include "hardwarelibrary.h"

#include "veltraxrayhardware.h"

#include <QFileInfo>

HardwareLibrary::HardwareLibrary(const QString& fileName) : m_fileName(fileName) {}

HardwareLibrary::~HardwareLibrary() = default;

QString HardwareLibrary::prepare(const QDir& baseDirectory)
{
    if (!m_library)
        m_library.reset(new QLibrary(baseDirectory.filePath(m_fileName)));
    return m_library->errorString();
}

QString HardwareLibrary::errorString() const
{
    return m_library ? m_library->errorString() : QString();
}

QFunctionPointer HardwareLibrary::resolve(const char* name)
{
    return m_library ? m_library->resolve(name) : nullptr;
}

QVector<QPointer<QObject>> HardwareLibrary::reenumerate(const QStringList& ignoreList, bool* ok)
{
    auto reenum = reinterpret_cast<reenumVELTRAHardwareFunction>(resolve(VeltraXRayExport::reenumHardware));
    if (ok)
        *ok = reenum != nullptr;
    if (!reenum)
        return {};
    QStringList ignored = ignoreList;
    const QVector<QPointer<QObject>>* units = reenum(0, &ignored);
    return units ? *units : QVector<QPointer<QObject>>();
}

QVector<QPointer<QObject>> HardwareLibrary::enumerate()
{
    auto enumerateUnits = reinterpret_cast<enumVELTRAHardwareFunction>(resolve(VeltraXRayExport::enumHardware));
    if (!enumerateUnits)
        return {};
    QStringList none;
    const QVector<QPointer<QObject>>* units = enumerateUnits(0, &none);
    return units ? *units : QVector<QPointer<QObject>>();
}

void HardwareLibrary::resetAndUnload()
{
    if (!m_library)
        return;
    auto reset = reinterpret_cast<resetVELTRAHardwareFunction>(resolve(VeltraXRayExport::resetHardware));
    // Without a reset the library's units live on, timers and threads running
    // in its code: unloading it would pull that code from under them. It then
    // stays loaded, and the next load finds it (and its units) as they are.
    if (reset) {
        reset();
        m_library->unload();
    }
    m_library.reset();
}

QString HardwareLibrary::libraryFileName() const
{
    return m_library ? QFileInfo(m_library->fileName()).fileName() : m_fileName;
}
