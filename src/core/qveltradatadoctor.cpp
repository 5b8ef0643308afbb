#include "qveltradatadoctor.h"

#include "sectionrecord.h"
#include "sidecarkeys.h"

QVeltraDataDoctor::QVeltraDataDoctor(QObject* parent) : QObject(parent) {}

void QVeltraDataDoctor::clear()
{
    m_sections.clear();
}

void QVeltraDataDoctor::setFromCommand(const QString& practitionerId, const QJsonDocument& command)
{
    static const QStringList fieldNames = {Sidecar::Civilite, Sidecar::Prenom, Sidecar::Nom, "EnTete"};
    SectionRecord::setFromCommand(m_sections, practitionerId, QStringLiteral("DOCTOR-"), fieldNames, command);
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

QString QVeltraDataDoctor::nfoName(const QString& id) const
{
    return QStringLiteral("%1 %2 %3").arg(civilite(id), nom(id), prenom(id));
}

void QVeltraDataDoctor::applyCommand(const QJsonDocument& command, QString& identifier)
{
    const SectionRecord::HandOver next = SectionRecord::handOver(
        command, {QStringLiteral("iddoctor"), QStringLiteral("DOCTOR-"), QStringLiteral("doctor")}, identifier,
        nom(identifier), prenom(identifier));
    identifier = next.identifier;
    const QString name = QVeltraHelper::findCommandValue(command, QStringLiteral("doctor")).toString();
    switch (next.action) {
    case SectionRecord::HandOver::FromCommand:
        setFromCommand(identifier, command);
        break;
    case SectionRecord::HandOver::NameOnly:
        clear();
        setField(identifier, Sidecar::Nom, name);
        break;
    case SectionRecord::HandOver::UpdateName:
        setField(identifier, Sidecar::Nom, name);
        break;
    case SectionRecord::HandOver::Keep:
        break;
    case SectionRecord::HandOver::Clear:
        clear();
        break;
    }
}
