// The PACS outbox without a PACS: what it accepts into the folder, the pauses
// between attempts, and the lock that keeps a second module of the same user
// from sending the same entries.

#include "acquisition/pacsoutbox.h"
#include "core/basedirectoryoverride.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kUuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An INI NFO as the tool writes it: UTF-16 with a byte-order mark.
QByteArray nfo(const QString& fileDicom)
{
    const QString text = QStringLiteral("[ACQUISITION]\r\nFileBIN=x.tif\r\nFileDICOM=%1\r\n").arg(fileDicom);
    return QByteArray("\xFF\xFE", 2) + KrixTest::utf16le(text);
}

} // namespace

class TestPacsOutbox : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        KrixBaseDirectory::setOverride(KrixTest::binDir());
    }

    void pauses()
    {
        PacsOutbox::Pauses p; // the shipped ones
        QCOMPARE(p.after(1), 5000);
        QCOMPARE(p.after(2), 10000);
        QCOMPARE(p.after(5), 80000);
        QCOMPARE(p.after(9), 15 * 60 * 1000);
        QCOMPARE(p.after(1000), 15 * 60 * 1000); // bounded, no overflow
    }

    // Only the set's own object, taken from beside its sidecar, goes in.
    void addFromRun_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("taken");
        QTest::newRow("its own object") << "IMAGES/" + kUuid + "_dicom.dcm" << true;
        QTest::newRow("elsewhere, same name") << "/somewhere/else/" + kUuid + "_dicom.dcm" << true;
        QTest::newRow("another file") << "/etc/passwd" << false;
        QTest::newRow("another set") << "IMAGES/11111111-2222-3333-4444-555555555555_dicom.dcm" << false;
    }
    void addFromRun()
    {
        QFETCH(QString, named);
        QFETCH(bool, taken);
        QTemporaryDir work;
        const QString images = QDir(work.path()).filePath("images");
        QVERIFY(QDir().mkpath(images));
        named.replace("IMAGES", images);
        writeFile(QDir(images).filePath(kUuid + "_dicom.dcm"), "the object");
        writeFile(QDir(images).filePath("11111111-2222-3333-4444-555555555555_dicom.dcm"), "another object");
        writeFile(QDir(images).filePath(kUuid + ".NFO"), nfo(named));

        const QString folder = QDir(work.path()).filePath("outbox");
        PacsOutbox outbox(folder);
        const QString problem = outbox.addFromRun(QDir(images).filePath(kUuid + ".NFT"));
        QCOMPARE(problem.isEmpty(), taken);
        const QStringList entries = QDir(folder).entryList({"*.dcm"}, QDir::Files);
        if (taken) {
            QCOMPARE(entries, QStringList{kUuid + ".dcm"});
            QCOMPARE(KrixTest::fileBytes(QDir(folder).filePath(kUuid + ".dcm")), QByteArray("the object"));
            QVERIFY(QFile::exists(QDir(folder).filePath(kUuid + ".state")));
        } else {
            QVERIFY(entries.isEmpty());
        }
    }

    // A run without an object (DICOM off, or the object failed) adds nothing.
    void runWithoutObject()
    {
        QTemporaryDir work;
        writeFile(QDir(work.path()).filePath(kUuid + ".NFO"), nfo(QString()));
        PacsOutbox outbox(QDir(work.path()).filePath("outbox"));
        QCOMPARE(outbox.addFromRun(QDir(work.path()).filePath(kUuid + ".NFT")), QString());
        QVERIFY(QDir(outbox.folder()).entryList({"*.dcm"}, QDir::Files).isEmpty());
    }

    // Two modules of one user, one outbox: the second leaves the sending to
    // the first, and says so.
    void oneSenderPerOutbox()
    {
        QTemporaryDir work;
        const QString folder = QDir(work.path()).filePath("outbox");
        PacsOutbox::Pauses pauses;
        pauses.firstMs = 100;
        pauses.maxMs = 200;
        PacsOutbox::Peer peer;
        peer.ownAeTitle = "KRIX";
        peer.pacsAeTitle = "PACS";
        peer.host = "127.0.0.1";
        peer.port = 1; // nobody answers there

        PacsOutbox first(folder, pauses);
        QSignalSpy firstStatus(&first, &PacsOutbox::statusChanged);
        writeFile(QDir(folder).filePath(kUuid + ".dcm"), "not even an object");
        first.setPeer(peer);
        QVERIFY(firstStatus.wait(5000));
        QCOMPARE(firstStatus.last().at(0).toInt(), 1);

        PacsOutbox second(folder, pauses);
        QSignalSpy secondStatus(&second, &PacsOutbox::statusChanged);
        second.setPeer(peer);
        QVERIFY(secondStatus.wait(5000));
        QCOMPARE(secondStatus.last().at(0).toInt(), 1);
        QCOMPARE(secondStatus.last().at(1).toString(), QStringLiteral("another KRIX of this user is sending them"));
        // The entry stays, whatever failed.
        QVERIFY(QFile::exists(QDir(folder).filePath(kUuid + ".dcm")));
    }
};

QTEST_GUILESS_MAIN(TestPacsOutbox)
#include "tst_pacsoutbox.moc"
