/*
 * Turns a command line into the command document: an array whose first object names the program
 * from the first argument and whose second object holds the switches found. Three forms exclude
 * each other: "/close" alone, image processing when "/image_in" has a value, and otherwise
 * acquisition, which reads an optional parameter file and then the switches of the two
 * process-wide name lists and of the fixed table. A switch is "/" plus its name in any letter
 * case, and a value switch takes the next argument. The name lists must be filled before a parse,
 * or their switches are not read. findCommandValue reads a key back out of such a document, and
 * normalizeLanguage turns hexadecimal language identifiers into short codes.
 */
#include "qveltrahelper.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QPair>
#include <QVector>

#include "parameterfile.h"

namespace {

// Searches depth first. An object answers only from its own keys and never looks into nested
// values. An array tries its elements in order, and the first non-null result wins. A key whose
// JSON value is null reads as not found, so a later element can still supply the key.
QVariant searchValue(const QJsonValue& value, const QString& key)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        const auto it = object.constFind(key);
        return it == object.constEnd() ? QVariant() : it->toVariant();
    }
    if (value.isArray()) {
        for (const QJsonValue& element : value.toArray()) {
            const QVariant found = searchValue(element, key);
            if (!found.isNull())
                return found;
        }
    }
    return QVariant();
}

} // namespace

// For a parsed command [{software}, {switches}], a switch is found in the second object. An empty
// document or a top-level scalar gives an invalid QVariant.
QVariant QVeltraHelper::findCommandValue(const QJsonDocument& document, const QString& key)
{
    if (document.isArray())
        return searchValue(document.array(), key);
    if (document.isObject())
        return searchValue(document.object(), key);
    return QVariant();
}

