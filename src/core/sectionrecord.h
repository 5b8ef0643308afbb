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

// What a command object does to a record and its identifier when the host
// hands over. A record never keeps fields, nor an identifier, of another
// person than the one the command names.
struct HandOver
{
    enum Action {
        FromCommand, // the full record the command carries (prefix + "Nom" given)
        UpdateName,  // the same person: only the family name is set, the rest kept
        NameOnly,    // another person named by family name only: a record of that name alone
        Keep,        // the command names the current person by identifier only
        Clear,       // no name: an empty record
    };
    Action action = Clear;
    QString identifier; // the identifier the record is filed under from now on
};

// The keys a record is named by in the command object.
struct HandOverKeys
{
    QString identifier; // "idpatient", "iddoctor"
    QString prefix;     // "PATIENT-", "DOCTOR-"
    QString name;       // "patient", "doctor": the family name on its own
};

// Another person is named when the family name (or a first name the command
// gives) differs from the current one, or when the command gives another
// identifier. Then the identifier is the command's, or none: it never passes
// from one person to another. A command that names nobody (neither name nor
// identifier) empties the record and drops the identifier with it.
HandOver handOver(const QJsonDocument& command, const HandOverKeys& keys, const QString& currentId,
                  const QString& currentFamilyName, const QString& currentFirstName);

} // namespace SectionRecord
