// The DICOM settings dialog: what it refuses to store, what it stores, and its
// connection test against a real receiver (DCMTK's storescp) and a closed port.

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "acquisition/pacsoutbox.h"
#include "config/qveltranev5uparameters.h"
#include "core/basedirectoryoverride.h"
#include "testsupport.h"
#include "ui/dialogs/dicomsettingsdialog.h"

namespace {

int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    const bool ok = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok ? ntohs(address.sin_port) : -1;
}

void fill(DicomSettingsDialog& d, const QString& own, const QString& pacs, const QString& host, int port)
{
    d.ownAeTitleEdit()->setText(own);
    d.pacsAeTitleEdit()->setText(pacs);
    d.hostEdit()->setText(host);
    d.portBox()->setValue(port);
}

} // namespace

class TestDicomSettings : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    static QVeltraNEV5UParameters* store() { return QVeltraNEV5UParameters::instance(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
        // The DICOM library lies beside the module, not beside this test.
        KrixBaseDirectory::setOverride(KrixTest::binDir());
    }
    void init() { store()->settings()->clear(); }

    void checks_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("pacs");
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("usable");
        QTest::newRow("all good") << "KRIX" << "PACS_1" << "pacs.practice.local" << true;
        QTest::newRow("IPv4") << "KRIX" << "PACS" << "192.168.1.20" << true;
        QTest::newRow("IPv6") << "KRIX" << "PACS" << "fe80::1" << true;
        QTest::newRow("own title too long") << "KRIX-ACQUISITION1" << "PACS" << "pacs" << false;
        QTest::newRow("backslash") << "KRIX" << "PA\\CS" << "pacs" << false;
        QTest::newRow("control character") << "KR\tIX" << "PACS" << "pacs" << false;
        QTest::newRow("only blanks") << "   " << "PACS" << "pacs" << false;
        QTest::newRow("not ASCII") << QString::fromUtf8("KRÏX") << "PACS" << "pacs" << false;
        QTest::newRow("host with a path") << "KRIX" << "PACS" << "pacs/../x" << false;
        QTest::newRow("host with a blank") << "KRIX" << "PACS" << "pacs host" << false;
        QTest::newRow("host missing") << "KRIX" << "PACS" << "" << false;
    }
    // The checks every use of the settings goes through (a settings file
    // edited by hand included).
    void checks()
    {
        QFETCH(QString, own);
        QFETCH(QString, pacs);
        QFETCH(QString, host);
        QFETCH(bool, usable);
        PacsOutbox::Peer peer;
        peer.ownAeTitle = own;
        peer.pacsAeTitle = pacs;
        peer.host = host;
        QCOMPARE(PacsOutbox::peerProblem(peer).isEmpty(), usable);
        peer.port = 0;
        QVERIFY(!PacsOutbox::peerProblem(peer).isEmpty());
    }

    void okStoresOnlyUsableSettings()
    {
        {
            DicomSettingsDialog dialog;
            dialog.load();
            QVERIFY(!dialog.enabledBox()->isChecked()); // off unless switched on
            QCOMPARE(dialog.ownAeTitleEdit()->text(), QStringLiteral("KRIX"));
            dialog.enabledBox()->setChecked(true);
            fill(dialog, "KRIX", "PA\\CS", "pacs", 11112);
            // The refusal is shown in a message box; it is closed as soon as it is up.
            QTimer::singleShot(0, [] {
                if (QWidget* box = QApplication::activeModalWidget())
                    box->close();
            });
            dialog.accept();
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
            QVERIFY(!store()->boolValue(Setting::DicomEnabled));
            QVERIFY(!dialog.resultLabel()->text().isEmpty());

            fill(dialog, "KRIX", "PACS", "pacs", 11112);
            dialog.accept();
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QVERIFY(store()->boolValue(Setting::DicomEnabled));
        QCOMPARE(store()->stringValue(Setting::DicomPacsAeTitle), QStringLiteral("PACS"));
        QCOMPARE(store()->stringValue(Setting::DicomPacsHost), QStringLiteral("pacs"));
        QCOMPARE(store()->intValue(Setting::DicomPacsPort), 11112);
    }

    void connectionTest()
    {
        if (QStandardPaths::findExecutable("storescp").isEmpty())
            QSKIP("storescp (dcmtk, scripts/setup-deps) is needed");
        const int port = freePort();
        QVERIFY(port > 0);
        DicomSettingsDialog dialog;
        fill(dialog, "KRIX", "TESTPACS", "127.0.0.1", port);

        // Nobody listens yet.
        dialog.testConnection();
        QVERIFY2(dialog.resultLabel()->text().startsWith("No connection:"), qPrintable(dialog.resultLabel()->text()));

        QProcess receiver;
        receiver.start("storescp", {"-od", m_dir.path(), "-aet", "TESTPACS", QString::number(port)});
        QVERIFY(receiver.waitForStarted(5000));
        QString text;
        for (int i = 0; i < 50 && text != "The PACS answers."; ++i) {
            QTest::qWait(100);
            dialog.testConnection();
            text = dialog.resultLabel()->text();
        }
        receiver.kill();
        receiver.waitForFinished(5000);
        QCOMPARE(text, QStringLiteral("The PACS answers."));
        QVERIFY(dialog.testButton()->isEnabled());
    }
};

QTEST_MAIN(TestDicomSettings)
#include "tst_dicomsettings.moc"
