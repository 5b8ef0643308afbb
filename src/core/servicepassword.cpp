/*
 * Checks a typed service password against a salted PBKDF2-HMAC-SHA256 hash line. check() gets the
 * line from storedHashLine(), which uses the hash file beside the settings file or else the
 * built-in default. parse() splits the line into iterations, salt and hash, and matches() derives
 * as many bytes from the candidate and compares them with constantTimeEquals(). hashLine() writes
 * lines in the same format. remark() keeps the last message for each slot behind a mutex, so the
 * log hears of a problem only when it changes.
 */
#include "core/servicepassword.h"

#include "core/corelog.h"
#include "platform/adminfile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QRandomGenerator>
#include <QSettings>
#include <QStringList>
#include <QVector>

namespace {

// The first field of every line: parse() refuses any other scheme, and hashLine() writes this one.
const QString kScheme = QStringLiteral("pbkdf2-sha256");

// The hash of the password that the user's manual gives; replaced by the hash
// file beside the system-wide settings (see the README).
const QString kDefaultHashLine =
    QStringLiteral("pbkdf2-sha256$100000$VFg2OQMYtpyOdXjmQBADWQ$MWQo28fifHiQLnVEO8DPoaC76uPw/Ne/8uUrz7edko8");

constexpr int kBlockSize = 64; // SHA-256 block
// SHA-256's output length, which is also the length of each PBKDF2 block and the largest stored
// hash accepted.
constexpr int kDigestSize = 32;

// HMAC-SHA256 with the key pads computed once: PBKDF2 calls it once per
// iteration with the same key.
class HmacSha256
{
public:
    explicit HmacSha256(QByteArray key)
    {
        // A key longer than 64 bytes is first hashed down to 32 bytes. Every key is then
        // zero-padded to 64, so a 10-byte password gets 54 zero bytes.
        if (key.size() > kBlockSize)
            key = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
        key.append(QByteArray(kBlockSize - key.size(), '\0'));
        m_innerPad = key;
        m_outerPad = key;
        // XOR with 0x36 and 0x5c gives the inner and outer HMAC pads.
        for (int i = 0; i < kBlockSize; ++i) {
            m_innerPad[i] = char(m_innerPad[i] ^ 0x36);
            m_outerPad[i] = char(m_outerPad[i] ^ 0x5c);
        }
    }

    QByteArray mac(const QByteArray& message)
    {
        // The hash object is reused across calls, so it must be reset before each pass. Otherwise
        // the earlier input would be hashed in as well.
        m_hash.reset();
        m_hash.addData(m_innerPad);
        m_hash.addData(message);
        const QByteArray inner = m_hash.result();
        m_hash.reset();
        m_hash.addData(m_outerPad);
        m_hash.addData(inner);
        return m_hash.result();
    }

private:
    QByteArray m_innerPad;
    QByteArray m_outerPad;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
};

// PBKDF2 appends the block index big-endian: block 1 becomes the bytes 00 00 00 01.
QByteArray bigEndian32(quint32 value)
{
    QByteArray bytes(4, '\0');
    bytes[0] = char((value >> 24) & 0xff);
    bytes[1] = char((value >> 16) & 0xff);
    bytes[2] = char((value >> 8) & 0xff);
    bytes[3] = char(value & 0xff);
    return bytes;
}

QByteArray encode(const QByteArray& bytes)
{
    // Without padding: "=" would be one more character that INI files and
    // copy-and-paste treat specially.
    return bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals);
}

// Empty text is refused even though it decodes. Characters outside Latin-1 become '?' and abort
// the decoding, like any other invalid character.
bool decode(const QString& text, QByteArray& bytes)
{
    const QByteArray::FromBase64Result result =
        QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!result || text.isEmpty())
        return false;
    bytes = result.decoded;
    return true;
}

