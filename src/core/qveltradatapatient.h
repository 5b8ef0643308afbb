#pragma once

#include <QJsonDocument>
#include <QObject>
#include <QString>

#include "core/hostcommand.h"
#include "core/qveltrahelper.h"

namespace SectionRecord {
struct Layout;
}

// The patient whose images are being acquired, filled from the "PATIENT-" keys of
// the command object. Its data live in the section "PATIENT".
class QVeltraDataPatient : public QObject
{
    Q_OBJECT
public:
    explicit QVeltraDataPatient(QObject* parent = nullptr);

    void clear();
    void setFromCommand(const QJsonDocument& command);
    void setField(const QString& section, const QString& key, const QString& value);
    QString field(const QString& section, const QString& key) const;

    // Applies a command handed over by the host to the record and to
    // its identifier (the store's "idpatient"): the full record when the command
    // carries one, else the family name alone, else an empty record. Fields
    // are only kept for the same person; another person's record and
    // identifier are replaced as a whole (see SectionRecord::handOver).
    // The second form reads the command object first (HostCommand).
    void applyCommand(const HostCommand::Record& command, QString& identifier);
    void applyCommand(const QJsonDocument& command, QString& identifier);

    QString civilite() const;
    QString prenom() const;
    QString nom() const;

    // "Civilite Prenom Nom", single spaces even where a part is empty.
    QString nfoName() const;

    const QVeltraSectionMap& sections() const { return m_sections; }

private:
    static const SectionRecord::Layout& layout();

    QVeltraSectionMap m_sections;
};
