#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QtTest>

#include "config/qveltranev5uparameters.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "core/servicepassword.h"
#include "testsupport.h"
#include "ui_qveltradialogpassword.h"

namespace {
// The password of the user's manual, which the built-in default must keep.
const QString kManualPassword = QStringLiteral("quill");
} // namespace

class TestPassword : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QSettings* shared() { return QVeltraNEV5UParameters::instance()->sharedSettings(); }

    // Types into the dialog and presses OK the way a user does.
    bool dialogAccepts(const QString& typed)
    {
        QVeltraDialogPassword dialog;
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_Password"))->setText(typed);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return dialog.result() == QDialog::Accepted && dialog.isHidden();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
    }

    void pbkdf2Vectors_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("salt");
        QTest::addColumn<int>("iterations");
        QTest::addColumn<QByteArray>("expected");
        // RFC 7914, section 11.
        QTest::newRow("rfc7914 c=1") << QByteArray("passwd") << QByteArray("salt") << 1
                                     << QByteArray::fromHex("55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57"
                                                            "c20dacbc49ca9cccf179b645991664b39d77ef317c71b845b1e30bd5"
                                                            "09112041d3a19783");
        QTest::newRow("rfc7914 c=80000") << QByteArray("Password") << QByteArray("NaCl") << 80000
                                         << QByteArray::fromHex("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff"
                                                                "08876b34ab56a1d425a1225833549adb841b51c9b3176a272bde"
                                                                "bba1d078478f62b397f33c8d");
        // The RFC 6070 inputs with SHA-256: a key longer than one digest, and
        // NUL bytes in password and salt.
        QTest::newRow("40 bytes, long inputs")
            << QByteArray("passwordPASSWORDpassword") << QByteArray("saltSALTsaltSALTsaltSALTsaltSALTsalt") << 4096
            << QByteArray::fromHex("348c89dbcbd32b2f32d814b8116e84cf2b17347ebc1800181c4e2a1fb8dd53e1c635518c7dac47e9");
        QTest::newRow("NUL bytes") << QByteArray("pass\0word", 9) << QByteArray("sa\0lt", 5) << 4096
                                   << QByteArray::fromHex("89b69d0516f829893c696226650a8687");
        // A password longer than the hash block is hashed first.
        QTest::newRow("key over 64 bytes") << QByteArray(100, 'k') << QByteArray("salt") << 2
                                           << QByteArray::fromHex("2c1357648009149f57e4d5544c3435bbca87a6b231300fa3abb2a89b50f56ec3");
    }
    void pbkdf2Vectors()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, salt);
        QFETCH(int, iterations);
        QFETCH(QByteArray, expected);
        QCOMPARE(ServicePassword::pbkdf2HmacSha256(password, salt, iterations, expected.size()).toHex(),
                 expected.toHex());
    }

    void constantTimeEquals_data()
    {
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<QByteArray>("actual");
        QTest::addColumn<bool>("equal");
        QTest::newRow("same") << QByteArray("abcdef") << QByteArray("abcdef") << true;
        QTest::newRow("last byte") << QByteArray("abcdef") << QByteArray("abcdeg") << false;
        QTest::newRow("first byte") << QByteArray("abcdef") << QByteArray("bbcdef") << false;
        QTest::newRow("prefix") << QByteArray("abcdef") << QByteArray("abc") << false;
        QTest::newRow("longer") << QByteArray("abc") << QByteArray("abc\0", 4) << false;
        QTest::newRow("empty actual") << QByteArray("abc") << QByteArray() << false;
    }
    void constantTimeEquals()
    {
        QFETCH(QByteArray, expected);
        QFETCH(QByteArray, actual);
        QFETCH(bool, equal);
        QCOMPARE(ServicePassword::constantTimeEquals(expected, actual), equal);
    }

    void hashLines()
    {
        const QString secret = QStringLiteral("Zéphyr 42!");
        const QString first = ServicePassword::hashLine(secret, 1000);
        const QString second = ServicePassword::hashLine(secret, 1000);
        QVERIFY(first.startsWith(QLatin1String("pbkdf2-sha256$1000$")));
        QCOMPARE(first.split(QLatin1Char('$')).size(), 4);
        QVERIFY2(first != second, "each line gets a salt of its own");
        QVERIFY(!first.contains(secret));
        QVERIFY(ServicePassword::matches(secret, first));
        QVERIFY(ServicePassword::matches(secret, second));
        QVERIFY(!ServicePassword::matches(QStringLiteral("Zephyr 42!"), first));

        // The built-in line is the manual's password, and only a hash of it.
        QVERIFY(ServicePassword::matches(kManualPassword, ServicePassword::defaultHashLine()));
        QVERIFY(!ServicePassword::defaultHashLine().contains(kManualPassword, Qt::CaseInsensitive));
    }

    void malformedLinesRefuseEverything_data()
    {
        const QString good = ServicePassword::hashLine(kManualPassword, 1000, QByteArray("0123456789abcdef"));
        const QStringList parts = good.split(QLatin1Char('$'));
        QTest::addColumn<QString>("line");
        QTest::newRow("control: good") << good;
        QTest::newRow("other scheme") << QStringList{"pbkdf2-sha1", parts[1], parts[2], parts[3]}.join('$');
        QTest::newRow("three fields") << QStringList{parts[0], parts[1], parts[3]}.join('$');
        QTest::newRow("zero iterations") << QStringList{parts[0], "0", parts[2], parts[3]}.join('$');
        QTest::newRow("absurd iterations") << QStringList{parts[0], "2000000000", parts[2], parts[3]}.join('$');
        QTest::newRow("bad base64") << QStringList{parts[0], parts[1], "!!!", parts[3]}.join('$');
        QTest::newRow("short hash") << QStringList{parts[0], parts[1], parts[2], parts[3].left(8)}.join('$');
        QTest::newRow("the password in the clear") << kManualPassword;
    }
    void malformedLinesRefuseEverything()
    {
        QFETCH(QString, line);
        const bool control = QByteArray(QTest::currentDataTag()).startsWith("control");
        QCOMPARE(ServicePassword::isWellFormed(line), control);
        QCOMPARE(ServicePassword::matches(kManualPassword, line), control);
        QVERIFY(!ServicePassword::matches(QString(), line));
    }

    void dialog_data()
    {
        QTest::addColumn<QString>("stored"); // "" = no key
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        const QString changed = ServicePassword::hashLine(QStringLiteral("n3w-Secret"), 2000);
        QTest::newRow("default, right") << QString() << kManualPassword << true;
        QTest::newRow("default, capital") << QString() << QStringLiteral("Quill") << false;
        QTest::newRow("default, all capitals") << QString() << QStringLiteral("QUILL") << false;
        QTest::newRow("default, trailing blank") << QString() << QStringLiteral("quill ") << false;
        QTest::newRow("default, leading blank") << QString() << QStringLiteral(" quill") << false;
        QTest::newRow("default, prefix") << QString() << QStringLiteral("quil") << false;
        QTest::newRow("default, empty") << QString() << QString() << false;
        QTest::newRow("changed, new password") << changed << QStringLiteral("n3w-Secret") << true;
        QTest::newRow("changed, old password") << changed << kManualPassword << false;
        QTest::newRow("changed, empty") << changed << QString() << false;
        QTest::newRow("damaged line, old password") << QStringLiteral("pbkdf2-sha256$x$y$z") << kManualPassword
                                                    << false;
    }
    void dialog()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        if (stored.isEmpty())
            shared()->remove(ServicePassword::settingsKey());
        else
            shared()->setValue(ServicePassword::settingsKey(), stored);

        QVeltraDialogPassword dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Password"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_Password"));
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        dialog.show();
        QTest::keyClicks(edit, typed);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        if (accepted) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(dialog.isHidden());
        } else {
            // No message, no lock-out: the dialog stays open with the text as typed.
            QVERIFY(dialog.isVisible());
            QCOMPARE(edit->text(), typed);
            QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &dialog);
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        shared()->remove(ServicePassword::settingsKey());
    }

    // The administrators' helper prints a line that, pasted into the shared
    // file, changes the password; neither its output nor the file holds it.
    void helperSetsThePassword()
    {
#ifndef KRIX_SERVICE_PASSWORD_TOOL
        QSKIP("the helper is not built");
#else
        const QString secret = QStringLiteral("Staff only 7");
        QProcess tool;
        tool.start(QStringLiteral(KRIX_SERVICE_PASSWORD_TOOL), QStringList());
        QVERIFY(tool.waitForStarted());
        tool.write(secret.toLocal8Bit() + "\n");
        tool.closeWriteChannel();
        QVERIFY(tool.waitForFinished(30000));
        QCOMPARE(tool.exitCode(), 0);
        const QString output = QString::fromLatin1(tool.readAllStandardOutput());
        QVERIFY(!output.contains(secret));
        const QStringList lines = output.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0), QStringLiteral("[Service]"));
        QVERIFY(lines.at(1).startsWith(QLatin1String("PasswordHash=pbkdf2-sha256$100000$")));

        // Pasted by hand into the shared file, as the README says.
        shared()->sync();
        const QString file = shared()->fileName();
        {
            QFile ini(file);
            QVERIFY(ini.open(QIODevice::Append | QIODevice::Text));
            ini.write("\n" + output.toLatin1());
        }
        shared()->sync();
        QVERIFY(ServicePassword::isWellFormed(ServicePassword::storedHashLine(shared())));
        QVERIFY(ServicePassword::check(secret, shared()));
        QVERIFY(!ServicePassword::check(kManualPassword, shared()));
        QVERIFY(!dialogAccepts(kManualPassword));
        QVERIFY(dialogAccepts(secret));

        // Written back by Qt, the value keeps its form and holds no password.
        shared()->setValue(QStringLiteral("GUI/Touch"), 1);
        shared()->sync();
        QFile ini(file);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        const QByteArray content = ini.readAll();
        QVERIFY(!content.contains(secret.toUtf8()));
        QVERIFY(!content.contains(kManualPassword.toUtf8()));
        QVERIFY(ServicePassword::check(secret, shared()));
        shared()->remove(ServicePassword::settingsKey());

        // Bad use: no password, an empty one, a weak iteration count.
        for (const auto& run : {qMakePair(QStringList(), QByteArray("")),
                                qMakePair(QStringList(), QByteArray("\n")),
                                qMakePair(QStringList{"--iterations", "5"}, QByteArray("x\n"))}) {
            QProcess bad;
            bad.start(QStringLiteral(KRIX_SERVICE_PASSWORD_TOOL), run.first);
            QVERIFY(bad.waitForStarted());
            bad.write(run.second);
            bad.closeWriteChannel();
            QVERIFY(bad.waitForFinished(30000));
            QVERIFY(bad.exitCode() != 0);
            QVERIFY(bad.readAllStandardOutput().isEmpty());
        }
#endif
    }
};

QTEST_MAIN(TestPassword)
#include "tst_password.moc"