namespace {

const QString kClose = QStringLiteral("close");
const QString kImageIn = QStringLiteral("image_in");

// Switches of the acquisition form after the two name lists, in processing order;
// true marks a value switch. "/test", "/restart" and "/output_format" come from the
// process-wide lists the start-up fills.
const QVector<QPair<QString, bool>>& acquisitionSwitches()
{
    // An entry marked true takes the next argument as its value; an entry marked false is a flag
    // stored as 1. These inserts come last in parseAcquisitionForm, so they replace any value of
    // the same key from the file or from the registered lists.
    static const QVector<QPair<QString, bool>> switches = {
        {"imaging", false},       {"twain", false},           {"pattern", false},
        {"netillo", true},        {"teethonly", false},       {"numbering", true},
        {"output_format_xml", false}, {"output_format_pdf", false},
        {"vet", false},           {"vet_cat", false},         {"vet_dog", false},
        {"vet_rabbit", false},    {"dent", false},            {"med", false},
        {"med_ent", false},       {"med_gyn", false},         {"blankstamp", false},
        {"way_up", false},        {"way_left", false},        {"way_down", false},
        {"way_right", false},     {"S1way_up", false},        {"S1way_left", false},
        {"S1way_down", false},    {"S1way_right", false},     {"S2way_up", false},
        {"S2way_left", false},    {"S2way_down", false},      {"S2way_right", false},
        {"lang", true},           {"doctor", true},           {"iddoctor", true},
        {"patient", true},        {"idpatient", true},        {"dbtype", true},
        {"image_path", true},     {"database_path", true},    {"file_to_open", true},
        {"attachment", true},     {"model_path", true},       {"user_model_path", true},
        {"oscilloscope_path", true}, {"no_8bit", true},       {"no_16bit", true},
        {"no_raw", true},         {"no_nfo", true},           {"nfo_ini", true},
        {"nfo_xml", true},        {"nfo_json", true},
    };
    return switches;
}

// Switches of the image-processing form, all value switches, in processing order.
const QStringList& imageProcessingSwitches()
{
    // Matching ignores letter case, so "/filtertreshold" matches "FilterTreshold"; the stored key
    // keeps the spelling of this list.
    static const QStringList switches = {
        "image_in", "image_out", "luminosity", "contrast", "gamma",
        "filter", "FilterSigma", "FilterTreshold", "filterwhite", "filterlevel",
    };
    return switches;
}

// Index of the first argument from args[1] to args[last] that is "/" + name in any
// letter case, or -1.
int findSwitch(const QStringList& args, const QString& name, int last)
{
    // last is capped at the final index, and index 0, the program, is never looked at. hasFlag
    // passes size - 1, but findValue passes size - 2 so that a value switch always has an argument
    // after it. For example, with {prog, /lang}, findValue gets end 0, the loop does not run, and
    // the result is -1.
    const int end = qMin(last, args.size() - 1);
    for (int i = 1; i <= end; ++i) {
        const QString& arg = args.at(i);
        // The length test comes first: "/lang" matches the name "lang", but "/language" does not.
        if (arg.size() == name.size() + 1 && arg.startsWith(QLatin1Char('/'))
            && arg.midRef(1).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool hasFlag(const QStringList& args, const QString& name)
{
    return findSwitch(args, name, args.size() - 1) >= 0;
}

// The argument after the switch; a switch in the last position has none.
bool findValue(const QStringList& args, const QString& name, QString* value)
{
    // Only the first occurrence counts, and the next argument is taken whatever it holds. "/lang
    // /twain", for example, gives lang the value "/twain".
    const int at = findSwitch(args, name, args.size() - 2);
    if (at < 0)
        return false;
    *value = args.at(at + 1);
    return true;
}

void storeValue(QJsonObject& switches, const QString& key, const QString& value)
{
    // Only "lang" is normalised: a hexadecimal identifier such as 040C is stored as "Fr". Every
    // other value is stored exactly as given.
    if (key == QLatin1String("lang"))
        switches.insert(key, QVeltraHelper::normalizeLanguage(value));
    else
        switches.insert(key, value);
}

// "Image3" and "image03" give 3, a key without a number gives 0.
QString numberedKey(const QString& prefix, const QString& key)
{
    // mid(5) drops the five letters of "Image", so IMAGES with the key Image03 becomes "IMAGES-3".
    // Two keys that yield the same number share one entry, and the one written last wins.
    return prefix + QString::number(key.mid(5).toInt(nullptr, 10));
}

void flattenNumbered(QJsonObject& switches, const QString& section, const QVeltraKeyMap& keys)
{
    const QString prefix = section + QLatin1Char('-');
    for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
        // Count is stored as a number, for example "IMAGES-Count": 2. Keys that are neither Count
        // nor Image-numbered are dropped.
        if (it.key().compare(QLatin1String("Count"), Qt::CaseInsensitive) == 0)
            switches.insert(prefix + QLatin1String("Count"), it.value().toInt());
        else if (it.key().startsWith(QLatin1String("Image"), Qt::CaseInsensitive))
            switches.insert(numberedKey(prefix, it.key()), it.value().toString());
    }
}

void flattenParameterFile(QJsonObject& switches, const QVeltraSectionMap& sections)
{
    // Section names are compared case-sensitively, so a section named "Patient" is skipped, which
    // is the case the note in readParameterFile reports. Key names in PATIENT and DOCTOR keep
    // their spelling, giving for example "PATIENT-Name".
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        const QString& name = section.key();
        const QVeltraKeyMap& keys = section.value();
        if (name == QLatin1String("PARAMETERS")) {
            for (auto it = keys.constBegin(); it != keys.constEnd(); ++it) {
                // The lang key is recognised in any case but stored under the lowercase "lang" and
                // normalised. Every other PARAMETERS key becomes a top-level switch under its own
                // spelling, always as text.
                if (it.key().compare(QLatin1String("lang"), Qt::CaseInsensitive) == 0)
                    storeValue(switches, QStringLiteral("lang"), it.value().toString());
                else
                    switches.insert(it.key(), it.value().toString());
            }
        } else if (name == QLatin1String("PATIENT") || name == QLatin1String("DOCTOR")) {
            const QString prefix = name + QLatin1Char('-');
            for (auto it = keys.constBegin(); it != keys.constEnd(); ++it)
                switches.insert(prefix + it.key(), it.value().toString());
        } else if (name == QLatin1String("IMAGES") || name == QLatin1String("AUTOFILL")) {
            flattenNumbered(switches, name, keys);
        }
    }
}

// Only the first parameter file named counts: XML, else INI, else JSON. What the
// reading has to say (a refused encoding, replaced characters) travels with the
// command, for the running instance to log.
void readParameterFile(const QStringList& args, QJsonObject& switches)
{
    QString path;
    ParameterFile::Reading reading;
    // XML is looked for first, so when both /parameterXML and /parameterINI are given, only the
    // XML file is read. The path itself is also kept as a switch.
    if (findValue(args, QStringLiteral("parameterXML"), &path)) {
        switches.insert(QStringLiteral("parameterXML"), path);
        reading = ParameterFile::read(ParameterFile::Format::Xml, path, QStringLiteral("PARAM"));
    } else if (findValue(args, QStringLiteral("parameterINI"), &path)) {
        switches.insert(QStringLiteral("parameterINI"), path);
        reading = ParameterFile::read(ParameterFile::Format::Ini, path);
    } else if (findValue(args, QStringLiteral("parameterJSON"), &path)) {
        switches.insert(QStringLiteral("parameterJSON"), path);
        reading = ParameterFile::read(ParameterFile::Format::Json, path);
    } else {
        return;
    }
    // switches holds only the path entry at this point, so an unchanged size after flattening
    // means the file added no key.
    const int before = switches.size();
    flattenParameterFile(switches, reading.sections);
    QString note = reading.note();
    // Read, but nothing of it is for us (sections misnamed, or in lower case).
    if (note.isEmpty() && switches.size() == before)
        note = QStringLiteral("nothing in it is read: none of the sections PARAMETERS, PATIENT, DOCTOR, IMAGES, "
                              "AUTOFILL holds a value");
    if (!note.isEmpty())
        switches.insert(ParameterFile::noteKey(), note);
}

QJsonObject parseAcquisitionForm(const QStringList& args)
{
    QJsonObject switches;
    QString value;
    // The file first: a switch given on the command line replaces the file's value.
    readParameterFile(args, switches);
    // Both lists are process-wide and filled by the start-up; if a parse runs before they are
    // filled, their switches are skipped.
    for (const QString& name : qAsConst(QVeltraHelper::singleValueSwitchNames())) {
        if (hasFlag(args, name))
            switches.insert(name, 1);
    }
    for (const QString& name : qAsConst(QVeltraHelper::pairValueSwitchNames())) {
        if (findValue(args, name, &value))
            switches.insert(name, value);
    }
    for (const auto& entry : acquisitionSwitches()) {
        if (entry.second) {
            if (findValue(args, entry.first, &value))
                storeValue(switches, entry.first, value);
        } else if (hasFlag(args, entry.first)) {
            switches.insert(entry.first, 1);
        }
    }
    return switches;
}

QJsonObject parseImageProcessingForm(const QStringList& args)
{
    QJsonObject switches;
    QString value;
    for (const QString& name : imageProcessingSwitches()) {
        if (findValue(args, name, &value))
            switches.insert(name, value);
    }
    return switches;
}

} // namespace

QJsonDocument QVeltraHelper::parseCommandLine(int argc, const wchar_t* const* argv)
{
    QStringList arguments;
    if (argv) {
        // qMax guards against a negative argc. A null entry becomes an empty string, so the later
        // arguments keep their positions. A null argv gives no arguments and so an empty document.
        arguments.reserve(qMax(argc, 0));
        for (int i = 0; i < argc; ++i)
            arguments.append(argv[i] ? QString::fromWCharArray(argv[i]) : QString());
    }
    return parseCommandLine(arguments);
}

QJsonDocument QVeltraHelper::parseCommandLine(const QStringList& arguments)
{
    // Without any argument the result is an empty document, not an array, so findCommandValue
    // finds nothing in it.
    if (arguments.isEmpty())
        return QJsonDocument();
    // A program started with no switches yields this one-element array.
    QJsonArray command{QJsonObject{{QStringLiteral("software"), arguments.first()}}};
    if (arguments.size() == 1)
        return QJsonDocument(command);

    QJsonObject switches;
    QString value;
    // /close wins over everything and drops every other switch. A /image_in with a value selects
    // the image-processing form, and then only that form's switches are read: with "prog /image_in
    // a.raw /twain", for example, /twain is ignored.
    if (hasFlag(arguments, kClose))
        switches.insert(kClose, 1);
    else if (findValue(arguments, kImageIn, &value))
        switches = parseImageProcessingForm(arguments);
    else
        switches = parseAcquisitionForm(arguments);
    // An object is appended even when no switch matched, so a command line with any switch
    // argument always gives two elements.
    command.append(switches);
    return QJsonDocument(command);
}

QStringList& QVeltraHelper::singleValueSwitchNames()
{
    // A function-local static: one list per process, filled by the start-up and read by every
    // parse.
    static QStringList names;
    return names;
}

QStringList& QVeltraHelper::pairValueSwitchNames()
{
    static QStringList names;
    return names;
}

QString QVeltraHelper::normalizeLanguage(const QString& text)
{
    // A text that Qt reads as a language, such as "fr_FR" or "de", is returned unchanged.
    const QLocale::Language language = QLocale(text).language();
    if (language != QLocale::AnyLanguage && language != QLocale::C)
        return text;

    // Hosts that predate locale names send a Windows language identifier in hex:
    // a primary language in the low ten bits, a region (sublanguage) above. A
    // region without a translation of its own falls back to its primary language
    // (0C0C French Canada is French); only Chinese keeps its two scripts apart.
    bool ok = false;
    // For example, "0C0C" gives 0x0C0C: primary 0x0C and region 3, so the result is "Fr". Text
    // that is not hexadecimal, or a value above 0xFFFF, gives "En".
    const uint identifier = text.toUInt(&ok, 16);
    if (!ok || identifier > 0xFFFF)
        return QStringLiteral("En");
    const uint primary = identifier & 0x3FF;
    // The region is the high six bits. 0x0404 gives region 1 and so "Zh_TW", while 0x0804 gives
    // region 2 and so "Zh_CN".
    const uint region = identifier >> 10;
    switch (primary) {
    case 0x01: return QStringLiteral("Ar");
    case 0x04:
        // Taiwan, Hong Kong, Macao and the neutral traditional form write
        // traditional characters; China, Singapore and the neutral form simplified.
        return (region == 0x01 || region == 0x03 || region == 0x05 || region == 0x1F) ? QStringLiteral("Zh_TW")
                                                                                   : QStringLiteral("Zh_CN");
    case 0x05: return QStringLiteral("Cs");
    case 0x06: return QStringLiteral("Da");
    case 0x07: return QStringLiteral("De");
    case 0x08: return QStringLiteral("El");
    case 0x0A: return QStringLiteral("Es");
    case 0x0B: return QStringLiteral("Fi");
    case 0x0C: return QStringLiteral("Fr");
    case 0x0E: return QStringLiteral("Hu");
    case 0x10: return QStringLiteral("It");
    case 0x11: return QStringLiteral("Ja");
    case 0x12: return QStringLiteral("Ko");
    case 0x13: return QStringLiteral("Nl");
    case 0x15: return QStringLiteral("Pl");
    case 0x16: return QStringLiteral("Pt");
    case 0x18: return QStringLiteral("Ro");
    case 0x19: return QStringLiteral("Ru");
    case 0x1D: return QStringLiteral("Sv");
    case 0x1E: return QStringLiteral("Th");
    case 0x1F: return QStringLiteral("Tr");
    case 0x27: return QStringLiteral("Lt");
    // Every primary language not listed above returns "En".
    default: return QStringLiteral("En");
    }
}
