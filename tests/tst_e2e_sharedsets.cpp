#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "e2ehost.h"
#include "sharedfolder.h"

// An image folder the practice's group shares, seen from the real programs:
// another member of the group writes sidecars into it or rewrites ours. The
// module completes only this user's own unfinished sets, and krix-flatfield
// reads a sidecar's images from beside it, plain files only.
class TestE2ESharedSets : public QObject
{
    Q_OBJECT

    static bool setTool(const QString& bin, const QString& source)
    {
        const QString tool = bin + "/KRIXRbld";
        QFile::remove(tool);
        return QFile::copy(source, tool)
            && QFile::setPermissions(tool, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    static bool setAge(const QString& path, int seconds)
    {
        const time_t when = time(nullptr) - seconds;
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
    }

    static QByteArray utf16Sidecar(const QString& text)
    {
        QByteArray bytes("\xFF\xFE");
        for (const QChar c : text) {
            bytes.append(char(c.unicode() & 0xFF));
            bytes.append(char(c.unicode() >> 8));
        }
        return bytes;
    }

    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
    }

    static QImage uniform(int level)
    {
        QImage image(64, 48, QImage::Format_Grayscale16);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                line[x] = quint16(level + (x + y) % 5);
        }
        return image;
    }

private slots:
    void initTestCase()
    {
        for (const char* binary : {"KRIX", "KRIXRbld", "VeltraXRayHardware.so", "krix-flatfield"})
            QVERIFY2(QFile::exists(KrixTest::binDir() + "/" + binary), binary);
    }

    // A member of the group plants an NFT naming patient "FORGED", another
    // sensor type and the raw image of a set that is there, and rewrites an
    // unfinished set of ours. The next start completes our untouched set only:
    // the others get no NFO and no calibration folder, and the log says why.
    void onlyOwnSetsCompleted()
    {
        E2EHost host;
        QVERIFY(host.isValid());
        const QString bin = host.path("bin");
        QVERIFY(E2EHost::copyBin(bin));
        // A tool that writes nothing: both sets stay without NFO, as after a kill.
        const QString idle = host.path("idle.sh");
        host.writeFile("idle.sh", "#!/bin/sh\nexit 0\n");
        QVERIFY(setTool(bin, idle));
        host.configureSimulator("ExposeDelayMs=100\nStepDelayMs=5\nMaxImages=2\nImageWidth=200\nImageHeight=300\n");
        host.configureSettings("[OUTPUT]\nLogLevel=2\n[GUI]\nShowThumbnails=false\n");
        const QString folder = host.path("images");
        QVERIFY(QDir().mkpath(folder));
        // As a practice shares it: 2770, the group's, files the group may write.
        if (SharedFolder::isRoot())
            QVERIFY(::chown(QFile::encodeName(folder).constData(), uid_t(-1), SharedFolder::kPracticeGroup) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02770) == 0);
        SharedFolder::Umask groupWritable(002);

        QProcess* krix = host.start({"/image_path", folder, "/idpatient", "P1", "/restart"}, bin + "/KRIX");
        QVERIFY(host.waitFor([&] { return E2EHost::files(folder, "*.NFT").size() == 2; }, E2EHost::kEventMs));
        QCOMPARE(host.close(krix), 0);
        const QStringList ours = E2EHost::files(folder, "*.NFT");
        const QString kept = ours.at(0);
        const QString rewritten = ours.at(1);
        const QString keptImage = QFileInfo(kept).completeBaseName() + ".tif";
        QVERIFY(QFile::exists(QDir(folder).filePath(keptImage)));

        const QString planted = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower() + ".NFT";
        const QString forged = "[PATIENT]\r\nID=F1\r\nName=FORGED\r\n[SENSOR]\r\nType=FORGED-TYPE\r\n"
                               "[ACQUISITION]\r\nFileBIN="
            + QDir(folder).filePath(keptImage) + "\r\n";
        QVERIFY(SharedFolder::asGroupMember(folder, "cat > " + planted, utf16Sidecar(forged)));
        QVERIFY(SharedFolder::asGroupMember(folder, "cat > " + rewritten, utf16Sidecar(forged)));
        // All of them written long ago: nothing waits to settle.
        for (const QString& name : {kept, rewritten, planted})
            QVERIFY(setAge(QDir(folder).filePath(name), 7200));

        QVERIFY(setTool(bin, KrixTest::binDir() + "/KRIXRbld"));
        host.configureSimulator("NoHardware=1\n");
        QProcess* next = host.start({"/image_path", folder, "/restart"}, bin + "/KRIX");
        const QString keptNfo = QDir(folder).filePath(QFileInfo(kept).completeBaseName() + ".NFO");
        QVERIFY2(host.waitFor([&] { return QFile::exists(keptNfo); }, E2EHost::kEventMs), qPrintable(host.errorText(next)));
        QCOMPARE(host.close(next), 0);

