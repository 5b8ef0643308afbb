/*
 * Tests command-line parsing end to end: arguments become a JSON array of the program entry plus
 * one switch object, and HostCommand reads that JSON back into typed fields. The parsing rows
 * compare the whole switch object as compact text, so an extra or missing key fails the row. The
 * host-command rows check the same reading from text and from a parsed document. The remaining
 * cases cover language identifiers and parameter files: encodings, size limits, refusal notes and
 * their log line. initTestCase must fill the switch-name lists before any parse runs, because
 * several rows depend on them.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

#include <string>
#include <vector>

#include "core/corelog.h"
#include "core/hostcommand.h"
#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "testsupport.h"

namespace {

// The switch object of a command object that has one.
QJsonObject switchesOf(const QJsonDocument& command)
{
    // A command with switches is exactly two elements, the program entry then the switch object.
    // Any other shape gives a one-key object holding the size, so a path-only command yields {"<no
    // switch object>":1} and the comparison fails visibly instead of matching an empty object.
    const QJsonArray array = command.array();
    return array.size() == 2 ? array.at(1).toObject() : QJsonObject{{"<no switch object>", array.size()}};
}

QJsonObject object(const QByteArray& json)
{
    // The expectations are written as raw literals; a typo there aborts the whole run through
    // qFatal rather than passing as an empty object.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad expectation %s: %s", json.constData(), qPrintable(error.errorString()));
    return document.object();
}

QByteArray text(const QJsonObject& object)
{
    // Compact text makes key order and value types part of the comparison, and a failing QCOMPARE
    // prints readable JSON.
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

QByteArray utf16(const QString& text)
{
    // Writes the FF FE byte order mark, then UTF-16LE, so the parameter-file reader sees marked
    // little-endian text.
    return QByteArray("\xff\xfe") + QTextCodec::codecForName("UTF-16LE")->fromUnicode(text);
}

QString fixture(const QString& name)
{
    return KrixTest::fixture("params/" + name);
}

// The parameter file as XML and INI carry it, without the key naming the file.
const QByteArray kFromIniFile = R"({"lang":"De","image_path":"C:\\Images\\Veltra",
    "PATIENT-Nom":"Dupré","PATIENT-Prenom":"Anaïs","DOCTOR-Nom":"House",
    "IMAGES-Count":2,"IMAGES-1":"first.tif","IMAGES-2":"second.tif"})";

// A parsed command as one line, with only what it holds: "valid close lang=De
// ways=up,left image=… host=2 head=110 restart format=… file=… note=…
// patient[id=… name=… Nom=…] doctor[…]".
QString describe(const HostCommand& command)
{
    QStringList parts;
    if (command.valid)
        parts << "valid";
    if (command.close)
        parts << "close";
    if (command.language)
        parts << "lang=" + *command.language;
    if (!command.ways.isEmpty()) {
        QStringList ways;
        for (const HostCommand::Way way : command.ways)
            ways << QStringList{"up", "down", "right", "left"}.at(int(way));
        parts << "ways=" + ways.join(',');
    }
    if (command.imageFolder)
        parts << "image=" + *command.imageFolder;
    if (command.hostMode)
        parts << "host=" + QString::number(*command.hostMode);
    if (command.headMode)
        parts << "head=" + QString::number(*command.headMode);
    if (command.restart)
        parts << "restart";
    if (command.outputFormat)
        parts << "format=" + *command.outputFormat;
    if (!command.parameterFile.isEmpty())
        parts << "file=" + command.parameterFile;
    if (!command.parameterFileNote.isEmpty())
        parts << "note=" + command.parameterFileNote;
    auto record = [&parts](const char* label, const HostCommand::Record& r) {
        QStringList inside;
        if (r.identifier)
            inside << "id=" + *r.identifier;
        if (r.name)
            inside << "name=" + *r.name;
        for (auto it = r.fields.constBegin(); it != r.fields.constEnd(); ++it)
            inside << it.key() + "=" + it.value();
        if (!inside.isEmpty())
            parts << QString("%1[%2]").arg(label, inside.join(' '));
    };
    record("patient", command.patient);
    record("doctor", command.practitioner);
    return parts.join(' ');
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every file a test writes lives in the temporary directory, which is removed with the test
    // object.
    QString tempPath(const QString& name) const { return m_dir.filePath(name); }

    // The UTF-16 parameter INI in the byte order and with the mark a host might use.
    QString writeIni(const QString& name, const char* codec, const QByteArray& mark)
    {
        // The fixture is kept as UTF-8 with LF line ends; each writeIni call re-encodes it, so one
        // source file yields every encoding variant.
        QFile source(fixture("params.ini.txt"));
        if (!source.open(QIODevice::ReadOnly))
            qFatal("missing params.ini.txt");
        // Line ends become CRLF before encoding, giving INI files in the layout a Windows host
        // writes.
        const QString content = QString::fromUtf8(source.readAll()).replace("\n", "\r\n");
        QFile file(tempPath(name));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        // The mark is written as raw bytes ahead of the encoded text. An empty mark gives an
        // unmarked file, which the reader must still detect.
        file.write(mark + QTextCodec::codecForName(codec)->fromUnicode(content));
        return file.fileName();
    }

private slots:
    void initTestCase()
    {
        // Without a valid temporary directory, every writeIni and tempPath row would fail later
        // with a less clear message.
        QVERIFY(m_dir.isValid());
        // As the start-up fills them.
        QVeltraHelper::singleValueSwitchNames() = QStringList{"test", "restart"};
        QVeltraHelper::pairValueSwitchNames() = QStringList{"output_format"};
    }

    void documentShape()
    {
        // No arguments at all, not even the program path, gives a null document rather than an
        // empty array.
        const QJsonDocument none = QVeltraHelper::parseCommandLine(QStringList());
        QVERIFY(!none.isArray() && !none.isObject());

        // With only the program path, the array has just the software entry. switchesOf would
        // therefore report the missing switch object, so the array is compared directly here.
        const QJsonDocument pathOnly = QVeltraHelper::parseCommandLine(QStringList{"C:/KRIX/KRIX.exe"});
        QCOMPARE(text(QJsonObject{{"a", pathOnly.array()}}), QByteArray(R"({"a":[{"software":"C:/KRIX/KRIX.exe"}]})"));
        // Looking up a switch that was never given gives a null value, not an empty string.
        QVERIFY(QVeltraHelper::findCommandValue(pathOnly, "patient").isNull());

        // A plain word is not a switch and adds nothing, yet the switch object is still present,
        // so the array has two elements.
        const QJsonDocument noSwitch = QVeltraHelper::parseCommandLine(QStringList{"KRIX", "hello"});
        QCOMPARE(noSwitch.array().size(), 2);
        QVERIFY(noSwitch.array().at(1).toObject().isEmpty());
    }

    void parse_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("expected");

        // Once /close appears anywhere, the switch object holds only close, even when it stands
        // where /patient expects its value.
        QTest::newRow("close form parses nothing else")
            << QStringList{"KRIX", "/Close", "/patient", "Doe"} << QByteArray(R"({"close":1})");
        QTest::newRow("close counts even where it is a value")
            << QStringList{"KRIX", "/patient", "/CLOSE"} << QByteArray(R"({"close":1})");
        // /image_in with a value selects the image-processing form, in which acquisition switches
        // such as /patient are dropped and only image keys are kept.
        QTest::newRow("image-processing form ignores acquisition switches")
            << QStringList{"KRIX", "/image_in", "a.tif", "/patient", "Doe", "/gamma", "2"}
            << QByteArray(R"({"image_in":"a.tif","gamma":"2"})");
        // Keys come out in the spelling of the parser's table, whatever case was typed:
        // FilterSigma keeps its capitals and image_in stays lower case. The trailing /filterlevel
        // has no value and is dropped.
        QTest::newRow("image-processing keys take the table's case")
            << QStringList{"KRIX", "/IMAGE_IN", "a", "/Image_Out", "b", "/filtersigma", "1.5", "/FILTERTRESHOLD", "3",
                           "/luminosity", "4", "/contrast", "5", "/filter", "6", "/filterwhite", "7", "/filterlevel"}
            << QByteArray(R"({"image_in":"a","image_out":"b","FilterSigma":"1.5","FilterTreshold":"3",
                             "luminosity":"4","contrast":"5","filter":"6","filterwhite":"7"})");
        QTest::newRow("image_in without a value is no image-processing form")
            << QStringList{"KRIX", "/patient", "Doe", "/image_in"} << QByteArray(R"({"patient":"Doe"})");
        // /patient is last and has no following argument, so it is skipped, while /twain before it
        // is a flag.
        QTest::newRow("a value switch in the last position is ignored")
            << QStringList{"KRIX", "/twain", "/patient"} << QByteArray(R"({"twain":1})");
        // A value switch takes the next argument even when it starts with a slash, and that same
        // argument is also read as a switch on its own.
        QTest::newRow("a value may itself be a switch")
            << QStringList{"KRIX", "/patient", "/twain"} << QByteArray(R"({"patient":"/twain","twain":1})");
        QTest::newRow("only the first occurrence counts")
            << QStringList{"KRIX", "/patient", "A", "/PATIENT", "B"} << QByteArray(R"({"patient":"A"})");
        QTest::newRow("flags are the number 1 under the table's key")
            << QStringList{"KRIX", "/S1WAY_UP", "/Vet_Cat", "/IMAGING"}
            << QByteArray(R"({"S1way_up":1,"vet_cat":1,"imaging":1})");
        QTest::newRow("switch-name lists")
            << QStringList{"KRIX", "/TEST", "/Restart", "/Output_Format", "tif,png"}
            << QByteArray(R"({"test":1,"restart":1,"output_format":"tif,png"})");
        // Each of these arguments fails to match because of an extra character, a missing
        // character, a leading space, a trailing space, a dash or a doubled slash.
        QTest::newRow("a switch is a whole argument beginning with a slash")
            << QStringList{"KRIX", "/twainx", "twain", "/vet_", "-vet", " /vet", "/vet ", "//vet"} << QByteArray("{}");
        // A hexadecimal Windows identifier is turned into a short language name, an unknown
        // identifier falls back to En, and a locale name is kept as typed.
        QTest::newRow("lang as a Windows identifier") << QStringList{"KRIX", "/lang", "040C"} << QByteArray(R"({"lang":"Fr"})");
        QTest::newRow("lang as a locale name") << QStringList{"KRIX", "/LANG", "fr_FR"} << QByteArray(R"({"lang":"fr_FR"})");
        QTest::newRow("lang unknown identifier") << QStringList{"KRIX", "/lang", "409"} << QByteArray(R"({"lang":"En"})");

        // Every switch of the acquisition form once, each flag or value as its kind says.
        const QStringList flags{"imaging", "twain", "pattern", "teethonly", "output_format_xml", "output_format_pdf",
                                "vet", "vet_cat", "vet_dog", "vet_rabbit", "dent", "med", "med_ent", "med_gyn",
                                "blankstamp", "way_up", "way_left", "way_down", "way_right", "S1way_up",
                                "S1way_left", "S1way_down", "S1way_right", "S2way_up", "S2way_left", "S2way_down",
                                "S2way_right"};
        const QStringList values{"netillo", "numbering", "doctor", "iddoctor", "patient", "idpatient", "dbtype",
                                 "image_path", "database_path", "file_to_open", "attachment", "model_path",
                                 "user_model_path", "oscilloscope_path", "no_8bit", "no_16bit", "no_raw", "no_nfo",
                                 "nfo_ini", "nfo_xml", "nfo_json"};
        QStringList all{"KRIX"};
        QJsonObject expected;
        // Flags are passed in upper case to show matching ignores case, while the expected keys
        // keep the table's spelling.
        for (const QString& flag : flags) {
            all << "/" + flag.toUpper();
            expected.insert(flag, 1);
        }
        for (const QString& value : values) {
            // Each value is prefixed with its switch name, so a value attached to the wrong key
            // shows up in the comparison.
            all << "/" + value << "v-" + value;
            expected.insert(value, "v-" + value);
        }
        QTest::newRow("every acquisition switch") << all << text(expected);
    }

    void parse()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, expected);
        const QJsonDocument command = QVeltraHelper::parseCommandLine(args);
        // The program entry always carries the first argument unchanged under "software".
        QCOMPARE(command.array().at(0).toObject(), (QJsonObject{{"software", args.first()}}));
        QCOMPARE(text(switchesOf(command)), text(object(expected)));
    }

    // What the running instance reads from a command's JSON text: a switch
    // is given when its value is not null (0 and false count), keys match in
    // their exact case, and the first element that gives a key wins.
    void hostCommand_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("expected");

        // Builds the two-element array the parser produces, with the given text as the switch
        // object.
        const QByteArray program = R"({"software":"KRIX"})";
        auto command = [&program](const QByteArray& switches) { return "[" + program + "," + switches + "]"; };
        QTest::newRow("the program's entry alone is not valid") << "[" + program + "]" << "";
        QTest::newRow("an empty switch object is valid") << command("{}") << "valid";
        QTest::newRow("no JSON") << QByteArray("{broken") << "";
        // A bare object is not the command shape, so valid stays false, but close, ways and the
        // patient name are still read from it.
        QTest::newRow("a JSON object is not valid, but its close counts")
            << QByteArray(R"({"close":1,"patient":"Doe","way_up":1})") << "close ways=up patient[name=Doe]";
        QTest::newRow("close") << command(R"({"close":1})") << "valid close";
        QTest::newRow("close false") << command(R"({"close":false,"way_down":1})") << "valid ways=down";
        QTest::newRow("null is not given")
            << command(R"({"close":null,"lang":null,"way_up":null,"image_path":null,"twain":null,"vet":null,
                         "restart":null,"output_format":null,"idpatient":null,"patient":null,"PATIENT-Nom":null})")
            << "valid";
        // Only null counts as absent: restart 0 still sets restart, imaging false gives host=1,
        // and dent 0 gives head=0.
        QTest::newRow("0 and false are given")
            << command(R"({"restart":0,"imaging":false,"dent":0,"way_left":false})")
            << "valid ways=left host=1 head=0 restart";
        QTest::newRow("keys in another case are not read")
            << command(R"({"Way_Up":1,"LANG":"De","Twain":1,"Patient":"Doe","patient-Nom":"Doe","RESTART":1})")
            << "valid";
        // The ways come out in a fixed order whatever order the keys were written in; the row
        // names state that left is the one that holds.
        QTest::newRow("every way, in the window's order: left holds")
            << command(R"({"way_left":1,"way_right":1,"way_down":1,"way_up":1})") << "valid ways=up,down,right,left";
        QTest::newRow("up then left: left holds") << command(R"({"way_up":1,"way_left":1})") << "valid ways=up,left";
        // With imaging and twain both present, host mode is 2. Among the head-mode switches the
        // expected head=112 is the last one's, per the row name.
        QTest::newRow("twain wins over imaging, the last head mode holds")
            << command(R"({"imaging":1,"twain":1,"vet_rabbit":1,"dent":1,"vet":1})") << "valid host=2 head=112";
        QTest::newRow("vet_cat and vet_dog: dog") << command(R"({"vet_cat":1,"vet_dog":1})") << "valid head=110";
        QTest::newRow("values as text")
            << command(R"({"lang":"De","image_path":"/images/a","output_format":"tif;png","parameterINI":"/p.ini",
                         "parameterFileNote":"refused"})")
            << "valid lang=De image=/images/a format=tif;png file=/p.ini note=refused";
        // An empty parameterXML does not name a file, so the next key with a path is taken and
        // parameterJSON is ignored.
        QTest::newRow("the first parameter file named with a path")
            << command(R"({"parameterXML":"","parameterINI":"/p.ini","parameterJSON":"/p.json"})")
            << "valid file=/p.ini";
        // Numbers become text (iddoctor 7 gives id=7), null fields are left out, and any PATIENT-
        // or DOCTOR- suffix is kept, including Unknown. Fields are listed in key order.
        QTest::newRow("records: identifier, name and the prefixed fields as text")
            << command(R"({"idpatient":"P1","patient":"Doe","PATIENT-Nom":"Roe","PATIENT-Prenom":"Ann",
                         "PATIENT-Ville":null,"PATIENT-Unknown":"x","iddoctor":7,"DOCTOR-Nom":42,
                         "DOCTOR-EnTete":"Clinic","doctor":"Who"})")
            << "valid patient[id=P1 name=Doe Nom=Roe Prenom=Ann Unknown=x] doctor[id=7 name=Who EnTete=Clinic Nom=42]";
        // lang comes from the first element that gives it (De). PATIENT-Nom is null there, so the
        // second element's Later is used.
        QTest::newRow("a later element counts where an earlier one gives null or nothing")
            << "[" + program + R"(,{"lang":"De","PATIENT-Nom":null},{"lang":"Fr","PATIENT-Nom":"Later","patient":"P"}])"
            << "valid lang=De patient[name=P Nom=Later]";
    }
    void hostCommand()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, expected);
        // Both overloads must agree; for "{broken" the text parse and the null document from
        // fromJson each give an empty description.
        QCOMPARE(describe(HostCommand::parse(QString::fromUtf8(json))), expected);
        QCOMPARE(describe(HostCommand::parse(QJsonDocument::fromJson(json))), expected);
    }

    // From the host's command line to what the instance reads, through the
    // JSON text the channel carries.
    void hostCommandFromCommandLine()
    {
        // Mixed-case switches and a Windows language identifier go through the command-line parser
        // and then through the JSON text the channel carries, so both ends are checked together.
        const QJsonDocument command = QVeltraHelper::parseCommandLine(
            QStringList{"KRIX", "/WAY_LEFT", "/way_up", "/Twain", "/VET_DOG", "/idpatient", "7", "/Lang", "0407",
                        "/image_path", "/images/7", "/restart"});
        QCOMPARE(describe(HostCommand::parse(QString::fromUtf8(command.toJson()))),
                 QString("valid lang=De ways=up,left image=/images/7 host=2 head=110 restart patient[id=7]"));
        // The close form drops /twain before HostCommand sees it, leaving only valid close.
        QCOMPARE(describe(HostCommand::parse(QVeltraHelper::parseCommandLine(QStringList{"KRIX", "/close", "/twain"}))),
                 QString("valid close"));
    }

    void wideArguments()
    {
        // U+1D518 needs a surrogate pair in UTF-16 and one unit in UTF-32; both must arrive whole.
        const std::vector<std::wstring> arguments{L"C:\\KRIX\\KRIX.exe", L"/patient", L"M\u00fcller \U0001D518",
                                                  L"/LANG", L"0407", L"/restart"};
        // Built like a C argv: pointers into the strings, ending in a null pointer. The strings
        // must outlive argv, which they do here because both live in this scope.
        std::vector<const wchar_t*> argv;
        for (const std::wstring& argument : arguments)
            argv.push_back(argument.c_str());
        argv.push_back(nullptr);

        // wchar_t is 16 bits on Windows and 32 bits elsewhere, so the same literal tests
        // surrogate-pair joining on one platform and single units on the other.
        const QJsonDocument command = QVeltraHelper::parseCommandLine(int(arguments.size()), argv.data());
        QCOMPARE(QVeltraHelper::findCommandValue(command, "software").toString(), QString("C:\\KRIX\\KRIX.exe"));
        QCOMPARE(text(switchesOf(command)),
                 text(QJsonObject{{"patient", QString::fromUtf8("Müller \U0001D518")}, {"lang", "De"}, {"restart", 1}}));

        // A zero count or a null argv gives an empty document rather than reading past the array.
        QVERIFY(QVeltraHelper::parseCommandLine(0, argv.data()).isEmpty());
        QVERIFY(QVeltraHelper::parseCommandLine(3, nullptr).isEmpty());
    }

    void normalizeLanguage_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        const QList<QPair<QString, QString>> rows{
            {"0401", "Ar"}, {"2C01", "Ar"}, {"0404", "Zh_TW"}, {"0405", "Cs"}, {"0406", "Da"}, {"0407", "De"},
            {"0408", "El"}, {"040A", "Es"}, {"040B", "Fi"}, {"040C", "Fr"}, {"040E", "Hu"}, {"0410", "It"},
            {"0411", "Ja"}, {"0412", "Ko"}, {"0413", "Nl"}, {"0415", "Pl"}, {"0416", "Pt"}, {"0816", "Pt"},
            {"0418", "Ro"}, {"0419", "Ru"}, {"041d", "Sv"}, {"041E", "Th"}, {"041F", "Tr"}, {"0427", "Lt"},
            {"0804", "Zh_CN"}, {"0409", "En"}, {"", "En"}, {"xyz", "En"},
            {"fr_FR", "fr_FR"}, {"de", "de"}, {"Pt", "Pt"}, {"zh_TW", "zh_TW"}};
        for (const auto& row : rows)
            QTest::newRow(qPrintable(row.first.isEmpty() ? QString("empty") : row.first)) << row.first << row.second;
    }

    void normalizeLanguage()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(QVeltraHelper::normalizeLanguage(input), expected);
    }

    // A regional identifier whose region has no translation of its own takes its
    // primary language (the low ten bits), as Windows does.
    void regionalLanguageIdentifiers_data()
    {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // As a worked case, 0C0C masked to its low ten bits is 00C, giving Fr. Chinese is the
        // exception: 0C04, 1404 and 7C04 give Zh_TW while 1004 and 0004 give Zh_CN, so its region
        // decides. 041A, 0000, the five-digit 10C0C and the signed -40C all fall back to En.
        const QList<QPair<QString, QString>> rows{
            {"0C0C", "Fr"},    {"080C", "Fr"},    {"100C", "Fr"},    {"0807", "De"},    {"0C07", "De"},
            {"0816", "Pt"},    {"0C0A", "Es"},    {"080A", "Es"},    {"0810", "It"},    {"0813", "Nl"},
            {"081D", "Sv"},    {"0801", "Ar"},    {"0809", "En"},    {"0C04", "Zh_TW"}, {"1404", "Zh_TW"},
            {"7C04", "Zh_TW"}, {"1004", "Zh_CN"}, {"0004", "Zh_CN"}, {"000C", "Fr"},    {"0c0c", "Fr"},
            // No language of its own, or no identifier at all.
            {"041A", "En"},    {"0000", "En"},    {"10C0C", "En"},   {"-40C", "En"}};
        for (const auto& row : rows)
            QTest::newRow(qPrintable(row.first)) << row.first << row.second;
    }

    void regionalLanguageIdentifiers()
    {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(QVeltraHelper::normalizeLanguage(input), expected);
        // The same through the switch and through a parameter file.
        QCOMPARE(switchesOf(QVeltraHelper::parseCommandLine(QStringList{"KRIX", "/lang", input})).value("lang").toString(),
                 expected);
    }

    void parameterFile_data()
    {
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("expected");

        // The XML rows expect only the listed keys, so sections not in this list must leave
        // nothing behind. AUTOFILL-0 shows an entry being kept under index 0.
        QTest::newRow("XML") << "parameterXML" << fixture("params.xml")
                             << QByteArray(R"({"lang":"Fr","image_path":"/data/images","idpatient":"P-42",
            "PATIENT-Nom":"Dupré","PATIENT-Prenom":"Anaïs","DOCTOR-Nom":"House",
            "IMAGES-Count":2,"IMAGES-1":"first.tif","IMAGES-2":"second.tif",
            "AUTOFILL-Count":1,"AUTOFILL-0":"no number"})");
        QTest::newRow("JSON") << "parameterJSON" << fixture("params.json")
                              << QByteArray(R"({"lang":"It","image_path":"/data/json","idpatient":"42",
            "PATIENT-Nom":"Dupré","PATIENT-Prenom":"Anaïs","DOCTOR-Nom":"House",
            "IMAGES-Count":2,"IMAGES-1":"first.tif","IMAGES-2":"second.tif",
            "AUTOFILL-Count":0,"AUTOFILL-7":"seventh.tif"})");
        // The same INI content in four encodings must give identical switches, which shows the
        // reader tells each encoding apart by its mark or by its bytes.
        QTest::newRow("INI, UTF-16 little-endian without mark")
            << "parameterINI" << writeIni("le.ini", "UTF-16LE", QByteArray()) << kFromIniFile;
        QTest::newRow("INI, UTF-16 little-endian with mark")
            << "parameterINI" << writeIni("le-bom.ini", "UTF-16LE", QByteArray("\xff\xfe")) << kFromIniFile;
        QTest::newRow("INI, UTF-16 big-endian with mark")
            << "parameterINI" << writeIni("be-bom.ini", "UTF-16BE", QByteArray("\xfe\xff")) << kFromIniFile;
        QTest::newRow("INI, UTF-8 with mark")
            << "parameterINI" << writeIni("utf8-bom.ini", "UTF-8", QByteArray("\xef\xbb\xbf")) << kFromIniFile;
    }

    void parameterFile()
    {
        QFETCH(QString, switchName);
        QFETCH(QString, path);
        QFETCH(QByteArray, expected);
        QJsonObject switches = object(expected);
        // The parser keeps the file switch and its path next to what it read from the file.
        switches.insert(switchName, path);
        const QJsonDocument command = QVeltraHelper::parseCommandLine(QStringList{"KRIX", "/" + switchName, path});
        // Full equality: the lower-case "patient" and the other sections left nothing behind.
        QCOMPARE(text(switchesOf(command)), text(switches));
    }

    void commandLineWinsOverFile()
    {
        const QString ini = writeIni("precedence.ini", "UTF-16LE", QByteArray());
        // Values given on the command line beat the file's, whether they come before the file
        // switch (/lang) or after it (/DOCTOR). Keys only the file gives, such as image_path and
        // DOCTOR-Nom, still come through.
        const QJsonObject switches = switchesOf(QVeltraHelper::parseCommandLine(
            QStringList{"KRIX", "/lang", "0410", "/parameterINI", ini, "/DOCTOR", "Grey"}));
        QCOMPARE(switches.value("lang").toString(), QString("It"));
        QCOMPARE(switches.value("image_path").toString(), QString("C:\\Images\\Veltra"));
        QCOMPARE(switches.value("doctor").toString(), QString("Grey"));
        QCOMPARE(switches.value("DOCTOR-Nom").toString(), QString("House"));
    }

    void onlyFirstParameterFileIsRead()
    {
        const QString ini = writeIni("both.ini", "UTF-16LE", QByteArray());
        const QString json = fixture("params.json");
        const QString xml = fixture("params.xml");

        // XML is read ahead of INI, and INI ahead of JSON, whatever their order on the line. Only
        // the chosen file's switch is kept.
        QJsonObject switches = switchesOf(QVeltraHelper::parseCommandLine(
            QStringList{"KRIX", "/parameterJSON", json, "/parameterINI", ini, "/parameterXML", xml}));
        QCOMPARE(switches.value("parameterXML").toString(), xml);
        QVERIFY(!switches.contains("parameterINI") && !switches.contains("parameterJSON"));
        QCOMPARE(switches.value("lang").toString(), QString("Fr"));

        switches = switchesOf(QVeltraHelper::parseCommandLine(
            QStringList{"KRIX", "/parameterJSON", json, "/parameterINI", ini}));
        QVERIFY(!switches.contains("parameterJSON"));
        QCOMPARE(switches.value("lang").toString(), QString("De"));

        // A file switch without a path names no file, so the next kind is taken.
        switches = switchesOf(QVeltraHelper::parseCommandLine(
            QStringList{"KRIX", "/parameterJSON", json, "/parameterXML"}));
        QCOMPARE(switches.value("lang").toString(), QString("It"));
    }

    void unreadableFilesGiveOnlyTheirPath_data()
    {
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<QString>("path");

        QTest::newRow("missing") << "parameterINI" << tempPath("missing.ini");
        QTest::newRow("folder, INI") << "parameterINI" << m_dir.path();
        QTest::newRow("folder, XML") << "parameterXML" << m_dir.path();
        QTest::newRow("folder, JSON") << "parameterJSON" << m_dir.path();
        QTest::newRow("XML of another document type") << "parameterXML" << fixture("wrong-doctype.xml");
        QTest::newRow("JSON of the wrong shape") << "parameterJSON" << fixture("object.json");

        QByteArray binary;
        // A fixed formula fills the buffer, so the content is the same on every run.
        for (int i = 0; i < 4096; ++i)
            binary.append(char((i * 7 + i / 256) & 0xff));
        QFile binaryFile(tempPath("binary.bin"));
        QVERIFY(binaryFile.open(QIODevice::WriteOnly) && binaryFile.write(binary) == binary.size());
        binaryFile.close();
        for (const char* name : {"parameterXML", "parameterINI", "parameterJSON"})
            QTest::newRow(qPrintable(QString("binary, %1").arg(name))) << name << binaryFile.fileName();

        // Sparse: one byte over the limit costs no disc space.
        QFile huge(tempPath("huge.ini"));
        // resize only extends the file length, so the bytes past the written header are never
        // stored on most file systems.
        QVERIFY(huge.open(QIODevice::WriteOnly));
        huge.write(utf16("[PARAMETERS]\r\nk=v\r\n"));
        QVERIFY(huge.resize(ParameterFile::maxSize + 1));
        huge.close();
        QTest::newRow("larger than the limit") << "parameterINI" << huge.fileName();

        // mkfifo exists only on Unix-like systems; without it, or when it fails, the pipe rows are
        // not added.
        const QString mkfifo = QStandardPaths::findExecutable("mkfifo");
        if (!mkfifo.isEmpty() && QProcess::execute(mkfifo, {tempPath("pipe.ini")}) == 0) {
            // Opening a pipe for reading would wait for a writer that never comes.
            QTest::newRow("pipe, INI") << "parameterINI" << tempPath("pipe.ini");
            QTest::newRow("pipe, XML") << "parameterXML" << tempPath("pipe.ini");
        }
    }

    void unreadableFilesGiveOnlyTheirPath()
    {
        QFETCH(QString, switchName);
        QFETCH(QString, path);
        // The trailing /dent checks that the rest of the command is still parsed after a refused
        // file.
        const QJsonDocument command = QVeltraHelper::parseCommandLine(QStringList{"KRIX", "/" + switchName, path, "/dent"});
        QJsonObject switches = switchesOf(command);
        // Nothing of the file, but a note of why, which the running instance logs.
        const QString note = switches.take(ParameterFile::noteKey()).toString();
        QVERIFY(!note.isEmpty());
        QCOMPARE(text(switches), text(QJsonObject{{switchName, path}, {"dent", 1}}));
        // logLine formats the note with the path, in the same markup the log sink receives.
        QCOMPARE(ParameterFile::logLine(command), QString("[bold,red]Parameter file %1: %2").arg(path, note));
    }

    // The note of a refused or mended file reaches the log once the command
    // reaches the running instance; a file read whole adds no note.
    void parameterFileNotes_data()
    {
        QTest::addColumn<QString>("switchName");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("name");
        QTest::newRow("INI in Windows-1252") << "parameterINI" << "cp1252.ini"
                                             << "refused: its encoding cannot be told" << "";
        QTest::newRow("INI in UTF-8 without mark") << "parameterINI" << "utf8-nobom.ini" << ""
                                                   << QString::fromUtf8("Zoë Müller");
        // A file read in whole gives no note but must still decode the accented name correctly.
        QTest::newRow("XML in ISO-8859-1") << "parameterXML" << "iso-8859-1.xml" << ""
                                           << QString::fromUtf8("Zoë Müller");
        QTest::newRow("XML of another type") << "parameterXML" << "doctype-other.xml"
                                             << "document type \"OTHER\" is not \"PARAM\"" << "";
        QTest::newRow("JSON in UTF-16") << "parameterJSON" << "utf16le-nobom.json" << ""
                                        << QString::fromUtf8("Zoë Müller");
        QTest::newRow("INI with no section of ours") << "parameterINI" << "lowercase-sections.ini"
                                                     << "nothing in it is read" << "";
        // The two bad characters are replaced by U+FFFD, the text around them is kept, and a note
        // counting them is added.
        QTest::newRow("INI with NUL and surrogate") << "parameterINI" << "nul-surrogate.ini"
                                                    << "2 characters that are no valid text"
                                                    << QString::fromUtf8("A\uFFFDB\uFFFDC");
    }

    void parameterFileNotes()
    {
        QFETCH(QString, switchName);
        QFETCH(QString, file);
        QFETCH(QString, note);
        QFETCH(QString, name);
        const QString path = KrixTest::fixture("encodings/" + file);
        const QJsonDocument command = QVeltraHelper::parseCommandLine(QStringList{"KRIX", "/" + switchName, path});
        const QJsonObject switches = switchesOf(command);
        QCOMPARE(switches.value("PATIENT-Nom").toString(), name);
        QCOMPARE(switches.contains(ParameterFile::noteKey()), !note.isEmpty());
        if (!note.isEmpty())
            QVERIFY(switches.value(ParameterFile::noteKey()).toString().startsWith(note));

        QStringList logged;
        QObject owner;
        // The owner object keys the sink. It is removed before logged is inspected, so no later
        // log line reaches the lambda, which refers to locals of this frame.
        CoreLog::setSink(&owner, [&logged](const QString& line) { logged << line; });
        ParameterFile::reportNote(command);
        CoreLog::removeSink(&owner);
        // Only the start of the line is compared, because the note can continue past the fixed
        // prefix.
        if (note.isEmpty()) {
            QCOMPARE(logged, QStringList());
        } else {
            QCOMPARE(logged.size(), 1);
            QVERIFY2(logged.first().startsWith("[bold,red]Parameter file " + path + ": " + note),
                     qPrintable(logged.first()));
        }
    }

    void fileUpToTheLimitIsRead()
    {
        QFile file(tempPath("limit.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        const QByteArray head = utf16("[PARAMETERS]\r\nk=v\r\n");
        file.write(head);
        // Pad with line ends up to exactly the limit.
        const QByteArray pad = QByteArray("\n\0", 2).repeated(int((ParameterFile::maxSize - head.size()) / 2));
        file.write(pad);
        file.close();
        QCOMPARE(file.size(), ParameterFile::maxSize);
        const QJsonObject switches = switchesOf(QVeltraHelper::parseCommandLine(QStringList{"KRIX", "/parameterINI", file.fileName()}));
        // A file of exactly the limit must still be read; only a larger one is refused.
        QCOMPARE(switches.value("k").toString(), QString("v"));
    }

    void tenThousandArguments()
    {
        QStringList args{"KRIX"};
        // The loop stops at 9995 arguments. Two of every three values of i add an unknown switch
        // /noiseN; the rest add a run of i%50 x characters, which is empty when i%50 is 0.
        for (int i = 1; args.size() < 9995; ++i)
            args << (i % 3 ? QString("/noise%1").arg(i) : QString(i % 50, QChar('x')));
        // The real switches come last, so the parser has to walk past every noise argument to
        // reach them.
        args << "/patient" << "Doe" << "/TWAIN" << "/lang" << "0410";
        QCOMPARE(args.size(), 10000);
        // Unknown switches and plain words add no keys at all, so exactly three keys remain.
        QCOMPARE(text(switchesOf(QVeltraHelper::parseCommandLine(args))),
                 text(QJsonObject{{"patient", "Doe"}, {"twain", 1}, {"lang", "It"}}));
    }
};

// Test runner without a GUI application object; the moc include below is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
