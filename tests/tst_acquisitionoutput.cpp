/*
 * Checks what happens to an acquisition once the unit has delivered it: the argument list for the
 * rebuild tool, the check and creation of the calibration folder, the gauge values read from the
 * driver's text, TIFF writing, and AcquisitionWriter storing the image, the dark image and the
 * UTF-16 sidecar, with AcquisitionRecovery keeping a set that could not be stored and completing
 * it later. Each test builds its inputs in temporary folders. The UUID source and the clock are
 * injected, so base names and the created stamp are known in advance. Files are then read back and
 * compared byte for byte or section by section. Settings are isolated in initTestCase before any
 * parameter store is built, and tests that fill the store clear it again at the end.
 */
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <climits>

#include <sys/stat.h>

#include "acquisition/acquisitionrecovery.h"
#include "acquisition/acquisitionwriter.h"
#include "acquisition/calibrationfolder.h"
#include "acquisition/gaugedisplay.h"
#include "acquisition/rebuildlauncher.h"
#include "acquisition/tiffwriter.h"
#include "config/qveltranev5uparameters.h"
#include "platform/platform.h"
#include "testsupport.h"

// Registers RebuildArguments as a metatype so it can be a QTest data column and be read back with
// QFETCH in rebuildArguments.
Q_DECLARE_METATYPE(RebuildArguments)

namespace {

// A base input whose every number differs, so that a swapped argument shows.
RebuildArguments baseArguments()
{
    // Each number set here is distinct (500, 300, then 1 to 5 for the outputs), so a swapped pair
    // of arguments changes the expected text. Fields left alone keep their defaults, which the
    // "defaults" row shows as a plain /rb rebuild with all four corrections, energy adjustment and
    // blur.
    RebuildArguments a;
    a.thumbnailX = 500;
    a.thumbnailY = 300;
    a.outBin = 1;
    a.outRaw = 2;
    a.out8 = 3;
    a.out16 = 4;
    a.outNfo = 5;
    a.savedLanguage = QStringLiteral("fr_FR");
    a.nftPath = QStringLiteral("/img/b.NFT");
    a.calibrationFolder = QStringLiteral("/data/VELTRA/KRIX/KRX-S2");
    // Orientation 1 maps to " /Rotate 0" in the rotation table below, which is why the shared end
    // of each row carries that rotation.
    a.orientation = 1;
    return a;
}

// The middle part of every base-case argument list, from /OutB through /CF. Rows that change the
// language replace fr_FR inside a copy of it.
const char* const kBaseTail = "/OutB 1 /OutR 2 /Out8 3 /Out16 4 /OutN 5 /Lang fr_FR /N /img/b.NFT "
                              "/CF /data/VELTRA/KRIX/KRX-S2";

// Splits on blanks and drops empty parts, so an expected line of text becomes the list that toList
// must return. A path with blanks cannot be written this way, which is why pathsAreSingleArguments
// looks its paths up by index instead.
QStringList words(const QString& text)
{
    return text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// Fills a 16-bit gray image with the value seed + 7x + 131y, cut to 16 bits, so that neighbouring
// pixels and rows differ and a shifted row or swapped bytes shows up. For example, seed 1000 at x
// 2, y 1 gives 1000 + 14 + 131 = 1145, and a seed of 65000 wraps past 65535 through the quint16
// cast.
QImage gray16(int width, int height, quint16 seed)
{
    QImage image(width, height, QImage::Format_Grayscale16);
    for (int y = 0; y < height; ++y) {
        // Grayscale16 rows hold one native-order quint16 per pixel, so the scanline can be written
        // through a quint16 pointer.
        quint16* line = reinterpret_cast<quint16*>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = quint16(seed + x * 7 + y * 131);
    }
    return image;
}

// Hidden entries are listed as well, so a leftover hidden file in the folder would make the
// comparisons fail. The names are sorted so that the expected lists can be written in a fixed
// order.
QStringList filesIn(const QString& folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names;
}

// Lists every entry below root, recursively and as relative paths, sorted.
// calibrationFolderStaysInside uses it to prove that nothing was created outside the expected
// folders.
QStringList treeOf(const QString& root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        entries << QDir(root).relativeFilePath(it.next());
    entries.sort();
    return entries;
}

// These UUIDs are fed in through sequence(). The two names below are the lower-case forms without
// braces that the tests expect as base names.
const QUuid kFirst(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));
const QUuid kSecond(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
const QString kFirstName = QStringLiteral("0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0");
const QString kSecondName = QStringLiteral("11111111-2222-3333-4444-555555555555");

// The driver's text with CR LF line ends. Its created value is expected to be replaced by the
// writer's clock, and Inside=yes with DAP=77 makes the gauge show 77 in dose mode.
const QString kInfo = QStringLiteral("[SENSOR]\r\nType=KRX-S2\r\nInside=yes\r\n[ACQUISITION]\r\nEnergy=5\r\n"
                                     "created=2000-01-01T00:00:00\r\n[INSIDE_MEASURED]\r\nDAP=77\r\n");

} // namespace

class TestAcquisitionOutput : public QObject
{
    Q_OBJECT
    QTemporaryDir m_settingsDir;

    // A writer context with fixed patient and doctor fields. sidecarBytes expects them as ID and
    // Name under [PATIENT] and [DOCTOR].
    AcquisitionWriter::Context context(const QString& folder) const
    {
        AcquisitionWriter::Context c;
        c.imageFolder = folder;
        c.patientId = QStringLiteral("P1");
        c.patientName = QStringLiteral("Mme Zo\u00e9 Martin");
        c.doctorId = QStringLiteral("D9");
        c.doctorName = QStringLiteral("Dr House Gregory");
        return c;
    }

    // Draws the given UUIDs in turn, then random ones.
    static AcquisitionWriter::UuidSource sequence(QList<QUuid> uuids)
    {
        // The list lives behind a shared_ptr, so every copy of the returned function draws from
        // the same list. Each call removes the head, and once the list is empty random UUIDs
        // follow. For example, sequence({kFirst, kSecond}) yields kFirst, then kSecond, then fresh
        // UUIDs.
        auto shared = std::make_shared<QList<QUuid>>(std::move(uuids));
        return [shared]() { return shared->isEmpty() ? QUuid::createUuid() : shared->takeFirst(); };
    }

    static AcquisitionWriter::Clock fixedClock()
    {
        // A constant local time, so the created value written to the sidecar can be compared as
        // exact text.
        return [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)); };
    }

