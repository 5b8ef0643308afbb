#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QtTest>

#include <functional>

#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "acquisition/acquisitionwriter.h"
#include "acquisition/startupchecks.h"
#include "acquisition/tiffwriter.h"
#include "platform/folderfile.h"
#include "platform/safefile.h"
#include "sharedfolder.h"
#include "testsupport.h"

// Every file the module writes: never through a link planted under its name,
// with the permissions the umask and the folder give, and never half a file
// under the final name when the disk is full.
class TestSafeFile : public QObject
{
    Q_OBJECT

    typedef std::function<bool(const QString& path)> Writer;

    static QImage gray16(int w, int h, int seed)
    {
        QImage image(w, h, QImage::Format_Grayscale16);
        for (int y = 0; y < h; ++y) {
            auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = quint16(seed * 1000 + x * 7 + y * 13);
        }
        return image;
    }

    // Files of a folder, hidden ones and leftovers included.
    static QStringList entries(const QString& folder)
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(QImageWriter::supportedImageFormats().contains("tiff"), "the TIFF image plugin is missing");
    }

    // Another member of the shared folder's group plants a link under the name
    // the module is about to write; the link's target is one of the user's files.
    // The write replaces the link by a file of its own; the target is untouched.
    void plantedLinkIsReplaced_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("writer");
        QTest::newRow("start-up probe test.fil") << "test.fil" << 0;
        QTest::newRow("raw TIFF") << "3f2504e0-4f89-41d3-9a0c-0305e82c3301.tif" << 1;
        QTest::newRow("dark image _blk") << "3f2504e0-4f89-41d3-9a0c-0305e82c3301_blk.tif" << 1;
        QTest::newRow("colour TIFF through the image plugin") << "a.tif" << 2;
        QTest::newRow("NFT") << "3f2504e0-4f89-41d3-9a0c-0305e82c3301.NFT" << 3;
        QTest::newRow("dangling link") << "b.NFT" << 4;
    }
    void plantedLinkIsReplaced()
    {
        QFETCH(QString, name);
        QFETCH(int, writer);
        QTemporaryDir dir;
        const QString folder = dir.filePath("shared");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(SharedFolder::makeShared(folder));
        const QString victim = dir.filePath("victim.txt");
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("the user's own letter");
        file.close();
        const QString target = writer == 4 ? dir.filePath("not-yet-there") : victim;
        const QString path = QDir(folder).filePath(name);
        QString why;
        QVERIFY2(SharedFolder::plantLink(target, path, &why), qPrintable(why));

        bool written = false;
        QImage rgb(9, 7, QImage::Format_RGB32);
        rgb.fill(Qt::red);
        switch (writer) {
        case 0:
            written = StartupChecks::writeProbeFile(folder);
            break;
        case 1:
            written = TiffWriter::write(gray16(13, 11, 3), path);
            break;
        case 2:
            written = TiffWriter::write(rgb, path);
            break;
        default:
            written = SafeFile::writeFile(path, AcquisitionWriter::nftBytes("[PATIENT]\r\nName=X\r\n"));
        }
        QVERIFY(written);
        QCOMPARE(KrixTest::fileBytes(victim), QByteArray("the user's own letter"));
        QVERIFY(!QFileInfo::exists(dir.filePath("not-yet-there")));
        QVERIFY(!QFileInfo(path).isSymLink());
        QVERIFY(QFileInfo(path).isFile());
        QCOMPARE(QFileInfo(path).ownerId(), uint(::geteuid()));
        if (writer == 1)
            QCOMPARE(QImage(path), gray16(13, 11, 3));
        if (writer == 2)
            QCOMPARE(QImage(path).pixel(3, 3), QColor(Qt::red).rgb());
        if (writer == 0)
            QCOMPARE(KrixTest::fileBytes(path), QByteArray("test"));
        // No temporary file is left beside it.
        QCOMPARE(entries(folder), QStringList{name});
    }

    // The umask decides, never a fixed mode; a set-group folder gives its group.
    void permissionsFollowUmaskAndFolder_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("setGroup");
        QTest::addColumn<int>("mode");
        QTest::newRow("umask 077: private") << 077 << false << 0600;
        QTest::newRow("umask 022") << 022 << false << 0644;
        QTest::newRow("umask 002") << 002 << false << 0664;
        QTest::newRow("umask 007 in a 2770 folder of the practice's group") << 007 << true << 0660;
    }
    void permissionsFollowUmaskAndFolder()
    {
        QFETCH(int, mask);
        QFETCH(bool, setGroup);
        QFETCH(int, mode);
        QTemporaryDir dir;
        const QString folder = dir.filePath("images");
        QVERIFY(QDir().mkpath(folder));
        if (setGroup) {
            if (!SharedFolder::isRoot())
                QSKIP("only root can give a folder to another group here");
            QVERIFY(SharedFolder::makeShared(folder));
            QVERIFY(::chmod(QFile::encodeName(folder).constData(), 02770) == 0);
        }
        const SharedFolder::Umask maskInForce{mode_t(mask & 0777)};
        AcquisitionWriter::Context context;
        context.imageFolder = folder;
        const AcquisitionWriter::Result r =
            AcquisitionWriter(context).write(gray16(20, 10, 1), gray16(20, 10, 2), "[SENSOR]\r\nType=T\r\n");
        QVERIFY(r.stored() && r.blackStored);
        QVERIFY(StartupChecks::writeProbeFile(folder));
        QVERIFY(SafeFile::writeFile(QDir(folder).filePath("x.png"), "png"));
        const QStringList files = entries(folder);
        QCOMPARE(files.size(), 5);
        for (const QString& name : files) {
            const QString path = QDir(folder).filePath(name);
            QCOMPARE(int(SharedFolder::modeOf(path)), mode);
            if (setGroup)
                QCOMPARE(SharedFolder::groupOf(path), SharedFolder::kPracticeGroup);
        }
    }

    // A default ACL on the folder: it, not the umask, gives the group its rights.
    void defaultAclOfTheFolder()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath("acl");
        QVERIFY(QDir().mkpath(folder));
        // The POSIX ACL as the kernel stores it: version 2, then (tag, perm, id)
        // entries: owner rwx, group r-x, group 65534 rw-, mask rwx, other ---.
        struct Entry { quint16 tag; quint16 perm; quint32 id; };
        const Entry acl[] = {{0x01, 7, 0xFFFFFFFF}, {0x04, 5, 0xFFFFFFFF}, {0x08, 6, SharedFolder::kPracticeGroup},
                             {0x10, 7, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}};
        QByteArray value(4, '\0');
        value[0] = 2;
        for (const Entry& e : acl) {
            value.append(reinterpret_cast<const char*>(&e.tag), 2);
            value.append(reinterpret_cast<const char*>(&e.perm), 2);
            value.append(reinterpret_cast<const char*>(&e.id), 4);
        }
        if (::setxattr(QFile::encodeName(folder).constData(), "system.posix_acl_default", value.constData(),
                       size_t(value.size()), 0)
            != 0)
            QSKIP(qPrintable(QString("the file system takes no default ACL here: %1").arg(qt_error_string(errno))));

        const SharedFolder::Umask maskInForce{077};
        const QString path = QDir(folder).filePath("b.NFT");
        QVERIFY(SafeFile::writeFile(path, "x"));
        // The group bits show the ACL's mask (rw- of 0666), not the umask's 0.
        QCOMPARE(int(SharedFolder::modeOf(path)), 0660);
        char buffer[256];
        const ssize_t size = ::getxattr(QFile::encodeName(path).constData(), "system.posix_acl_access", buffer,
                                        sizeof buffer);
        QVERIFY2(size > 0, "the file carries the folder's ACL");
        bool groupEntry = false;
        for (ssize_t at = 4; at + 8 <= size; at += 8) {
            Entry e;
            std::memcpy(&e.tag, buffer + at, 2);
            std::memcpy(&e.perm, buffer + at + 2, 2);
            std::memcpy(&e.id, buffer + at + 4, 4);
            if (e.tag == 0x08 && e.id == SharedFolder::kPracticeGroup && e.perm == 6)
                groupEntry = true;
        }
        QVERIFY(groupEntry);
    }

    // A full disk: writing fails, at the write or at the commit that meets the
    // buffered tail, and no final file is made; an earlier file of that name is
    // left as it was.
    void fullDisk_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<int>("total");
        QTest::newRow("one large write") << 3 * 1024 * 1024 << 3 * 1024 * 1024;
        QTest::newRow("small writes, the tail in the buffer") << 1000 << 1200 * 1000;
        QTest::newRow("a tail that only the commit writes") << 100 * 1024 << 100 * 1024;
    }
    void fullDisk()
    {
        QFETCH(int, chunk);
        QFETCH(int, total);
        QTemporaryDir dir;
        const QString folder = dir.filePath("small");
        SharedFolder::SmallDisk disk(folder, "1m");
        if (!disk.isMounted())
            QSKIP(qPrintable("a small disk cannot be mounted here (" + disk.why() + ")"));
        const QString path = QDir(folder).filePath("b.NFO");
        QVERIFY(SafeFile::writeFile(path, "earlier"));
        // Leave less than the tail needs.
        QVERIFY(disk.fill(total > 1024 * 1024 ? 0 : 16 * 1024));

        SafeFile file(path);
        QVERIFY(file.open());
        const QByteArray bytes(chunk, 'n');
        bool wrote = true;
        for (int done = 0; wrote && done < total; done += chunk)
            wrote = file.write(bytes) == chunk;
        const bool committed = wrote && file.commit();
        QVERIFY(!committed);
        QVERIFY2(file.errorString().contains(qt_error_string(ENOSPC)), qPrintable(file.errorString()));
        if (!wrote)
            file.discard();
        QCOMPARE(KrixTest::fileBytes(path), QByteArray("earlier"));
        QCOMPARE(entries(folder), QStringList({"b.NFO", "filler"}));

        // The raw image the same way.
        const QString tif = QDir(folder).filePath("c.tif");
        QString error;
        QVERIFY(!TiffWriter::write(gray16(600, 400, 1), tif, &error));
        QVERIFY2(error.contains(qt_error_string(ENOSPC)), qPrintable(error));
        QCOMPARE(entries(folder), QStringList({"b.NFO", "filler"}));
    }

    // Reading from a shared folder: a link, a FIFO (which would block an
    // ordinary open for good), a file of another user and an oversized file are
    // refused as opened; a plain file is read whole.
    void readingFromASharedFolder()
    {
        QTemporaryDir dir;
        const QDir folder(dir.path());
        QVERIFY(SafeFile::writeFile(folder.filePath("plain"), "content"));
        QVERIFY(SafeFile::writeFile(folder.filePath("private"), "secret"));
        QVERIFY(QFile::link(folder.filePath("private"), folder.filePath("link")));
        QCOMPARE(::mkfifo(QFile::encodeName(folder.filePath("fifo")).constData(), 0600), 0);
        QVERIFY(SafeFile::writeFile(folder.filePath("large"), QByteArray(2000, 'x')));
        const bool root = ::geteuid() == 0;
        if (root) {
            QVERIFY(SafeFile::writeFile(folder.filePath("foreign"), "planted"));
            QCOMPARE(::chown(QFile::encodeName(folder.filePath("foreign")).constData(), 65534, 65534), 0);
        }

        struct Case { const char* name; bool owned; Platform::FolderFileResult result; const char* content; const char* why; };
        const Case cases[] = {
            {"plain", true, Platform::FolderFileResult::Read, "content", ""},
            {"link", false, Platform::FolderFileResult::Refused, "", "symbolic link"},
            {"fifo", false, Platform::FolderFileResult::Refused, "", "not a plain file"},
            {"large", false, Platform::FolderFileResult::Refused, "", "larger than 1000"},
            {"missing", false, Platform::FolderFileResult::Missing, "", "does not exist"},
            {"foreign", true, Platform::FolderFileResult::Refused, "", "belongs to user 65534"},
            {"foreign", false, Platform::FolderFileResult::Read, "planted", ""},
        };
        for (const Case& c : cases) {
            if (QByteArray(c.name) == "foreign" && !root)
                continue;
            Platform::FolderFileRules rules;
            rules.maxSize = 1000;
            rules.ownedByUser = c.owned;
            QByteArray content = "stale";
            QString problem;
            const auto result = Platform::readFolderFile(folder.filePath(c.name), rules, &content, &problem);
            QVERIFY2(result == c.result, qPrintable(QString("%1: %2").arg(c.name, problem)));
            QCOMPARE(content, QByteArray(c.content));
            QVERIFY2(problem.contains(QLatin1String(c.why)), qPrintable(QString("%1: %2").arg(c.name, problem)));
            QCOMPARE(Platform::isFolderFile(folder.filePath(c.name), rules), result == Platform::FolderFileResult::Read);
        }
    }

    // What an image writer that goes back to its header needs.
    void seekingWrites()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("f.bin");
        SafeFile file(path);
        QVERIFY(file.open());
        QCOMPARE(file.write(QByteArray(300 * 1024, 'a')), qint64(300 * 1024));
        QCOMPARE(file.write("tail"), qint64(4));
        QVERIFY(file.seek(10));
        QCOMPARE(file.write("HEAD"), qint64(4));
        QCOMPARE(file.size(), qint64(300 * 1024 + 4));
        QVERIFY(!QFileInfo::exists(path));
        QVERIFY(file.commit());
        const QByteArray bytes = KrixTest::fileBytes(path);
        QCOMPARE(bytes.size(), 300 * 1024 + 4);
        QCOMPARE(bytes.mid(8, 8), QByteArray("aaHEADaa"));
        QVERIFY(bytes.endsWith("atail"));
    }

    // The folder is moved away while a file is being written, and its old path
    // becomes a file (or a link to another folder): the file is finished, or
    // thrown away, in the folder it was begun in; nothing lands at the old path.
    void folderMovedWhileWriting_data()
    {
        QTest::addColumn<bool>("commit");
        QTest::newRow("committed") << true;
        QTest::newRow("discarded") << false;
    }
    void folderMovedWhileWriting()
    {
        QFETCH(bool, commit);
        QTemporaryDir dir;
        const QString folder = dir.filePath("images");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(dir.filePath("elsewhere")));
        SafeFile file(QDir(folder).filePath("b.NFO"));
        QVERIFY(file.open());
        QCOMPARE(file.write("sidecar"), qint64(7));
        QVERIFY(QDir().rename(folder, folder + ".moved"));
        QVERIFY(QFile::link(dir.filePath("elsewhere"), folder));
        if (commit)
            QVERIFY2(file.commit(), qPrintable(file.errorString()));
        else
            file.discard();
        QCOMPARE(entries(folder + ".moved"), commit ? QStringList{"b.NFO"} : QStringList());
        QCOMPARE(entries(dir.filePath("elsewhere")), QStringList());
        if (commit)
            QCOMPARE(KrixTest::fileBytes(folder + ".moved/b.NFO"), QByteArray("sidecar"));
    }

    // A folder under the final name: nothing is written, nothing is left.
    void folderInTheWay()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("b.NFT"));
        QString error;
        QVERIFY(!SafeFile::writeFile(dir.filePath("b.NFT"), "x", &error));
        QVERIFY(!error.isEmpty());
        QCOMPARE(entries(dir.path()), QStringList());
        QVERIFY(QFileInfo(dir.filePath("b.NFT")).isDir());
    }
};

QTEST_GUILESS_MAIN(TestSafeFile)
#include "tst_safefile.moc"
