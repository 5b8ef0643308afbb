// The intra-oral DICOM object: what each sidecar field becomes, checked with the
// toolkit's own dump and the independent validator dciodvfy.

#include "dicom/dicomobject.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <vector>

namespace {

// The 2.25 form of a UUID, computed here with 128-bit arithmetic rather than
// the library's byte-wise division.
QString uid225(const QUuid& uuid)
{
    // toRfc4122 yields the 16 bytes most significant first, so shifting each one in from the right
    // builds the whole UUID as a single 128-bit integer, byte 0 ending in the top 8 bits.
    const QByteArray raw = uuid.toRfc4122();
    unsigned __int128 value = 0;
    for (const char byte : raw)
        value = (value << 8) | quint8(byte);
    QString digits;
    // A do-while rather than a while, so a value of zero still gives the digit "0"; for the UUID
    // ending in 1 the loop runs once and gives "2.25.1", as studies() expects of the library.
    do {
        digits.prepend(QChar('0' + int(value % 10)));
        value /= 10;
    } while (value != 0);
    return QStringLiteral("2.25.") + digits;
}

// Every section a writer reads is filled here; each data row copies this record and changes or
// removes only the keys its expectations are about, so the other columns keep the full record's
// values.
QVeltraSectionMap fullSidecar()
{
    QVeltraSectionMap s;
    s["SENSOR"]["Inside"] = "yes";
    s["SENSOR"]["Type"] = "T2";
    s["SENSOR"]["Name"] = "Teran 2";
    s["SENSOR"]["Serial"] = "SN-4711";
    s["SENSOR"]["Firmware"] = "3.2";
    s["SENSOR"]["PixelSize"] = "19";
    // The study date 20260314 that objects() expects for every row comes from this timestamp.
    s["ACQUISITION"]["created"] = "2026-03-14T09:26:53";
    s["ACQUISITION"]["Energy"] = "20500";
    s["ACQUISITION"]["Session"] = "6f1c1d8e-7f0b-4a57-9d43-1c2c3a9e0b11";
    s["ACQUISITION"]["SensorOrientation"] = "1";
    // The dump is expected to show this as 0.37 in (0018,115e).
    s["INSIDE_MEASURED"]["DAP"] = "37";
    s["INSIDE_MEASURED"]["TimeDone"] = "140";
    s["PATIENT"]["ID"] = "P-0042";
    s["PATIENT"]["Name"] = "Mme Anne Dupont";
    s["PATIENT"]["Civilite"] = "Mme";
    s["PATIENT"]["Prenom"] = "Anne";
    s["PATIENT"]["Prenom2"] = "Marie";
    s["PATIENT"]["Nom"] = "Dupont";
    s["PATIENT"]["DateNaissance"] = "1980-04-03";
    s["DOCTOR"]["Civilite"] = "Dr";
    s["DOCTOR"]["Prenom"] = "Paul";
    s["DOCTOR"]["Nom"] = "Martin";
    return s;
}

// Every attribute of a file as dcmdump prints it ("(gggg,eeee) VR [value]").
QString dump(const QString& path)
{
    QProcess p;
    // The output is taken as UTF-8 so that names with accents, Cyrillic or CJK compare directly
    // with the QString expectations of the data rows.
    p.start(QStringLiteral("dcmdump"), {QStringLiteral("+U8"), QStringLiteral("-Un"), path});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the first line whose trimmed text starts with the tag and returns what lies between its
// first '[' and its last ']'; "(0010,0020) LO [P-0042] ..." gives "P-0042". The match is
// case-sensitive, which is why tags are written with lowercase hex such as (0018,115e).
QString value(const QString& dumped, const QString& tag)
{
    for (const QString& line : dumped.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.startsWith(tag))
            continue;
        const int open = trimmed.indexOf(QLatin1Char('['));
        const int close = trimmed.lastIndexOf(QLatin1Char(']'));
        if (open < 0 || close < open)
            return QString(); // (no value available)
        return trimmed.mid(open + 1, close - open - 1);
    }
    return QStringLiteral("<absent>");
}

// The lines of dciodvfy that report errors.
QStringList validatorErrors(const QString& path)
{
    QProcess p;
    // Merged so that error lines the validator writes to standard error are counted as well.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("dciodvfy"), {path});
    p.waitForFinished(60000);
    QStringList errors;
    for (const QString& line : QString::fromUtf8(p.readAll()).split(QLatin1Char('\n'))) {
        // Only lines beginning with "Error" fail a test; warnings and other notes are ignored.
        if (line.startsWith(QLatin1String("Error")))
            errors << line;
    }
    return errors;
}

// Writes the object of a small image for the sidecar; the path, or empty.
QString writeObject(const QString& folder, const QVeltraSectionMap& sidecar, const QUuid& uuid = QUuid::createUuid())
{
    // A 3 by 2 image: six values, one per pixel.
    const quint16 pixels[6] = {100, 200, 300, 400, 500, 600};
    // Named after the UUID, so objects written into the shared folder by one test never overwrite
    // each other.
    const QString path = QDir(folder).filePath(uuid.toString(QUuid::WithoutBraces) + "_dicom.dcm");
    const QString error = DicomObject::write(sidecar, uuid, pixels, 3, 2, path);
    if (!error.isEmpty())
        qWarning("%s", qPrintable(error));
    // An empty path on failure, after the library's message has been logged as a warning.
    return error.isEmpty() ? path : QString();
}

} // namespace

