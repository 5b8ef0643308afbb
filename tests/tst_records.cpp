/*
 * Tests how patient and practitioner records are filled from command documents built by
 * KrixTest::commandDocument, how setField and clear change them, and how applyCommand hands a
 * record and its identifier over to another person. Patient fields sit in one "PATIENT" section.
 * Practitioner fields are filed under the practitioner's identifier. Each hand-over row is run
 * twice: first on a patient, then on a practitioner whose command is rewritten from the patient's,
 * with its expected name reordered.
 */
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include "core/qveltradatadoctor.h"
#include "core/qveltradatapatient.h"
#include "testsupport.h"

class TestRecords : public QObject
{
    Q_OBJECT
private slots:
    // Each "PATIENT-" key loses its prefix and lands in the "PATIENT" section. nfoName joins
    // civilite, prenom and nom with single spaces.
    void patientFromCommand()
    {
        QVeltraDataPatient patient;
        patient.setFromCommand(KrixTest::commandDocument({{"PATIENT-Nom", "Doe"}, {"PATIENT-Prenom", "Jane"},
                                                          {"PATIENT-Civilite", "Mrs"}, {"PATIENT-Ville", "Lyon"},
                                                          {"PATIENT-Unknown", "x"},
                                                          {"PATIENT-EMail", QJsonValue()}}));
        QCOMPARE(patient.nom(), QString("Doe"));
        QCOMPARE(patient.prenom(), QString("Jane"));
        QCOMPARE(patient.field("PATIENT", "Ville"), QString("Lyon"));
        QCOMPARE(patient.nfoName(), QString("Mrs Jane Doe"));
        // Only the 16 known fields are taken; a JSON null is skipped.
        QCOMPARE(patient.sections().value("PATIENT").keys(), (QStringList{"Civilite", "Nom", "Prenom", "Ville"}));
        // Nothing from the command creates a section other than "PATIENT".
        QCOMPARE(patient.sections().keys(), QStringList{"PATIENT"});
    }

    void patientNumberAndMissingParts()
    {
        QVeltraDataPatient patient;
        // A JSON number is stored as its text, so 1234 reads back as "1234".
        patient.setFromCommand(KrixTest::commandDocument({{"PATIENT-Nom", 1234}}));
        QCOMPARE(patient.nom(), QString("1234"));
        QCOMPARE(patient.civilite(), QString());
        // The two separators stay when civilite and prenom are empty: "" + " " + "" + " " + "1234"
        // gives "  1234".
        QCOMPARE(patient.nfoName(), QString("  1234"));
    }

    void patientFromCommandReplacesEverything()
    {
        QVeltraDataPatient patient;
        patient.setFromCommand(KrixTest::commandDocument({{"PATIENT-Nom", "Doe"}, {"PATIENT-Prenom", "Jane"}}));
        patient.setField("PATIENT", "Nom", "Roe");
        QCOMPARE(patient.prenom(), QString("Jane")); // setField keeps the other fields
        QCOMPARE(patient.nom(), QString("Roe"));
        // Unlike setField, a second setFromCommand drops every earlier field, so the Prenom from
        // the first command is gone.
        patient.setFromCommand(KrixTest::commandDocument({{"PATIENT-Nom", "Smith"}}));
        QCOMPARE(patient.prenom(), QString());
        QCOMPARE(patient.nom(), QString("Smith"));
        patient.clear();
        QCOMPARE(patient.nom(), QString());
        QVERIFY(patient.sections().isEmpty());
    }

    void patientEmptySectionStillStored()
    {
        QVeltraDataPatient patient;
        // The command carries no "PATIENT-" key, yet the section is still created, only empty.
        patient.setFromCommand(KrixTest::commandDocument({{"idpatient", "7"}}));
        QVERIFY(patient.sections().contains("PATIENT"));
        QVERIFY(patient.sections().value("PATIENT").isEmpty());
    }

    void doctorFiledUnderIdentifier()
    {
        QVeltraDataDoctor doctor;
        // An empty identifier is a usable key of its own.
        doctor.setFromCommand(QString(), KrixTest::commandDocument({{"DOCTOR-Nom", "House"}}));
        QCOMPARE(doctor.nom(QString()), QString("House"));

        doctor.setFromCommand("D1", KrixTest::commandDocument({{"DOCTOR-Nom", "Grey"}, {"DOCTOR-Prenom", "Meredith"},
                                                               {"DOCTOR-Civilite", "Dr"},
                                                               {"DOCTOR-EnTete", "Clinic"}}));
        QCOMPARE(doctor.sections().keys(), QStringList{"D1"}); // the first practitioner is gone
        // A practitioner's name runs civilite, nom, prenom, unlike the patient's civilite, prenom,
        // nom.
        QCOMPARE(doctor.nfoName("D1"), QString("Dr Grey Meredith"));
        QCOMPARE(doctor.field("D1", "EnTete"), QString("Clinic"));

        doctor.setField("D1", "Nom", "Shepherd");
        QCOMPARE(doctor.prenom("D1"), QString("Meredith"));
        QCOMPARE(doctor.nom("D1"), QString("Shepherd"));
        // An identifier with no record still yields the two separators.
        QCOMPARE(doctor.nfoName("D2"), QString("  "));
    }

