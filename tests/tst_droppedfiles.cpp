/*
 * Checks how a dropped sidecar file is judged and turned into an acquisition, using a temporary
 * folder that initTestCase builds once. Each sidecar names a raw image (FileBIN) and may name a
 * dark image (FileBLACK), and DroppedFiles::check must find them beside it. The data tables pair
 * each dropped URL with the exact message, image and rebuilt INI text that check must return.
 * Every check is bracketed by a snapshot of the whole tree, so a check that writes or touches any
 * file fails. Later tests pass an accepted result to AcquisitionWriter, drive DropQueue through
 * the event loop and ask acceptsDrag about mime data.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMimeData>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include "acquisition/acquisitionwriter.h"
#include "acquisition/droppedfiles.h"
#include "acquisition/tiffwriter.h"
#include "core/parameterfile.h"

namespace {

// Creates or truncates the file and fails the running test unless every byte is written; QVERIFY
// returns only from this helper, so the caller goes on after a failed write.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Encodes with AcquisitionWriter::nftBytes, the same bytes the writer stores, so these sidecars
// look like the ones the application writes itself.
QByteArray utf16WithBom(const QString& text)
{
    return AcquisitionWriter::nftBytes(text);
}

// Gives each pixel the value x*97 + y*3, so (2, 1) holds 197 and neighbouring pixels differ; the
// largest image here (400 x 100) peaks at 39000, below 65536, so no value wraps.
QImage gray16(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale16);
    for (int y = 0; y < height; ++y) {
        // Grayscale16 holds one quint16 per pixel, so each scan line is addressed as 16-bit words.
        quint16* line = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = quint16(x * 97 + y * 3);
    }
    return image;
}

// A sidecar as the rebuild tool leaves it: the processed files and the
// patient data of the time, and a raw image named by a path from elsewhere.
const QString kIniSidecar = QStringLiteral(
    "\r\n[ACQUISITION]\r\nEnergy=20500\r\nFile16=C:\\Images\\old_16.tif\r\nFile8=C:\\Images\\old_8.bmp\r\n"
    "FileBIN=C:\\Images\\raw.tif\r\nFileBINOut=C:\\Images\\old_bin.tif\r\nFileBLACK=C:\\Images\\raw_blk.tif\r\n"
    "FileRAW=C:\\Images\\old.raw\r\nRawHeight=150\r\nRawWidth=200\r\n"
    "created=2020-02-02T02:02:02\r\n[DOCTOR]\r\nName=Dr Old Doctor\r\n[PATIENT]\r\nID=OLD\r\nName=Old Patient\r\n"
    "[SENSOR]\r\nInside=no\r\nType=KRX-S2\r\n");

// The text check must return for kIniSidecar: only Energy, created and the SENSOR section survive,
// while file names, raw sizes, PATIENT and DOCTOR are dropped.
const QString kRebuiltInfo = QStringLiteral(
    "\r\n[ACQUISITION]\r\nEnergy=20500\r\ncreated=2020-02-02T02:02:02\r\n"
    "[SENSOR]\r\nInside=no\r\nType=KRX-S2\r\n");

// A uniform dark image; tests compare against a second call of this function and never against a
// literal, so the exact 16-bit level that fill produces does not matter.
QImage darkOf(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale16);
    image.fill(QColor(2, 2, 2));
    return image;
}

// Maps every entry under root, hidden, system and nested ones included, to its modification time;
// equal maps before and after a call show that nothing was created, removed or modified.
QMap<QString, QDateTime> snapshot(const QString& root)
{
    QMap<QString, QDateTime> entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries.insert(it.filePath(), it.fileInfo().lastModified());
    }
    return entries;
}

} // namespace

// m_dir owns the temporary tree and removes it with the test object; m_folder is its "drop"
// subfolder, while outside.tif and other_blk.tif sit one level up so that escapes can be tried.
class TestDroppedFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_folder;

    QString path(const QString& name) const { return m_folder + QLatin1Char('/') + name; }
    // Built with fromLocalFile, so the expected messages, which embed url(...).toString(), match
    // what check reports for the same file.
    QUrl url(const QString& name) const { return QUrl::fromLocalFile(path(name)); }

private slots:
    // Runs once before all tests, so every file a data row names is created here, and the rows
    // depend on these exact sizes and contents.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_folder = m_dir.path() + "/drop";
        QVERIFY(QDir().mkpath(m_folder));
        // 200 x 150, matching RawWidth and RawHeight in kIniSidecar and the size of the dark
        // image.
        QVERIFY(TiffWriter::write(gray16(200, 150), path("raw.tif")));
        // 101 x 101 is accepted, while 100 x 400 and 400 x 100 are refused as invalid images.
        QVERIFY(TiffWriter::write(gray16(101, 101), path("small.tif")));
        QVERIFY(TiffWriter::write(gray16(100, 400), path("narrow.tif")));
        QVERIFY(TiffWriter::write(gray16(400, 100), path("low.tif")));
        // A short file under an image suffix that no reader can decode.
        writeBytes(path("notanimage.tif"), "II*\0garbage");
        // A header that claims 30 000 x 30 000 pixels (1.8 GB) over a few bytes of data.
        QByteArray giant = TiffWriter::header(gray16(10, 10));
        const quint32 side = 30000;
        giant.replace(18, 4, reinterpret_cast<const char*>(&side), 4); // ImageWidth
        giant.replace(30, 4, reinterpret_cast<const char*>(&side), 4); // ImageLength
        // The 200 trailing bytes keep the file tiny next to the size its header claims.
        writeBytes(path("giant.tif"), giant + QByteArray(200, '\1'));
        // Headers of images no sensor makes, over a few bytes of data.
        const auto claiming = [](quint32 width, quint32 height) {
            QByteArray bytes = TiffWriter::header(gray16(10, 10));
            bytes.replace(18, 4, reinterpret_cast<const char*>(&width), 4);
            bytes.replace(30, 4, reinterpret_cast<const char*>(&height), 4);
            return bytes + QByteArray(200, '\1');
        };
        writeBytes(path("square8192.tif"), claiming(8192, 8192));
        writeBytes(path("wide.tif"), claiming(8193, 200));
        writeBytes(path("high.tif"), claiming(200, 8193));
        // The dark image of raw.tif; kIniSidecar names it through a foreign folder, and the
        // accepted rows expect it found beside the sidecar.
        QVERIFY(TiffWriter::write(darkOf(200, 150), path("raw_blk.tif")));
        // A folder named like an image, so a FileBIN that resolves to a directory is refused as an
        // invalid image.
        QVERIFY(QDir(m_folder).mkdir("folder.tif"));
        // A raw image outside the folder of the sidecars.
        QVERIFY(TiffWriter::write(gray16(200, 150), m_dir.path() + "/outside.tif"));

        writeBytes(path("good.NFT"), utf16WithBom(kIniSidecar));
        writeBytes(path("good.nfo"), utf16WithBom(kIniSidecar));
        // The same content under names the rows expect refused, one with two dots and one with a
        // .txt suffix, so only the name check differs.
        writeBytes(path("scan.2024.NFO"), utf16WithBom(kIniSidecar));
        writeBytes(path("good.txt"), utf16WithBom(kIniSidecar));
        // INI text in UTF-8 without the writer's encoding; its row expects no valid FileBin,
        // although the XML and JSON sidecars below, also read from plain bytes, are accepted.
        writeBytes(path("utf8ini.nfo"), kIniSidecar.toUtf8());
        // With DICOM on the rebuild tool names the set's object; the set processed
        // again is another acquisition, with an object of its own or none.
        writeBytes(path("dicom.nfo"), utf16WithBom(QString(kIniSidecar).replace(
                                          "FileBIN=", "FileDICOM=C:\\Images\\old_dicom.dcm\r\nFileBIN=")));
        writeBytes(path("nofilebin.nfo"), utf16WithBom("[ACQUISITION]\r\nEnergy=1\r\n"));
        writeBytes(path("readonly.nfo"), utf16WithBom(kIniSidecar));
        // Left readable by its owner only, yet its row expects the drop refused as "cannot be
        // open".
        QVERIFY(QFile::setPermissions(path("readonly.nfo"), QFile::ReadOwner | QFile::ReadUser));
        QVERIFY(QDir(m_folder).mkdir("folder.nfo"));

        // Minimal sidecars that differ only in FileBIN, so each row isolates one way of naming the
        // raw image.
        const auto withBin = [](const QString& fileBin) {
            return utf16WithBom("[ACQUISITION]\r\nFileBIN=" + fileBin + "\r\n[SENSOR]\r\nType=KRX-S2\r\n");
        };
        // Only the last path element of FileBIN is looked up in the sidecar's folder: this foreign
        // POSIX path still finds raw.tif, and missing.nfo is refused naming just gone.tif.
        writeBytes(path("posix.nfo"), withBin("/somewhere/else/raw.tif"));
        writeBytes(path("missing.nfo"), withBin("C:\\Images\\gone.tif"));
        // Relative paths that climb the tree, with either separator, are refused as not in the
        // folder even though outside.tif exists one level up.
        writeBytes(path("escape.nfo"), withBin("..\\outside.tif"));
        writeBytes(path("escape2.nfo"), withBin("../outside.tif"));
        // An empty name and a bare ".." each reach the message as they stand, an empty name and
        // "..".
        writeBytes(path("emptybin.nfo"), withBin(""));
        writeBytes(path("dotdot.nfo"), withBin("C:\\Images\\.."));
        writeBytes(path("small.nfo"), withBin("small.tif"));
        writeBytes(path("narrow.nfo"), withBin("narrow.tif"));
        writeBytes(path("low.nfo"), withBin("low.tif"));
        writeBytes(path("notanimage.nfo"), withBin("notanimage.tif"));
        writeBytes(path("dirbin.nfo"), withBin("folder.tif"));
        writeBytes(path("giant.nfo"), withBin("giant.tif"));
        // FileBIN names the sidecar itself, which is refused as an invalid image.
        writeBytes(path("self.nfo"), withBin("self.nfo"));
        writeBytes(path("square8192.nfo"), withBin("square8192.tif"));
        writeBytes(path("wide.nfo"), withBin("wide.tif"));
        writeBytes(path("high.nfo"), withBin("high.tif"));
        // A valid raw image with differing FileBLACK; a bad dark image refuses the whole drop just
        // as a bad FileBIN does.
        const auto withBlack = [](const QString& fileBlack) {
            return utf16WithBom("[ACQUISITION]\r\nFileBIN=raw.tif\r\nFileBLACK=" + fileBlack + "\r\n");
        };
        // Another patient's dark image, outside the sidecar's folder.
        QVERIFY(TiffWriter::write(darkOf(200, 150), m_dir.path() + "/other_blk.tif"));
        // An absolute path to a dark image in another folder is refused, while blackbeside.nfo's
        // foreign path is accepted because a file of that name lies beside the sidecar.
        writeBytes(path("blackoutside.nfo"), withBlack(m_dir.path() + "/other_blk.tif"));
        writeBytes(path("blackescape.nfo"), withBlack("../other_blk.tif"));
        // This reduces to wide.tif beside the sidecar, which claims 8193 x 200, so the dark image
        // gets the same size limit as the raw one.
        writeBytes(path("blackhuge.nfo"), withBlack("C:\\Images\\wide.tif"));
        writeBytes(path("blackbroken.nfo"), withBlack("notanimage.tif"));
        writeBytes(path("blackbeside.nfo"), withBlack("/archive/moved/raw_blk.tif"));

        // The same fields as XML in UTF-8; the accepted row keeps only Energy and Inside, as from
        // the INI sidecar.
        writeBytes(path("xml.nfo"),
                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<NFO>\n <ACQUISITION>\n"
                   "  <FileBIN>C:\\Images\\raw.tif</FileBIN>\n  <File8>C:\\Images\\old_8.bmp</File8>\n"
                   "  <Energy>20500</Energy>\n </ACQUISITION>\n <PATIENT><Name>Old</Name></PATIENT>\n"
                   " <SENSOR><Inside>no</Inside></SENSOR>\n</NFO>\n");
        // JSON as a list of one-key objects, each section holding a list of key/value objects.
        writeBytes(path("json.nfo"),
                   R"([{"ACQUISITION":[{"FileBIN":"C:\\Images\\raw.tif","FileRAW":"x.raw","Energy":20500}]},)"
                   R"({"DOCTOR":[{"Name":"Old"}]},{"SENSOR":[{"Inside":"no"}]}])");
        // A line break inside a value must not turn into keys of the new sidecar.
        writeBytes(path("breaks.nfo"),
                   R"([{"ACQUISITION":[{"FileBIN":"raw.tif","Note":"a\r\n[INJECTED]\r\nFileBLACK=/etc/passwd"}]}])");
        // Names that INI text cannot hold: an empty section name, a key that would be
        // a header or would split at its '='.
        writeBytes(path("ininames.nfo"),
                   "[{\"\":[{\"File8\":\"old.bmp\"}]},{\"ACQUISITION\":[{\"FileBIN\":\"raw.tif\","
                   "\"Energy\":\"1\",\"[ACQUISITION\":\"x\",\"a=b\":\"c\"}]}]");

        // Hostile files.
        QByteArray binary(64 * 1024, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 7919) >> 3);
        // 64 KiB of bytes that form no sidecar text; its row expects no valid FileBin.
        writeBytes(path("binary.nfo"), binary);
        QByteArray huge = utf16WithBom(kIniSidecar);
        huge.append(QByteArray(20 * 1024 * 1024, 'A'));
        writeBytes(path("huge.nfo"), huge);
        // The valid sidecar text comes first, yet the row expects no FileBin found, so size above
        // ParameterFile::maxSize alone refuses the file.
        QVERIFY(QFileInfo(path("huge.nfo")).size() > ParameterFile::maxSize);
    }

    // Each message is a name, a space, CR LF and the reason; refusals of the sidecar quote its
    // whole URL, and refusals of an image quote only the file name FileBIN or FileBLACK reduces
    // to.
    void refusals_data()
    {
        QTest::addColumn<QUrl>("dropped");
        QTest::addColumn<QString>("message");
        const auto u = [this](const char* name) { return url(name); };
        const auto s = [this](const char* name) { return url(name).toString(); };

        QTest::newRow("not local") << QUrl("http://example.com/a.nfo")
                                   << "http://example.com/a.nfo \r\nis not a valid local file.";
        QTest::newRow("missing") << u("nothere.nfo") << s("nothere.nfo") + " \r\ndoes not exist.";
        QTest::newRow("two dots") << u("scan.2024.NFO") << s("scan.2024.NFO") + " \r\nis not a NFT nor NFO file.";
        QTest::newRow("other suffix") << u("good.txt") << s("good.txt") + " \r\nis not a NFT nor NFO file.";
        QTest::newRow("read-only") << u("readonly.nfo") << s("readonly.nfo") + " \r\ncannot be open.";
        QTest::newRow("folder") << u("folder.nfo") << s("folder.nfo") + " \r\ncannot be open.";
        QTest::newRow("no FileBIN") << u("nofilebin.nfo")
                                    << s("nofilebin.nfo") + " \r\ndoesn't contain a valid FileBin entry.";
        QTest::newRow("INI in UTF-8") << u("utf8ini.nfo")
                                      << s("utf8ini.nfo") + " \r\ndoesn't contain a valid FileBin entry.";
        QTest::newRow("binary") << u("binary.nfo") << s("binary.nfo") + " \r\ndoesn't contain a valid FileBin entry.";
        QTest::newRow("20 MB") << u("huge.nfo") << s("huge.nfo") + " \r\ndoesn't contain a valid FileBin entry.";
        QTest::newRow("raw image missing") << u("missing.nfo") << "gone.tif \r\ndoesn't exist in the folder.";
        QTest::newRow("backslash escape") << u("escape.nfo") << "outside.tif \r\ndoesn't exist in the folder.";
        QTest::newRow("slash escape") << u("escape2.nfo") << "outside.tif \r\ndoesn't exist in the folder.";
        QTest::newRow("empty FileBIN") << u("emptybin.nfo") << " \r\ndoesn't exist in the folder.";
        QTest::newRow("FileBIN ..") << u("dotdot.nfo") << ".. \r\ndoesn't exist in the folder.";
        QTest::newRow("100 wide") << u("narrow.nfo") << "narrow.tif \r\nseems to be an invalid image.";
        QTest::newRow("100 high") << u("low.nfo") << "low.tif \r\nseems to be an invalid image.";
        QTest::newRow("not an image") << u("notanimage.nfo") << "notanimage.tif \r\nseems to be an invalid image.";
        QTest::newRow("giant dimensions") << u("giant.nfo")
                                          << "giant.tif \r\nis larger than any sensor image (30000 × 30000 pixels).";
        QTest::newRow("8192 x 8192") << u("square8192.nfo")
                                     << "square8192.tif \r\nis larger than any sensor image (8192 × 8192 pixels).";
        QTest::newRow("8193 wide") << u("wide.nfo") << "wide.tif \r\nis larger than any sensor image (8193 × 200 pixels).";
        QTest::newRow("8193 high") << u("high.nfo") << "high.tif \r\nis larger than any sensor image (200 × 8193 pixels).";
        QTest::newRow("dark image in another folder") << u("blackoutside.nfo")
                                                      << "other_blk.tif \r\ndoesn't exist in the folder.";
        QTest::newRow("dark image up the tree") << u("blackescape.nfo")
                                                << "other_blk.tif \r\ndoesn't exist in the folder.";
        QTest::newRow("dark image too large") << u("blackhuge.nfo")
                                              << "wide.tif \r\nis larger than any sensor image (8193 × 200 pixels).";
        QTest::newRow("dark image broken") << u("blackbroken.nfo") << "notanimage.tif \r\nseems to be an invalid image.";
        QTest::newRow("FileBIN is a folder") << u("dirbin.nfo") << "folder.tif \r\nseems to be an invalid image.";
        QTest::newRow("FileBIN is the sidecar") << u("self.nfo") << "self.nfo \r\nseems to be an invalid image.";
    }
    // A refused result carries no image, dark image or info, and the snapshot shows the tree
    // untouched.
    void refusals()
    {
        QFETCH(QUrl, dropped);
        QFETCH(QString, message);
        const auto before = snapshot(m_dir.path());
        const DroppedFiles::Result r = DroppedFiles::check(dropped);
        QVERIFY(!r.accepted);
        QCOMPARE(r.message, message);
        QVERIFY(r.image.isNull());
        QVERIFY(r.black.isNull());
        QVERIFY(r.info.isEmpty());
        QCOMPARE(snapshot(m_dir.path()), before);
    }

    // dark tells whether the 200 x 150 dark image is expected; every info here opens with CR LF
    // and an ACQUISITION section, left empty when only file names were in it.
    void accepted_data()
    {
        QTest::addColumn<QString>("sidecar");
        QTest::addColumn<QString>("imageFile");
        QTest::addColumn<QString>("info");
        QTest::addColumn<bool>("dark");
        QTest::newRow("NFT, UTF-16") << "good.NFT" << "raw.tif" << kRebuiltInfo << true;
        QTest::newRow("NFO, UTF-16") << "good.nfo" << "raw.tif" << kRebuiltInfo << true;
        QTest::newRow("NFO naming its DICOM object") << "dicom.nfo" << "raw.tif" << kRebuiltInfo << true;
        QTest::newRow("dark image moved with the set") << "blackbeside.nfo" << "raw.tif" << "\r\n[ACQUISITION]\r\n" << true;
        QTest::newRow("FileBIN elsewhere, name beside") << "posix.nfo" << "raw.tif"
                                                        << "\r\n[ACQUISITION]\r\n[SENSOR]\r\nType=KRX-S2\r\n" << false;
        QTest::newRow("101 x 101") << "small.nfo" << "small.tif" << "\r\n[ACQUISITION]\r\n[SENSOR]\r\nType=KRX-S2\r\n" << false;
        QTest::newRow("XML in UTF-8") << "xml.nfo" << "raw.tif"
                                      << "\r\n[ACQUISITION]\r\nEnergy=20500\r\n[SENSOR]\r\nInside=no\r\n" << false;
        QTest::newRow("JSON") << "json.nfo" << "raw.tif"
                              << "\r\n[ACQUISITION]\r\nEnergy=20500\r\n[SENSOR]\r\nInside=no\r\n" << false;
        QTest::newRow("line breaks folded") << "breaks.nfo" << "raw.tif"
                                            << "\r\n[ACQUISITION]\r\nNote=a  [INJECTED]  FileBLACK=/etc/passwd\r\n" << false;
        QTest::newRow("names INI cannot hold") << "ininames.nfo" << "raw.tif"
                                               << "\r\n[ACQUISITION]\r\nEnergy=1\r\n_ACQUISITION=x\r\na_b=c\r\n" << false;
    }
    void accepted()
    {
        QFETCH(QString, sidecar);
        QFETCH(QString, imageFile);
        QFETCH(QString, info);
        const auto before = snapshot(m_dir.path());
        const DroppedFiles::Result r = DroppedFiles::check(url(sidecar));
        QVERIFY2(r.accepted, qPrintable(r.message));
        QVERIFY(r.message.isEmpty());
        // Both sides are brought to Grayscale16 so the test does not depend on the format check
        // returns; a null dark image converts to a null image, which equals QImage() when dark is
        // false.
        QCOMPARE(r.image.convertToFormat(QImage::Format_Grayscale16), QImage(path(imageFile)));
        QCOMPARE(r.info, info);
        QFETCH(bool, dark);
        QCOMPARE(r.black.convertToFormat(QImage::Format_Grayscale16), dark ? darkOf(200, 150) : QImage());
        QCOMPARE(snapshot(m_dir.path()), before);
    }

    // A name that leads to a device must neither hang nor be read.
    void devicesAreNotRead()
    {
        // The test needs an endless device file and is skipped where none exists.
        if (!QFileInfo::exists("/dev/zero"))
            QSKIP("no /dev/zero here");
        QTemporaryDir dir;
        // Links to an endless device as the sidecar and as the raw image; reading either to the
        // end would never finish, and the expected messages show both are refused without that.
        QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.nfo")));
        QVERIFY(QFile::link("/dev/zero", dir.filePath("raw.tif")));
        writeBytes(dir.filePath("device.nfo"), utf16WithBom("[ACQUISITION]\r\nFileBIN=raw.tif\r\n"));
        DroppedFiles::Result r = DroppedFiles::check(QUrl::fromLocalFile(dir.filePath("zero.nfo")));
        QCOMPARE(r.message, QUrl::fromLocalFile(dir.filePath("zero.nfo")).toString() + " \r\ncannot be open.");
        r = DroppedFiles::check(QUrl::fromLocalFile(dir.filePath("device.nfo")));
        QCOMPARE(r.message, QString("raw.tif \r\nseems to be an invalid image."));
    }

    // The three files of a drop are checked one by one: the refused second one
    // does not keep the third from being processed.
    void eachFileOnItsOwn()
    {
        const QList<QUrl> urls = {url("good.nfo"), url("scan.2024.NFO"), url("xml.nfo")};
        QStringList messages;
        // Counts acceptances while the loop keeps going past the refused file, which shows one
        // failure does not end the drop.
        int accepted = 0;
        for (const QUrl& u : urls) {
            const DroppedFiles::Result r = DroppedFiles::check(u);
            accepted += r.accepted ? 1 : 0;
            if (!r.accepted)
                messages << r.message;
        }
        QCOMPARE(accepted, 2);
        QCOMPARE(messages, QStringList({url("scan.2024.NFO").toString() + " \r\nis not a NFT nor NFO file."}));
    }

    // Re-processing: a new base name, the current patient and practitioner, a
    // new time, and the set's dark image taken along.
    void reprocessedSidecar()
    {
        const DroppedFiles::Result dropped = DroppedFiles::check(url("good.nfo"));
        QVERIFY(dropped.accepted);

        QTemporaryDir images;
        AcquisitionWriter::Context c;
        c.imageFolder = images.path();
        c.patientId = "NEW";
        c.patientName = "Mme Anne Neuve";
        c.doctorName = "Dr Durand Paul";
        AcquisitionWriter writer(c);
        // A fixed clock makes "created" predictable: 2025-01-02 03:04:05 is checked as
        // 2025-01-02T03:04:05.
        writer.setClock([] { return QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5)); });
        // The accepted image, dark image and info go in together; the writer adds patient, doctor,
        // time and its own file paths.
        const AcquisitionWriter::Result r = writer.write(dropped.image, dropped.black, dropped.info);
        QVERIFY(r.imageStored && r.nftWritten);
        QVERIFY(r.blackStored);

        const QVeltraSectionMap nft = ParameterFile::readIni(r.nftPath);
        QCOMPARE(nft["PATIENT"]["ID"].toString(), QString("NEW"));
        QCOMPARE(nft["PATIENT"]["Name"].toString(), QString("Mme Anne Neuve"));
        QCOMPARE(nft["DOCTOR"]["Name"].toString(), QString("Dr Durand Paul"));
        QCOMPARE(nft["ACQUISITION"]["created"].toString(), QString("2025-01-02T03:04:05"));
        QCOMPARE(nft["ACQUISITION"]["FileBIN"].toString(), r.imagePath);
        // The dark image found beside the sidecar, stored with the new set.
        QCOMPARE(nft["ACQUISITION"]["FileBLACK"].toString(), r.blackPath);
        QCOMPARE(QImage(r.blackPath), darkOf(200, 150));
        // The old set's processed files and raw sizes must not be carried into the new sidecar.
        for (const char* key : {"File8", "File16", "FileRAW", "FileBINOut", "RawWidth", "RawHeight"})
            QVERIFY2(!nft["ACQUISITION"].contains(key), key);
        QCOMPARE(nft["SENSOR"]["Type"].toString(), QString("KRX-S2"));
        QCOMPARE(QImage(r.imagePath), QImage(path("raw.tif")));
        // The dropped file's own raw image stays where and as it was.
        QCOMPARE(QImage(path("raw.tif")), gray16(200, 150));
    }

    // Drops are checked off the caller's thread, handed back in the order
    // they came, one at a time: while the receiver of one result waits (a
    // message box), no other result arrives, and a drop meanwhile only queues.
    void queueKeepsOrderAndWaitsForTheReceiver()
    {
        DropQueue queue;
        QStringList seen;
        QList<Qt::HANDLE> threads;
        bool inReceiver = false;
        bool reentered = false;
        // reentered records a result delivered while another is still being handled, and threads
        // records the thread of each delivery.
        connect(&queue, &DropQueue::checked, this, [&](const DroppedFiles::Result& r) {
            reentered |= inReceiver;
            inReceiver = true;
            threads << QThread::currentThreadId();
            seen << (r.accepted ? QString("accepted") : r.message);
            // During the first result a new drop is queued and the event loop spun for 300 ms, as
            // a modal box would; the expected list puts xml.nfo last, after all three of the first
            // drop.
            if (seen.size() == 1) {
                queue.add({url("xml.nfo")});
                QTest::qWait(300); // a modal box's own event loop
            }
            inReceiver = false;
        });
        QSignalSpy idle(&queue, &DropQueue::idle);
        queue.add({url("good.nfo"), url("scan.2024.NFO"), url("wide.nfo")});
        // add returns before any file is checked, so no result has arrived yet.
        QVERIFY(seen.isEmpty()); // nothing is read on the caller's thread
        QVERIFY(!queue.isIdle());
        // Four results: three from the first drop and one from the drop queued in the receiver.
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 4, 10000);
        QCOMPARE(seen, QStringList({"accepted", url("scan.2024.NFO").toString() + " \r\nis not a NFT nor NFO file.",
                                    "wide.tif \r\nis larger than any sensor image (8193 × 200 pixels).", "accepted"}));
        QVERIFY(!reentered);
        for (Qt::HANDLE id : threads)
            QCOMPARE(id, QThread::currentThreadId());
        QTRY_VERIFY(queue.isIdle());
        // idle fires once, although there were two adds, because the second drop came before the
        // queue ran empty.
        QCOMPARE(idle.size(), 1);
    }

    void dragEnter()
    {
        // Only mime data carrying URLs is taken for a drag; plain text naming a file is not, and
        // null mime data is refused.
        QMimeData withUrls;
        withUrls.setUrls({url("good.nfo")});
        QVERIFY(DroppedFiles::acceptsDrag(&withUrls));
        QMimeData text;
        text.setText("good.nfo");
        QVERIFY(!DroppedFiles::acceptsDrag(&text));
        QVERIFY(!DroppedFiles::acceptsDrag(nullptr));
        QCOMPARE(DroppedFiles::title(), QString("Drag'n'Drop"));
    }
};

// Provides the QCoreApplication event loop that QTRY_ and qWait spin, through which DropQueue
// results arrive.
QTEST_GUILESS_MAIN(TestDroppedFiles)
#include "tst_droppedfiles.moc"
