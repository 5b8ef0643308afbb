/*
 * Runs the KRIXRbld executable as a child process on small 16-bit images built in a fresh
 * temporary folder, then checks every file it leaves there. Helpers build the inputs: a raw image
 * stored by TiffWriter or QImage, a UTF-16 INI sidecar from sidecar(), and optional dark and
 * calibration images. run() starts the tool with the list from arguments() and keeps its exit code
 * and standard error. dropReading() parses the written NFO the way the module's drop code does.
 * init() replaces the folder before each test, so the path helpers and entries() only ever see
 * that test's files.
 */
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtEndian>
#include <QtTest>

#include <functional>
#include <memory>

#include "acquisition/tiffwriter.h"
#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "sharedfolder.h"
#include "testsupport.h"

// The real rebuild tool, started as the module starts it, on small images made
// here: what it writes, in which form, and what it must never touch.
class TestRebuild : public QObject
{
    Q_OBJECT

    typedef QMap<QString, QString> Expected; // file suffix → "format depth NFO-key"

    // Outcome of one tool run. exitCode stays -1 when the process did not start or finish in time,
    // becomes -2 after a crash, and otherwise holds the tool's own exit code. errors holds its
    // standard error text, or "did not finish".
    struct Run {
        int exitCode = -1;
        QString errors;
    };

    // Recreated in init() for every test, so each test starts in an empty folder. Replacing or
    // destroying the QTemporaryDir removes the previous folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Canonical path of the test folder, so paths built here match the ones the tool stores and
    // prints even when the temporary location goes through a link. fullDisk points it at a
    // subfolder on a small disk.
    QString m_folder;
    // Common stem of the sidecar, the images and every output name the tests expect, for example
    // stem + "_16bit.tif" for the 16-bit TIFF.
    const QString m_base = QStringLiteral("3f2504e0-4f89-41d3-9a0c-0305e82c3301");

    // Every path the tests build goes through here, so all inputs and expected outputs lie in
    // m_folder.
    QString path(const QString& name) const { return m_folder + QLatin1Char('/') + name; }
    // The sidecar (.NFT) is given to the tool with /N. The raw and dark images share its stem, and
    // the NFO is the record the tool writes back under the same stem.
    QString nftPath() const { return path(m_base + ".NFT"); }
    QString rawPath() const { return path(m_base + ".tif"); }
    QString darkPath() const { return path(m_base + "_blk.tif"); }
    QString nfoPath() const { return path(m_base + ".NFO"); }

    // Builds a 16-bit grey image pixel by pixel. Each generator value is clamped to 0..65535
    // before it is stored, so 70000 becomes 65535 and -5 becomes 0.
    static QImage gray16(int w, int h, const std::function<int(int, int)>& value)
    {
        QImage image(w, h, QImage::Format_Grayscale16);
        for (int y = 0; y < h; ++y) {
            // Writes straight into the scan line, which holds one quint16 per pixel for
            // Format_Grayscale16.
            auto* line = reinterpret_cast<quint16*>(image.scanLine(y));
            for (int x = 0; x < w; ++x)
                line[x] = quint16(qBound(0, value(x, y), 65535));
        }
        return image;
    }

    // Reads one 16-bit sample with no conversion and no bounds check. The caller must pass a
    // Format_Grayscale16 image with x and y inside it.
    static int at(const QImage& image, int x, int y)
    {
        return reinterpret_cast<const quint16*>(image.constScanLine(y))[x];
    }

    // Returns a null image unless the file decodes as 16-bit grey. An output that came out 8-bit
    // or in colour then fails the pixel checks rather than being silently converted.
    static QImage load16(const QString& file)
    {
        const QImage image(file);
        return image.format() == QImage::Format_Grayscale16 ? image : QImage();
    }

    // An asymmetric image: every pixel differs and no turn maps it onto itself.
    static QImage ramp(int w = 7, int h = 5)
    {
        // With 7×5, values run from 1000 at (0,0) to 1000 + 37·6 + 501·4 = 3226 at (6,4). The row
        // step of 501 exceeds a row's whole span of 37·6 = 222, so no two pixels share a value.
        return gray16(w, h, [](int x, int y) { return 1000 + 37 * x + 501 * y; });
    }

