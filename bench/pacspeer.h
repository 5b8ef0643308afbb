/*
 * Runs DCMTK's storescp as a local PACS for the benchmarks: start() gets a free loopback port,
 * launches storescp on it and returns true only once echoscu gets an answer. After a successful
 * start(), settings() gives the module's [DICOM] section pointing at that port. received() counts
 * what has arrived in the folder. The destructor kills storescp if it still runs.
 */
#pragma once

// A real PACS for the benchmarks: DCMTK's storescp on 127.0.0.1 at a free
// port, storing what it receives into a folder, and the module's settings that
// send there (the keys the PACS tests use).

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Bench {

class StoreScp
{
public:
    explicit StoreScp(const QString& folder) : m_folder(folder) { QDir().mkpath(folder); }
    ~StoreScp()
    {
        // Only a storescp that was started is killed, and the wait for it to end is capped at 5 s.
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    static bool available()
    {
        return !QStandardPaths::findExecutable("storescp").isEmpty()
               && !QStandardPaths::findExecutable("echoscu").isEmpty();
    }
    static QString aeTitle() { return QStringLiteral("BENCHPACS"); }
    int port() const { return m_port; }

    // Listening once an echo is answered.
    bool start()
    {
        m_port = freePort();
        if (m_port <= 0)
            return false;
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
        m_process.start("storescp", {"+uf", "-od", m_folder, "-aet", aeTitle(), QString::number(m_port)});
        if (!m_process.waitForStarted(10000))
            return false;
        QElapsedTimer t;
        t.start();
        // Each echoscu try can itself take up to 10 s, so the 20 s limit only bounds when new
        // tries start. Exit code 0 means the echo was answered.
        while (t.elapsed() < 20000) {
            QProcess echo;
            echo.setStandardOutputFile(QProcess::nullDevice());
            echo.setStandardErrorFile(QProcess::nullDevice());
            echo.start("echoscu", {"-aec", aeTitle(), "127.0.0.1", QString::number(m_port)});
            echo.waitForFinished(10000);
            if (echo.exitStatus() == QProcess::NormalExit && echo.exitCode() == 0)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    // Counts the regular files in the folder at the time of the call.
    int received() const { return QDir(m_folder).entryList(QDir::Files).size(); }

    // The [DICOM] section that makes the module write objects and send them here.
    QByteArray settings() const
    {
        // The port is -1 unless start() has already found one, so call this after start().
        return "[DICOM]\nEnabled=true\nOwnAETitle=KRIXBENCH\nPacsAETitle=" + aeTitle().toUtf8()
               + "\nPacsHost=127.0.0.1\nPacsPort=" + QByteArray::number(m_port) + "\n";
    }

private:
    // The zeroed address asks for port 0, so the kernel picks a free loopback port, which
    // getsockname reads back. The socket is closed before storescp binds the port. Any failed step
    // gives -1.
    static int freePort()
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

    QString m_folder;
    QProcess m_process;
    int m_port = -1;
};

} // namespace Bench
