// The PACS outbox against real peers on 127.0.0.1: the scriptable receiver of
// tests/helpers and Orthanc. What it takes from the image folder and what it
// refuses, that a kill at any step of a hand-in loses nothing, a full outbox,
// one object refused among others, what the archive said reaching the status,
// a clock that was ahead, and the lock that keeps a second module of the same
// user from sending the same entries.

#include "acquisition/pacsoutbox.h"
#include "core/basedirectoryoverride.h"
#include "pacspeers.h"
#include "sharedfolder.h"
#include "testsupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using PacsPeers::instanceUid;
using PacsPeers::Orthanc;
using PacsPeers::Receiver;

namespace {

const QString kUuid = QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e");
const QString kOther = QStringLiteral("11111111-2222-3333-4444-555555555555");
const QString kThird = QStringLiteral("7c9e6679-7425-40de-944b-e07fc1f90ae7");
const char* const kIntraOral = "1.2.840.10008.5.1.4.1.1.1.3";
constexpr int kLong = 30000; // for anything that goes through the network

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(bytes);
}

void age(const QString& path, int seconds)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds), QFileDevice::FileModificationTime));
}

// One element in explicit VR little endian, padded to an even length.
QByteArray element(quint16 group, quint16 number, const char* vr, QByteArray value)
{
    const bool binary = qstrcmp(vr, "OB") == 0 || qstrcmp(vr, "OW") == 0 || qstrcmp(vr, "UL") == 0
        || qstrcmp(vr, "US") == 0;
    if (value.size() % 2)
        value.append(binary || qstrcmp(vr, "UI") == 0 ? '\0' : ' ');
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << group << number;
    out.writeRawData(vr, 2);
    if (qstrcmp(vr, "OB") == 0 || qstrcmp(vr, "OW") == 0)
        out << quint16(0) << quint32(value.size());
    else
        out << quint16(value.size());
    out.writeRawData(value.constData(), value.size());
    return bytes;
}

QByteArray us(quint16 value)
{
    return QByteArray(1, char(value & 0xFF)) + QByteArray(1, char(value >> 8));
}

// A small intra-oral object as the DICOM library writes one (file meta
// information, explicit VR little endian): `rows` rows of 256 pixels.
QByteArray dicomObject(const QString& uid, const QString& metaUid = QString(), int rows = 2)
{
    const QByteArray meta = element(0x0002, 0x0001, "OB", QByteArray("\0\1", 2))
        + element(0x0002, 0x0002, "UI", kIntraOral)
        + element(0x0002, 0x0003, "UI", (metaUid.isEmpty() ? uid : metaUid).toLatin1())
        + element(0x0002, 0x0010, "UI", "1.2.840.10008.1.2.1");
    QByteArray length(4, '\0');
    qToLittleEndian(quint32(meta.size()), length.data());
    QByteArray bytes = QByteArray(128, '\0') + "DICM" + element(0x0002, 0x0000, "UL", length) + meta;
    bytes += element(0x0008, 0x0016, "UI", kIntraOral) + element(0x0008, 0x0018, "UI", uid.toLatin1())
        + element(0x0008, 0x0060, "CS", "IO") + element(0x0010, 0x0010, "PN", "Test^Patient")
        + element(0x0010, 0x0020, "LO", "P-1") + element(0x0020, 0x000D, "UI", (uid + ".1").toLatin1())
        + element(0x0020, 0x000E, "UI", (uid + ".2").toLatin1()) + element(0x0028, 0x0002, "US", us(1))
        + element(0x0028, 0x0004, "CS", "MONOCHROME2") + element(0x0028, 0x0010, "US", us(quint16(rows)))
        + element(0x0028, 0x0011, "US", us(256)) + element(0x0028, 0x0100, "US", us(16))
        + element(0x0028, 0x0101, "US", us(16)) + element(0x0028, 0x0102, "US", us(15))
        + element(0x0028, 0x0103, "US", us(0)) + element(0x7FE0, 0x0010, "OW", QByteArray(rows * 512, '\x11'));
    return bytes;
}

// An INI NFO as the tool writes it: UTF-16 with a byte-order mark.
QByteArray nfo(const QString& fileDicom)
{
    const QString text = QStringLiteral("[ACQUISITION]\r\nFileBIN=x.tif\r\nFileDICOM=%1\r\n").arg(fileDicom);
    return QByteArray("\xFF\xFE", 2) + KrixTest::utf16le(text);
}

