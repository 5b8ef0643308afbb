/*
 * Tests the service password module: the PBKDF2-HMAC-SHA256 derivation against fixed vectors, the
 * equal-length byte comparison, the salted hash lines, the refusal of malformed lines, the
 * password dialog, the checks on the hash file's owner, mode, type, link count and size, and the
 * external helper program. The hash file's path comes from the shared settings file, which
 * initTestCase moves into a temporary folder, so every case that touches that file depends on it
 * having run first. storeHash creates or removes the file, and the cases that change it remove it
 * again so the next case starts from the built-in default. Cases that need a root-owned file or
 * another user are skipped when the test does not run as root.
 */
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "config/qveltranev5uparameters.h"
#include "ui/dialogs/qveltradialogpassword.h"
#include "core/corelog.h"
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

    // All of the test's state outside m_dir lives behind this singleton; the hash file path and
    // the settings key that is tested both go through the QSettings it returns.
    QSettings* shared() { return QVeltraNEV5UParameters::instance()->sharedSettings(); }

    // The hash file beside the shared settings file.
    QString hashFile() { return ServicePassword::hashFilePath(shared()->fileName()); }

    // Puts a hash line where an administrator puts it: root's file, mode 0644.
    // Empty removes it. False where this user cannot make a file of root's.
    bool storeHash(const QString& line)
    {
        // Removing first means nothing from a previous case survives. An empty line stops here, so
        // the built-in default password applies.
        QFile::remove(hashFile());
        if (line.isEmpty())
            return true;
        // Only root can make a file owned by root. Any other owner would make the check ignore the
        // file, so a non-root run reports failure instead of writing a file that could not be
        // believed.
        if (::geteuid() != 0)
            return false;
        // The settings folder inside the temporary directory may not exist yet when the first hash
        // is stored.
        QDir().mkpath(QFileInfo(hashFile()).absolutePath());
        QFile file(hashFile());
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(ServicePassword::hashFileContent(line));
        file.close();
        // 0644 gives the owner read and write and everyone else read only. This is the one mode
        // among the ownership cases that leaves the file believed, so the result of setting it is
        // what the function returns.
        return file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }

    // The lines the password check sends to the log while `action` runs.
    QStringList logged(const std::function<void()>& action)
    {
        QStringList lines;
        // The stack object is the key the sink is registered under, and it dies with this call.
        QObject owner;
        // Lines said while no log listened (earlier cases) wait; they are not this action's.
        CoreLog::setSink(&owner, [](const QString&) {});
        // The lambda holds a reference to the local list, so the sink must be removed before the
        // list goes out of scope, which happens just before returning.
        CoreLog::setSink(&owner, [&lines](const QString& line) { lines << line; });
        action();
        CoreLog::removeSink(&owner);
        return lines;
    }

    // Types into the dialog and presses OK the way a user does.
    bool dialogAccepts(const QString& typed)
    {
        // A new dialog is built for every call. setText fills the field in one step, unlike
        // dialog(), which types key by key.
        QVeltraDialogPassword dialog;
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        dialog.show();
        dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_Password"))->setText(typed);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        // Both conditions are needed: a refused password leaves the dialog open with no result
        // set, and an accepted one closes it.
        return dialog.result() == QDialog::Accepted && dialog.isHidden();
    }

