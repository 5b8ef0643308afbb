// A driver library of the tests' own whose unit works like a small sensor and
// which, like many a driver written elsewhere, leaves things behind in the
// process that its reset does not take back. Each of them runs code of this
// library after the reset, so a module that unmaps the library while they
// live crashes:
//   object      an object of a class of this library, a child of the
//               application: its destructor runs when the application goes
//   connection  a function of this library connected to
//               QCoreApplication::aboutToQuit
//   static      a static object with a destructor of this library
//   thread      a thread that is never joined, counting in a variable of this
//               library every 20 ms
//   type        a meta type of this library's own (its constructor and
//               destructor are this library's code, and Qt keeps them for the
//               type's name for the rest of the process)
// They are made at the first enumeration of a load of the library, once: a
// library that stays loaded keeps its variables and makes nothing twice; one
// that was really unmapped starts afresh and makes them again.
//
// The library is built without GNU unique symbols, so that unloading it really
// unmaps it.
//
// Environment:
//   KRIX_LEFTOVER_KEEP         the leftovers to make, separated by commas
//                              (names above); all of them when unset, none
//                              when set to anything else ("none")
//   KRIX_LEFTOVER_ERROR_AFTER  N > 0: after its N-th image the unit reports
//                              Error and answers nothing more until the
//                              library is reset; once in the process
//   KRIX_LEFTOVER_NOTES        a file that receives a line per event, the
//                              CLOCK_MONOTONIC time in ms and the event:
//                              "made <leftovers>", "enumerated", "image <n>",
//                              "error", "reset", "about-to-quit" (from the
//                              connection), "static-destroyed"
#include <QCoreApplication>
#include <QImage>
#include <QTimer>
#include <QVariant>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include "veltraxrayhardware.h"

// The classes of the leftovers, named (the object's meta-object is generated
// for a named class).
namespace LeftoverDriver {

class LeftoverKeeper : public QObject
{
    Q_OBJECT
public:
    explicit LeftoverKeeper(QObject* parent);
    ~LeftoverKeeper() override;

private:
    QByteArray m_what;
};

LeftoverKeeper::LeftoverKeeper(QObject* parent) : QObject(parent), m_what("kept by the leftover driver")
{
    setObjectName(QStringLiteral("LeftoverKeeper"));
}

LeftoverKeeper::~LeftoverKeeper()
{
    m_what.clear();
}

struct LeftoverThing
{
    LeftoverThing() = default;
    LeftoverThing(const LeftoverThing& other) : label(other.label), count(other.count) {}
    ~LeftoverThing() { count = -1; }
    LeftoverThing& operator=(const LeftoverThing&) = default;
    QString label;
    int count = 0;
};

} // namespace LeftoverDriver

Q_DECLARE_METATYPE(LeftoverDriver::LeftoverThing)

using LeftoverDriver::LeftoverKeeper;
using LeftoverDriver::LeftoverThing;

namespace {

// Plain system calls: a note may be written from a static destructor, after
// the application and much of Qt have gone.
void note(const char* event)
{
    const char* path = getenv("KRIX_LEFTOVER_NOTES");
    if (!path || !*path)
        return;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    const std::string line =
        std::to_string(qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000) + ' ' + event + '\n';
    const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (write(fd, line.data(), line.size()) < 0) {
        // A lost note shows as a missing line in the test that reads them.
    }
    close(fd);
}

bool keeps(const char* leftover)
{
    if (!qEnvironmentVariableIsSet("KRIX_LEFTOVER_KEEP"))
        return true;
    const QByteArrayList wanted = qgetenv("KRIX_LEFTOVER_KEEP").split(',');
    for (const QByteArray& name : wanted) {
        if (name.trimmed() == leftover)
            return true;
    }
    return false;
}

// The leftovers.

struct LeftoverStatic
{
    LeftoverStatic() : names{"first", "second", "third"} {}
    ~LeftoverStatic()
    {
        names.clear();
        note("static-destroyed");
    }
    std::vector<std::string> names;
};

LeftoverStatic& leftoverStatic()
{
    static LeftoverStatic s;
    return s;
}

std::atomic<long> s_ticks{0};

void tick()
{
    for (;;) {
        s_ticks.fetch_add(1, std::memory_order_relaxed);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Set at the first enumeration of a load: a library that stays loaded keeps it.
bool s_leftoversMade = false;

void makeLeftovers()
{
    if (s_leftoversMade)
        return;
    s_leftoversMade = true;
    QByteArrayList made;
    if (keeps("object")) {
        new LeftoverKeeper(QCoreApplication::instance());
        made << "object";
    }
    if (keeps("connection")) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { note("about-to-quit"); });
        made << "connection";
    }
    if (keeps("static")) {
        leftoverStatic();
        made << "static";
    }
    if (keeps("thread")) {
        std::thread(tick).detach();
        made << "thread";
    }
    if (keeps("type")) {
        qRegisterMetaType<LeftoverThing>("LeftoverThing");
        made << "type";
    }
    note(("made " + (made.isEmpty() ? QByteArray("nothing") : made.join(','))).constData());
}

// The type goes through a variant at every enumeration, as a driver's own
// values do: after a real unload and a fresh load this runs the constructor
// Qt kept from the load before.
void useLeftoverThing()
{
    if (!keeps("type"))
        return;
    LeftoverThing thing;
    thing.label = QStringLiteral("enumerated");
    thing.count = 1;
    const QVariant value = QVariant::fromValue(thing);
    if (value.value<LeftoverThing>().count != 1)
        note("type-broken");
}

// The unit.

class LeftoverSensor : public VeltraXRaySensor
{
public:
    explicit LeftoverSensor(QObject* parent) : VeltraXRaySensor(parent) {}
    QString displayName() const override { return QStringLiteral("Leftover sensor #1"); }
};

class LeftoverUnit : public VeltraXRayHardware
{
public:
    LeftoverUnit() { m_sensors << new LeftoverSensor(this); }

