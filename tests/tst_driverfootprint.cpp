#include <QCoreApplication>
#include <QLibrary>
#include <QThread>
#include <QtTest>

#include "acquisition/driverfootprint.h"
#include "platform/libraryimage.h"
#include "veltraxrayhardware.h"

#include <thread>

// What a driver library leaves in the process, looked at the way the sensor
// session does before it unloads one: with a real library loaded into the test.
class TestDriverFootprint : public QObject
{
    Q_OBJECT

private slots:
    // The library is found in memory from any of its functions, and nothing
    // else is taken for it.
    void libraryImage()
    {
        QLibrary library(QStringLiteral(KRIX_BUSY_DRIVER));
        QVERIFY2(library.load(), qPrintable(library.errorString()));
        const QFunctionPointer entry = library.resolve(VeltraXRayExport::enumHardware);
        const Platform::LibraryImage image = Platform::LibraryImage::containing(reinterpret_cast<const void*>(entry));
        QVERIFY(image.isValid());
        QCOMPARE(QFileInfo(image.path()).canonicalFilePath(), QFileInfo(library.fileName()).canonicalFilePath());
        QVERIFY(image.contains(reinterpret_cast<const void*>(entry)));
        QVERIFY(!image.contains(reinterpret_cast<const void*>(&QCoreApplication::instance)));
        QVERIFY(!Platform::LibraryImage::containing(nullptr).isValid());
    }

    // Threads count for the library whose code started them, for as long as
    // they run; the test's own threads never do.
    void threadsOfTheLibrary()
    {
        QLibrary library(QStringLiteral(KRIX_BUSY_DRIVER));
        QVERIFY(library.load());
        const auto enumerate = reinterpret_cast<enumVELTRAHardwareFunction>(library.resolve(VeltraXRayExport::enumHardware));
        const auto reset = reinterpret_cast<resetVELTRAHardwareFunction>(library.resolve(VeltraXRayExport::resetHardware));
        QVERIFY(enumerate && reset);
        const Platform::LibraryImage image = Platform::LibraryImage::containing(reinterpret_cast<const void*>(enumerate));
        // A thread of the test's own, running meanwhile: not the library's.
        struct Joined
        {
            std::thread thread;
            ~Joined() { thread.join(); } // a failed check leaves no thread running
        } own{std::thread([] { QThread::msleep(300); })};
        QCOMPARE(Platform::threadsStartedFrom(image), 0);

        DriverFootprint footprint;
        footprint.beforeLoad();
        QStringList none;
        const QVector<QPointer<QObject>> units = *enumerate(0, &none); // the busy unit starts its thread
        footprint.afterLoad();
        QCOMPARE(Platform::threadsStartedFrom(image), 1);
        const QStringList before = footprint.leftovers(image, units);
        QVERIFY2(before.contains("1 of its units"), qPrintable(before.join("; ")));
        QVERIFY2(before.contains("1 thread it started"), qPrintable(before.join("; ")));

        reset(); // deletes the unit, ends and joins its thread
        // The joined thread's last clean-up may run a moment after the join.
        QTRY_COMPARE(Platform::threadsStartedFrom(image), 0);
        QCOMPARE(footprint.leftovers(image, units), QStringList());
    }

    // Objects of the library's classes under the application and connections
    // to the application's signals are what it left; the application's own
    // objects and connections made before the load are not.
    void objectsAndConnections()
    {
        QLibrary library(QStringLiteral(KRIX_BUSY_DRIVER));
        QVERIFY(library.load());
        const auto enumerate = reinterpret_cast<enumVELTRAHardwareFunction>(library.resolve(VeltraXRayExport::enumHardware));
        const auto reset = reinterpret_cast<resetVELTRAHardwareFunction>(library.resolve(VeltraXRayExport::resetHardware));
        const Platform::LibraryImage image = Platform::LibraryImage::containing(reinterpret_cast<const void*>(enumerate));
        QObject ours(QCoreApplication::instance());
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [] {});

        DriverFootprint footprint;
        footprint.beforeLoad();
        QStringList none;
        const QVector<QPointer<QObject>> units = *enumerate(0, &none);
        footprint.afterLoad();
        QObject* unit = units.value(0).data();
        QVERIFY(unit);
        // As a driver might: its unit handed to the application, a slot of its
        // own on the application's quit.
        QThread* home = unit->thread();
        QMetaObject::invokeMethod(unit, [unit] { unit->moveToThread(QCoreApplication::instance()->thread()); },
                                  Qt::BlockingQueuedConnection);
        unit->setParent(QCoreApplication::instance());
        const QMetaObject::Connection link =
            connect(QCoreApplication::instance(), SIGNAL(aboutToQuit()), unit, SLOT(deleteLater()));
        const QStringList left = footprint.leftovers(image, {});
        // The unit and its sensor: the application's own child is not counted.
        QVERIFY2(left.contains("2 objects of its own under the application"), qPrintable(left.join("; ")));
        QVERIFY2(left.contains("connections to the application's aboutToQuit"), qPrintable(left.join("; ")));

        disconnect(link);
        unit->setParent(nullptr);
        QVERIFY(!footprint.leftovers(image, {}).join("; ").contains("application"));
        unit->moveToThread(home);
        reset();
    }
};

QTEST_GUILESS_MAIN(TestDriverFootprint)
#include "tst_driverfootprint.moc"