private slots:
    // Runs once before any case. It points the settings at m_dir, so the hash file and the shared
    // settings written by later cases all stay inside the temporary folder.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        KrixTest::isolateSettings(m_dir);
        QVeltraNEV5UParameters::setSystemLocaleNameForTests("fr_FR");
    }

    // The derived key length is taken from each row's expected bytes. The rows ask for 64, 64, 40,
    // 16 and 32 bytes, so lengths above one 32-byte SHA-256 block and partial blocks are both
    // covered.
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
        // The explicit lengths keep the embedded NULs: "pass\0word" is 9 bytes and "sa\0lt" is 5.
        // Without the length the data would stop at the first NUL.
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
        // Comparing hex strings shows a readable difference on failure instead of raw bytes.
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
        // A shorter input that matches the start of the expected bytes must still be unequal, so
        // the lengths count as well as the bytes.
        QTest::newRow("prefix") << QByteArray("abcdef") << QByteArray("abc") << false;
        // "abc\0" is 4 bytes against 3, so one trailing NUL is enough to make the two unequal.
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

    // A line has four '$'-separated fields: scheme, iteration count, salt and hash. Two lines for
    // the same password differ only because each call picks its own salt, yet both match that
    // password.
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
        // "Zephyr" differs from "Zéphyr" in one non-ASCII letter, which shows that the text is
        // compared exactly and not folded.
        QVERIFY(!ServicePassword::matches(QStringLiteral("Zephyr 42!"), first));

        // The built-in line is the manual's password, and only a hash of it.
        QVERIFY(ServicePassword::matches(kManualPassword, ServicePassword::defaultHashLine()));
        // The case-insensitive search shows that no spelling of the default password appears in
        // the built-in line.
        QVERIFY(!ServicePassword::defaultHashLine().contains(kManualPassword, Qt::CaseInsensitive));
    }

    void malformedLinesRefuseEverything_data()
    {
        // Passing a fixed salt as the third argument makes this line the same on every run, so
        // each row below changes exactly one field of a known good line.
        const QString good = ServicePassword::hashLine(kManualPassword, 1000, QByteArray("0123456789abcdef"));
        const QStringList parts = good.split(QLatin1Char('$'));
        QTest::addColumn<QString>("line");
        QTest::newRow("control: good") << good;
        QTest::newRow("other scheme") << QStringList{"pbkdf2-sha1", parts[1], parts[2], parts[3]}.join('$');
        QTest::newRow("three fields") << QStringList{parts[0], parts[1], parts[3]}.join('$');
        QTest::newRow("zero iterations") << QStringList{parts[0], "0", parts[2], parts[3]}.join('$');
        // Together with the zero row, this shows that iteration counts are refused both below and
        // above some bound.
        QTest::newRow("absurd iterations") << QStringList{parts[0], "2000000000", parts[2], parts[3]}.join('$');
        QTest::newRow("bad base64") << QStringList{parts[0], parts[1], "!!!", parts[3]}.join('$');
        QTest::newRow("short hash") << QStringList{parts[0], parts[1], parts[2], parts[3].left(8)}.join('$');
        QTest::newRow("the password in the clear") << kManualPassword;
    }
    void malformedLinesRefuseEverything()
    {
        QFETCH(QString, line);
        // Only the row whose tag starts with "control" should be well formed and match. Every
        // other row must fail both calls.
        const bool control = QByteArray(QTest::currentDataTag()).startsWith("control");
        QCOMPARE(ServicePassword::isWellFormed(line), control);
        QCOMPARE(ServicePassword::matches(kManualPassword, line), control);
        // An empty password never matches, not even the good line.
        QVERIFY(!ServicePassword::matches(QString(), line));
    }

    void dialog_data()
    {
        // An empty stored value makes storeHash remove the file, so these rows check the built-in
        // default. Rows with a stored line need root and are skipped otherwise.
        QTest::addColumn<QString>("stored"); // "" = no key
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // 2000 iterations keeps the derivation short while still being a normal line.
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
        // The scheme is right but every other field is broken. The manual's password is still
        // refused, so a broken stored line does not fall back to the default.
        QTest::newRow("damaged line, old password") << QStringLiteral("pbkdf2-sha256$x$y$z") << kManualPassword
                                                    << false;
    }
    void dialog()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        // A stored line that cannot be written makes this row meaningless, so it is skipped rather
        // than failed.
        if (!storeHash(stored))
            QSKIP("a file of root's cannot be made by this user");

        QVeltraDialogPassword dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Password"));
        QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
        auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("lineEdit_Password"));
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        // Password echo mode hides the typed characters in the field.
        QCOMPARE(edit->echoMode(), QLineEdit::Password);
        dialog.show();
        // Typing key by key goes through the same input path as a user's keyboard.
        QTest::keyClicks(edit, typed);
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        if (accepted) {
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QVERIFY(dialog.isHidden());
        } else {
            // No message, no lock-out: the dialog stays open with the text as typed.
            QVERIFY(dialog.isVisible());
            QCOMPARE(edit->text(), typed);
            // Either no modal widget is active or it is this dialog, so no message box came up
            // over it.
            QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &dialog);
            // Cancel closes the dialog, so the next row does not find it still open.
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Rejected));
        }
        // This puts back the default for the next row. It is reached only when every check above
        // passed.
        storeHash(QString());
    }

    // Only a file that an administrator alone can have written holds the
    // password; any other is ignored with a line in the log, and the manual's
    // password applies.
    void hashFileOwnership_data()
    {
        // Each kind below changes a good root file in one way. The reason is the exact text the
        // log must give for that change.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason"); // empty: the file is believed
        QTest::newRow("root's, 0644") << "good" << "";
        QTest::newRow("root's, group-writable") << "0664" << "it is writable by its group (mode 0664)";
        QTest::newRow("root's, world-writable") << "0646" << "it is writable by every user (mode 0646)";
        QTest::newRow("another user's") << "chown" << "it is owned by user 65534, not by root";
        QTest::newRow("link to root's file") << "symlink" << "it is a symbolic link";
        QTest::newRow("second name of root's file") << "hardlink" << "it has 2 names (hard links)";
        QTest::newRow("a folder") << "folder" << "it is not a plain file";
        QTest::newRow("too large") << "large" << "it is larger than 4096 bytes";
    }
    void hashFileOwnership()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Every kind starts from a root-owned file, and "chown" gives it to another user, so a
        // non-root run cannot set up any row.
        if (::geteuid() != 0)
            QSKIP("needs root: the cases are files of root's and of another user");
        const QString secret = QStringLiteral("Admin only 9");
        const QString line = ServicePassword::hashLine(secret, 1000);
        QVERIFY(storeHash(line));
        // The POSIX calls below take the file name in its local 8-bit encoding.
        const QByteArray path = QFile::encodeName(hashFile());
        const QString elsewhere = QFileInfo(hashFile()).dir().filePath("elsewhere.hash");
        QFile::remove(elsewhere);
        if (kind == "0664" || kind == "0646") {
            // Base 8 turns "0664" into mode 0664 (436 in decimal), which adds group write to 0644.
            // "0646" adds write for others instead.
            QCOMPARE(::chmod(path.constData(), mode_t(kind.toInt(nullptr, 8))), 0);
        } else if (kind == "chown") {
            QCOMPARE(::chown(path.constData(), 65534, 65534), 0);
        } else if (kind == "symlink") {
            // The real file moves to a second name and a link takes its place. The content it
            // leads to is still root's good file, so only the link itself can be the reason.
            QVERIFY(QFile::rename(hashFile(), elsewhere));
            QVERIFY(QFile::link(elsewhere, hashFile()));
        } else if (kind == "hardlink") {
            // A second directory entry raises the link count to 2 while the owner, mode and
            // content stay good.
            QCOMPARE(::link(path.constData(), QFile::encodeName(elsewhere).constData()), 0);
        } else if (kind == "folder") {
            QVERIFY(QFile::remove(hashFile()));
            QVERIFY(QDir().mkdir(hashFile()));
        } else if (kind == "large") {
            QFile file(hashFile());
            // Appending 5000 newlines after the good line pushes the file past 4096 bytes while
            // its first line stays valid, so only the size can be the reason.
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write(QByteArray(5000, '\n')) == 5000);
        }

        // The two checks run within one logged action, so the single line expected below means the
        // warning is given once even though the file is read for both checks.
        bool secretAccepted = false;
        bool manualAccepted = false;
        const QStringList lines = logged([&]() {
            secretAccepted = ServicePassword::check(secret, shared());
            manualAccepted = ServicePassword::check(kManualPassword, shared());
        });
        // Exactly one of the two passwords must open: the secret when the file is believed, and
        // the manual's default when it is ignored.
        QCOMPARE(secretAccepted, reason.isEmpty());
        QCOMPARE(manualAccepted, !reason.isEmpty());
        if (reason.isEmpty()) {
            QCOMPARE(lines, QStringList());
        } else {
            // Once, naming the file and the reason.
            QCOMPARE(lines.size(), 1);
            QCOMPARE(lines.first(), QString("[bold,red]The service password file %1 is ignored: %2. The default "
                                            "service password applies.")
                                        .arg(QDir::toNativeSeparators(hashFile()), reason));
        }
        // For the "folder" row the name is a directory, which QFile::remove does not delete, so
        // rmdir is used instead.
        QFileInfo(hashFile()).isDir() ? QDir().rmdir(hashFile()) : QFile::remove(hashFile());
        QFile::remove(elsewhere);
    }

    // The attack the file guards against: a member of the group that may write
    // the shared settings folder puts a hash of their own there (over root's
    // file, or in the settings). Neither is believed; the administrator's
    // password stays the one that opens the dialog.
    void groupMemberCannotReplaceThePassword()
    {
        if (::geteuid() != 0)
            QSKIP("needs root to act as another user");
        // setpriv runs a command under another user and group ID, which this case needs in order
        // to write as user 65534.
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (setpriv.isEmpty())
            QSKIP("setpriv is missing");
        const QString admin = QStringLiteral("Admin only 9");
        const QString member = QStringLiteral("member's own");
        QVERIFY(storeHash(ServicePassword::hashLine(admin, 1000)));
        // The folder as the README prepares it for shared settings, reachable
        // from the test's temporary folder.
        const QString folder = QFileInfo(hashFile()).absolutePath();
        // 02777 sets the setgid bit and gives all users read, write and search rights, so user
        // 65534 can create and rename entries in the folder even though the hash file in it
        // belongs to root.
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 02777), 0);
        // Each parent of the folder, up to but not including the root, gains search permission for
        // group and others, so the other user can reach the folder through the temporary path. The
        // loop ends when cdUp fails or the root is reached.
        for (QDir up(folder); up.cdUp() && up.absolutePath() != QDir::rootPath();)
            QFile::setPermissions(up.absolutePath(), QFileInfo(up.absolutePath()).permissions()
                                                          | QFile::ExeOther | QFile::ExeGroup);

        QProcess shell;
        // Inside the script $0 is the "sh" after the script text, $1 is the member's hash line and
        // $2 is the hash file. The script writes a new file beside it and renames it over root's
        // file, which only needs write access to the folder, not to the file.
        shell.start(setpriv, {"--reuid", "65534", "--regid", "65534", "--clear-groups", "sh", "-c",
                              "printf '%s\\n' \"$1\" > \"$2.new\" && mv -f \"$2.new\" \"$2\"", "sh",
                              ServicePassword::hashLine(member, 1000), hashFile()});
        QVERIFY(shell.waitForFinished(10000));
        QCOMPARE(shell.exitCode(), 0);
        // The rename leaves a file owned by user 65534 at the hash file's name, which is the case
        // the check must refuse.
        QCOMPARE(QFileInfo(hashFile()).ownerId(), uint(65534));

        // The member's password is refused both by the direct check and by the dialog, and the
        // default applies because the replaced file is ignored.
        const QStringList lines = logged([&]() {
            QVERIFY(!ServicePassword::check(member, shared()));
            QVERIFY(!dialogAccepts(member));
            QVERIFY(ServicePassword::check(kManualPassword, shared()));
        });
        // Three checks inside one action still give a single log line.
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.first().contains("owned by user 65534, not by root"));

        // The old place in the shared settings is no place for it either.
        storeHash(ServicePassword::hashLine(admin, 1000));
        shared()->setValue(ServicePassword::settingsKey(), ServicePassword::hashLine(member, 1000));
        // sync writes the setting to disk, so the check cannot see it only because it is still in
        // memory.
        shared()->sync();
        const QStringList settingLines = logged([&]() {
            QVERIFY(!ServicePassword::check(member, shared()));
            // The administrator's password from the root file still opens the dialog while the
            // member's line sits in the settings.
            QVERIFY(dialogAccepts(admin));
        });
        QCOMPARE(settingLines.size(), 1);
        QVERIFY(settingLines.first().contains(ServicePassword::settingsKey() + " in "));
        QVERIFY(settingLines.first().contains("is ignored"));
        // This cleanup and the chmod back to 0755, which clears the setgid bit and everyone else's
        // write, are reached only if every check above passed.
        shared()->remove(ServicePassword::settingsKey());
        storeHash(QString());
        QCOMPARE(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    }

    // The administrators' helper writes the file where KRIX looks for it, as
    // root's and readable by all; the password is neither in its output nor in
    // the file. Run by anybody else it refuses, since KRIX would not believe it.
    void helperSetsThePassword()
    {
#ifndef KRIX_SERVICE_PASSWORD_TOOL
        // The helper's path comes from a compile-time definition. Without it there is nothing to
        // run.
        QSKIP("the helper is not built");
#else
        // The password goes in on standard input, and closing the write side lets the program see
        // the end of its input. The lambda returns the exit code and standard output. The optional
        // program runs something else, setpriv below, with the arguments in place of the helper.
        const auto run = [](const QStringList& arguments, const QByteArray& input, const QString& program =
                                                                                        QString()) {
            QProcess tool;
            if (program.isEmpty())
                tool.start(QStringLiteral(KRIX_SERVICE_PASSWORD_TOOL), arguments);
            else
                tool.start(program, arguments);
            tool.waitForStarted();
            tool.write(input);
            tool.closeWriteChannel();
            tool.waitForFinished(30000);
            return qMakePair(tool.exitCode(), QString::fromLocal8Bit(tool.readAllStandardOutput()));
        };
        const QString secret = QStringLiteral("Staff only 7");

        // Printing only: one hash line, no password.
        const auto printed = run({"--print"}, secret.toLocal8Bit() + "\n");
        QCOMPARE(printed.first, 0);
        // --print alone gives a line with 100000 iterations, which is also larger than the counts
        // the other cases pass.
        QVERIFY(printed.second.startsWith("pbkdf2-sha256$100000$"));
        // trimmed drops the trailing newline of the printed line before matching.
        QVERIFY(ServicePassword::matches(secret, printed.second.trimmed()));
        QVERIFY(!printed.second.contains(secret));

        if (::geteuid() != 0)
            QSKIP("writing the file needs root");
        QFile::remove(hashFile());
        // 10000 iterations is accepted here, while 5 is refused in the bad-use loop at the end.
        const auto written = run({"--iterations", "10000", "--file", hashFile()}, secret.toLocal8Bit() + "\n");
        QCOMPARE(written.first, 0);
        QVERIFY(written.second.contains(QDir::toNativeSeparators(hashFile())));
        const QFileInfo info(hashFile());
        QCOMPARE(info.ownerId(), uint(0));
        // The written file must be root's, not writable by group or others, and readable by
        // others: the same conditions hashFileOwnership requires for the file to be believed.
        QCOMPARE(int(info.permissions() & (QFile::WriteGroup | QFile::WriteOther)), 0);
        QVERIFY(info.permissions() & QFile::ReadOther);
        QVERIFY(!KrixTest::fileBytes(hashFile()).contains(secret.toUtf8()));
        QVERIFY(ServicePassword::check(secret, shared()));
        QVERIFY(!ServicePassword::check(kManualPassword, shared()));
        QVERIFY(!dialogAccepts(kManualPassword));
        QVERIFY(dialogAccepts(secret));
        // Nothing left beside it.
        QCOMPARE(QDir(info.absolutePath()).entryList({".*.hash*", "*.hash.*"}, QDir::Files | QDir::Hidden),
                 QStringList());

        // A link planted at the name is replaced, its target left alone.
        const QString target = QFileInfo(hashFile()).dir().filePath("target.txt");
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("untouched\n");
        }
        QFile::remove(hashFile());
        QVERIFY(QFile::link(target, hashFile()));
        // The helper replaces the link itself instead of writing through it. The target keeps its
        // bytes and the name becomes a plain file.
        QCOMPARE(run({"--file", hashFile()}, "another one\n").first, 0);
        QCOMPARE(KrixTest::fileBytes(target), QByteArray("untouched\n"));
        QVERIFY(!QFileInfo(hashFile()).isSymLink());
        // The newline read from input is not part of the stored password.
        QVERIFY(ServicePassword::check(QStringLiteral("another one"), shared()));
        QFile::remove(target);

        // Another user: refused, and the file stays as it was.
        const QString setpriv = QStandardPaths::findExecutable("setpriv");
        if (!setpriv.isEmpty()) {
            const QByteArray before = KrixTest::fileBytes(hashFile());
            // setpriv runs the helper as user 65534. It must exit with an error and leave the root
            // file's bytes unchanged.
            const auto other = run({"--reuid", "65534", "--regid", "65534", "--clear-groups",
                                    QStringLiteral(KRIX_SERVICE_PASSWORD_TOOL), "--file", hashFile()},
                                   "x1234567\n", setpriv);
            QVERIFY(other.first != 0);
            QCOMPARE(KrixTest::fileBytes(hashFile()), before);
        }
        QFile::remove(hashFile());

        // Bad use: no password, an empty one, a weak iteration count, both targets.
        for (const auto& bad : {qMakePair(QStringList{"--print"}, QByteArray("")),
                                qMakePair(QStringList{"--print"}, QByteArray("\n")),
                                qMakePair(QStringList{"--iterations", "5", "--print"}, QByteArray("x\n")),
                                qMakePair(QStringList{"--print", "--file", hashFile()}, QByteArray("x\n"))}) {
            const auto result = run(bad.first, bad.second);
            QVERIFY(result.first != 0);
            QVERIFY(result.second.isEmpty());
        }
        // The last bad use named the hash file, and it still must not exist afterwards.
        QVERIFY(!QFileInfo::exists(hashFile()));
#endif
    }
};

// QTEST_MAIN creates the application object the dialogs need, then runs the private slots in the
// order they are declared. The moc include supplies the Q_OBJECT code for a class defined in a
// .cpp file.
QTEST_MAIN(TestPassword)
#include "tst_password.moc"
