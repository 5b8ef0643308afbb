/*
 * Gives the tests their shared helpers: settings and standard paths redirected into a temporary
 * folder, fixture paths, command JSON and a hand-built UTF-16LE encoding. A MessageCapture
 * collects Qt messages. Captures form a chain through s_capture and m_previous, and the static
 * handler appends only to the newest one, under one mutex. Destroying a capture restores the
 * handler and capture it replaced, so captures have to end in reverse order of creation.
 */
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QMutex>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

namespace KrixTest {

namespace {
// Messages may come from any thread; the capture in place and its list are
// only touched under this lock.
QMutex s_captureLock;
// The newest live capture, or null when there is none; each capture keeps the one it replaced.
MessageCapture* s_capture = nullptr;
} // namespace

QString isolateSettings(QTemporaryDir& dir)
{
    const QString root = dir.path();
    QStandardPaths::setTestModeEnabled(true);
    for (const char* sub : {"user", "system", "native"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root + "/user");
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, root + "/system");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root + "/native");
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, root + "/native-system");
    return root;
}

QString fixture(const QString& name)
{
    return QStringLiteral(KRIX_FIXTURES_DIR) + QLatin1Char('/') + name;
}

QString binDir()
{
    return QStringLiteral(KRIX_BIN_DIR);
}

QJsonDocument commandDocument(const QJsonObject& switches)
{
    return QJsonDocument(QJsonArray{QJsonObject{{"software", "KRIX"}}, switches});
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return file.readAll();
}

QByteArray utf16le(const QString& text)
{
    QByteArray bytes;
    for (const QChar c : text) {
        // Writes the low byte first: 'é' (U+00E9) gives 0xE9 then 0x00. A character outside the
        // BMP arrives as two surrogates, each written the same way.
        bytes.append(char(c.unicode() & 0xff));
        bytes.append(char(c.unicode() >> 8));
    }
    return bytes;
}

QString commandText(const QJsonObject& switches)
{
    return QString::fromUtf8(commandDocument(switches).toJson());
}

MessageCapture::MessageCapture(const QList<QtMsgType>& types)
    : m_types(types)
{
    QMutexLocker lock(&s_captureLock);
    m_previous = s_capture;
    s_capture = this;
    m_previousHandler = qInstallMessageHandler(handle);
}

MessageCapture::~MessageCapture()
{
    QMutexLocker lock(&s_captureLock);
    qInstallMessageHandler(m_previousHandler);
    s_capture = m_previous;
}

QStringList MessageCapture::messages() const
{
    QMutexLocker lock(&s_captureLock);
    return m_messages;
}

void MessageCapture::clear()
{
    QMutexLocker lock(&s_captureLock);
    m_messages.clear();
}

void MessageCapture::handle(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    QMutexLocker lock(&s_captureLock);
    // Messages of types the newest capture did not ask for are dropped rather than passed to the
    // previous handler.
    if (s_capture && s_capture->m_types.contains(type))
        s_capture->m_messages.append(message);
}

} // namespace KrixTest