        QCOMPARE(E2EHost::readSidecar(keptNfo).value("PATIENT").value("ID").toString(), QString("P1"));
        QCOMPARE(E2EHost::files(folder, "*.NFO"), QStringList{QFileInfo(keptNfo).fileName()});
        QVERIFY(!QFileInfo::exists(host.path("data/VELTRA/KRIX/FORGED-TYPE")));
        const QString log = host.logText();
        QVERIFY2(log.contains("2 set(s) in " + folder + " have no NFO but are not this user's own"), qPrintable(log));
        QVERIFY(log.contains("1 set(s) in " + folder + " have no NFO: they are rebuilt."));
        QVERIFY(log.contains(QDir(folder).filePath(planted) + ": this user's journal of sets has no entry for it"));
        QVERIFY(log.contains(QDir(folder).filePath(rewritten) + ": it is no longer the NFT this user's module wrote"));
        QCOMPARE(log.count("Rebuilding the unfinished set"), 1);
    }

    // krix-flatfield takes a sidecar's images as the rebuild tool does: the
    // file of that name beside the sidecar, whatever folder the sidecar names,
    // and a plain file only: a FIFO would block it for good, a link lead to a
    // file nobody meant to give (a root-only one when run as root).
    void flatfieldReadsImagesBesideTheSidecar_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("said");
        QTest::newRow("none: images beside, the sidecar naming another folder") << "" << 0 << "written:";
        QTest::newRow("raw image a FIFO") << "raw fifo" << 2 << "it is not a plain file";
        QTest::newRow("raw image a link") << "raw link" << 2 << "it is a symbolic link";
        QTest::newRow("raw image elsewhere, by its absolute path") << "raw elsewhere" << 2 << "it does not exist";
        QTest::newRow("dark image a FIFO") << "dark fifo" << 2 << "it is not a plain file";
        QTest::newRow("sidecar a FIFO") << "sidecar fifo" << 2 << "it is not a plain file";
    }
    void flatfieldReadsImagesBesideTheSidecar()
    {
        QFETCH(QString, fault);
        QFETCH(int, exitCode);
        QFETCH(QString, said);
        QTemporaryDir root;
        const QDir acquisitions(root.filePath("acquisitions"));
        const QDir elsewhere(root.filePath("elsewhere"));
        QVERIFY(QDir().mkpath(acquisitions.path()) && QDir().mkpath(elsewhere.path()));
        QStringList sidecars;
        for (int i = 0; i < 2; ++i) {
            const QString raw = QString("exposure%1.png").arg(i);
            const QString dark = QString("exposure%1_blk.png").arg(i);
            QVERIFY(uniform(20000 + 100 * i).save(acquisitions.filePath(raw), "PNG"));
            QVERIFY(uniform(300).save(acquisitions.filePath(dark), "PNG"));
            // Stored paths of a folder that has since moved.
            const QString text = "[SENSOR]\r\nType=KRX-S2\r\n[ACQUISITION]\r\nFileBIN=/gone/images/" + raw
                + "\r\nFileBLACK=/gone/images/" + dark + "\r\n";
            sidecars << acquisitions.filePath(QString("exposure%1.NFT").arg(i));
            writeBytes(sidecars.last(), utf16Sidecar(text));
        }
        const QString raw = acquisitions.filePath("exposure0.png");
        const QString dark = acquisitions.filePath("exposure0_blk.png");
        const QString moved = elsewhere.filePath("exposure0.png");
        if (fault == "raw fifo" || fault == "dark fifo") {
            const QString path = fault == "raw fifo" ? raw : dark;
            QVERIFY(QFile::remove(path));
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (fault == "raw link") {
            QVERIFY(QFile::rename(raw, moved));
            QVERIFY(QFile::link(moved, raw));
        } else if (fault == "raw elsewhere") {
            QVERIFY(QFile::rename(raw, moved));
            const QString text = "[SENSOR]\r\nType=KRX-S2\r\n[ACQUISITION]\r\nFileBIN=" + moved + "\r\n";
            writeBytes(sidecars.first(), utf16Sidecar(text));
        } else if (fault == "sidecar fifo") {
            QVERIFY(QFile::remove(sidecars.first()));
            QCOMPARE(::mkfifo(QFile::encodeName(sidecars.first()).constData(), 0600), 0);
        }

        QProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(KrixTest::binDir() + "/krix-flatfield", QStringList{"--folder", root.filePath("calibration")} + sidecars);
        // Refused at once, never blocked on a FIFO nobody writes.
        QVERIFY2(tool.waitForFinished(E2EHost::kEventMs), "krix-flatfield is blocked");
        const QString output = QString::fromUtf8(tool.readAll());
        QCOMPARE(tool.exitStatus(), QProcess::NormalExit);
        QVERIFY2(tool.exitCode() == exitCode, qPrintable(output));
        QVERIFY2(output.contains(said), qPrintable(output));
        QCOMPARE(QFileInfo::exists(root.filePath("calibration/ffc.tif")), exitCode == 0);
    }
};

QTEST_GUILESS_MAIN(TestE2ESharedSets)
#include "tst_e2e_sharedsets.moc"
