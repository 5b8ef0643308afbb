#pragma once

#include <QLibrary>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "simulatorconfig.h"

class QThread;
class SimulatedUnit;

// What the library's four exports work on: the units of the current
// enumeration, their worker threads and their library entries. The vectors
// handed out stay valid for the library's lifetime; reset() empties them, so a
// caller that kept a pointer sees no units rather than freed memory.
//
// Called from KRIX's GUI thread only.
class SimulatorRegistry
{
public:
    static SimulatorRegistry& instance();
    ~SimulatorRegistry();

    // Every unit, ignored or not (the setup dialog lists them all). Reads the
    // configuration and creates the units on the first call after a reset.
    QVector<QPointer<QObject>>* enumerate();
    // The units the ignore list does not name.
    QVector<QPointer<QObject>>* reenumerate(const QStringList& ignoreList);
    // One entry per unit of enumerate(), same order.
    QVector<QPointer<QLibrary>>* libraries();
    // Stops every unit and its thread, then deletes them. Safe to repeat.
    void reset();

    // The file name of this library, as ignore entries and the setup dialog
    // spell it.
    static QString libraryFileName();

private:
    SimulatorRegistry() = default;
    void create();
    bool isIgnored(const QString& unitName, const QStringList& ignoreList) const;
    void deliverWarnings(SimulatedUnit* unit);

    bool m_created = false;
    QStringList m_pendingWarnings;
    QList<SimulatedUnit*> m_units;
    QList<QThread*> m_threads;
    QList<QLibrary*> m_libraryObjects;
    QVector<QPointer<QObject>> m_all;
    QVector<QPointer<QObject>> m_active;
    QVector<QPointer<QLibrary>> m_libraries;
};
