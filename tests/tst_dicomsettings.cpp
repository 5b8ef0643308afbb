// The DICOM settings dialog: what it refuses to store, what it stores, and its
// connection test against a real receiver (DCMTK's storescp) and a closed port.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <thread>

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

// Whether something takes connections on the port (storescp once it is up).
bool listening(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    const bool ok = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0)
        ::close(fd);
    return ok;
}

// The threads of this process, as the kernel counts them.
int threadCount()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Threads:"))
            return line.mid(8).trimmed().toInt();
    }
    return -1;
}

// Where every part of the dialog stands: the same in every state of a test.
QList<QRect> geometries(const QWidget& dialog)
{
    QList<QRect> places;
    for (const QWidget* child : dialog.findChildren<QWidget*>())
        places.append(QRect(child->mapTo(&dialog, QPoint()), child->size()));
    return places;
}

// A peer that takes one connection and closes it at once.
struct ClosingPeer
{
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int port = 0;
    std::thread thread;
    ClosingPeer()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 4) != 0
            || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        port = ntohs(address.sin_port);
        thread = std::thread([this] {
            const int connection = ::accept(fd, nullptr, nullptr);
            if (connection >= 0) {
                linger reset{1, 0}; // a reset rather than an orderly close
                ::setsockopt(connection, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                ::close(connection);
            }
        });
    }
    ~ClosingPeer()
    {
        ::shutdown(fd, SHUT_RDWR);
        if (thread.joinable())
            thread.join();
        ::close(fd);
    }
};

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

    // A listening socket on 127.0.0.1 that takes connections into its queue
    // and never answers: a PACS that hangs. -1 when it cannot be made.
    static int silentPeer(quint16* port)
    {
        const int peer = ::socket(AF_INET, SOCK_STREAM, 0);
        if (peer < 0)
            return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(peer, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(peer, 4) != 0
            || ::getsockname(peer, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            ::close(peer);
            return -1;
        }
        *port = ntohs(address.sin_port);
        return peer;
    }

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

        QSignalSpy tested(&dialog, &DicomSettingsDialog::connectionTested);

        // Nobody listens yet. The test returns at once and the answer follows.
        dialog.testConnection();
        QVERIFY(!dialog.testButton()->isEnabled());
        QCOMPARE(dialog.resultLabel()->text(), QStringLiteral("Testing the connection..."));
        QVERIFY(tested.wait(60000));
        QVERIFY2(dialog.resultLabel()->text().startsWith("Test failed:"), qPrintable(dialog.resultLabel()->text()));
        QVERIFY(!tested.takeFirst().first().toString().isEmpty());
        QVERIFY(dialog.testButton()->isEnabled());

        QProcess receiver;
        receiver.start("storescp", {"-od", m_dir.path(), "-aet", "TESTPACS", QString::number(port)});
        QVERIFY(receiver.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(listening(port), 30000);
        dialog.testConnection();
        QVERIFY(tested.wait(60000));
        const QString text = dialog.resultLabel()->text();
        receiver.kill();
        receiver.waitForFinished(5000);
        QCOMPARE(text, QStringLiteral("The PACS answers."));
        QCOMPARE(tested.takeFirst().first().toString(), QString());
        QVERIFY(dialog.testButton()->isEnabled());
    }

    // Fields that cannot be used are said at once, in place of an earlier
    // answer (its tool tip included), and nothing is asked of the network.
    void unusableFieldsReplaceTheLastAnswer()
    {
        DicomSettingsDialog dialog;
        fill(dialog, "KRIX", "TESTPACS", "127.0.0.1", freePort());
        QSignalSpy tested(&dialog, &DicomSettingsDialog::connectionTested);
        dialog.testConnection();
        QVERIFY(tested.wait(60000));
        const QString answer = dialog.resultLabel()->text();
        QVERIFY2(answer.startsWith(QLatin1String("Test failed:")), qPrintable(answer));
        QCOMPARE(dialog.resultLabel()->toolTip(), answer);

        fill(dialog, "KRIX", "PA\\CS", "127.0.0.1", freePort());
        const int threadsBefore = threadCount();
        dialog.testConnection();
        QCOMPARE(tested.count(), 2);
        QCOMPARE(tested.last().first().toString(), dialog.problem());
        const QString shown = dialog.resultLabel()->text();
        QVERIFY2(shown.startsWith(QLatin1String("These settings cannot be used:")), qPrintable(shown));
        QCOMPARE(dialog.resultLabel()->toolTip(), shown);
        QVERIFY(!dialog.testRunning());
        QVERIFY(dialog.testButton()->isEnabled());
        QVERIFY(threadCount() <= threadsBefore); // the earlier test's thread may still be ending
    }

    // Why there is no connection, in the user's words rather than the
    // network library's.
    void failuresInWords_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("words");
        QTest::newRow("nothing listens") << "127.0.0.1" << "the connection was refused";
        QTest::newRow("unknown host") << "no-such-pacs.invalid" << "the host name is not known";
        QTest::newRow("reset at once") << "reset" << "";
    }
    void failuresInWords()
    {
        QFETCH(QString, host);
        QFETCH(QString, words);
        std::unique_ptr<ClosingPeer> closing;
        int port = freePort();
        if (host == QLatin1String("reset")) {
            closing = std::make_unique<ClosingPeer>();
            QVERIFY(closing->port > 0);
            port = closing->port;
            host = QStringLiteral("127.0.0.1");
        }
        DicomSettingsDialog dialog;
        fill(dialog, "KRIX", "TESTPACS", host, port);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QSignalSpy tested(&dialog, &DicomSettingsDialog::connectionTested);
        dialog.testConnection();
        QVERIFY(tested.wait(60000));
        const QString text = dialog.resultLabel()->text();
        QVERIFY2(text.startsWith(QLatin1String("Test failed:")), qPrintable(text));
        if (!words.isEmpty())
            QVERIFY2(text.contains(words), qPrintable(text));
        // The library's own English never reaches the window.
        for (const char* raw : {"TCP", "Error", "Peer aborted", "DUL", "Connection refused"})
            QVERIFY2(!text.contains(QLatin1String(raw)), qPrintable(text));
    }

    // Stopped: the window is free at once, nothing moves, and the answer
    // that comes later is dropped.
    void stoppedTestDropsItsAnswer()
    {
        // A peer that takes the connection and never answers.
        quint16 port = 0;
        const int peer = silentPeer(&port);
        QVERIFY(peer >= 0);

        DicomSettingsDialog dialog;
        fill(dialog, "KRIX", "SILENT", "127.0.0.1", port);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<QRect> idle = geometries(dialog);
        QVERIFY(!dialog.stopTestButton()->isEnabled());
        QVERIFY(!dialog.testProgress()->isVisible());

        QSignalSpy tested(&dialog, &DicomSettingsDialog::connectionTested);
        const int threadsBefore = threadCount();
        dialog.testConnection();
        QVERIFY(dialog.testRunning());
        QVERIFY(dialog.testProgress()->isVisible());
        QVERIFY(dialog.stopTestButton()->isEnabled());
        QVERIFY(!dialog.testButton()->isEnabled());
        QCOMPARE(geometries(dialog), idle);
        pollfd waiting{peer, POLLIN, 0};
        QTRY_VERIFY_WITH_TIMEOUT(::poll(&waiting, 1, 0) == 1, 30000);

        QTest::mouseClick(dialog.stopTestButton(), Qt::LeftButton);
        QVERIFY(!dialog.testRunning());
        QVERIFY(dialog.testButton()->isEnabled());
        QVERIFY(!dialog.stopTestButton()->isEnabled());
        QVERIFY(!dialog.testProgress()->isVisible());
        const QString stopped = dialog.resultLabel()->text();
        QVERIFY(!stopped.isEmpty());
        QCOMPARE(geometries(dialog), idle);

        // The peer goes: the stopped test ends now, its answer is dropped.
        ::close(peer);
        QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= threadsBefore, 60000);
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(tested.count(), 0);
        QCOMPARE(dialog.resultLabel()->text(), stopped);

        // A long answer keeps the rows where they are too.
        dialog.portBox()->setValue(freePort());
        dialog.testConnection();
        QVERIFY(tested.wait(60000));
        QCOMPARE(geometries(dialog), idle);
    }

    // Closed while the PACS keeps it waiting: the dialog goes at once, and the
    // test's end, when it comes, touches nothing of it.
    void closedWhileTesting()
    {
        if (QStandardPaths::findExecutable("storescp").isEmpty())
            QSKIP("DCMTK (scripts/setup-deps) is needed");
        // A peer that takes the connection and never answers.
        quint16 port = 0;
        const int peer = silentPeer(&port);
        QVERIFY(peer >= 0);

        auto* dialog = new DicomSettingsDialog;
        fill(*dialog, "KRIX", "SILENT", "127.0.0.1", port);
        QSignalSpy tested(dialog, &DicomSettingsDialog::connectionTested);
        const int threadsBefore = threadCount();
        QVERIFY(threadsBefore > 0);
        dialog->testConnection();
        // The connection waits in the peer's queue: the test is under way.
        pollfd waiting{peer, POLLIN, 0};
        QTRY_VERIFY_WITH_TIMEOUT(::poll(&waiting, 1, 0) == 1, 30000);
        delete dialog;
        // Closing the peer resets the connection: the test ends now.
        ::close(peer);
        // Once the test's thread is gone its answer would have been posted;
        // whatever is posted is handled before the count is looked at.
        QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= threadsBefore, 60000);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(tested.count(), 0);
    }
};

QTEST_MAIN(TestDicomSettings)
#include "tst_dicomsettings.moc"