    // Writes text as UTF-16 little-endian with a byte order mark, the encoding the tool's sidecars
    // come in. Truncate drops any earlier content of the file.
    static void writeUtf16(const QString& file, const QString& text)
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QTextStream stream(&out);
        // setCodec picks the byte encoding, and the byte order mark goes out before the first
        // character.
        stream.setCodec("UTF-16LE");
        stream.setGenerateByteOrderMark(true);
        stream << text;
    }

    // The sidecar every acquisition starts from. FileBIN holds the raw image's absolute path, and
    // FileBLACK is added only when asked. The patient name mixes non-ASCII letters with <, > and
    // &, so each NFO form must encode them to give them back intact.
    QVeltraSectionMap sidecar(bool withDark = false) const
    {
        QVeltraSectionMap sections;
        sections["ACQUISITION"]["FileBIN"] = rawPath();
        sections["ACQUISITION"]["Energy"] = "41000";
        sections["ACQUISITION"]["created"] = "2024-05-06T07:08:09";
        if (withDark)
            sections["ACQUISITION"]["FileBLACK"] = darkPath();
        sections["PATIENT"]["ID"] = "P-77";
        sections["PATIENT"]["Name"] = QString::fromUtf8("Mme Zoë <Élise> & Co");
        sections["DOCTOR"]["Name"] = "Dr Martin Paul";
        sections["SENSOR"]["Type"] = "T2";
        sections["SENSOR"]["Inside"] = "yes";
        return sections;
    }

    void writeSidecar(const QVeltraSectionMap& sections, const QString& file = QString())
    {
        // An empty file argument means the normal sidecar path. nfoForms and failures use the
        // default, and the nfoAsInput case writes to the NFO path instead.
        writeUtf16(file.isEmpty() ? nftPath() : file, QVeltraHelper::writeIni(sections));
    }

    // Raw image, its sidecar and optionally its dark image, stored by the module's
    // own TIFF writer.
    void acquisition(const QImage& raw, const QImage& dark = QImage())
    {
        // Stored with the module's own TIFF writer, so the tool reads the same kind of file the
        // acquisition side produces.
        QVERIFY(TiffWriter::write(raw, rawPath()));
        if (!dark.isNull())
            QVERIFY(TiffWriter::write(dark, darkPath()));
        // FileBLACK is named in the sidecar only when a dark image was actually written.
        writeSidecar(sidecar(!dark.isNull()));
    }

    Run run(const QStringList& arguments, const QString& display = QString())
    {
        QProcess process;
        // The tool comes from the build directory; initTestCase checks that it is there before any
        // test runs.
        process.setProgram(KrixTest::binDir() + "/KRIXRbld");
        process.setArguments(arguments);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without a display argument the tool gets Qt's offscreen platform, so no window system is
        // needed. With one, the platform override is removed and DISPLAY is set instead, which
        // unreachableDisplay uses.
        if (display.isEmpty()) {
            env.insert("QT_QPA_PLATFORM", "offscreen");
        } else {
            env.remove("QT_QPA_PLATFORM");
            env.insert("DISPLAY", display);
        }
        process.setProcessEnvironment(env);
        process.start();
        Run result;
        // A tool that does not start within 10 s or finish within 60 s is killed. The result then
        // carries exitCode -1 and the text "did not finish", which every exit-code comparison
        // rejects.
        if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished(5000);
            result.errors = "did not finish";
            return result;
        }
        // -2 stands for a crash or kill, so it cannot be mistaken for any exit code the tool
        // returns itself.
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
        // Standard error is decoded in the local 8-bit encoding. Tests search it for switch names,
        // file names and message fragments.
        result.errors = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // The module's argument list: filter block, /P2, thumbnail off, the five codes,
    // language, sidecar, calibration folder, then the switches given.
    QStringList arguments(const QList<int>& codes, const QStringList& extra = {},
                          const QStringList& filter = {"/rb"}) const
    {
        // The filter block comes first and defaults to /rb, the raw mode in which filterBlock
        // expects none of the filter settings to apply.
        QStringList list = filter;
        // /P2 and the thumbnail pair are fixed here. Tests that want other values add them through
        // extra or, as switchesAnyCaseAnyOrder does, build their own list.
        list << "/P2" << "/Tx" << "-1" << "/Ty" << "-1";
        const char* names[] = {"/OutB", "/OutR", "/Out8", "/Out16", "/OutN"};
        // codes.value(i) gives 0 for a missing entry, so a four-code list gets /OutN 0, an INI
        // NFO. For example, {0,0,0,1,0} asks for /Out16 code 1, a 16-bit TIFF, plus the 8-bit BMP
        // that code 0 of /Out8 always produces.
        for (int i = 0; i < 5; ++i)
            list << names[i] << QString::number(codes.value(i));
        // /CF names a calibration subfolder that exists only once a test creates it. flatField
        // relies on this to run /FFC first with no flat image at all.
        list << "/Lang" << "fr_FR" << "/N" << nftPath() << "/CF" << path("calibration");
        // Extra switches go after every fixed one.
        return list + extra;
    }

    // Lists all entries, including hidden files, system files and folders, sorted by name. A
    // leftover temporary file or a stray link anywhere in the folder therefore changes the result.
    QStringList entries() const
    {
        return QDir(m_folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden,
                                        QDir::Name);
    }

    // A missing or unreadable file gives an empty array, which differs from any real content it is
    // compared with.
    static QByteArray bytesOf(const QString& file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    // What the module's drop code finds in a sidecar: the first of the INI reading
    // of the UTF-16 text, the XML reading and the JSON reading of the UTF-8 text
    // whose ACQUISITION section names FileBIN.
    static QVeltraSectionMap dropReading(const QByteArray& bytes, QString* form)
    {
        // The same bytes are decoded twice because the form is not known in advance: an INI NFO is
        // read as UTF-16, and XML and JSON are read as UTF-8.
        const QString t16 = ParameterFile::decodeUtf16(bytes);
        const QString t8 = ParameterFile::decodeUtf8(bytes);
        // All three readers run on every call. Text in another form is expected to yield no
        // ACQUISITION/FileBIN, so the first reading that has it decides the form.
        const QVeltraSectionMap readings[] = {
            QVeltraHelper::readIni(t16),
            QVeltraHelper::readXml(t8, QString()),
            QVeltraHelper::readJson(QJsonDocument::fromJson(t8.toUtf8())),
        };
        const char* names[] = {"ini", "xml", "json"};
        for (int i = 0; i < 3; ++i) {
            // The order is ini, then xml, then json; form reports the first reading that finds
            // FileBIN in ACQUISITION.
            if (readings[i].value("ACQUISITION").contains("FileBIN")) {
                *form = names[i];
                return readings[i];
            }
        }
        // When no reading has FileBIN, form becomes empty and an empty map comes back, so later
        // key lookups return empty values.
        form->clear();
        return {};
    }

    // Reads the NFO in whatever form it was written and throws away which form that was.
    QVeltraSectionMap readNfo()
    {
        QString form;
        return dropReading(bytesOf(nfoPath()), &form);
    }

    // The processed 16-bit image of a run with the given switches.
    QImage processed(const QStringList& extra, const QStringList& filter = {"/rb"}, Run* out = nullptr)
    {
        // The old output is removed first. A run that writes nothing then yields a null image
        // rather than an earlier run's result.
        QFile::remove(path(m_base + "_16bit.tif"));
        // Asks for the 16-bit TIFF only, with an INI NFO; the BMP from /Out8 code 0 is written as
        // well.
        const Run result = run(arguments({0, 0, 0, 1, 0}, extra, filter));
        if (out)
            *out = result;
        // A failing run is only logged here. Callers that care pass out and check the exit code;
        // the others get a null image.
        if (result.exitCode != 0)
            qWarning() << "exit" << result.exitCode << result.errors;
        return load16(path(m_base + "_16bit.tif"));
    }

private slots:
    // Stops the whole test case when the tool is not built or Qt cannot write TIFF, since every
    // test needs both.
    void initTestCase()
    {
        QVERIFY2(QFile::exists(KrixTest::binDir() + "/KRIXRbld"), "build KRIXRbld first");
        QVERIFY2(QImageWriter::supportedImageFormats().contains("tiff"), "the TIFF image plugin is missing");
    }

    void init()
    {
        // Resetting the unique_ptr deletes the previous test's folder before the new one is made.
        m_dir.reset(new QTemporaryDir);
        QVERIFY(m_dir->isValid());
        // canonicalPath resolves links, so paths built from m_folder match those the tool writes
        // into the NFO.
        m_folder = QDir(m_dir->path()).canonicalPath();
    }

    void outputCodes_data()
    {
        // Each row gives four codes, to which outputCodes appends /OutN 0. For each expected
        // suffix it also gives "format depth key": the format QImageReader should report ("-" for
        // headerless samples), the image depth, and the NFO key that must name the file.
        QTest::addColumn<QList<int>>("codes"); // BIN RAW 8BIT 16BIT
        QTest::addColumn<Expected>("expected");
        // All zeros still yield a BMP. Code 0 of /Out8 is BMP, while code 0 of the other three
        // means no file.
        QTest::newRow("nothing but the 8-bit BMP") << QList<int>{0, 0, 0, 0}
            << Expected{{"_8bit.bmp", "bmp 8 File8"}};
        QTest::newRow("TIFF everywhere") << QList<int>{1, 1, 1, 1}
            << Expected{{"_bin.tif", "tiff 16 FileBINOut"}, {"_raw.tif", "tiff 16 FileRAW"},
                                      {"_8bit.tif", "tiff 8 File8"}, {"_16bit.tif", "tiff 16 File16"}};
        // RAW code 2 writes bare samples under .raw, /Out8 2 writes JPEG, and /Out16 2 writes PNG.
        QTest::newRow("raw bytes, JPEG, 16-bit PNG") << QList<int>{0, 2, 2, 2}
            << Expected{{".raw", "- - FileRAW"}, {"_8bit.jpg", "jpeg 8 File8"},
                                      {"_16bit.png", "png 16 File16"}};
        QTest::newRow("8-bit PNG") << QList<int>{0, 0, 3, 0} << Expected{{"_8bit.png", "png 8 File8"}};
    }

    void outputCodes()
    {
        QFETCH(QList<int>, codes);
        QFETCH(Expected, expected);
        const QImage raw = ramp();
        acquisition(raw);

        // Appends /OutN 0 for an INI NFO. A clean run must print nothing to standard error.
        const Run result = run(arguments(codes + QList<int>{0}));
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.errors, QString());

        // Exactly the inputs, the outputs asked for and the NFO: nothing left over.
        QStringList files = {m_base + ".NFT", m_base + ".tif", m_base + ".NFO"};
        // The expected names are added to the inputs and the NFO, then sorted, because entries()
        // returns names in order.
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
            files << m_base + it.key();
        files.sort();
        QCOMPARE(entries(), files);

        // FileBIN must still point at the raw image, and each output must appear under its key
        // with its absolute path.
        const QVeltraKeyMap acquisitionKeys = readNfo().value("ACQUISITION");
        QCOMPARE(acquisitionKeys.value("FileBIN").toString(), rawPath());
        QStringList outputKeys;
        for (auto it = expected.constBegin(); it != expected.constEnd(); ++it) {
            const QString file = path(m_base + it.key());
            // For "tiff 16 FileRAW", what[0] is the format, what[1] the depth and what[2] the NFO
            // key.
            const QStringList what = it.value().split(' ');
            outputKeys << what[2];
            QCOMPARE(acquisitionKeys.value(what[2]).toString(), file);
            if (what[0] == "-") { // little-endian 16-bit samples, row after row
                // Headerless little-endian samples, row after row. A 7×5 image gives 7·5·2 = 70
                // bytes, each pair equal to the raw pixel at the same place.
                const QByteArray bytes = bytesOf(file);
                QCOMPARE(bytes.size(), raw.width() * raw.height() * 2);
                const auto* samples = reinterpret_cast<const uchar*>(bytes.constData());
                for (int y = 0; y < raw.height(); ++y)
                    for (int x = 0; x < raw.width(); ++x)
                        QCOMPARE(int(qFromLittleEndian<quint16>(samples + 2 * (y * raw.width() + x))), at(raw, x, y));
                // Bare samples carry no size, so the NFO records it as RawWidth and RawHeight.
                QCOMPARE(acquisitionKeys.value("RawWidth").toInt(), raw.width());
                QCOMPARE(acquisitionKeys.value("RawHeight").toInt(), raw.height());
                continue;
            }
            QImageReader reader(file);
            // The format name comes from the content. A file with the right suffix but another
            // encoding fails here.
            QCOMPARE(QString::fromLatin1(reader.format()), what[0]);
            const QImage image = reader.read();
            QCOMPARE(image.size(), raw.size());
            QCOMPARE(image.depth(), what[1].toInt());
            // 16-bit outputs are compared pixel by pixel. 8-bit ones are only checked at their
            // ends, and JPEG is skipped because its lossy compression can move those values.
            if (image.depth() == 16) {
                // Raw mode without corrections: every 16-bit output is the raw image.
                QCOMPARE(image.format(), QImage::Format_Grayscale16);
                for (int y = 0; y < raw.height(); ++y)
                    for (int x = 0; x < raw.width(); ++x)
                        QCOMPARE(at(image, x, y), at(raw, x, y));
            } else if (what[0] != "jpeg") {
                // Windowed onto the image's own range.
                QCOMPARE(qGray(image.pixel(0, 0)), 0);
                // ramp() has its minimum at (0,0) and its maximum at the far corner. The image's
                // own range must therefore map onto 0 at the first and 255 at the last.
                QCOMPARE(qGray(image.pixel(raw.width() - 1, raw.height() - 1)), 255);
                QVERIFY(image.isGrayscale());
            }
        }
        // Keys for outputs not asked for must be absent. RawWidth is tolerated only when the
        // headerless .raw file was written.
        for (const char* key : {"File8", "File16", "FileRAW", "FileBINOut", "RawWidth"}) {
            if (!outputKeys.contains(key) && !(QLatin1String(key) == "RawWidth" && expected.contains(".raw")))
                QVERIFY2(!acquisitionKeys.contains(key), key);
        }
    }

    void nfoForms_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("form");
        QTest::newRow("INI") << 0 << "ini";
        QTest::newRow("XML") << 1 << "xml";
        QTest::newRow("JSON") << 2 << "json";
    }

    void nfoForms()
    {
        QFETCH(int, code);
        QFETCH(QString, form);
        // The raw image is saved with Qt's TIFF writer here, not the module's.
        QVERIFY(ramp().save(rawPath(), "TIFF"));
        QVeltraSectionMap sections = sidecar();
        // Left over from an earlier run of a dropped sidecar: replaced, not kept.
        sections["ACQUISITION"]["File16"] = "/elsewhere/old_16bit.tif";
        // Both stale keys point outside the folder. The run must replace File16 and drop FileRAW,
        // since it writes no RAW output.
        sections["ACQUISITION"]["FileRAW"] = "/elsewhere/old.raw";
        // A key with a space and a colon cannot be an XML element name as written. The XML form
        // stores it renamed and reports that on standard error.
        sections["EXTRA"]["Odd key:1"] = "kept";
        sections["EXTRA"]["Plain"] = "x";
        writeSidecar(sections);

        // Asks for an 8-bit TIFF and a 16-bit TIFF, with the NFO form given by the row.
        const Run result = run(arguments({0, 0, 1, 1, code}));
        QCOMPARE(result.exitCode, 0);
        const QByteArray bytes = bytesOf(nfoPath());
        // An INI NFO must start with the UTF-16LE byte order mark.
        if (code == 0)
            QVERIFY(bytes.startsWith("\xFF\xFE"));

        QString found;
        QVeltraSectionMap nfo = dropReading(bytes, &found);
        QCOMPARE(found, form);
        if (code == 1) {
            // Reading the XML with the name "NFO" passed must give the same map as the drop code's
            // reading with an empty name.
            QCOMPARE(QVeltraHelper::readXml(QString::fromUtf8(bytes), "NFO"), nfo);
            QVERIFY(result.errors.contains("Odd key:1")); // the renamed key is reported
        }
        if (code == 1) {
            // In XML the key returns as Odd_key_1 with its value intact. It is put back under the
            // original name so the final comparison works the same for all three forms.
            QCOMPARE(nfo["EXTRA"].take("Odd_key_1").toString(), QString("kept"));
            nfo["EXTRA"]["Odd key:1"] = "kept";
        }

        QVeltraKeyMap& acquisitionKeys = nfo["ACQUISITION"];
        // take() removes the two output keys so that the rest can be compared with the sidecar.
        // File16 must now name this run's file, and FileRAW must be gone.
        QCOMPARE(acquisitionKeys.take("File8").toString(), path(m_base + "_8bit.tif"));
        QCOMPARE(acquisitionKeys.take("File16").toString(), path(m_base + "_16bit.tif"));
        QVERIFY(!acquisitionKeys.contains("FileRAW"));
        // The same stale keys are dropped from the expectation.
        sections["ACQUISITION"].remove("File16");
        sections["ACQUISITION"].remove("FileRAW");

        // Everything else comes through as the sidecar had it.
        QCOMPARE(nfo.keys(), sections.keys());
        // Compared key by key as strings, so a value the form's encoding altered, such as the
        // patient name with <, > and &, fails here.
        for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
            QCOMPARE(nfo[section.key()].keys(), section.value().keys());
            for (auto key = section.value().constBegin(); key != section.value().constEnd(); ++key)
                QCOMPARE(nfo[section.key()][key.key()].toString(), key.value().toString());
        }
    }

    void rotation_data()
    {
        QTest::addColumn<QStringList>("rotate");
        QTest::addColumn<int>("turns"); // clockwise
        QTest::addColumn<QString>("orientation"); // the DICOM object's rows\columns
        // Without /Rotate, and with /Rotate 0, nothing turns and the orientation stays L\F.
        QTest::newRow("none") << QStringList{} << 0 << "L\\F";
        QTest::newRow("0") << QStringList{"/Rotate", "0"} << 0 << "L\\F";
        QTest::newRow("90 turns clockwise") << QStringList{"/Rotate", "90"} << 1 << "H\\L";
        QTest::newRow("180") << QStringList{"/Rotate", "180"} << 2 << "R\\H";
        QTest::newRow("-90 turns anticlockwise") << QStringList{"/Rotate", "-90"} << 3 << "F\\R";
        // A 45° request is refused. The image stays unturned, and rotation() expects a message
        // naming /Rotate.
        QTest::newRow("45 is refused") << QStringList{"/Rotate", "45"} << 0 << "L\\F";
    }

    void rotation()
    {
        QFETCH(QStringList, rotate);
        QFETCH(int, turns);
        QFETCH(QString, orientation);
        const QImage raw = ramp();
        acquisition(raw);
        // The DICOM object too, where the library and a reader are at hand.
        const bool dicom = QFile::exists(KrixTest::binDir() + "/libkrixdicom.so")
            && !QStandardPaths::findExecutable("dcmdump").isEmpty();
        // /OutD 1 is added only when the DICOM check can run, and the sidecar then also carries a
        // sensor PixelSize for that object.
        QStringList extra = rotate;
        if (dicom) {
            QVeltraSectionMap sections = sidecar();
            sections["SENSOR"]["PixelSize"] = "19";
            writeSidecar(sections);
            extra << "/OutD" << "1";
        }
        // Asks for a RAW TIFF and a 16-bit TIFF; both must come out turned the same way.
        const Run result = run(arguments({0, 1, 0, 1, 0}, extra));
        QCOMPARE(result.exitCode, 0);
        // Standard error mentions /Rotate exactly when the angle is refused.
        QCOMPARE(result.errors.contains("/Rotate"), rotate.value(1) == "45");

        const int w = raw.width(), h = raw.height();
        for (const QString& name : {m_base + "_16bit.tif", m_base + "_raw.tif"}) {
            const QImage out = load16(path(name));
            QVERIFY2(!out.isNull(), qPrintable(name));
            // Odd turn counts swap the sides, so the 7×5 ramp becomes 5 wide and 7 high.
            QCOMPARE(out.size(), turns % 2 ? QSize(h, w) : QSize(w, h));
            for (int y = 0; y < out.height(); ++y) {
                for (int x = 0; x < out.width(); ++x) {
                    // Each output pixel is traced back to its source. For one clockwise turn,
                    // output (x,y) comes from source (y, h-1-x). So output (4,0) is source (0,0),
                    // which puts the top-left corner top-right, and output (0,0) is source (0,4).
                    int sx = x, sy = y;
                    if (turns == 1) { // the top-left corner ends top-right
                        sx = y;
                        sy = h - 1 - x;
                    } else if (turns == 2) {
                        // Half turn: output (0,0) is source (6,4), the largest value of ramp().
                        sx = w - 1 - x;
                        sy = h - 1 - y;
                    } else if (turns == 3) { // the top-left corner ends bottom-left
                        sx = w - 1 - y;
                        sy = x;
                    }
                    QCOMPARE(at(out, x, y), at(raw, sx, sy));
                }
            }
        }

        // The pixel checks above run even without DICOM support; only the orientation check is
        // skipped.
        if (!dicom)
            QSKIP("no DICOM library or no dcmdump: the object's orientation is not checked");
        QProcess dump;
        // +P asks dcmdump to print only the element with tag 0020,0020 of the written object.
        dump.start("dcmdump", {"+P", "0020,0020", path(m_base + "_dicom.dcm")});
        QVERIFY(dump.waitForFinished(30000));
        const QString line = QString::fromLatin1(dump.readAllStandardOutput()).trimmed();
        // Matched as the bracketed value, for example [H\L] after one clockwise turn.
        QVERIFY2(line.contains("[" + orientation + "]"), qPrintable(line));
    }

    void filterBlock()
    {
        // A 16×12 gradient with a small repeating ripple from the modulo term, so sharpening and
        // blurring have detail to act on. Values stay within 5000..10300, since 5000 + 300·15 +
        // 40·11 + 4·90 = 10300.
        const QImage raw = gray16(16, 12, [](int x, int y) { return 5000 + 300 * x + 40 * y + ((x * 7 + y * 3) % 5) * 90; });
        acquisition(raw);

        Run result;
        // In raw mode /BLUR is ignored as well, so the output equals the input exactly.
        const QImage rawMode = processed({"/BLUR"}, {"/rb"}, &result);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(rawMode, raw); // /rb: none of the filter block, /BLUR included

        // Gamma 100 with brightness, contrast and sharpening 0, and /F 63: the block this test
        // treats as neutral.
        const QStringList neutral = {"/rf", "/G", "100", "/L", "0", "/C", "0", "/V", "0", "/F", "63"};
        const QImage levelled = processed({}, neutral);
        QVERIFY(!levelled.isNull());
        QVERIFY(levelled != raw);
        // The neutral filter block only stretches the image over the full range.
        int low = 65535, high = 0;
        // Scans all 16×12 pixels for the lowest and highest output.
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                low = qMin(low, at(levelled, x, y));
                high = qMax(high, at(levelled, x, y));
            }
        // Stretched: the smallest input value must map to 0 and the largest to 65535.
        QCOMPARE(low, 0);
        QCOMPARE(high, 65535);

        // Gamma above 100 lifts the mid-tones; brightness lifts everything; a
        // negative contrast pulls the darkest pixel up from black.
        const QImage brighter = processed({}, {"/rf", "/G", "200", "/L", "0", "/C", "0", "/V", "0", "/F", "63"});
        // (8,6) is a mid-tone pixel. Each variant differs from the neutral block in one setting
        // and must move that pixel clearly in the stated direction.
        QVERIFY(at(brighter, 8, 6) > at(levelled, 8, 6) + 5000);
        // This block spells the switches in the other case, so case-blind matching of the filter
        // block is checked as well.
        const QImage lifted = processed({}, {"/RF", "/g", "100", "/l", "20", "/c", "0", "/v", "0", "/f", "63"});
        QVERIFY(at(lifted, 8, 6) > at(levelled, 8, 6) + 10000);
        const QImage flatter = processed({}, {"/rf", "/G", "100", "/L", "0", "/C", "-50", "/V", "0", "/F", "63"});
        // After the neutral stretch the darkest pixel, (0,0), is 0; with contrast -50 it must end
        // above 10000.
        QVERIFY(at(flatter, 0, 0) > 10000);

        // Sharpening and the light blur change the detail, each its own way.
        const QImage sharpened = processed({}, {"/rf", "/G", "100", "/L", "0", "/C", "0", "/V", "2", "/F", "90"});
        // /BLUR with the neutral block, against /V 2 with /F 90 for sharpening; each must differ
        // from the neutral result and from the other.
        const QImage blurred = processed({"/BLUR"}, neutral);
        QVERIFY(sharpened != levelled);
        QVERIFY(blurred != levelled);
        QVERIFY(blurred != sharpened);

        // BIN holds the corrected image without the filter block.
        QCOMPARE(run(arguments({1, 0, 0, 0, 0}, {}, neutral)).exitCode, 0);
        // The BIN output must equal the raw image even though the stretching filter block was
        // given.
        QCOMPARE(load16(path(m_base + "_bin.tif")), raw);
    }

    void darkSubtraction_data()
    {
        QTest::addColumn<QStringList>("switches");
        // dark tells what is stored: a dark image of the same size, none, or one a column
        // narrower.
        QTest::addColumn<QString>("dark"); // "same", "none", "smaller"
        QTest::addColumn<bool>("subtracted");
        QTest::newRow("subtracted") << QStringList{"/DARK"} << "same" << true;
        QTest::newRow("not asked") << QStringList{} << "same" << false;
        QTest::newRow("no dark image") << QStringList{"/DARK"} << "none" << false;
        QTest::newRow("dark of another size") << QStringList{"/DARK"} << "smaller" << false;
    }

    void darkSubtraction()
    {
        QFETCH(QStringList, switches);
        QFETCH(QString, dark);
        QFETCH(bool, subtracted);
        const QImage raw = gray16(10, 8, [](int x, int y) { return 1000 + 100 * x + y; });
        // The first dark column is 5000, above every raw value in that column (at most 1007).
        // Subtraction must therefore clamp those pixels at 0.
        const QImage black = gray16(dark == "smaller" ? 9 : 10, 8, [](int x, int) { return x == 0 ? 5000 : 100 + x; });
        acquisition(raw, dark == "none" ? QImage() : black);

        Run result;
        const QImage out = processed(switches, {"/rb"}, &result);
        QCOMPARE(result.exitCode, 0);
        // A dark image of another size, or none when one is asked for, is said.
        QCOMPARE(result.errors.contains("dark"), dark != "same");
        // Standard error must mention "dark" whenever the dark image is missing or has another
        // size. When subtracted, raw (0,3) = 1003 minus 5000 gives 0, and raw (5,3) = 1503 minus
        // 105 gives 1398.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 10; ++x)
                QCOMPARE(at(out, x, y), subtracted ? qMax(0, at(raw, x, y) - at(black, x, y)) : at(raw, x, y));
    }

    void deadPixels()
    {
        // A smooth image with a hot, a dead and a bright outlier pixel, and a
        // one-pixel line that is anatomy, not a defect.
        auto base = [](int x, int y) { return x == 3 ? 30000 : 2000 + 10 * (x + y); };
        // (6,6) is saturated, (12,9) is zero, and (15,15) sits 9000 above its neighbours. Column 3
        // is a 30000 line that must survive.
        const QList<QPoint> defects = {{6, 6}, {12, 9}, {15, 15}};
        const QImage raw = gray16(20, 20, [&](int x, int y) {
            if (QPoint(x, y) == defects[0])
                return 65535;
            if (QPoint(x, y) == defects[1])
                return 0;
            // The bright outlier has no counterpart in the dark image, which reads 1000 there.
            if (QPoint(x, y) == defects[2])
                return base(x, y) + 9000;
            return base(x, y);
        });
        // The dark image reads the same stuck elements as the image.
        const QImage black = gray16(20, 20, [&](int x, int y) {
            if (QPoint(x, y) == defects[0])
                return 65535;
            if (QPoint(x, y) == defects[1])
                return 0;
            return 1000;
        });
        acquisition(raw, black);

        // Without /DEAD the image must come back unchanged.
        const QImage untouched = processed({});
        QCOMPARE(untouched, raw);

        // Each defect must land within 20 of the smooth value there, for example near 2000 + 10·12
        // = 2120 at (6,6). Every other pixel must stay exact, the 30000 line included.
        const QImage mended = processed({"/DEAD"});
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x) {
                const int value = at(mended, x, y);
                if (defects.contains(QPoint(x, y)))
                    QVERIFY2(qAbs(value - base(x, y)) <= 20, qPrintable(QString("(%1,%2) = %3").arg(x).arg(y).arg(value)));
                else
                    QCOMPARE(value, base(x, y)); // the line and everything else stay
            }

        // With dark subtraction as well, the dark image's 1000 background is taken off everywhere.
        // Each defect must land near its smooth value minus 1000, and the line at (3,10) must read
        // 29000.
        const QImage both = processed({"/DEAD", "/DARK"});
        for (const QPoint& p : defects)
            QVERIFY(qAbs(at(both, p.x(), p.y()) - (base(p.x(), p.y()) - 1000)) <= 20);
        QCOMPARE(at(both, 3, 10), 30000 - 1000);
    }

    void saltAndPepperMedian()
    {
        // A spike too small to be a dead pixel, on an even background.
        const QImage raw = gray16(9, 9, [](int x, int y) { return x == 4 && y == 4 ? 3000 : (x < 2 ? 1500 : 2000); });
        acquisition(raw);
        // The spike sits 1000 above a 2000 background. Raw mode leaves it, and so does /DEAD.
        QCOMPARE(at(processed({}), 4, 4), 3000);
        QCOMPARE(at(processed({"/DEAD"}), 4, 4), 3000);
        const QImage filtered = processed({"/MEDIAN"});
        // The median brings the spike down to the 2000 background around it.
        QCOMPARE(at(filtered, 4, 4), 2000);
        QCOMPARE(at(filtered, 0, 0), 1500); // mirrored borders keep the edge's level
        QCOMPARE(at(filtered, 8, 8), 2000);
    }

    void flatField()
    {
        // Column 2 of the sensor sees half the signal; the flat image shows it.
        const QImage raw = gray16(8, 6, [](int x, int) { return x == 2 ? 2000 : 4000; });
        // The flat is 20000 except column 2 at 10000. Column 2 therefore has half the gain of the
        // rest, just as the raw image shows half the signal there.
        const QImage flat = gray16(8, 6, [](int x, int) { return x == 2 ? 10000 : 20000; });
        acquisition(raw);

        QCOMPARE(processed({"/FFC"}), raw); // no flat image in the calibration folder yet
        QVERIFY(QDir().mkpath(path("calibration")));
        // The flat is stored as ffc.tif in the calibration folder named by /CF.
        QVERIFY(flat.save(path("calibration/ffc.tif"), "TIFF"));
        QCOMPARE(processed({}), raw);       // present but not asked for

        const QImage corrected = processed({"/FFC"});
        const int level = at(corrected, 0, 0);
        // Each pixel is scaled by flat mean / flat. The mean is (7·20000 + 10000) / 8 = 18750, so
        // ordinary columns give 4000·18750/20000 = 3750 and column 2 gives 2000·18750/10000 = 3750
        // too.
        QVERIFY(qAbs(level - 4000 * 18750 / 20000) <= 1); // the flat's mean is 18750
        // After correction the whole 8×6 image must be flat within 1 of that level.
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 8; ++x)
                QVERIFY(qAbs(at(corrected, x, y) - level) <= 1);
    }

    void energyLevel_data()
    {
        QTest::addColumn<QString>("energy"); // empty: no Energy key
        QTest::addColumn<bool>("asked");
        QTest::addColumn<double>("factor");
        // The rows imply the factor 41000 / Energy, using the sidecar's default of 41000: 20500
        // gives 2 and 82000 gives 0.5.
        QTest::newRow("half the reference doubles") << "20500" << true << 2.0;
        QTest::newRow("twice the reference halves") << "82000" << true << 0.5;
        // 41000 / 1000 would be 41, but the factor is capped at 4.
        QTest::newRow("bounded at 4") << "1000" << true << 4.0;
        QTest::newRow("not asked") << "20500" << false << 1.0;
        QTest::newRow("no Energy") << "" << true << 1.0;
        // Energy 0 and a missing key leave the image unscaled even when /NRGY is given.
        QTest::newRow("Energy 0") << "0" << true << 1.0;
    }

    void energyLevel()
    {
        QFETCH(QString, energy);
        QFETCH(bool, asked);
        QFETCH(double, factor);
        const QImage raw = gray16(6, 4, [](int x, int y) { return 1000 + 100 * x + 10 * y; });
        QVERIFY(raw.save(rawPath(), "TIFF"));
        QVeltraSectionMap sections = sidecar();
        // The default Energy is removed so that the "no Energy" row has none.
        sections["ACQUISITION"].remove("Energy");
        if (!energy.isEmpty())
            sections["ACQUISITION"]["Energy"] = energy;
        writeSidecar(sections);

        Run result;
        const QImage out = processed(asked ? QStringList{"/NRGY"} : QStringList{}, {"/rb"}, &result);
        QCOMPARE(result.exitCode, 0);
        // Expected values use qRound of the scaled sample, for example 1510 × 0.5 = 755 at (5,1).
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                QCOMPARE(at(out, x, y), qRound(at(raw, x, y) * factor));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no sidecar file") << "missing";
        QTest::newRow("sidecar names no raw image") << "noFileBIN";
        QTest::newRow("raw image missing") << "rawMissing";
        QTest::newRow("raw image is not an image") << "rawText";
        QTest::newRow("sidecar larger than any sidecar") << "huge";
        QTest::newRow("sidecar is a folder") << "folder";
        QTest::newRow("no /N") << "noN";
        QTest::newRow("sidecar is itself an NFO") << "nfoAsInput";
    }

    void failures()
    {
        QFETCH(QString, kind);
        // All outputs and correction switches are on, so a failure must stop the run before
        // anything at all is written.
        QStringList args = arguments({1, 1, 0, 1, 0}, {"/DARK", "/DEAD", "/MEDIAN"});
        if (kind == "missing") {
            // "missing" stores the raw image but writes no sidecar.
            QVERIFY(ramp().save(rawPath(), "TIFF"));
        } else if (kind == "noFileBIN") {
            QVERIFY(ramp().save(rawPath(), "TIFF"));
            QVeltraSectionMap sections = sidecar();
            sections["ACQUISITION"].remove("FileBIN");
            writeSidecar(sections);
        } else if (kind == "rawMissing") {
            writeSidecar(sidecar());
        } else if (kind == "rawText") {
            QFile text(rawPath());
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("not an image\n");
            text.close();
            writeSidecar(sidecar());
        } else if (kind == "huge") {
            QVERIFY(ramp().save(rawPath(), "TIFF"));
            QVeltraSectionMap sections = sidecar();
            // A value of 3·1024·1024 characters makes the UTF-16 sidecar more than 6 MiB, larger
            // than the tool accepts.
            sections["PADDING"]["Fill"] = QString(3 * 1024 * 1024, QLatin1Char('x'));
            writeSidecar(sections);
        } else if (kind == "folder") {
            // A folder stands where the sidecar file should be.
            QVERIFY(QDir().mkpath(nftPath()));
        } else if (kind == "nfoAsInput") {
            // Its own NFO would be written over it.
            QVERIFY(ramp().save(rawPath(), "TIFF"));
            // The sidecar content is written under the NFO's own name and given to the tool with
            // /N.
            writeSidecar(sidecar(), nfoPath());
            args[args.indexOf("/N") + 1] = nfoPath();
        } else if (kind == "noN") {
            QVERIFY(ramp().save(rawPath(), "TIFF"));
            writeSidecar(sidecar());
            // Removing at the same index twice drops both /N and the path that follows it.
            const int at = args.indexOf("/N");
            args.removeAt(at);
            args.removeAt(at);
        }
        // The snapshot is taken after setup, so only changes made by the run count.
        const QStringList before = entries();
        const Run result = run(args);
        // Any positive exit code passes, but standard error must carry "error:" and the folder
        // must be unchanged.
        QVERIFY2(result.exitCode > 0, qPrintable(QString::number(result.exitCode)));
        QVERIFY2(result.errors.contains("error:"), qPrintable(result.errors));
        QCOMPARE(entries(), before); // nothing written, no NFO
    }

    void rawFoundBesideItsSidecar()
    {
        // The folder was moved: the stored path no longer exists, the file name does.
        QVERIFY(ramp().save(rawPath(), "TIFF"));
        QVeltraSectionMap sections = sidecar();
        // FileBIN names a folder that does not exist, while a file with the same name lies beside
        // the sidecar.
        sections["ACQUISITION"]["FileBIN"] = "/no/such/folder/" + m_base + ".tif";
        writeSidecar(sections);
        QCOMPARE(run(arguments({0, 0, 0, 1, 0})).exitCode, 0);
        QCOMPARE(load16(path(m_base + "_16bit.tif")), ramp());
        // The NFO keeps FileBIN exactly as the sidecar had it, not the path that was actually
        // read.
        QCOMPARE(readNfo().value("ACQUISITION").value("FileBIN").toString(), sections["ACQUISITION"]["FileBIN"].toString());
    }

    void sidecarEditedIntoUtf8()
    {
        QVERIFY(ramp().save(rawPath(), "TIFF"));
        QFile nft(nftPath());
        QVERIFY(nft.open(QIODevice::WriteOnly));
        // Written as UTF-8 with no byte order mark, unlike the usual UTF-16 sidecar.
        nft.write(QVeltraHelper::writeIni(sidecar()).toUtf8());
        nft.close();
        QCOMPARE(run(arguments({0, 0, 0, 0, 0})).exitCode, 0);
        // The non-ASCII patient name must still arrive intact in the NFO.
        QCOMPARE(readNfo().value("PATIENT").value("Name").toString(), sidecar()["PATIENT"]["Name"].toString());
    }

    // The raw image as the module may have stored it (its own TIFF, or PNG when
    // TIFF failed) or as another program made it: what the tool reads from each.
    void inputFormats_data()
    {
        QTest::addColumn<QString>("form");
        // When eightBit is true, the 8-bit source is used and each of its values v must come out
        // as v × 257.
        QTest::addColumn<bool>("eightBit"); // the expected 16-bit value is v × 257
        QTest::newRow("16-bit TIFF, Qt's writer") << "qt-tiff16" << false;
        QTest::newRow("16-bit PNG, the module's fallback") << "png16" << false;
        QTest::newRow("16-bit TIFF, big-endian, LZW, strips of 2 rows") << "tiffcp" << false;
        QTest::newRow("8-bit grey TIFF") << "tiff8" << true;
        QTest::newRow("8-bit grey PNG") << "png8" << true;
        QTest::newRow("colour TIFF, grey content") << "rgb" << true;
        QTest::newRow("JPEG is refused") << "jpeg" << true;
    }

    void inputFormats()
    {
        QFETCH(QString, form);
        QFETCH(bool, eightBit);
        // The 9×7 ramp spans 1000..4302, since 1000 + 37·8 + 501·6 = 4302.
        const QImage wide = ramp(9, 7);
        // 8-bit values 10 + 20x + 3y, from 10 up to 188 at (8,6).
        QImage narrow(9, 7, QImage::Format_Grayscale8);
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 9; ++x)
                narrow.scanLine(y)[x] = uchar(10 + 20 * x + 3 * y);
        const QImage& source = eightBit ? narrow : wide;

        QVeltraSectionMap sections = sidecar();
        QString stored = rawPath();
        if (form == "qt-tiff16" || form == "tiff8") {
            QVERIFY(source.save(stored, "TIFF"));
        } else if (form == "png16" || form == "png8") {
            // PNG inputs are stored under a .png name, and FileBIN is changed to match.
            stored = path(m_base + ".png");
            QVERIFY(source.save(stored, "PNG"));
        } else if (form == "rgb") {
            // The 8-bit grey content is stored as RGB, with every channel holding the grey value.
            QVERIFY(narrow.convertToFormat(QImage::Format_RGB32).save(stored, "TIFF"));
        } else if (form == "jpeg") {
            stored = path(m_base + ".jpg");
            // Quality 100 is used, yet the tool must still refuse the file for its format.
            QVERIFY(narrow.save(stored, "JPEG", 100));
        } else if (form == "tiffcp") {
            QVERIFY(TiffWriter::write(wide, path("plain.tif")));
            QProcess tiffcp;
            // -B writes big-endian, -c lzw compresses, and -r 2 puts two rows in each strip. The
            // source is first stored by the module's writer.
            tiffcp.start("tiffcp", {"-B", "-c", "lzw", "-r", "2", path("plain.tif"), stored});
            if (!tiffcp.waitForStarted(5000))
                QSKIP("tiffcp (libtiff-tools) is not installed");
            QVERIFY(tiffcp.waitForFinished(10000));
            QCOMPARE(tiffcp.exitCode(), 0);
            // A big-endian TIFF starts with "MM", which proves the conversion took effect.
            QVERIFY(bytesOf(stored).startsWith("MM"));
            // The intermediate file is removed so that only the converted one remains.
            QFile::remove(path("plain.tif"));
        }
        sections["ACQUISITION"]["FileBIN"] = stored;
        writeSidecar(sections);

        Run result;
        const QImage out = processed({}, {"/rb"}, &result);
        if (form == "jpeg") {
            // JPEG is refused with exit code 3 and a message saying it is neither TIFF nor PNG.
            QCOMPARE(result.exitCode, 3);
            QVERIFY2(result.errors.contains("neither a TIFF nor a PNG image"), qPrintable(result.errors));
            return;
        }
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(out.size(), source.size());
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x) {
                // 8-bit inputs are widened by 257, so 10 becomes 2570 and 255 would become 65535.
                const int expected = eightBit ? narrow.constScanLine(y)[x] * 257 : at(wide, x, y);
                QCOMPARE(at(out, x, y), expected);
            }
        }
    }

    void unreachableDisplay()
    {
        // A display variable left over from a closed session: the files are written
        // and the run ends normally instead of aborting in the GUI start-up.
        acquisition(ramp());
        // ":65001" is passed as DISPLAY. The run asks for an 8-bit PNG, and /Tx 300 and /Ty 200
        // follow the fixed -1 values.
        const Run result = run(arguments({0, 0, 3, 0, 0}, {"/Tx", "300", "/Ty", "200"}), ":65001");
        QCOMPARE(result.exitCode, 0);
        // The window's plug-in was found and loaded (Qt's own lines about the
        // display may follow, none of the tool's).
        QVERIFY2(!result.errors.contains("KRIXRbld:"), qPrintable(result.errors));
        QVERIFY2(result.errors.contains("qt.qpa"), qPrintable(result.errors));
        // The NFO still names the PNG output.
        QCOMPARE(readNfo().value("ACQUISITION").value("File8").toString(), path(m_base + "_8bit.png"));
    }

    void inputsAreNeverWritten()
    {
        const QImage raw = ramp(12, 9);
        const QImage black = gray16(12, 9, [](int, int) { return 50; });
        acquisition(raw, black);
        QVERIFY(QDir().mkpath(path("calibration")));
        // A flat image in the calibration folder gives /FFC something to apply.
        QVERIFY(gray16(12, 9, [](int x, int) { return 20000 + x; }).save(path("calibration/ffc.tif"), "TIFF"));
        const QByteArray rawBytes = bytesOf(rawPath());
        const QByteArray darkBytes = bytesOf(darkPath());
        const QByteArray nftBytes = bytesOf(nftPath());

        const QStringList everything = {"/DARK", "/FFC", "/DEAD", "/MEDIAN", "/Rotate", "90", "/NRGY", "/BLUR"};
        const QStringList filter = {"/rf", "/G", "120", "/L", "5", "/C", "10", "/V", "1", "/F", "63"};
        // Three runs, one per NFO form, each with every output, every correction and a non-neutral
        // filter block, all over the same inputs.
        for (int nfo = 0; nfo < 3; ++nfo) {
            const Run result = run(arguments({1, 1, 1, 1, nfo}, everything, filter));
            QCOMPARE(result.exitCode, 0);
            // The one line of a good run names the calibration applied.
            QCOMPARE(result.errors, QString("KRIXRbld: flat-field correction with \"%1\" (no record of its making)\n")
                                        .arg(path("calibration/ffc.tif")));
        }
        // Compared byte for byte: the raw, dark and sidecar files must be exactly as they were
        // before the runs.
        QCOMPARE(bytesOf(rawPath()), rawBytes);
        QCOMPARE(bytesOf(darkPath()), darkBytes);
        QCOMPARE(bytesOf(nftPath()), nftBytes);
        // /Rotate 90 turned the 12×9 image into 9×12.
        QCOMPARE(load16(path(m_base + "_16bit.tif")).size(), QSize(9, 12));
    }

    void outputNamesThatWouldHitAnInput()
    {
        // A sidecar whose raw image carries the BIN output's name, and a link under
        // the 16-bit output's name that points at the dark image.
        QFile::remove(rawPath());
        // The raw image is stored under the name the BIN output would use, and the sidecar names
        // it.
        const QString rawUnderBinName = path(m_base + "_bin.tif");
        QVERIFY(ramp().save(rawUnderBinName, "TIFF"));
        QVERIFY(ramp().save(darkPath(), "TIFF"));
        QVeltraSectionMap sections = sidecar(true);
        sections["ACQUISITION"]["FileBIN"] = rawUnderBinName;
        writeSidecar(sections);
        // A symbolic link sits under the 16-bit output's name and points at the dark image.
        QVERIFY(QFile::link(darkPath(), path(m_base + "_16bit.tif")));
        const QByteArray rawBytes = bytesOf(rawUnderBinName);
        const QByteArray darkBytes = bytesOf(darkPath());

        // Asks for a BIN TIFF, an 8-bit PNG and a 16-bit TIFF; two of these names land on inputs.
        const Run result = run(arguments({1, 0, 3, 1, 0}));
        // Exit code 4 comes with a partial result: both blocked names are reported, and the 8-bit
        // PNG and the NFO are still written.
        QCOMPARE(result.exitCode, 4);
        QVERIFY(result.errors.contains("_bin.tif"));
        QVERIFY(result.errors.contains("_16bit.tif"));
        QCOMPARE(bytesOf(rawUnderBinName), rawBytes);
        QCOMPARE(bytesOf(darkPath()), darkBytes);
        // The link is left in place, not replaced.
        QVERIFY(QFileInfo(path(m_base + "_16bit.tif")).isSymLink());

        // What could be written is written, and the NFO names only that.
        const QVeltraKeyMap keys = readNfo().value("ACQUISITION");
        QCOMPARE(keys.value("File8").toString(), path(m_base + "_8bit.png"));
        QVERIFY(!keys.contains("File16"));
        QVERIFY(!keys.contains("FileBINOut"));
    }

    void switchesAnyCaseAnyOrder()
    {
        acquisition(ramp());
        // Lower, upper and mixed case, /N in the middle, an unknown /Bogus, and no /OutB, /OutR or
        // /CF at all.
        const QStringList args = {"/outn", "2", "/ROTATE", "180", "/n", nftPath(), "/Bogus", "/RB", "/out16", "2",
                                  "/tx", "100", "/TY", "200", "/out8", "1", "/lang", "de"};
        const Run result = run(args);
        QCOMPARE(result.exitCode, 0);
        // The unknown switch is reported but does not fail the run.
        QVERIFY(result.errors.contains("/Bogus"));
        QString form;
        const QVeltraSectionMap nfo = dropReading(bytesOf(nfoPath()), &form);
        // /outn 2 selects JSON, and /out16 2 selects a 16-bit PNG.
        QCOMPARE(form, QString("json"));
        QCOMPARE(nfo.value("ACQUISITION").value("File16").toString(), path(m_base + "_16bit.png"));
        const QImage out = load16(path(m_base + "_16bit.png"));
        // /ROTATE 180 moves ramp()'s last pixel, at (6,4), to (0,0).
        QCOMPARE(at(out, 0, 0), at(ramp(), 6, 4));
    }

    void runAgainReplacesItsOwnOutputs()
    {
        acquisition(ramp());
        QCOMPARE(run(arguments({1, 1, 1, 1, 0})).exitCode, 0);
        const QStringList first = entries();
        // The second run uses an XML NFO. The set of names must be the same, so every output and
        // the NFO are replaced rather than added beside.
        QCOMPARE(run(arguments({1, 1, 1, 1, 1})).exitCode, 0);
        QCOMPARE(entries(), first);
        QString form;
        dropReading(bytesOf(nfoPath()), &form);
        QCOMPARE(form, QString("xml"));
    }

    // Another member of the group-shared image folder watches for new NFTs and
    // plants links under the names the tool is about to write, pointing at one
    // of the user's files. Every output replaces the link; the file stays as it was.
    void plantedLinksAreReplaced_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("8-bit BMP") << "_8bit.bmp" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("8-bit JPEG") << "_8bit.jpg" << QList<int>{0, 0, 2, 0, 0};
        QTest::newRow("16-bit TIFF") << "_16bit.tif" << QList<int>{0, 0, 0, 1, 0};
        QTest::newRow("16-bit PNG") << "_16bit.png" << QList<int>{0, 0, 0, 2, 0};
        QTest::newRow("RAW TIFF") << "_raw.tif" << QList<int>{0, 1, 0, 0, 0};
        QTest::newRow("bare raw samples") << ".raw" << QList<int>{0, 2, 0, 0, 0};
        QTest::newRow("BIN TIFF") << "_bin.tif" << QList<int>{1, 0, 0, 0, 0};
        QTest::newRow("NFO as INI") << ".NFO" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("NFO as JSON") << ".NFO" << QList<int>{0, 0, 0, 0, 2};
    }
    void plantedLinksAreReplaced()
    {
        QFETCH(QString, suffix);
        QFETCH(QList<int>, codes);
        // Prepares m_folder as the shared folder the comment above describes, before any input is
        // written.
        QVERIFY(SharedFolder::makeShared(m_folder));
        acquisition(ramp());
        // The user's file is built through m_dir's own path rather than the canonical m_folder.
        const QString victim = m_dir->filePath("letter.txt");
        QFile letter(victim);
        QVERIFY(letter.open(QIODevice::WriteOnly));
        letter.write("the user's own letter");
        letter.close();
        QString why;
        // why receives the reason when the link cannot be planted, and it is shown with the
        // failure.
        QVERIFY2(SharedFolder::plantLink(victim, path(m_base + suffix), &why), qPrintable(why));

        const Run result = run(arguments(codes));
        QCOMPARE(result.exitCode, 0);
        // The letter keeps its bytes. The output name must now hold a regular, non-empty file
        // owned by the tool's effective user, not the planted link.
        QCOMPARE(bytesOf(victim), QByteArray("the user's own letter"));
        const QFileInfo written(path(m_base + suffix));
        QVERIFY(!written.isSymLink());
        QVERIFY(written.isFile() && written.size() > 0);
        QCOMPARE(written.ownerId(), uint(::geteuid()));
        // FileBIN in the NFO still points at the raw image.
        QVERIFY(readNfo().value("ACQUISITION").value("FileBIN").toString() == rawPath());
    }

    // Outputs follow the umask (the NFO carries patient data: under 077 it is
    // private like every other file of the user).
    void permissionsFollowTheUmask_data()
    {
        QTest::addColumn<int>("mask");
        QTest::newRow("077") << 077;
        QTest::newRow("002") << 002;
        QTest::newRow("022") << 022;
    }
    void permissionsFollowTheUmask()
    {
        QFETCH(int, mask);
        acquisition(ramp());
        const QStringList inputs = entries();
        {
            // The braces limit maskInForce's lifetime to the single run it covers.
            const SharedFolder::Umask maskInForce{mode_t(mask)};
            // Codes {1,2,1,2,1} give a BIN TIFF, bare raw samples, an 8-bit TIFF, a 16-bit PNG and
            // an XML NFO: the five new entries counted below.
            QCOMPARE(run(arguments({1, 2, 1, 2, 1})).exitCode, 0);
        }
        QStringList outputs = entries();
        for (const QString& input : inputs)
            outputs.removeAll(input);
        QCOMPARE(outputs.size(), 5);
        // The expected mode is 0666 without the masked bits: 077 gives 0600, 002 gives 0664 and
        // 022 gives 0644.
        for (const QString& name : outputs)
            QCOMPARE(int(SharedFolder::modeOf(path(name))), 0666 & ~mask);
    }

    // A full disk under the tool: no output and no NFO under a final name unless
    // it is whole, and a failure exit.
    void fullDisk_data()
    {
        QTest::addColumn<int>("leave");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("room for the NFO only") << 64 * 1024 << 4;
        QTest::newRow("no room at all") << 0 << 5;
    }
    void fullDisk()
    {
        QFETCH(int, leave);
        QFETCH(int, exitCode);
        // The working folder moves to a subfolder that SmallDisk mounts with the size "3m"; the
        // test is skipped when no such disk can be mounted.
        m_folder = m_dir->filePath("small");
        SharedFolder::SmallDisk disk(m_folder, "3m");
        if (!disk.isMounted())
            QSKIP(qPrintable("a small disk cannot be mounted here (" + disk.why() + ")"));
        // 640×480 16-bit samples take 614400 bytes per image, so the requested outputs cannot fit
        // once the disk is filled.
        const QImage raw = gray16(640, 480, [](int x, int y) { return x * 50 + y; });
        acquisition(raw);
        // Fills the disk until the given number of bytes is left: 64 KiB in one row, none in the
        // other.
        QVERIFY(disk.fill(leave));
        const QStringList before = entries();

        const Run result = run(arguments({1, 1, 0, 1, 0}));
        // Exit code 4 when only the NFO fits and 5 when nothing fits. Standard error must carry
        // the system's text for ENOSPC.
        QCOMPARE(result.exitCode, exitCode);
        QVERIFY2(result.errors.contains(qt_error_string(ENOSPC)), qPrintable(result.errors));
        QStringList after = entries();
        if (exitCode == 4) {
            // When the NFO fits, it is removed from the list so the rest can be compared. It must
            // name FileBIN but none of the outputs that failed.
            QVERIFY(after.removeOne(m_base + ".NFO"));
            const QVeltraKeyMap keys = readNfo().value("ACQUISITION");
            QCOMPARE(keys.value("FileBIN").toString(), rawPath());
            for (const char* key : {"FileBINOut", "FileRAW", "File8", "File16"})
                QVERIFY2(!keys.contains(key), key);
        }
        // Nothing else: no truncated image under its name, no temporary file left.
        QCOMPARE(after, before);
    }

    // NUL characters and lone surrogates of a sidecar never reach the NFO: a
    // host reading it gets valid UTF-16.
    void invalidTextIsReplaced()
    {
        QVERIFY(ramp().save(rawPath(), "TIFF"));
        // Two NULs, a lone high surrogate between B and C, and a lone low surrogate at the end.
        const QString name = QString("A") + QChar(0) + QChar(0) + "B" + QChar(0xD800) + "C" + QChar(0xDC00);
        QVeltraSectionMap sections = sidecar();
        sections["PATIENT"]["Name"] = name;
        QFile nft(nftPath());
        QVERIFY(nft.open(QIODevice::WriteOnly));
        // The byte order mark is written first, then the INI text as UTF-16LE bytes.
        nft.write("\xFF\xFE");
        nft.write(KrixTest::utf16le(QVeltraHelper::writeIni(sections)));
        nft.close();

        const Run result = run(arguments({0, 0, 0, 0, 0}));
        QCOMPARE(result.exitCode, 0);
        // The tool reports the replacement on standard error and still succeeds.
        QVERIFY2(result.errors.contains("U+FFFD"), qPrintable(result.errors));
        const QByteArray bytes = bytesOf(nfoPath());
        QVERIFY(bytes.startsWith("\xFF\xFE"));
        // Decoded as UTF-16 so that NULs and surrogates can be searched for directly.
        const QString text = ParameterFile::decodeUtf16(bytes);
        QVERIFY(!text.contains(QChar(0)));
        for (int i = 0; i < text.size(); ++i) {
            const QChar c = text.at(i);
            QVERIFY2(!c.isLowSurrogate() && !c.isHighSurrogate(), "no surrogate at all in this text");
        }
        const QString fffd(QChar(QChar::ReplacementCharacter));
        // Each NUL and each lone surrogate becomes one U+FFFD: A, two replacements, B, one, C,
        // one.
        QCOMPARE(readNfo().value("PATIENT").value("Name").toString(),
                 "A" + fffd + fffd + "B" + fffd + "C" + fffd);
    }
};

QTEST_GUILESS_MAIN(TestRebuild)
#include "tst_rebuild.moc"
