#pragma once

#include <QJsonDocument>
#include <QObject>
#include <QString>

#include "core/qveltrahelper.h"

// The practitioner who takes the images, filed under the practitioner identifier
// (which may be empty) and filled from the "DOCTOR-" keys of the command object.
class QVeltraDataDoctor : public QObject
{
    Q_OBJECT
public:
    explicit QVeltraDataDoctor(QObject* parent = nullptr);

    void clear();
    void setFromCommand(const QString& practitionerId, const QJsonDocument& command);
    void setField(const QString& section, const QString& key, const QString& value);
    QString field(const QString& section, const QString& key) const;

    QString civilite(const QString& practitionerId) const;
    QString prenom(const QString& practitionerId) const;
    QString nom(const QString& practitionerId) const;

    // "Civilite Nom Prenom": the family name before the first name.
    QString nfoName(const QString& practitionerId) const;

    const QVeltraSectionMap& sections() const { return m_sections; }

private:
    QVeltraSectionMap m_sections;
};
