// A driver library written apart from the simulated sensor, playing units that
// keep the module busy in the ways a real driver can. Its one unit lives and
// emits in a thread of its own, and every text it hands over (names, log lines,
// information, acquisition text) is a literal of this library: it lives in the
// library's read-only data, so anything the module keeps of it after the
// library is unloaded points into memory that is gone.
//
// The library is built without GNU unique symbols so that unloading it really
// unmaps it.
//
// What the unit does once armed is chosen by the environment variable
// KRIX_BUSY_MODE:
//   stream   an image every 25 ms, whether asked for or not (Integrating,
//            Acquiring, the image, Acquired), until the library is reset
//   flood    KRIX_BUSY_FLOOD statuses (default 20000) in one burst, then Armed
//            and an image (a slow main thread cannot keep up)
//   null     the first exposure delivers an empty image (a failed read-out),
//            the next ones real images
//   recover  reports Error, then recovers by itself: Integrating for
//            KRIX_BUSY_HOLD_MS (default 1500) and an image, once
// Every request and parameter the unit receives is appended to the file named
// by KRIX_BUSY_REQUESTS, one line each: the CLOCK_MONOTONIC time in ms and the
// status number (or "parameter <name>"), so that a test can tell when the
// module stopped talking to the unit. In flood mode the end of the burst is
// noted there too, as "<ms> flood-end".
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMutex>
#include <QThread>
#include <QTimer>

#include <time.h>

#include "veltraxrayhardware.h"

namespace {

qint64 monotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

QMutex s_requestLock;

void noteRequest(const QByteArray& what)
{
    const QByteArray path = qgetenv("KRIX_BUSY_REQUESTS");
    if (path.isEmpty())
        return;
    QMutexLocker lock(&s_requestLock);
    QFile file(QString::fromLocal8Bit(path));
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(QByteArray::number(monotonicMs()) + ' ' + what + '\n');
}

int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

class BusySensor : public VeltraXRaySensor
{
public:
    explicit BusySensor(QObject* parent) : VeltraXRaySensor(parent) {}
    QString displayName() const override { return QStringLiteral("Busy sensor #1"); }
};

class BusyUnit : public VeltraXRayHardware
{
public:
    BusyUnit() : m_mode(qgetenv("KRIX_BUSY_MODE")) { m_sensors << new BusySensor(this); }

    void initialize() override
    {
        // Called from the module's thread; the unit works in its own.
        QMetaObject::invokeMethod(this, [this] { emit logText(QStringLiteral("Busy driver: unit ready")); },
                                  Qt::QueuedConnection);
    }
    void release() override
    {
        delete m_stream;
        m_stream = nullptr;
        m_released = true;
    }
    QString displayName() const override { return QStringLiteral("Busy unit"); }
    QVector<VeltraXRaySensor*>& sensors() override { return m_sensors; }

    void setParameter(QString name, QVariant) override { noteRequest("parameter " + name.toLatin1()); }
    void gotoStatus(hardwareStatus status) override
    {
        noteRequest(QByteArray::number(int(status)));
        if (m_released)
            return;
        switch (status) {
        case Flashing:
            report(Flashing);
            report(Flashed);
            break;
        case SerialNumber:
        case ReadAdvancedFlash:
        case ReadParameters:
            emit dataRead(QStringLiteral("{\"serialNumber\":\"00000000BUSY0001\"}"));
            break;
        case Reserving:
            report(Reserving);
            report(Reserved);
            break;
        case Arming:
            report(Arming);
            report(Armed);
            armed();
            break;
        default:
            break;
        }
    }
    void gotoUnitStatus(QString, hardwareStatus status) override { noteRequest(QByteArray::number(int(status))); }

private:
    void report(hardwareStatus status) { emit statusChanged(status); }

    void deliver(bool empty)
    {
        report(Integrating);
        report(Acquiring);
        static const QString info = QStringLiteral(
            "[SENSOR]\r\nInside=no\r\nType=BUSY\r\nName=Busy sensor #1\r\nWidth=32\r\nHeight=40\r\n"
            "[ACQUISITION]\r\nEnergy=60\r\nResolution=20\r\n");
        if (empty) {
            emit imageAcquired(QImage(), info);
        } else {
            QImage image(32, 40, QImage::Format_Grayscale16);
            image.fill(Qt::gray);
            emit imageAcquired(image, info);
        }
        report(Acquired);
    }

    void armed()
    {
        if (m_mode == "stream") {
            if (m_stream)
                return;
            m_stream = new QTimer(this);
            m_stream->setInterval(25);
            connect(m_stream, &QTimer::timeout, this, [this] { deliver(false); });
            m_stream->start();
        } else if (m_mode == "flood") {
            if (m_flooded)
                return;
            m_flooded = true;
            const int count = envInt("KRIX_BUSY_FLOOD", 20000);
            for (int i = 0; i < count; ++i)
                report(i % 2 ? Integrated : Integrating);
            report(Armed);
            // From here on the module only has to catch up: a test or a
            // benchmark measures from this line to its next request.
            noteRequest("flood-end");
            QTimer::singleShot(20, this, [this] { deliver(false); });
        } else if (m_mode == "null") {
            const bool empty = m_images++ == 0;
            QTimer::singleShot(20, this, [this, empty] { deliver(empty); });
        } else if (m_mode == "recover") {
            if (m_recovered)
                return;
            m_recovered = true;
            QTimer::singleShot(20, this, [this] {
                report(Error);
                QTimer::singleShot(100, this, [this] {
                    report(Integrating);
                    QTimer::singleShot(envInt("KRIX_BUSY_HOLD_MS", 1500), this, [this] { deliver(false); });
                });
            });
        }
    }

    QByteArray m_mode;
    QVector<VeltraXRaySensor*> m_sensors;
    QTimer* m_stream = nullptr;
    bool m_released = false;
    bool m_flooded = false;
    bool m_recovered = false;
    int m_images = 0;
};

struct Units
{
    QVector<QPointer<QObject>> units;
    QVector<QPointer<QLibrary>> libraries;
    QThread* thread = nullptr;
};

Units& state()
{
    static Units s;
    return s;
}

QVector<QPointer<QObject>>* enumerateUnits()
{
    Units& s = state();
    if (!s.units.isEmpty())
        return &s.units;
    s.thread = new QThread;
    s.thread->start();
    auto* unit = new BusyUnit;
    unit->moveToThread(s.thread);
    s.units << QPointer<QObject>(unit);
    s.libraries << QPointer<QLibrary>(new QLibrary(QStringLiteral("VeltraXRayHardware")));
    return &s.units;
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

void resetVELTRAHardware()
{
    Units& s = state();
    for (const QPointer<QObject>& entry : qAsConst(s.units)) {
        auto* unit = static_cast<BusyUnit*>(veltraXRayUnit(entry.data()));
        if (!unit)
            continue;
        // Stopped in its own thread, then deleted once that thread has ended.
        QMetaObject::invokeMethod(unit, [unit] { unit->release(); }, Qt::BlockingQueuedConnection);
    }
    if (s.thread) {
        s.thread->quit();
        s.thread->wait();
        delete s.thread;
        s.thread = nullptr;
    }
    for (const QPointer<QObject>& entry : qAsConst(s.units))
        delete entry.data();
    s.units.clear();
    qDeleteAll(s.libraries);
    s.libraries.clear();
}

QVector<QPointer<QLibrary>>* getVELTRALibraries()
{
    return &state().libraries;
}
