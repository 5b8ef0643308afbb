#include "studykey.h"

#include "core/sidecarkeys.h"

#include <QStringList>

namespace StudyKey {

QUuid study(const QVeltraSectionMap& sections)
{
    const QVeltraKeyMap acquisition = sections.value(Sidecar::Acquisition);
    const QUuid session(acquisition.value(Sidecar::Session).toString().trimmed());
    if (session.isNull())
        return QUuid();
    const QVeltraKeyMap patient = sections.value(Sidecar::Patient);
    const QString id = patient.value(Sidecar::Id).toString().trimmed();
    if (!id.isEmpty())
        return QUuid::createUuidV5(session, id.toUtf8());
    // Patients without an identifier have a namespace of their own: no
    // identity can then name the study of a patient with an identifier. The
    // parts are joined by a line break, which no sidecar value holds.
    const QUuid withoutId = QUuid::createUuidV5(session, QByteArrayLiteral("patient without identifier"));
    QStringList identity;
    for (QLatin1String key : {Sidecar::Nom, Sidecar::Prenom, Sidecar::Prenom2, Sidecar::Civilite, Sidecar::Name,
                              Sidecar::DateNaissance})
        identity << patient.value(key).toString().trimmed();
    return QUuid::createUuidV5(withoutId, identity.join(QLatin1Char('\n')).toUtf8());
}

} // namespace StudyKey
