// A driver library that misbehaves on purpose, for the fault tests. It is built
// several times (see tests/CMakeLists.txt), each copy named VeltraXRayHardware in
// a folder of its own and exporting only the entry points its build selects:
//   FAULTY_ENUM, FAULTY_REENUM, FAULTY_RESET, FAULTY_LIBRARIES (0 or 1 each).
// What its enumeration returns is chosen at run time by the environment
// variable KRIX_FAULTY_UNITS:
//   live      one working unit (the default)
//   deleted   first a unit that was deleted before the caller saw it, then a live one
//   null      first a null entry, then a live one
//   later     first a unit that deletes itself at the next turn of the event
//             loop (after it has been wired), then a live one
// A working unit answers Flashing, Reserving and Arming like a sensor would,
// and keeps a timer running the whole time, as a driver polling its device
// does: if the library's code were unloaded under a live unit, the next tick
// would run code that is gone.
#include <QCoreApplication>
#include <QImage>
#include <QTimer>

#include "veltraxrayhardware.h"

namespace {

class FaultySensor : public VeltraXRaySensor
{
public:
    explicit FaultySensor(QObject* parent) : VeltraXRaySensor(parent) {}
    QString displayName() const override { return QStringLiteral("Faulty #1"); }
};

class FaultyUnit : public VeltraXRayHardware
{
public:
    explicit FaultyUnit(const QString& name) : m_name(name)
    {
        m_sensors << new FaultySensor(this);
        m_ticker = new QTimer(this);
        m_ticker->setInterval(2);
        connect(m_ticker, &QTimer::timeout, this, [this] { ++m_ticks; });
        m_ticker->start();
    }

    void initialize() override { emit logText(QStringLiteral("Faulty driver: %1 initialised").arg(m_name)); }
    void release() override { m_ticker->stop(); }
    QString displayName() const override { return m_name; }
    QVector<VeltraXRaySensor*>& sensors() override { return m_sensors; }

    void setParameter(QString, QVariant) override {}
    void gotoStatus(hardwareStatus status) override
    {
        const hardwareStatus answer = status == Flashing ? Flashed
                                    : status == Reserving ? Reserved
                                    : status == Arming    ? Armed
                                                          : Unknown;
        if (answer == Unknown)
            return;
        emit statusChanged(status);
        QTimer::singleShot(5, this, [this, answer] { emit statusChanged(answer); });
    }
    void gotoUnitStatus(QString, hardwareStatus) override {}

private:
    QString m_name;
    QVector<VeltraXRaySensor*> m_sensors;
    QTimer* m_ticker = nullptr;
    int m_ticks = 0;
};

QVector<QPointer<QObject>> s_units;
QVector<QPointer<QLibrary>> s_libraries;

[[maybe_unused]] void deleteUnits()
{
    for (const QPointer<QObject>& unit : qAsConst(s_units)) {
        if (auto* hardware = veltraXRayUnit(unit.data())) {
            hardware->release();
            delete hardware;
        }
    }
    s_units.clear();
    qDeleteAll(s_libraries);
    s_libraries.clear();
}

[[maybe_unused]] QVector<QPointer<QObject>>* enumerateUnits()
{
    if (!s_units.isEmpty())
        return &s_units;
    const QByteArray mode = qgetenv("KRIX_FAULTY_UNITS");
    if (mode == "deleted") {
        auto* gone = new FaultyUnit(QStringLiteral("Vanished"));
        s_units << QPointer<QObject>(gone);
        delete gone;
    } else if (mode == "null") {
        s_units << QPointer<QObject>();
    } else if (mode == "later") {
        auto* leaving = new FaultyUnit(QStringLiteral("Leaving"));
        leaving->deleteLater();
        s_units << QPointer<QObject>(leaving);
    }
    s_units << QPointer<QObject>(new FaultyUnit(QStringLiteral("Faulty unit")));
    for (int i = 0; i < s_units.size(); ++i)
        s_libraries << QPointer<QLibrary>(new QLibrary(QStringLiteral("VeltraXRayHardware")));
    return &s_units;
}

} // namespace

#if FAULTY_ENUM
QVector<QPointer<QObject>>* enumVELTRAHardware(int, QStringList*)
{
    return enumerateUnits();
}
#endif

#if FAULTY_REENUM
QVector<QPointer<QObject>>* reenumVELTRAHardware(int, QStringList*)
{
    return enumerateUnits();
}
#endif

#if FAULTY_RESET
void resetVELTRAHardware()
{
    deleteUnits();
}
#endif

#if FAULTY_LIBRARIES
QVector<QPointer<QLibrary>>* getVELTRALibraries()
{
    return &s_libraries;
}
#endif
