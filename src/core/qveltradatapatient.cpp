/*
 * Holds the patient record in a section map and fills it from the host's command object. Field
 * access and command application go through SectionRecord, using a static layout whose section is
 * kSection. The named accessors take no identifier and read only that section, while setField may
 * write any section.
 */
#include "qveltradatapatient.h"

#include "sectionrecord.h"
#include "sidecarkeys.h"

namespace {
// Named like the sidecar's section, whose fields the module copies from here
// with DICOM on.
constexpr QLatin1String kSection = Sidecar::Patient;
}

QVeltraDataPatient::QVeltraDataPatient(QObject* parent) : QObject(parent) {}

void QVeltraDataPatient::clear()
{
    m_sections.clear();
}

// Sixteen field names for the one section, built once. setFromCommand hands these names on
// together with the command's patient fields.
const SectionRecord::Layout& QVeltraDataPatient::layout()
{
    static const SectionRecord::Layout shape{
        {Sidecar::Civilite, Sidecar::Prenom, Sidecar::Nom, Sidecar::Prenom2, Sidecar::DateNaissance, "Adresse1", "Adresse2", "Adresse3", "CodePostal",
         "Ville", "State", "Pays", "Telephone1", "Telephone2", "EMail", "Comment"},
        kSection};
    return shape;
}

void QVeltraDataPatient::setFromCommand(const QJsonDocument& command)
{
    SectionRecord::setFromCommand(m_sections, kSection, layout().fieldNames, HostCommand::parse(command).patient.fields);
}

void QVeltraDataPatient::setField(const QString& section, const QString& key, const QString& value)
{
    SectionRecord::setField(m_sections, section, key, value);
}

QString QVeltraDataPatient::field(const QString& section, const QString& key) const
{
    return SectionRecord::field(m_sections, section, key);
}

QString QVeltraDataPatient::civilite() const { return field(kSection, Sidecar::Civilite); }
QString QVeltraDataPatient::prenom() const { return field(kSection, Sidecar::Prenom); }
QString QVeltraDataPatient::nom() const { return field(kSection, Sidecar::Nom); }

// Unlike the practitioner's name, the first name comes before the family name here: civilite "M",
// prenom "A" and nom "B" give "M A B".
QString QVeltraDataPatient::nfoName() const
{
    return QStringLiteral("%1 %2 %3").arg(civilite(), prenom(), nom());
}

void QVeltraDataPatient::applyCommand(const HostCommand::Record& command, QString& identifier)
{
    SectionRecord::apply(m_sections, layout(), command, identifier);
}

void QVeltraDataPatient::applyCommand(const QJsonDocument& command, QString& identifier)
{
    applyCommand(HostCommand::parse(command).patient, identifier);
}
