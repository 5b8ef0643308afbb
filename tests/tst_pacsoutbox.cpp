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

    // A run that outlives its module: the next start's outbox takes its object
    // in once the run has written its NFO, and only then; a claim whose set is
    // gone is dropped. Whoever removes the claim adds the object, so the
    // module's own hand-in after that adds nothing twice.
    void runOutlivesModule_data()
    {
        QTest::addColumn<int>("nfoAgeSeconds"); // -1: no NFO yet
        QTest::addColumn<bool>("nftThere");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<bool>("claimLeft");
        QTest::newRow("finished after the module") << 120 << true << true << false;
        QTest::newRow("still running") << -1 << true << false << true;
        QTest::newRow("just finished: the module hands it in") << 0 << true << false << true;
        QTest::newRow("set removed") << -1 << false << false << false;
    }
    void runOutlivesModule()
    {
        QFETCH(int, nfoAgeSeconds);
        QFETCH(bool, nftThere);
        QFETCH(bool, taken);
        QFETCH(bool, claimLeft);
        QTemporaryDir work;
        const QString images = QDir(work.path()).filePath("images");
        QVERIFY(QDir().mkpath(images));
        const QString nft = QDir(images).filePath(kUuid + ".NFT");
        const QString folder = QDir(work.path()).filePath("outbox");
        {
            PacsOutbox before(folder, PacsOutbox::Pauses{60000, 60000});
            if (nftThere)
                writeFile(nft, "sidecar");
            QCOMPARE(before.expectRun(nft), QString());
        }
        if (nfoAgeSeconds >= 0) {
            writeFile(QDir(images).filePath(kUuid + "_dicom.dcm"), "the object");
            const QString nfoPath = QDir(images).filePath(kUuid + ".NFO");
            writeFile(nfoPath, nfo(QDir(images).filePath(kUuid + "_dicom.dcm")));
            QFile file(nfoPath);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-nfoAgeSeconds),
                                     QFileDevice::FileModificationTime));
        }
        const QString claim = QDir(folder).filePath(kUuid + ".run");
        PacsOutbox after(folder, PacsOutbox::Pauses{60000, 60000});
        after.setPeer(PacsOutbox::Peer()); // no usable PACS: nothing is sent, the outbox is only looked at
        const QString entry = QDir(folder).filePath(kUuid + ".dcm");
        if (taken) {
            QTRY_VERIFY(QFile::exists(entry));
            QCOMPARE(KrixTest::fileBytes(entry), QByteArray("the object"));
            QVERIFY(!QFile::exists(claim));
            // The module's late hand-in finds the claim gone and adds nothing.
            QFile::remove(entry);
            QCOMPARE(after.addFromRun(nft), QString());
        } else {
            QTRY_COMPARE(QFile::exists(claim), claimLeft);
            QTest::qWait(300);
            QVERIFY(!QFile::exists(entry));
            QCOMPARE(QFile::exists(claim), claimLeft);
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
