/*
 * Holds the simulated units that the library's exports hand out. The first enumerate() or
 * reenumerate() after a reset reads the configuration and builds, for each configured unit, the
 * unit itself, an optional worker thread and a QLibrary entry. reenumerate() rebuilds a filtered
 * list. reset() releases each unit in its own thread, stops the threads and deletes everything.
 * Configuration warnings wait until a listing names a first unit to log them.
 */
#include "simulatorregistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QThread>

#include "simulatedunit.h"

#ifndef VELTRAXRAY_LIBRARY_FILE
#define VELTRAXRAY_LIBRARY_FILE "VeltraXRayHardware"
#endif

SimulatorRegistry& SimulatorRegistry::instance()
{
    static SimulatorRegistry registry;
    return registry;
}

SimulatorRegistry::~SimulatorRegistry()
{
    // Reached when the library is unloaded without a reset: no thread of ours
    // may outlive the code it runs.
    reset();
}

QString SimulatorRegistry::libraryFileName()
{
    return QStringLiteral(VELTRAXRAY_LIBRARY_FILE);
}

QVector<QPointer<QObject>>* SimulatorRegistry::enumerate()
{
    if (!m_created)
        create();
    // Warnings are delivered once, because deliverWarnings clears them. Later listings log nothing
    // until a reset reloads the configuration.
    deliverWarnings(m_units.isEmpty() ? nullptr : m_units.first());
    return &m_all;
}

QVector<QPointer<QObject>>* SimulatorRegistry::reenumerate(const QStringList& ignoreList)
{
    if (!m_created)
        create();
    // Rebuilt on every call, so a pointer kept from an earlier call now shows only the latest
    // selection. If every unit is ignored, the warnings go to qWarning.
    m_active.clear();
    SimulatedUnit* first = nullptr;
    for (SimulatedUnit* unit : qAsConst(m_units)) {
        if (isIgnored(unit->displayName(), ignoreList))
            continue;
        if (!first)
            first = unit;
        m_active << QPointer<QObject>(unit);
    }
    deliverWarnings(first);
    return &m_active;
}

QVector<QPointer<QLibrary>>* SimulatorRegistry::libraries()
{
    return &m_libraries;
}

void SimulatorRegistry::create()
{
    const SimulatorConfig config = SimulatorConfig::load();
    m_pendingWarnings = config.warnings;
    // Marked as created before the NoHardware exit, so that setting gives empty lists without
    // rereading the file on each call.
    m_created = true;
    if (config.noHardware)
        return;

    // Without a QCoreApplication the application folder cannot be asked for, so only the bare file
    // name is used.
    const QString libraryPath = QCoreApplication::instance()
        ? QDir(SimulatorConfig::libraryFolder()).filePath(libraryFileName())
        : libraryFileName();
    for (int i = 1; i <= config.units; ++i) {
        // With Units=3 and the default name, the units are "VELTRA Simulator 1" to "VELTRA
        // Simulator 3".
        const QString name = config.units == 1 ? config.unitName : QStringLiteral("%1 %2").arg(config.unitName).arg(i);
        auto* unit = new SimulatedUnit(config, i, name);
        if (config.workerThread) {
            auto* thread = new QThread;
            thread->setObjectName(QStringLiteral("Simulator unit %1").arg(i));
            unit->moveToThread(thread);
            thread->start();
            m_threads << thread;
        }
        m_units << unit;
        m_all << QPointer<QObject>(unit);
        auto* library = new QLibrary(libraryPath);
        m_libraryObjects << library;
        m_libraries << QPointer<QLibrary>(library);
    }
}

bool SimulatorRegistry::isIgnored(const QString& unitName, const QStringList& ignoreList) const
{
    // The same test as the setup dialog's, so that a unit it shows unchecked is
    // never wired, and the other way round.
    const QString needle = unitName + QStringLiteral("]-[");
    // The "]-[" suffix keeps unit 1 from matching an entry for unit 12, since "VELTRA Simulator
    // 1]-[" does not occur in "VELTRA Simulator 12]-[VeltraXRayHardware".
    for (const QString& entry : ignoreList)
        if (entry.contains(needle))
            return true;
    return false;
}

void SimulatorRegistry::deliverWarnings(SimulatedUnit* unit)
{
    if (m_pendingWarnings.isEmpty())
        return;
    if (unit) {
        unit->setPendingWarnings(m_pendingWarnings);
    } else {
        for (const QString& warning : qAsConst(m_pendingWarnings))
            qWarning("%s", qUtf8Printable(warning));
    }
    m_pendingWarnings.clear();
}

void SimulatorRegistry::reset()
{
    QThread* here = QThread::currentThread();
    for (SimulatedUnit* unit : qAsConst(m_units)) {
        QThread* home = unit->thread();
        // Every release runs while the worker threads are still running, because a blocking queued
        // call needs a live event loop; only after that are the threads quit and joined.
        if (home == here) {
            unit->release();
        } else if (home && home->isRunning()) {
            // Timers can only be stopped in their own thread; bring the unit
            // back here afterwards so that it can be deleted safely.
            QMetaObject::invokeMethod(
                unit,
                [unit, here] {
                    unit->release();
                    unit->moveToThread(here);
                },
                Qt::BlockingQueuedConnection);
        }
    }
    for (QThread* thread : qAsConst(m_threads)) {
        thread->quit();
        thread->wait();
    }
    qDeleteAll(m_threads);
    m_threads.clear();
    // Units are deleted after their threads are gone, once each has been moved back to this
    // thread.
    qDeleteAll(m_units);
    m_units.clear();
    qDeleteAll(m_libraryObjects);
    m_libraryObjects.clear();
    m_all.clear();
    m_active.clear();
    m_libraries.clear();
    m_pendingWarnings.clear();
    // Cleared so that the next listing reads the configuration afresh.
    m_created = false;
}
