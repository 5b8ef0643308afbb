#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

// The service password guards the setup in shared configuration, the switch of
// the configuration sharing and the service actions of the manual step dialog.
// The program holds no password: it keeps a salted PBKDF2-HMAC-SHA256 hash, one line
//     pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// in a file of its own beside the system-wide settings file (hashFileName()).
// The settings folder is writable by the practice's users; the file is only
// believed when an administrator alone can have written it (owned by root, not
// group- or world-writable; see Platform::readAdministratorFile). Otherwise, and
// without the file, the built-in default hash applies, which is the hash of the
// password given in the user's manual. A refused file and the former settings key
// "Service/PasswordHash" (which every user of a shared folder could change) are
// said in the log and otherwise ignored.
class ServicePassword
{
public:
    ServicePassword() = delete;

    static constexpr int defaultIterations = 100000;
    // Beyond this a hash line is refused instead of stalling the dialog.
    static constexpr int maximumIterations = 5000000;

    static QString settingsKey();
    static QString defaultHashLine();

    // The hash file's name and its place beside the system-wide settings file.
    static QString hashFileName();
    static QString hashFilePath(const QString& sharedSettingsFile);
    // A hash line is short; a larger file is no hash file.
    static constexpr int maximumFileSize = 4096;

    // A fresh line for the password; a random 16-byte salt when none is given.
    static QString hashLine(const QString& password, int iterations = defaultIterations,
                            const QByteArray& salt = QByteArray());

    // The line to check against: the hash file beside the settings file when an
    // administrator alone can have written it and it holds a line, else the
    // default. Reports a refused file and a leftover settings key to the log.
    static QString storedHashLine(QSettings* settings);
    // The first line of the file at `path` when only an administrator can have
    // written it; empty otherwise, with *problem saying why when the file exists.
    static QString readHashFile(const QString& path, QString* problem);
    // The file's content for a hash line.
    static QByteArray hashFileContent(const QString& hashLine);

    static bool isWellFormed(const QString& hashLine);

    // False for a malformed line, whatever the candidate: a damaged setting
    // must not fall back to a known password.
    static bool matches(const QString& candidate, const QString& hashLine);

    // matches() against storedHashLine().
    static bool check(const QString& candidate, QSettings* settings);

    // RFC 8018 PBKDF2 with HMAC-SHA256 as the pseudo-random function.
    static QByteArray pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                       int length);

    // Runs over the whole of `expected` whatever the contents, so that the time
    // taken says nothing about where the first difference is.
    static bool constantTimeEquals(const QByteArray& expected, const QByteArray& actual);
};