// A finished set in the image folder: sidecar, object (unless null) and an NFO
// naming it, `nfoAge` seconds old. Returns the NFT's path.
QString writeSet(const QString& images, const QString& uuid, const QByteArray& object, int nfoAge = 120,
                 const QString& named = QString())
{
    QDir().mkpath(images);
    const QDir dir(images);
    writeFile(dir.filePath(uuid + ".NFT"), "sidecar");
    const QString objectPath = dir.filePath(uuid + "_dicom.dcm");
    if (!object.isNull())
        writeFile(objectPath, object);
    writeFile(dir.filePath(uuid + ".NFO"), nfo(named.isNull() ? objectPath : named));
    age(dir.filePath(uuid + ".NFO"), nfoAge);
    return dir.filePath(uuid + ".NFT");
}

// An entry as a hand-in leaves it in the outbox.
void writeEntry(const QString& outbox, const QString& uuid, qint64 queued, qint64 nextAttempt = 0,
                const QString& lastError = QString())
{
    QDir().mkpath(outbox);
    writeFile(QDir(outbox).filePath(uuid + ".dcm"), dicomObject(instanceUid(uuid)));
    writeFile(QDir(outbox).filePath(uuid + ".state"),
              QStringLiteral("Attempts=0\nNextAttempt=%1\nQueued=%2\nLastError=%3\n")
                  .arg(nextAttempt)
                  .arg(queued)
                  .arg(lastError)
                  .toUtf8());
}

PacsOutbox::Peer peerOf(int port, const QString& pacs = Receiver::aeTitle())
{
    PacsOutbox::Peer peer;
    peer.ownAeTitle = QStringLiteral("KRIX");
    peer.pacsAeTitle = pacs;
    peer.host = QStringLiteral("127.0.0.1");
    peer.port = port;
    return peer;
}

const PacsOutbox::Pauses kShort{100, 400};

// What an outbox said: every status and standard log line, in order.
struct Watch
{
    explicit Watch(PacsOutbox& outbox)
    {
        QObject::connect(&outbox, &PacsOutbox::statusChanged, &outbox,
                         [this](const PacsOutbox::Status& status) { statuses.append(status); });
        QObject::connect(&outbox, &PacsOutbox::logLine, &outbox, [this](const QString& line) { log.append(line); });
        QObject::connect(&outbox, &PacsOutbox::runExpected, &outbox, [this](const QString& nft) { expected.append(nft); });
    }
    PacsOutbox::Status last() const { return statuses.isEmpty() ? PacsOutbox::Status() : statuses.last(); }
    QString text() const { return PacsOutbox::statusText(last()); }
    QString logText() const { return log.join(QLatin1Char('\n')); }
    int logCount(const QString& part) const { return log.filter(part).size(); }

    QList<PacsOutbox::Status> statuses;
    QStringList log;
    QStringList expected;
};

QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name).filter(QRegularExpression("^[^.]"));
}

} // namespace

