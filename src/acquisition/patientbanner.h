#pragma once

#include <QCoreApplication>
#include <QString>

class QVeltraDataPatient;

// Who the next image is filed under, in words for the main window: the
// patient's name as the host wrote it and the host's identifier. The window
// is frameless, so the name goes both into a row of its own and into the
// title that the task bar shows.
//
// Host texts may carry line breaks or other control characters: the banner is
// one line whatever they hold.
class PatientBanner
{
    Q_DECLARE_TR_FUNCTIONS(PatientBanner)
public:
    static PatientBanner of(const QVeltraDataPatient& patient, const QString& identifier);

    // Form of address, first names and family name, in that order, those
    // the host gave.
    QString name;
    QString identifier;
    QString birthDate;

    bool isEmpty() const { return name.isEmpty() && identifier.isEmpty(); }
    // The row: the name and the identifier, or the words for no patient.
    QString line() const;
    // The row's tool tip: one field a line.
    QString details() const;
    // The window's title: the row, then the program's name.
    QString windowTitle(const QString& application) const;

    // A host text made one line: control characters become spaces, runs of
    // spaces one.
    static QString oneLine(const QString& text);
};
