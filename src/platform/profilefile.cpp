#include "profilefile.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>

#include <limits>

namespace ProfileFile {
namespace {

QStringList readLines(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    // A profile file is a few lines; refuse to slurp something that is not one.
    if (f.size() > 1024 * 1024)
        return {};
    QTextStream in(&f);
    in.setCodec("UTF-8");
    QStringList lines;
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

bool isSectionLine(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.contains(QLatin1Char(']'));
}

QString sectionName(const QString& trimmed)
{
    return trimmed.mid(1, trimmed.indexOf(QLatin1Char(']')) - 1).trimmed();
}

// Index of the section header line, or -1.
int findSection(const QStringList& lines, const QString& section)
{
    for (int i = 0; i < lines.size(); ++i) {
        const QString t = lines.at(i).trimmed();
        if (isSectionLine(t) && sectionName(t).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Index of the key line inside the section that starts at header, or -1; end
// receives the index after the section's last line.
int findKey(const QStringList& lines, int header, const QString& key, int* end)
{
    int i = header + 1;
    int found = -1;
    for (; i < lines.size(); ++i) {
        const QString t = lines.at(i).trimmed();
        if (isSectionLine(t))
            break;
        const int eq = t.indexOf(QLatin1Char('='));
        if (found < 0 && eq > 0 && t.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            found = i;
    }
    if (end)
        *end = i;
    return found;
}

} // namespace

QString readString(const QString& file, const QString& section, const QString& key, bool* found)
{
    const QStringList lines = readLines(file);
    const int header = findSection(lines, section);
    const int line = header < 0 ? -1 : findKey(lines, header, key, nullptr);
    if (found)
        *found = line >= 0;
    if (line < 0)
        return QString();
    const QString t = lines.at(line).trimmed();
    return t.mid(t.indexOf(QLatin1Char('=')) + 1).trimmed();
}

int profileIntFromText(const QString& text)
{
    // Leading decimal digits after optional blanks and sign; a negative value
    // reads as 0, as the profile functions document.
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('-') || t[i] == QLatin1Char('+'))) {
        negative = t[i] == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'); ++i)
        value = qMin<qint64>(value * 10 + (t[i].unicode() - '0'), std::numeric_limits<int>::max());
    return negative ? 0 : static_cast<int>(value);
}

int readInt(const QString& file, const QString& section, const QString& key, int defaultValue)
{
    bool found = false;
    const QString text = readString(file, section, key, &found);
    return found ? profileIntFromText(text) : defaultValue;
}

bool writeString(const QString& file, const QString& section, const QString& key, const QString& value)
{
    if (file.isEmpty())
        return false;
    QStringList lines = readLines(file);
    const QString keyLine = key + QLatin1Char('=') + value;
    const int header = findSection(lines, section);
    if (header < 0) {
        lines << QLatin1Char('[') + section + QLatin1Char(']') << keyLine;
    } else {
        int end = 0;
        const int line = findKey(lines, header, key, &end);
        if (line >= 0)
            lines[line] = keyLine;
        else
            lines.insert(end, keyLine);
    }
    // Written whole to a temporary file and renamed, so a crash never leaves half a file.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QTextStream stream(&out);
    stream.setCodec("UTF-8");
    for (const QString& l : qAsConst(lines))
        stream << l << '\n';
    stream.flush();
    return out.commit();
}

} // namespace ProfileFile
