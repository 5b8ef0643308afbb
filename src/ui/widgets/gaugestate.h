#pragma once

#include <QCoreApplication>
#include <QFont>
#include <QString>
#include <QStringList>

#include "core/hardwarestatus.h"
#include "ui/widgets/circlestatusdisplay.h"

// What the gauge says in words, and what it keeps of the last image.
//
// A status alone does not tell the two things an assistant must know after a
// sensor fault: whether the image just taken was stored (then nobody needs to
// expose the patient again), or whether an exposure was under way and its
// image never arrived (then it must be taken again). This model remembers both
// and turns them into a short phrase and into changes of the status table's
// display. It paints nothing, so every sequence can be checked on its own.
class GaugeState
{
    Q_DECLARE_TR_FUNCTIONS(GaugeState)

public:
    enum class Word {
        Starting,
        DetectingSensor,
        NoSensor,
        NoDiskSpace,
        SensorFound,
        SensorChanged,
        Setup,
        PleaseWait,
        SensorErrorRestarting,
        SensorNotResponding,
        PreparingSensor,
        ReadyExpose,
        Acquiring,
        StoringImage,
        ImageStored,
        ImageStoredReady,
        ImageStoredRestarting,
        ImageStoredNoSensor,
        ExposureLost,
    };

    // Takes a status in and returns what the gauge is to show for it: the
    // status table's entry, except that a sensor fault after a stored image
    // keeps the image's dose and reads as a wait (hourglass, yellow) instead of
    // an alarm. `firstErrorSeen` is the table's first-error flag.
    CircleStatusDisplay status(hardwareStatus status, bool firstErrorSeen);

    // The dose of an image just stored is on the gauge. When a sensor fault
    // came in between the image's arrival and its storing, the returned display
    // (listed) turns the fault's alarm into the wait of a stored image.
    CircleStatusDisplay imageStored();

    // A deliberate action of the user (double click, setup, a new hand-over):
    // the stored image and a lost exposure are no longer news. `takeDoseOff` is
    // set when a stored image's dose was shown; the returned display (listed
    // when anything changes) gives a fault back its own icon and colour.
    CircleStatusDisplay clear(bool* takeDoseOff = nullptr);

    Word word() const;
    bool storedImageShown() const { return m_stored; }
    bool exposureLost() const { return m_lost; }
    hardwareStatus lastStatus() const { return m_status; }

    // The phrase of a word in the current language.
    static QString text(Word word);

private:
    hardwareStatus m_status = Unknown;
    Word m_plain = Word::Starting; // the word of the last status that has one
    bool m_stored = false;         // a stored image's dose is on the gauge
    bool m_exposure = false;       // an exposure began after the last stored image
    bool m_lost = false;           // that exposure ended in a fault, without image
    bool m_restarting = false;     // a fault came after the stored image
};

// The phrase laid out for a line `width` wide: at `font`'s pixel size when it
// fits, else on two lines when `maxLines` allows (split at the dash, or at the
// space nearest the middle), else smaller down to `minPixelSize`, and elided
// only when even that is too wide. `font` leaves with the size chosen.
QStringList fitGaugeWord(const QString& text, qreal width, QFont& font, int minPixelSize, int maxLines = 2);
