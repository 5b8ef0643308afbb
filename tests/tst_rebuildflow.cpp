/*
 * Drives a real MainWindow against a shell script installed as the rebuild tool and an image
 * folder set up once in initTestCase. Every test reaches the window through services(), so its
 * user messages are collected as "title|text" in m_messages. Each test starts with an empty
 * message list, and cleanup removes the script. The tests check three things: the exit code and
 * stderr of a failed rebuild, the import of dropped sidecar sets and their dark images, and the
 * NFO count of the orientation widget as the host changes the image folder.
 */
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QtTest>

#include "acquisition/acquisitionwriter.h"
#include "acquisition/tiffwriter.h"
#include "config/qveltranev5uparameters.h"
#include "core/basedirectoryoverride.h"
#include "core/parameterfile.h"
#include "testsupport.h"
#include "ui/mainwindow.h"
#include "ui_mainwindow.h"

// The main window around the rebuild tool and the image folder: a failed
// rebuild reaches the user and the log, a dropped set takes its dark image
// along or is refused with the reason, and the NFO count follows the folder
// the host hands over.
class TestRebuildFlow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Collects each message the window shows, as "title|text"; init() clears it before every test.
    QStringList m_messages;

    WindowServices services()
    {
        WindowServices s;
        // Replaces the window's message box, so tests can read messages and no dialog blocks the
        // event loop.
        s.message = [this](WindowServices::MessageKind, QWidget*, const QString& title, const QString& text) {
            m_messages << title + "|" + text;
        };
        s.freeSpace = [](const QString&) { return qint64(-1); }; // keeps the driver out
        return s;
    }

    QString imageFolder() const { return m_dir.filePath("images"); }
    QString base() const { return m_dir.filePath("base"); }

    // Installs the script as KRIXRbld in the base folder, or leaves no tool when given an empty
    // script.
    void setTool(const QByteArray& script)
    {
        const QString tool = base() + "/KRIXRbld";
        // Removes any previous tool first, so an empty script leaves the folder without one.
        QFile::remove(tool);
        if (script.isEmpty())
            return;
        QFile file(tool);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + script + "\n");
        file.close();
        // The owner needs execute permission, or the window could not run the script as a program.
        QVERIFY(file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }

    // With a negative level, pixels form a gradient: for example x=250, y=0 gives 75000 & 0xffff =
    // 9464. Otherwise every pixel holds the given level.
    static QImage gray16(int w, int h, int level = -1)
    {
        QImage image(w, h, QImage::Format_Grayscale16);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = quint16(level >= 0 ? level : (x * 300 + y * 17) & 0xffff);
        }
        return image;
    }

    static void writeSidecar(const QString& path, const QString& text)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Writes the sidecar in the module's NFT byte encoding, so it is read like one the module
        // wrote.
        file.write(AcquisitionWriter::nftBytes(text));
    }

    void drop(MainWindow& window, const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        // Sends a drag-enter before the drop, as a real drag does, with the same mime data for
        // both.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &enter);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&window, &event);
        QVERIFY(event.isAccepted());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->restart = true;
        QVERIFY(QDir(m_dir.path()).mkpath("images"));
        QVERIFY(QDir(m_dir.path()).mkpath("base"));
        // Passes the image folder the way the host's command line does, so the window stores
        // acquisitions there.
        store->commandLineReceived(KrixTest::commandText({{"image_path", imageFolder()}, {"restart", 1}}));
        store->setValue("GUI", "ShowThumbnails", false);
        store->setValue("OUTPUT", "LogLevel", 1);
        // Points the base directory at the folder where setTool places KRIXRbld.
        KrixBaseDirectory::setOverride(base());
    }

    void init() { m_messages.clear(); }
    void cleanup() { setTool(QByteArray()); }

    void failedRebuildIsShown()
    {
        setTool("echo 'KRIXRbld: error: no good' >&2\nexit 3");
        MainWindow window(nullptr, services());
        // Hands over an image with no dark image, which starts a rebuild with the failing script.
        window.imageAndBlackAcquired(gray16(200, 150), QImage(), "[SENSOR]\r\nType=KRX-S2\r\n");
        // The rebuild ends asynchronously, so this waits up to 10 s for its single message.
        QTRY_COMPARE_WITH_TIMEOUT(m_messages.size(), 1, 10000);
        QVERIFY2(m_messages.first().startsWith("Rebuild|The rebuild tool failed on "), qPrintable(m_messages.first()));
        QVERIFY(m_messages.first().contains("(exit code 3).\nno good"));
        QVERIFY(!window.log().lines().filter(QRegularExpression("Rebuild of .*\\.NFT: error: no good")).isEmpty());
    }

    // A dropped set brings its dark image (found beside the sidecar) into the
    // new set; an image no sensor makes is refused with the reason.
    void droppedSets()
    {
        setTool(QByteArray());
        QTemporaryDir source;
        QVERIFY(TiffWriter::write(gray16(300, 200), source.filePath("old.tif")));
        QVERIFY(TiffWriter::write(gray16(300, 200, 7), source.filePath("old_blk.tif")));
        writeSidecar(source.filePath("old.NFO"), "[ACQUISITION]\r\nFileBIN=D:\\archive\\old.tif\r\n"
                                                 "FileBLACK=D:\\archive\\old_blk.tif\r\nFileBINOut=x\r\nRawWidth=300\r\n");
        // Takes a valid 10×10 header, writes 8192 into two of its 4-byte fields and pads it with
        // 100 bytes; the refusal message expected below names 8192 × 8192 pixels.
        QByteArray giant = TiffWriter::header(gray16(10, 10));
        const quint32 side = 8192;
        giant.replace(18, 4, reinterpret_cast<const char*>(&side), 4);
        giant.replace(30, 4, reinterpret_cast<const char*>(&side), 4);
        QFile giantFile(source.filePath("giant.tif"));
        QVERIFY(giantFile.open(QIODevice::WriteOnly));
        giantFile.write(giant + QByteArray(100, '\1'));
        giantFile.close();
        writeSidecar(source.filePath("giant.NFO"), "[ACQUISITION]\r\nFileBIN=giant.tif\r\n");

        MainWindow window(nullptr, services());
        // A snapshot of the existing NFTs, so the one this drop adds can be picked out.
        const QStringList before = QDir(imageFolder()).entryList({"*.NFT"});
        drop(window, {QUrl::fromLocalFile(source.filePath("giant.NFO")), QUrl::fromLocalFile(source.filePath("old.NFO"))});
        // Exactly one NFT is added: giant.tif is refused and old.NFO is taken.
        QTRY_COMPARE_WITH_TIMEOUT(QDir(imageFolder()).entryList({"*.NFT"}).size(), before.size() + 1, 10000);
        QCOMPARE(m_messages, QStringList{"Drag'n'Drop|giant.tif \r\nis larger than any sensor image (8192 × 8192 pixels)."});

        QString nft;
        for (const QString& name : QDir(imageFolder()).entryList({"*.NFT"}))
            if (!before.contains(name))
                nft = QDir(imageFolder()).filePath(name);
        const QVeltraKeyMap acquisition = ParameterFile::readIni(nft).value("ACQUISITION");
        const QString black = acquisition.value("FileBLACK").toString();
        // The dark image is copied next to the new NFT instead of left at the archive path in the
        // old sidecar.
        QCOMPARE(QFileInfo(black).absolutePath(), QFileInfo(nft).absolutePath());
        QCOMPARE(QImage(black), gray16(300, 200, 7));
        // Keys such as FileBINOut and RawWidth from the dropped sidecar are not copied into the
        // new set.
        QVERIFY(!acquisition.contains("FileBINOut"));
        QVERIFY(!acquisition.contains("RawWidth"));
    }

    // The count follows a hand-over to another folder, and that folder being
    // deleted and made again.
    void nfoCountFollowsTheFolder()
    {
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        MainWindow window(nullptr, services());
        QVeltraOrientationWidget* widget = window.form()->orientationWidget;
        widget->startWatcher(); // as 2.5 s after start
        // The baseline count, compared again after the folder is handed back at the end.
        const int here = QDir(imageFolder()).entryList({"*.NFO"}).size();
        // Counted off the window thread: the count comes a moment later.
        QTRY_COMPARE(widget->nfoCount(), here);

        const QString other = m_dir.filePath("other");
        // The new folder does not exist yet, so the count is expected to fall to 0.
        store->commandLineReceived(KrixTest::commandText({{"image_path", other}, {"restart", 1}}));
        QCOMPARE(widget->watchedFolder(), store->imageFolder());
        QTRY_COMPARE(widget->nfoCount(), 0);
        QVERIFY(QDir().mkpath(other));
        // The temporary QFile creates the empty file and closes it at the end of the statement.
        QFile(other + "/a.NFO").open(QIODevice::WriteOnly);
        QTRY_COMPARE_WITH_TIMEOUT(widget->nfoCount(), 1, 5000);

        // Deleting the watched folder drops the count to 0; after the folder is made again, the
        // count picks up b and c.
        QVERIFY(QDir(other).removeRecursively());
        QTRY_COMPARE(widget->nfoCount(), 0);
        QVERIFY(QDir().mkpath(other));
        QFile(other + "/b.NFO").open(QIODevice::WriteOnly);
        QFile(other + "/c.NFO").open(QIODevice::WriteOnly);
        QTRY_COMPARE_WITH_TIMEOUT(widget->nfoCount(), 2, 5000);
        store->commandLineReceived(KrixTest::commandText({{"image_path", imageFolder()}, {"restart", 1}}));
        QTRY_COMPARE(widget->nfoCount(), here);
    }
};

QTEST_MAIN(TestRebuildFlow)
#include "tst_rebuildflow.moc"
