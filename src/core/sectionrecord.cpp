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

} // namespace SectionRecord
