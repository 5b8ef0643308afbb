#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

#include "e2ehost.h"

// Patient safety with the real KRIX: a host starts the module again and again
// with another patient while the sensor works. Every image must be filed under
// the patient that was current when it arrived: none lost, none mixed up.
class TestE2EPatients : public QObject
{
    Q_OBJECT

    struct Patient
    {
        QString id, civilite, prenom, nom, comment;
        QString nfoName() const { return civilite + " " + prenom + " " + nom; }
    };

    static Patient patient(int k)
    {
        static const char* const families[] = {"Dupré", "Müller", "Ødegård", "Łukasiewicz", "Παπαδόπουλος",
                                               "O'Brien", "van der Berg", "Nguyễn"};
        static const char* const given[] = {"Anaïs", "Jürgen", "Zoë", "Søren", "Ελένη", "Siobhán", "José"};
        static const char* const titles[] = {"M.", "Mme", "Dr", "Pr"};
        Patient p;
        p.id = QString("PAT-%1").arg(k, 4, 10, QChar('0'));
        p.nom = QString::fromUtf8(families[k % 8]) + QString("-%1").arg(k);
        p.prenom = QString::fromUtf8(given[k % 7]);
        p.civilite = QString::fromUtf8(titles[k % 4]);
        // A record of several KiB, as a practice program sends with its notes.
        p.comment = QString("Patient %1: ").arg(k)
                    + QString("allergie pénicilline, contrôle annuel, bridge 24-26 ").repeated(60);
        return p;
    }

    // The patient as a parameter file, in turn JSON, INI (UTF-16LE) and XML.
    static QStringList parameterFile(E2EHost& host, int k)
    {
        const Patient p = patient(k);
        const QList<QPair<QString, QString>> fields = {
            {"Nom", p.nom}, {"Prenom", p.prenom}, {"Civilite", p.civilite}, {"DateNaissance", "1970-01-01"},
            {"Adresse1", QString("%1 rue des Lilas").arg(k)}, {"Ville", "Lyon"}, {"Comment", p.comment}};
        const QString name = QString("patient%1").arg(k);
        if (k % 3 == 0) {
            QStringList pairs;
            for (const auto& f : fields)
                pairs << QString("\"%1\": \"%2\"").arg(f.first, f.second);
            host.writeFile(name + ".json", QString("[ { \"PATIENT\": [ { %1 } ] } ]").arg(pairs.join(", ")).toUtf8());
            return {"/parameterJSON", host.path(name + ".json")};
        }
        if (k % 3 == 1) {
            QString text = "[PATIENT]\r\n";
            for (const auto& f : fields)
                text += f.first + "=" + f.second + "\r\n";
            host.writeFile(name + ".ini", KrixTest::utf16le(text));
            return {"/parameterINI", host.path(name + ".ini")};
        }
        QString xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE PARAM>\n<PARAM>\n<PATIENT>";
        for (const auto& f : fields)
            xml += QString("<%1>%2</%1>").arg(f.first, f.second.toHtmlEscaped());
        xml += "</PATIENT>\n</PARAM>\n";
        host.writeFile(name + ".xml", xml.toUtf8());
        return {"/parameterXML", host.path(name + ".xml")};
    }

    static QStringList startArguments(E2EHost& host, int k, const QString& folder)
    {
        return QStringList{"/image_path", folder, "/idpatient", patient(k).id} + parameterFile(host, k);
    }

private slots:
    void initTestCase()
    {
        for (const char* binary : {"KRIX", "KRIXRbld", "VeltraXRayHardware.so"})
            QVERIFY2(QFile::exists(KrixTest::binDir() + "/" + binary), binary);
    }

