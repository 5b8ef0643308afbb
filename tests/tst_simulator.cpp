// The simulated sensor, exercised the way KRIX uses it: the real library loaded
// from the build's binary folder through QLibrary, its four exports resolved by
// name, and its units wired by the same signature strings as the controller's.

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLibrary>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <chrono>

#include "core/qveltrahelper.h"
#include "testsupport.h"
#include "veltraxrayhardware.h"

namespace {

// CLOCK_MONOTONIC in ns, the clock of the simulator's emit times.
qint64 monotonicNs()
{
    // steady_clock's count since its epoch, which is comparable only with other readings of the
    // same clock. exposureOnDemand brackets the simulator's recorded emit time between two of
    // these readings.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The texts are read with the module's own readers, so these tests prove that
// KRIX understands what the simulator sends.
QVeltraKeyMap sectionOf(const QString& iniText, const QString& section)
{
    // Parses the whole INI text and picks one section. A missing section gives an empty map, so
    // its values read as invalid rather than failing here.
    return QVeltraHelper::readIni(iniText).value(section);
}

// What the setup dialog finds under "<unit> <sensor>".
QVeltraKeyMap sectionEntry(const QString& text, const QString& key)
{
    // The key joins the unit and sensor names, e.g. "VELTRA Simulator KRX-S2 #1-1". The text is
    // parsed as UTF-8 JSON first.
    return QVeltraHelper::readJson(QJsonDocument::fromJson(text.toUtf8())).value(key);
}

// What the manual step dialog takes as the serial number.
QString topLevelValue(const QString& text, const QString& key)
{
    // Looked up through findCommandValue on the same JSON text; informationLayouts checks it
    // against the per-sensor Serial.
    return QVeltraHelper::findCommandValue(QJsonDocument::fromJson(text.toUtf8()), key).toString();
}

// minimum starts at 65535, the largest 16-bit pixel, and maximum starts at 0, so the first pixel
// read replaces both.
struct PixelStats {
    double mean = 0;
    double deviation = 0;
    int minimum = 65535;
    int maximum = 0;
};

// Treats every pixel as an unsigned 16-bit value, which fits Format_Grayscale16 images; fullCycle
// checks the format before calling it. The deviation comes from the mean of the squares minus the
// squared mean.
PixelStats stats(const QImage& image)
{
    PixelStats s;
    double sum = 0, squares = 0;
    for (int y = 0; y < image.height(); ++y) {
        // Read line by line because a scan line can be padded past width × 2 bytes; stepping
        // through one flat buffer would mix the padding into the pixels.
        const quint16* line = reinterpret_cast<const quint16*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const int v = line[x];
            sum += v;
            // Squared in double because 65535 × 65535 = 4,294,836,225 would overflow an int.
            squares += double(v) * v;
            s.minimum = qMin(s.minimum, v);
            s.maximum = qMax(s.maximum, v);
        }
    }
    const double n = double(image.width()) * image.height();
    s.mean = sum / n;
    // Clamped at 0 because rounding can make the difference slightly negative for a nearly flat
    // image.
    s.deviation = std::sqrt(qMax(0.0, squares / n - s.mean * s.mean));
    return s;
}

} // namespace

// Stands in for KRIX's main window: the same slots and signals, connected by
// the same strings in the same order as the controller does.
class Probe : public QObject
{
    Q_OBJECT
public:
    // Statuses are kept as int so that they compare directly with the tests' QList<int> of enum
    // values.
    QList<int> statuses;
    QStringList logs;
    QStringList advanced;
    QStringList data;
    // Counts gotoStatusRejected signals, one per refused request.
    int rejected = 0;
    // images, blacks and infos grow together, one entry per delivered image, so index i of each
    // list belongs to the same exposure.
    QList<QImage> images;
    QList<QImage> blacks;
    QStringList infos;
    // Thread id of every status and image delivery, checked in workerThreadDeliversQueued.
    QList<Qt::HANDLE> receivingThreads;

