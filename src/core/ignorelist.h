#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The units the user switched off, kept in GUI/IgnoreList. Each entry is the
// unit's display name, "]-[" and the file name of the library that provides it.
// A unit is ignored when some entry contains its name followed by "]-[".
namespace IgnoreList {

extern const QString separator; // "]-["

// Removes from `entries` the first entry naming the unit and says whether there
// was one (case-sensitive).
bool takeEntryFor(QStringList& entries, const QString& unitName);

struct ListedUnit
{
    QString name;
    QString libraryFileName;
};

// Units named by the entries left over after the present units took theirs:
// the part before the first "]-[" and the part after it (up to a further
// "]-[", if any). Entries without "]-[" are dropped.
QVector<ListedUnit> absentUnits(const QStringList& leftover);

struct TreeUnit
{
    QString name;
    QString libraryFileName;
    bool checked = true; // partially checked counts as checked
};

// The list to store after the dialog: one entry per unchecked unit, in tree
// order; a unit keeps the stored entry that named it, a newly unchecked one
// gets "<name>]-[<library>". Entries for units no longer listed disappear.
QStringList build(const QStringList& stored, const QVector<TreeUnit>& units);

} // namespace IgnoreList