private slots:
    // Settings are redirected into the temporary folder before any parameter store exists. The
    // grant hook is replaced by one that does nothing. The locale name set here is the one that
    // appears as /Lang when no language is stored. The TIFF plugin is required because every
    // read-back goes through QImageReader.
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        KrixTest::isolateSettings(m_settingsDir);
        Platform::setGrantHook([](const QString&) {});
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        QVERIFY2(QImageWriter::supportedImageFormats().contains("tiff"), "the TIFF image plugin is missing");
    }

    // --- rebuild tool arguments --------------------------------------------

    void rebuildArguments_data()
    {
        QTest::addColumn<RebuildArguments>("input");
        QTest::addColumn<QString>("expected");
        // Pieces shared by the rows: the base tail, the four correction flags present by default,
        // and the end made of the orientation-1 rotation, /NRGY and /BLUR.
        const QString tail = QString::fromLatin1(kBaseTail);
        const QString corrections = QStringLiteral(" /DARK /FFC /DEAD /MEDIAN");
        const QString end = QStringLiteral(" /Rotate 0 /NRGY /BLUR");

        RebuildArguments a = baseArguments();
        // With every field at its default, the list starts with /rb and carries no filter
        // arguments at all.
        QTest::newRow("defaults: plain rebuild") << a << "/rb /P2 /Tx 500 /Ty 300 " + tail + corrections + end;

        a = baseArguments();
        // Gamma 101 differs from the default 100 (the "filter values in order" row shows /G 100),
        // so the list switches to /rf with all five filter values. The untouched ones appear at
        // their defaults: L 0, C 0, V 0, F 63.
        a.gamma = 101;
        QTest::newRow("gamma 101: all filter arguments")
            << a << "/rf /G 101 /L 0 /C 0 /V 0 /F 63 /P2 /Tx 500 /Ty 300 " + tail + corrections + end;

        a = baseArguments();
        a.brightness = 5;
        a.contrast = -3;
        // The filter values come in the order G, L, C, V, F, and each value sits behind its own
        // flag.
        a.filterLevel = 2;
        a.filterValue = 40;
        QTest::newRow("filter values in order")
            << a << "/rf /G 100 /L 5 /C -3 /V 2 /F 40 /P2 /Tx 500 /Ty 300 " + tail + corrections + end;

        a = baseArguments();
        a.filterLevel = 1;
        QTest::newRow("filter level alone asks for filtering")
            << a << "/rf /G 100 /L 0 /C 0 /V 1 /F 63 /P2 /Tx 500 /Ty 300 " + tail + corrections + end;

        a = baseArguments();
        // Host mode 1 keeps the plain /rb rebuild even though gamma and brightness are changed,
        // while host mode 2 in the next row does filter.
        a.hostMode = 1;
        a.gamma = 120;
        a.brightness = 9;
        QTest::newRow("imaging host: plain rebuild") << a << "/rb /P2 /Tx 500 /Ty 300 " + tail + corrections + end;

        a = baseArguments();
        a.hostMode = 2;
        a.gamma = 120;
        QTest::newRow("TWAIN host filters")
            << a << "/rf /G 120 /L 0 /C 0 /V 0 /F 63 /P2 /Tx 500 /Ty 300 " + tail + corrections + end;

        a = baseArguments();
        // The preview adds /PW, and without thumbnails both Tx and Ty become -1 in place of 500
        // and 300.
        a.showPreview = true;
        a.showThumbnails = false;
        QTest::newRow("preview, no thumbnails") << a << "/rb /P2 /PW /Tx -1 /Ty -1 " + tail + corrections + end;

        a = baseArguments();
        // The override replaces the saved fr_FR. With the saved language cleared, and no override,
        // "en" is used.
        a.languageOverride = QStringLiteral("de");
        QTest::newRow("language override wins")
            << a << "/rb /P2 /Tx 500 /Ty 300 " + QString(tail).replace("fr_FR", "de") + corrections + end;

        a = baseArguments();
        a.savedLanguage.clear();
        QTest::newRow("no language: en")
            << a << "/rb /P2 /Tx 500 /Ty 300 " + QString(tail).replace("fr_FR", "en") + corrections + end;

        a = baseArguments();
        // The chained assignment turns all four corrections off at once. The next row shows that
        // each flag is dropped on its own and that the rest keep the order DARK, FFC, DEAD,
        // MEDIAN.
        a.subtractDark = a.applyFFC = a.correctDeads = a.applyMedian = false;
        QTest::newRow("no corrections") << a << "/rb /P2 /Tx 500 /Ty 300 " + tail + end;

        a = baseArguments();
        a.subtractDark = a.correctDeads = false;
        QTest::newRow("FFC and median only") << a << "/rb /P2 /Tx 500 /Ty 300 " + tail + " /FFC /MEDIAN" + end;

        // Orientations 0 and 1 both give Rotate 0, 2 gives 180, 3 gives 90 and 4 gives -90. For 5
        // and -1 no rotation argument is written at all.
        const struct { int orientation; const char* rotate; } rotations[] = {
            {0, " /Rotate 0"}, {1, " /Rotate 0"}, {2, " /Rotate 180"}, {3, " /Rotate 90"},
            {4, " /Rotate -90"}, {5, ""}, {-1, ""}};
        for (const auto& r : rotations) {
            a = baseArguments();
            a.orientation = r.orientation;
            // addRow formats the tag, so each orientation gets a row name of its own.
            QTest::addRow("orientation %d", r.orientation)
                << a << "/rb /P2 /Tx 500 /Ty 300 " + tail + corrections + r.rotate + " /NRGY /BLUR";
        }

        a = baseArguments();
        // Without energy adjustment /NRGY is dropped, and without blur /BLUR is dropped; the
        // rotation still comes first.
        a.adjustFFC = false;
        QTest::newRow("no energy adjustment") << a << "/rb /P2 /Tx 500 /Ty 300 " + tail + corrections + " /Rotate 0 /BLUR";

        a = baseArguments();
        a.blur = false;
        QTest::newRow("no blur") << a << "/rb /P2 /Tx 500 /Ty 300 " + tail + corrections + " /Rotate 0 /NRGY";
    }
    void rebuildArguments()
    {
        QFETCH(RebuildArguments, input);
        QFETCH(QString, expected);
        // The whole list is compared, so both the order and the count of the arguments must match.
        QCOMPARE(input.toList(), words(expected));
    }

    // Paths with blanks stay single arguments.
    void pathsAreSingleArguments()
    {
        // Paths containing blanks must each stay one list entry, the one right after /N or /CF.
        RebuildArguments a = baseArguments();
        a.nftPath = QStringLiteral("C:/My Images/b.NFT");
        a.calibrationFolder = QStringLiteral("C:/Users/Dr Who/VELTRA/KRIX/KRX S2");
        const QStringList list = a.toList();
        QCOMPARE(list.at(list.indexOf("/N") + 1), a.nftPath);
        QCOMPARE(list.at(list.indexOf("/CF") + 1), a.calibrationFolder);
    }

    void rebuildArgumentsFromSettings()
    {
        QVeltraNEV5UParameters store;
        // The expected Tx and Ty below are derived from this frame. The third argument of
        // arguments() is the orientation: 2 gives /Rotate 180 and 4 gives /Rotate -90, as in the
        // table above.
        const QRect frame(100, 50, 400, 200);

        // Nothing stored: every default.
        store.settings()->clear();
        // With settings cleared, every output is 0, the language is the system locale name set in
        // initTestCase, and all corrections, /NRGY and /BLUR are on.
        RebuildArguments a = RebuildLauncher::arguments(store, frame, 2, "/i/b.NFT", "/c/KRX");
        QCOMPARE(a.toList(),
                 words("/rb /P2 /Tx 299 /Ty 249 /OutB 0 /OutR 0 /Out8 0 /Out16 0 /OutN 0 /Lang fr_FR "
                       "/N /i/b.NFT /CF /c/KRX /DARK /FFC /DEAD /MEDIAN /Rotate 180 /NRGY /BLUR"));

        // Every group and key that arguments() reads, spelled as the store keeps them
        // (SubstractDark included). Each value differs from its default, so each one shows in the
        // expected list: gamma 90 gives /rf, blur false drops /BLUR, and AdjustFFC false drops
        // /NRGY.
        const struct { const char* group; const char* key; QVariant value; } values[] = {
            {"FILTER", "Gamma", 90}, {"FILTER", "Brightness", 4}, {"FILTER", "Contrast", 6},
            {"FILTER", "FilterLevel", 3}, {"FILTER", "FilterValue", 50}, {"FILTER", "Blur", false},
            {"GUI", "ShowPreview", true}, {"GUI", "ShowThumbnails", false}, {"GUI", "SubstractDark", false},
            {"GUI", "ApplyFFC", true}, {"GUI", "CorrectDeads", false}, {"GUI", "ApplyMedian", true},
            {"GUI", "AdjustFFC", false}, {"GUI", "Language", "it_IT"}, {"OUTPUT", "BIN", 1},
            {"OUTPUT", "RAW", 2}, {"OUTPUT", "8BIT", 3}, {"OUTPUT", "16BIT", 2}, {"OUTPUT", "NFO", 1}};
        for (const auto& v : values)
            store.setValue(v.group, v.key, v.value);
        // The expected list below reflects the values just stored, with orientation 4 giving
        // /Rotate -90.
        a = RebuildLauncher::arguments(store, frame, 4, "/i/b.NFT", "/c/KRX");
        QCOMPARE(a.toList(),
                 words("/rf /G 90 /L 4 /C 6 /V 3 /F 50 /P2 /PW /Tx -1 /Ty -1 /OutB 1 /OutR 2 /Out8 3 /Out16 2 "
                       "/OutN 1 /Lang it_IT /N /i/b.NFT /CF /c/KRX /FFC /MEDIAN /Rotate -90"));

        // The host's language, run mode and output format come from its command line.
        store.commandLineReceived(KrixTest::commandText(
            {{"lang", "de"}, {"imaging", 1}, {"output_format", "full"}}));
        // Once the host's command line has been received, the language becomes de, imaging mode 1
        // brings back /rb despite gamma 90, and output_format full replaces the stored outputs
        // with 1, 1, 0, 1, 0.
        a = RebuildLauncher::arguments(store, frame, 4, "/i/b.NFT", "/c/KRX");
        QCOMPARE(a.toList(),
                 words("/rb /P2 /PW /Tx -1 /Ty -1 /OutB 1 /OutR 1 /Out8 0 /Out16 1 "
                       "/OutN 0 /Lang de /N /i/b.NFT /CF /c/KRX /FFC /MEDIAN /Rotate -90"));
        // Cleared so that tests running later start from empty settings.
        store.settings()->clear();
    }

    void toolPathIsEmptyWithoutTheTool()
    {
        // The test binaries' folder has no rebuild tool beside them.
        if (QFileInfo::exists(QVeltraHelper::baseDirectory().filePath(Platform::rebuildToolFileName())))
            QSKIP("a rebuild tool lies beside the test");
        // toolPath() is expected to be empty when no rebuild tool lies beside the binaries; the
        // test is skipped when one does.
        QVERIFY(RebuildArguments::toolPath().isEmpty());
    }

    // --- calibration folder --------------------------------------------------

    void calibrationFolderName_data()
    {
        // Accepted: blanks, non-ASCII letters, a bare "COM" and inner dots. Rejected: separators,
        // drive or absolute forms, "." and "..", empty names, a trailing dot or blank, control
        // characters, reserved punctuation, device names in any case even with an extension, and a
        // name of 256 characters.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("sensor type") << "KRX-S2" << true;
        QTest::newRow("blanks and letters") << QStringLiteral("Capteur \u00e9 2") << true;
        QTest::newRow("COM alone is a name") << "COM" << true;
        QTest::newRow("inner dots") << "a..b" << true;
        QTest::newRow("parent escape") << "../../x" << false;
        QTest::newRow("absolute") << "/abs" << false;
        QTest::newRow("drive") << "C:\\abs" << false;
        QTest::newRow("slash") << "a/b" << false;
        QTest::newRow("backslash") << "a\\b" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("trailing dot") << "KRX." << false;
        QTest::newRow("trailing blank") << "KRX " << false;
        QTest::newRow("tab") << "KRX\tS2" << false;
        QTest::newRow("nul") << QString("KRX") + QChar(0) << false;
        QTest::newRow("colon") << "a:b" << false;
        QTest::newRow("star") << "a*b" << false;
        QTest::newRow("question mark") << "a?b" << false;
        QTest::newRow("angle") << "a<b" << false;
        QTest::newRow("pipe") << "a|b" << false;
        QTest::newRow("quote") << "a\"b" << false;
        QTest::newRow("device") << "con" << false;
        QTest::newRow("device with extension") << "COM1.txt" << false;
        QTest::newRow("printer port") << "lpt9" << false;
        QTest::newRow("too long") << QString(256, QLatin1Char('a')) << false;
    }
    void calibrationFolderName()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(CalibrationFolder::isPlainFolderName(name), plain);
    }

    void calibrationFolderStaysInside_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("expected"); // below the data root
        QTest::addColumn<bool>("reported");
        // A plain type gets its own folder below VELTRA/KRIX. Any rejected type falls back to
        // VELTRA/KRIX itself, and a problem is reported.
        QTest::newRow("plain") << "KRX-S2" << "VELTRA/KRIX/KRX-S2" << false;
        QTest::newRow("parent escape") << "../../x" << "VELTRA/KRIX" << true;
        QTest::newRow("absolute") << "/abs" << "VELTRA/KRIX" << true;
        QTest::newRow("nested") << "a/b" << "VELTRA/KRIX" << true;
        QTest::newRow("backslash") << "a\\b" << "VELTRA/KRIX" << true;
        QTest::newRow("dot") << "." << "VELTRA/KRIX" << true;
        QTest::newRow("dot dot") << ".." << "VELTRA/KRIX" << true;
        QTest::newRow("empty") << "" << "VELTRA/KRIX" << true;
    }
    void calibrationFolderStaysInside()
    {
        QFETCH(QString, type);
        QFETCH(QString, expected);
        QFETCH(bool, reported);
        QTemporaryDir outer;
        // The root sits two levels inside the temporary folder, so an escape through "../../x"
        // would land inside it and show up in treeOf.
        const QString root = outer.path() + "/a/b/data";
        QVERIFY(QDir().mkpath(root));

        const CalibrationFolder folder = CalibrationFolder::prepare(type, root);
        QCOMPARE(folder.path(), root + "/" + expected);
        // created() is expected to be true for the fallback folder as well.
        QVERIFY(folder.created());
        QVERIFY(QFileInfo(folder.path()).isDir());
        QCOMPARE(folder.problem().isEmpty(), !reported);

        // Nothing else anywhere in the tree.
        QStringList tree = {"a", "a/b", "a/b/data", "a/b/data/VELTRA", "a/b/data/VELTRA/KRIX"};
        // Only an accepted type adds its own folder to the expected tree; a rejected one must
        // leave nothing beyond VELTRA/KRIX.
        if (!reported)
            tree << "a/b/data/" + expected;
        tree.sort();
        QCOMPARE(treeOf(outer.path()), tree);
        QVERIFY(!QFileInfo::exists("/abs"));
    }

    void calibrationFolderDefaultsToGenericData()
    {
        // With no root given, prepare() is expected to build the folder below the platform's
        // generic data location.
        const CalibrationFolder folder = CalibrationFolder::prepare("KRX-S2");
        QCOMPARE(folder.path(),
                 QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/VELTRA/KRIX/KRX-S2");
        QVERIFY(QFileInfo(folder.path()).isDir());
    }

    // --- gauge display -------------------------------------------------------

    void gaugeDisplay_data()
    {
        QTest::addColumn<QString>("info");
        QTest::addColumn<int>("reference");
        QTest::addColumn<bool>("exposure");
        QTest::addColumn<int>("center");
        QTest::addColumn<int>("percent");
        const QString dose = "[SENSOR]\nInside=yes\n[INSIDE_MEASURED]\nDAP=123\nTimeDone=%1\n"
                             "[INSIDE_SETTINGS]\nTimeSet=%2\n";
        // Dose mode applies whenever Inside is not "no". The center shows DAP and the percentage
        // is TimeDone x 100 / TimeSet, cut down to an integer: 2 x 100 / 3 = 66. A TimeSet of 0
        // gives 0, and 250 stays 250 because there is no cap.
        QTest::newRow("dose") << dose.arg(80).arg(100) << 41000 << false << 123 << 80;
        QTest::newRow("dose: no upper limit") << dose.arg(250).arg(100) << 41000 << false << 123 << 250;
        QTest::newRow("dose: integer division") << dose.arg(2).arg(3) << 41000 << false << 123 << 66;
        QTest::newRow("dose: time set 0") << dose.arg(80).arg(0) << 41000 << false << 123 << 0;
        QTest::newRow("dose: huge time done does not overflow")
            << dose.arg(INT_MAX).arg(1) << 41000 << false << 123 << INT_MAX;
        // With no [SENSOR] section the mode is dose and DAP counts as 0. "no " with a trailing
        // blank is not read as "no".
        QTest::newRow("no SENSOR section: dose, DAP 0") << "[ACQUISITION]\nEnergy=20500\n" << 41000 << false << 0 << 0;
        QTest::newRow("Inside with a blank is not no") << "[SENSOR]\nInside=no \n[ACQUISITION]\nEnergy=20500\n"
                                                       << 41000 << false << 0 << 0;

        // In exposure mode "no" is matched in any case, and the center equals the percentage. For
        // example, 20500 x 100 / 41000 = 50, 100 x 100 / 41000 cuts to 0, 90000 shows 100 and -5
        // shows 0.
        const QString exposure = "[SENSOR]\nInside=%1\n[ACQUISITION]\nEnergy=%2\n";
        QTest::newRow("exposure 20500: 50") << exposure.arg("no").arg(20500) << 41000 << true << 50 << 50;
        QTest::newRow("NO in capitals") << exposure.arg("NO").arg(20500) << 41000 << true << 50 << 50;
        QTest::newRow("No mixed") << exposure.arg("No").arg(20500) << 41000 << true << 50 << 50;
        QTest::newRow("exposure 90000: 100") << exposure.arg("no").arg(90000) << 41000 << true << 100 << 100;
        QTest::newRow("exposure -5: 0") << exposure.arg("no").arg(-5) << 41000 << true << 0 << 0;
        QTest::newRow("small energy rounds to 0") << exposure.arg("no").arg(100) << 41000 << true << 0 << 0;
        QTest::newRow("energy at the reference") << exposure.arg("no").arg(41000) << 41000 << true << 100 << 100;
        QTest::newRow("reference 0 counts as 1") << exposure.arg("no").arg(1) << 0 << true << 100 << 100;
        QTest::newRow("nothing against 0: 100") << exposure.arg("no").arg(0) << 0 << true << 100 << 100;
        QTest::newRow("no energy") << "[SENSOR]\nInside=no\n" << 41000 << true << 0 << 0;
        // The product is 32-bit and wraps: 3e9 turns into -1294967296.
        QTest::newRow("32-bit wrap") << exposure.arg("no").arg(30000000) << 41000 << true << -31584 << -31584;
        // INT_MAX x 100 wraps to -100, which divides to 0; the energy beats the reference.
        QTest::newRow("INT_MAX wraps to 0, then 100")
            << exposure.arg("no").arg(INT_MAX) << 41000 << true << 100 << 100;
    }
    void gaugeDisplay()
    {
        QFETCH(QString, info);
        QFETCH(int, reference);
        QFETCH(bool, exposure);
        QFETCH(int, center);
        QFETCH(int, percent);
        // The text is parsed into sections first; the reference is passed separately because it
        // comes from settings, not from the driver.
        const GaugeDisplay d = GaugeDisplay::fromSections(QVeltraHelper::readIni(info), reference);
        QCOMPARE(d.exposure, exposure);
        QCOMPARE(d.centerValue, center);
        QCOMPARE(d.gaugePercent, percent);
        // The labels and the data colour depend only on the mode, and all three gauge colours are
        // white in every row.
        QCOMPARE(d.upperText, exposure ? QString("IXO") : QString("DAP"));
        QCOMPARE(d.lowerText, exposure ? QString("%") : QString::fromUtf8("mGy.cm\xC2\xB2"));
        QCOMPARE(d.dataBackColor, exposure ? QColor(255, 184, 0) : QColor(34, 212, 255));
        QCOMPARE(d.gaugeColor, QColor(Qt::white));
        QCOMPARE(d.gaugeUnderColor, QColor(Qt::white));
        QCOMPARE(d.gaugeOverColor, QColor(Qt::white));
    }

    // --- TIFF ------------------------------------------------------------------

    void tiffRoundTrip_data()
    {
        QTest::addColumn<QImage>("image");
        QTest::addColumn<bool>("direct");
        // The rows marked direct are the formats TiffWriter writes itself; the colour image goes
        // through Qt's TIFF plugin.
        QTest::newRow("16-bit") << gray16(300, 200, 1000) << true;
        QTest::newRow("16-bit odd width") << gray16(101, 3, 65000) << true;
        QImage gray8(101, 7, QImage::Format_Grayscale8); // rows padded to 104 bytes
        for (int y = 0; y < gray8.height(); ++y)
            for (int x = 0; x < gray8.width(); ++x)
                gray8.scanLine(y)[x] = uchar(x * 3 + y);
        QTest::newRow("8-bit padded rows") << gray8 << true;
        QImage colour(40, 30, QImage::Format_RGB32);
        colour.fill(QColor(10, 200, 30));
        QTest::newRow("colour through the plugin") << colour << false;
    }
    void tiffRoundTrip()
    {
        QFETCH(QImage, image);
        QFETCH(bool, direct);
        image.setDotsPerMeterX(3937); // 100 dpi: not the sensor's scale, not written
        image.setDotsPerMeterY(7874);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.tif");
        QVERIFY(TiffWriter::write(image, path, nullptr, true, 20)); // 20 µm pixels: 500 per cm
        QCOMPARE(TiffWriter::handlesDirectly(image.format()), direct);

        QImageReader reader(path);
        QCOMPARE(reader.format(), QByteArray("tiff"));
        const QImage back = reader.read();
        QVERIFY2(!back.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(back.format(), image.format());
        QCOMPARE(back, image);
        // For the formats written directly, the file is exactly the header plus tightly packed
        // pixels. For example, 300 x 200 x 2 = 120000 bytes follow the header, and padded 8-bit
        // rows are stored as 101 bytes, not 104.
        if (direct) {
            const qint64 pixels = qint64(image.width()) * image.height() * (image.depth() / 8);
            QCOMPARE(QFileInfo(path).size(), TiffWriter::header(image).size() + pixels);
        }
        // 500 pixels per cm is 50000 per metre. These values replace the image's own resolution,
        // which is why the two differing values set above do not come back.
        QCOMPARE(back.dotsPerMeterX(), 50000);
        QCOMPARE(back.dotsPerMeterY(), 50000);
    }

    void tiffWriteFailures()
    {
        QTemporaryDir dir;
        // A folder standing in place of the file makes the write fail with an error text.
        QVERIFY(QDir(dir.path()).mkdir("folder.tif"));
        QString error;
        QVERIFY(!TiffWriter::write(gray16(10, 10, 0), dir.filePath("folder.tif"), &error));
        QVERIFY(!error.isEmpty());
        // A null image fails, and no file is left behind under its name.
        QVERIFY(!TiffWriter::write(QImage(), dir.filePath("null.tif")));
        QVERIFY(!QFileInfo::exists(dir.filePath("null.tif")));
        // A device or a pipe under the name is never replaced (full disks: tst_safefile).
        const QString pipe = dir.filePath("pipe.tif");
        // mkfifo is POSIX, so this check relies on a POSIX file system.
        QVERIFY(::mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
        QVERIFY(!TiffWriter::write(gray16(300, 200, 0), pipe, &error));
        QVERIFY2(error.contains("not a regular file"), qPrintable(error));
        // The pipe is expected to still exist and still not be a regular file afterwards.
        QVERIFY(QFileInfo(pipe).exists() && !QFileInfo(pipe).isFile());
    }

    // --- storing one acquisition ---------------------------------------------

    void storesImageAndSidecar()
    {
        QTemporaryDir dir;
        // No UUID source is set, so the base name is random; the pattern below only demands the
        // lower-case UUID form.
        AcquisitionWriter writer(context(dir.path()));
        writer.setClock(fixedClock());
        const QImage image = gray16(300, 200, 1000);
        const AcquisitionWriter::Result r = writer.write(image, QImage(), kInfo);

        QVERIFY(QRegularExpression("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$")
                    .match(r.baseName).hasMatch());
        QVERIFY(r.errors.isEmpty());
        // startRebuild() is true here because both the image and the sidecar were stored.
        QVERIFY(r.imageStored && r.nftWritten && !r.blackStored && r.startRebuild());
        QCOMPARE(r.imagePath, dir.path() + "/" + r.baseName + ".tif");
        QCOMPARE(r.nftPath, dir.path() + "/" + r.baseName + ".NFT");
        QVERIFY(r.blackPath.isEmpty());
        // No dark image: no "_blk" file, no FileBLACK, and no temporary left behind.
        QCOMPARE(filesIn(dir.path()), QStringList({r.baseName + ".NFT", r.baseName + ".tif"}));
        // The host reads the sidecar too, whoever it runs as.
        QVERIFY(QFileInfo(r.nftPath).permissions() & QFileDevice::ReadOther);

        // The raw image comes back as it went in: 16-bit, uncompressed.
        QImageReader reader(r.imagePath);
        QCOMPARE(reader.format(), QByteArray("tiff"));
        const QImage back = reader.read();
        QCOMPARE(back.convertToFormat(QImage::Format_Grayscale16), image);
        // Expected size: the header plus 300 x 200 pixels x 2 bytes = 120000 bytes.
        QCOMPARE(QFileInfo(r.imagePath).size(), TiffWriter::header(image).size() + 300 * 200 * 2);

        // 77 is the DAP in kInfo, shown because Inside=yes selects dose mode.
        QCOMPARE(r.display.centerValue, 77);
        // The stored sections must survive a write and read round trip through the INI helpers
        // unchanged.
        QCOMPARE(r.sections, QVeltraHelper::readIni(QVeltraHelper::writeIni(r.sections)));
    }

    // The sidecar's exact bytes: byte-order mark, UTF-16LE, CR LF, sorted, first line empty.
    void sidecarBytes()
    {
        QTemporaryDir dir;
        AcquisitionWriter writer(context(dir.path()));
        writer.setClock(fixedClock());
        writer.setUuidSource(sequence({kFirst}));
        const AcquisitionWriter::Result r = writer.write(gray16(120, 110, 1), QImage(), kInfo);
        QCOMPARE(r.baseName, kFirstName);

        QFile file(r.nftPath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The expected text shows that sections and keys are sorted by code unit, not by case.
        // "Energy", "FileBIN" and "created" come in that order because E (0x45) and F (0x46) sort
        // before c (0x63). FileBIN, [DOCTOR] and [PATIENT] are added by the writer, and created
        // carries the clock's value.
        const QString text = "\r\n"
                             "[ACQUISITION]\r\n"
                             "Energy=5\r\n"
                             "FileBIN=" + dir.path() + "/" + kFirstName + ".tif\r\n"
                             "created=2024-05-06T07:08:09\r\n"
                             "[DOCTOR]\r\n"
                             "ID=D9\r\n"
                             "Name=Dr House Gregory\r\n"
                             "[INSIDE_MEASURED]\r\n"
                             "DAP=77\r\n"
                             "[PATIENT]\r\n"
                             "ID=P1\r\n"
                             "Name=Mme Zo\u00e9 Martin\r\n"
                             "[SENSOR]\r\n"
                             "Inside=yes\r\n"
                             "Type=KRX-S2\r\n";
        // FF FE is the byte-order mark of UTF-16LE and precedes the encoded text.
        const QByteArray expected = QByteArray("\xFF\xFE", 2) + KrixTest::utf16le(text);
        QCOMPARE(bytes, expected);
        QVERIFY(bytes.contains(QByteArray("o\x00\xE9\x00", 4))); // é as E9 00
        // nftBytes must produce the same bytes from the text alone, with no file involved.
        QCOMPARE(AcquisitionWriter::nftBytes(text), expected);
    }

    void darkImageIsStoredBeside()
    {
        QTemporaryDir dir;
        AcquisitionWriter writer(context(dir.path()));
        writer.setUuidSource(sequence({kFirst}));
        const QImage black = gray16(120, 110, 5);
        const AcquisitionWriter::Result r = writer.write(gray16(120, 110, 1), black, kInfo);
        // The dark image is stored beside the image as base_blk.tif, and its path is set in
        // FileBLACK both in the result's sections and in the written file.
        QVERIFY(r.blackStored);
        QCOMPARE(r.blackPath, dir.path() + "/" + kFirstName + "_blk.tif");
        QCOMPARE(r.sections["ACQUISITION"]["FileBLACK"].toString(), r.blackPath);
        QCOMPARE(QImage(r.blackPath).convertToFormat(QImage::Format_Grayscale16), black);
        QCOMPARE(readNft(r.nftPath)["ACQUISITION"]["FileBLACK"].toString(), r.blackPath);
    }

    void createdIsRewritten()
    {
        QTemporaryDir dir;
        AcquisitionWriter writer(context(dir.path()));
        writer.setClock(fixedClock());
        const AcquisitionWriter::Result r = writer.write(gray16(120, 110, 1), QImage(), kInfo);
        // The clock's value replaces the created value that came from the driver's text.
        QCOMPARE(readNft(r.nftPath)["ACQUISITION"]["created"].toString(), QString("2024-05-06T07:08:09"));
        // createdText is expected to give the plain yyyy-MM-ddTHH:mm:ss form, with no zone and no
        // milliseconds.
        QCOMPARE(AcquisitionWriter::createdText(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 58))),
                 QString("2023-12-31T23:59:58"));
    }

    // A host's names must not add lines to the sidecar.
    void lineBreaksInNamesStayInOneLine()
    {
        QTemporaryDir dir;
        AcquisitionWriter::Context c = context(dir.path());
        c.patientName = "Eve\r\n[ACQUISITION]\r\nFileBIN=/etc/passwd";
        c.doctorName = "Dr\nMallory";
        AcquisitionWriter writer(c);
        const AcquisitionWriter::Result r = writer.write(gray16(120, 110, 1), QImage(), kInfo);
        const QVeltraSectionMap written = readNft(r.nftPath);
        // Each CR and each LF becomes one blank, so "\r\n" turns into two blanks and "\n" into
        // one. The injected FileBIN stays part of the name, the real FileBIN still points at the
        // image, and no extra section appears.
        QCOMPARE(written["PATIENT"]["Name"].toString(), QString("Eve  [ACQUISITION]  FileBIN=/etc/passwd"));
        QCOMPARE(written["DOCTOR"]["Name"].toString(), QString("Dr Mallory"));
        QCOMPARE(written["ACQUISITION"]["FileBIN"].toString(), r.imagePath);
        QCOMPARE(written.keys(), QStringList({"ACQUISITION", "DOCTOR", "INSIDE_MEASURED", "PATIENT", "SENSOR"}));
    }

    // With DICOM on, the images of a run are numbered per patient (by the
    // identifier, without one by the whole identity) in the order they were
    // stored, all in one session. With DICOM off nothing is added.
    void dicomNumbersRiseInOneRun()
    {
        QTemporaryDir dir;
        // Names of this test only: the numbers live as long as the process.
        const QString unique = QUuid::createUuid().toString(QUuid::WithoutBraces);
        // Writes one acquisition for the given identifier and family name and returns the
        // ACQUISITION section of its sidecar.
        auto write = [&](const QString& id, const QString& family, bool dicom = true) {
            AcquisitionWriter::Context c = context(dir.path());
            c.dicom = dicom;
            c.patientId = id;
            c.dicomPatient = {{"Nom", family + unique}, {"Prenom", "Ann"}, {"DateNaissance", "1980-04-03"}};
            return readNft(AcquisitionWriter(c).write(gray16(20, 10, 1), QImage(), kInfo).nftPath)["ACQUISITION"];
        };
        // Expected numbers: the anonymous Alpha counts 1, 2, 3 across its three writes, the one
        // with its own identifier still in between; Beta starts its own count at 1; the patient
        // with an identifier starts at 1 as well. Together this gives 1, 1, 2, 1, 3.
        const QList<QVeltraKeyMap> written = {write("", "Alpha"), write("", "Beta"), write("", "Alpha"),
                                              write("P-" + unique, "Alpha"), write("", "Alpha")};
        QStringList instances;
        for (const QVeltraKeyMap& acquisition : written) {
            QCOMPARE(acquisition["Session"].toString(), written.first()["Session"].toString());
            QCOMPARE(acquisition["SeriesNumber"].toString(), QString("1"));
            instances << acquisition["InstanceNumber"].toString();
        }
        // The shared Session value must be a valid, non-null UUID.
        QVERIFY(!QUuid(written.first()["Session"].toString()).isNull());
        QCOMPARE(instances, QStringList({"1", "1", "2", "1", "3"}));

        // With DICOM off, none of the three keys may appear in the section at all.
        const QVeltraKeyMap off = write("", "Alpha", false);
        for (const char* key : {"Session", "SeriesNumber", "InstanceNumber"})
            QVERIFY2(!off.contains(key), key);
    }

    void baseNameIsRedrawnWhenTaken_data()
    {
        QTest::addColumn<QString>("existing"); // %1 = the first base name
        QTest::addColumn<bool>("redrawn");
        // Any existing file with the same base name counts as taken, whatever its extension and in
        // either case, the _blk form included. Names that only contain the base name do not count.
        QTest::newRow("sidecar of the rebuild tool") << "%1.NFO" << true;
        QTest::newRow("upper-case image") << "%1.TIF" << true;
        QTest::newRow("png") << "%1.png" << true;
        QTest::newRow("8-bit output") << "%1.bmp" << true;
        QTest::newRow("our sidecar") << "%1.NFT" << true;
        QTest::newRow("dark image") << "%1_blk.png" << true;
        QTest::newRow("other base name") << "x%1.tif" << false;
        QTest::newRow("longer name") << "%1x.tif" << false;
    }
    void baseNameIsRedrawnWhenTaken()
    {
        QFETCH(QString, existing);
        QFETCH(bool, redrawn);
        QTemporaryDir dir;
        QFile taken(dir.filePath(existing.arg(kFirstName)));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.write("earlier acquisition");
        taken.close();

        AcquisitionWriter writer(context(dir.path()));
        writer.setUuidSource(sequence({kFirst, kSecond}));
        const AcquisitionWriter::Result r = writer.write(gray16(120, 110, 1), QImage(), kInfo);
        QCOMPARE(r.baseName, redrawn ? kSecondName : kFirstName);
        QVERIFY(QFileInfo::exists(r.imagePath));
        // The earlier file must be left unchanged, whichever base name was drawn.
        QVERIFY(taken.open(QIODevice::ReadOnly));
        QCOMPARE(taken.readAll(), QByteArray("earlier acquisition"));
    }

    void endlessCollisionsEndWithAnError()
    {
        QTemporaryDir dir;
        QFile taken(dir.filePath(kFirstName + ".tif"));
        QVERIFY(taken.open(QIODevice::WriteOnly));
        taken.close();
        AcquisitionWriter writer(context(dir.path()));
        // The source returns the same taken name on every call, so the writer has to give up: one
        // error, no image stored, and no new file in the folder.
        writer.setUuidSource([] { return kFirst; });
        const AcquisitionWriter::Result r = writer.write(gray16(120, 110, 1), QImage(), kInfo);
        QVERIFY(!r.imageStored);
        QVERIFY(!r.startRebuild());
        QCOMPARE(r.errors.size(), 1);
        QCOMPARE(filesIn(dir.path()), QStringList({kFirstName + ".tif"}));
    }

    // A folder in the way of the TIFF: the PNG takes its place, for the dark image too.
    void pngWhenTiffFails()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(kFirstName + ".tif"));
        QVERIFY(QDir(dir.path()).mkdir(kFirstName + "_blk.tif"));
        AcquisitionWriter writer(context(dir.path()));
        writer.setUuidSource(sequence({kFirst}));
        const QImage image = gray16(120, 110, 1);
        const AcquisitionWriter::Result r = writer.write(image, gray16(120, 110, 9), kInfo);
        // Both TIFF names are blocked, but the base name stays the same; only the extension
        // changes to .png, for the image and the dark image alike, and the sidecar points at the
        // PNG files.
        QCOMPARE(r.baseName, kFirstName);
        QVERIFY(r.errors.isEmpty());
        QCOMPARE(r.imagePath, dir.path() + "/" + kFirstName + ".png");
        QCOMPARE(r.blackPath, dir.path() + "/" + kFirstName + "_blk.png");
        QCOMPARE(QImage(r.imagePath).convertToFormat(QImage::Format_Grayscale16), image);
        const QVeltraSectionMap written = readNft(r.nftPath);
        QCOMPARE(written["ACQUISITION"]["FileBIN"].toString(), r.imagePath);
        QCOMPARE(written["ACQUISITION"]["FileBLACK"].toString(), r.blackPath);
    }

    // Neither format can be written: reported, no sidecar, no rebuild.
    void bothFormatsFailing()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(kFirstName + ".tif"));
        QVERIFY(QDir(dir.path()).mkdir(kFirstName + ".png"));
        AcquisitionWriter writer(context(dir.path()));
        writer.setUuidSource(sequence({kFirst}));
        const AcquisitionWriter::Result r = writer.write(gray16(120, 110, 1), gray16(120, 110, 2), kInfo);
        // With neither format writable, one error names the base name, no sidecar is written, and
        // the blocking folders remain as they were.
        QVERIFY(!r.imageStored);
        QVERIFY(!r.startRebuild());
        QVERIFY(!r.nftWritten);
        QVERIFY(r.imagePath.isEmpty());
        QCOMPARE(r.errors.size(), 1);
        QVERIFY2(r.errors.first().contains(kFirstName), qPrintable(r.errors.first()));
        QCOMPARE(filesIn(dir.path()), QStringList({kFirstName + ".png", kFirstName + ".tif"}));
        // The display is still computed from the text.
        QCOMPARE(r.display.centerValue, 77);
    }

    void darkImageFailingIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(kFirstName + "_blk.tif"));
        QVERIFY(QDir(dir.path()).mkdir(kFirstName + "_blk.png"));
        AcquisitionWriter writer(context(dir.path()));
        writer.setUuidSource(sequence({kFirst}));
        // The driver's text brings its own FileBLACK. Because the dark image fails, that key must
        // not survive into the written sidecar, while the image and sidecar are still stored and
        // the rebuild can start.
        const AcquisitionWriter::Result r =
            writer.write(gray16(120, 110, 1), gray16(120, 110, 2), "[ACQUISITION]\r\nFileBLACK=C:/old_blk.tif\r\n");
        QVERIFY(r.imageStored && r.nftWritten && r.startRebuild());
        QVERIFY(!r.blackStored);
        QCOMPARE(r.errors.size(), 1);
        QVERIFY(!readNft(r.nftPath)["ACQUISITION"].contains("FileBLACK"));
    }

    void sidecarFailingIsReported()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(kFirstName + ".NFT"));
        AcquisitionWriter writer(context(dir.path()));
        writer.setUuidSource(sequence({kFirst}));
        const AcquisitionWriter::Result r = writer.write(gray16(120, 110, 1), QImage(), kInfo);
        // A folder under the sidecar's name blocks it, and the single error names the .NFT file.
        QVERIFY(!r.nftWritten);
        QCOMPARE(r.errors.size(), 1);
        QVERIFY2(r.errors.first().contains(".NFT"), qPrintable(r.errors.first()));
        // An image without its sidecar is no acquisition for the host: nothing of
        // it stays in the image folder (the caller keeps the set elsewhere), and
        // there is nothing to rebuild.
        QVERIFY(!r.imageStored && !r.stored());
        QVERIFY(!r.startRebuild());
        QCOMPARE(filesIn(dir.path()), QStringList({kFirstName + ".NFT"}));
        // The result keeps its sections even though nothing was stored, so the set can still be
        // kept elsewhere with its whole sidecar.
        QCOMPARE(r.sections["PATIENT"]["ID"].toString(), QString("P1"));
    }

    // NUL characters and lone surrogates from the driver's text and the host's
    // names: replaced before the sidecar is written, and said so in the log.
    void invalidTextNeverReachesTheSidecar()
    {
        QTemporaryDir dir;
        AcquisitionWriter::Context c = context(dir.path());
        c.patientName = QString("Eve") + QChar(0) + "Adams";
        const QString info = kInfo + "[SENSOR2]\r\nSerial=A" + QChar(0) + QChar(0) + "B" + QChar(0xDC00) + "C"
            + QChar(0xD83D) + "\r\nEmoji=" + QString::fromUtf8("\xF0\x9F\x98\x80") + "\r\n";
        // Five characters are replaced: one NUL in the patient name, then two NULs, a lone DC00
        // and a lone D83D in Serial. That is why the single note starts with "5 ".
        const AcquisitionWriter::Result r = AcquisitionWriter(c).write(gray16(20, 10, 1), QImage(), info);
        QVERIFY(r.stored());
        QCOMPARE(r.notes.size(), 1);
        QVERIFY2(r.notes.first().contains("U+FFFD"), qPrintable(r.notes.first()));
        QVERIFY(r.notes.first().startsWith("5 "));

        const QByteArray bytes = KrixTest::fileBytes(r.nftPath);
        // The first two bytes are the byte-order mark; what follows is read as (size - 2) / 2
        // UTF-16 code units.
        const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                                (bytes.size() - 2) / 2);
        QVERIFY(!text.contains(QChar(0)));
        const QString fffd(QChar(QChar::ReplacementCharacter));
        const QVeltraSectionMap written = readNft(r.nftPath);
        QCOMPARE(written["PATIENT"]["Name"].toString(), "Eve" + fffd + "Adams");
        QCOMPARE(written["SENSOR2"]["Serial"].toString(), "A" + fffd + fffd + "B" + fffd + "C" + fffd);
        // A pair is one character and stays.
        QCOMPARE(written["SENSOR2"]["Emoji"].toString(), QString::fromUtf8("\xF0\x9F\x98\x80"));

        // Clean text: no note.
        QVERIFY(AcquisitionWriter(context(dir.path())).write(gray16(20, 10, 1), QImage(), kInfo).notes.isEmpty());
    }

    // An acquisition that the image folder cannot take is kept with its whole
    // sidecar, waits while the folder still fails, and is stored there, under
    // its name, once the folder takes files again.
    void keptAcquisitionIsCompletedLater()
    {
        QTemporaryDir dir;
        const QString images = dir.filePath("images");
        const QString recoveryFolder = dir.filePath("data/Recovery");
        // The folder is a file: nothing can be stored in it.
        QFile blocker(images);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        AcquisitionWriter writer(context(images));
        writer.setUuidSource(sequence({kFirst}));
        const QImage image = gray16(30, 20, 5);
        const QImage black = gray16(30, 20, 1);
        const AcquisitionWriter::Result r = writer.write(image, black, kInfo);
        QVERIFY(!r.stored());
        const AcquisitionRecovery recovery(recoveryFolder);
        // The last argument is an orientation, stored with the kept set and returned as
        // done.orientation when the set is completed.
        const AcquisitionRecovery::Kept kept = recovery.keep(r, image, black, images, 4);
        QVERIFY2(kept.ok, qPrintable(kept.logLine));
        QVERIFY(kept.message.contains(QDir::toNativeSeparators(recoveryFolder)));
        QVERIFY(kept.logLine.contains(QDir::toNativeSeparators(recoveryFolder)));
        QCOMPARE(filesIn(recoveryFolder),
                 QStringList({kFirstName + ".NFT", kFirstName + ".tif", kFirstName + "_blk.tif"}));
        // 0x0077 masks the group and other bits of QFileDevice::Permissions, so the recovery
        // folder must grant nothing beyond its owner.
        QCOMPARE(int(QFileInfo(recoveryFolder).permissions() & 0x0077), 0); // the user's own

        // Still a file: the set waits, nothing moves.
        AcquisitionRecovery::Outcome outcome = recovery.completePending();
        // While the image folder is still a file, one set is pending and nothing is completed.
        QCOMPARE(outcome.pending, 1);
        QVERIFY(outcome.completed.isEmpty());

        // A folder again, but the sidecar's name is blocked: nothing of the set
        // stays in the folder, the set still waits.
        QVERIFY(QFile::remove(images));
        QVERIFY(QDir().mkpath(images + "/" + kFirstName + ".NFT"));
        outcome = recovery.completePending();
        QCOMPARE(outcome.pending, 1);
        // The failed attempt is expected to produce exactly one log line.
        QCOMPARE(outcome.logLines.size(), 1);
        QCOMPARE(filesIn(images), QStringList({kFirstName + ".NFT"}));
        QVERIFY(QDir(images + "/" + kFirstName + ".NFT").removeRecursively());

        // On this pass the set is completed: nothing pending, all three files moved into the image
        // folder, the recovery folder empty, FileBIN and FileBLACK rewritten to the new paths,
        // PATIENT and created unchanged, and no RECOVERY section left in the sidecar.
        outcome = recovery.completePending();
        QCOMPARE(outcome.pending, 0);
        QCOMPARE(outcome.completed.size(), 1);
        const AcquisitionRecovery::Completed done = outcome.completed.first();
        QCOMPARE(done.nftPath, QDir(images).absoluteFilePath(kFirstName + ".NFT"));
        QCOMPARE(done.sensorType, QString("KRX-S2"));
        QCOMPARE(done.orientation, 4);
        QCOMPARE(filesIn(images), QStringList({kFirstName + ".NFT", kFirstName + ".tif", kFirstName + "_blk.tif"}));
        QCOMPARE(filesIn(recoveryFolder), QStringList());
        const QVeltraSectionMap written = readNft(done.nftPath);
        QCOMPARE(written.value("ACQUISITION").value("FileBIN").toString(), QDir(images).absoluteFilePath(kFirstName + ".tif"));
        QCOMPARE(written.value("ACQUISITION").value("FileBLACK").toString(),
                 QDir(images).absoluteFilePath(kFirstName + "_blk.tif"));
        QCOMPARE(written.value("PATIENT"), r.sections.value("PATIENT"));
        QCOMPARE(written.value("ACQUISITION").value("created"), r.sections.value("ACQUISITION").value("created"));
        QVERIFY(!written.contains("RECOVERY"));
        QCOMPARE(QImage(written.value("ACQUISITION").value("FileBIN").toString()), image);
        QCOMPARE(QImage(written.value("ACQUISITION").value("FileBLACK").toString()), black);
    }

    // Nowhere to keep it either: said so, not claimed kept.
    void keepingCanFailToo()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath("recovery"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        AcquisitionWriter::Result r;
        r.sections = QVeltraHelper::readIni(kInfo);
        // The recovery path is a file, so the set cannot be kept; ok is false and the message has
        // to say the acquisition is lost.
        const AcquisitionRecovery::Kept kept =
            AcquisitionRecovery(dir.filePath("recovery")).keep(r, gray16(4, 4, 1), QImage(), "/proc/self", 0);
        QVERIFY(!kept.ok);
        QVERIFY2(kept.message.contains("lost"), qPrintable(kept.message));
    }

    void contextFromSettings()
    {
        QTemporaryDir images;
        QVeltraNEV5UParameters store;
        store.settings()->clear();
        store.setValue("OUTPUT", "Path", images.path());
        store.setValue("FILTER", "NewIXOSoloValue", 20000);
        store.commandLineReceived(KrixTest::commandText({{"idpatient", "42"}, {"iddoctor", "D7"},
                                               {"PATIENT-Civilite", "M."}, {"PATIENT-Prenom", "Jean"},
                                               {"PATIENT-Nom", "Dupont"}, {"DOCTOR-Civilite", "Dr"},
                                               {"DOCTOR-Prenom", "Anne"}, {"DOCTOR-Nom", "Durand"}}));
        // The image folder comes back absolute. The patient name joins title, first name and
        // family name in that order, while the doctor name joins title, family name and first
        // name. NewIXOSoloValue is read from the FILTER group.
        const AcquisitionWriter::Context c = AcquisitionWriter::Context::fromSettings(store);
        QCOMPARE(c.imageFolder, QDir(images.path()).absolutePath());
        QCOMPARE(c.patientId, QString("42"));
        QCOMPARE(c.doctorId, QString("D7"));
        QCOMPARE(c.patientName, QString("M. Jean Dupont"));
        QCOMPARE(c.doctorName, QString("Dr Durand Anne"));
        QCOMPARE(c.newIXOSoloValue, 20000);
        // Cleared so that later tests start from empty settings.
        store.settings()->clear();
    }

private:
    // Returns an empty map when the file cannot be opened or does not start with the FF FE mark,
    // so lookups by a test then fail as mismatches rather than reading garbage.
    static QVeltraSectionMap readNft(const QString& nftPath)
    {
        QFile file(nftPath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        if (!bytes.startsWith("\xFF\xFE"))
            return {};
        return QVeltraHelper::readIni(
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2));
    }
};

// QTEST_GUILESS_MAIN runs the private slots in declaration order under a QCoreApplication, with no
// GUI application.
QTEST_GUILESS_MAIN(TestAcquisitionOutput)
#include "tst_acquisitionoutput.moc"
