/*
 * Checks how INI, JSON and XML text becomes a section map (section name to keys with QVariant
 * values), how a section map is written back as INI text, how parameter files are decoded and
 * refused by encoding, how invalid characters are replaced, and how $variables are substituted
 * from a "{{ }}" definition block. Every map comparison goes through describe(), which turns a map
 * into lines carrying each value's type name, so a failing QCOMPARE shows the exact differing key
 * and type. initTestCase installs a reporter that collects each message of substituteVariables
 * into m_messages, init() clears it before every test row, and cleanupTestCase removes it.
 */
#include <QJsonDocument>
#include <QJsonValue>
#include <QTextCodec>
#include <QtTest>

#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "testsupport.h"

// QTest columns can only hold registered meta types, so this is needed before readIni_data and the
// other data functions can add a QVeltraSectionMap column.
Q_DECLARE_METATYPE(QVeltraSectionMap)

namespace {

// One line per section and key, with the value's type, so that a failing comparison
// shows exactly what differs (a double is not a string here).
QString describeValue(const QVariant& value)
{
    // Nested maps, such as XML elements with children, are described recursively inside braces, so
    // a nesting difference shows in the text.
    if (value.type() == QVariant::Map) {
        QStringList parts;
        const QVariantMap map = value.toMap();
        // QVariantMap iterates in key order, so two equal maps always give the same string
        // whatever order they were built in.
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            parts << it.key() + QLatin1Char('=') + describeValue(it.value());
        return QLatin1Char('{') + parts.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    // An invalid QVariant has no type name, so "null" stands in; otherwise a double 2.5 gives
    // "double:2.5" while the string "2.5" gives "QString:2.5", which compare unequal.
    return QString::fromLatin1(value.typeName() ? value.typeName() : "null") + QLatin1Char(':') + value.toString();
}

// Emits a "[name]" line per section followed by its "key=type:value" lines, joined by newlines, so
// an empty section still shows as its header alone.
QString describe(const QVeltraSectionMap& sections)
{
    QStringList lines;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        lines << QLatin1Char('[') + section.key() + QLatin1Char(']');
        for (auto key = section->constBegin(); key != section->constEnd(); ++key)
            lines << key.key() + QLatin1Char('=') + describeValue(key.value());
    }
    return lines.join(QLatin1Char('\n'));
}

// Lets expected nested values be written inline as braces, for example map({{"", "12"}, {"unit",
// "mm"}}) for an element that has both text and an attribute.
QVariantMap map(std::initializer_list<std::pair<QString, QVariant>> entries)
{
    return QVariantMap(entries);
}

} // namespace

class TestSectionMaps : public QObject
{
    Q_OBJECT

    QStringList m_messages;

private slots:
    // The lambda captures this, so the reporter must be removed before the test object is gone;
    // cleanupTestCase does that.
    void initTestCase()
    {
        QVeltraHelper::setMessageReporter([this](const QString& message) { m_messages << message; });
    }
    // Runs before every test function and every data row, so each row's expected message list is
    // compared against that row's messages alone.
    void init() { m_messages.clear(); }
    // Passing an empty function brings back the default reporter, which
    // defaultReporterWithoutWidgets shows writes a Qt warning.
    void cleanupTestCase() { QVeltraHelper::setMessageReporter({}); }

    void readIni_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVeltraSectionMap>("expected");

