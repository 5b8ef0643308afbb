#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "core/basedirectoryoverride.h"
#include "core/qveltrahelper.h"
#include "testsupport.h"

namespace {

QString built(const QString& name)
{
    return QStringLiteral(KRIX_LANGUAGES_BUILT_FIXTURES) + QLatin1Char('/') + name;
}

QString translated(const char* source, int n = -1)
{
    return QCoreApplication::translate("TestLanguages", source, nullptr, n);
}

bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

bool hasOpaquePixels(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255)
                return true;
    return false;
}

} // namespace

// Every test gets a fresh folder that stands in for the program's folder, so
// translation and style files are laid out there and vanish afterwards.
class TestLanguages : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settings;
    std::unique_ptr<QTemporaryDir> m_base;

    QString translationsFolder(const QStringList& builtFiles)
    {
        QDir(m_base->path()).mkdir(QStringLiteral("translations"));
        const QString folder = m_base->path() + QStringLiteral("/translations");
        for (const QString& name : builtFiles)
            QFile::copy(built(name), folder + QLatin1Char('/') + name);
        return folder;
    }

private slots:
    void initTestCase()
    {
        KrixTest::isolateSettings(m_settings);
    }

    void init()
    {
        m_base = std::make_unique<QTemporaryDir>();
        QVERIFY(m_base->isValid());
        KrixBaseDirectory::setOverride(m_base->path());
    }

    void cleanup()
    {
        KrixBaseDirectory::setOverride(QString());
        m_base.reset();
    }

    void baseDirectoryIsTheProgramFolder()
    {
        KrixBaseDirectory::setOverride(QString());
        QCOMPARE(QVeltraHelper::baseDirectory().absolutePath(), QCoreApplication::applicationDirPath());
    }

    // Runs first on purpose: the English layer is loaded once per process, by
    // the first call, and must come from the fixture folder.
    void englishDropsTheLanguageLayer_data()
    {
        QTest::addColumn<QString>("english");
        QTest::newRow("en") << "en";
        QTest::newRow("EN") << "EN";
    }
    void englishDropsTheLanguageLayer()
    {
        QFETCH(QString, english);
        const QString folder = translationsFolder({"KRIX_en.qm", "KRIX_fr.qm"});
        const QString qtbase =
            QLibraryInfo::location(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm");
        QVERIFY2(QFile::copy(qtbase, folder + QStringLiteral("/qtbase_fr.qm")),
                 "Qt's own translations (qttranslations5-l10n) are missing");

        QVeltraHelper::installTranslators("KRIX", "fr");
        QCOMPARE(translated("Language"), QString("Langue"));
        // Not in the French file: the English layer answers.
        QCOMPARE(translated("%n image(s)", 2), QString("2 images"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Annuler"));
        QCOMPARE(QLocale().language(), QLocale::French);

        QVeltraHelper::installTranslators("KRIX", english);
        QCOMPARE(translated("Language"), QString("Language"));
        QCOMPARE(translated("%n image(s)", 1), QString("1 image"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
        QCOMPARE(QLocale().language(), QLocale::English);

        // A second language replaces the first instead of stacking on it.
        QVeltraHelper::installTranslators("KRIX", "fr");
        QVeltraHelper::installTranslators("KRIX", "de");
        QCOMPARE(translated("Language"), QString("Language"));
        QCOMPARE(translated("%n image(s)", 3), QString("3 images"));
    }

    // A host's regional Windows identifier finds the translation of its primary
    // language (French Canada, Belgium, Switzerland: the French file).
    void regionalIdentifierFindsItsLanguage_data()
    {
        QTest::addColumn<QString>("identifier");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("language");
        QTest::newRow("0C0C French Canada") << "0C0C" << "Langue" << int(QLocale::French);
        QTest::newRow("080C French Belgium") << "080C" << "Langue" << int(QLocale::French);
        QTest::newRow("100C French Switzerland") << "100C" << "Langue" << int(QLocale::French);
        QTest::newRow("040C French France") << "040C" << "Langue" << int(QLocale::French);
        // No German file among the fixtures: English, in German formats.
        QTest::newRow("0807 German Switzerland") << "0807" << "Language" << int(QLocale::German);
        QTest::newRow("0809 English UK") << "0809" << "Language" << int(QLocale::English);
    }
    void regionalIdentifierFindsItsLanguage()
    {
        QFETCH(QString, identifier);
        QFETCH(QString, text);
        QFETCH(int, language);
        translationsFolder({"KRIX_en.qm", "KRIX_fr.qm"});
        QVeltraHelper::installTranslators("KRIX", QVeltraHelper::normalizeLanguage(identifier));
        QCOMPARE(translated("Language"), text);
        QCOMPARE(int(QLocale().language()), language);
        QVeltraHelper::installTranslators("KRIX", "en");
    }

    void folderBesideTheProgramWinsOverResources()
    {
        // Without the folder the embedded translations are listed.
        const QStringList embedded = QVeltraHelper::availableLanguages("KRIX");
        QVERIFY2(embedded.contains("en") && embedded.contains("fr"), qPrintable(embedded.join(',')));

        const QString folder = translationsFolder({"KRIX_fr.qm"});
        QVERIFY(writeFile(folder + "/KRIX_zh_TW.qm", QByteArray()));
        QVERIFY(writeFile(folder + "/qt_fr.qm", QByteArray()));
        QCOMPARE(QVeltraHelper::availableLanguages("KRIX"), (QStringList{"fr", "zh_TW"}));

        // The embedded French files are never consulted once the folder exists:
        // Qt's own French file is embedded but not in the folder.
        QVERIFY(QFile::exists(":/translations/qtbase_fr.qm"));
        QVeltraHelper::installTranslators("KRIX", "fr");
        QCOMPARE(translated("Language"), QString("Langue"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString("Cancel"));
        QVeltraHelper::installTranslators("KRIX", "en");
    }

    void buildPutsTranslationsBesideTheProgram()
    {
        const QStringList shipped{"de", "en", "es", "fr", "it", "pt"};
        // The test's own folder has no translations: the embedded ones answer.
        QCOMPARE(QVeltraHelper::availableLanguages("KRIX"), shipped);

        KrixBaseDirectory::setOverride(KrixTest::binDir());
        QCOMPARE(QVeltraHelper::availableLanguages("KRIX"), shipped);
        // Qt's own texts come along for every language but the English base.
        for (const QString& language : shipped) {
            const QString qtbase = KrixTest::binDir() + "/translations/qtbase_" + language + ".qm";
            QVERIFY2(QFile::exists(qtbase) == (language != "en"), qPrintable(qtbase));
            QVERIFY(QFile::exists(":/translations/qtbase_" + language + ".qm") == (language != "en"));
        }
    }

    void flagCellFollowsCountryNumber()
    {
        const QImage sheet(":/flags/Flags 80x64.png");
        QVERIFY(!sheet.isNull());
        QCOMPARE(sheet.width(), 80 * 30);
        QVERIFY(sheet.height() >= 64 * ((QLocale::LastCountry + 30) / 30));

        const QLocale chagos(QLocale::English, QLocale::Country(31));
        QCOMPARE(int(chagos.country()), 31);
        const QImage flag = QVeltraHelper::flagImage(chagos);
        QCOMPARE(flag.size(), QSize(80, 64));
        QVERIFY(hasOpaquePixels(flag));
        QCOMPARE(flag, sheet.copy(80, 64, 80, 64));

        // France's flag is blue on the left and red on the right: the cell is
        // really that country's, not its neighbour's.
        const QImage france = QVeltraHelper::flagImage(QLocale("fr")).convertToFormat(QImage::Format_ARGB32);
        const QColor left = france.pixelColor(12, 32), right = france.pixelColor(68, 32);
        QVERIFY2(left.blue() > 2 * left.red(), qPrintable(left.name()));
        QVERIFY2(right.red() > 2 * right.blue(), qPrintable(right.name()));
    }

    void flagsOfTheShippedLanguages()
    {
        for (const char* name : {"en", "fr", "de", "es", "it", "pt", "nl", "zh_TW", "zh_CN", "ja"}) {
            const QImage flag = QVeltraHelper::flagImage(QLocale(name));
            QVERIFY2(hasOpaquePixels(flag), name);
        }
    }

    void styleFolderJoinsFilesInNameOrder()
    {
        QDir base(m_base->path());
        QVERIFY(base.mkdir("Style"));
        // The variable block in the first file serves the second one.
        QVERIFY(writeFile(base.filePath("Style/style2.qss"), "QPushButton { color: $main; }"));
        QVERIFY(writeFile(base.filePath("Style/style1.qss"),
                          "{{\r\n$main=red\r\n}}\r\nQLabel { color: $main; }\n"));
        QVERIFY(writeFile(base.filePath("Style/other.qss"), "QFrame { border: none; }"));

        QVeltraHelper::loadStyleFolder(QDir(base.filePath("Style")));
        QCOMPARE(qApp->styleSheet(), QString("\r\nQLabel { color: red; }\nQPushButton { color: red; }"));

        // An empty folder clears the style sheet.
        QVERIFY(base.mkdir("Empty"));
        QVeltraHelper::loadStyleFolder(QDir(base.filePath("Empty")));
        QCOMPARE(qApp->styleSheet(), QString());
    }

    void styleResourceFile()
    {
        QVERIFY(QFile::copy(built("teststyle.rcc"), m_base->path() + "/KRIX Style.rcc"));
        qApp->setStyleSheet("QWidget { }");

        QVeltraHelper::loadStyleResource("KRIX Style.rcc", "missing.qss");
        QCOMPARE(qApp->styleSheet(), QString("QWidget { }"));

        QVeltraHelper::loadStyleResource("KRIX Style.rcc", "teststyle.qss");
        QCOMPARE(qApp->styleSheet(), QString("\r\nQPushButton { color: #336699; }\n"));
        qApp->setStyleSheet(QString());
    }
};

QTEST_MAIN(TestLanguages)
#include "tst_languages.moc"
