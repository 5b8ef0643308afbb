#pragma once

#include <QJsonDocument>
#include <QObject>
#include <QString>

#include "core/hostcommand.h"
#include "core/qveltrahelper.h"

namespace SectionRecord {
struct Layout;
}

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

    // Applies a command handed over by the host to the record and to
    // its identifier (the store's "iddoctor"): the full record when the command
    // carries one, else the family name alone, else an empty record. Fields
    // are only kept for the same person; another person's record and
    // identifier are replaced as a whole (see SectionRecord::handOver).
    // The second form reads the command object first (HostCommand).
    void applyCommand(const HostCommand::Record& command, QString& identifier);
    void applyCommand(const QJsonDocument& command, QString& identifier);

    QString civilite(const QString& practitionerId) const;
    QString prenom(const QString& practitionerId) const;
    QString nom(const QString& practitionerId) const;

    // "Civilite Nom Prenom": the family name before the first name.
    QString nfoName(const QString& practitionerId) const;

    const QVeltraSectionMap& sections() const { return m_sections; }

private:
    static const SectionRecord::Layout& layout();

    QVeltraSectionMap m_sections;
};