    // Returns false for an object that is not a unit, or when a connection fails. SIGNAL/SLOT
    // strings are matched at run time, so a mistyped or changed signature makes connect return
    // false. The three log and data connections are made before initialize() so that its messages
    // are caught. A unit that reports no sensors after initialize() gets only those three
    // connections, and the test wires the rest by hand.
    bool attach(QObject* object)
    {
        VeltraXRayHardware* unit = veltraXRayUnit(object);
        if (!unit)
            return false;
        bool ok = connect(unit, SIGNAL(logText(QString)), this, SLOT(forwardToLog(QString)))
            && connect(unit, SIGNAL(logAdvancedText(QString)), this, SLOT(forwardToAdvancedLog(QString)))
            && connect(unit, SIGNAL(dataRead(QString)), this, SLOT(dataRead(QString)));
        unit->initialize();
        if (unit->sensors().isEmpty())
            return ok;
        // Status, image and request connections follow only for a unit with sensors; each && stops
        // at the first failed connect.
        ok = ok && connect(unit, SIGNAL(statusChanged(hardwareStatus)), this, SLOT(statusChanged(hardwareStatus)))
            && connect(unit, SIGNAL(gotoStatusRejected()), this, SLOT(statusRejected()))
            && connect(unit, SIGNAL(imageAcquired(const QImage&, const QString&)), this,
                       SLOT(imageAcquired(const QImage&, const QString&)))
            && connect(unit, SIGNAL(imageAndBlackAcquired(const QImage&, const QImage&, const QString&)), this,
                       SLOT(imageAndBlackAcquired(const QImage&, const QImage&, const QString&)))
            && connect(this, SIGNAL(setHardwareParameter(QString, QVariant)), unit, SLOT(setParameter(QString, QVariant)))
            && connect(this, SIGNAL(gotoStatus(hardwareStatus)), unit, SLOT(gotoStatus(hardwareStatus)))
            && connect(this, SIGNAL(gotoUnitStatus(QString, hardwareStatus)), unit,
                       SLOT(gotoUnitStatus(QString, hardwareStatus)));
        return ok;
    }

    // The six parameters the controller pushes after Reserved, with the
    // defaults of an empty settings file.
    void pushParameters()
    {
        emit setHardwareParameter(QStringLiteral("IXOValue"), 41000);
        emit setHardwareParameter(QStringLiteral("IXOValueInside"), 18000);
        emit setHardwareParameter(QStringLiteral("Oscilloscope"), false);
        emit setHardwareParameter(QStringLiteral("PhdTreshold"), 438);
        emit setHardwareParameter(QStringLiteral("IXOCoeff"), 4);
        emit setHardwareParameter(QStringLiteral("IXOCoeffCSI"), 7);
    }

    // Searches the plain and advanced logs together for a substring, so a message counts in either
    // one.
    bool logged(const QString& part) const
    {
        for (const QString& line : logs + advanced)
            if (line.contains(part))
                return true;
        return false;
    }

signals:
    void gotoStatus(hardwareStatus status);
    void gotoUnitStatus(QString sensor, hardwareStatus status);
    void setHardwareParameter(QString name, QVariant value);

public slots:
    void forwardToLog(QString text) { logs << text; }
    void forwardToAdvancedLog(QString text) { advanced << text; }
    void dataRead(QString text) { data << text; }
    void statusChanged(hardwareStatus status)
    {
        statuses << int(status);
        // Recorded with every status so that the delivering thread can be compared with the test's
        // own.
        receivingThreads << QThread::currentThreadId();
    }
    void statusRejected() { ++rejected; }
    void imageAcquired(const QImage& image, const QString& info)
    {
        images << image;
        // A null black image keeps blacks aligned with images; fullCycle detects a missing dark
        // image with isNull.
        blacks << QImage();
        infos << info;
        receivingThreads << QThread::currentThreadId();
    }
    void imageAndBlackAcquired(const QImage& image, const QImage& black, const QString& info)
    {
        images << image;
        blacks << black;
        infos << info;
        receivingThreads << QThread::currentThreadId();
    }
};

