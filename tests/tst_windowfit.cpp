// Every window and dialog in every shipped language, as the program shows it:
// the service windows built before the language is known follow it, each
// window fits a 1280 x 720 screen, and no label, button or combo box shows
// less than its whole text; also after a live change of language in the setup
// dialog. Besides: where the manual step dialog opens beside the log window,
// and the log's save dialog.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStyleOptionComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include <functional>

#include "config/qveltranev5uparameters.h"
#include "core/basedirectoryoverride.h"
#include "core/qveltrahelper.h"
#include "ui/applicationstyle.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui/dialogs/qveltradialogtechnicalsettings.h"
#include "ui/dialogs/qveltranev5usetup.h"
#include "ui/log/qveltradialoglogger.h"
#include "ui/log/qveltradialogmanualstep.h"
#include "acquisition/delivery.h"
#include "acquisition/pacsoutbox.h"
#include "ui/mainwindow.h"
#include "ui/widgets/elidedlabel.h"
#include "ui/widgets/qveltraorientationwidget.h"
#include "layoutfaults.h"
#include "testsupport.h"
#include "ui_mainwindow.h"
#include "ui_qveltranev5usetup.h"

namespace {

const QStringList kShipped = {"en", "fr", "de", "es", "it", "pt"};
// The smallest screen the module is used on, less a title bar.
const QSize kScreen(1280, 720);
const int kTitleBar = 32;

// The width a combo box needs to show its current text whole, measured now
// rather than taken from the box's own (cached) size hint.
int comboNeeds(const QComboBox* combo)
{
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    option.currentText = combo->currentText();
    // Measured as the box measures its items.
    const QFontMetrics metrics = combo->fontMetrics();
    int width = metrics.boundingRect(combo->currentText()).width();
    if (!combo->itemIcon(combo->currentIndex()).isNull())
        width += combo->iconSize().width() + 4;
    const QSize contents(width, qMax(metrics.height(), combo->iconSize().height()));
    return combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, combo).width();
}

// Texts that do not fit where they are shown, one line each.
QStringList cutTexts(QWidget* window, const QString& name)
{
    QStringList faults;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        QString text;
        int needed = 0;
        int has = w->width();
        if (auto* label = qobject_cast<QLabel*>(w)) {
            text = label->text();
            if (text.isEmpty())
                continue;
            if (label->wordWrap()) {
                needed = label->heightForWidth(label->contentsRect().width() + label->margin() * 2);
                has = label->height();
            } else {
                needed = label->sizeHint().width();
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            text = button->text();
            if (text.isEmpty())
                continue;
            needed = button->sizeHint().width();
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            text = combo->currentText();
            if (text.isEmpty())
                continue;
            needed = comboNeeds(combo);
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            text = group->title();
            needed = group->minimumSizeHint().width();
        } else {
            continue;
        }
        if (has < needed)
            faults << QStringLiteral("%1: %2 \"%3\" has %4, needs %5").arg(name, w->objectName(), text).arg(has).arg(needed);
    }
    return faults;
}

// The window, with a title bar, on the small screen: its size, its minimum
// size, and the outer frame of its controls.
QStringList fitFaults(QWidget* window, const QString& name)
{
    QStringList faults;
    const QSize room(kScreen.width(), kScreen.height() - kTitleBar);
    if (window->width() > room.width() || window->height() > room.height())
        faults << QStringLiteral("%1 is %2x%3").arg(name).arg(window->width()).arg(window->height());
    const QSize least = window->minimumSize().expandedTo(window->minimumSizeHint());
    if (least.width() > room.width() || least.height() > room.height())
        faults << QStringLiteral("%1 cannot be smaller than %2x%3").arg(name).arg(least.width()).arg(least.height());
    faults << KrixTest::layoutFaults(window, name, KrixTest::Heights::Ignored);
    faults << cutTexts(window, name);
    return faults;
}

// Installs a language as the program does and lets the change reach every
// window: the application hands it on to its windows through the event queue.
void applyLanguage(const QString& language)
{
    QVeltraHelper::installTranslators(QStringLiteral("KRIX"), language);
    for (int i = 0; i < 2; ++i)
        QCoreApplication::sendPostedEvents();
}

void settle(QWidget* window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
}

// Runs `step` on every modal window that opens while it is installed, until
// `step` returns true.
class WhenModal
{
public:
    explicit WhenModal(std::function<bool(QWidget*)> step)
        : m_step(std::move(step))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && modal != m_last && m_step(modal))
                m_timer.stop();
            m_last = modal;
        });
        m_timer.start(20);
    }

