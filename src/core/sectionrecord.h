#pragma once

#include <QJsonDocument>
#include <QString>
#include <QStringList>

#include "core/qveltrahelper.h"

// The field rules both records share.
namespace SectionRecord {

QString field(const QVeltraSectionMap& sections, const QString& section, const QString& key);
void setField(QVeltraSectionMap& sections, const QString& section, const QString& key, const QString& value);
// Replaces the whole map with one section filled from the command object: for each
// field name f, the key prefix + f when it holds a non-null value, as text.
void setFromCommand(QVeltraSectionMap& sections, const QString& section, const QString& prefix,
                    const QStringList& fieldNames, const QJsonDocument& command);

} // namespace SectionRecord
