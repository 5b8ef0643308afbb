#pragma once

// Real DICOM peers for the PACS tests, each a process of the test's own on
// 127.0.0.1 at free ports: the scriptable receiver of tests/helpers
// (pacsreceiver), and Orthanc with a private configuration, whose REST API
// says what it holds. Everything is waited for on events (a line of the
// receiver, an answer of the REST API), within bounds.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUuid>
#include <QtTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

namespace PacsPeers {

// A port nobody listens on now.
inline int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

// The SOP instance UID of the set with this UUID: "2.25." and the UUID as one
// decimal number (worked out here with 128-bit arithmetic, on its own).
inline QString instanceUid(const QString& uuid)
{
    const QByteArray raw = QUuid(uuid).toRfc4122();
    unsigned __int128 value = 0;
    for (const char byte : raw)
        value = (value << 8) | quint8(byte);
    QString digits;
    do {
        digits.prepend(QChar('0' + int(value % 10)));
        value /= 10;
    } while (value != 0);
    return QStringLiteral("2.25.") + digits;
}

// tests/helpers/pacsreceiver: called TESTRECEIVER, storing into a folder, with
// the options given (see its header). Its event lines are read as they come.
// Its title is its own: a module of another test that meets it at a port it
// reused is rejected, not served.
class Receiver
{
public:
    explicit Receiver(const QString& storeFolder)
        : m_folder(storeFolder)
    {
        QDir().mkpath(storeFolder);
    }
    ~Receiver() { stop(); }

    static QString aeTitle() { return QStringLiteral("TESTRECEIVER"); }
    int port() const { return m_port; }

    bool start(const QStringList& options = QStringList())
    {
        m_port = freePort();
        m_lines.clear();
        m_process.start(QStringLiteral(KRIX_PACS_RECEIVER),
                        QStringList{"--port", QString::number(m_port), "--aet", aeTitle(), "--store", m_folder}
                            + options);
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 20000 && m_process.state() != QProcess::NotRunning) {
            if (lines().contains(QStringLiteral("ready")))
                return true;
            m_process.waitForReadyRead(200);
        }
        return false;
    }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
    QString errorText() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }

    // Every event line so far, in order.
    QStringList lines()
    {
        m_pending += m_process.readAllStandardOutput();
        const int end = m_pending.lastIndexOf('\n');
        if (end >= 0) {
            for (const QByteArray& line : m_pending.left(end).split('\n'))
                m_lines.append(QString::fromUtf8(line));
            m_pending.remove(0, end + 1);
        }
        return m_lines;
    }
    // The SOP instance UIDs of the objects stored, once per store.
    QStringList stored()
    {
        QStringList uids;
        for (const QString& line : lines()) {
            if (line.startsWith(QLatin1String("stored ")))
                uids.append(line.mid(7));
        }
        return uids;
    }

private:
    QString m_folder;
    int m_port = -1;
    QProcess m_process;
    QByteArray m_pending;
    QStringList m_lines;
};

// Orthanc as the test's own process: its own storage folder, DICOM and HTTP at
// free ports, no remote access, no authentication (127.0.0.1 only).
class Orthanc
{
public:
    explicit Orthanc(const QString& folder)
        : m_folder(folder)
    {
    }
    ~Orthanc() { stop(); }

    static QString aeTitle() { return QStringLiteral("ORTHANCTEST"); }
    static QString program()
    {
        const QString found = QStandardPaths::findExecutable(QStringLiteral("Orthanc"));
        if (!found.isEmpty())
            return found;
        return QStandardPaths::findExecutable(QStringLiteral("Orthanc"), {QStringLiteral("/usr/sbin")});
    }
    int dicomPort() const { return m_dicomPort; }

    // Started with these settings over the defaults; false with *why.
    bool start(const QJsonObject& settings, QString* why)
    {
        if (program().isEmpty()) {
            *why = QStringLiteral("Orthanc is not installed; scripts/setup-deps installs it (Debian package orthanc)");
            return false;
        }
        const QString storage = QDir(m_folder).filePath(QStringLiteral("storage"));
        QDir().mkpath(storage);
        m_dicomPort = freePort();
        m_httpPort = freePort();
        QJsonObject config{{"Name", "KRIX tests"},
                           {"StorageDirectory", storage},
                           {"IndexDirectory", storage},
                           {"DicomAet", aeTitle()},
                           {"DicomPort", m_dicomPort},
                           {"HttpPort", m_httpPort},
                           {"RemoteAccessAllowed", false},
                           {"AuthenticationEnabled", false},
                           {"Plugins", QJsonArray()},
                           {"DicomCheckCalledAet", true}};
        for (auto it = settings.begin(); it != settings.end(); ++it)
            config.insert(it.key(), it.value());
        const QString configPath = QDir(m_folder).filePath(QStringLiteral("orthanc.json"));
        QFile file(configPath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(QJsonDocument(config).toJson()) <= 0) {
            *why = QStringLiteral("cannot write %1").arg(configPath);
            return false;
        }
        file.close();
        m_process.setStandardOutputFile(QDir(m_folder).filePath(QStringLiteral("orthanc.log")));
        m_process.setStandardErrorFile(QDir(m_folder).filePath(QStringLiteral("orthanc.log")), QIODevice::Append);
        m_process.start(program(), {configPath});
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000) {
            if (m_process.state() == QProcess::NotRunning)
                break;
            if (get(QStringLiteral("/system")).isObject())
                return true;
            QTest::qWait(100);
        }
        *why = QStringLiteral("Orthanc did not start: %1").arg(log());
        return false;
    }
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(15000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    QString log() const
    {
        QFile file(QDir(m_folder).filePath(QStringLiteral("orthanc.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll().right(4000)) : QString();
    }

    // One answer of the REST API as JSON; null when it did not answer 200.
    QJsonValue get(const QString& path) const
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return QJsonValue();
        timeval limit{10, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(quint16(m_httpPort));
        QByteArray answer;
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
            const QByteArray request = "GET " + path.toUtf8() + " HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n";
            if (::send(fd, request.constData(), size_t(request.size()), 0) == request.size()) {
                char buffer[8192];
                ssize_t count = 0;
                while ((count = ::recv(fd, buffer, sizeof buffer, 0)) > 0)
                    answer.append(buffer, int(count));
            }
        }
        ::close(fd);
        const int body = answer.indexOf("\r\n\r\n");
        if (body < 0 || !answer.startsWith("HTTP/1.") || answer.mid(9, 3) != "200")
            return QJsonValue();
        const QJsonDocument json = QJsonDocument::fromJson(answer.mid(body + 4));
        return json.isArray() ? QJsonValue(json.array()) : json.isObject() ? QJsonValue(json.object()) : QJsonValue();
    }

    // The main tags of every instance it holds.
    QList<QJsonObject> instances() const
    {
        QList<QJsonObject> tags;
        for (const QJsonValue& id : get(QStringLiteral("/instances")).toArray())
            tags.append(get(QStringLiteral("/instances/%1/simplified-tags").arg(id.toString())).toObject());
        return tags;
    }

private:
    QString m_folder;
    int m_dicomPort = -1;
    int m_httpPort = -1;
    QProcess m_process;
};

} // namespace PacsPeers
