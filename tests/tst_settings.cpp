/*
 * Tests the settings store QVeltraNEV5UParameters, its key table SettingKeys and the ProfileFile
 * helpers. initTestCase points the settings at a temporary folder, records every folder the
 * platform grant hook receives and pins the system locale to fr_FR, which makes the per-user file
 * the default. All stores in the suite share the same files on disk. For that reason, cases that
 * write keys remove them or switch back before they end, and some cases rely on leftovers such as
 * the blocker file. Commands reach a store as text made by commandText and are applied one call at
 * a time through commandLineReceived.
 */
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

#include "config/qveltranev5uparameters.h"
#include "platform/platform.h"
#include "platform/profilefile.h"
#include "testsupport.h"

namespace {
using KrixTest::commandText;

// Builds a command whose named switches are each set to 1; for example, {"imaging", "twain"} gives
// {"imaging": 1, "twain": 1}.
QJsonObject flags(const QStringList& names)
{
    QJsonObject o;
    for (const QString& n : names)
        o.insert(n, 1);
    return o;
}

// Copies every key of b into the copy of a, so b wins where both name the same key.
QJsonObject merged(QJsonObject a, const QJsonObject& b)
{
    for (auto it = b.begin(); it != b.end(); ++it)
        a.insert(it.key(), it.value());
    return a;
}
} // namespace

// Registers the list type so a row can carry several commands, applied in order.
Q_DECLARE_METATYPE(QList<QJsonObject>)

class TestSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Folders received by the grant hook in call order; firstSettingsCallGrantsOnce expects
    // exactly one.
    QStringList m_grants;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        // The hook only records the folder, so the test can count the grants and check which
        // folder each one named.
        Platform::setGrantHook([this](const QString& folder) { m_grants << folder; });
        // Pinned to fr_FR, which is not en_US, so the store defaults to the per-user file; rows
        // that change the locale set fr_FR back.
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
    }

    // Must run first: the grant happens on the first settings() of the process.
    void firstSettingsCallGrantsOnce()
    {
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        QVERIFY(m_grants.isEmpty());
        QCOMPARE(store->settings(), store->userSettings()); // fr_FR: per user
        // Further calls, isSharedConfiguration included, must not raise the grant count above one.
        store->settings();
        store->isSharedConfiguration();
        QCOMPARE(m_grants.size(), 1);
        // The folder granted is the canonical folder of the shared settings file.
        QCOMPARE(m_grants.first(), QFileInfo(store->sharedSettings()->fileName()).canonicalPath());
        store->sharedSettings()->sync();
        QSettings onDisk(store->sharedSettings()->fileName(), QSettings::IniFormat);
        // A fresh QSettings on the same file reads what sync wrote, which must include Done set to
        // 1.
        QCOMPARE(onDisk.value("Done").toInt(), 1);
    }

    // Only en_US, matched without regard to case, makes shared the default; en_GB shows that the
    // country matters as well as the language.
    void sharedDefaultFollowsSystemLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("shared");
        QTest::newRow("en_US") << "en_US" << true;
        QTest::newRow("EN_us any case") << "EN_us" << true;
        QTest::newRow("en_GB") << "en_GB" << false;
        QTest::newRow("fr_FR") << "fr_FR" << false;
    }
    void sharedDefaultFollowsSystemLocale()
    {
        QFETCH(QString, locale);
        QFETCH(bool, shared);
        QVeltraNEV5UParameters store;
        QVeltraNEV5UParameters::setSystemLocaleNameForTests(locale);
        // The default decides only while no SharedConfiguration key is stored, so the row first
        // checks that none is.
        QVERIFY(!store.sharedSettings()->contains("SharedConfiguration"));
        QCOMPARE(store.isSharedConfiguration(), shared);
        QCOMPARE(store.settings(), shared ? store.sharedSettings() : store.userSettings());
        // Restores the pinned locale so later cases keep defaulting to the per-user file.
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
    }

    void switchingKeepsKeys()
    {
        QVeltraNEV5UParameters store;
        QVERIFY(!store.isSharedConfiguration());
        // Entries of the computer's own (the service password) and keys only the
        // shared file holds must not leak into, or be blanked by, the switch.
        store.sharedSettings()->setValue("Service/PasswordHash", "pbkdf2-sha256$1$c2FsdA$aGFzaA");
        store.sharedSettings()->setValue("FILTER/OnlyShared", 5);
        store.sharedSettings()->sync();
        store.setValue("FILTER", "Gamma", 120);
        store.setValue("GUI", "IgnoreList", QStringList{"Unit]-[lib.dll", "Other]-[lib.dll"});
        store.setValue("OUTPUT", "Path", "/somewhere");

        // Switching to shared carries the per-user keys over, so Gamma, written as 120 before the
        // switch, still reads 120.
        store.switchSharedConfiguration();
        QVERIFY(store.isSharedConfiguration());
        QCOMPARE(store.settings(), store.sharedSettings());
        QCOMPARE(store.value("FILTER", "Gamma", 100).toInt(), 120);
        store.setValue("FILTER", "Contrast", 5); // written while shared

        // Switching back carries Contrast, written while shared, into the per-user file.
        store.switchSharedConfiguration();
        QVERIFY(!store.isSharedConfiguration());
        QCOMPARE(store.value("FILTER", "Contrast", 0).toInt(), 5);
        store.switchSharedConfiguration();
        QVERIFY(store.isSharedConfiguration());

        // New QSettings objects read both files as they are now on disk, independent of the
        // store's own objects.
        QSettings user(store.userSettings()->fileName(), QSettings::IniFormat);
        QSettings system(store.sharedSettings()->fileName(), QSettings::IniFormat);
        QStringList userKeys = user.allKeys(), systemKeys = system.allKeys();
        // Done sits in both files and the password hash only in the shared one; with these taken
        // out, both files must hold the same keys.
        userKeys.removeAll("Done");
        systemKeys.removeAll("Done");
        systemKeys.removeAll("Service/PasswordHash");
        QCOMPARE(userKeys, systemKeys);
        for (const QString& key : userKeys) {
            // SharedConfiguration is the one key whose value may differ between the two files.
            if (key != "SharedConfiguration")
                QCOMPARE(system.value(key), user.value(key));
        }
        QCOMPARE(system.value("SharedConfiguration").toInt(), 1);
        QCOMPARE(system.value("Service/PasswordHash").toString(), QString("pbkdf2-sha256$1$c2FsdA$aGFzaA"));
        QVERIFY(!user.contains("Service/PasswordHash"));
        // No key that only the shared file held may have been blanked by the switches.
        for (const QString& key : systemKeys)
            QVERIFY2(system.value(key).isValid(), qPrintable(key));
        // The ignore list must come back as the same two entries after the round trip.
        QCOMPARE(system.value("GUI/IgnoreList").toStringList(), (QStringList{"Unit]-[lib.dll", "Other]-[lib.dll"}));

        // Leaves the store per user with an explicit SharedConfiguration of 0, so later cases
        // start from the per-user file.
        store.switchSharedConfiguration(); // back to per user for the other tests
        store.userSettings()->clear();
        store.userSettings()->setValue("SharedConfiguration", 0);
    }

    // Each row feeds its commands, in order, to a fresh store and gives the state expected after
    // the last command.
    void applyCommand_data()
    {
        QTest::addColumn<QList<QJsonObject>>("commands");
        QTest::addColumn<int>("hostMode");
        QTest::addColumn<int>("headMode");
        QTest::addColumn<bool>("restart");
        QTest::addColumn<QString>("outputFormat");
        QTest::addColumn<QString>("idPatient");
        QTest::addColumn<QString>("patientName");
        QTest::addColumn<QString>("idDoctor");
        QTest::addColumn<QString>("doctorName");

        const QJsonObject ids{{"idpatient", "P1"}, {"iddoctor", "D1"}, {"patient", "Doe"}, {"doctor", "Who"}};
        QTest::newRow("identifiers and names") << QList<QJsonObject>{ids} << 0 << 0 << false << "" << "P1"
                                               << "Doe" << "D1" << "Who";
        // Within one command, PATIENT-Nom and DOCTOR-Nom take precedence over patient and doctor.
        QTest::newRow("PATIENT-Nom wins over patient")
            << QList<QJsonObject>{{{"patient", "Doe"}, {"PATIENT-Nom", "Roe"}, {"DOCTOR-Nom", "House"}, {"doctor", "x"}}}
            << 0 << 0 << false << "" << "" << "Roe" << "" << "House";
        // An identifier goes with its record: never left beside an empty name.
        QTest::newRow("no names clears the records and their identifiers")
            << QList<QJsonObject>{ids, flags({"test"})} << 0 << 0 << false << "" << "" << "" << "" << "";
        // Sending the same identifiers again without names keeps the names set earlier.
        QTest::newRow("the same identifiers alone keep their records")
            << QList<QJsonObject>{ids, {{"idpatient", "P1"}, {"iddoctor", "D1"}}} << 0 << 0 << false << "" << "P1"
            << "Doe" << "D1" << "Who";
        QTest::newRow("another name without identifier drops the identifier")
            << QList<QJsonObject>{ids, {{"patient", "Roe"}, {"doctor", "Grey"}}} << 0 << 0 << false << "" << ""
            << "Roe" << "" << "Grey";
        // Alone, imaging gives hostMode 1 and twain gives 2; with both in one command the result
        // is 2.
        QTest::newRow("twain wins over imaging") << QList<QJsonObject>{flags({"imaging", "twain"})} << 2 << 0
                                                 << false << "" << "" << "" << "" << "";
        // Once set, hostMode stays: a later dent command leaves it at 1.
        QTest::newRow("host mode never returns to normal")
            << QList<QJsonObject>{flags({"imaging"}), flags({"dent"})} << 1 << 0 << false << "" << "" << "" << "" << "";
        // With several head-mode switches in one command, vet_dog beats vet_cat (110) and
        // vet_rabbit beats the rest (112).
        QTest::newRow("vet_cat then vet_dog: dog") << QList<QJsonObject>{flags({"vet_cat", "vet_dog"})} << 0 << 110
                                                   << false << "" << "" << "" << "" << "";
        QTest::newRow("all head modes: rabbit last")
            << QList<QJsonObject>{flags({"dent", "vet", "vet_cat", "vet_dog", "vet_rabbit"})} << 0 << 112 << false << ""
            << "" << "" << "" << "";
        // vet gives 100, and a later command without any head-mode key leaves it there.
        QTest::newRow("head mode kept without key")
            << QList<QJsonObject>{flags({"vet"}), flags({"test"})} << 0 << 100 << false << "" << "" << "" << "" << "";
        // restart holds only for the command that carries it; the next command clears it.
        QTest::newRow("restart set, then cleared")
            << QList<QJsonObject>{flags({"restart"}), flags({"test"})} << 0 << 0 << false << "" << "" << "" << "" << "";
        QTest::newRow("restart set") << QList<QJsonObject>{flags({"restart"})} << 0 << 0 << true << "" << "" << ""
                                     << "" << "";
        // output_format is ignored while hostMode is 0 and taken once imaging sets it to 1.
        QTest::newRow("output format ignored in normal mode")
            << QList<QJsonObject>{{{"output_format", "full"}}} << 0 << 0 << false << "" << "" << "" << "" << "";
        QTest::newRow("output format taken in imaging mode")
            << QList<QJsonObject>{merged(flags({"imaging"}), {{"output_format", "full"}})} << 1 << 0 << false
            << "full" << "" << "" << "" << "";
        // A later command with the same doctor name but no iddoctor keeps D7.
        QTest::newRow("doctor name with the earlier identifier")
            << QList<QJsonObject>{{{"iddoctor", "D7"}, {"doctor", "Who"}}, {{"doctor", "Who"}}} << 0 << 0 << false
            << "" << "" << "" << "D7" << "Who";
    }
    // QTEST compares each field with the column of the same name in the current row.
    void applyCommand()
    {
        QFETCH(QList<QJsonObject>, commands);
        QVeltraNEV5UParameters store;
        for (const QJsonObject& c : commands)
            store.commandLineReceived(commandText(c));
        QTEST(store.hostMode, "hostMode");
        QTEST(store.headMode, "headMode");
        QTEST(store.restart, "restart");
        QTEST(store.outputFormat, "outputFormat");
        QTEST(store.idPatient, "idPatient");
        QTEST(store.patient.nom(), "patientName");
        QTEST(store.idDoctor, "idDoctor");
        // The doctor's name is looked up with the current idDoctor.
        QTEST(store.doctor.nom(store.idDoctor), "doctorName");
    }

    // Only the first command sets anything; garbage text, a command carrying only software and a
    // truncated one must leave restart and hostMode untouched.
    void ignoresCommandsWithoutSwitches()
    {
        QVeltraNEV5UParameters store;
        store.commandLineReceived(commandText(flags({"restart", "twain"})));
        store.commandLineReceived("not json");
        store.commandLineReceived(QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"software", "x"}}}).toJson()));
        store.commandLineReceived(QString::fromUtf8(QJsonDocument(QJsonArray{QJsonObject{{"software", "x"}}}).toJson()).left(10));
        QCOMPARE(store.restart, true);
        QCOMPARE(store.hostMode, 2);
    }

    void imagePathOverride()
    {
        QVeltraNEV5UParameters store;
        const QString folder = m_dir.filePath("images/new/deep");
        store.commandLineReceived(commandText({{"image_path", folder}}));
        // The override folder is created together with its missing parents.
        QVERIFY(QFileInfo(folder).isDir()); // created with its parents
        QCOMPARE(store.imagePath(), QFileInfo(folder).absoluteFilePath());

        // A folder that cannot be created (its parent is a file) is still the
        // host's folder: acquisitions go there (and fail, visibly), never to
        // the previous patient's folder.
        QFile blocker(m_dir.filePath("blocker"));
        // An empty file named blocker makes blocker/sub impossible to create.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        store.commandLineReceived(commandText({{"image_path", m_dir.filePath("blocker/sub")}}));
        QCOMPARE(store.imageFolder(), QFileInfo(m_dir.filePath("blocker/sub")).absoluteFilePath());
        QCOMPARE(store.imagePathOverride(), QFileInfo(m_dir.filePath("blocker/sub")).absoluteFilePath());
        // Even when its folder cannot be made, the new override replaces the earlier host folder.
        QVERIFY(store.imagePath() != QFileInfo(folder).absoluteFilePath());
        // A file named as the folder likewise.
        store.commandLineReceived(commandText({{"image_path", m_dir.filePath("blocker")}}));
        QCOMPARE(store.imageFolder(), QFileInfo(m_dir.filePath("blocker")).absoluteFilePath());
    }

    void imagingTakesImagePathAsGiven()
    {
        QVeltraNEV5UParameters store;
        const QString impossible = m_dir.filePath("blocker/sub");
        QFile blocker(m_dir.filePath("blocker"));
        // blocker may already exist, left by imagePathOverride in the shared temporary folder.
        if (!blocker.exists()) {
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            blocker.close();
        }
        // With no stored path, the fallback can only be the documents folder.
        store.setValue("OUTPUT", "Path", QString());
        store.commandLineReceived(commandText(merged(flags({"imaging"}), {{"image_path", impossible}})));
        // The override holds the text, but a folder that does not exist is never
        // used: the documents folder is.
        QVERIFY(store.imagePath().endsWith("VELTRA/KRIX"));
        QVERIFY(QFileInfo(store.imagePath()).isDir());
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        // The fallback is VELTRA/KRIX under the documents folder, and it exists as a folder.
        QCOMPARE(store.imagePath(), QDir(documents).absoluteFilePath("VELTRA/KRIX"));
    }

    void imagePathFromSettings()
    {
        QVeltraNEV5UParameters store;
        const QString folder = m_dir.filePath("stored");
        QVERIFY(QDir().mkpath(folder));
        store.setValue("OUTPUT", "Path", folder);
        QCOMPARE(store.imagePath(), folder);
        store.setValue("OUTPUT", "Path", m_dir.filePath("missing"));
        // A stored path to a folder that does not exist falls back to defaultImagePath.
        QCOMPARE(store.imagePath(), store.defaultImagePath());
        store.setValue("OUTPUT", "Path", QString());
    }

    void languageOverrideAndSaved()
    {
        QVeltraNEV5UParameters store;
        // With nothing saved, language() is the pinned system locale, and an empty saved value
        // gives the same.
        QCOMPARE(store.language(), QString("fr_FR")); // nothing saved: system locale
        store.setValue("GUI", "Language", "de_DE");
        QCOMPARE(store.language(), QString("de_DE"));
        store.setValue("GUI", "Language", "");
        QCOMPARE(store.language(), QString("fr_FR"));
        QCOMPARE(store.savedLanguage(), QString(""));
        // A command's lang takes precedence over both the saved and the system value.
        store.commandLineReceived(commandText({{"lang", "It"}}));
        QCOMPARE(store.language(), QString("It"));
        store.setValue("GUI", "Language", "de_DE");
        // Saving afterwards changes savedLanguage but not the language in effect.
        QCOMPARE(store.savedLanguage(), QString("de_DE"));
        QCOMPARE(store.language(), QString("It"));
    }

    void outputOptionsFollowStoreAndText()
    {
        QVeltraNEV5UParameters store;
        store.setValue("OUTPUT", "RAW", 2);
        QCOMPARE(store.outputOptions().rawFormat(), 2);
        store.commandLineReceived(commandText(merged(flags({"twain"}), {{"output_format", "tif;tif;png;png;xml"}})));
        // Under twain, the output_format text tif;tif;png;png;xml sets both formats to 1, over the
        // stored RAW of 2.
        QCOMPARE(store.outputOptions().rawFormat(), 1);
        QCOMPARE(store.outputOptions().nfoFormat(), 1);
        // Resets RAW so later stores do not read 2.
        store.setValue("OUTPUT", "RAW", 0);
    }

    // --- the key table ----------------------------------------------------------

    void keyTableHasOneRowPerSettingAndKey()
    {
        // Each row's setting equals its index, so the table can be indexed by Setting. Every path
        // is unique, and every Int default lies between its minimum and maximum.
        const QVector<SettingKey>& table = SettingKeys::table();
        QSet<QString> paths;
        for (int i = 0; i < table.size(); ++i) {
            QCOMPARE(int(table.at(i).setting), i);
            QVERIFY2(!paths.contains(table.at(i).path()), qPrintable(table.at(i).path()));
            paths.insert(table.at(i).path());
            if (table.at(i).type == QMetaType::Int) {
                const int def = table.at(i).defaultValue.toInt();
                QVERIFY2(table.at(i).minimum <= def && def <= table.at(i).maximum, qPrintable(table.at(i).path()));
            }
        }
        // DicomPacsPort must be the last row, so no setting is missing at the end.
        QCOMPARE(int(table.last().setting), int(Setting::DicomPacsPort));
    }

    void typedValuesOfAnEmptyFile_data()
    {
        QTest::addColumn<int>("setting");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("GUI/ShowThumbnails") << int(Setting::ShowThumbnails) << QVariant(true);
        // The stored key keeps the spelling SubstractDark, while the Setting is named
        // SubtractDark.
        QTest::newRow("GUI/SubstractDark") << int(Setting::SubtractDark) << QVariant(true);
        QTest::newRow("GUI/DemoMode") << int(Setting::DemoMode) << QVariant(false);
        QTest::newRow("GUI/LastPosition") << int(Setting::LastPosition) << QVariant(QRect(-1, -1, -1, -1));
        QTest::newRow("GUI/IgnoreList") << int(Setting::IgnoreList) << QVariant(QStringList());
        // The Language default follows the system locale, pinned to fr_FR.
        QTest::newRow("GUI/Language") << int(Setting::Language) << QVariant(QString("fr_FR"));
        QTest::newRow("FILTER/NewIXOValue") << int(Setting::NewIXOValue) << QVariant(18000);
        QTest::newRow("FILTER/NewIXOSoloValue") << int(Setting::NewIXOSoloValue) << QVariant(41000);
        QTest::newRow("FILTER/NewPHDValue") << int(Setting::NewPHDValue) << QVariant(438);
        QTest::newRow("FILTER/NewIXOCoeff") << int(Setting::NewIXOCoeff) << QVariant(4);
        QTest::newRow("FILTER/NewIXOCoeffCSI") << int(Setting::NewIXOCoeffCSI) << QVariant(7);
        QTest::newRow("FILTER/Gamma") << int(Setting::Gamma) << QVariant(100);
        QTest::newRow("FILTER/FilterValue") << int(Setting::FilterValue) << QVariant(63);
        QTest::newRow("FILTER/Blur") << int(Setting::Blur) << QVariant(true);
        QTest::newRow("OUTPUT/8BIT") << int(Setting::Output8Bit) << QVariant(0);
        QTest::newRow("OUTPUT/LogLevel") << int(Setting::LogLevel) << QVariant(0);
    }

    void typedValuesOfAnEmptyFile()
    {
        QFETCH(int, setting);
        QFETCH(QVariant, expected);
        QVeltraNEV5UParameters store;
        const Setting s = Setting(setting);
        // Earlier cases of this suite wrote some of the keys.
        store.userSettings()->remove(SettingKeys::key(s).path());
        store.sharedSettings()->remove(SettingKeys::key(s).path());
        QVERIFY(!store.settings()->contains(SettingKeys::key(s).path()));
        // The accessor matching the key's type must return the default; a type without an accessor
        // fails the case.
        switch (SettingKeys::key(s).type) {
        case QMetaType::Bool: QCOMPARE(store.boolValue(s), expected.toBool()); break;
        case QMetaType::Int: QCOMPARE(store.intValue(s), expected.toInt()); break;
        case QMetaType::QString: QCOMPARE(store.stringValue(s), expected.toString()); break;
        case QMetaType::QStringList: QCOMPARE(store.stringListValue(s), expected.toStringList()); break;
        case QMetaType::QRect: QCOMPARE(store.rectValue(s), expected.toRect()); break;
        default: QFAIL("type without an accessor");
        }
        // The untyped value() must agree with the typed accessor.
        QCOMPARE(store.value(s), expected);
    }

    void typedAndStringFormsShareOnePlace()
    {
        QVeltraNEV5UParameters store;
        store.userSettings()->remove("OUTPUT/Path");
        store.sharedSettings()->remove("OUTPUT/Path");
        // With no stored path, the typed string value is defaultImagePath rather than an empty
        // text.
        QCOMPARE(store.stringValue(Setting::ImagePath), store.defaultImagePath());
        store.setValue("FILTER", "Gamma", 120);
        QCOMPARE(store.intValue(Setting::Gamma), 120);
        // Writing through a Setting and reading by section and key reach the same entry.
        store.setValue(Setting::SubtractDark, false);
        QCOMPARE(store.value("GUI", "SubstractDark", true).toBool(), false);
        store.setValue("FILTER", "Contrast", "not a number");
        // A text that is not a number reads as 0 through intValue.
        QCOMPARE(store.intValue(Setting::Contrast), 0);
        for (const char* key : {"FILTER/Gamma", "GUI/SubstractDark", "FILTER/Contrast"})
            store.settings()->remove(key);
    }

    void changedAfterCommandsDialogsAndSwitching()
    {
        QVeltraNEV5UParameters store;
        // changed fires once per applied command or notifyChanged call; setValue alone and
        // commands that apply nothing stay silent.
        QSignalSpy changed(&store, &QVeltraNEV5UParameters::changed);
        store.commandLineReceived(QJsonDocument(QJsonArray{QJsonObject{{"software", "KRIX"}}}).toJson());
        store.commandLineReceived("not json");
        QCOMPARE(changed.count(), 0);                        // nothing applied
        store.setValue(Setting::Gamma, 110);
        QCOMPARE(changed.count(), 0);                        // a dialog writes, then says so once
        store.notifyChanged();
        QCOMPARE(changed.count(), 1);
        store.commandLineReceived(commandText({{"patient", "Doe"}}));
        QCOMPARE(changed.count(), 2);
        store.settings()->remove("FILTER/Gamma");
    }

    void nfoCountShownInTwainMultiImageWork_data()
    {
        QTest::addColumn<int>("hostMode");
        QTest::addColumn<bool>("multiImages");
        QTest::addColumn<bool>("shown");
        // The count is shown only with hostMode 2 and multi-image on.
        QTest::newRow("TWAIN, multi-image") << 2 << true << true;
        QTest::newRow("TWAIN, single image") << 2 << false << false;
        QTest::newRow("imaging, multi-image") << 1 << true << false;
        QTest::newRow("normal, multi-image") << 0 << true << false;
    }

    void nfoCountShownInTwainMultiImageWork()
    {
        QFETCH(int, hostMode);
        QFETCH(bool, multiImages);
        QFETCH(bool, shown);
        QVeltraNEV5UParameters store;
        store.hostMode = hostMode;
        store.setAcqMultiImages(multiImages);
        QCOMPARE(store.showsNfoCount(), shown);
        // Multi-image lives in the profile file that every store reads, so it is switched off
        // again.
        store.setAcqMultiImages(false);
    }

    void imageFolderIsTheHostsEvenWhenGone()
    {
        QVeltraNEV5UParameters store;
        const QString stored = m_dir.filePath("stored-images");
        QVERIFY(QDir().mkpath(stored));
        store.setValue(Setting::ImagePath, stored);
        // Without a host folder, imageFolder is the stored path.
        QCOMPARE(store.imageFolder(), stored);                // no folder from the host

        const QString host = m_dir.filePath("host-images");
        store.commandLineReceived(commandText({{"image_path", host}}));
        QCOMPARE(store.imageFolder(), QDir(host).absolutePath());
        // Removing the host folder does not bring the stored one back; imageFolder creates the
        // host folder again.
        QVERIFY(QDir(host).removeRecursively());
        QCOMPARE(store.imageFolder(), QDir(host).absolutePath()); // made again, never another folder
        QVERIFY(QFileInfo(host).isDir());
        QCOMPARE(store.imagePath(), QDir(host).absolutePath());
        // Clears the stored path for later cases.
        store.setValue(Setting::ImagePath, QString());
    }

    void profileFileMultiImages()
    {
        QVeltraNEV5UParameters store;
        const QString path = store.profileFilePath();
        QVERIFY(path.endsWith("KRIX/KRIX.INI"));
        QVERIFY(path.startsWith(m_dir.path()) || path.contains(".qttest")); // never the real user's folder
        QVERIFY(QFileInfo(QFileInfo(path).path()).isDir());
        // The profile file starts with multi-image off, and each set is read back at once.
        QCOMPARE(store.acqMultiImages(), false);
        store.setAcqMultiImages(true);
        QCOMPARE(store.acqMultiImages(), true);
        store.setAcqMultiImages(false);
        QCOMPARE(store.acqMultiImages(), false);
    }

    void profileFileRules()
    {
        const QString file = m_dir.filePath("profile.ini");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The section and key differ in case from the lookups, the key has blanks around it and
        // the value ends in letters.
        f.write("; comment\n[Other]\nAcqMultiImages=7\n[twain]\n  acqmultiimages = 12abc\nKeep=this\n");
        f.close();
        // Matching ignores case and blanks, and 12abc reads as its leading digits, 12.
        QCOMPARE(ProfileFile::readInt(file, "TWAIN", "AcqMultiImages", 5), 12);
        // A missing key or section returns the given default.
        QCOMPARE(ProfileFile::readInt(file, "TWAIN", "Missing", 5), 5);
        QCOMPARE(ProfileFile::readInt(file, "Nowhere", "AcqMultiImages", 5), 5);
        // Writing through differently cased names overwrites the value that readInt finds, and
        // leaves the Other section's 7 alone.
        QVERIFY(ProfileFile::writeString(file, "Twain", "ACQMULTIIMAGES", "0"));
        QCOMPARE(ProfileFile::readInt(file, "TWAIN", "AcqMultiImages", 5), 0);
        QCOMPARE(ProfileFile::readInt(file, "Other", "AcqMultiImages", 5), 7);
        // Writing to a section that does not exist creates it.
        QVERIFY(ProfileFile::writeString(file, "New", "Key", "1"));
        QCOMPARE(ProfileFile::readInt(file, "new", "key", 5), 1);
        bool found = false;
        // found reports whether the key exists, apart from the text returned.
        QCOMPARE(ProfileFile::readString(file, "twain", "keep", &found), QString("this"));
        QVERIFY(found);
        // A negative text and a text not starting with a digit both give 0.
        QCOMPARE(ProfileFile::profileIntFromText("-3"), 0);
        QCOMPARE(ProfileFile::profileIntFromText("x1"), 0);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
