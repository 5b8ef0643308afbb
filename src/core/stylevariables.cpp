#include "qveltrahelper.h"

#include <QHash>
#include <QVector>
#include <QtGlobal>

#include <algorithm>

namespace {

// Style variables are colours, fonts and sizes. A resolved value or style sheet this
// large can only come from definitions that feed on each other, so resolution stops
// there instead of eating memory.
constexpr int kMaxValueLength = 64 * 1024;
constexpr int kMaxSubstitutions = 10000;
constexpr int kMaxTextLength = 16 * 1024 * 1024;
// Variable names are words; a message names at most this much of what follows a '$'.
constexpr int kMaxReportedName = 256;

// What one style sheet may cost. A real sheet uses a tiny part of it; a long chain
// of definitions (each resolved along the whole chain, with the names its pieces
// came from growing at every step) or many names replaced over a grown text would
// otherwise take minutes. Past a limit, what is left is reported as unknown.
class Budget
{
public:
    void characters(qint64 count) { m_characters += count; }
    void origins(qint64 count) { m_origins += count; }
    bool spent() const { return m_characters > kMaxCharacters || m_origins > kMaxOrigins; }
    bool allows(qint64 characters) const { return m_characters + characters <= kMaxCharacters; }

private:
    static constexpr qint64 kMaxCharacters = 256 * 1024 * 1024; // scanned or copied
    static constexpr qint64 kMaxOrigins = 1024 * 1024;          // names gathered, sorted and joined
    qint64 m_characters = 0;
    qint64 m_origins = 0;
};

QVeltraHelper::MessageReporter& installedReporter()
{
    static QVeltraHelper::MessageReporter reporter;
    return reporter;
}

void report(const QString& message)
{
    const QVeltraHelper::MessageReporter& reporter = installedReporter();
    if (reporter) {
        reporter(message);
        return;
    }
    // The running module installs a message box (see the start-up); a program
    // without one reports to Qt's message handler.
    qWarning("%s", qPrintable(message));
}

QString unknownInDefinition(const QString& definition, const QString& variable)
{
    return QStringLiteral("%1 contains an unknown variable named %2!").arg(definition, variable);
}

// The set of definitions a piece of a value was copied out of, interned so that every
// character can carry it as a small number.
class Ancestries
{
public:
    int intern(QStringList names)
    {
        std::sort(names.begin(), names.end());
        names.erase(std::unique(names.begin(), names.end()), names.end());
        const QString key = names.join(QChar(0));
        const auto it = m_index.constFind(key);
        if (it != m_index.constEnd())
            return *it;
        m_sets.append(names);
        m_index.insert(key, m_sets.size() - 1);
        return m_sets.size() - 1;
    }
    const QStringList& names(int id) const { return m_sets.at(id); }

private:
    QVector<QStringList> m_sets;
    QHash<QString, int> m_index;
};

// Resolves one definition in place. Every character of the value remembers which
// definitions it was copied out of; substituting a name into text that already came
// out of that name is a cycle ($a=$b, $b=$a, or $a=x$a) and is reported like an
// unknown variable, leaving the value as far as it got.
void resolveDefinition(const QString& name, QMap<QString, QString>& definitions, Budget& budget)
{
    Ancestries ancestries;
    QString value = definitions.value(name);
    QVector<int> origin(value.size(), ancestries.intern({name}));

    for (int step = 0;; ++step) {
        const int dollar = value.indexOf(QLatin1Char('$'));
        if (dollar < 0)
            break;
        int end = dollar + 1;
        while (end < value.size() && value.at(end).isLetterOrNumber())
            ++end;
        const QString variable = value.mid(dollar, end - dollar);
        const auto found = definitions.constFind(variable);
        budget.characters(value.size());
        if (found == definitions.constEnd() || step >= kMaxSubstitutions || budget.spent()) {
            report(unknownInDefinition(name, variable));
            break;
        }
        const QString replacement = *found;

        QVector<int> starts;
        bool cycle = false;
        for (int at = value.indexOf(variable); at >= 0; at = value.indexOf(variable, at + variable.size())) {
            QStringList from;
            for (int i = at; i < at + variable.size(); ++i)
                from += ancestries.names(origin.at(i));
            if (from.contains(variable))
                cycle = true;
            starts.append(at);
            // Once for telling, once more for building below.
            budget.origins(2 * from.size());
            if (budget.spent())
                break;
        }
        const qint64 newLength = value.size() + qint64(starts.size()) * (replacement.size() - variable.size());
        if (cycle || newLength > kMaxValueLength || budget.spent()) {
            report(unknownInDefinition(name, variable));
            break;
        }

        QString nextValue;
        QVector<int> nextOrigin;
        nextValue.reserve(int(newLength));
        nextOrigin.reserve(int(newLength));
        int copied = 0;
        for (const int at : qAsConst(starts)) {
            nextValue += value.midRef(copied, at - copied);
            nextOrigin += origin.mid(copied, at - copied);
            QStringList from{variable};
            for (int i = at; i < at + variable.size(); ++i)
                from += ancestries.names(origin.at(i));
            nextValue += replacement;
            nextOrigin += QVector<int>(replacement.size(), ancestries.intern(from));
            copied = at + variable.size();
        }
        nextValue += value.midRef(copied);
        nextOrigin += origin.mid(copied);
        value = nextValue;
        origin = nextOrigin;
    }
    definitions.insert(name, value);
}

} // namespace

