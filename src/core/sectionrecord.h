#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "core/hostcommand.h"
#include "core/qveltrahelper.h"

// The field rules both records share.
namespace SectionRecord {

QString field(const QVeltraSectionMap& sections, const QString& section, const QString& key);
void setField(QVeltraSectionMap& sections, const QString& section, const QString& key, const QString& value);
// Replaces the whole map with one section filled from a command's record
// fields: each of fieldNames that the command gives.
void setFromCommand(QVeltraSectionMap& sections, const QString& section, const QStringList& fieldNames,
                    const QMap<QString, QString>& commandFields);

// What a command object does to a record and its identifier when the host
// hands over. A record never keeps fields, nor an identifier, of another
// person than the one the command names.
struct HandOver
{
    enum Action {
        FromCommand, // the full record the command carries ("Nom" given)
        UpdateName,  // the same person: only the family name is set, the rest kept
        NameOnly,    // another person named by family name only: a record of that name alone
        Keep,        // the command names the current person by identifier only
        Clear,       // no name: an empty record
    };
    Action action = Clear;
    QString identifier; // the identifier the record is filed under from now on
};

// Another person is named when the family name (or a first name the command
// gives) differs from the current one, or when the command gives another
// identifier. Then the identifier is the command's, or none: it never passes
// from one person to another. A command that names nobody (neither name nor
// identifier) empties the record and drops the identifier with it.
HandOver handOver(const HostCommand::Record& command, const QString& currentId, const QString& currentFamilyName,
                  const QString& currentFirstName);

// How a record keeps its fields: the ones it takes from a command, and the
// section they are filed under (a section of its own, or the one its
// identifier names, as the practitioner's).
struct Layout
{
    QStringList fieldNames;
    QString section;
    bool filedUnderIdentifier = false;

    QString sectionFor(const QString& identifier) const { return filedUnderIdentifier ? identifier : section; }
};

// The hand-over step of a record and its identifier: decides (handOver) and
// carries it out on the record's sections.
void apply(QVeltraSectionMap& sections, const Layout& layout, const HostCommand::Record& command,
           QString& identifier);

} // namespace SectionRecord
