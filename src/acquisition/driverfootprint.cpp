#include "acquisition/driverfootprint.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QMetaType>

namespace {

// QObject::receivers() is protected; a pointer to it taken through a class of
// our own may be called on any object.
struct ReceiverCount : QObject
{
    static int of(const QObject* object, const QMetaMethod& signal)
    {
        const QByteArray signature = QByteArray::number(QSIGNAL_CODE) + signal.methodSignature();
        int (QObject::*receivers)(const char*) const = &ReceiverCount::receivers;
        return (object->*receivers)(signature.constData());
    }
};

QString counted(int count, const char* one, const char* many)
{
    return QStringLiteral("%1 %2").arg(count).arg(QLatin1String(count == 1 ? one : many));
}

} // namespace

QVector<int> DriverFootprint::applicationReceivers()
{
    QVector<int> counts;
    const QObject* application = QCoreApplication::instance();
    if (!application)
        return counts;
    const QMetaObject* meta = application->metaObject();
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        counts << (method.methodType() == QMetaMethod::Signal ? ReceiverCount::of(application, method) : 0);
    }
    return counts;
}

int DriverFootprint::registeredTypes()
{
    // Types registered at run time are numbered from User on, without gaps.
    int id = QMetaType::User;
    while (QMetaType::isRegistered(id))
        ++id;
    return id - QMetaType::User;
}

void DriverFootprint::beforeLoad()
{
    m_receivers = applicationReceivers();
    m_typesBefore = registeredTypes();
    m_typesOfLibrary.clear();
}

void DriverFootprint::afterLoad()
{
    // Only the library's code ran on this thread in between: its static
    // objects, its enumeration and its units' initialisation.
    const int now = registeredTypes();
    for (int id = QMetaType::User + m_typesBefore; id < QMetaType::User + now; ++id)
        m_typesOfLibrary << QByteArray(QMetaType::typeName(id));
    m_typesBefore = now;
}

QStringList DriverFootprint::leftovers(const Platform::LibraryImage& image,
                                       const QVector<QPointer<QObject>>& units) const
{
    QStringList left;
    int liveUnits = 0;
    for (const QPointer<QObject>& unit : units)
        liveUnits += unit ? 1 : 0;
    if (liveUnits > 0)
        left << counted(liveUnits, "of its units", "of its units");

    if (QObject* application = QCoreApplication::instance()) {
        // An object's first word is its class's table of virtual functions,
        // which lies in the library that defines the class.
        int objects = 0;
        const QList<QObject*> descendants = application->findChildren<QObject*>();
        for (QObject* object : descendants)
            objects += image.contains(*reinterpret_cast<void* const*>(object)) ? 1 : 0;
        if (objects > 0)
            left << counted(objects, "object of its own under the application",
                            "objects of its own under the application");

        const QVector<int> now = applicationReceivers();
        const QMetaObject* meta = application->metaObject();
        QStringList grown;
        for (int i = 0; i < now.size() && i < m_receivers.size(); ++i) {
            if (now[i] > m_receivers[i])
                grown << QString::fromLatin1(meta->method(i).name());
        }
        if (!grown.isEmpty())
            left << QStringLiteral("connections to the application's %1").arg(grown.join(QStringLiteral(", ")));
    }

    if (!m_typesOfLibrary.isEmpty()) {
        QStringList names;
        for (const QByteArray& name : m_typesOfLibrary)
            names << QString::fromLatin1(name);
        left << QStringLiteral("types registered with Qt (%1)").arg(names.join(QStringLiteral(", ")));
    }

    const int threads = Platform::threadsStartedFrom(image);
    if (threads > 0)
        left << counted(threads, "thread it started", "threads it started");
    else if (threads < 0)
        left << QStringLiteral("threads this system cannot account for");
    return left;
}
