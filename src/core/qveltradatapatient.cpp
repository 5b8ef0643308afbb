#include "qveltradatapatient.h"

#include "sectionrecord.h"

namespace {
const QString kSection = QStringLiteral("PATIENT");
}

QVeltraDataPatient::QVeltraDataPatient(QObject* parent) : QObject(parent) {}

void QVeltraDataPatient::clear()
{
    m_sections.clear();
}

const SectionRecord::Layout& QVeltraDataPatient::layout()
{
    static const SectionRecord::Layout shape{
        {"Civilite", "Prenom", "Nom", "Prenom2", "DateNaissance", "Adresse1", "Adresse2", "Adresse3", "CodePostal",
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

QString QVeltraDataPatient::civilite() const { return field(kSection, QStringLiteral("Civilite")); }
QString QVeltraDataPatient::prenom() const { return field(kSection, QStringLiteral("Prenom")); }
QString QVeltraDataPatient::nom() const { return field(kSection, QStringLiteral("Nom")); }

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