struct ParsedLine
{
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

bool parse(const QString& line, ParsedLine& parsed)
{
    // Base64 never contains '$', so a valid line splits into exactly four parts: scheme,
    // iterations, salt and hash.
    const QStringList parts = line.trimmed().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts.at(0) != kScheme)
        return false;
    bool ok = false;
    parsed.iterations = parts.at(1).toInt(&ok);
    // toInt() fails on non-digits and on overflow, and iterations must lie between 1 and
    // 5,000,000.
    if (!ok || parsed.iterations < 1 || parsed.iterations > ServicePassword::maximumIterations)
        return false;
    if (!decode(parts.at(2), parsed.salt) || !decode(parts.at(3), parsed.hash))
        return false;
    // Shorter hashes are too easy to hit by chance; longer ones add nothing.
    return parsed.hash.size() >= 16 && parsed.hash.size() <= kDigestSize;
}

// What is wrong with the password's place, said when it changes rather than at
// every check: the dialog may be opened many times. One slot per kind of remark;
// an empty remark (all is well) clears the slot.
enum RemarkSlot { SettingsKeyRemark, HashFileRemark, HashLineRemark, RemarkSlots };

// The comparison and the update happen under the lock, while logging happens outside it. An empty
// line clears the slot, so the same problem is reported again when it comes back.
void remark(RemarkSlot slot, const QString& line)
{
    static QMutex mutex;
    static QString last[RemarkSlots];
    {
        QMutexLocker lock(&mutex);
        if (last[slot] == line)
            return;
        last[slot] = line;
    }
    if (!line.isEmpty())
        CoreLog::report(line);
}

} // namespace

QString ServicePassword::hashFileName()
{
    return QStringLiteral("ServicePassword.hash");
}

QString ServicePassword::hashFilePath(const QString& sharedSettingsFile)
{
    return QFileInfo(sharedSettingsFile).dir().filePath(hashFileName());
}

QString ServicePassword::readHashFile(const QString& path, QString* problem)
{
    QByteArray content;
    QString reason;
    // The reason is copied out whatever the outcome; only the returned flag decides whether the
    // content is used.
    const bool trusted = Platform::readAdministratorFile(path, maximumFileSize, &content, &reason);
    if (problem)
        *problem = reason;
    if (!trusted)
        return QString();
    const QString text = QString::fromLatin1(content);
    // Latin-1 maps every byte to one character. A CRLF file loses its '\r' through trimmed().
    return text.section(QLatin1Char('\n'), 0, 0).trimmed();
}

QByteArray ServicePassword::hashFileContent(const QString& hashLine)
{
    // The counterpart of readHashFile(): the trimmed line followed by one newline.
    return hashLine.trimmed().toLatin1() + '\n';
}

QString ServicePassword::settingsKey()
{
    return QStringLiteral("Service/PasswordHash");
}

QString ServicePassword::defaultHashLine()
{
    return kDefaultHashLine;
}