void QVeltraHelper::setMessageReporter(MessageReporter reporter)
{
    installedReporter() = std::move(reporter);
}

void QVeltraHelper::substituteVariables(QString& text)
{
    const int open = text.indexOf(QLatin1String("{{"));
    const int close = text.indexOf(QLatin1String("}}"));
    // A "}}" before the first "{{" encloses nothing; the sheet is left as it is.
    if (open < 0 || close < 0 || close < open)
        return;

    const QString block = text.mid(open + 2, close - open - 2);
    text.remove(open, close + 2 - open);

    QMap<QString, QString> definitions;
    const QStringList lines = block.split(QLatin1String("\r\n"));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        const int equals = line.indexOf(QLatin1Char('='));
        if (!line.startsWith(QLatin1Char('$')) || equals < 0)
            continue;
        definitions.insert(line.left(equals), line.mid(equals + 1));
    }

    Budget budget;
    const QStringList names = definitions.keys(); // ascending
    for (const QString& name : names)
        resolveDefinition(name, definitions, budget);

    // Descending, so that "$mainBack" is replaced before "$main".
    for (auto it = names.crbegin(); it != names.crend(); ++it) {
        // Counting and replacing each go over the whole text.
        if (!budget.allows(2 * qint64(text.size())))
            break; // the names left stay in place and are reported below
        budget.characters(2 * qint64(text.size()));
        const QString& value = definitions.value(*it);
        const qint64 grown = text.size() + qint64(text.count(*it)) * (value.size() - it->size());
        if (grown > kMaxTextLength)
            continue; // left in place and reported below
        text.replace(*it, value);
    }

    // A broken sheet can leave thousands of '$' with no space between them; each
    // would be reported with the whole run after it. The space is looked for once
    // per run and the name shown is cut, so the reports cost no more than the text.
    int space = -1;
    for (int dollar = text.indexOf(QLatin1Char('$')); dollar >= 0;
         dollar = text.indexOf(QLatin1Char('$'), dollar + 1)) {
        if (space < dollar)
            space = text.indexOf(QLatin1Char(' '), dollar);
        if (space < 0)
            space = text.size();
        report(QStringLiteral("There is an unknown variable named %2!")
                   .arg(text.mid(dollar, qMin(space - dollar, kMaxReportedName))));
    }
}
