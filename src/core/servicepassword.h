#pragma once

#include <QByteArray>
#include <QString>

class QSettings;

// The service password guards the setup in shared configuration, the switch of
// the configuration sharing and the service actions of the manual step dialog.
// The program holds no password: it keeps a salted PBKDF2-HMAC-SHA256 hash in
// the system-wide settings, as one line
//     pbkdf2-sha256$<iterations>$<salt, base64>$<hash, base64>
// under the key "Service/PasswordHash". Without that key the built-in default
// hash applies, which is the hash of the password given in the user's manual.
class ServicePassword
{
public:
    ServicePassword() = delete;

    static constexpr int defaultIterations = 100000;
    // Beyond this a hash line is refused instead of stalling the dialog.
    static constexpr int maximumIterations = 5000000;

    static QString settingsKey();
    static QString defaultHashLine();

    // A fresh line for the password; a random 16-byte salt when none is given.
    static QString hashLine(const QString& password, int iterations = defaultIterations,
                            const QByteArray& salt = QByteArray());

    // The line to check against: the key of the settings, or the default when
    // the key is missing or empty.
    static QString storedHashLine(QSettings* settings);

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