QByteArray ServicePassword::pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations,
                                             int length)
{
    // With no iterations or no length, the result is empty. matches() then fails, because parse()
    // requires at least 16 hash bytes.
    if (iterations < 1 || length < 1)
        return QByteArray();
    HmacSha256 prf(password);
    QByteArray derived;
    derived.reserve(length + kDigestSize);
    // Each block yields 32 bytes. A length of 40 takes two blocks (64 bytes) cut to 40, which is
    // why length + 32 is reserved.
    for (quint32 block = 1; derived.size() < length; ++block) {
        QByteArray u = prf.mac(salt + bigEndian32(block));
        QByteArray t = u;
        // T starts as U1 = MAC(salt || block), and each further U is the MAC of the one before,
        // XORed into T. With one iteration, T is U1 alone.
        for (int i = 1; i < iterations; ++i) {
            u = prf.mac(u);
            for (int j = 0; j < kDigestSize; ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        derived.append(t);
    }
    derived.truncate(length);
    return derived;
}

bool ServicePassword::constantTimeEquals(const QByteArray& expected, const QByteArray& actual)
{
    // A difference in length is folded in, so a matching prefix of another length still fails.
    // Missing bytes of `actual` count as zero.
    unsigned difference = unsigned(expected.size() ^ actual.size());
    for (int i = 0; i < expected.size(); ++i) {
        const char other = i < actual.size() ? actual.at(i) : char(0);
        difference |= unsigned(quint8(expected.at(i) ^ other));
    }
    return difference == 0;
}

QString ServicePassword::hashLine(const QString& password, int iterations, const QByteArray& salt)
{
    QByteArray usedSalt = salt;
    // An empty salt becomes 16 random bytes drawn from the system generator. A given salt makes
    // the line reproducible.
    if (usedSalt.isEmpty()) {
        QVector<quint32> words(4);
        QRandomGenerator::system()->fillRange(words.data(), words.size());
        usedSalt = QByteArray(reinterpret_cast<const char*>(words.constData()), 16);
    }
    // The clamp keeps the line within parse()'s range: 0 gives 1 iteration.
    const int rounds = qBound(1, iterations, maximumIterations);
    const QByteArray hash = pbkdf2HmacSha256(password.toUtf8(), usedSalt, rounds, kDigestSize);
    // The base64 is unpadded: a 16-byte salt gives 22 characters and the 32-byte hash gives 43.
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(rounds)
        .arg(QString::fromLatin1(encode(usedSalt)), QString::fromLatin1(encode(hash)));
}

QString ServicePassword::storedHashLine(QSettings* settings)
{
    // Without settings, the default applies and no file is read or reported.
    if (!settings)
        return kDefaultHashLine;
    const QString path = hashFilePath(settings->fileName());
    // The settings key is only reported, never read.
    remark(SettingsKeyRemark,
           settings->contains(settingsKey())
               ? QStringLiteral("[bold,red]The service password setting %1 in %2 is ignored: every user of a "
                                "shared settings folder can change it. The hash belongs in %3, which only "
                                "root may write (see the README).")
                     .arg(settingsKey(), QDir::toNativeSeparators(settings->fileName()),
                          QDir::toNativeSeparators(path))
               : QString());
    QString problem;
    const QString stored = readHashFile(path, &problem);
    remark(HashFileRemark, problem.isEmpty()
                               ? QString()
                               : QStringLiteral("[bold,red]The service password file %1 is ignored: %2. The "
                                                "default service password applies.")
                                     .arg(QDir::toNativeSeparators(path), problem));
    // A refused or missing file, or a blank first line, falls back to the default.
    return stored.isEmpty() ? kDefaultHashLine : stored;
}

bool ServicePassword::isWellFormed(const QString& hashLine)
{
    ParsedLine parsed;
    return parse(hashLine, parsed);
}

bool ServicePassword::matches(const QString& candidate, const QString& hashLine)
{
    ParsedLine parsed;
    if (!parse(hashLine, parsed))
        return false;
    // Exactly as many bytes are derived as the stored hash holds (16 to 32), so the comparison
    // runs over that length.
    const QByteArray computed =
        pbkdf2HmacSha256(candidate.toUtf8(), parsed.salt, parsed.iterations, parsed.hash.size());
    return constantTimeEquals(parsed.hash, computed);
}

bool ServicePassword::check(const QString& candidate, QSettings* settings)
{
    const QString line = storedHashLine(settings);
    const bool wellFormed = isWellFormed(line);
    // Says where, never what: the line is a secret of its own.
    remark(HashLineRemark,
           wellFormed ? QString()
                      : QStringLiteral("[bold,red]The service password file %1 holds no valid password hash line; "
                                       "every password is refused until an administrator corrects it.")
                            .arg(settings ? QDir::toNativeSeparators(hashFilePath(settings->fileName()))
                                          : QStringLiteral("(no settings)")));
    // A malformed stored line refuses every candidate instead of falling back to the default.
    // matches() parses the line once more.
    return wellFormed && matches(candidate, line);
}
