#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// Shared helpers for the test suites.
namespace KrixTest {

// Points every settings scope, the standard folders and Qt's test mode at a
// temporary folder. Call it first in initTestCase(); keep the returned folder
// alive for the whole test.
QString isolateSettings(QTemporaryDir& dir);

// Path of a file in tests/fixtures.
QString fixture(const QString& name);

// Folder that holds KRIX, the driver library and the rebuild tool after a build.
QString binDir();

// Every byte of a file, or "<missing>" when it cannot be read.
QByteArray fileBytes(const QString& path);

// UTF-16 little-endian bytes of a text, without byte-order mark, built by hand
// so that the files the module writes are checked against an encoding of our own.
QByteArray utf16le(const QString& text);

// A command as the command line parser builds it: [{"software":"KRIX"}, {switches}].
QJsonDocument commandDocument(const QJsonObject& switches);
// The same command as the JSON text a start hands over.
QString commandText(const QJsonObject& switches);

// Collects the texts of the Qt messages of the given types while it lives,
// instead of printing them; messages of other types are dropped. The handler
// in place before it comes back when it is destroyed, so captures nest.
// Create it once the test runs (initTestCase or later): QtTest installs its
// own handler when it starts and would replace one made earlier.
class MessageCapture
{
public:
    explicit MessageCapture(const QList<QtMsgType>& types = {QtWarningMsg, QtCriticalMsg, QtFatalMsg});
    ~MessageCapture();
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;

    QStringList messages() const;
    void clear();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QList<QtMsgType> m_types;
    QStringList m_messages;
    QtMessageHandler m_previousHandler = nullptr;
    MessageCapture* m_previous = nullptr;
};

} // namespace KrixTest