    QString displayName() const override { return QStringLiteral("Leftover unit"); }
    QVector<VeltraXRaySensor*>& sensors() override { return m_sensors; }

    void setParameter(QString, QVariant) override {}
    void gotoStatus(hardwareStatus status) override
    {
        if (m_failed)
            return;
        switch (status) {
        case Flashing:
            report(Flashing);
            report(Flashed);
            break;
        case SerialNumber:
        case ReadAdvancedFlash:
        case ReadParameters:
            QMetaObject::invokeMethod(
                this, [this] { emit dataRead(QStringLiteral("{\"serialNumber\":\"00000000LEFT0001\"}")); },
                Qt::QueuedConnection);
            break;
        case Reserving:
            report(Reserving);
            report(Reserved);
            break;
        case Arming:
            report(Arming);
            report(Armed);
            QTimer::singleShot(50, this, [this] { expose(); });
            break;
        default:
            break;
        }
    }
    void gotoUnitStatus(QString, hardwareStatus status) override { gotoStatus(status); }

private:
    // Statuses go out from the event loop, never from inside the request that
    // caused them, as from a sensor at the end of a cable.
    void report(hardwareStatus status)
    {
        QMetaObject::invokeMethod(this, [this, status] { emit statusChanged(status); }, Qt::QueuedConnection);
    }

    void expose()
    {
        if (m_failed)
            return;
        emit statusChanged(Integrating);
        emit statusChanged(Acquiring);
        QImage image(64, 48, QImage::Format_Grayscale16);
        for (int y = 0; y < image.height(); ++y) {
            auto* row = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                row[x] = quint16(1000 + 300 * x + 50 * y);
        }
        // Noted before it goes: the module may have stored it by the time
        // the signal returns, and a test that sees the file finds the note.
        ++m_images;
        note(("image " + QByteArray::number(m_images)).constData());
        emit imageAcquired(image, QStringLiteral("[SENSOR]\r\nInside=no\r\nType=LEFTOVER\r\nWidth=64\r\nHeight=48\r\n"
                                                 "[ACQUISITION]\r\nEnergy=60\r\n"));
        emit statusChanged(Acquired);
        failIfDue();
    }

    // Once in the process: the mark sits on the application, which outlives
    // an unload of this library and with it this library's variables.
    void failIfDue()
    {
        bool ok = false;
        const int after = qEnvironmentVariableIntValue("KRIX_LEFTOVER_ERROR_AFTER", &ok);
        QCoreApplication* app = QCoreApplication::instance();
        if (!ok || after <= 0 || m_images != after || app->property("krixLeftoverErrorReported").toBool())
            return;
        app->setProperty("krixLeftoverErrorReported", true);
        m_failed = true;
        note("error");
        report(Error);
    }

    QVector<VeltraXRaySensor*> m_sensors;
    int m_images = 0;
    bool m_failed = false;
};

QVector<QPointer<QObject>> s_units;
QVector<QPointer<QLibrary>> s_libraries;

QVector<QPointer<QObject>>* enumerateUnits()
{
    makeLeftovers();
    useLeftoverThing();
    if (s_units.isEmpty()) {
        s_units << QPointer<QObject>(new LeftoverUnit);
        s_libraries << QPointer<QLibrary>(new QLibrary(QStringLiteral("VeltraXRayHardware")));
        note("enumerated");
    }
    return &s_units;
}

} // namespace

QVector<QPointer<QObject>>* enumVELTRAHardware(int, QStringList*)
{
    return enumerateUnits();
}

QVector<QPointer<QObject>>* reenumVELTRAHardware(int, QStringList*)
{
    return enumerateUnits();
}

// Deletes what the module knows of, and nothing else.
void resetVELTRAHardware()
{
    for (const QPointer<QObject>& unit : qAsConst(s_units))
        delete unit.data();
    s_units.clear();
    qDeleteAll(s_libraries);
    s_libraries.clear();
    note("reset");
}

QVector<QPointer<QLibrary>>* getVELTRALibraries()
{
    return &s_libraries;
}

#include "leftoverdriver.moc"
