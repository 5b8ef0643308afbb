/*
 * Carries out the hand-over that every record shares. handOver compares the command's name and
 * identifier with the current record and chooses an action and the identifier to use from now on.
 * apply reads the current names from the section selected by the old identifier, then writes into
 * the section selected by the new one, using the field helpers.
 */
#include "sectionrecord.h"

#include "sidecarkeys.h"

namespace SectionRecord {

namespace {
const QString kFamilyName = Sidecar::Nom;
const QString kFirstName = Sidecar::Prenom;
} // namespace

QString field(const QVeltraSectionMap& sections, const QString& section, const QString& key)
{
    // A missing section or key gives an empty string.
    return sections.value(section).value(key).toString();
}

void setField(QVeltraSectionMap& sections, const QString& section, const QString& key, const QString& value)
{
    // Copy, change and reinsert, so a missing section is created.
    QVeltraKeyMap fields = sections.value(section);
    fields.insert(key, value);
    sections.insert(section, fields);
}

void setFromCommand(QVeltraSectionMap& sections, const QString& section, const QStringList& fieldNames,
                    const QMap<QString, QString>& commandFields)
{
    // The whole map is cleared, including the section filed under a previous identifier. The
    // section is inserted even when the command gives none of the fields.
    sections.clear();
    QVeltraKeyMap fields;
    for (const QString& name : fieldNames) {
        const auto it = commandFields.constFind(name);
        if (it != commandFields.constEnd())
            fields.insert(name, *it);
    }
    sections.insert(section, fields);
}

HandOver handOver(const HostCommand::Record& command, const QString& currentId, const QString& currentFamilyName,
                  const QString& currentFirstName)
{
    const bool idGiven = command.identifier.has_value();
    // A command without an identifier counts as matching the current one.
    const bool sameId = !idGiven || *command.identifier == currentId;
    const auto fullName = command.fields.constFind(kFamilyName);

    HandOver result;
    if (fullName != command.fields.constEnd()) {
        const auto firstName = command.fields.constFind(kFirstName);
        const bool same = sameId && *fullName == currentFamilyName
            && (firstName == command.fields.constEnd() || *firstName == currentFirstName);
        result.action = HandOver::FromCommand;
        // Example: current id "A", no id in the command, family name "X" against the current "Y":
        // not the same person, so the identifier becomes empty.
        result.identifier = idGiven ? *command.identifier : same ? currentId : QString();
    } else if (command.name) {
        const bool same = sameId && *command.name == currentFamilyName;
        result.action = same ? HandOver::UpdateName : HandOver::NameOnly;
        result.identifier = idGiven ? *command.identifier : same ? currentId : QString();
    } else if (idGiven) {
        result.action = sameId ? HandOver::Keep : HandOver::Clear;
        result.identifier = *command.identifier;
    }
    return result;
}

void apply(QVeltraSectionMap& sections, const Layout& layout, const HostCommand::Record& command,
           QString& identifier)
{
    // The current section is resolved before the identifier changes. For a layout filed by
    // identifier, the new section may differ.
    const QString current = layout.sectionFor(identifier);
    const HandOver next = handOver(command, identifier, field(sections, current, kFamilyName),
                                   field(sections, current, kFirstName));
    identifier = next.identifier;
    const QString section = layout.sectionFor(identifier);
    const QString name = command.name.value_or(QString());
    switch (next.action) {
    case HandOver::FromCommand:
        setFromCommand(sections, section, layout.fieldNames, command.fields);
        break;
    case HandOver::NameOnly:
        sections.clear();
        setField(sections, section, kFamilyName, name);
        break;
    case HandOver::UpdateName:
        setField(sections, section, kFamilyName, name);
        break;
    case HandOver::Keep:
        break;
    case HandOver::Clear:
        sections.clear();
        break;
    }
}

} // namespace SectionRecord