private:
    std::function<bool(QWidget*)> m_step;
    QTimer m_timer;
    QWidget* m_last = nullptr;
};

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        KrixTest::isolateSettings(m_settings);
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        QVeltraHelper::setMessageReporter([](const QString&) {});
        // The module's folder after a build: translations and the style come from there.
        KrixBaseDirectory::setOverride(KrixTest::binDir());
        m_platformFont = QApplication::font();
        QFont font = m_platformFont;
        font.setPointSize(9);
        QApplication::setFont(font);
        QCOMPARE(ApplicationStyle::select(QVeltraHelper::baseDirectory()), ApplicationStyle::Source::Resource);
    }

    void cleanup()
    {
        QVeltraHelper::installTranslators(QStringLiteral("KRIX"), QStringLiteral("en"));
        store()->setValue("GUI", "Language", "en");
        QSettings().remove(QStringLiteral("manualStep/position"));
    }

    void cleanupTestCase()
    {
        qApp->setStyleSheet(QString());
        QApplication::setFont(m_platformFont);
        KrixBaseDirectory::setOverride(QString());
    }

    // The main window builds the log, the manual step dialog and the
    // orientation widget before it installs the language; later the language
    // may change again (setup dialog, forwarded command line).
    void serviceWindowsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : kShipped.mid(1))
            QTest::newRow(qPrintable(language)) << language;
    }
    void serviceWindowsFollowTheLanguage()
    {
        QFETCH(QString, language);
        QVeltraDialogLogger log;
        log.setFileLogging(false);
        QVeltraDialogManualStep manual;
        QVeltraOrientationWidget orientation;
        orientation.setSensorOrientation(QVeltraOrientationWidget::OrientationLeft);

        QTranslator expected;
        QVERIFY(expected.load(KrixTest::binDir() + "/translations/KRIX_" + language + ".qm"));
        auto shows = [&](const char* context, const char* source, const QString& text) {
            const QString translated = expected.translate(context, source);
            QVERIFY2(!translated.isEmpty(), source);
            QCOMPARE(text, translated);
        };
        auto showsEnglish = [&](const char* source, const QString& text) { QCOMPARE(text, QString::fromLatin1(source)); };

        applyLanguage(language);
        shows("QVeltraDialogLogger", "Log", log.windowTitle());
        shows("QVeltraDialogLogger", "Advanced log", log.findChild<QCheckBox*>("checkBoxAdvanced")->text());
        shows("QVeltraDialogLogger", "Auto scroll", log.findChild<QCheckBox*>("checkBoxAutoScroll")->text());
        shows("QVeltraDialogManualStep", "Manual step", manual.windowTitle());
        shows("QVeltraDialogManualStep", "Action", manual.findChild<QGroupBox*>("groupBoxAction")->title());
        shows("QVeltraDialogManualStep", "Status", manual.findChild<QGroupBox*>("groupBoxStatus")->title());
        shows("QVeltraDialogManualStep", "Result:", manual.findChild<QLabel*>("label_2")->text());
        shows("QVeltraDialogManualStep", "Last operation elapsed time:", manual.findChild<QLabel*>("label")->text());
        shows("QVeltraOrientationWidget", "Sensors position is left of the patient.", orientation.toolTip());
        // Qt's own button texts follow as well.
        QCOMPARE(manual.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Close)->text(),
                 QCoreApplication::translate("QPlatformTheme", "Close"));

        applyLanguage(QStringLiteral("en"));
        showsEnglish("Advanced log", log.findChild<QCheckBox*>("checkBoxAdvanced")->text());
        showsEnglish("Result:", manual.findChild<QLabel*>("label_2")->text());
        showsEnglish("Sensors position is left of the patient.", orientation.toolTip());
        // The state of the controls is not the texts': it stays.
        QVERIFY(log.findChild<QCheckBox*>("checkBoxAutoScroll")->isChecked());
    }

    // Each window as it opens, in each language, with the module's style and
    // the 9-point font of the practice computers.
    void windowsFitTheSmallScreen_data()
    {
        QTest::addColumn<QString>("language");
        for (const QString& language : kShipped)
            QTest::newRow(qPrintable(language)) << language;
    }
    void windowsFitTheSmallScreen()
    {
        QFETCH(QString, language);
        // The service windows exist before the language, as in the program.
        QVeltraDialogLogger log;
        log.setFileLogging(false);
        QVeltraDialogManualStep manual;
        applyLanguage(language);
        store()->setValue("GUI", "Language", language);

        QStringList faults;
        {
            QVeltraNEV5USetup setup;
            setup.setStatusRequester([](hardwareStatus) {});
            setup.setHardwareUnits({{"TERAN-TERAN2 Series", "libVeltraXRayHardware.so", {"Sensor 1"}, nullptr}});
            setup.listHardware();
            settle(&setup);
            for (int i = 0; i < setup.form()->tabOptions->count(); ++i) {
                setup.form()->tabOptions->setCurrentIndex(i);
                QCoreApplication::processEvents();
                faults << fitFaults(&setup, QStringLiteral("setup tab %1").arg(i));
            }
        }
        QVeltraDialogTechnicalSettings technical;
        technical.loadTechnicalSettings();
        settle(&technical);
        faults << fitFaults(&technical, "technical settings");
        QVeltraDialogPassword password;
        settle(&password);
        faults << fitFaults(&password, "password");

        // Where and how large the main window opens the log.
        log.setGeometry(0, 0, 640, 480);
        settle(&log);
        faults << fitFaults(&log, "log");
        settle(&manual);
        faults << fitFaults(&manual, "manual step");
        // Close and the elapsed time stay in view; the buttons scroll.
        QVERIFY(manual.findChild<QScrollArea*>()->isAncestorOf(manual.findChild<QPushButton*>("pushButtonDetecting")));
        QVERIFY(!manual.findChild<QScrollArea*>()->isAncestorOf(manual.findChild<QDialogButtonBox*>("buttonBox")));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // The main window with the module's style, in each language, at its
    // smallest and largest width: the patient's and the PACS rows stay inside
    // it, clear of the buttons, the gauge and the grip, their texts cut to the
    // room they have.
    void mainWindowRowsFit_data() { windowsFitTheSmallScreen_data(); }
    void mainWindowRowsFit()
    {
        QFETCH(QString, language);
        store()->setValue("GUI", "Language", language);
        store()->commandLineReceived(KrixTest::commandText(
            {{"PATIENT-Prenom", "Maximiliane-Josephine"}, {"PATIENT-Nom", "Wolkenstein-Trostburg"}, {"idpatient", "987654"}}));
        MainWindow window;
        window.applyLanguage(language);
        settle(&window);
        window.form()->centralWidget->show();
        PacsOutbox::Status waiting;
        waiting.waiting = 4;
        waiting.waitingReason = QStringLiteral("connection refused by 192.168.100.200:11112");
        emit window.delivery().outboxChanged(4, PacsOutbox::statusText(waiting));
        QStringList faults;
        for (const int width : {window.minimumWidth(), window.maximumWidth()}) {
            window.resize(width, 1);
            QCoreApplication::processEvents();
            const QString name = QStringLiteral("main window %1 wide").arg(width);
            // The rows' own faults: the buttons are sized by the window's rule.
            faults << KrixTest::layoutFaults(&window, name).filter(QRegularExpression("labelPatient|labelPacsStatus"));
            for (const char* rowName : {"labelPatient", "labelPacsStatus"}) {
                auto* row = window.findChild<ElidedLabel*>(rowName);
                QVERIFY(row && row->isVisible());
                const QRect r(row->mapTo(&window, QPoint(0, 0)), row->size());
                for (QWidget* other : {static_cast<QWidget*>(window.form()->jaugeWidget),
                                       static_cast<QWidget*>(window.form()->pushButtonSetup),
                                       static_cast<QWidget*>(window.form()->pushButtonClose)})
                    if (r.intersects(QRect(other->mapTo(&window, QPoint(0, 0)), other->size())))
                        faults << QStringLiteral("%1: %2 over %3").arg(name, rowName, other->objectName());
                if (row->fontMetrics().horizontalAdvance(row->text()) > row->contentsRect().width())
                    faults << QStringLiteral("%1: %2 \"%3\" is cut by its edge").arg(name, rowName, row->text());
                if (row->isElided() && !row->toolTip().contains(row->fullText().left(10)))
                    faults << QStringLiteral("%1: %2 cut without the whole text in its tip").arg(name, rowName);
            }
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
        window.close();
        store()->commandLineReceived(KrixTest::commandText({{"way_up", 1}}));
    }

    // The setup dialog opened in English, every tab seen, then switched to
    // another language: the controls take the sizes of the new texts.
    void liveLanguageChangeKeepsTextsWhole_data() { windowsFitTheSmallScreen_data(); }
    void liveLanguageChangeKeepsTextsWhole()
    {
        QFETCH(QString, language);
        store()->setValue("GUI", "Language", "en");
        QVeltraHelper::installTranslators(QStringLiteral("KRIX"), QStringLiteral("en"));
        QVeltraNEV5USetup setup;
        setup.setStatusRequester([](hardwareStatus) {});
        setup.setHardwareUnits({{"TERAN-TERAN2 Series", "libVeltraXRayHardware.so", {"Sensor 1"}, nullptr}});
        setup.listHardware();
        setup.loadSettings();
        settle(&setup);
        QTabWidget* tabs = setup.form()->tabOptions;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
        }
        QComboBox* languages = setup.form()->cmbLanguage;
        const int item = languages->findData(language);
        QVERIFY(item >= 0);
        languages->setCurrentIndex(item);
        QCOMPARE(QLocale().name().left(2), language);
        // Numbers with decimals take the new language's separator at once.
        const QString gamma = setup.form()->label_Gamma_Value->text();
        QVERIFY2(gamma.contains(QLocale().decimalPoint()), qPrintable(gamma));

        QStringList faults;
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            faults << fitFaults(&setup, QStringLiteral("setup tab %1 after the switch").arg(i));
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    }

    // The main window opens the log at the screen's corner, then the manual
    // step dialog: that must leave the log's buttons free, wherever the dialog
    // was left last time, and stay on the screen.
    void manualStepLeavesTheLogButtonsFree_data()
    {
        // The offscreen screen is 800 x 600: the log as the main window opens
        // it leaves no room beside it.
        QTest::addColumn<QSize>("logSize");
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("first time") << QSize(640, 480) << QRect() << false;
        QTest::newRow("left over the buttons") << QSize(640, 480) << QRect(300, 300, 400, 280) << false;
        QTest::newRow("first time, room beside") << QSize(300, 200) << QRect() << false;
        QTest::newRow("left clear of the log") << QSize(300, 200) << QRect(4, 240, 460, 340) << true;
    }
    void manualStepLeavesTheLogButtonsFree()
    {
        QFETCH(QSize, logSize);
        QFETCH(QRect, stored);
        QFETCH(bool, kept);
        if (!stored.isNull())
            QSettings().setValue(QStringLiteral("manualStep/position"), stored);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();

        QVeltraDialogLogger log;
        log.setFileLogging(false);
        log.setGeometry(QRect(QPoint(0, 0), logSize));
        settle(&log);
        QVeltraDialogManualStep manual;
        manual.placeBeside(&log);
        settle(&manual);

        const auto* buttons = log.findChild<QDialogButtonBox*>("buttonBox");
        const QRect buttonsOnScreen(buttons->mapToGlobal(QPoint(0, 0)), buttons->size());
        QVERIFY2(!manual.frameGeometry().intersects(buttonsOnScreen),
                 qPrintable(QStringLiteral("%1,%2 %3x%4")
                                .arg(manual.frameGeometry().x())
                                .arg(manual.frameGeometry().y())
                                .arg(manual.frameGeometry().width())
                                .arg(manual.frameGeometry().height())));
        QVERIFY(screen.contains(manual.geometry()));
        if (logSize.width() < screen.width() / 2)
            QVERIFY(!manual.frameGeometry().intersects(log.frameGeometry()));
        if (kept)
            QCOMPARE(manual.geometry(), stored);
    }

    // "Save log file as" is a save dialog: it asks before replacing a file and
    // adds ".txt" to a bare name.
    void saveDialogAsksAndAddsTheSuffix()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QFile existing(folder.filePath("old.txt"));
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.close();

        auto type = [&](QWidget* modal, const QString& name) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            if (!dialog)
                return false;
            dialog->setDirectory(folder.path());
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(name);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
            return true;
        };

        {
            bool saveMode = false;
            WhenModal answer([&](QWidget* modal) {
                auto* dialog = qobject_cast<QFileDialog*>(modal);
                saveMode = dialog && dialog->acceptMode() == QFileDialog::AcceptSave;
                return type(modal, "mylog");
            });
            QCOMPARE(QVeltraDialogLogger::askSavePath(nullptr), folder.filePath("mylog.txt"));
            QVERIFY(saveMode);
        }
        {
            // "No" to replacing keeps the file dialog open; it is then cancelled.
            int asked = 0;
            WhenModal answer([&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    ++asked;
                    QTimer::singleShot(0, box->button(QMessageBox::No), &QAbstractButton::click);
                    QTimer::singleShot(200, [] {
                        if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                            dialog->reject();
                    });
                    return true;
                }
                return asked == 0 && type(modal, "old.txt") && false;
            });
            QCOMPARE(QVeltraDialogLogger::askSavePath(nullptr), QString());
            QCOMPARE(asked, 1);
        }
        {
            int asked = 0;
            WhenModal answer([&](QWidget* modal) {
                if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                    ++asked;
                    QTimer::singleShot(0, box->button(QMessageBox::Yes), &QAbstractButton::click);
                    return true;
                }
                return asked == 0 && type(modal, "old") && false;
            });
            QCOMPARE(QVeltraDialogLogger::askSavePath(nullptr), folder.filePath("old.txt"));
            QCOMPARE(asked, 1);
        }
    }

private:
    static QVeltraNEV5UParameters* store() { return QVeltraNEV5UParameters::instance(); }

    QTemporaryDir m_settings;
    QFont m_platformFont;
};

QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
