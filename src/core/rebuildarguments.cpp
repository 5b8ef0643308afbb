/*
 * Turns a RebuildArguments into the rebuild tool's command line, finds the tool next to the
 * module, and keeps an NFT sidecar's section map under the size the tool accepts. toList emits a
 * fixed order of switches: the filter block that plainRebuild selects, then preview, thumbnail,
 * output codes, language, paths, correction flags and rotation. SidecarLimits::fit first cuts
 * record fields and the short values the tool reads to maxRecordField. It then measures the text
 * with nftBytes and, while it is still too large, shortens long non-essential values, removes
 * whole non-essential keys, and finally drops sections with overlong names. It logs at most
 * kMaxNotes messages plus one summary line.
 */
#include "rebuildarguments.h"

#include <QFileInfo>

#include <algorithm>

#include "core/qveltrahelper.h"
#include "core/hostmode.h"
#include "core/sidecarkeys.h"
#include "platform/platform.h"

namespace {

QString number(int value)
{
    return QString::number(value);
}

} // namespace

bool RebuildArguments::plainRebuild() const
{
    // Imaging mode always gets "/rb". Otherwise "/rb" is used only when gamma, brightness,
    // contrast and filter level are all at their neutral values; filterValue is not looked at. For
    // example, gamma 100 with brightness 5 gives "/rf" with all five values.
    return hostMode == HostModes::Imaging
        || (gamma == 100 && brightness == 0 && contrast == 0 && filterLevel == 0);
}

QString RebuildArguments::language() const
{
    // Order of precedence: the host's override, then the saved GUI language, then "en".
    if (!languageOverride.isEmpty())
        return languageOverride;
    if (!savedLanguage.isEmpty())
        return savedLanguage;
    return QStringLiteral("en");
}

QString RebuildArguments::rotationAngle(int orientation)
{
    // Both "none" (0) and "up" (1) give "0", so "/Rotate 0" is still sent for them; only an
    // out-of-range value leaves "/Rotate" out.
    switch (orientation) {
    case 0: // none
    case 1: // up
        return QStringLiteral("0");
    case 2: // down
        return QStringLiteral("180");
    case 3: // left
        return QStringLiteral("90");
    case 4: // right
        return QStringLiteral("-90");
    default:
        return QString();
    }
}

QStringList RebuildArguments::toList() const
{
    QStringList args;
    // Example for a plain rebuild with thumbnails hidden: "/rb /P2 /Tx -1 /Ty -1 /OutB …". Each
    // value directly follows its switch.
    if (plainRebuild()) {
        args << QStringLiteral("/rb");
    } else {
        args << QStringLiteral("/rf") << QStringLiteral("/G") << number(gamma) << QStringLiteral("/L")
             << number(brightness) << QStringLiteral("/C") << number(contrast) << QStringLiteral("/V")
             << number(filterLevel) << QStringLiteral("/F") << number(filterValue);
    }
    // Sent on every call, whatever the settings.
    args << QStringLiteral("/P2");
    if (showPreview)
        args << QStringLiteral("/PW");
    // When thumbnails are hidden, the switches are still sent, with -1 for both coordinates in
    // place of the stored position.
    if (showThumbnails)
        args << QStringLiteral("/Tx") << number(thumbnailX) << QStringLiteral("/Ty") << number(thumbnailY);
    else
        args << QStringLiteral("/Tx") << QStringLiteral("-1") << QStringLiteral("/Ty") << QStringLiteral("-1");
    args << QStringLiteral("/OutB") << number(outBin) << QStringLiteral("/OutR") << number(outRaw)
         << QStringLiteral("/Out8") << number(out8) << QStringLiteral("/Out16") << number(out16)
         << QStringLiteral("/OutN") << number(outNfo);
    if (outDicom != 0)
        args << QStringLiteral("/OutD") << number(outDicom);
    args << QStringLiteral("/Lang") << language();
    // Both paths are sent even when empty, as an empty argument after the switch.
    args << QStringLiteral("/N") << nftPath;
    args << QStringLiteral("/CF") << calibrationFolder;
    if (subtractDark)
        args << QStringLiteral("/DARK");
    if (applyFFC)
        args << QStringLiteral("/FFC");
    if (correctDeads)
        args << QStringLiteral("/DEAD");
    if (applyMedian)
        args << QStringLiteral("/MEDIAN");
    const QString angle = rotationAngle(orientation);
    if (!angle.isEmpty())
        args << QStringLiteral("/Rotate") << angle;
    if (adjustFFC)
        args << QStringLiteral("/NRGY");
    if (blur)
        args << QStringLiteral("/BLUR");
    return args;
}

QString RebuildArguments::toolPath()
{
    // Resolves the platform's tool file name against the base directory. A missing path or a
    // directory there gives an empty string.
    const QFileInfo tool(QVeltraHelper::baseDirectory().absoluteFilePath(Platform::rebuildToolFileName()));
    return tool.isFile() ? tool.absoluteFilePath() : QString();
}

