/*
 * Turns the argument list into a RebuildOptions by trying each argument against four kinds of
 * switch in turn: plain flags, whole-number switches, text switches, then /Rotate. A switch that
 * takes a value uses up the argument after it. Anything not understood adds a warning and leaves
 * that field at its default or earlier value, so parsing itself never fails.
 */
#include "rebuildoptions.h"

namespace {

// The whole argument must match, ignoring case: "/outb" matches "/OutB", but "/OutBx" matches
// nothing.
bool isSwitch(const QString& argument, const char* name)
{
    return argument.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

RebuildOptions RebuildOptions::parse(const QStringList& arguments, QStringList* warnings)
{
    RebuildOptions options;
    auto warn = [warnings](const QString& text) {
        if (warnings)
            warnings->append(text);
    };

    // Each entry stores its value through a pointer to member. Both /rb and /rf point at filtered,
    // so whichever comes later wins: "/rf /rb" leaves it false.
    struct Flag {
        const char* name;
        bool RebuildOptions::*field;
        bool value;
    };
    static const Flag flags[] = {
        {"/rb", &RebuildOptions::filtered, false},
        {"/rf", &RebuildOptions::filtered, true},
        {"/P2", &RebuildOptions::profile2, true},
        {"/PW", &RebuildOptions::preview, true},
        {"/DARK", &RebuildOptions::subtractDark, true},
        {"/FFC", &RebuildOptions::flatField, true},
        {"/DEAD", &RebuildOptions::deadPixels, true},
        {"/MEDIAN", &RebuildOptions::median, true},
        {"/NRGY", &RebuildOptions::energy, true},
        {"/BLUR", &RebuildOptions::blur, true},
    };
    struct Number {
        const char* name;
        int RebuildOptions::*field;
    };
    // Because names match whole, "/L" and "/Lang" never collide even though one begins the other.
    static const Number numbers[] = {
        {"/G", &RebuildOptions::gamma},
        {"/L", &RebuildOptions::brightness},
        {"/C", &RebuildOptions::contrast},
        {"/V", &RebuildOptions::filterLevel},
        {"/F", &RebuildOptions::filterValue},
        {"/Tx", &RebuildOptions::thumbnailX},
        {"/Ty", &RebuildOptions::thumbnailY},
        {"/OutB", &RebuildOptions::binCode},
        {"/OutR", &RebuildOptions::rawCode},
        {"/Out8", &RebuildOptions::eightBitCode},
        {"/Out16", &RebuildOptions::sixteenBitCode},
        {"/OutN", &RebuildOptions::nfoCode},
        {"/OutD", &RebuildOptions::dicomCode},
    };
    struct Text {
        const char* name;
        QString RebuildOptions::*field;
    };
    static const Text texts[] = {
        {"/Lang", &RebuildOptions::language},
        {"/N", &RebuildOptions::nftPath},
        {"/CF", &RebuildOptions::calibrationFolder},
    };

    // Inside the loop, i may also be moved forward past a switch's value, so each argument is read
    // at most once.
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        bool known = false;

        for (const Flag& flag : flags) {
            if (isSwitch(argument, flag.name)) {
                options.*flag.field = flag.value;
                known = true;
                break;
            }
        }
        if (known)
            continue;

        // Switches with a value take the next argument whatever it looks like:
        // paths begin with a slash on some systems, numbers with a minus sign.
        const bool hasValue = i + 1 < arguments.size();
        for (const Number& number : numbers) {
            if (isSwitch(argument, number.name)) {
                known = true;
                // Here i is not moved forward, because there is no next argument to use up.
                if (!hasValue) {
                    warn(QStringLiteral("%1 has no value").arg(argument));
                    break;
                }
                // The value is used up even when it will not parse, so a bad number is never read
                // again as a switch.
                const QString value = arguments.at(++i);
                bool ok = false;
                // The value is trimmed first, so " 12" reads as 12. On failure the field keeps
                // whatever it held.
                const int parsed = value.trimmed().toInt(&ok);
                if (ok)
                    options.*number.field = parsed;
                else
                    warn(QStringLiteral("%1 expects a whole number, not \"%2\"").arg(argument, value));
                break;
            }
        }
        if (known)
            continue;

        for (const Text& text : texts) {
            if (isSwitch(argument, text.name)) {
                known = true;
                if (hasValue)
                    options.*text.field = arguments.at(++i);
                else
                    warn(QStringLiteral("%1 has no value").arg(argument));
                break;
            }
        }
        if (known)
            continue;

        if (isSwitch(argument, "/Rotate")) {
            if (!hasValue) {
                warn(QStringLiteral("%1 has no value").arg(argument));
                continue;
            }
            const QString value = arguments.at(++i);
            bool ok = false;
            const int degrees = value.trimmed().toInt(&ok);
            // Negative multiples are wrapped into 0..3. For -90: -1 % 4 is -1, plus 4 is 3, % 4 is
            // 3. For 450: 5 % 4 is 1. A value such as 45 leaves quarterTurns as it was.
            if (ok && degrees % 90 == 0)
                options.quarterTurns = ((degrees / 90) % 4 + 4) % 4;
            else
                warn(QStringLiteral("/Rotate expects a multiple of 90 degrees, not \"%1\"; the image is not turned")
                         .arg(value));
            continue;
        }

        // This also catches stray values, such as a number given after a flag that takes none.
        warn(QStringLiteral("unknown argument \"%1\" ignored").arg(argument));
    }
    return options;
}