    // What a hand-over does to a record and its identifier. Fields are kept
    // only for the same person; a command naming another one (another
    // family name, first name or identifier) replaces record and identifier
    // together, so that no image pairs one person's identifier with another's
    // name (or with an empty one).
    void handOver_data()
    {
        // Each row's command is read by both the patient and the practitioner halves of handOver.
        QTest::addColumn<QJsonObject>("command");
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("name");      // "Civilite Prenom Nom"
        QTest::addColumn<QString>("birthDate"); // a field only the full record carries

        // Before each row: Mme Zoë Martin, born 1980, identifier 3.
        QTest::newRow("another family name: a record of that name alone, no identifier")
            << QJsonObject{{"patient", "Durand"}} << "" << "  Durand" << "";
        // A new family name together with a new identifier takes that identifier, but the record
        // still keeps only the name.
        QTest::newRow("another family name with its identifier")
            << QJsonObject{{"patient", "O'Brien"}, {"idpatient", "9"}} << "9" << "  O'Brien" << "";
        QTest::newRow("the same family name: the other fields stay")
            << QJsonObject{{"patient", "Martin"}} << "3" << QString::fromUtf8("Mme Zoë Martin") << "1980";
        QTest::newRow("the same name and identifier")
            << QJsonObject{{"patient", "Martin"}, {"idpatient", "3"}} << "3" << QString::fromUtf8("Mme Zoë Martin")
            << "1980";
        QTest::newRow("the same name under another identifier is another person")
            << QJsonObject{{"patient", "Martin"}, {"idpatient", "4"}} << "4" << "  Martin" << "";
        // The full record replaces every field, so Civilite and DateNaissance vanish. The same Nom
        // and Prenom still count as the same person, so identifier 3 stays.
        QTest::newRow("a full record of the same person keeps the identifier")
            << QJsonObject{{"PATIENT-Nom", "Martin"}, {"PATIENT-Prenom", QString::fromUtf8("Zoë")}} << "3"
            << QString::fromUtf8(" Zoë Martin") << "";
        QTest::newRow("a full record with another first name drops it")
            << QJsonObject{{"PATIENT-Nom", "Martin"}, {"PATIENT-Prenom", "Paul"}} << "" << " Paul Martin" << "";
        // A new identifier with no name empties the record and keeps the new identifier.
        QTest::newRow("another identifier alone: an empty record")
            << QJsonObject{{"idpatient", "5"}} << "5" << "  " << "";
        QTest::newRow("the same identifier alone keeps the record")
            << QJsonObject{{"idpatient", "3"}} << "3" << QString::fromUtf8("Mme Zoë Martin") << "1980";
        // A command with neither a name nor an identifier clears both.
        QTest::newRow("nobody named: record and identifier emptied") << QJsonObject{{"way_up", 1}} << "" << "  " << "";
    }
    void handOver()
    {
        QFETCH(QJsonObject, command);
        QVeltraDataPatient patient;
        // applyCommand takes the identifier by reference and rewrites it, so id holds the result
        // checked below.
        QString id = "3";
        patient.setFromCommand(KrixTest::commandDocument({{"PATIENT-Civilite", "Mme"},
                                                          {"PATIENT-Prenom", QString::fromUtf8("Zoë")},
                                                          {"PATIENT-Nom", "Martin"},
                                                          {"PATIENT-DateNaissance", "1980"}}));
        patient.applyCommand(KrixTest::commandDocument(command), id);
        QTEST(id, "identifier");
        QTEST(patient.nfoName(), "name");
        QTEST(patient.field("PATIENT", "DateNaissance"), "birthDate");

        // The practitioner follows the same rule, filed under its identifier.
        QJsonObject doctorCommand;
        // The practitioner's command is the patient's with keys renamed: "PATIENT-" becomes
        // "DOCTOR-", "idpatient" becomes "iddoctor" and "patient" becomes "doctor". Values are
        // unchanged.
        for (auto it = command.begin(); it != command.end(); ++it) {
            QString key = it.key();
            key.replace("PATIENT-", "DOCTOR-").replace("idpatient", "iddoctor");
            if (key == "patient")
                key = "doctor";
            if (key != "PATIENT-DateNaissance")
                doctorCommand.insert(key, it.value());
        }
        QVeltraDataDoctor doctor;
        QString doctorId = "3";
        // Filing the starting record under doctorId makes the practitioner's state match the
        // patient's before the hand-over.
        doctor.setFromCommand(doctorId, KrixTest::commandDocument({{"DOCTOR-Civilite", "Mme"},
                                                                   {"DOCTOR-Prenom", QString::fromUtf8("Zoë")},
                                                                   {"DOCTOR-Nom", "Martin"}}));
        doctor.applyCommand(KrixTest::commandDocument(doctorCommand), doctorId);
        QTEST(doctorId, "identifier");
        QFETCH(QString, name);
        const QStringList parts = name.split(' '); // civilite, prenom, nom
        // The patient's expected name is reordered to the practitioner's order. "Mme Zoë Martin"
        // becomes "Mme Martin Zoë". "  Durand" splits into "", "", "Durand" and becomes " Durand
        // ".
        QCOMPARE(doctor.nfoName(doctorId), QStringList({parts.value(0), parts.value(2), parts.value(1)}).join(' '));
        // A hand-over replaces the section rather than adding a second one next to it.
        QVERIFY(doctor.sections().size() <= 1); // never a second practitioner beside the first
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
