#pragma once

// The contract between KRIX and a sensor driver library ("VeltraXRayHardware"
// in the base directory). KRIX loads the library at run time, resolves the four
// exports below by name and talks to the units they return through Qt signals
// and slots connected by their signature strings, plus the four virtual
// operations of the unit. Nothing else crosses the boundary.
//
// Why the base classes sit in a shared library of their own (VeltraXRayContract)
// rather than in a static library linked into both sides: a Q_OBJECT class owns
// a meta-object, and a static copy in KRIX plus another in the driver means two
// meta-objects for one class. Connections by signature string would still work
// (they use the object's own meta-object), but qobject_cast, metaObject()
// comparisons and pointer-to-member connections would silently fail across the
// boundary, and the duplicate definitions are an ODR violation waiting for a
// toolchain that resolves them differently. One shared copy removes the whole
// class of problem for every driver built against this header.
//
// A driver built elsewhere may still carry its own copy of these classes. KRIX
// therefore reaches units through veltraXRayUnit() below, which checks the class
// by name, never through qobject_cast or dynamic_cast.
//
// Threads: a unit may live in a thread of its own. KRIX calls the virtual
// operations from its GUI thread; displayName() and sensors() must then answer
// from data fixed at enumeration, and initialize() must hand its work to the
// unit's thread. All connections use Qt's automatic type, so signals of a unit
// living elsewhere arrive queued on the receiver's thread.

#include <QImage>
#include <QLibrary>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "hardwarestatus.h"
#include "veltraxrayglobal.h"
#include "veltraxraysensor.h"

class VELTRAXRAY_CONTRACT_EXPORT VeltraXRayHardware : public QObject
{
    Q_OBJECT
public:
    explicit VeltraXRayHardware(QObject* parent = nullptr);
    ~VeltraXRayHardware() override;

    // The four operations KRIX reaches through the vtable. Their order is part
    // of the binary contract: do not insert a virtual function before them.

    // Called once, right after KRIX has connected logText, logAdvancedText and
    // dataRead, and before any other connection.
    virtual void initialize();
    // Stops whatever the unit does. KRIX never calls it; the library does,
    // before it deletes the unit.
    virtual void release();
    virtual QString displayName() const = 0;
    // Empty for a unit without sensors: KRIX then wires only its log and
    // dataRead signals. The sensors belong to the unit.
    virtual QVector<VeltraXRaySensor*>& sensors() = 0;

public slots:
    // Named exposure parameters, pushed after every Reserved.
    virtual void setParameter(QString name, QVariant value) = 0;
    // A state or an operation requested of every unit.
    virtual void gotoStatus(hardwareStatus status) = 0;
    // The same for one sensor, named by its display name or its serial number;
    // a unit that has no such sensor ignores the request.
    virtual void gotoUnitStatus(QString sensor, hardwareStatus status) = 0;

signals:
    void logText(QString text);
    void logAdvancedText(QString text);
    // JSON text of unit and sensor information (see the simulator's README for
    // its layout).
    void dataRead(QString data);
    void statusChanged(hardwareStatus status);
    void gotoStatusRejected();
    // The image and its acquisition information as INI text.
    void imageAcquired(const QImage& image, const QString& info);
    void imageAndBlackAcquired(const QImage& image, const QImage& black, const QString& info);
};

// The unit behind one entry of the enumeration, or null when the object is not
// a unit. Checked by class name so that it also holds for a driver that carries
// its own copy of the base class.
inline VeltraXRayHardware* veltraXRayUnit(QObject* object)
{
    if (!object || !object->inherits("VeltraXRayHardware"))
        return nullptr;
    return static_cast<VeltraXRayHardware*>(object);
}

// The library's exports, resolved by these undecorated names.
namespace VeltraXRayExport {
inline constexpr char enumHardware[] = "enumVELTRAHardware";
inline constexpr char reenumHardware[] = "reenumVELTRAHardware";
inline constexpr char resetHardware[] = "resetVELTRAHardware";
inline constexpr char getLibraries[] = "getVELTRALibraries";
} // namespace VeltraXRayExport

// The units currently known to the library (the second argument is not used).
// The vector stays the library's; null means no units.
typedef QVector<QPointer<QObject>>* (*enumVELTRAHardwareFunction)(int, QStringList*);
// A fresh enumeration that leaves out the units named in the ignore list; each
// entry is "<unit display name>]-[<library file name>".
typedef QVector<QPointer<QObject>>* (*reenumVELTRAHardwareFunction)(int, QStringList*);
// Stops and deletes every unit; called just before the library is unloaded.
typedef void (*resetVELTRAHardwareFunction)();
// One library entry per unit of enumVELTRAHardware, in the same order.
typedef QVector<QPointer<QLibrary>>* (*getVELTRALibrariesFunction)();

#if defined(VELTRAXRAY_HARDWARE_BUILD)
VELTRAXRAY_HARDWARE_EXPORT QVector<QPointer<QObject>>* enumVELTRAHardware(int reserved, QStringList* list);
VELTRAXRAY_HARDWARE_EXPORT QVector<QPointer<QObject>>* reenumVELTRAHardware(int reserved, QStringList* ignoreList);
VELTRAXRAY_HARDWARE_EXPORT void resetVELTRAHardware();
VELTRAXRAY_HARDWARE_EXPORT QVector<QPointer<QLibrary>>* getVELTRALibraries();
#endif
