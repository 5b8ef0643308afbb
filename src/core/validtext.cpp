/*
 * Replaces every NUL and every unpaired UTF-16 surrogate with U+FFFD, in place and one unit for
 * one unit, so a text's length and indices never change. The map overload runs that over each
 * section name, key name and string value, builds a fresh map from the results, and puts it in
 * place of the old one only when at least one unit was replaced.
 */
#include "core/validtext.h"

namespace ValidText {

int replaceInvalid(QString& text)
{
    int replaced = 0;
    const int size = text.size();
    QChar* data = nullptr;
    for (int i = 0; i < size; ++i) {
        const ushort unit = text.at(i).unicode();
        bool valid = unit != 0;
        if (QChar::isHighSurrogate(unit)) {
            // A high surrogate at the end, or one followed by anything but a low surrogate, is
            // replaced alone; the unit after it is checked on the next pass. For example, D800 'A'
            // becomes FFFD 'A' with a count of 1.
            valid = i + 1 < size && QChar::isLowSurrogate(text.at(i + 1).unicode());
            if (valid) {
                ++i; // the pair is one character
                continue;
            }
        } else if (QChar::isLowSurrogate(unit)) {
            valid = false; // no high surrogate before it, else it was skipped above
        }
        if (!valid) {
            if (!data)
                data = text.data(); // detaches once, only when something is wrong
            data[i] = QChar(QChar::ReplacementCharacter);
            ++replaced;
        }
    }
    return replaced;
}

int replaceInvalid(QVeltraSectionMap& sections)
{
    int replaced = 0;
    QVeltraSectionMap cleaned;
    for (auto section = sections.begin(); section != sections.end(); ++section) {
        QString sectionName = section.key();
        replaced += replaceInvalid(sectionName);
        QVeltraKeyMap keys;
        for (auto key = section.value().begin(); key != section.value().end(); ++key) {
            QString keyName = key.key();
            replaced += replaceInvalid(keyName);
            QVariant value = key.value();
            if (value.type() == QVariant::String) {
                QString text = value.toString();
                // The variant is reassigned only when something changed, so an untouched value
                // keeps its original variant.
                if (const int n = replaceInvalid(text)) {
                    replaced += n;
                    value = text;
                }
            }
            keys.insert(keyName, value);
        }
        // Names that become equal after the replacement merge, later entries winning.
        QVeltraKeyMap& target = cleaned[sectionName];
        for (auto key = keys.begin(); key != keys.end(); ++key)
            target.insert(key.key(), key.value());
    }
    // With nothing replaced, the caller's map is left as it was and the rebuilt copy is dropped.
    if (replaced)
        sections = cleaned;
    return replaced;
}

} // namespace ValidText