class TestPacsOutbox : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    // Notes a run and hands it in as the delivery does, waiting for the
    // worker to have done both.
    static void handIn(PacsOutbox& outbox, Watch& watch, const QString& nft)
    {
        const int expected = watch.expected.size();
        outbox.expectRun(nft);
        QTRY_COMPARE(watch.expected.size(), expected + 1);
        const int statuses = watch.statuses.size();
        outbox.addFromRun(nft);
        QTRY_VERIFY(watch.statuses.size() > statuses);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        KrixBaseDirectory::setOverride(KrixTest::binDir());
        if (QStringLiteral(KRIX_PACS_RECEIVER).isEmpty())
            QSKIP("built without DCMTK (libdcmtk-dev, scripts/setup-deps): nothing to send with");
        QVERIFY(QFile::exists(QStringLiteral(KRIX_PACS_RECEIVER)));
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

    // Only the set's own object goes in: the file beside its sidecar under the
    // set's name, stating the set's SOP instance UID. Anything else is said in
    // the log and its claim dropped; nothing is queued.
    void handInTakesOnlyTheSetsObject_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QString>("refusal"); // empty: taken
        const QByteArray own = dicomObject(instanceUid(kUuid));
        QTest::newRow("its own object") << "IMAGES/" + kUuid + "_dicom.dcm" << own << "";
        QTest::newRow("elsewhere, same name") << "/somewhere/else/" + kUuid + "_dicom.dcm" << own << "";
        QTest::newRow("another file") << "/etc/passwd" << own << "not the set's own";
        QTest::newRow("another set") << "IMAGES/" + kOther + "_dicom.dcm" << own << "not the set's own";
        QTest::newRow("no DICOM file") << "IMAGES/" + kUuid + "_dicom.dcm" << QByteArray("the object")
                                       << "not a DICOM file";
        QTest::newRow("another set's object under its name")
            << "IMAGES/" + kUuid + "_dicom.dcm" << dicomObject(instanceUid(kOther)) << "not the set's";
        QTest::newRow("file meta and data set disagree")
            << "IMAGES/" + kUuid + "_dicom.dcm" << dicomObject(instanceUid(kOther), instanceUid(kUuid))
            << "name different objects";
        QTest::newRow("an object without UID") << "IMAGES/" + kUuid + "_dicom.dcm" << dicomObject(QString())
                                               << "states no SOP instance UID";
    }
    void handInTakesOnlyTheSetsObject()
    {
        QFETCH(QString, named);
        QFETCH(QByteArray, object);
        QFETCH(QString, refusal);
        QTemporaryDir work;
        const QString images = QDir(work.path()).filePath("images");
        named.replace("IMAGES", images);
        writeSet(images, kOther, dicomObject(instanceUid(kOther)));
        const QString nft = writeSet(images, kUuid, object, 0, named);

        const QString folder = QDir(work.path()).filePath("outbox");
        PacsOutbox outbox(folder);
        Watch watch(outbox);
        handIn(outbox, watch, nft);
        QVERIFY(!QFile::exists(QDir(folder).filePath(kUuid + ".run")));
        const QStringList entries = QDir(folder).entryList({"*.dcm"}, QDir::Files);
        if (refusal.isEmpty()) {
            QCOMPARE(entries, QStringList{kUuid + ".dcm"});
            QCOMPARE(KrixTest::fileBytes(QDir(folder).filePath(kUuid + ".dcm")), object);
            QVERIFY(QFile::exists(QDir(folder).filePath(kUuid + ".state")));
            QCOMPARE(watch.last().waiting, 1);
        } else {
            QVERIFY(entries.isEmpty());
            QVERIFY2(watch.logText().contains(refusal), qPrintable(watch.logText()));
            QCOMPARE(watch.last().total(), 0);
        }
    }

    // A run that outlives its module: the next start's outbox takes its object
    // in once the run has written its NFO, and only then; a claim whose set is
    // gone is dropped. The module that noted the run, handing it in late, finds
    // the claim gone and adds nothing a second time.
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
        // The module that started the run; it sends nothing (no peer).
        PacsOutbox before(folder, PacsOutbox::Pauses{60000, 60000});
        Watch beforeWatch(before);
        if (nftThere)
            writeFile(nft, "sidecar");
        before.expectRun(nft);
        QTRY_COMPARE(beforeWatch.expected.size(), 1);
        if (nfoAgeSeconds >= 0)
            writeSet(images, kUuid, dicomObject(instanceUid(kUuid)), nfoAgeSeconds);

        const QString claim = QDir(folder).filePath(kUuid + ".run");
        const QString entry = QDir(folder).filePath(kUuid + ".dcm");
        PacsOutbox after(folder, PacsOutbox::Pauses{60000, 60000});
        Watch afterWatch(after);
        after.setPeer(PacsOutbox::Peer()); // no usable PACS: the outbox is only looked at
        QTRY_VERIFY(!afterWatch.statuses.isEmpty());
        QCOMPARE(QFile::exists(entry), taken);
        QCOMPARE(QFile::exists(claim), claimLeft);
        if (taken) {
            QCOMPARE(KrixTest::fileBytes(entry), dicomObject(instanceUid(kUuid)));
            QFile::remove(entry);
            QFile::remove(QDir(folder).filePath(kUuid + ".state"));
            before.addFromRun(nft);
            QTRY_VERIFY(!beforeWatch.statuses.isEmpty());
            QVERIFY(!QFile::exists(entry));
        }
    }

    // A run without an object (DICOM off, or the object failed) adds nothing
    // and leaves no claim.
    void runWithoutObject()
    {
        QTemporaryDir work;
        const QString nft = writeSet(work.path(), kUuid, QByteArray(), 0, QString(""));
        PacsOutbox outbox(QDir(work.path()).filePath("outbox"));
        Watch watch(outbox);
        handIn(outbox, watch, nft);
        QCOMPARE(filesIn(outbox.folder()), QStringList());
        QCOMPARE(watch.last().total(), 0);
    }

    // Every state a kill at any step of a hand-in, a send or a setting aside
    // can leave on disk: the next start delivers the object at least once (or,
    // when it was delivered already, cleans up and sends nothing).
    void killAtAnyStep_data()
    {
        QTest::addColumn<QStringList>("outboxFiles"); // besides the set in the image folder
        QTest::addColumn<int>("sent");
        QTest::newRow("claim only") << QStringList{"claim"} << 1;
        QTest::newRow("claim, temporary of the object") << QStringList{"claim", "object.tmp"} << 1;
        QTest::newRow("claim, object without state") << QStringList{"claim", "object"} << 1;
        QTest::newRow("claim, object, temporary of its state")
            << QStringList{"claim", "object", "state.tmp"} << 1;
        QTest::newRow("claim and entry") << QStringList{"claim", "object", "state"} << 1;
        QTest::newRow("entry only") << QStringList{"object", "state"} << 1;
        QTest::newRow("setting aside: its state there, the object not yet")
            << QStringList{"object", "state", "refused state"} << 1;
        QTest::newRow("sent: its state not removed yet") << QStringList{"state"} << 0;
    }
    void killAtAnyStep()
    {
        QFETCH(QStringList, outboxFiles);
        QFETCH(int, sent);
        QTemporaryDir work;
        const QString images = QDir(work.path()).filePath("images");
        const QString nft = writeSet(images, kUuid, dicomObject(instanceUid(kUuid)));
        const QString folder = QDir(work.path()).filePath("outbox");
        const QDir outboxDir(folder);
        QVERIFY(QDir().mkpath(PacsOutbox::refusedFolder(folder)));
        const QByteArray state = "Attempts=2\nRefusals=4\nNextAttempt=0\nQueued=1\nLastError=earlier\n";
        for (const QString& kind : outboxFiles) {
            if (kind == "claim")
                writeFile(outboxDir.filePath(kUuid + ".run"), nft.toUtf8());
            else if (kind == "object")
                writeFile(outboxDir.filePath(kUuid + ".dcm"), dicomObject(instanceUid(kUuid)));
            else if (kind == "state")
                writeFile(outboxDir.filePath(kUuid + ".state"), state);
            else if (kind == "refused state")
                writeFile(QDir(PacsOutbox::refusedFolder(folder)).filePath(kUuid + ".state"), state);
            else if (kind.endsWith(".tmp")) {
                // As the safe writer names it, left by a kill an hour ago.
                const QString path =
                    outboxDir.filePath(kUuid + (kind == "object.tmp" ? ".dcm" : ".state") + ".Xy12Ab.tmp");
                writeFile(path, "half of it");
                age(path, 3600);
            }
        }

        Receiver receiver(QDir(work.path()).filePath("pacs"));
        QVERIFY2(receiver.start(), qPrintable(receiver.errorText()));
        PacsOutbox outbox(folder, kShort);
        Watch watch(outbox);
        outbox.setPeer(peerOf(receiver.port()));
        // Done when nothing of the object is left in the outbox.
        QTRY_VERIFY_WITH_TIMEOUT(filesIn(folder).isEmpty() && filesIn(PacsOutbox::refusedFolder(folder)).isEmpty()
                                     && !watch.statuses.isEmpty() && watch.last().total() == 0,
                                 kLong);
        if (sent > 0)
            QTRY_VERIFY_WITH_TIMEOUT(receiver.stored().contains(instanceUid(kUuid)), kLong);
        else
            QCOMPARE(receiver.stored(), QStringList());
    }

    // A full outbox: the hand-in fails, the claim stays and the user is told;
    // once there is room again the object is handed in and sent.
    void fullOutboxThenRoom()
    {
        if (!SharedFolder::isRoot())
            QSKIP("a small file system of the test's own needs root (CI runs as root)");
        QTemporaryDir work;
        const QString folder = QDir(work.path()).filePath("outbox");
        SharedFolder::SmallDisk disk(folder, "2m");
        QVERIFY2(disk.isMounted(), qPrintable(disk.why()));
        const QString nft = writeSet(QDir(work.path()).filePath("images"), kUuid,
                                     dicomObject(instanceUid(kUuid), QString(), 1024)); // 512 KiB of pixels
        Receiver receiver(QDir(work.path()).filePath("pacs"));
        QVERIFY2(receiver.start(), qPrintable(receiver.errorText()));

        PacsOutbox outbox(folder, kShort);
        Watch watch(outbox);
        outbox.setPeer(peerOf(receiver.port()));
        QTRY_VERIFY(!watch.statuses.isEmpty());
        QVERIFY(disk.fill(64 * 1024));
        handIn(outbox, watch, nft);
        const QString claim = QDir(folder).filePath(kUuid + ".run");
        QTRY_COMPARE(watch.last().handIn, 1);
        QVERIFY(QFile::exists(claim));
        QVERIFY2(watch.text().contains("waiting to be handed to the PACS outbox"), qPrintable(watch.text()));
        QVERIFY2(watch.logText().contains("cannot be put in the outbox"), qPrintable(watch.logText()));
        QCOMPARE(QDir(folder).entryList({"*.dcm"}, QDir::Files), QStringList());

        QVERIFY(QFile::remove(QDir(folder).filePath("filler")));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.stored().contains(instanceUid(kUuid)), kLong);
        QTRY_COMPARE_WITH_TIMEOUT(watch.last().total(), 0, kLong);
        QVERIFY(!QFile::exists(claim));
        // Said once, not at every pass that found the outbox still full.
        QCOMPARE(watch.logCount("cannot be put in the outbox"), 1);
    }

    // One object the PACS refuses (0xA900) among three: the two others arrive
    // in the same pass, the refused one is tried again on a pause of its own
    // and, after maxRefusals refusals, set aside with the archive's reason in
    // the status and the log. Moved back into the outbox, it is sent again.
    void oneRefusedAmongThree()
    {
        QTemporaryDir work;
        const QString folder = QDir(work.path()).filePath("outbox");
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        writeEntry(folder, kUuid, now - 3000); // the oldest: tried first
        writeEntry(folder, kOther, now - 2000);
        writeEntry(folder, kThird, now - 1000);
        const QString refused = instanceUid(kUuid);
        const QString parked = QDir(PacsOutbox::refusedFolder(folder)).filePath(kUuid + ".dcm");
        { // The PACS refuses it.
            Receiver receiver(QDir(work.path()).filePath("pacs"));
            QVERIFY2(receiver.start({"--refuse", refused + "=a900"}), qPrintable(receiver.errorText()));

            PacsOutbox outbox(folder, kShort);
            Watch watch(outbox);
            outbox.setPeer(peerOf(receiver.port()));
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(parked) && watch.last().refused == 1, kLong);

            const QStringList lines = receiver.lines().filter(QRegularExpression("^(stored|refused) "));
            const QString refusal = "refused " + refused + " a900";
            QCOMPARE(lines.count(refusal), PacsOutbox::maxRefusals);
            // The two others in the same pass, before its second attempt.
            QCOMPARE(lines.mid(0, 3),
                     (QStringList{refusal, "stored " + instanceUid(kOther), "stored " + instanceUid(kThird)}));
            QCOMPARE(filesIn(folder), QStringList());

            const QString text = watch.text();
            QVERIFY2(text.contains("1 image(s) refused by the PACS")
                         && text.contains("data set does not match SOP class") && text.contains("0xA900")
                         && text.contains(QDir::toNativeSeparators(PacsOutbox::refusedFolder(folder))),
                     qPrintable(text));
            QCOMPARE(watch.last().waiting, 0);
            // Standard log: once when it starts waiting, once when set aside, once
            // when nothing waits any more; the attempts in between are advanced lines.
            QCOMPARE(watch.logCount(kUuid + " waiting for the PACS: the PACS refused the object"), 1);
            QCOMPARE(watch.logCount(kUuid + " refused by the PACS 5 time(s): the PACS refused the object: data set "
                                            "does not match SOP class (status 0xA900)"),
                     1);
            QCOMPARE(watch.logCount("No more DICOM objects wait for the PACS; 1 refused"), 1);
            QVERIFY(KrixTest::fileBytes(QDir(PacsOutbox::refusedFolder(folder)).filePath(kUuid + ".state"))
                        .contains("Refusals=5"));
        }

        // Sent again as the README says: moved back, once the PACS takes it
        // (here at the next start, towards a PACS put right).
        QVERIFY(QFile::rename(parked, QDir(folder).filePath(kUuid + ".dcm")));
        Receiver receiver(QDir(work.path()).filePath("pacs"));
        QVERIFY2(receiver.start(), qPrintable(receiver.errorText()));
        PacsOutbox outbox(folder, kShort);
        Watch watch(outbox);
        outbox.setPeer(peerOf(receiver.port()));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.stored().contains(refused), kLong);
        QTRY_COMPARE_WITH_TIMEOUT(watch.last().total(), 0, kLong);
        QCOMPARE(filesIn(PacsOutbox::refusedFolder(folder)), QStringList());
    }

    // Another member of the image folder's group swaps the object for a link
    // to a private file, a FIFO, or a file of their own: nothing of it is sent,
    // the window thread never waits (a blocking open would hang this test's
    // event loop), the log says why, and the next object goes out as usual.
    void plantedInTheImageFolder_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("link to a private file") << "link" << "symbolic link";
        QTest::newRow("FIFO") << "fifo" << "not a plain file";
        QTest::newRow("another user's file") << "owner" << "belongs to user";
    }
    void plantedInTheImageFolder()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        if (!SharedFolder::isRoot() && kind == "owner")
            QSKIP("a file of another user needs root (CI runs as root)");
        QTemporaryDir work;
        const QString images = QDir(work.path()).filePath("images");
        QVERIFY(QDir().mkpath(images));
        QVERIFY(SharedFolder::makeShared(images));
        // The private file holds the very object the set names: only how it
        // is planted keeps it from being sent.
        const QString secret = QDir(work.path()).filePath("private.dcm");
        writeFile(secret, dicomObject(instanceUid(kUuid)));
        const QString nft = writeSet(images, kUuid, QByteArray(), 0);
        const QString object = QDir(images).filePath(kUuid + "_dicom.dcm");
        if (kind == "link") {
            QString why;
            QVERIFY2(SharedFolder::plantLink(secret, object, &why), qPrintable(why));
        } else if (kind == "fifo") {
            if (SharedFolder::isRoot()) {
                QProcess mkfifo;
                mkfifo.setWorkingDirectory(images);
                mkfifo.start("setpriv", {"--reuid", QString::number(SharedFolder::kOtherUid), "--regid",
                                         QString::number(SharedFolder::kPracticeGroup), "--clear-groups", "mkfifo",
                                         QFileInfo(object).fileName()});
                QVERIFY(mkfifo.waitForFinished(10000) && mkfifo.exitCode() == 0);
            } else {
                QCOMPARE(::mkfifo(QFile::encodeName(object).constData(), 0660), 0);
            }
        } else {
            writeFile(object, dicomObject(instanceUid(kUuid)));
            QCOMPARE(::chown(QFile::encodeName(object).constData(), SharedFolder::kOtherUid,
                             SharedFolder::kPracticeGroup),
                     0);
        }

        Receiver receiver(QDir(work.path()).filePath("pacs"));
        QVERIFY2(receiver.start(), qPrintable(receiver.errorText()));
        const QString folder = QDir(work.path()).filePath("outbox");
        PacsOutbox outbox(folder, kShort);
        Watch watch(outbox);
        outbox.setPeer(peerOf(receiver.port()));
        handIn(outbox, watch, nft);
        QTRY_VERIFY2(watch.logText().contains(reason), qPrintable(watch.logText()));
        QVERIFY(watch.logText().contains(kUuid + "_dicom.dcm is not sent"));
        QVERIFY(!QFile::exists(QDir(folder).filePath(kUuid + ".run")));
        QCOMPARE(QDir(folder).entryList({"*.dcm"}, QDir::Files), QStringList());

        // The outbox goes on: the next set's object arrives, and only it.
        handIn(outbox, watch, writeSet(images, kOther, dicomObject(instanceUid(kOther)), 0));
        QTRY_VERIFY_WITH_TIMEOUT(!receiver.stored().isEmpty(), kLong);
        QTRY_COMPARE_WITH_TIMEOUT(watch.last().total(), 0, kLong);
        QCOMPARE(receiver.stored(), QStringList{instanceUid(kOther)});
    }

    // What the archive said reaches the status text (and the log) in words,
    // for the helper receiver and for Orthanc. An association the PACS does not
    // give holds the whole queue; the object stays in the outbox.
    void theArchivesReason_data()
    {
        QTest::addColumn<QString>("peer"); // "receiver" or "orthanc"
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("calledTitle");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("echoSaysSo"); // the connection test says the same
        QTest::newRow("rejected: calling AE title")
            << "receiver" << QStringList{"--reject", "1,1,3"} << Receiver::aeTitle()
            << "the PACS rejected the association (permanent; service user; calling AE title not recognized)" << true;
        QTest::newRow("rejected: congestion")
            << "receiver" << QStringList{"--reject", "2,3,1"} << Receiver::aeTitle()
            << "the PACS rejected the association (transient; service provider (presentation); temporary congestion)"
            << true;
        QTest::newRow("reset after accepting") << "receiver" << QStringList{"--drop-after-accept"} << Receiver::aeTitle()
                                               << "the PACS does not accept KRIX's AE title (KRIX)" << true;
        QTest::newRow("kind not accepted") << "receiver" << QStringList{"--verification-only"} << Receiver::aeTitle()
                                           << "the PACS does not accept this kind of object (its SOP class)" << false;
        QTest::newRow("Orthanc: called AE title") << "orthanc" << QStringList() << "NOTORTHANC"
                                                  << "the PACS rejected the association (permanent; service user; "
                                                     "called AE title not recognized)"
                                                  << true;
        // Orthanc answers an echo from anyone but aborts a store from a title
        // it does not know, once the association is accepted.
        QTest::newRow("Orthanc: store from an unknown title")
            << "orthanc" << QStringList{"DicomAlwaysAllowStore"} << Orthanc::aeTitle()
            << "the PACS does not accept KRIX's AE title (KRIX)" << false;
    }
    void theArchivesReason()
    {
        QFETCH(QString, peer);
        QFETCH(QStringList, options);
        QFETCH(QString, calledTitle);
        QFETCH(QString, expected);
        QFETCH(bool, echoSaysSo);
        QTemporaryDir work;
        Receiver receiver(QDir(work.path()).filePath("pacs"));
        Orthanc orthanc(QDir(work.path()).filePath("orthanc"));
        int port = -1;
        if (peer == "receiver") {
            QVERIFY2(receiver.start(options), qPrintable(receiver.errorText()));
            port = receiver.port();
        } else {
            QJsonObject settings;
            for (const QString& off : options)
                settings.insert(off, false);
            QString why;
            QVERIFY2(orthanc.start(settings, &why), qPrintable(why));
            port = orthanc.dicomPort();
        }
        const QString folder = QDir(work.path()).filePath("outbox");
        writeEntry(folder, kUuid, QDateTime::currentMSecsSinceEpoch());
        // Pauses long enough that a refused object is still there to look at.
        PacsOutbox outbox(folder, PacsOutbox::Pauses{1000, 4000});
        Watch watch(outbox);
        outbox.setPeer(peerOf(port, calledTitle));
        QTRY_VERIFY2_WITH_TIMEOUT(watch.last().waitingReason == expected, qPrintable(watch.text()), kLong);
        QVERIFY2(watch.text().startsWith("1 image(s) waiting for the PACS: " + expected), qPrintable(watch.text()));
        QVERIFY2(watch.logText().contains("waiting for the PACS: " + expected), qPrintable(watch.logText()));
        QVERIFY(QFile::exists(QDir(folder).filePath(kUuid + ".dcm")));
        if (echoSaysSo)
            QCOMPARE(PacsOutbox::testConnection(peerOf(port, calledTitle)), expected);
        if (peer == "orthanc")
            QCOMPARE(orthanc.instances().size(), 0);
    }

    // A clock that was a year ahead when the entry was stamped: it waits at
    // most the longest pause. A send that succeeds clears the error an
    // earlier run stored from the status.
    void clockWasAhead()
    {
        QTemporaryDir work;
        const QString folder = QDir(work.path()).filePath("outbox");
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        const qint64 aYear = 365LL * 24 * 3600 * 1000;
        writeEntry(folder, kUuid, now - 2000, now + aYear, "a stale error of last year");
        writeEntry(folder, kOther, now - 1000);
        Receiver receiver(QDir(work.path()).filePath("pacs"));
        QVERIFY2(receiver.start(), qPrintable(receiver.errorText()));

        PacsOutbox outbox(folder, PacsOutbox::Pauses{100, 1000});
        Watch watch(outbox);
        outbox.setPeer(peerOf(receiver.port()));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.stored().contains(instanceUid(kOther)), kLong);
        QTRY_VERIFY_WITH_TIMEOUT(receiver.stored().contains(instanceUid(kUuid)), kLong);
        QTRY_COMPARE_WITH_TIMEOUT(watch.last().total(), 0, kLong);
        QCOMPARE(receiver.stored().first(), instanceUid(kOther));
        // While the first entry still waited after the other was sent, its
        // stale error was no longer shown.
        bool waitedWithoutIt = false;
        for (const PacsOutbox::Status& status : qAsConst(watch.statuses)) {
            if (status.waiting == 1) {
                QVERIFY2(!status.waitingReason.contains("stale"), qPrintable(PacsOutbox::statusText(status)));
                waitedWithoutIt = true;
            }
        }
        QVERIFY(waitedWithoutIt);
    }

    // A slow PACS holds only the sender: an object handed in meanwhile is in
    // the outbox before the PACS has answered the one under way.
    void slowPacsHoldsNoHandIn()
    {
        QTemporaryDir work;
        const QString folder = QDir(work.path()).filePath("outbox");
        writeEntry(folder, kOther, QDateTime::currentMSecsSinceEpoch());
        const QString hold = QDir(work.path()).filePath("hold");
        writeFile(hold, "");
        Receiver receiver(QDir(work.path()).filePath("pacs"));
        QVERIFY2(receiver.start({"--hold-while", hold}), qPrintable(receiver.errorText()));
        PacsOutbox outbox(folder, kShort);
        Watch watch(outbox);
        outbox.setPeer(peerOf(receiver.port()));
        QTRY_VERIFY_WITH_TIMEOUT(receiver.lines().contains("received " + instanceUid(kOther)), kLong);

        const QString nft = writeSet(QDir(work.path()).filePath("images"), kUuid, dicomObject(instanceUid(kUuid)), 0);
        outbox.expectRun(nft);
        outbox.addFromRun(nft);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(QDir(folder).filePath(kUuid + ".state")), kLong);
        QCOMPARE(receiver.stored(), QStringList());

        QVERIFY(QFile::remove(hold));
        QTRY_COMPARE_WITH_TIMEOUT(receiver.stored().size(), 2, kLong);
        QTRY_COMPARE_WITH_TIMEOUT(watch.last().total(), 0, kLong);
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
        const PacsOutbox::Peer peer = peerOf(1); // nobody answers there

        PacsOutbox first(folder, pauses);
        QSignalSpy firstStatus(&first, &PacsOutbox::statusChanged);
        writeEntry(folder, kUuid, QDateTime::currentMSecsSinceEpoch());
        first.setPeer(peer);
        QVERIFY(firstStatus.wait(5000));
        QCOMPARE(firstStatus.last().at(0).value<PacsOutbox::Status>().waiting, 1);

        PacsOutbox second(folder, pauses);
        QSignalSpy secondStatus(&second, &PacsOutbox::statusChanged);
        second.setPeer(peer);
        QVERIFY(secondStatus.wait(5000));
        const PacsOutbox::Status status = secondStatus.last().at(0).value<PacsOutbox::Status>();
        QCOMPARE(status.waiting, 1);
        QCOMPARE(status.waitingReason, QStringLiteral("another KRIX of this user is sending them"));
        // The entry stays, whatever failed.
        QVERIFY(QFile::exists(QDir(folder).filePath(kUuid + ".dcm")));
    }
};

QTEST_GUILESS_MAIN(TestPacsOutbox)
#include "tst_pacsoutbox.moc"
