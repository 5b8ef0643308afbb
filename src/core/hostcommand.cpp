/*
 * Turns the host's command document into a HostCommand, looking up every switch through
 * QVeltraHelper::findCommandValue. A switch counts as given when its lookup is not null; texts
 * become optional strings; small tables map switch keys to orientations and head modes. The
 * patient and practitioner records are gathered in two steps. collectKeys finds the keys that
 * carry the record's prefix, and readRecord then looks each of those keys up again, so a field
 * given twice resolves the same way as any other lookup.
 */
#include "hostcommand.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>

#include "hostmode.h"
#include "parameterfile.h"
#include "qveltrahelper.h"

namespace {

// The keys starting with prefix in the objects a lookup reaches: those of the
// document itself, or of the elements of its array (and of arrays within).
void collectKeys(const QJsonValue& value, const QString& prefix, QSet<QString>& keys)
{
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
            if (it.key().startsWith(prefix))
                keys.insert(it.key());
        }
    } else if (value.isArray()) {
        // Only arrays are descended into. An object's values are not searched, so a prefixed key
        // inside an object nested in another object is not collected.
        for (const QJsonValue& element : value.toArray())
            collectKeys(element, prefix, keys);
    }
}

HostCommand::Record readRecord(const QJsonDocument& command, const QString& identifierKey, const QString& nameKey,
                               const QString& prefix)
{
    HostCommand::Record record;
    const QVariant identifier = QVeltraHelper::findCommandValue(command, identifierKey);
    if (!identifier.isNull())
        record.identifier = identifier.toString();
    const QVariant name = QVeltraHelper::findCommandValue(command, nameKey);
    if (!name.isNull())
        record.name = name.toString();

    // Each key is then looked up like any other, so that a field given twice
    // reads as the lookup of that one key reads it.
    QSet<QString> keys;
    if (command.isArray())
        collectKeys(command.array(), prefix, keys);
    else if (command.isObject())
        collectKeys(command.object(), prefix, keys);
    // A QSet has no fixed order; this does no harm, because each key fills its own map entry.
    for (const QString& key : qAsConst(keys)) {
        const QVariant value = QVeltraHelper::findCommandValue(command, key);
        if (!value.isNull())
            record.fields.insert(key.mid(prefix.size()), value.toString());
    }
    return record;
}

} // namespace

HostCommand HostCommand::parse(const QJsonDocument& command)
{
    auto find = [&command](const char* key) { return QVeltraHelper::findCommandValue(command, QLatin1String(key)); };
    auto given = [&find](const char* key) { return !find(key).isNull(); };
    auto text = [&find](const char* key) -> std::optional<QString> {
        const QVariant value = find(key);
        if (value.isNull())
            return std::nullopt;
        return value.toString();
    };

    HostCommand result;
    // [{"software": path}] alone is not valid; a second element is required. Everything else below
    // is read whatever the shape.
    result.valid = command.isArray() && command.array().size() > 1;
    // A missing "close" gives a null value, and toBool on null gives false.
    result.close = find("close").toBool();
    result.language = text("lang");

    static const struct { const char* key; Way way; } ways[] = {
        {"way_up", Way::Up}, {"way_down", Way::Down}, {"way_right", Way::Right}, {"way_left", Way::Left}};
    // Every direction given is appended in table order, so with both way_up and way_left given,
    // Left comes last and holds.
    for (const auto& w : ways) {
        if (given(w.key))
            result.ways.append(w.way);
    }

    result.imageFolder = text("image_path");
    if (given("imaging"))
        result.hostMode = HostModes::Imaging;
    // Checked after "imaging", so when both are given Twain overwrites Imaging.
    if (given("twain"))
        result.hostMode = HostModes::Twain;

    static const struct { const char* key; int mode; } headModes[] = {
        {"dent", HeadModes::Dental}, {"vet", HeadModes::Veterinary}, {"vet_cat", HeadModes::Cat},
        {"vet_dog", HeadModes::Dog}, {"vet_rabbit", HeadModes::Rabbit}};
    for (const auto& h : headModes) {
        // Later table entries overwrite earlier ones: with "dent" and "vet_dog" both given,
        // headMode ends as HeadModes::Dog.
        if (given(h.key))
            result.headMode = h.mode;
    }

    result.restart = given("restart");
    result.outputFormat = text("output_format");

    result.parameterFileNote = QVeltraHelper::findCommandValue(command, ParameterFile::noteKey()).toString();
    // Tried in the order XML, INI, JSON, and the first non-empty name wins. When none is given,
    // parameterFile stays empty.
    for (const char* key : {"parameterXML", "parameterINI", "parameterJSON"}) {
        result.parameterFile = find(key).toString();
        if (!result.parameterFile.isEmpty())
            break;
    }

    result.patient = readRecord(command, QStringLiteral("idpatient"), QStringLiteral("patient"),
                                QStringLiteral("PATIENT-"));
    result.practitioner = readRecord(command, QStringLiteral("iddoctor"), QStringLiteral("doctor"),
                                     QStringLiteral("DOCTOR-"));
    return result;
}

HostCommand HostCommand::parse(const QString& json)
{
    // fromJson gives a null document for text that is not JSON. That document is neither an array
    // nor an object, so valid stays false and the records stay empty.
    return parse(QJsonDocument::fromJson(json.toUtf8()));
}
