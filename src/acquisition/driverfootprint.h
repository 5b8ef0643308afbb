#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

#include "platform/libraryimage.h"

// What a driver library leaves in the process besides its units. A driver
// written by others may leave, after its reset, an object parented to the
// application, a connection to the application's signals whose slot is its
// own code, a type registered with Qt, or a thread it never joined. Each of
// them jumps into the library later (when the application is destroyed, when
// it quits, when the type is used, when the thread wakes): the library must
// then stay loaded. A clean driver leaves none, and may be unloaded.
class DriverFootprint
{
public:
    // Right before the library is loaded and its units are enumerated.
    void beforeLoad();
    // Right after its units were enumerated and initialised: the types Qt
    // learnt meanwhile are the library's.
    void afterLoad();

    // After the reset: what is left of the library, one short phrase each
    // ("2 threads it started"); empty when it may be unloaded. `image` is the
    // library in memory, `units` its units as last enumerated.
    QStringList leftovers(const Platform::LibraryImage& image, const QVector<QPointer<QObject>>& units) const;

private:
    static QVector<int> applicationReceivers();
    static int registeredTypes();

    QVector<int> m_receivers;
    int m_typesBefore = 0;
    QByteArrayList m_typesOfLibrary;
};