namespace SidecarLimits {

namespace {

// What the module and the rebuild tool read from a sidecar: never removed.
bool isEssential(const QString& section, const QString& key)
{
    using namespace Sidecar;
    // The essential (section, key) pairs, checked by a linear scan. Passes two and three of fit
    // skip these pairs.
    static constexpr QLatin1String kept[][2] = {
        {Acquisition, FileBin},   {Acquisition, FileBlack},   {Acquisition, Created},
        {Acquisition, Energy},    {Sensor, Type},             {Sensor, Inside},
        {InsideMeasured, Dap},    {InsideMeasured, TimeDone}, {InsideSettings, TimeSet},
        {Patient, Id},            {Patient, Name},            {Doctor, Id},
        {Doctor, Name},
    };
    for (const auto& entry : kept) {
        if (section == entry[0] && key == entry[1])
            return true;
    }
    return false;
}

// Values that are cut to maxRecordField whatever the size of the rest: the
// records' fields, and the short values the module and the tool read (which
// bounds what can never be removed). The file paths are the module's own.
bool isCappedField(const QString& section, const QString& key)
{
    // Every key of PATIENT and DOCTOR is capped, and so are the essential keys except the two file
    // paths, which may be longer than maxRecordField.
    if (section == Sidecar::Patient || section == Sidecar::Doctor)
        return true;
    return isEssential(section, key) && key != Sidecar::FileBin && key != Sidecar::FileBlack;
}

// Never between the two halves of a surrogate pair.
QString cut(const QString& text, int length)
{
    if (text.size() <= length)
        return text;
    // If the last kept unit is a high surrogate, one fewer is kept. With length 1024 and a high
    // surrogate at index 1023, the result holds 1023 units.
    if (length > 0 && text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length);
}

struct Entry
{
    QString section;
    QString key;
    // Counted in UTF-16 units, not bytes.
    int size; // characters of "key=value\r\n"
};

constexpr int kMaxNotes = 10;

} // namespace

qint64 nftBytes(const QVeltraSectionMap& sections)
{
    // "\r\n" first, "[name]\r\n" per section, "key=value\r\n" per key; two bytes a
    // character and two for the byte-order mark.
    qint64 characters = 2;
    // Each section adds "[" and "]\r\n" (4) to its name. Example: section "A" holding k=v gives 2
    // + 5 + 5 = 12 characters, so 2 + 24 = 26 bytes. A surrogate pair counts as two units,
    // matching its UTF-16 size.
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        characters += section.key().size() + 4;
        for (auto key = section->constBegin(); key != section->constEnd(); ++key)
            characters += key.key().size() + key.value().toString().size() + 3;
    }
    return 2 + 2 * characters;
}

QStringList fit(QVeltraSectionMap& sections)
{
    QStringList notes;
    int changes = 0;
    // Every change is counted, but only the first kMaxNotes texts are kept.
    auto note = [&notes, &changes](const QString& text) {
        if (++changes <= kMaxNotes)
            notes << text;
    };

    for (auto section = sections.begin(); section != sections.end(); ++section) {
        for (auto key = section->begin(); key != section->end(); ++key) {
            if (!isCappedField(section.key(), key.key()))
                continue;
            const QString value = key.value().toString();
            if (value.size() > maxRecordField) {
                key.value() = cut(value, maxRecordField);
                note(QStringLiteral("%1/%2 holds %3 characters; only the first %4 are written to the sidecar.")
                         .arg(section.key(), key.key()).arg(value.size()).arg(maxRecordField));
            }
        }
    }

    // Measured after the capping pass, so that pass's savings are already included.
    qint64 size = nftBytes(sections);
    if (size > maxBytes) {
        // Long values first: they are rarely read by anyone.
        QVector<Entry> entries;
        for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
            for (auto key = section->constBegin(); key != section->constEnd(); ++key) {
                if (!isEssential(section.key(), key.key()))
                    entries.append({section.key(), key.key(), key.key().size() + key.value().toString().size() + 3});
            }
        }
        std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.size > b.size; });
        for (const Entry& entry : qAsConst(entries)) {
            if (size <= maxBytes)
                break;
            QVariant& value = sections[entry.section][entry.key];
            const QString text = value.toString();
            if (text.size() <= maxRecordField)
                break; // sorted: no longer value follows
            const QString shorter = cut(text, maxRecordField);
            // Two bytes per UTF-16 unit removed, which keeps size in step with nftBytes without
            // measuring again.
            size -= 2 * (text.size() - shorter.size());
            value = shorter;
            note(QStringLiteral("%1/%2 holds %3 characters; only the first %4 are written to the sidecar.")
                     .arg(entry.section, entry.key).arg(text.size()).arg(maxRecordField));
        }
        // Then whole keys, the largest first, until the rest fits.
        for (const Entry& entry : qAsConst(entries)) {
            if (size <= maxBytes)
                break;
            QVeltraKeyMap& keys = sections[entry.section];
            // The value is read from the map again, so one shortened above is subtracted at its
            // new length.
            const QString text = keys.value(entry.key).toString();
            size -= 2 * (entry.key.size() + text.size() + 3);
            keys.remove(entry.key);
            note(QStringLiteral("%1/%2 is left out of the sidecar: the sidecar would be larger than %3 bytes.")
                     .arg(entry.section, entry.key).arg(maxBytes));
        }
        // Section names come from the driver too; a long one holds nothing we read.
        for (auto section = sections.begin(); size > maxBytes && section != sections.end();) {
            if (section.key().size() > maxRecordField) {
                note(QStringLiteral("A section with a name of %1 characters is left out of the sidecar.")
                         .arg(section.key().size()));
                section = sections.erase(section);
                size = nftBytes(sections);
            } else {
                ++section;
            }
        }
    }
    // Example: 13 changes give ten detailed lines and then "3 further entries … were cut or left
    // out."
    if (changes > kMaxNotes)
        notes << QStringLiteral("%1 further entries of the sidecar were cut or left out.").arg(changes - kMaxNotes);
    return notes;
}

} // namespace SidecarLimits
