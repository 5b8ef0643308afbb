/*
 * Keeps practitioner records in a section map keyed by practitioner identifier and fills them from
 * the host's command object. Each reader and writer forwards to SectionRecord with the shared
 * static layout. The JSON forms first turn the command into its practitioner record through
 * HostCommand::parse.
 */
#include "qveltradatadoctor.h"

#include "sectionrecord.h"
#include "sidecarkeys.h"

QVeltraDataDoctor::QVeltraDataDoctor(QObject* parent) : QObject(parent) {}

void QVeltraDataDoctor::clear()
{
    m_sections.clear();
}

// Built once, on the first call. Its field names are the ones setFromCommand hands on with the
// command's practitioner fields.
const SectionRecord::Layout& QVeltraDataDoctor::layout()
{
    static const SectionRecord::Layout shape{{Sidecar::Civilite, Sidecar::Prenom, Sidecar::Nom, "EnTete"}, QString(), true};
    return shape;
}

void QVeltraDataDoctor::setFromCommand(const QString& practitionerId, const QJsonDocument& command)
{
    SectionRecord::setFromCommand(m_sections, practitionerId, layout().fieldNames,
                                  HostCommand::parse(command).practitioner.fields);
}

void QVeltraDataDoctor::setField(const QString& section, const QString& key, const QString& value)
{
    SectionRecord::setField(m_sections, section, key, value);
}

QString QVeltraDataDoctor::field(const QString& section, const QString& key) const
{
    return SectionRecord::field(m_sections, section, key);
}

QString QVeltraDataDoctor::civilite(const QString& id) const { return field(id, Sidecar::Civilite); }
QString QVeltraDataDoctor::prenom(const QString& id) const { return field(id, Sidecar::Prenom); }
QString QVeltraDataDoctor::nom(const QString& id) const { return field(id, Sidecar::Nom); }

// An empty field still leaves its space: civilite "Dr", nom "X" and an empty prenom give "Dr X ".
QString QVeltraDataDoctor::nfoName(const QString& id) const
{
    return QStringLiteral("%1 %2 %3").arg(civilite(id), nom(id), prenom(id));
}

void QVeltraDataDoctor::applyCommand(const HostCommand::Record& command, QString& identifier)
{
    SectionRecord::apply(m_sections, layout(), command, identifier);
}

void QVeltraDataDoctor::applyCommand(const QJsonDocument& command, QString& identifier)
{
    applyCommand(HostCommand::parse(command).practitioner, identifier);
}
