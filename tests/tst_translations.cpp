/*
 * Checks the module's translations in four ways, in every shipped language: the .ts source files
 * against the English base, the program sources against those files through lupdate, the built .qm
 * files against sample texts, and the live forms and dialogs against the built files. readTs turns
 * a .ts file into a context-to-source map for the file checks, and placeholders and accelerators
 * supply the per-text rules. The test class isolates the settings and points the module's base
 * folder at the build output once, then reinstalls English after each test so no language carries
 * over to the next row.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMap>
#include <QProcess>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <QSlider>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <QtTest>

#include "core/basedirectoryoverride.h"
#include "core/qveltrahelper.h"
#include "core/applicationidentity.h"
#include "ui/applicationstyle.h"
#include "config/qveltranev5uparameters.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui/dialogs/qveltradialogtechnicalsettings.h"
#include "ui/dialogs/qveltranev5usetup.h"
#include "ui/log/qveltradialoglogger.h"
#include "ui/log/qveltradialogmanualstep.h"
#include "layoutfaults.h"
#include "testsupport.h"
#include "ui_mainwindow.h"
#include "ui_qveltranev5usetup.h"
#include "ui/widgets/qveltraorientationwidget.h"

namespace {

// The languages the module ships, English being the base layer.
const QStringList kShipped = {"en", "fr", "de", "es", "it", "pt"};

// Path of a language's .ts file in the source tree, fixed at build time by string-literal
// concatenation with KRIX_FIXTURES_DIR, e.g. "de" gives .../translations/KRIX_de.ts.
QString tsFile(const QString& language)
{
    return QStringLiteral(KRIX_FIXTURES_DIR "/../../translations/KRIX_%1.ts").arg(language);
}

// Path of the compiled .qm file that the build places under translations/ beside the test binary.
QString qmFile(const QString& language)
{
    return KrixTest::binDir() + QStringLiteral("/translations/KRIX_%1.qm").arg(language);
}

// One <message> element of a .ts file, reduced to what the checks compare.
struct TsMessage
{
    QString source;
    // For a text with a count this holds the first plural form once reading ends.
    QString translation;
    // Any non-empty type makes the message a fault in sourceFilesAreComplete.
    QString type; // "unfinished", "vanished", "obsolete" or empty
    // True once a <translation> element was seen, even an empty one, which tells a missing element
    // apart from an empty text.
    bool hasTranslation = false;
    // A text with a count has one translation per plural form.
    QStringList forms;
};

// context -> source -> message, read the way Qt Linguist reads the file.
using TsFile = QMap<QString, QMap<QString, TsMessage>>;

// Streams the XML and keeps the latest <name> text as the current context, so each message is
// filed under the name read before it. A second message with the same context and source replaces
// the first. Returns false with the file's error text when it cannot be opened, otherwise the XML
// reader's error state.
bool readTs(const QString& path, TsFile& file, QString& error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = f.errorString();
        return false;
    }
    QXmlStreamReader xml(&f);
    QString context;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("message")) {
            TsMessage message;
            // Walks only the children of this <message> until its end tag; children other than
            // source and translation are skipped at the else branch.
            while (xml.readNextStartElement()) {
                if (xml.name() == QLatin1String("source")) {
                    message.source = xml.readElementText();
                } else if (xml.name() == QLatin1String("translation")) {
                    message.type = xml.attributes().value(QLatin1String("type")).toString();
                    message.hasTranslation = true;
                    // Plain text, or one <numerusform> per plural form.
                    while (!xml.atEnd()) {
                        xml.readNext();
                        if (xml.isCharacters())
                            message.translation += xml.text();
                        else if (xml.isStartElement() && xml.name() == QLatin1String("numerusform"))
                            message.forms << xml.readElementText();
                        else if (xml.isEndElement() && xml.name() == QLatin1String("translation"))
                            break;
                    }
                    // With plural forms, any whitespace gathered between them is dropped and the
                    // first form stands for the translation.
                    if (!message.forms.isEmpty())
                        message.translation = message.forms.first();
                } else {
                    xml.skipCurrentElement();
                }
            }
            // A message without <source> is filed under an empty source key.
            file[context].insert(message.source, message);
        }
    }
    error = xml.errorString();
    return !xml.hasError();
}

// Collects the argument markers %1, %L1, %n and %Ln, sorted and deduplicated so that order and
// repetition do not matter: "%2 of %1, %1" gives ["%1", "%2"]. Both sides sort the same way, so
// the lists compare equal exactly when the same markers appear.
QStringList placeholders(const QString& text)
{
    QStringList found;
    QRegularExpressionMatchIterator it = QRegularExpression(QStringLiteral("%L?(?:\\d+|n)")).globalMatch(text);
    while (it.hasNext())
        found << it.next().captured();
    found.sort();
    found.removeDuplicates();
    return found;
}

// Counts shortcut markers; an escaped "&&" is a literal ampersand and is removed first, e.g. "Save
// && &Quit" gives 1.
int accelerators(QString text)
{
    text.remove(QStringLiteral("&&"));
    return text.count(QLatin1Char('&'));
}

// Texts from different parts of the module that every language must translate:
// none of them reads the same in any shipped language.
struct Sample
{
    // Context and source exactly as they are passed to QTranslator::translate, as UTF-8 bytes.
    const char* context;
    const char* source;
};
const Sample kSamples[] = {
    {"NEV5WClass", "Setup"},
    {"StorageNotice",
     "New images cannot be written into the image folder %1.\n\nAllow writing into %1 or choose another image folder, "
     "then double-click the gauge to resume."},
    {"GaugeState", "image stored \u2014 sensor restarting"},
    {"MainWindow", "Close KRIX"},
    {"QVeltraNEV5USetup", "Settings"},
    {"QVeltraNEV5USetup", "Device"},
    {"QVeltraNEV5USetup", "Select image path"},
    {"QVeltraDialogLogger", "Advanced log"},
    {"QVeltraDialogLogger", "Save log file as"},
    {"QVeltraDialogTechnicalSettings", "Technical settings"},
    {"QVeltraDialogPassword", "If you forgot the password:\nPlease refer to the user's manual for more information."},
    {"QVeltraOrientationWidget", "Sensors position is left of the patient."},
    {"QVeltraDialogManualStep", "Last operation elapsed time:"},
};

} // namespace

// Each data-driven test runs once per language row; the main-window test also adds a row for each
// style.
class TestTranslations : public QObject
{
    Q_OBJECT

    QTemporaryDir m_settings;

    // A language's own file as the module loads it, for the expected texts.
    static bool loadBuilt(QTranslator& translator, const QString& language)
    {
        // Fails when the build produced no .qm file for the language.
        return translator.load(qmFile(language));
    }

private slots:
    void initTestCase()
    {
        // Settings go into the temporary folder so the tests neither read nor change the user's
        // own settings.
        KrixTest::isolateSettings(m_settings);
        // A fixed system locale keeps the results independent of the machine running the tests.
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        QVeltraHelper::setMessageReporter([](const QString&) {});
        // The module's folder after a build: translations are taken from there.
        KrixBaseDirectory::setOverride(KrixTest::binDir());
    }

    void cleanup()
    {
        // Runs after every test function and data row, so each starts from English.
        QVeltraHelper::installTranslators(QStringLiteral("KRIX"), QStringLiteral("en"));
    }

    void cleanupTestCase()
    {
        // An empty path clears the override set in initTestCase.
        KrixBaseDirectory::setOverride(QString());
    }

    void sourceFilesAreComplete_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : kShipped)
            QTest::newRow(qPrintable(language)) << language;
    }
    // Every message of the language's file must have a non-empty translation with no type
    // attribute (unfinished, vanished and obsolete all count), and each form must keep the
    // source's placeholders, line-break count and accelerator count. The English file is checked
    // against itself as well, so its messages must be filled in too. Faults are collected, so one
    // run reports all of them.
    void sourceFilesAreComplete()
    {
        QFETCH(QString, language);
        TsFile english, file;
        QString error;
        QVERIFY2(readTs(tsFile("en"), english, error), qPrintable(error));
        QVERIFY2(readTs(tsFile(language), file, error), qPrintable(error));

        QStringList faults;
        int messages = 0;
        for (auto context = file.cbegin(); context != file.cend(); ++context) {
            for (const TsMessage& m : context.value()) {
                ++messages;
                const QString where = context.key() + QStringLiteral(" \"") + m.source + QLatin1Char('"');
                // For an empty translation without a type the report reads "untranslated ()".
                if (!m.hasTranslation || m.translation.isEmpty() || !m.type.isEmpty()) {
                    faults << where + QStringLiteral(": untranslated (%1)").arg(m.type);
                    continue;
                }
                // A plain text is checked once; a plural text is checked form by form.
                for (const QString& translation : m.forms.isEmpty() ? QStringList{m.translation} : m.forms) {
                    if (translation.isEmpty())
                        faults << where + QStringLiteral(": a plural form is empty");
                    if (placeholders(m.source) != placeholders(translation))
                        faults << where + QStringLiteral(": placeholders %1 became %2")
                                              .arg(placeholders(m.source).join(','), placeholders(translation).join(','));
                    if (m.source.count('\n') != translation.count('\n'))
                        faults << where + QStringLiteral(": line breaks differ");
                    if (accelerators(m.source) != accelerators(translation))
                        faults << where + QStringLiteral(": accelerator lost or added");
                }
                // Texts present only in the translation are faults, like texts missing from it.
                if (!english.value(context.key()).contains(m.source))
                    faults << where + QStringLiteral(": not in the English base");
            }
        }
        // Every English text is in every language, so none falls back silently.
        for (auto context = english.cbegin(); context != english.cend(); ++context)
            for (const TsMessage& m : context.value())
                if (!file.value(context.key()).contains(m.source))
                    faults << context.key() + QStringLiteral(" \"") + m.source + QStringLiteral("\": missing");
        // Guards against a file that parsed but holds almost nothing, which would pass every check
        // above.
        QVERIFY(messages > 100);
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Every text the sources and forms ask for is in every language's file:
    // lupdate reads them the way the translation workflow does, into a copy of
    // each file, and any text it had to add is one a user would see untranslated.
    void everyTextOfTheSourcesIsTranslated()
    {
        // lupdate works on copies, so the checked-in .ts files stay untouched.
        QTemporaryDir work;
        QVERIFY(work.isValid());
        QStringList copies;
        for (const QString& language : kShipped) {
            const QString copy = work.filePath(QStringLiteral("KRIX_%1.ts").arg(language));
            QVERIFY(QFile::copy(tsFile(language), copy));
            copies << copy;
        }
        QProcess lupdate;
        lupdate.setProcessChannelMode(QProcess::MergedChannels);
        // -no-obsolete drops texts the sources no longer use, so what remains in a copy is exactly
        // what the sources ask for.
        lupdate.start(QStringLiteral(KRIX_LUPDATE),
                      QStringList{QStringLiteral("-recursive"), QStringLiteral(KRIX_SOURCE_DIR "/src"),
                                  QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                                  QStringLiteral("-ts")} + copies);
        // Waits up to 120000 ms, two minutes, for lupdate over the whole source tree.
        QVERIFY2(lupdate.waitForFinished(120000), qPrintable(lupdate.errorString()));
        const QString output = QString::fromLocal8Bit(lupdate.readAll());
        // The merged output of both channels becomes the failure message.
        QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0, qPrintable(output));

        QStringList faults;
        // copies was filled in kShipped order, so index i names the same language in both lists.
        for (int i = 0; i < kShipped.size(); ++i) {
            TsFile before, after;
            QString error;
            QVERIFY2(readTs(tsFile(kShipped[i]), before, error), qPrintable(error));
            QVERIFY2(readTs(copies[i], after, error), qPrintable(error));
            int texts = 0;
            for (auto context = after.cbegin(); context != after.cend(); ++context)
                for (const TsMessage& m : context.value()) {
                    ++texts;
                    // Only texts that lupdate added are faults; texts it removed are not checked
                    // here.
                    if (!before.value(context.key()).contains(m.source))
                        faults << kShipped[i] + QStringLiteral(": ") + context.key() + QStringLiteral(" \"") +
                                      m.source + QStringLiteral("\" is in the sources but not in the file");
                }
            // lupdate found the module's texts at all (a wrong source folder finds none).
            QVERIFY2(texts > 100, qPrintable(output));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    void builtFilesTranslate_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : kShipped)
            QTest::newRow(qPrintable(language)) << language;
    }
    // Each sample must be found in the built file, read as itself in English and differently in
    // every other language, and keep its placeholders.
    void builtFilesTranslate()
    {
        QFETCH(QString, language);
        QTranslator translator;
        QVERIFY2(loadBuilt(translator, language), qPrintable(qmFile(language)));

        for (const Sample& sample : kSamples) {
            const QString source = QString::fromUtf8(sample.source);
            const QString text = translator.translate(sample.context, sample.source);
            // QTranslator::translate returns an empty string for a text it does not hold, so this
            // also catches a text left out of the build.
            QVERIFY2(!text.isEmpty(), sample.source);
            if (language == QLatin1String("en"))
                QCOMPARE(text, source);
            else
                QVERIFY2(text != source, qPrintable(language + ": " + source));
            QCOMPARE(placeholders(text), placeholders(source));
        }
        // Status names are the hardware's vocabulary and read the same everywhere.
        for (const char* status : {"Arming", "Error", "FormatFlash", "NoHardware"})
            QCOMPARE(translator.translate("QVeltraDialogManualStep", status), QString::fromLatin1(status));
    }

    // The forms and classes really ask for the texts under the contexts the
    // files carry: after a change of language they show the file's wording.
    void windowsShowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : kShipped.mid(1))
            QTest::newRow(qPrintable(language)) << language;
    }
    // Expected wording comes straight from the built file; the widgets get theirs through the
    // module's own translator installation, so a mismatch means a window asks under a different
    // context or source. English is skipped because its texts equal the sources anyway.
    void windowsShowTheLanguage()
    {
        QFETCH(QString, language);
        QTranslator expected;
        QVERIFY(loadBuilt(expected, language));
        auto tr = [&](const char* context, const char* source) { return expected.translate(context, source); };

        QVeltraHelper::installTranslators(QStringLiteral("KRIX"), language);
        QVERIFY(QVeltraHelper::availableLanguages(QStringLiteral("KRIX")).contains(language));

        QMainWindow window;
        Ui::NEV5WClass main;
        main.setupUi(&window);
        QCOMPARE(main.pushButtonSetup->toolTip(), tr("NEV5WClass", "Setup"));
        QCOMPARE(main.pushButtonClose->toolTip(), tr("NEV5WClass", "Close"));
        QCOMPARE(QVeltraOrientationWidget::toolTipText(QVeltraOrientationWidget::OrientationUp),
                 tr("QVeltraOrientationWidget", "Sensors position is up."));

        // The language is stored before the setup dialog is constructed, so the dialog is built
        // with this setting already in place.
        store()->setValue("GUI", "Language", language);
        QVeltraNEV5USetup setup;
        setup.listHardware();
        QCOMPARE(setup.windowTitle(), tr("QVeltraNEV5USetup", "Setup"));
        QCOMPARE(setup.form()->tabOptions->tabText(1), tr("QVeltraNEV5USetup", "Settings"));

        QVeltraDialogLogger log;
        QCOMPARE(log.findChild<QCheckBox*>("checkBoxAdvanced")->text(), tr("QVeltraDialogLogger", "Advanced log"));

        QVeltraDialogManualStep manual;
        QCOMPARE(manual.windowTitle(), tr("QVeltraDialogManualStep", "Manual step"));
        QVeltraDialogTechnicalSettings technical;
        QCOMPARE(technical.windowTitle(), tr("QVeltraDialogTechnicalSettings", "Technical settings"));

        // Qt's own texts (dialog buttons) follow the language as well.
        QVERIFY(QFile::exists(KrixTest::binDir() + "/translations/qtbase_" + language + ".qm"));
        // Depends on installTranslators having loaded Qt's own qtbase file for the language.
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") != QLatin1String("Cancel"));
    }

    // Translations are mostly longer than the English: every labelled control
    // of the dialogs must still show its whole text, with the 9-point font of
    // the desktops the module runs on, the setup dialog at its smallest size,
    // both in Qt's plain look and in the module's own style sheet beside the
    // program. With KRIX_SNAPSHOT_DIR set, each window is saved as a PNG.
    void textsFitTheirWindows_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("styled");
        for (bool styled : {false, true})
            for (const QString& language : kShipped)
                QTest::addRow("%s%s", qPrintable(language), styled ? ", styled" : "") << language << styled;
    }
    // The 9-point font is set for the whole application. Styled rows require the style to come
    // from the module's resource with a non-empty style sheet; plain rows follow an explicit reset
    // of the style sheet. Each window is shown, waited on until exposed and given an event pass so
    // its layout settles before layoutFaults measures it; heights are checked only in the plain
    // look.
    void textsFitTheirWindows()
    {
        QFETCH(QString, language);
        QFETCH(bool, styled);
        const QFont platformFont = QApplication::font();
        QFont font = platformFont;
        font.setPointSize(9);
        QApplication::setFont(font);
        if (styled) {
            QCOMPARE(ApplicationStyle::select(QVeltraHelper::baseDirectory()), ApplicationStyle::Source::Resource);
            QVERIFY(!qApp->styleSheet().isEmpty());
        }
        QVeltraHelper::installTranslators(QStringLiteral("KRIX"), language);
        store()->setValue("GUI", "Language", language);

        const QString snapshots = qEnvironmentVariable("KRIX_SNAPSHOT_DIR");
        QStringList faults;
        auto check = [&](QWidget* window, const QString& name) {
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            QCoreApplication::processEvents();
            if (!snapshots.isEmpty())
                window->grab().save(QDir(snapshots).filePath(language + (styled ? "-styled-" : "-") + name + ".png"));
            faults << KrixTest::layoutFaults(window, name, styled ? KrixTest::Heights::Ignored : KrixTest::Heights::Checked);
        };

        {
            // Inside its own block, so the setup dialog is destroyed before the other dialogs
            // open.
            QVeltraNEV5USetup setup;
            // The status requester does nothing when called.
            setup.setStatusRequester([](hardwareStatus) {});
            setup.setHardwareUnits({{"TERAN-TERAN2 Series", "libVeltraXRayHardware.so", {"Sensor 1"}, nullptr}});
            setup.listHardware();
            setup.show();
            // Shrinks to the minimum size after showing, and every tab is then checked at that
            // size.
            setup.resize(setup.minimumSize());
            for (int i = 0; i < setup.form()->tabOptions->count(); ++i) {
                setup.form()->tabOptions->setCurrentIndex(i);
                check(&setup, QStringLiteral("setup-%1").arg(i));
            }
        }
        QVeltraDialogTechnicalSettings technical;
        technical.loadTechnicalSettings();
        check(&technical, "technical-settings");
        QVeltraDialogPassword password;
        check(&password, "password");
        QVeltraDialogLogger log;
        check(&log, "log");
        QVeltraDialogManualStep manual;
        check(&manual, "manual-step");

        // Font and style sheet are restored before the verdict, because a failing QVERIFY2 returns
        // at once and would skip the reset.
        QApplication::setFont(platformFont);
        qApp->setStyleSheet(QString());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

private:
    // The parameters singleton that holds the stored GUI language.
    static QVeltraNEV5UParameters* store() { return QVeltraNEV5UParameters::instance(); }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
