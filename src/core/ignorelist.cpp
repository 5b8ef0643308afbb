/*
 * Matches stored ignore-list entries to units by looking in each entry for the unit name followed
 * by the separator. Matched entries are taken out of a working list, so each entry serves one unit
 * only, and what is left over names the units that are absent.
 */
#include "core/ignorelist.h"

namespace IgnoreList {

const QString separator = QStringLiteral("]-[");

bool takeEntryFor(QStringList& entries, const QString& unitName)
{
    const QString marker = unitName + separator;
    for (int i = 0; i < entries.size(); ++i) {
        if (entries.at(i).contains(marker)) {
            entries.removeAt(i);
            return true;
        }
    }
    return false;
}

QVector<ListedUnit> absentUnits(const QStringList& leftover)
{
    QVector<ListedUnit> units;
    for (const QString& entry : leftover) {
        // Splits at the first separator, e.g. "Cam]-[libx.so]-[old" gives the name "Cam"; section
        // then gives the library "libx.so".
        const int at = entry.indexOf(separator);
        if (at < 0)
            continue;
        const QString rest = entry.mid(at + separator.size());
        units.append(ListedUnit{entry.left(at), rest.section(separator, 0, 0)});
    }
    return units;
}

QStringList build(const QStringList& stored, const QVector<TreeUnit>& units)
{
    QStringList remaining = stored;
    QStringList result;
    for (const TreeUnit& unit : units) {
        if (unit.checked)
            continue;
        const QString marker = unit.name + separator;
        bool kept = false;
        for (int i = 0; i < remaining.size(); ++i) {
            if (remaining.at(i).contains(marker)) {
                // takeAt removes the entry, so a second unit with the same name cannot reuse it
                // and gets a new entry instead.
                result.append(remaining.takeAt(i));
                kept = true;
                break;
            }
        }
        if (!kept)
            result.append(marker + unit.libraryFileName);
    }
    return result;
}

} // namespace IgnoreList