    // One exposure per hand-over, taken only once the hand-over has been
    // applied: the module creates the host's image folder while it takes the
    // command over, together with the patient, so a folder of each patient's
    // own shows the moment. Each NFT must then carry exactly its patient.
    void everyImageCarriesItsPatient()
    {
        E2EHost host;
        const QString trigger = host.path("expose");
        host.configureSimulator("ExposeDelayMs=0\nStepDelayMs=10\nImageWidth=96\nImageHeight=128\nTriggerFile="
                                + trigger + "\n");
        host.configureSettings("[GUI]\nShowThumbnails=false\n");
        auto folder = [&host](int k) { return host.path(QString("images/%1").arg(patient(k).id)); };
        const int patients = 30;

        QProcess* krix = host.start(startArguments(host, 0, folder(0)) << "/restart");
        for (int k = 0; k < patients; ++k) {
            if (k > 0)
                QCOMPARE(host.handOver(startArguments(host, k, folder(k))), 0);
            QVERIFY2(host.waitFor([&] { return QFileInfo(folder(k)).isDir(); }, E2EHost::kEventMs), qPrintable(folder(k)));
            host.writeFile("expose", "1");
            QVERIFY2(host.waitFor([&] { return E2EHost::files(folder(k), "*.NFT").size() == 1; }, E2EHost::kEventMs),
                     qPrintable(QString("no image for patient %1").arg(k)));
            QVERIFY(krix->state() == QProcess::Running);
        }
        QVERIFY(host.waitFor([&] { return E2EHost::files(folder(patients - 1), "*.NFO").size() == 1; }, E2EHost::kEventMs));
        QCOMPARE(host.close(krix), 0);

        int total = 0;
        for (const QString& sub : QDir(host.path("images")).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            total += E2EHost::files(host.path("images/" + sub), "*.NFT").size();
        QCOMPARE(total, patients);
        for (int k = 0; k < patients; ++k) {
            const QStringList nfts = E2EHost::files(folder(k), "*.NFT");
            QCOMPARE(nfts.size(), 1);
            const QString nft = QDir(folder(k)).filePath(nfts.first());
            QCOMPARE(E2EHost::checkAcquisition(nft), QString());
            const QVeltraSectionMap sidecar = E2EHost::readSidecar(nft);
            QCOMPARE(sidecar.value("PATIENT").value("ID").toString(), patient(k).id);
            QCOMPARE(sidecar.value("PATIENT").value("Name").toString(), patient(k).nfoName());
        }
    }

    // The sensor exposes by itself while hand-overs arrive at any moment. Every
    // delivered image has its sidecar, each sidecar names one patient whole (its
    // identifier and name from the same hand-over), and a patient once replaced
    // never comes back on a later image.
    void handOversWhileExposing()
    {
        E2EHost host;
        host.configureSimulator("ExposeDelayMs=60\nStepDelayMs=5\nWorkerThread=1\nImageWidth=96\nImageHeight=128\n");
        host.configureSettings("[OUTPUT]\nLogLevel=1\n[GUI]\nShowThumbnails=false\n");
        const QString folder = host.path("images");
        const int patients = 30;
        const quint32 seed = QRandomGenerator::global()->generate();
        qInfo("hand-over pauses drawn with seed %u", seed);
        QRandomGenerator random(seed);

        QProcess* krix = host.start(startArguments(host, 0, folder) << "/restart");
        QVERIFY(host.waitFor([&] { return !E2EHost::files(folder, "*.NFT").isEmpty(); }, E2EHost::kEventMs));
        int stored = E2EHost::files(folder, "*.NFT").size();
        for (int k = 1; k < patients; ++k) {
            QCOMPARE(host.handOver(startArguments(host, k, folder)), 0);
            QTest::qWait(int(random.bounded(300u)));
            // Every second patient waits for a new image, so that images keep
            // arriving between hand-overs however slow the machine is.
            if (k % 2 == 0) {
                QVERIFY2(host.waitFor([&] { return E2EHost::files(folder, "*.NFT").size() > stored; }, E2EHost::kEventMs),
                         qPrintable(QString("no image after patient %1").arg(k)));
                stored = E2EHost::files(folder, "*.NFT").size();
            }
        }
        // One more image after the last hand-overs, so that the latest patients
        // are the ones it can carry.
        QVERIFY2(host.waitFor([&] { return E2EHost::files(folder, "*.NFT").size() > stored; }),
                 "no image after the last patient");
        QCOMPARE(host.close(krix), 0);

        const int delivered = host.logText().count("delivered image");
        const QStringList nfts = E2EHost::files(folder, "*.NFT");
        QVERIFY(delivered >= patients / 2);
        QCOMPARE(nfts.size(), delivered);

        QMap<int, int> patientByShot;
        for (const QString& name : nfts) {
            const QString nft = QDir(folder).filePath(name);
            QCOMPARE(E2EHost::checkAcquisition(nft), QString());
            const QVeltraSectionMap sidecar = E2EHost::readSidecar(nft);
            const QString id = sidecar.value("PATIENT").value("ID").toString();
            const int k = id.mid(4).toInt();
            QVERIFY2(id == patient(k).id, qPrintable(id));
            QCOMPARE(sidecar.value("PATIENT").value("Name").toString(), patient(k).nfoName());
            const int shot = sidecar.value("ACQUISITION").value("ShootCounter").toInt();
            QVERIFY(!patientByShot.contains(shot));
            patientByShot.insert(shot, k);
        }
        int last = 0;
        for (auto it = patientByShot.begin(); it != patientByShot.end(); ++it) {
            QVERIFY2(it.value() >= last, qPrintable(QString("shot %1 went back to patient %2").arg(it.key()).arg(it.value())));
            last = it.value();
        }
        QVERIFY2(last > patients / 2, "later patients got images too");
    }
};

QTEST_GUILESS_MAIN(TestE2EPatients)
#include "tst_e2e_patients.moc"
