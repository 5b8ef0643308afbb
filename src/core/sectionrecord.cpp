#include "sectionrecord.h"

namespace SectionRecord {

QString field(const QVeltraSectionMap& sections, const QString& section, const QString& key)
{
    return sections.value(section).value(key).toString();
}

void setField(QVeltraSectionMap& sections, const QString& section, const QString& key, const QString& value)
{
    QVeltraKeyMap fields = sections.value(section);
    fields.insert(key, value);
    sections.insert(section, fields);
}

void setFromCommand(QVeltraSectionMap& sections, const QString& section, const QString& prefix,
                    const QStringList& fieldNames, const QJsonDocument& command)
{
    sections.clear();
    QVeltraKeyMap fields;
    for (const QString& name : fieldNames) {
        const QVariant value = QVeltraHelper::findCommandValue(command, prefix + name);
        if (!value.isNull())
            fields.insert(name, value.toString());
    }
    sections.insert(section, fields);
}

HandOver handOver(const QJsonDocument& command, const HandOverKeys& keys, const QString& currentId,
                  const QString& currentFamilyName, const QString& currentFirstName)
{
    auto find = [&command](const QString& key) { return QVeltraHelper::findCommandValue(command, key); };
    const QVariant id = find(keys.identifier);
    const QVariant fullName = find(keys.prefix + QStringLiteral("Nom"));
    const QVariant name = find(keys.name);
    const bool idGiven = !id.isNull();
    const bool sameId = !idGiven || id.toString() == currentId;

    HandOver result;
    if (!fullName.isNull()) {
        const QVariant firstName = find(keys.prefix + QStringLiteral("Prenom"));
        const bool same = sameId && fullName.toString() == currentFamilyName
            && (firstName.isNull() || firstName.toString() == currentFirstName);
        result.action = HandOver::FromCommand;
        result.identifier = idGiven ? id.toString() : same ? currentId : QString();
    } else if (!name.isNull()) {
        const bool same = sameId && name.toString() == currentFamilyName;
        result.action = same ? HandOver::UpdateName : HandOver::NameOnly;
        result.identifier = idGiven ? id.toString() : same ? currentId : QString();
    } else if (idGiven) {
        result.action = sameId ? HandOver::Keep : HandOver::Clear;
        result.identifier = id.toString();
    }
    return result;
}

} // namespace SectionRecord
