#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QtTest>

#include "ui/mainwindow.h"
#include "core/basedirectoryoverride.h"
#include "core/qveltrahelper.h"
#include "config/qveltranev5uparameters.h"
#include "testsupport.h"
#include "ui_mainwindow.h"

// The main window's output routine and drops, without a driver: images are
// handed to the slots the units' signals reach.
class TestAcquisitionSlots : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QStringList m_messages;

    // Message boxes are collected; the free-space check fails, which keeps
    // the driver out.
    WindowServices services()
    {
        WindowServices s;
        s.message = [this](WindowServices::MessageKind, QWidget*, const QString& title, const QString& text) {
            m_messages << title + "|" + text;
        };
        s.freeSpace = [](const QString&) { return qint64(-1); };
        return s;
    }

    QString imageFolder() const { return m_dir.filePath("images"); }

    static QImage testImage(int w = 200, int h = 150)
    {
        QImage image(w, h, QImage::Format_Grayscale16);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = quint16((x * 300 + y * 17) & 0xffff);
        }
        return image;
    }

    static QString info()
    {
        return "[SENSOR]\r\nInside=yes\r\nType=KRX-S2\r\n[INSIDE_MEASURED]\r\nDAP=37\r\nTimeDone=50\r\n"
               "[INSIDE_SETTINGS]\r\nTimeSet=100\r\n[ACQUISITION]\r\nEnergy=1000\r\n";
    }

    QStringList filesWith(const QString& suffix) const
    {
        return QDir(imageFolder()).entryList({"*" + suffix}, QDir::Files);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->restart = true;
        store->commandLineReceived(KrixTest::commandText(
            {{"PATIENT-Nom", "Doe"}, {"PATIENT-Prenom", "Jane"}, {"idpatient", "P42"}, {"restart", 1}}));
        QVERIFY(QDir(m_dir.path()).mkpath("images"));
        store->setValue("OUTPUT", "Path", imageFolder());
        // No rebuild tool in this base directory: the routine must go on without it.
        QVERIFY(QDir(m_dir.path()).mkpath("base"));
        KrixBaseDirectory::setOverride(m_dir.filePath("base"));
    }

    void init() { m_messages.clear(); }

    void storesAndAsksForTheNextCycle()
    {
        MainWindow window(nullptr, services());
        QSignalSpy requests(&window, SIGNAL(gotoStatus(hardwareStatus)));
        const int before = filesWith(".NFT").size();
        window.imageAndBlackAcquired(testImage(), testImage(), info());

        // Written off the window thread; the gauge and the next cycle follow.
        QTRY_COMPARE_WITH_TIMEOUT(filesWith(".NFT").size(), before + 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(window.form()->jaugeWidget->dataUpperText(), QString("DAP"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(requests.size(), 1, 2000);
        QCOMPARE(requests.first().first().value<hardwareStatus>(), Reserving);
        QTRY_COMPARE_WITH_TIMEOUT(window.form()->jaugeWidget->centerValueAsInt(), 37, 3000);
        QCOMPARE(window.form()->jaugeWidget->gaugePercent(), 50);

        // The stored sidecar names the current patient.
        const QString nft = QDir(imageFolder()).filePath(filesWith(".NFT").last());
        QFile file(nft);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QVeltraSectionMap sections = QVeltraHelper::readIni(QString::fromUtf16(
            reinterpret_cast<const char16_t*>(file.readAll().constData() + 2), int(file.size() / 2 - 1)));
        QCOMPARE(sections.value("PATIENT").value("ID").toString(), QString("P42"));
        QCOMPARE(sections.value("PATIENT").value("Name").toString(), QString(" Jane Doe"));
        QVERIFY(QFile::exists(sections.value("ACQUISITION").value("FileBIN").toString()));
        QVERIFY(QFile::exists(sections.value("ACQUISITION").value("FileBLACK").toString()));
    }

    // The dose of a stored image stays on the gauge, however long the
    // assistant takes to read it, until the next image replaces it or the
    // user moves on (here: a double click on the gauge).
    void eachImageKeepsItsDoseUntilTheUserMovesOn()
    {
        MainWindow window(nullptr, services());
        QVeltraCircleWidget* gauge = window.form()->jaugeWidget;
        // The window's own start-up check comes first (this fixture's disk
        // reads as full): what it shows is not the image's to keep.
        QTRY_COMPARE_WITH_TIMEOUT(int(gauge->currentStatus()), int(NoSpace), 5000);
        window.imageAndBlackAcquired(testImage(), QImage(), info());
        QTRY_COMPARE_WITH_TIMEOUT(gauge->centerValueAsInt(), 37, 3000);
        window.imageAndBlackAcquired(testImage(), QImage(), info());
        QTest::qWait(8000); // longer than the dose ever stayed before
        QCOMPARE(gauge->dataUpperText(), QString("DAP"));
        QCOMPARE(gauge->centerValueAsInt(), 37);
        QCOMPARE(gauge->gaugePercent(), 50);
        QVERIFY(gauge->storedImageShown());

        QTest::mouseDClick(gauge, Qt::LeftButton);
        QCOMPARE(gauge->dataUpperText(), QString());
        QCOMPARE(gauge->gaugePercent(), -1);
        QVERIFY(!gauge->storedImageShown());
    }

    // An image folder nothing can be written into, even by root: the image is
    // reported, the warning file written, no rebuild started, and the sensor is
    // not armed again for an image that would be lost the same way.
    void unstorableImageIsReported()
    {
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->commandLineReceived(KrixTest::commandText({{"image_path", "/proc/self"}, {"restart", 1}}));
        QCOMPARE(store->imagePath(), QString("/proc/self"));
        MainWindow window(nullptr, services());
        QSignalSpy requests(&window, SIGNAL(gotoStatus(hardwareStatus)));
        const QString warnings = QDir(window.log().logFolder()).filePath("KRIX.wrn");
        QFile::remove(warnings);
        window.imageAndBlackAcquired(testImage(), QImage(), info());
        QTRY_VERIFY_WITH_TIMEOUT(!window.log().lines().filter("could not be stored").isEmpty(), 10000);
        QVERIFY(QFile::exists(warnings));
        QCOMPARE(int(window.session().currentStatus()), int(NoSpace));
        QCOMPARE(m_messages.size(), 1);
        QTest::qWait(500);
        QCOMPARE(requests.size(), 0);
        store->commandLineReceived(KrixTest::commandText({{"image_path", imageFolder()}, {"restart", 1}}));
    }

    void dropsGoThroughTheRoutine()
    {
        MainWindow window(nullptr, services());
        // A sidecar and its raw image in a folder of their own.
        QTemporaryDir source;
        QVERIFY(testImage(300, 200).save(source.filePath("raw.tif")));
        QVeltraSectionMap sections = QVeltraHelper::readIni(info());
        sections["ACQUISITION"]["FileBIN"] = "C:/elsewhere/raw.tif";
        sections["PATIENT"]["Name"] = "Old Patient";
        QFile nfo(source.filePath("a.NFO"));
        QVERIFY(nfo.open(QIODevice::WriteOnly));
        nfo.write(QByteArray("\xff\xfe", 2));
        const QString text = QVeltraHelper::writeIni(sections);
        nfo.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
        nfo.close();

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(nfo.fileName()), QUrl::fromLocalFile(source.filePath("missing.nfo")),
                      QUrl::fromLocalFile(nfo.fileName())});
        const int before = filesWith(".NFT").size();
        // Qt delivers a drop only to the widget that accepted the drag's entry.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &drop);
        QVERIFY(drop.isAccepted());
        // Read and decoded off the window thread; the results follow in order.
        QTRY_COMPARE_WITH_TIMEOUT(filesWith(".NFT").size(), before + 2, 10000);
        QCOMPARE(m_messages.size(), 1);
        QVERIFY(m_messages.first().startsWith("Drag'n'Drop|"));
        QVERIFY(m_messages.first().endsWith(" \r\ndoes not exist."));
        QCOMPARE(filesWith(".NFT").size(), before + 2);
        QVERIFY(drop.isAccepted());
    }
};

QTEST_MAIN(TestAcquisitionSlots)
#include "tst_acquisitionslots.moc"
