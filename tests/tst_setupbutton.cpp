/*
 * Tests MainWindow::doSetup, whose result depends on the mouse buttons and keys of the click:
 * style reload, service windows, the setup dialog or a password dialog. The window gets the click
 * state through WindowServices from m_buttons and m_keys, so each test sets those members before
 * it calls doSetup, and init puts them back to a plain left click. doSetup blocks in a modal
 * dialog, so a test arms rejectNextModal before the call; the timer records the dialog's class in
 * m_dialogsSeen and closes it. Settings live in a temporary folder, and the fr_FR locale gives the
 * per-user store unless a test switches it.
 */
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include "ui/mainwindow.h"
#include "core/basedirectoryoverride.h"
#include "core/qveltrahelper.h"
#include "config/qveltranev5uparameters.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "ui/dialogs/qveltranev5usetup.h"
#include "testsupport.h"
#include "ui_mainwindow.h"

// The setup button: style reload, service windows, and the setup dialog with
// the hardware held and released again.
class TestSetupButton : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    Qt::MouseButtons m_buttons = Qt::LeftButton;
    Qt::KeyboardModifiers m_keys = Qt::NoModifier;
    // Class names of the dialogs closed by the timers, in the order they were closed.
    QStringList m_dialogsSeen;

    // The buttons and keys of the click are the test's; no message box shows.
    WindowServices services()
    {
        WindowServices s;
        // The lambda reads the members each time it is called, so a change made after the window
        // is built still counts for the next doSetup.
        s.clickState = [this] { return qMakePair(m_buttons, m_keys); };
        // Reports 2^40 bytes (1 TiB) free for any folder.
        s.freeSpace = [](const QString&) { return qint64(1) << 40; };
        s.message = [](WindowServices::MessageKind, QWidget*, const QString&, const QString&) {};
        return s;
    }

    // Rejects the next modal dialog once it is up, remembering its class.
    void rejectNextModal()
    {
        // Armed before doSetup, because doSetup only returns once the dialog has closed; 300 ms
        // gives the dialog time to come up. If no modal QDialog is active when the timer fires,
        // nothing is recorded or rejected.
        QTimer::singleShot(300, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                m_dialogsSeen << QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
    }

    void configure(const QString& lines)
    {
        QFile file(m_dir.filePath("sim.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Each call replaces the whole file, so the caller's lines come after a fixed Simulator
        // header with a 20 ms step delay and must each end in a newline.
        file.write(("[Simulator]\nStepDelayMs=20\n" + lines).toUtf8());
        file.close();
        // KRIX_SIM_CONFIG tells the simulated driver library which file to read.
        qputenv("KRIX_SIM_CONFIG", m_dir.filePath("sim.ini").toLocal8Bit());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraHelper::setMessageReporter([](const QString&) {});
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
        store->restart = true;
        QDir(m_dir.path()).mkpath("images");
        // The images folder is created first, so OUTPUT/Path names a folder that exists.
        store->setValue("OUTPUT", "Path", m_dir.filePath("images"));
        KrixBaseDirectory::setOverride(KrixTest::binDir());
    }

    void init()
    {
        m_buttons = Qt::LeftButton;
        m_keys = Qt::NoModifier;
        m_dialogsSeen.clear();
    }

    void rightButtonReloadsStyleOnly()
    {
        QTemporaryDir base;
        QDir(base.path()).mkpath("Style");
        QFile sheet(base.filePath("Style/style1.qss"));
        QVERIFY(sheet.open(QIODevice::WriteOnly));
        // The block between {{ and }} defines $accent on CRLF lines; after the reload the sheet is
        // the rest with $accent replaced, giving "QLabel { color: #123456; }".
        sheet.write("{{\r\n$accent=#123456\r\n}}QLabel { color: $accent; }");
        sheet.close();
        KrixBaseDirectory::setOverride(base.path());
        MainWindow window(nullptr, services());
        // With the right button held, the keys make no difference: both no keys and all three
        // service keys must reload the style only.
        for (Qt::KeyboardModifiers keys : {Qt::KeyboardModifiers(Qt::NoModifier),
                                           Qt::KeyboardModifiers(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)}) {
            // Cleared first, so the comparison below proves that this doSetup reloaded the sheet.
            qApp->setStyleSheet(QString());
            m_buttons = Qt::LeftButton | Qt::RightButton;
            m_keys = keys;
            window.doSetup();
            QCOMPARE(qApp->styleSheet(), QString("QLabel { color: #123456; }"));
            QVERIFY(!window.log().isVisible());
            QVERIFY(!window.isSetupInProgress());
        }
        qApp->setStyleSheet(QString());
        // Restores the base directory that the other tests use.
        KrixBaseDirectory::setOverride(KrixTest::binDir());
    }

    void serviceKeysShowServiceWindows()
    {
        MainWindow window(nullptr, services());
        // A plain left click with Shift, Ctrl and Alt held.
        m_keys = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
        window.doSetup();
        QVERIFY(window.log().isVisible());
        QCOMPARE(window.log().geometry().size(), QSize(640, 480));
        QVERIFY(window.manualStep().isVisible());
        QVERIFY(m_dialogsSeen.isEmpty());
    }

    void withoutAltTheSetupOpens()
    {
        MainWindow window(nullptr, services());
        window.form()->jaugeWidget->statusChanged(Ready);
        QSignalSpy requests(&window, SIGNAL(gotoStatus(hardwareStatus)));
        // Shift and Ctrl without Alt lead to the setup dialog instead of the service windows.
        m_keys = Qt::ShiftModifier | Qt::ControlModifier;
        rejectNextModal();
        window.doSetup();
        QCOMPARE(m_dialogsSeen, QStringList{"QVeltraNEV5USetup"});
        QVERIFY(!window.log().isVisible());
        // Closed after Ready: the cycle resumes 100 ms later, no restart.
        QTRY_VERIFY_WITH_TIMEOUT(!requests.isEmpty() && requests.last().first().value<hardwareStatus>() == Reserving,
                                 1000);
        QVERIFY(!window.isSetupInProgress());
    }

    // While the dialog is open a second click neither opens another dialog
    // nor disturbs the first; afterwards the next click opens it again.
    void secondClickWhileOpenIsIgnored()
    {
        // The dialog is first closed about 600 ms after the first click: 300 ms until the second
        // click, then 300 ms more for rejectNextModal.
        MainWindow window(nullptr, services());
        window.form()->jaugeWidget->statusChanged(Ready);
        bool inProgressWhileOpen = false;
        // Should the second click open a dialog of its own, this rejects it
        // (and the test sees two dialogs) instead of hanging.
        QTimer::singleShot(1500, this, [this] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                m_dialogsSeen << QString::fromLatin1(dialog->metaObject()->className());
                dialog->reject();
            }
        });
        // Captures by reference; this runs inside the modal loop of the doSetup below, while
        // window and inProgressWhileOpen are still alive.
        QTimer::singleShot(300, this, [&] {
            inProgressWhileOpen = window.isSetupInProgress();
            window.doSetup();
            rejectNextModal();
        });
        window.doSetup();
        QVERIFY(inProgressWhileOpen);
        QCOMPARE(m_dialogsSeen, QStringList{"QVeltraNEV5USetup"});
        QVERIFY(!window.isSetupInProgress());
        // Lets the safety timer fire; with only one dialog ever opened it finds no modal dialog
        // and records nothing.
        QTest::qWait(1500);
        QCOMPARE(m_dialogsSeen.size(), 1);

        rejectNextModal();
        window.doSetup();
        QCOMPARE(m_dialogsSeen.size(), 2);
    }

    void closedInDetectionRestarts()
    {
        // The simulated unit reports no sensors, so start-up ends in NoHardware.
        configure("SensorsPerUnit=0\n");
        MainWindow window(nullptr, services());
        window.startupTest();                       // library loaded, no sensor: NoHardware
        QVERIFY(window.session().isLoaded());
        QCOMPARE(int(window.form()->jaugeWidget->currentStatus()), int(NoHardware));
        QSignalSpy requests(&window, SIGNAL(gotoStatus(hardwareStatus)));
        rejectNextModal();
        window.doSetup();
        QCOMPARE(m_dialogsSeen, QStringList{"QVeltraNEV5USetup"});
        QCOMPARE(int(window.form()->jaugeWidget->currentStatus()), int(NoHardware));
        QTRY_VERIFY_WITH_TIMEOUT(!window.session().isLoaded(), 2000); // restartTest 500 ms later
        // No request during the whole test asks for Reserving: closing during detection restarts
        // and does not resume.
        for (const auto& request : requests)
            QVERIFY(request.first().value<hardwareStatus>() != Reserving);
    }

    void sharedConfigurationAsksThePassword()
    {
        // The en_US locale selects the shared configuration, which puts a password dialog in front
        // of the setup.
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("en_US");
        MainWindow window(nullptr, services());
        window.form()->jaugeWidget->statusChanged(Armed);
        rejectNextModal();
        window.doSetup();
        QCOMPARE(m_dialogsSeen, QStringList{"QVeltraDialogPassword"});
        QCOMPARE(int(window.form()->jaugeWidget->currentStatus()), int(Armed)); // untouched
        QVERIFY(!window.isSetupInProgress());
        rejectNextModal();
        window.doSetup();                          // asks again
        QCOMPARE(m_dialogsSeen.size(), 2);
        // Puts back the per-user locale for the tests that run after this one.
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
    }
};

// QTEST_MAIN builds a QApplication, which the windows and dialogs need.
QTEST_MAIN(TestSetupButton)
#include "tst_setupbutton.moc"