class TestDicomObject : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // A skip in initTestCase skips every test of the class, not just this function.
        if (QStandardPaths::findExecutable(QStringLiteral("dcmdump")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("dciodvfy")).isEmpty())
            QSKIP("dcmdump and dciodvfy (scripts/setup-deps) are needed");
        QVERIFY(m_dir.isValid());
    }

    void objects_data()
    {
        QTest::addColumn<QVeltraSectionMap>("sidecar");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("patientId");
        QTest::addColumn<QString>("birth");
        QTest::addColumn<QString>("physician");
        QTest::addColumn<QString>("spacing");
        QTest::addColumn<QString>("laterality");
        QTest::addColumn<QString>("orientation");

        // From the full record: Nom, Prenom, Prenom2 and Civilite become
        // Family^Given^Middle^Prefix, the ISO birth date loses its dashes, PixelSize 19 gives
        // 0.019 in both directions, and orientation 1 gives laterality B.
        const QVeltraSectionMap full = fullSidecar();
        QTest::newRow("full record") << full << "Dupont^Anne^Marie^Mme" << "P-0042" << "19800403" << "Martin^Paul^^Dr"
                                     << "0.019\\0.019" << "B" << "L\\F";

        QVeltraSectionMap noBirth = full;
        // Both 03 and 04 could be a month, so the expected birth date is empty; PixelSize 38 gives
        // 0.038, orientation 3 gives L, and one quarter turn gives H\L.
        noBirth["PATIENT"]["DateNaissance"] = "03/04/1980"; // day or month first: not certain
        noBirth["ACQUISITION"]["SensorOrientation"] = "3";
        noBirth["SENSOR"]["PixelSize"] = "38";
        noBirth["ACQUISITION"]["QuarterTurns"] = "1"; // the rebuild tool turned it (/way_left)
        QTest::newRow("uncertain birth date, left, turned") << noBirth << "Dupont^Anne^Marie^Mme" << "P-0042" << ""
                                                            << "Martin^Paul^^Dr" << "0.038\\0.038" << "L" << "H\\L";

        QVeltraSectionMap odd = full;
        // The backslash and the caret are name delimiters: the expected "Ł ódź Müller" shows them
        // replaced by spaces, a run of them giving one space, with the control character gone.
        odd["PATIENT"]["Nom"] = QString::fromUtf8("Ł\\ódź^=Müller\x01");
        odd["PATIENT"]["Prenom"] = QString::fromUtf8("Zoë");
        // Without the middle name and prefix the expected name stops after the given name, with no
        // trailing carets.
        odd["PATIENT"].remove("Prenom2");
        odd["PATIENT"].remove("Civilite");
        // The backslash in an identifier is expected as a space: "A B".
        odd["PATIENT"]["ID"] = QStringLiteral("A\\B");
        odd["ACQUISITION"]["SensorOrientation"] = "4";
        QTest::newRow("odd characters") << odd << QString::fromUtf8("Ł ódź Müller^Zoë") << "A B" << "19800403"
                                        << "Martin^Paul^^Dr" << "0.019\\0.019" << "R" << "L\\F";

        // A sidecar of a module that did not add the record's parts, and a dog.
        QVeltraSectionMap joined = full;
        // With the record's parts gone, the expected name is the PATIENT Name value unchanged, the
        // birth date empty, and the physician the DOCTOR Name as written.
        for (const char* key : {"Civilite", "Prenom", "Prenom2", "Nom", "DateNaissance"})
            joined["PATIENT"].remove(key);
        joined["DOCTOR"] = QVeltraKeyMap{{"Name", "Dr Martin Paul"}};
        joined["PATIENT"]["Species"] = "dog";
        // Without SensorOrientation the expected laterality is B, as with orientation 1.
        joined["ACQUISITION"].remove("SensorOrientation");
        QTest::newRow("joined names, veterinary") << joined << "Mme Anne Dupont" << "P-0042" << "" << "Dr Martin Paul"
                                                  << "0.019\\0.019" << "B" << "L\\F";
    }

    void objects()
    {
        QFETCH(QVeltraSectionMap, sidecar);
        QFETCH(QString, name);
        QFETCH(QString, patientId);
        QFETCH(QString, birth);
        QFETCH(QString, physician);
        QFETCH(QString, spacing);
        QFETCH(QString, laterality);
        QFETCH(QString, orientation);

        // A fresh UUID per row keeps the object, its raw pixel folder and its UIDs apart from
        // other rows.
        const QUuid uuid = QUuid::createUuid();
        const int width = 7, height = 5;
        std::vector<quint16> pixels(size_t(width * height));
        // Values 1000 to 1000 + 977 * 34 = 34218 stay below 65536 and differ at every index, so a
        // swapped row, column or byte order changes the result.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = quint16(1000 + 977 * i);
        const QString path = m_dir.filePath(uuid.toString(QUuid::WithoutBraces) + "_dicom.dcm");
        QCOMPARE(DicomObject::write(sidecar, uuid, pixels.data(), width, height, path), QString());
        QVERIFY(QFileInfo(path).isFile());
        // Nothing else is left in the folder.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).filter(".krixdicom").size(), 0);

        const QStringList errors = validatorErrors(path);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));

        const QString d = dump(path);
        // The class UID and the modality are the same for every row.
        QCOMPARE(value(d, "(0008,0016)"), QStringLiteral("1.2.840.10008.5.1.4.1.1.1.3"));
        QCOMPARE(value(d, "(0008,0060)"), QStringLiteral("IO"));
        QCOMPARE(value(d, "(0010,0010)"), name);
        QCOMPARE(value(d, "(0010,0020)"), patientId);
        QCOMPARE(value(d, "(0010,0030)"), birth);
        QCOMPARE(value(d, "(0008,0090)"), physician);
        QCOMPARE(value(d, "(0018,1164)"), spacing);
        QCOMPARE(value(d, "(0020,0062)"), laterality);
        QCOMPARE(value(d, "(0008,0020)"), QStringLiteral("20260314"));
        QCOMPARE(value(d, "(0008,0070)"), QStringLiteral("VELTRA"));
        QCOMPARE(value(d, "(0018,1000)"), QStringLiteral("SN-4711"));
        QCOMPARE(value(d, "(0018,115e)"), QStringLiteral("0.37"));
        // The instance UID is compared with uid225, which computes the 2.25 form without the
        // library's own conversion.
        QCOMPARE(value(d, "(0008,0018)"), uid225(uuid));
        QCOMPARE(value(d, "(0020,0020)"), orientation);
        QCOMPARE(value(d, "(0008,0008)"), QStringLiteral("ORIGINAL\\PRIMARY"));
        // A sidecar without the module's numbers: a series of its own, 1 and 1.
        QCOMPARE(value(d, "(0020,000e)"), uid225(QUuid::createUuidV5(uuid, QByteArray("series"))));
        QCOMPARE(value(d, "(0020,0011)"), QStringLiteral("1"));
        QCOMPARE(value(d, "(0020,0013)"), QStringLiteral("1"));
        // Only a 1 to 16 digit value is required, not a particular number.
        QVERIFY(QRegularExpression("^[0-9]{1,16}$").match(value(d, "(0020,0010)")).hasMatch());
        // Only the veterinary row sets Species; for the others the attribute must be missing, not
        // empty.
        if (sidecar["PATIENT"].contains("Species"))
            QCOMPARE(value(d, "(0010,2201)"), QStringLiteral("dog"));
        else
            QCOMPARE(value(d, "(0010,2201)"), QStringLiteral("<absent>"));

        // The pixels as given, row after row, little endian.
        QProcess p;
        // dcmdump +W writes the pixel data as a .raw file into this folder; one folder per UUID
        // keeps rows apart.
        const QString pixelDir = m_dir.filePath(uuid.toString(QUuid::WithoutBraces));
        QVERIFY(QDir().mkpath(pixelDir));
        p.start("dcmdump", {"+W", pixelDir, path});
        QVERIFY(p.waitForFinished(30000));
        const QStringList raws = QDir(pixelDir).entryList({"*.raw"}, QDir::Files);
        QCOMPARE(raws.size(), 1);
        const QByteArray bytes = KrixTest::fileBytes(QDir(pixelDir).filePath(raws.first()));
        // Two bytes per pixel: 35 pixels give 70 bytes.
        QCOMPARE(bytes.size(), int(pixels.size() * 2));
        for (size_t i = 0; i < pixels.size(); ++i)
            QCOMPARE(quint16(quint8(bytes[int(2 * i)]) | quint8(bytes[int(2 * i + 1)]) << 8), pixels[i]);
    }

    // A spacing made up would be measured with: no object without a pixel size.
    void noPixelSizeNoObject_data()
    {
        // The "missing" row is a null QString, the only case in which the key is removed rather
        // than set.
        QTest::addColumn<QString>("pixelSize");
        QTest::newRow("missing") << QString();
        QTest::newRow("zero") << "0";
        QTest::newRow("text") << "n/a";
    }
    void noPixelSizeNoObject()
    {
        QFETCH(QString, pixelSize);
        QVeltraSectionMap sidecar = fullSidecar();
        if (pixelSize.isNull())
            sidecar["SENSOR"].remove("PixelSize");
        else
            sidecar["SENSOR"]["PixelSize"] = pixelSize;
        const quint16 pixels[4] = {1, 2, 3, 4};
        const QString path = m_dir.filePath("nosize.dcm");
        // The error must name PixelSize, and no file may be left at the path.
        QVERIFY(DicomObject::write(sidecar, QUuid::createUuid(), pixels, 2, 2, path).contains("PixelSize"));
        QVERIFY(!QFile::exists(path));
    }

    void studies()
    {
        // The study UID depends on the patient ID and the session, not on the image UUID; without
        // a session it follows the image, so two images give two studies.
        const QVeltraSectionMap a = fullSidecar();
        QVeltraSectionMap otherPatient = a;
        otherPatient["PATIENT"]["ID"] = "P-0043";
        QVeltraSectionMap otherSession = a;
        otherSession["ACQUISITION"]["Session"] = QUuid::createUuid().toString();
        QVeltraSectionMap noSession = a;
        noSession["ACQUISITION"].remove("Session");
        const QUuid one = QUuid::createUuid(), two = QUuid::createUuid();

        // One study per patient and session, whatever the image.
        QCOMPARE(DicomObject::studyUid(a, one), DicomObject::studyUid(a, two));
        QCOMPARE(DicomObject::studyId(a, one), DicomObject::studyId(a, two));
        QVERIFY(DicomObject::studyUid(a, one) != DicomObject::studyUid(otherPatient, one));
        QVERIFY(DicomObject::studyUid(a, one) != DicomObject::studyUid(otherSession, one));
        QVERIFY(DicomObject::studyUid(noSession, one) != DicomObject::studyUid(noSession, two));
        // Each UID must stay within the 64 characters DICOM allows for a UID.
        for (const QString& uid : {DicomObject::studyUid(a, one), DicomObject::seriesUid(a, one),
                                   DicomObject::sopInstanceUid(one)}) {
            QVERIFY(uid.startsWith("2.25."));
            QVERIFY(uid.size() <= 64);
        }
        // A UUID of zeros and one of all ones: the ends of the decimal form.
        QCOMPARE(DicomObject::uidFromUuid(QUuid("{00000000-0000-0000-0000-000000000001}")), QStringLiteral("2.25.1"));
        QCOMPARE(DicomObject::uidFromUuid(QUuid("{ffffffff-ffff-ffff-ffff-ffffffffffff}")),
                 QStringLiteral("2.25.340282366920938463463374607431768211455"));
    }

    // Patients without an identifier in one session: each identity is a study
    // and a series of its own; the same patient's images share them and are
    // numbered as the module counted them.
    void patientsWithoutIdentifier()
    {
        // With an empty ID a patient is told apart only by name and birth date; SeriesNumber and
        // InstanceNumber stand for the module's own counts.
        auto patient = [](const char* family, const char* given, const char* birth, int instance) {
            QVeltraSectionMap s = fullSidecar();
            s["PATIENT"] = QVeltraKeyMap{{"ID", ""}, {"Name", QString("%1 %2").arg(given, family)},
                                         {"Nom", family}, {"Prenom", given}, {"DateNaissance", birth}};
            s["ACQUISITION"]["SeriesNumber"] = "1";
            s["ACQUISITION"]["InstanceNumber"] = QString::number(instance);
            return s;
        };
        struct Object { QString study, studyId, series, seriesNumber, instance; QStringList errors; };
        // Captures this for m_dir; every object is written and dumped, then the study, series and
        // numbers are read back.
        auto object = [this](const QVeltraSectionMap& sidecar) {
            const QString path = writeObject(m_dir.path(), sidecar);
            const QString d = dump(path);
            return Object{value(d, "(0020,000d)"), value(d, "(0020,0010)"), value(d, "(0020,000e)"),
                          value(d, "(0020,0011)"), value(d, "(0020,0013)"), validatorErrors(path)};
        };
        const Object alpha1 = object(patient("Alpha", "Ann", "1980-04-03", 1));
        const Object alpha2 = object(patient("Alpha", "Ann", "1980-04-03", 2));
        const Object beta = object(patient("Beta", "Ann", "1980-04-03", 1));
        // Same name as alpha, only the birth year differs, so it must still be another patient.
        const Object twin = object(patient("Alpha", "Ann", "1981-04-03", 1)); // another birth date
        for (const Object& o : {alpha1, alpha2, beta, twin})
            QVERIFY2(o.errors.isEmpty(), qPrintable(o.errors.join(QLatin1Char('\n'))));

        QCOMPARE(alpha2.study, alpha1.study);
        QCOMPARE(alpha2.studyId, alpha1.studyId);
        QCOMPARE(alpha2.series, alpha1.series);
        QCOMPARE(alpha1.seriesNumber, QStringLiteral("1"));
        QCOMPARE(alpha1.instance, QStringLiteral("1"));
        QCOMPARE(alpha2.instance, QStringLiteral("2"));
        // The series UID is derived differently from the study UID even when both follow the same
        // identity.
        QVERIFY(alpha1.series != alpha1.study);
        for (const Object& other : {beta, twin}) {
            QVERIFY(other.study != alpha1.study);
            QVERIFY(other.series != alpha1.series);
        }
        // Two other identities also differ from each other, not just from alpha.
        QVERIFY(beta.study != twin.study);
    }

    // Each quarter turn clockwise: the rows run against the former columns,
    // the columns along the former rows.
    void orientationFollowsTheTurn_data()
    {
        // -1 gives the same answer as 3, so negative turns count anticlockwise, modulo four.
        QTest::addColumn<int>("turns");
        QTest::addColumn<QString>("orientation");
        QTest::newRow("as taken") << 0 << "L\\F";
        QTest::newRow("90 clockwise (/way_left)") << 1 << "H\\L";
        QTest::newRow("180 (/way_down)") << 2 << "R\\H";
        QTest::newRow("90 anticlockwise (/way_right)") << 3 << "F\\R";
        QTest::newRow("-90") << -1 << "F\\R";
    }
    void orientationFollowsTheTurn()
    {
        QFETCH(int, turns);
        QFETCH(QString, orientation);
        QCOMPARE(DicomObject::patientOrientation(turns), orientation);
    }

    // Names and identifiers within the length dciodvfy checks in bytes,
    // never cut inside a character or a cluster.
    void textIsCut_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("patientId");

        // The limit is 64 bytes: Ж is 2 bytes, so 32 fit; the emoji 4, so 16; 漢 3, so 21 (63
        // bytes); e with its accent is 3 bytes, so 21 pairs.
        const QString zhe = QString::fromUtf8("Ж");
        const QString emoji = QString::fromUtf8("😀");
        const QString han = QString::fromUtf8("漢");
        const QString accented = QString::fromUtf8("e\xCC\x81"); // e and a combining acute accent
        QTest::newRow("ASCII") << QString(70, 'A') << "" << QString(70, '7') << QString(64, 'A') << QString(64, '7');
        QTest::newRow("Cyrillic, two bytes") << zhe.repeated(70) << "" << zhe.repeated(70) << zhe.repeated(32)
                                             << zhe.repeated(32);
        QTest::newRow("emoji, four bytes") << emoji.repeated(40) << "" << emoji.repeated(40) << emoji.repeated(16)
                                           << emoji.repeated(16);
        QTest::newRow("CJK, three bytes") << han.repeated(70) << "" << han.repeated(70) << han.repeated(21)
                                          << han.repeated(21);
        QTest::newRow("accents stay with their letters") << accented.repeated(30) << "" << accented.repeated(30)
                                                         << accented.repeated(21) << accented.repeated(21);
        // 29 Ж are 58 bytes and "^Anne" 5 more, 63 in all; a 30th Ж would make 65.
        QTest::newRow("long family name, given name stays") << zhe.repeated(40) << "Anne" << "P1"
                                                            << zhe.repeated(29) + "^Anne" << "P1";
    }
    void textIsCut()
    {
        QFETCH(QString, family);
        QFETCH(QString, given);
        QFETCH(QString, id);
        QFETCH(QString, name);
        QFETCH(QString, patientId);
        QVeltraSectionMap sidecar = fullSidecar();
        // Only ID, Nom and Prenom are set; with an empty given name the expected name is the
        // family name alone, with no caret.
        sidecar["PATIENT"] = QVeltraKeyMap{{"ID", id}, {"Nom", family}, {"Prenom", given}};
        const QString path = writeObject(m_dir.path(), sidecar);
        QVERIFY(!path.isEmpty());
        const QStringList errors = validatorErrors(path);
        QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
        const QString d = dump(path);
        QCOMPARE(value(d, "(0010,0010)"), name);
        QCOMPARE(value(d, "(0010,0020)"), patientId);
    }

    // A group too long: the longest component is shortened, none dropped.
    void personNameGroup_data()
    {
        // Each row gives four parts; QStringList::value returns an empty string for any that is
        // missing.
        QTest::addColumn<QStringList>("parts"); // family, given, middle, prefix
        QTest::addColumn<QString>("name");
        // 70 F and "^Anne" would be 75 characters; 59 F plus 5 makes 64.
        QTest::newRow("long family name") << QStringList{QString(70, 'F'), "Anne", "", ""}
                                          << QString(59, 'F') + "^Anne";
        // 50 + 30 + 1 + 2 letters and 3 carets are 86; cutting the two long parts to 29 each gives
        // 29 + 29 + 1 + 2 + 3 = 64, the short ones untouched.
        QTest::newRow("two long parts share") << QStringList{QString(50, 'F'), QString(30, 'G'), "M", "Dr"}
                                              << QString(29, 'F') + "^" + QString(29, 'G') + "^M^Dr";
        // 61 letters are shared among the four equal parts, 15 each with the extra one to the
        // prefix, and 3 carets bring it to 64.
        QTest::newRow("four long parts, none dropped")
            << QStringList{QString(70, 'F'), QString(70, 'G'), QString(70, 'M'), QString(70, 'P')}
            << QString(15, 'F') + "^" + QString(15, 'G') + "^" + QString(15, 'M') + "^" + QString(16, 'P');
        // The family part would be cut to 59 characters, 58 F and the space; it is cut at the
        // space instead, dropping the partial word.
        QTest::newRow("cut at a space") << QStringList{QString(58, 'F') + " Xy", "Anne", "", ""}
                                        << QString(58, 'F') + "^Anne";
    }
    void personNameGroup()
    {
        QFETCH(QStringList, parts);
        QFETCH(QString, name);
        QCOMPARE(DicomObject::personName(parts.value(0), parts.value(1), parts.value(2), parts.value(3)), name);
    }

    void birthDates_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Slashed dates are read either way only when the two readings agree; 03/04/1980 can be 3
        // April or 4 March, so it gives an empty date.
        QTest::newRow("iso") << "1980-04-03" << "19800403";
        QTest::newRow("compact") << " 19800403 " << "19800403";
        QTest::newRow("dotted, day first") << "3.4.1980" << "19800403";
        QTest::newRow("slashed, day cannot be month") << "25/12/1980" << "19801225";
        QTest::newRow("slashed, month first") << "12/25/1980" << "19801225";
        QTest::newRow("slashed, same both ways") << "04/04/1980" << "19800404";
        QTest::newRow("slashed, either way") << "03/04/1980" << "";
        QTest::newRow("no such day") << "1980-02-30" << "";
        // Built at run time, two days after today, so the row stays a future date whenever it
        // runs.
        QTest::newRow("future") << QDate::currentDate().addDays(2).toString("yyyy-MM-dd") << "";
        QTest::newRow("free text") << "spring 1980" << "";
        QTest::newRow("empty") << "" << "";
    }
    void birthDates()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(DicomObject::birthDate(text), expected);
    }

private:
    // Shared by every test of the class; objects are named by fresh UUIDs, and nosize.dcm is never
    // meant to be created.
    QTemporaryDir m_dir;
};

QTEST_GUILESS_MAIN(TestDicomObject)
#include "tst_dicomobject.moc"
