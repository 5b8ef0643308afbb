#include <QtTest>

#include "acquisition/patientbanner.h"
#include "core/qveltradatapatient.h"
#include "testsupport.h"

// The words the main window shows for the patient the next image is filed
// under: as the host wrote them, on one line, and plainly "no patient" when
// there is none.
class TestPatientBanner : public QObject
{
    Q_OBJECT

private slots:
    void banner_data()
    {
        QTest::addColumn<QJsonObject>("command");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("details");

        QTest::newRow("full record")
            << QJsonObject{{"PATIENT-Civilite", "Mme"}, {"PATIENT-Prenom", "Marie"}, {"PATIENT-Prenom2", "Anne"},
                           {"PATIENT-Nom", "Durand"}, {"PATIENT-DateNaissance", "1970-02-03"}, {"idpatient", "P-7"}}
            << "Mme Marie Anne Durand · ID P-7" << "Patient: Mme Marie Anne Durand\nID: P-7\nDate of birth: 1970-02-03";
        // The host's spelling is kept: no case changed, no part reordered.
        QTest::newRow("family name only, as written")
            << QJsonObject{{"patient", "van der BERG"}} << "van der BERG" << "Patient: van der BERG\nID: (none)";
        QTest::newRow("identifier only") << QJsonObject{{"idpatient", "0042"}} << "ID 0042"
                                         << "Patient: (no name)\nID: 0042";
        QTest::newRow("nobody") << QJsonObject{{"way_up", 1}} << "no patient"
                                << "No patient has been handed over: images are filed without a patient.";
        // Line breaks, tabs and a right-to-left override from a host's file
        // would break the row or turn it around.
        QTest::newRow("control characters")
            << QJsonObject{{"PATIENT-Prenom", "Jean\r\n"}, {"PATIENT-Nom", "Du\tPont\u202E"}, {"idpatient", "A\nB"}}
            << "Jean Du Pont · ID A B" << "Patient: Jean Du Pont\nID: A B";
        // Placeholders in a name are text, not places for the identifier.
        QTest::newRow("placeholders in the name")
            << QJsonObject{{"PATIENT-Nom", "%2 %1"}, {"idpatient", "X"}} << "%2 %1 · ID X" << "Patient: %2 %1\nID: X";
        QTest::newRow("blank parts") << QJsonObject{{"PATIENT-Civilite", "  "}, {"PATIENT-Nom", "Roy"}} << "Roy"
                                     << "Patient: Roy\nID: (none)";
    }
    void banner()
    {
        QFETCH(QJsonObject, command);
        QFETCH(QString, line);
        QFETCH(QString, details);
        QVeltraDataPatient patient;
        QString identifier;
        patient.applyCommand(KrixTest::commandDocument(command), identifier);
        const PatientBanner banner = PatientBanner::of(patient, identifier);
        QCOMPARE(banner.line(), line);
        QCOMPARE(banner.details(), details);
        QCOMPARE(banner.windowTitle("KRIX"), line + " – KRIX");
        QCOMPARE(banner.isEmpty(), line == "no patient");
    }
};

QTEST_GUILESS_MAIN(TestPatientBanner)
#include "tst_patientbanner.moc"