class TestSimulator : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Loaded once in initTestCase and unloaded in cleanupTestCase after a final reset.
    QLibrary m_library;
    enumVELTRAHardwareFunction m_enum = nullptr;
    reenumVELTRAHardwareFunction m_reenum = nullptr;
    resetVELTRAHardwareFunction m_reset = nullptr;
    getVELTRALibrariesFunction m_libraries = nullptr;
    // Counter for configure's file names: sim1.ini, sim2.ini and so on, a new file for each
    // configuration.
    int m_configs = 0;

    // Writes a configuration and points the library at it; it is read at the
    // next enumeration after a reset.
    QString configure(const QString& simulatorKeys)
    {
        const QString path = m_dir.filePath(QStringLiteral("sim%1.ini").arg(++m_configs));
        QFile file(path);
        // On failure the variable is left unchanged, so the library keeps reading the previous
        // file.
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        // Keys go under a [Simulator] header, one key=value per line as the caller wrote them.
        file.write("[Simulator]\n" + simulatorKeys.toUtf8() + "\n");
        file.close();
        // The environment variable is how the library finds its configuration; encodeName converts
        // the path to the local 8-bit encoding.
        qputenv("KRIX_SIM_CONFIG", QFile::encodeName(path));
        return path;
    }

    // Configures, then reenumerates with an empty ignore list. A null result gives an empty
    // vector, so callers check the size.
    QVector<QPointer<QObject>> enumerate(const QString& simulatorKeys)
    {
        configure(simulatorKeys);
        QStringList none;
        QVector<QPointer<QObject>>* units = m_reenum(0, &none);
        return units ? *units : QVector<QPointer<QObject>>();
    }

    static QString fastCycle(const QString& extra = QString())
    {
        // 1 ms steps, a 5 ms exposure delay and a 64×48 image keep a whole cycle short; any extra
        // keys follow on their own lines.
        return QStringLiteral("StepDelayMs=1\nExposeDelayMs=5\nImageWidth=64\nImageHeight=48\n") + extra;
    }

    // Flashed, information reads, Reserved, parameters, Arming: the controller's
    // cycle up to the image.
    static void driveToArmed(Probe& probe)
    {
        // QTRY_VERIFY waits, processing events, until the status arrives; the three reads in
        // between are sent without waiting. A failed QTRY only returns from this helper, so
        // callers test QTest::currentTestFailed() before going on.
        emit probe.gotoStatus(Flashing);
        QTRY_VERIFY(probe.statuses.contains(int(Flashed)));
        emit probe.gotoStatus(SerialNumber);
        emit probe.gotoStatus(Voltages);
        emit probe.gotoStatus(ReadAdvancedFlash);
        emit probe.gotoStatus(Reserving);
        QTRY_VERIFY(probe.statuses.contains(int(Reserved)));
        // Pushed after Reserved and before Arming, in that order.
        probe.pushParameters();
        emit probe.gotoStatus(Arming);
        QTRY_VERIFY(probe.statuses.contains(int(Armed)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // An empty configuration holding only the header, so that KRIX_SIM_CONFIG names an
        // existing file from the start.
        configure(QString());
        // Exactly what the controller does: base name, no prefix, no suffix.
        m_library.setFileName(KrixTest::binDir() + QStringLiteral("/VeltraXRayHardware"));
        // QLibrary adds the platform's prefix and suffix itself; the error string reports why
        // loading failed.
        QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
        // The file found must lie in the build's binary folder.
        QVERIFY(QFileInfo(m_library.fileName()).absolutePath() == QFileInfo(KrixTest::binDir()).absoluteFilePath());
        // Resolved by the export names the header declares. A missing export gives a null pointer,
        // which the check below catches.
        m_enum = reinterpret_cast<enumVELTRAHardwareFunction>(m_library.resolve(VeltraXRayExport::enumHardware));
        m_reenum = reinterpret_cast<reenumVELTRAHardwareFunction>(m_library.resolve(VeltraXRayExport::reenumHardware));
        m_reset = reinterpret_cast<resetVELTRAHardwareFunction>(m_library.resolve(VeltraXRayExport::resetHardware));
        m_libraries = reinterpret_cast<getVELTRALibrariesFunction>(m_library.resolve(VeltraXRayExport::getLibraries));
        QVERIFY(m_enum && m_reenum && m_reset && m_libraries);
    }

    void cleanup()
    {
        // Every test function ends with a reset, which destroys its units (see
        // resetThenEnumerateAgain), so the next one enumerates afresh.
        m_reset();
    }

    void cleanupTestCase()
    {
        // Reset before unloading, so that no object whose code lives in the library is left when
        // the library is unmapped. unload() returns true only if the library actually unloaded.
        m_reset();
        QVERIFY(m_library.unload());
    }

    void unitsHonourTheContract()
    {
        const auto units = enumerate(QStringLiteral("ExposeDelayMs=0"));
        QCOMPARE(units.size(), 1);
        QObject* object = units.first();
        // One meta-object for the base class in the whole process.
        QVERIFY(qobject_cast<VeltraXRayHardware*>(object));
        VeltraXRayHardware* unit = veltraXRayUnit(object);
        QVERIFY(unit);
        QCOMPARE(unit->displayName(), QStringLiteral("VELTRA Simulator"));
        QCOMPARE(unit->sensors().size(), 1);
        QCOMPARE(unit->sensors().first()->displayName(), QStringLiteral("KRX-S2 #1-1"));

        const QMetaObject* meta = object->metaObject();
        // indexOfSignal and indexOfSlot take normalized signatures, so const QImage& appears as
        // QImage here. attach can use the const-reference form because connect normalizes it
        // itself.
        for (const char* signal : {"logText(QString)", "logAdvancedText(QString)", "dataRead(QString)",
                                   "statusChanged(hardwareStatus)", "gotoStatusRejected()",
                                   "imageAcquired(QImage,QString)", "imageAndBlackAcquired(QImage,QImage,QString)"})
            QVERIFY2(meta->indexOfSignal(signal) >= 0, signal);
        for (const char* slot : {"setParameter(QString,QVariant)", "gotoStatus(hardwareStatus)",
                                 "gotoUnitStatus(QString,hardwareStatus)"})
            QVERIFY2(meta->indexOfSlot(slot) >= 0, slot);

        // One library entry per enumerated unit; the first is the file loaded here, compared by
        // file name only.
        QVector<QPointer<QLibrary>>* libraries = m_libraries();
        QVERIFY(libraries);
        QCOMPARE(libraries->size(), m_enum(0, nullptr)->size());
        QCOMPARE(QFileInfo(libraries->first()->fileName()).fileName(), QFileInfo(m_library.fileName()).fileName());
    }

    void fullCycle_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("dose");
        QTest::addColumn<bool>("withDark");
        QTest::newRow("dose mode, default size") << QStringLiteral("StepDelayMs=1\nExposeDelayMs=5") << QSize(1500, 2000)
                                                 << true << true;
        QTest::newRow("exposure mode, no dark image")
            << QStringLiteral("StepDelayMs=1\nExposeDelayMs=5\nMode=exposure\nImageWidth=320\nImageHeight=240\nDarkImage=0")
            << QSize(320, 240) << false << false;
    }
    // One row runs dose mode with the default 1500×2000 image and a dark image; the other runs
    // exposure mode at 320×240 without one.
    void fullCycle()
    {
        QFETCH(QString, keys);
        QFETCH(QSize, size);
        QFETCH(bool, dose);
        QFETCH(bool, withDark);
        const auto units = enumerate(keys);
        QCOMPARE(units.size(), 1);
        Probe probe;
        QVERIFY(probe.attach(units.first()));
        driveToArmed(probe);
        // driveToArmed returns normally after a failed QTRY, so the test stops here itself.
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(probe.images.size(), 1);
        // The three information reads add no statuses to this list; they show up instead as the
        // three data strings checked next.
        const QList<int> cycle{Flashing,  Flashed, Reserving,  Reserved, Arming,
                               Armed,     Integrating, Integrated, Acquiring, Acquired};
        QCOMPARE(probe.statuses, cycle);
        QCOMPARE(probe.data.size(), 3);

        const QImage& image = probe.images.first();
        QCOMPARE(image.size(), size);
        QCOMPARE(image.format(), QImage::Format_Grayscale16);
        const PixelStats picture = stats(image);
        // A flat image would have a deviation of 0; a value above 2000 shows varied content.
        QVERIFY2(picture.deviation > 2000, qPrintable(QString::number(picture.deviation)));
        QCOMPARE(picture.minimum, 0);      // dead pixels
        QCOMPARE(picture.maximum, 65535);  // hot pixels
        const QImage& black = probe.blacks.first();
        QCOMPARE(!black.isNull(), withDark);
        if (withDark) {
            QCOMPARE(black.size(), size);
            QCOMPARE(black.format(), QImage::Format_Grayscale16);
            const PixelStats dark = stats(black);
            // The dark image must be dim: its mean is under 1000 and under a quarter of the
            // picture's mean.
            QVERIFY(dark.mean < 1000);
            QVERIFY(dark.mean * 4 < picture.mean);
        }

        const QVeltraSectionMap info = QVeltraHelper::readIni(probe.infos.first());
        // Inside reads yes only in dose mode.
        QCOMPARE(info.value("SENSOR").value("Inside").toString(), dose ? QStringLiteral("yes") : QStringLiteral("no"));
        QCOMPARE(info.value("SENSOR").value("Type").toString(), QStringLiteral("KRX-S2"));
        bool ok = false;
        const int energy = info.value("ACQUISITION").value("Energy").toInt(&ok);
        // Energy must be positive and not above the IXOValue of 41000 that pushParameters sent,
        // which SENSOR_PARAMETERS echoes at the end.
        QVERIFY(ok && energy > 0 && energy <= 41000);
        const int timeSet = info.value("INSIDE_SETTINGS").value("TimeSet").toInt(&ok);
        QVERIFY(ok && timeSet > 0);
        const int timeDone = info.value("INSIDE_MEASURED").value("TimeDone").toInt(&ok);
        // The measured time cannot exceed the set time. DAP appears only in dose mode, and then it
        // is above zero.
        QVERIFY(ok && timeDone > 0 && timeDone <= timeSet);
        QCOMPARE(info.value("INSIDE_MEASURED").contains("DAP"), dose);
        if (dose)
            QVERIFY(info.value("INSIDE_MEASURED").value("DAP").toInt() > 0);
        QCOMPARE(info.value("SENSOR_PARAMETERS").value("IXOValue").toString(), QStringLiteral("41000"));

        // 250 ms after storing, the controller asks for Reserving: the loop closes.
        emit probe.gotoStatus(Reserving);
        // A second Reserving after an image ends in Reserved again, which closes the cycle.
        QTRY_COMPARE(probe.statuses.last(), int(Reserved));
    }

    void informationLayouts_data()
    {
        QTest::addColumn<QString>("unitName");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QList<int>>("nominal");
        // present and nominal pair up by position, with nominal values in millivolts; absent lists
        // the rails that the other layout has.
        QTest::newRow("CPLD") << QStringLiteral("VELTRA Simulator") << QStringList{"USB", "Sensor", "CPLD", "CPU"}
                              << QStringList{"FPGA Low", "FPGA High"} << QList<int>{5000, 5000, 3300, 3300};
        // The unit name picks the layout: this name, mixing teran and TERAN2, gives the FPGA
        // rails, while the plain simulator name gives CPLD and CPU.
        QTest::newRow("FPGA, any letter case") << QStringLiteral("teran-TERAN2 series")
                                               << QStringList{"USB", "Sensor", "FPGA Low", "FPGA High"}
                                               << QStringList{"CPLD", "CPU"} << QList<int>{5000, 5000, 1200, 3300};
    }
    void informationLayouts()
    {
        QFETCH(QString, unitName);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);
        QFETCH(QList<int>, nominal);
        // UnitName renames the unit, and the entry key changes with it.
        const auto units = enumerate(QStringLiteral("ExposeDelayMs=0\nUnitName=") + unitName);
        Probe probe;
        QVERIFY(probe.attach(units.first()));
        const QString key = unitName + QStringLiteral(" KRX-S2 #1-1");

        emit probe.gotoStatus(ReadParameters);
        QTRY_COMPARE(probe.data.size(), 1);
        const QVeltraKeyMap entry = sectionEntry(probe.data.first(), key);
        for (int i = 0; i < present.size(); ++i) {
            bool ok = false;
            const int millivolts = entry.value(present.at(i)).toInt(&ok);
            QVERIFY2(ok, qPrintable(present.at(i)));
            // Within 10% of nominal means |mv − nominal| × 10 < nominal. So 3300 accepts 2971 to
            // 3629, and 1200 accepts 1081 to 1319.
            QVERIFY(qAbs(millivolts - nominal.at(i)) * 10 < nominal.at(i));
        }
        for (const QString& name : absent)
            QVERIFY(!entry.contains(name));
        // Every identity field must be present and non-empty.
        for (const char* name : {"Serial", "SensorSerial", "Firmware", "Technology", "Size", "ShootCounter"})
            QVERIFY2(!entry.value(name).toString().isEmpty(), name);
        QCOMPARE(entry.value("Generator").toMap().value("Inside"), QVariant(true));
        // The top-level serialNumber matches the sensor's own Serial, which is 16 characters long.
        QCOMPARE(topLevelValue(probe.data.first(), "serialNumber"), entry.value("Serial").toString());
        QCOMPARE(entry.value("Serial").toString().size(), 16);

        // The setup dialog's periodic voltage request carries only voltages.
        emit probe.gotoStatus(Voltages);
        QTRY_COMPARE(probe.data.size(), 2);
        const QVeltraKeyMap voltages = sectionEntry(probe.data.last(), key);
        QStringList keys = voltages.keys();
        keys.sort();
        present.sort();
        // Sorted on both sides, since the order of the keys need not follow present.
        QCOMPARE(keys, present);
    }

    void sensorsAreAddressedByNameOrSerial()
    {
        const auto units = enumerate(QStringLiteral("ExposeDelayMs=0\nSensorsPerUnit=2"));
        Probe probe;
        QVERIFY(probe.attach(units.first()));
        const QString second = QStringLiteral("KRX-S2 #1-2");

        // A name that no sensor has yields no data string, so the first string comes from the
        // second sensor.
        emit probe.gotoUnitStatus(QStringLiteral("somebody else's sensor"), SerialNumber);
        emit probe.gotoUnitStatus(second, SerialNumber);
        QTRY_COMPARE(probe.data.size(), 1);
        const QVeltraKeyMap entry = sectionEntry(probe.data.first(), QStringLiteral("VELTRA Simulator ") + second);
        const QString serial = entry.value("Serial").toString();
        QVERIFY(!serial.isEmpty());

        // The manual step dialog addresses the unit by the serial it read.
        emit probe.gotoUnitStatus(second, ShootCounter);
        QTRY_COMPARE(probe.data.size(), 2);
        const int before = sectionEntry(probe.data.last(), QStringLiteral("VELTRA Simulator ") + second).value("ShootCounter").toInt();
        // Addressed by the serial in lower case, so the match ignores case; the counter must rise
        // by exactly one.
        emit probe.gotoUnitStatus(serial.toLower(), IncrementShootCounter);
        QTRY_COMPARE(probe.data.size(), 3);
        QCOMPARE(sectionEntry(probe.data.last(), QStringLiteral("VELTRA Simulator ") + second).value("ShootCounter").toInt(),
                 before + 1);

        // A request for all units answers for every sensor.
        emit probe.gotoStatus(SerialNumber);
        QTRY_COMPARE(probe.data.size(), 5);
        QVERIFY(probe.statuses.isEmpty());
    }

    void unitWithoutSensors()
    {
        const auto units = enumerate(QStringLiteral("SensorsPerUnit=0"));
        QCOMPARE(units.size(), 1);
        VeltraXRayHardware* unit = veltraXRayUnit(units.first());
        // With an empty sensor list, attach returns after the log connections alone.
        QVERIFY(unit->sensors().isEmpty());
        Probe probe;
        QVERIFY(probe.attach(unit));
        // initialize() logged the missing sensor while attach had the log already connected.
        QTRY_VERIFY(probe.logged(QStringLiteral("no sensor connected")));
        // Whoever connects it anyway gets a refusal, not a crash.
        QVERIFY(connect(&probe, SIGNAL(gotoStatus(hardwareStatus)), unit, SLOT(gotoStatus(hardwareStatus))));
        QVERIFY(connect(unit, SIGNAL(gotoStatusRejected()), &probe, SLOT(statusRejected())));
        emit probe.gotoStatus(Flashing);
        QTRY_COMPARE(probe.rejected, 1);
    }

    void noUnits_data()
    {
        QTest::addColumn<QString>("keys");
        // Either key must give empty vectors rather than null ones, from reenumeration,
        // enumeration and the library list alike.
        QTest::newRow("NoHardware") << QStringLiteral("NoHardware=1");
        QTest::newRow("Units=0") << QStringLiteral("Units=0");
    }
    void noUnits()
    {
        QFETCH(QString, keys);
        configure(keys);
        QStringList none;
        QVector<QPointer<QObject>>* reenumerated = m_reenum(0, &none);
        QVERIFY(reenumerated);
        QVERIFY(reenumerated->isEmpty());
        QVERIFY(m_enum(0, &none)->isEmpty());
        QVERIFY(m_libraries()->isEmpty());
    }

    void ignoreList_data()
    {
        // Ignore entries join a unit name and a library file name with "]-[".
        const QString file = QFileInfo(m_library.fileName()).fileName();
        QTest::addColumn<QStringList>("ignore");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("nothing ignored") << QStringList() << QStringList{"VELTRA Simulator 1", "VELTRA Simulator 2"};
        QTest::newRow("first ignored") << QStringList{"VELTRA Simulator 1]-[" + file}
                                       << QStringList{"VELTRA Simulator 2"};
        // An empty library part still removes the named unit.
        QTest::newRow("library not known") << QStringList{"VELTRA Simulator 2]-["} << QStringList{"VELTRA Simulator 1"};
        // Matched as the setup dialog matches: by the name up to the separator.
        QTest::newRow("library part not compared") << QStringList{"VELTRA Simulator 1]-[OtherHardware.dll"}
                                                   << QStringList{"VELTRA Simulator 2"};
        // Only the name before "]-[" is compared, and it must equal the whole unit name. Neither
        // the shorter "VELTRA Simulator" nor a bare name without the separator removes a unit.
        QTest::newRow("name must reach the separator") << QStringList{"VELTRA Simulator]-[" + file, "Simulator 1"}
                                                       << QStringList{"VELTRA Simulator 1", "VELTRA Simulator 2"};
        QTest::newRow("both ignored") << QStringList{"VELTRA Simulator 2]-[" + file, "VELTRA Simulator 1]-[" + file}
                                      << QStringList();
    }
    void ignoreList()
    {
        QFETCH(QStringList, ignore);
        QFETCH(QStringList, expected);
        configure(QStringLiteral("Units=2\nExposeDelayMs=0"));
        // The ignore list reaches the library through reenumeration; the remaining units come back
        // in order, unit 1 before unit 2.
        QVector<QPointer<QObject>>* units = m_reenum(0, &ignore);
        QVERIFY(units);
        QStringList names;
        for (const QPointer<QObject>& unit : *units)
            names << veltraXRayUnit(unit)->displayName();
        QCOMPARE(names, expected);
        // The setup dialog still lists every unit, with one library entry each.
        QCOMPARE(m_enum(0, nullptr)->size(), 2);
        QCOMPARE(m_libraries()->size(), 2);
    }

    void rejectRequests()
    {
        const auto units = enumerate(QStringLiteral("RejectRequests=1\nStepDelayMs=1"));
        Probe probe;
        QVERIFY(probe.attach(units.first()));
        emit probe.gotoStatus(Flashing);
        emit probe.gotoStatus(ReadParameters);
        // Both requests are refused; the extra 50 ms wait shows that nothing arrives late after
        // the refusals.
        QTRY_COMPARE(probe.rejected, 2);
        QTest::qWait(50);
        QVERIFY(probe.statuses.isEmpty());
        QVERIFY(probe.data.isEmpty());
        QVERIFY(probe.logged(QStringLiteral("RejectRequests")));
    }

    void errorAfterImages()
    {
        const auto units = enumerate(fastCycle(QStringLiteral("ErrorAfterImages=1")));
        Probe probe;
        QVERIFY(probe.attach(units.first()));
        driveToArmed(probe);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(probe.images.size(), 1);
        // ErrorAfterImages=1 turns the sensor to Error after the first image.
        QTRY_COMPARE(probe.statuses.last(), int(Error));

        // Stuck until flashed again; the controller restarts the library instead.
        emit probe.gotoStatus(Reserving);
        // From Error, Reserving is refused while Flashing is accepted and ends in Flashed.
        QTRY_COMPARE(probe.rejected, 1);
        emit probe.gotoStatus(Flashing);
        QTRY_COMPARE(probe.statuses.last(), int(Flashed));
    }

    void workerThreadDeliversQueued()
    {
        const auto units = enumerate(fastCycle(QStringLiteral("WorkerThread=1")));
        QPointer<QObject> unit = units.first();
        // WorkerThread=1 moves the unit off the test thread, so the probe's connections cross
        // threads and are queued.
        QVERIFY(unit->thread() != QThread::currentThread());
        Probe probe;
        QVERIFY(probe.attach(unit));
        driveToArmed(probe);
        if (QTest::currentTestFailed())
            return;
        QTRY_COMPARE(probe.images.size(), 1);
        QVERIFY(probe.logged(QStringLiteral("ready")));
        // qAsConst avoids detaching the list; every delivery must have run on the test thread.
        for (Qt::HANDLE thread : qAsConst(probe.receivingThreads))
            QCOMPARE(thread, QThread::currentThreadId());

        // Reset must stop and join the worker while the unit is armed again.
        emit probe.gotoStatus(Reserving);
        emit probe.gotoStatus(Arming);
        m_reset();
        // The QPointer turns null once reset has deleted the unit.
        QVERIFY(unit.isNull());
    }

    void strictStateChecks()
    {
        const auto units = enumerate(QStringLiteral("StepDelayMs=1\nExposeDelayMs=0"));
        Probe probe;
        QVERIFY(probe.attach(units.first()));

        // Refused: nothing to expose, and statuses only the sensor reports.
        emit probe.gotoStatus(Acquiring);
        emit probe.gotoStatus(Armed);
        emit probe.gotoStatus(static_cast<hardwareStatus>(500));
        // Three refusals and no status: Acquiring with nothing armed, Armed, which only the sensor
        // reports, and a value cast from 500.
        QTRY_COMPARE(probe.rejected, 3);
        QVERIFY(probe.statuses.isEmpty());

        // Arming before Reserved is logged, then carried out.
        emit probe.gotoStatus(Arming);
        // With nothing reserved, Arming still reports Arming and then Armed, after its log
        // message.
        QTRY_COMPARE(probe.statuses, (QList<int>{Arming, Armed}));
        QVERIFY(probe.logged(QStringLiteral("should be Reserved first")));
        emit probe.gotoStatus(Arming);
        // A second Arming while Armed is logged and reports both statuses again, four in all; with
        // ExposeDelayMs=0 no image follows.
        QTRY_COMPARE(probe.statuses.size(), 4);
        QVERIFY(probe.logged(QStringLiteral("already Armed")));
        QVERIFY(probe.images.isEmpty());
    }

    void exposureOnDemand_data()
    {
        QTest::addColumn<bool>("byFile");
        QTest::newRow("request for Acquiring") << false;
        QTest::newRow("trigger file") << true;
    }
    void exposureOnDemand()
    {
        QFETCH(bool, byFile);
        const QString trigger = m_dir.filePath(QStringLiteral("expose-now"));
        // The benchmarks' record of each image's moment, named relative to the configuration.
        const QString emitTimes = m_dir.filePath(QStringLiteral("emit-times"));
        // Removed first so that a file left by the previous row cannot pass the checks below.
        QFile::remove(emitTimes);
        // TriggerFile takes the absolute path, while EmitTimesFile is a bare name resolved next to
        // the configuration file in m_dir.
        const auto units = enumerate(QStringLiteral("StepDelayMs=1\nExposeDelayMs=0\nImageWidth=64\nImageHeight=64\n"
                                                    "EmitTimesFile=emit-times\nTriggerFile=")
                                     + trigger);
        Probe probe;
        QVERIFY(probe.attach(units.first()));
        driveToArmed(probe);
        if (QTest::currentTestFailed())
            return;
        // For 50 ms after arming there is neither an image nor an emit-times file: with
        // ExposeDelayMs=0, exposure waits for the request or the trigger file.
        QTest::qWait(50);
        QVERIFY(probe.images.isEmpty());
        QVERIFY(!QFile::exists(emitTimes));
        const qint64 before = monotonicNs();
        if (byFile) {
            QFile file(trigger);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.close();
        } else {
            emit probe.gotoUnitStatus(QStringLiteral("KRX-S2 #1-1"), Acquiring);
        }
        QTRY_COMPARE(probe.images.size(), 1);
        const qint64 after = monotonicNs();
        // The simulator deletes the trigger file once it has acted on it.
        QVERIFY(!QFile::exists(trigger));
        QFile times(emitTimes);
        QVERIFY(times.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = times.readAll().trimmed().split('\n');
        QCOMPARE(lines.size(), 1);
        const qint64 emitted = lines.first().toLongLong();
        // One line holds the emit time in nanoseconds. It must fall between the reading taken
        // before the trigger and the one taken after the image arrived, so both sides use the same
        // monotonic clock.
        QVERIFY2(emitted >= before && emitted <= after, lines.first().constData());
    }

    void badConfigurationIsLoggedAndDefaulted()
    {
        const auto units = enumerate(QStringLiteral("StepDelayMs=1\nExposeDelayMs=soon\nUnits=-2\nImageWidth=9000\n"
                                                    "ImageHeight=48\nMode=xray\nWorkerThread=2\nSensorType=../up\n"
                                                    "Bogus=1\nno equals sign\n[Elsewhere]\nX=1"));
        QCOMPARE(units.size(), 1);
        Probe probe;
        QVERIFY(probe.attach(units.first()));
        // Each bad value, unknown key, malformed line and foreign section is logged with its own
        // text, and the unit is still created.
        for (const char* part : {"ExposeDelayMs=soon", "Units=-2", "ImageWidth=9000", "Mode=xray", "WorkerThread=2",
                                 "SensorType=../up", "Bogus", "no equals sign", "[Elsewhere]"})
            QVERIFY2(probe.logged(QString::fromUtf8(part)), part);
        // WorkerThread=2 is rejected, so the unit stays on the test thread.
        QCOMPARE(units.first()->thread(), QThread::currentThread());

        // ExposeDelayMs fell back to 3000: expose on request instead of waiting.
        driveToArmed(probe);
        if (QTest::currentTestFailed())
            return;
        emit probe.gotoStatus(Acquiring);
        QTRY_COMPARE(probe.images.size(), 1);
        // The bad width falls back to 1500 while the valid height of 48 is kept.
        QCOMPARE(probe.images.first().size(), QSize(1500, 48));
        const QVeltraKeyMap sensor = sectionOf(probe.infos.first(), QStringLiteral("SENSOR"));
        // Mode=xray falls back to dose mode, which reports Inside=yes, and SensorType=../up falls
        // back to KRX-S2.
        QCOMPARE(sensor.value("Inside").toString(), QStringLiteral("yes"));
        QCOMPARE(sensor.value("Type").toString(), QStringLiteral("KRX-S2"));
    }

    void configurationProblemsWithoutUnitGoToTheMessageHandler()
    {
        configure(QStringLiteral("NoHardware=1\nBogus=1"));
        // With no unit there is no logText receiver, so the problem goes to Qt's message handler
        // as a warning. ignoreMessage both silences it and fails the test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unknown key Bogus")));
        QStringList none;
        QVERIFY(m_reenum(0, &none)->isEmpty());
    }

    void missingConfigurationFileIsReported()
    {
        qputenv("KRIX_SIM_CONFIG", QFile::encodeName(m_dir.filePath(QStringLiteral("absent.ini"))));
        QStringList none;
        // A missing file still yields one unit, built with default settings.
        const auto units = *m_reenum(0, &none);
        QCOMPARE(units.size(), 1);
        Probe probe;
        QVERIFY(probe.attach(units.first()));
        // The missing file is reported in the unit's log, which is caught because attach connects
        // the log before initialize().
        QVERIFY(probe.logged(QStringLiteral("does not exist")));
    }

    void resetThenEnumerateAgain()
    {
        QPointer<QObject> first = enumerate(QStringLiteral("StepDelayMs=1\nExposeDelayMs=0")).first();
        // Kept as a pointer to the library's vector so that the reset's effect on it can be seen.
        QVector<QPointer<QObject>>* vector = m_enum(0, nullptr);
        m_reset();
        QVERIFY(first.isNull());
        // Reset deletes the unit and empties the very vector that enumeration returned.
        QVERIFY(vector->isEmpty());
        // A second reset in a row must be harmless.
        m_reset();

        // Enumeration after a reset rereads the last configuration and builds a working unit
        // again.
        const auto units = *m_enum(0, nullptr);
        QCOMPARE(units.size(), 1);
        Probe probe;
        QVERIFY(probe.attach(units.first()));
        emit probe.gotoStatus(Flashing);
        QTRY_COMPARE(probe.statuses, (QList<int>{Flashing, Flashed}));
    }
};

// No widgets are used here, so a core application is enough.
QTEST_GUILESS_MAIN(TestSimulator)
#include "tst_simulator.moc"
