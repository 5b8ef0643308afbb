/*
 * Wraps one QLibrary handle for the driver library. prepare() only creates the handle, the first
 * resolve() loads the file, and enumeration goes through exports looked up by name. At a reset the
 * handle moves either to a released list, which unloadReleased() unloads later, or, without the
 * reset export, to a kept list whose handles are never destroyed, so the library stays mapped.
 */
#include "hardwarelibrary.h"

#include "acquisition/setuphardwarelisting.h"
#include "core/qveltrahelper.h"
#include "veltraxrayhardware.h"

#include <QFileInfo>

HardwareLibrary::HardwareLibrary(const QString& fileName) : m_fileName(fileName) {}

HardwareLibrary::~HardwareLibrary() = default;

void HardwareLibrary::setLocation(const QDir& folder, const QString& fileName)
{
    m_folder = folder;
    m_fileName = fileName;
}

QString HardwareLibrary::prepare()
{
    // m_folder is set only by setLocation(); until then the base directory is used.
    return prepare(m_folder ? *m_folder : QVeltraHelper::baseDirectory());
}

Platform::LibraryImage HardwareLibrary::image()
{
    // Resolving an export makes QLibrary load the library, so this call also loads it; the
    // export's address then locates the mapped image.
    return Platform::LibraryImage::containing(reinterpret_cast<const void*>(resolve(VeltraXRayExport::reenumHardware)));
}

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
    // Without a handle resolve() returns null, so ok is false both when nothing was prepared and
    // when the export is missing.
    auto reenum = reinterpret_cast<reenumVELTRAHardwareFunction>(resolve(VeltraXRayExport::reenumHardware));
    if (ok)
        *ok = reenum != nullptr;
    if (!reenum)
        return {};
    // The driver takes a non-const list, so it gets a copy and the caller's list stays as it was.
    QStringList ignored = ignoreList;
    const QVector<QPointer<QObject>>* units = reenum(0, &ignored);
    // The vector is copied out of the driver's storage; a null answer gives an empty list.
    return units ? *units : QVector<QPointer<QObject>>();
}

const QVector<QPointer<QObject>>* HardwareLibrary::enumeration(bool* exported)
{
    auto enumerateUnits = reinterpret_cast<enumVELTRAHardwareFunction>(resolve(VeltraXRayExport::enumHardware));
    *exported = enumerateUnits != nullptr;
    if (!enumerateUnits)
        return nullptr;
    QStringList none;
    return enumerateUnits(0, &none);
}

QVector<QPointer<QObject>> HardwareLibrary::enumerate()
{
    bool exported = false;
    const QVector<QPointer<QObject>>* units = enumeration(&exported);
    return units ? *units : QVector<QPointer<QObject>>();
}

std::optional<QVector<SetupHardwareUnit>> HardwareLibrary::listUnits()
{
    bool exported = false;
    const QVector<QPointer<QObject>>* units = enumeration(&exported);
    // Nothing means the driver could not be asked (no handle or no export); an empty list means it
    // answered with no units.
    if (!exported)
        return std::nullopt;
    if (!units)
        return QVector<SetupHardwareUnit>();
    auto libraries = reinterpret_cast<getVELTRALibrariesFunction>(resolve(VeltraXRayExport::getLibraries));
    return SetupHardwareListing::describe(*units, libraries ? libraries() : nullptr);
}

void HardwareLibrary::resetAndRelease()
{
    if (!m_library)
        return;
    auto reset = reinterpret_cast<resetVELTRAHardwareFunction>(resolve(VeltraXRayExport::resetHardware));
    // Either way m_library ends empty, so isLoaded() turns false and the next prepare() creates a
    // fresh handle. A handle without the reset export goes to m_kept, where nothing deletes it.
    if (reset) {
        reset();
        m_released.push_back(std::move(m_library));
    } else {
        m_kept.push_back(m_library.release());
    }
    m_library.reset();
}

void HardwareLibrary::keepReleased()
{
    for (std::unique_ptr<QLibrary>& library : m_released)
        m_kept.push_back(library.release());
    m_released.clear();
}

void HardwareLibrary::unloadReleased()
{
    // Each released library is unloaded before clear() destroys its handle.
    for (const std::unique_ptr<QLibrary>& library : m_released)
        library->unload();
    m_released.clear();
}

QString HardwareLibrary::ownCopy(const QString& text)
{
    // A null text stays null instead of becoming empty, so isNull() checks still tell the two
    // apart.
    if (text.isNull())
        return QString();
    // Built from the characters, never from the text's shared data.
    return QString(text.constData(), text.size());
}

QStringList HardwareLibrary::ownCopy(const QStringList& texts)
{
    QStringList copies;
    copies.reserve(texts.size());
    for (const QString& text : texts)
        copies << ownCopy(text);
    return copies;
}

QString HardwareLibrary::libraryFileName() const
{
    // With a handle, the folder is stripped from the name it holds. Without one, the name from
    // construction or setLocation() is returned.
    return m_library ? QFileInfo(m_library->fileName()).fileName() : m_fileName;
}