        // Only the first '=' splits key from value, so "x=1=2" gives key x with value "1=2"; the
        // header [B] has no keys and does not appear in the map.
        QTest::newRow("further equals belong to the value; a section without keys is absent")
            << "[A]\r\nx=1=2\r\n[B]\r\n" << QVeltraSectionMap{{"A", {{"x", "1=2"}}}};
        QTest::newRow("keys before the first section join it")
            << "k=v\r\n[S]\r\nm=n\r\n" << QVeltraSectionMap{{"S", {{"k", "v"}, {"m", "n"}}}};
        QTest::newRow("a repeated section replaces the earlier one whole")
            << "[A]\r\nx=1\r\n[A]\r\ny=2" << QVeltraSectionMap{{"A", {{"y", "2"}}}};
        // After the CRLF following "y=2", the "\r\n" and "\n" that come next are empty lines and
        // add nothing.
        QTest::newRow("LF, CR and CRLF end lines; empty lines are skipped")
            << "[A]\nx=1\ry=2\r\n\r\n\n[B]\rz=3" << QVeltraSectionMap{{"A", {{"x", "1"}, {"y", "2"}}}, {"B", {{"z", "3"}}}};
        QTest::newRow("nothing is trimmed")
            << "[ A ]\r\n k = v \r\n" << QVeltraSectionMap{{" A ", {{" k ", " v "}}}};
        // "[AB" yields section "A" and "[C]]" yields "C]", since the header name is taken as
        // everything between the '[' and the line's last character.
        QTest::newRow("the last character of a header is dropped whatever it is")
            << "[AB\r\nx=1\r\n[C]]\r\ny=2" << QVeltraSectionMap{{"A", {{"x", "1"}}}, {"C]", {{"y", "2"}}}};
        QTest::newRow("comments and lines without equals are keys with empty values")
            << "[A]\r\n; note\r\nflag\r\nempty=\r\n"
            << QVeltraSectionMap{{"A", {{"; note", ""}, {"flag", ""}, {"empty", ""}}}};
        // "[]" and a lone "[" both give an empty name, and the keys gathered under them (x and w)
        // are carried into the next named section, B.
        QTest::newRow("keys under a nameless header move on to the next section")
            << "[]\r\nx=1\r\n[\r\nw=0\r\n[B]\r\ny=2" << QVeltraSectionMap{{"B", {{"w", "0"}, {"x", "1"}, {"y", "2"}}}};
        QTest::newRow("a repeated key keeps the last value")
            << "[A]\r\nx=1\r\nx=2" << QVeltraSectionMap{{"A", {{"x", "2"}}}};
        // Unlike the keys-before-a-section row, here no section ever follows, so the keys have
        // nowhere to go and the result is empty.
        QTest::newRow("keys without any section are dropped") << "x=1\r\ny=2" << QVeltraSectionMap();
        QTest::newRow("empty text") << "" << QVeltraSectionMap();
    }

    void readIni()
    {
        QFETCH(QString, text);
        QFETCH(QVeltraSectionMap, expected);
        // Comparing the described strings rather than the maps makes a failure print both maps in
        // full.
        QCOMPARE(describe(QVeltraHelper::readIni(text)), describe(expected));
    }

    void writeIni()
    {
        // The output starts with a CRLF before the first header and ends every line with CRLF, so
        // even an empty map gives "\r\n".
        QCOMPARE(QVeltraHelper::writeIni({{"A", {{"x", "1"}}}}), QString("\r\n[A]\r\nx=1\r\n"));

        // Sections come out in name order (A, B, E) and keys in key order (b before n); true
        // becomes "true", 2.5 becomes "2.5", and the empty section E still gets its header.
        const QVeltraSectionMap typed{{"B", {{"n", 2.5}, {"b", true}}}, {"A", {{"x", "1"}}}, {"E", {}}};
        QCOMPARE(QVeltraHelper::writeIni(typed), QString("\r\n[A]\r\nx=1\r\n[B]\r\nb=true\r\nn=2.5\r\n[E]\r\n"));
        QCOMPARE(QVeltraHelper::writeIni({}), QString("\r\n"));

        // Round trip: all values here are strings, so reading the written text must reproduce the
        // map exactly, including a value that holds '='.
        const QVeltraSectionMap text{{"SENSOR", {{"Type", "2"}, {"Inside", "a=b"}}}, {"INSIDE_MEASURED", {{"DAP", "0.5"}}}};
        QCOMPARE(describe(QVeltraHelper::readIni(QVeltraHelper::writeIni(text))), describe(text));
    }

    void readJson_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QVeltraSectionMap>("expected");

        // Qt's own conversion: a whole number stays exact (qlonglong), others are doubles.
        QTest::newRow("JSON types are kept")
            << QByteArray(R"([{"PATIENT":[{"Nom":"Doe","Age":42,"Size":1.5,"Vip":true,"Note":null}]}])")
            << QVeltraSectionMap{{"PATIENT", {{"Age", QJsonValue(42).toVariant()}, {"Nom", "Doe"}, {"Size", 1.5},
                                              {"Vip", true}, {"Note", QJsonValue().toVariant()}}}};
        QTest::newRow("keys of several objects merge, later ones win")
            << QByteArray(R"([{"S":[{"a":"1","b":"2"},{"a":"3"}]}])") << QVeltraSectionMap{{"S", {{"a", "3"}, {"b", "2"}}}};
        // The second "S" replaces the first whole, while "T":[] still yields a present, empty
        // section, unlike an INI header with no keys.
        QTest::newRow("a repeated section replaces the earlier one")
            << QByteArray(R"([{"S":[{"a":"1"}]},{"S":[{"b":"2"}],"T":[]}])")
            << QVeltraSectionMap{{"S", {{"b", "2"}}}, {"T", {}}};
        // Only a top-level array of section objects is read; a top-level object, broken JSON and
        // an empty array all give an empty map.
        QTest::newRow("object at the top") << QByteArray(R"({"S":[{"a":"1"}]})") << QVeltraSectionMap();
        QTest::newRow("not JSON") << QByteArray("[{\"S\":[{\"a\":") << QVeltraSectionMap();
        QTest::newRow("empty array") << QByteArray("[]") << QVeltraSectionMap();
    }

    void readJson()
    {
        QFETCH(QByteArray, json);
        QFETCH(QVeltraSectionMap, expected);
        // readJson takes a parsed document, and fromJson of text that is not valid JSON gives a
        // null document, which the "not JSON" row expects to read as nothing.
        QCOMPARE(describe(QVeltraHelper::readJson(QJsonDocument::fromJson(json))), describe(expected));
    }

    void readXml_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QString>("rootName");
        QTest::addColumn<QVeltraSectionMap>("expected");

        const QString body = "<PARAM><PATIENT><Nom>Doe</Nom></PATIENT></PARAM>";
        const QVeltraSectionMap patient{{"PATIENT", {{"Nom", "Doe"}}}};

        // Each row reuses the same body; the declared document type is checked against rootName,
        // and when they differ nothing is read.
        QTest::newRow("matching declaration") << "<!DOCTYPE PARAM>" + body << "PARAM" << patient;
        // The declaration keyword and name are compared without regard to case, and an XML
        // declaration and a comment may come before it.
        QTest::newRow("lower-case declaration")
            << "<?xml version=\"1.0\"?>\n<!-- host -->\n<!doctype param>\n" + body << "PARAM" << patient;
        QTest::newRow("declaration naming another root") << "<!DOCTYPE NFO>" + body << "PARAM" << QVeltraSectionMap();
        // The declared name counts, not the declaration's spelling.
        QTest::newRow("declaration with an internal subset")
            << "<!DOCTYPE PARAM [<!ENTITY x 'y'>]>" + body << "PARAM" << patient;
        QTest::newRow("declaration with an external identifier")
            << "<!DOCTYPE  param SYSTEM \"param.dtd\" >" + body << "PARAM" << patient;
        QTest::newRow("no declaration") << body << "PARAM" << patient;
        // An empty root name switches the document type check off, so the mismatching declaration
        // is accepted.
        QTest::newRow("empty root name skips the check") << "<!DOCTYPE NFO>" + body << "" << patient;
        // Attributes become keys beside the children; an element that has both text and attributes
        // becomes a map whose text sits under the empty key, and an element with neither, like
        // <e/>, becomes an empty map.
        QTest::newRow("attributes join the text, which then sits under the empty key")
            << "<R><S a=\"1\"><k unit=\"mm\">12</k><e/></S></R>" << ""
            << QVeltraSectionMap{{"S", {{"a", "1"}, {"e", QVariantMap()}, {"k", map({{"", "12"}, {"unit", "mm"}})}}}};
        QTest::newRow("a repeated child keeps the last")
            << "<R><S><k>1</k><k>2</k></S><S><m>3</m></S></R>" << "" << QVeltraSectionMap{{"S", {{"m", "3"}}}};
        // Text directly inside a section is not kept, so S is empty; the root's own attribute and
        // loose text are dropped.
        QTest::newRow("a section of text alone is empty; the root's attributes and text are ignored")
            << "<R version=\"2\">loose<S>text</S><T><k>v</k></T></R>" << ""
            << QVeltraSectionMap{{"S", {}}, {"T", {{"k", "v"}}}};
        // Whitespace-only text between elements does not count, so n stays a map holding x, while
        // the entity, the CDATA and the character reference all join one value, "a & b <c>!".
        QTest::newRow("whitespace is no text; entities and CDATA join")
            << "<R>\n  <S>\n    <k>a &amp; b<![CDATA[ <c>]]>&#33;</k>\n    <n>\n      <x>1</x>\n    </n>\n  </S>\n</R>" << ""
            << QVeltraSectionMap{{"S", {{"k", "a & b <c>!"}, {"n", map({{"x", "1"}})}}}};
        QTest::newRow("not XML") << "PARAM=1" << "PARAM" << QVeltraSectionMap();
    }

    void readXml()
    {
        QFETCH(QString, xml);
        QFETCH(QString, rootName);
        QFETCH(QVeltraSectionMap, expected);
        QCOMPARE(describe(QVeltraHelper::readXml(xml, rootName)), describe(expected));
    }

    void readXmlKeepsWhatPrecedesAnError()
    {
        // On a parse error the sections read before it are returned rather than thrown away, so
        // PATIENT is complete and DOCTOR is present.
        const QVeltraSectionMap sections = ParameterFile::readXml(KrixTest::fixture("sectionmaps/truncated.xml"), "PARAM");
        QCOMPARE(sections.value("PATIENT"), (QVeltraKeyMap{{"Nom", "Doe"}, {"Prenom", "Jane"}}));
        QVERIFY(sections.contains("DOCTOR"));
    }

    void readXmlSurvivesDeepNesting()
    {
        // 100000 nested elements after the key k must not stop the reader from returning S with k
        // read as "v".
        const int depth = 100000;
        const QString xml = "<R><S><k>v</k>" + QString("<a>").repeated(depth) + QString("</a>").repeated(depth) + "</S></R>";
        const QVeltraSectionMap sections = QVeltraHelper::readXml(xml, QString());
        QCOMPARE(sections.value("S").value("k").toString(), QString("v"));
    }

    void jsonSectionsThatAreNotArrays()
    {
        const QVeltraSectionMap sections = ParameterFile::readJson(KrixTest::fixture("sectionmaps/sections-not-arrays.json"));
        QCOMPARE(describe(sections), describe(QVeltraSectionMap{{"DOCTOR", {}},
                                                                {"IMAGES", {{"Count", QJsonValue(1).toVariant()}, {"Image1", "a.tif"}}},
                                                                {"PARAMETERS", {{"lang", "fr"}, {"twain", true}}},
                                                                {"PATIENT", {}}}));
    }

    // The first fixture has no byte-order mark, so its encoding must be told from the bytes
    // themselves.
    void iniFiles()
    {
        // Little-endian UTF-16 without a byte-order mark.
        QCOMPARE(describe(ParameterFile::readIni(KrixTest::fixture("sectionmaps/utf16le-nobom.ini"))),
                 describe(QVeltraSectionMap{{"DOCTOR", {{"Nom", QString::fromUtf8("Müller")}}},
                                            {"PATIENT", {{"Nom", QString::fromUtf8("Łukasiewicz")},
                                                         {"Prenom", QString::fromUtf8("Zoë")}}}}));
        // A UTF-8 byte-order mark overrides; the comment and the key before the first
        // section join it, the empty section is absent.
        QCOMPARE(describe(ParameterFile::readIni(KrixTest::fixture("sectionmaps/key-before-section.ini"))),
                 describe(QVeltraSectionMap{{"PARAMETERS", {{"; comment", ""}, {"idpatient", "P-17"}, {"lang", "fr"}}},
                                            {"PATIENT", {{"Nom", "Doe"}}}}));
    }

    // Files as hosts really send them: each is read where its encoding can be told
    // for certain, and otherwise refused with a reason, never read as garbled or
    // empty names without a word.
    void parameterFileEncodings_data()
    {
        // One row per fixture under "encodings/": the name read, the encoding reported, and how
        // the note begins.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("format");
        QTest::addColumn<QString>("name");     // PATIENT/Nom read, empty when nothing is
        QTest::addColumn<QString>("encoding"); // as read, empty when refused
        QTest::addColumn<QString>("note");     // the start of the note, empty for none

        // Formats travel as ints because the column type must be one QTest can store; the test
        // function casts them back.
        const int ini = int(ParameterFile::Format::Ini);
        const int xml = int(ParameterFile::Format::Xml);
        const int json = int(ParameterFile::Format::Json);
        const QString zoe = QString::fromUtf8("Zoë Müller");
        const QString unknownEncoding = "refused: its encoding cannot be told";

        QTest::newRow("INI, UTF-8 without mark") << "utf8-nobom.ini" << ini << zoe << "UTF-8" << "";
        QTest::newRow("INI, UTF-8 with mark") << "utf8-bom.ini" << ini << zoe << "UTF-8" << "";
        QTest::newRow("INI, ASCII") << "ascii.ini" << ini << "Doe" << "UTF-8" << "";
        QTest::newRow("INI, UTF-16LE with mark") << "utf16le-bom.ini" << ini << zoe << "UTF-16LE" << "";
        QTest::newRow("INI, UTF-16BE without mark") << "utf16be-nobom.ini" << ini << zoe << "UTF-16BE" << "";
        QTest::newRow("INI, Windows-1252") << "cp1252.ini" << ini << "" << "" << unknownEncoding;
        // UTF-32 text holds zero bytes too, but not where UTF-16 would have them, so it is refused
        // rather than read as garbled UTF-16.
        QTest::newRow("INI, UTF-32 without mark")
            << "utf32le-nobom.ini" << ini << "" << "" << "refused: it holds zero bytes but is no UTF-16 text";
        // An empty file is still taken as UTF-8, but the reading carries a note that no section
        // was found.
        QTest::newRow("INI, empty") << "empty.ini" << ini << "" << "UTF-8" << "the file holds no section";
        // The NUL and the unpaired surrogate each become U+FFFD, and the note counts them, so "2
        // characters" matches the two replacements.
        QTest::newRow("INI, NUL and unpaired surrogate")
            << "nul-surrogate.ini" << ini << QString::fromUtf8("A\uFFFDB\uFFFDC") << "UTF-16LE"
            << "2 characters that are no valid text";
        QTest::newRow("INI, missing") << "no-such.ini" << ini << "" << "" << "the file does not exist";

        QTest::newRow("XML, declares ISO-8859-1") << "iso-8859-1.xml" << xml << zoe << "ISO-8859-1" << "";
        QTest::newRow("XML, declares windows-1252") << "windows-1252.xml" << xml << zoe << "windows-1252" << "";
        QTest::newRow("XML, UTF-8 without declaration") << "utf8-nodecl.xml" << xml << zoe << "UTF-8" << "";
        QTest::newRow("XML, Latin-1 without declaration")
            << "latin1-nodecl.xml" << xml << "" << "" << "refused: it is not valid UTF-8 and declares no other encoding";
        QTest::newRow("XML, Latin-1 declared UTF-8")
            << "latin1-declared-utf8.xml" << xml << "" << "" << "refused: it declares the encoding \"UTF-8\" but";
        QTest::newRow("XML, unknown encoding")
            << "unknown-encoding.xml" << xml << "" << "" << "refused: it declares the encoding \"x-unknown-42\"";
        QTest::newRow("XML, UTF-16LE with mark") << "utf16le-bom.xml" << xml << zoe << "UTF-16LE" << "";
        QTest::newRow("XML, UTF-16BE without mark") << "utf16be-nobom.xml" << xml << zoe << "UTF-16BE" << "";
        // The declaration says UTF-16 but the bytes are 8-bit, so the declaration is ignored and
        // the text read as UTF-8.
        QTest::newRow("XML, UTF-16 declared in UTF-8 bytes") << "utf16-declared-8bit.xml" << xml << zoe << "UTF-8" << "";
        QTest::newRow("XML, document type with blanks") << "doctype-spaces.xml" << xml << zoe << "UTF-8" << "";
        QTest::newRow("XML, internal subset") << "doctype-subset.xml" << xml << zoe << "UTF-8" << "";
        QTest::newRow("XML, other document type")
            << "doctype-other.xml" << xml << "" << "UTF-8" << "document type \"OTHER\" is not \"PARAM\"";
        // Like readXmlKeepsWhatPrecedesAnError, a broken document still yields the name read
        // before the error, and the note gives where the error is.
        QTest::newRow("XML, not well-formed") << "broken.xml" << xml << zoe << "UTF-8" << "not well-formed XML (line 8";

        QTest::newRow("JSON, UTF-8") << "utf8.json" << json << zoe << "UTF-8" << "";
        QTest::newRow("JSON, UTF-16LE with mark") << "utf16le-bom.json" << json << zoe << "UTF-16LE" << "";
        QTest::newRow("JSON, UTF-16LE without mark") << "utf16le-nobom.json" << json << zoe << "UTF-16LE" << "";
        QTest::newRow("JSON, UTF-16BE with mark") << "utf16be-bom.json" << json << zoe << "UTF-16BE" << "";
        QTest::newRow("JSON, Windows-1252") << "cp1252.json" << json << "" << "" << unknownEncoding;
        // JSON escapes can produce a NUL or a lone surrogate after decoding, so the same
        // replacement and note apply as for raw bytes.
        QTest::newRow("JSON, escaped NUL and surrogate")
            << "escapes.json" << json << zoe << "UTF-8" << "2 characters that are no valid text";
        QTest::newRow("JSON, an object") << "object.json" << json << "" << "UTF-8"
                                         << "refused: the JSON text is not an array of sections";
        QTest::newRow("JSON, cut short") << "broken.json" << json << "" << "UTF-8" << "refused: not valid JSON";
    }

    void parameterFileEncodings()
    {
        QFETCH(QString, file);
        QFETCH(int, format);
        QFETCH(QString, name);
        QFETCH(QString, encoding);
        QFETCH(QString, note);

        const ParameterFile::Reading reading =
            ParameterFile::read(ParameterFile::Format(format), KrixTest::fixture("encodings/" + file));
        // A missing section or key gives an empty QVariant, whose string is empty, matching rows
        // where nothing is read.
        QCOMPARE(reading.sections.value("PATIENT").value("Nom").toString(), name);
        QCOMPARE(reading.encoding, encoding);
        if (note.isEmpty())
            QCOMPARE(reading.note(), QString());
        else
            QVERIFY2(reading.note().startsWith(note), qPrintable(reading.note()));
        // Nothing that no text may hold gets through.
        const QString prenom = reading.sections.value("PATIENT").value("Prenom").toString();
        // The surrogate loop rejects paired surrogates too, so no fixture name may hold a
        // character outside the Basic Multilingual Plane.
        QCOMPARE(prenom.contains(QChar(0)), false);
        for (const QChar c : prenom + name)
            QVERIFY(!c.isSurrogate());
        // Every fixture that has a Prenom must start it with 'A', so a replacement character may
        // appear later but never in front.
        if (!prenom.isEmpty())
            QCOMPARE(prenom.at(0), QChar('A'));
    }

    void replaceInvalidCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<int>("count");
        // 0xD83D followed by 0xDE00 is a valid surrogate pair and must be kept as it is.
        const QChar high(0xD83D), low(0xDE00), fffd(QChar::ReplacementCharacter);
        QTest::newRow("clean") << "abc" << "abc" << 0;
        QTest::newRow("pair kept") << QString("a") + high + low << QString("a") + high + low << 0;
        QTest::newRow("NUL") << QString::fromLatin1("a\0b", 3) << QString("a") + fffd + "b" << 1;
        QTest::newRow("high alone at end") << QString("a") + high << QString("a") + fffd << 1;
        QTest::newRow("low alone") << QString(low) + "x" << QString(fffd) + "x" << 1;
        // The first high surrogate is followed by another high one, so only it is replaced; the
        // second pairs with the low one, giving a count of 1.
        QTest::newRow("two highs then low") << QString(high) + high + low << QString(fffd) + high + low << 1;
    }

    void replaceInvalidCharacters()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(int, count);
        QString changed = text;
        // The string is changed in place and the return value is the number of characters
        // replaced.
        QCOMPARE(ParameterFile::replaceInvalidCharacters(changed), count);
        QCOMPARE(changed, expected);
    }

    void decodeUtf16_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        const QString text = QString::fromUtf8("[A]\r\nx=Zoë");
        // With no mark the bytes are taken as little-endian; the other rows show that a UTF-16
        // mark of either order and a UTF-8 mark are honoured and stripped.
        QTest::newRow("little-endian without mark") << QTextCodec::codecForName("UTF-16LE")->fromUnicode(text) << text;
        QTest::newRow("little-endian with mark")
            << QByteArray("\xff\xfe", 2) + QTextCodec::codecForName("UTF-16LE")->fromUnicode(text) << text;
        QTest::newRow("big-endian with mark")
            << QByteArray("\xfe\xff", 2) + QTextCodec::codecForName("UTF-16BE")->fromUnicode(text) << text;
        QTest::newRow("UTF-8 with mark") << QByteArray("\xef\xbb\xbf") + text.toUtf8() << text;
        // Five bytes hold two whole UTF-16 units, '[' and 'A'; the lone fifth byte is dropped.
        QTest::newRow("odd length drops the half character") << QByteArray("[\0A\0]", 5) << QString("[A");
    }

    void decodeUtf16()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        QCOMPARE(ParameterFile::decodeUtf16(bytes), expected);
    }

    void substituteVariables_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QStringList>("messages");

        // The block from "{{" to "}}" is removed from the text, and a definition may use an
        // earlier one: $second becomes $main, then red.
        QTest::newRow("definitions refer to each other")
            << "{{\r\n$main=red\r\n$second=$main\r\n}}QWidget { color: $second; }" << "QWidget { color: red; }"
            << QStringList();
        // $mainBack is substituted before $main, so it is not turned into "redBack"; the line
        // "main=x" lacks '$' and "$none" lacks '=', so both are ignored, and the later
        // "$mainBack=blue" wins.
        QTest::newRow("longer names first; a later definition replaces an earlier one; other lines ignored")
            << "a{{\r\n  $main=red  \r\n$mainBack=grey\r\n$mainBack=blue\r\nmain=x\r\n$none\r\n}}b $mainBack $main"
            << "ab blue red" << QStringList();
        // The definition line is trimmed, but the blanks inside it are kept, so the name is "$c "
        // and the value " red"; "color:$c ;" becomes "color: red;", while "$c;" is unknown and
        // reported up to the next space.
        QTest::newRow("blanks around the equals sign belong to name and value")
            << "{{\r\n$c = red\r\n}}a { color:$c ; } b { color: $c; }" << "a { color: red; } b { color: $c; }"
            << QStringList{"There is an unknown variable named $c;!"};
        // $b resolves inside $a, and $c stays as written; it is reported once for the definition
        // and once in the text, where the name runs on to include ']'.
        QTest::newRow("unknown variable inside a definition")
            << "{{\r\n$a=$b $c\r\n$b=x\r\n}}[$a]" << "[x $c]"
            << QStringList{"$a contains an unknown variable named $c!", "There is an unknown variable named $c]!"};
        // $c is reached twice, through $a directly and through $b, which is no cycle, so $a
        // becomes "red red".
        QTest::newRow("a name reintroduced without a cycle is resolved")
            << "{{\r\n$a=$c $b\r\n$b=$c\r\n$c=red\r\n}}$a" << "red red" << QStringList();
        // Without both markers in the order "{{" then "}}", the text is left untouched and nothing
        // is reported.
        QTest::newRow("no closing marker") << "{{\r\n$a=1\r\n$a" << "{{\r\n$a=1\r\n$a" << QStringList();
        QTest::newRow("no opening marker") << "$a=1\r\n}} $a" << "$a=1\r\n}} $a" << QStringList();
        QTest::newRow("closing marker first") << "}} {{\r\n$a=1\r\n" << "}} {{\r\n$a=1\r\n" << QStringList();

        QTest::newRow("cycle: a definition naming itself")
            << "{{\r\n$a=$a\r\n}}x $a" << "x $a"
            << QStringList{"$a contains an unknown variable named $a!", "There is an unknown variable named $a!"};
        QTest::newRow("cycle: a definition growing on itself")
            << "{{\r\n$a=x$a\r\n}}$a" << "x$a"
            << QStringList{"$a contains an unknown variable named $a!", "There is an unknown variable named $a!"};
        // Each definition stops where it would come back to a name already on its path, so both $a
        // and $b end as "$a", and each use is reported.
        QTest::newRow("cycle: two definitions naming each other")
            << "{{\r\n$a=$b\r\n$b=$a\r\n}}$a $b" << "$a $a"
            << QStringList{"$a contains an unknown variable named $a!", "$b contains an unknown variable named $a!",
                           "There is an unknown variable named $a!", "There is an unknown variable named $a!"};
        QTest::newRow("cycle: reached through another definition")
            << "{{\r\n$a=$b\r\n$b=$c\r\n$c=$b\r\n}}$a" << "$b"
            << QStringList{"$a contains an unknown variable named $b!", "$b contains an unknown variable named $b!",
                           "$c contains an unknown variable named $b!", "There is an unknown variable named $b!"};
    }

    void substituteVariables()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QFETCH(QStringList, messages);
        // The text is changed in place; messages reach m_messages through the reporter installed
        // in initTestCase.
        QVeltraHelper::substituteVariables(text);
        QCOMPARE(text, expected);
        QCOMPARE(m_messages, messages);
    }

    void substituteVariablesBoundsGrowth()
    {
        // Without a cycle every level doubles: $n20 would be 64 MiB characters long.
        QString text = "{{\r\n$n00=" + QString(64, 'x') + "\r\n";
        // $n00 is 64 characters long and each level doubles it, so $n10 is 64 Ki characters and
        // $n20 would be 64 Mi.
        for (int level = 1; level <= 20; ++level)
            text += QString("$n%1=$n%2$n%2\r\n").arg(level, 2, 10, QChar('0')).arg(level - 1, 2, 10, QChar('0'));
        text += "}}" + QString("$n10 ").repeated(300) + "|$n20";

        QVeltraHelper::substituteVariables(text);

        // The result must stay within 16 Mi characters; 300 uses of $n10 would need about 19.7 Mi,
        // so those uses stay unexpanded.
        QVERIFY(text.size() <= 16 * 1024 * 1024);
        QVERIFY(text.startsWith("$n10 $n10 ")); // 300 copies of the 64 KiB value would pass the limit
        QVERIFY(!text.contains("$n20"));
        // Every definition from level 11 up stops at $n10 and reports it, since expanding it there
        // would pass the limit.
        for (int level = 11; level <= 20; ++level)
            QVERIFY2(m_messages.contains(QString("$n%1 contains an unknown variable named $n10!").arg(level)),
                     qPrintable(m_messages.join('\n').left(2000)));
        QVERIFY(m_messages.contains("There is an unknown variable named $n10!"));
    }

    void unknownVariablesInALongRun()
    {
        // Each '$' of a run without spaces is reported, naming at most 256 characters
        // of what follows it rather than the whole rest of the run.
        QString text = "{{\r\n}}a " + QString(5000, '$') + " $" + QString(300, 'x') + " $end";
        // mid(6) drops the six characters of the empty block "{{\r\n}}"; nothing else may change.
        const QString expected = text.mid(6);
        QVeltraHelper::substituteVariables(text);
        QCOMPARE(text, expected);
        // 5000 messages for the dollar signs of the run, one for the x run, one for "$end".
        QCOMPARE(m_messages.size(), 5002);
        const QString named = "There is an unknown variable named %1!";
        // The first '$' of the run names 256 characters of what follows; the 5000th has only the
        // space after it, so it names just "$".
        QCOMPARE(m_messages.first(), named.arg(QString(256, '$')));
        QCOMPARE(m_messages.at(4999), named.arg("$"));
        // "$" plus 255 x's makes 256 characters, the cap, although the run holds 300.
        QCOMPARE(m_messages.at(5000), named.arg("$" + QString(255, 'x')));
        QCOMPARE(m_messages.last(), named.arg("$end"));
    }

    void longChainOfDefinitionsIsCutShort()
    {
        // Each definition of a chain is resolved along the rest of it, the pieces
        // remembering every name they went through: 400 links under 4000 uses took
        // hours. The resolution stops, reported, and what came before is kept.
        QString text = "{{\r\n$A=red\r\n$a=" + QString("$v0000 ").repeated(4000).trimmed() + "\r\n";
        // Builds the chain $v0000 through $v0399, each naming the next; $v0400 ends it with blue.
        for (int link = 0; link < 400; ++link)
            text += QString("$v%1=$v%2\r\n").arg(link, 4, 10, QChar('0')).arg(link + 1, 4, 10, QChar('0'));
        text += "$v0400=blue\r\n}}QLabel { color: $A; } QFrame { color: $a; }";

        QVeltraHelper::substituteVariables(text);

        // $A, defined before the chain, still becomes red; $a is cut short and keeps its $v
        // references.
        QVERIFY(text.startsWith("QLabel { color: red; } QFrame { color: $v"));
        const QString cut = "$a contains an unknown variable named $v";
        QVERIFY2(!m_messages.filter(cut).isEmpty(), qPrintable(m_messages.mid(0, 5).join('\n')));
    }

    void manyNamesOverAGrownText()
    {
        // Every name goes over the whole text: 3000 names after one that grew the
        // text to 15 million characters took minutes. Names past the limit stay in
        // place and are reported.
        QString text = "{{\r\n$zz00=" + QString(60, 'x') + "\r\n";
        // $zz10 doubles 60 characters ten times into 61440, and 250 uses of it give about 15.4
        // million characters.
        for (int level = 1; level <= 10; ++level)
            text += QString("$zz%1=$zz%2$zz%2\r\n").arg(level, 2, 10, QChar('0')).arg(level - 1, 2, 10, QChar('0'));
        // 3000 further names, $d0000 to $d2999, are defined after the text has grown.
        for (int name = 0; name < 3000; ++name)
            text += QString("$d%1=y\r\n").arg(name, 4, 10, QChar('0'));
        text += "}}" + QString("$zz10 ").repeated(250) + "$d0001";

        QVeltraHelper::substituteVariables(text);

        // The early uses of $zz10 are expanded, so the text begins with one full 60 Ki run of x
        // followed by a space.
        QVERIFY(text.startsWith(QString(60 * 1024, 'x') + ' '));
        QVERIFY(text.endsWith(" $d0001"));
        // $d0001 is past the limit, so it stays in place and is the only name reported.
        QCOMPARE(m_messages, QStringList{"There is an unknown variable named $d0001!"});
    }

    void defaultReporterWithoutWidgets()
    {
        // With no reporter set, messages go to a Qt warning, which ignoreMessage expects so the
        // test does not fail on it.
        QVeltraHelper::setMessageReporter({});
        QTest::ignoreMessage(QtWarningMsg, "There is an unknown variable named $x!");
        QString text = "{{\r\n}}$x";
        QVeltraHelper::substituteVariables(text);
        QCOMPARE(text, QString("$x"));
        // Puts the collecting reporter back, since later tests compare m_messages.
        initTestCase();
    }
};

// Creates a QCoreApplication without widgets, which is what defaultReporterWithoutWidgets runs
// under.
QTEST_GUILESS_MAIN(TestSectionMaps)
#include "tst_sectionmaps.moc"
