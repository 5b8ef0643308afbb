/*
 * Builds the patient row shown with acquisition: each value is flattened to a single line, the
 * name is joined from title, first name, second first name and surname, and line(), details() and
 * windowTitle() format the result with fallbacks when the name or identifier is missing.
 */
#include "acquisition/patientbanner.h"

#include "core/qveltradatapatient.h"

#include <QStringList>

namespace {
const QString kPatient = QStringLiteral("PATIENT");
}

PatientBanner PatientBanner::of(const QVeltraDataPatient& patient, const QString& identifier)
{
    QStringList parts;
    // Parts that come out empty are skipped, so a patient with only a surname shows just that
    // word, with no leading or doubled spaces.
    for (const QString& part : {patient.civilite(), patient.prenom(), patient.field(kPatient, QStringLiteral("Prenom2")),
                                patient.nom()}) {
        const QString shown = oneLine(part);
        if (!shown.isEmpty())
            parts << shown;
    }
    PatientBanner banner;
    banner.name = parts.join(QLatin1Char(' '));
    banner.identifier = oneLine(identifier);
    banner.birthDate = oneLine(patient.field(kPatient, QStringLiteral("DateNaissance")));
    return banner;
}

QString PatientBanner::oneLine(const QString& text)
{
    QString line = text;
    for (QChar& c : line) {
        // Control and format characters (a right-to-left override among them)
        // would break the row or turn the text around.
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control || category == QChar::Other_Format || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    // simplified() trims both ends and collapses each run of whitespace to one space, so "A", a
    // line feed and a format character, then "B" gives "A B".
    return line.simplified();
}

QString PatientBanner::line() const
{
    if (!name.isEmpty() && !identifier.isEmpty())
        return tr("%1 · ID %2", "patient's name, then the host's identifier").arg(name, identifier);
    if (!name.isEmpty())
        return name;
    if (!identifier.isEmpty())
        return tr("ID %1", "the host's patient identifier").arg(identifier);
    return tr("no patient");
}

QString PatientBanner::details() const
{
    if (isEmpty())
        return tr("No patient has been handed over: images are filed without a patient.");
    QStringList lines;
    lines << tr("Patient: %1").arg(name.isEmpty() ? tr("(no name)") : name);
    lines << tr("ID: %1").arg(identifier.isEmpty() ? tr("(none)") : identifier);
    if (!birthDate.isEmpty())
        lines << tr("Date of birth: %1").arg(birthDate);
    return lines.join(QLatin1Char('\n'));
}

QString PatientBanner::windowTitle(const QString& application) const
{
    // The patient comes first, so it stays visible when the title is cut short.
    return QStringLiteral("%1 – %2").arg(line(), application);
}
