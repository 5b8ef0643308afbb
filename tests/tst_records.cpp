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
        QCOMPARE(patient.sections().keys(), QStringList{"PATIENT"});
    }

    void patientNumberAndMissingParts()
    {
        QVeltraDataPatient patient;
        patient.setFromCommand(KrixTest::commandDocument({{"PATIENT-Nom", 1234}}));
        QCOMPARE(patient.nom(), QString("1234"));
        QCOMPARE(patient.civilite(), QString());
        QCOMPARE(patient.nfoName(), QString("  1234"));
    }

    void patientFromCommandReplacesEverything()
    {
        QVeltraDataPatient patient;
        patient.setFromCommand(KrixTest::commandDocument({{"PATIENT-Nom", "Doe"}, {"PATIENT-Prenom", "Jane"}}));
        patient.setField("PATIENT", "Nom", "Roe");
        QCOMPARE(patient.prenom(), QString("Jane")); // setField keeps the other fields
        QCOMPARE(patient.nom(), QString("Roe"));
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
        patient.setFromCommand(KrixTest::commandDocument({{"idpatient", "7"}}));
        QVERIFY(patient.sections().contains("PATIENT"));
        QVERIFY(patient.sections().value("PATIENT").isEmpty());
    }

    void doctorFiledUnderIdentifier()
    {
        QVeltraDataDoctor doctor;
        doctor.setFromCommand(QString(), KrixTest::commandDocument({{"DOCTOR-Nom", "House"}}));
        QCOMPARE(doctor.nom(QString()), QString("House"));

        doctor.setFromCommand("D1", KrixTest::commandDocument({{"DOCTOR-Nom", "Grey"}, {"DOCTOR-Prenom", "Meredith"},
                                                               {"DOCTOR-Civilite", "Dr"},
                                                               {"DOCTOR-EnTete", "Clinic"}}));
        QCOMPARE(doctor.sections().keys(), QStringList{"D1"}); // the first practitioner is gone
        QCOMPARE(doctor.nfoName("D1"), QString("Dr Grey Meredith"));
        QCOMPARE(doctor.field("D1", "EnTete"), QString("Clinic"));

        doctor.setField("D1", "Nom", "Shepherd");
        QCOMPARE(doctor.prenom("D1"), QString("Meredith"));
        QCOMPARE(doctor.nom("D1"), QString("Shepherd"));
        QCOMPARE(doctor.nfoName("D2"), QString("  "));
    }
};

QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
