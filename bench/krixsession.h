#pragma once

// A real KRIX started in a throw-away sandbox (its own HOME, XDG folders and
// runtime folder) with the simulated sensor, exposing on demand: the shared
// part of bench_folder, bench_memory and bench_startup.

#include "benchsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace Bench {

struct KrixSandbox
{
    QTemporaryDir dir;
    QProcessEnvironment env;
    QString images;
    QString trigger;

    // simulator: extra lines of the [Simulator] section.
    bool prepare(const QByteArray& simulator = QByteArray(), const QString& display = QString())
    {
        if (!dir.isValid())
            return false;
        const QString root = dir.path();
        for (const char* sub : {"home", "config/VELTRA", "config-system/VELTRA", "data", "cache", "runtime", "tmp",
                                "images"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(root + "/runtime",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Armed and then waiting: the sensor exposes when the trigger file appears.
        trigger = root + "/expose";
        write(root + "/sim.ini", "[Simulator]\nExposeDelayMs=0\nStepDelayMs=20\nTriggerFile=" + trigger.toUtf8()
                                     + "\n" + simulator);
        env = QProcessEnvironment::systemEnvironment();
        env.remove("WAYLAND_DISPLAY");
        if (display.isEmpty()) {
            env.remove("DISPLAY");
            env.insert("QT_QPA_PLATFORM", "offscreen");
        } else {
            env.insert("DISPLAY", display);
            env.insert("QT_QPA_PLATFORM", "xcb");
        }
        env.insert("HOME", root + "/home");
        env.insert("XDG_CONFIG_HOME", root + "/config");
        env.insert("XDG_CONFIG_DIRS", root + "/config-system");
        env.insert("XDG_DATA_HOME", root + "/data");
        env.insert("XDG_DATA_DIRS", root + "/data-system");
        env.insert("XDG_CACHE_HOME", root + "/cache");
        env.insert("XDG_RUNTIME_DIR", root + "/runtime");
        env.insert("TMPDIR", root + "/tmp");
        env.insert("KRIX_SIM_CONFIG", root + "/sim.ini");
        images = root + "/images";
        return true;
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
    }

    // The module's settings (KRIX.ini), e.g. a [DICOM] section.
    void writeSettings(const QByteArray& ini) const { write(dir.filePath("config/VELTRA/KRIX.ini"), ini); }
};

// `files` empty files named as the module names its own, a quarter of them
// NFO files, added to a folder.
inline bool fillFolder(const QString& folder, int files)
{
    static const char* const suffixes[] = {".NFO", ".NFT", ".tif", "_raw.tif"};
    for (int i = 0; i < files; ++i) {
        QFile f(folder + '/' + QUuid::createUuid().toString(QUuid::WithoutBraces) + QLatin1String(suffixes[i % 4]));
        if (!f.open(QIODevice::WriteOnly))
            return false;
    }
    return true;
}

// KRIX_BENCH_BIN names another build's bin folder (an earlier version, to
// compare with).
inline QString krixProgram()
{
    const QString other = qEnvironmentVariable("KRIX_BENCH_BIN");
    return (other.isEmpty() ? binDir() : other) + "/KRIX";
}

// Nanoseconds a thread of a process has run (the first field of its schedstat).
inline qint64 threadRunNs(qint64 pid, qint64 tid)
{
    QFile f(QStringLiteral("/proc/%1/task/%2/schedstat").arg(pid).arg(tid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.readAll().split(' ').value(0).toLongLong();
}

// A field of /proc/<pid>/status (in kiB for sizes); -1 where there is none.
inline long processStatusKiB(qint64 pid, const char* field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

// Resident size of a process in kiB.
inline long processRssKiB(qint64 pid)
{
    return processStatusKiB(pid, "VmRSS");
}

class KrixSession
{
public:
    explicit KrixSession(KrixSandbox& box) : m_box(box)
    {
        m_process.setProcessEnvironment(box.env);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.setStandardErrorFile(QProcess::nullDevice());
    }
    ~KrixSession()
    {
        stop();
        if (m_inotify >= 0)
            close(m_inotify);
    }

    bool start(const QStringList& extra = QStringList())
    {
        m_process.start(krixProgram(), QStringList{"/image_path", m_box.images, "/patient", "Bench"} + extra);
        return m_process.waitForStarted(10000);
    }
    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }

    // One exposure, until an NFO appears in the folder. False on a time-out.
    bool acquire(int timeoutMs = 30000)
    {
        if (m_inotify < 0) {
            m_inotify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            if (m_inotify < 0 || inotify_add_watch(m_inotify, QFile::encodeName(m_box.images).constData(),
                                                   IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
                return false;
        }
        KrixSandbox::write(m_box.trigger, "x");
        QElapsedTimer t;
        t.start();
        alignas(inotify_event) char buffer[64 * 1024];
        while (t.elapsed() < timeoutMs && running()) {
            pollfd p{m_inotify, POLLIN, 0};
            if (poll(&p, 1, 100) <= 0)
                continue;
            const ssize_t n = read(m_inotify, buffer, sizeof buffer);
            for (ssize_t at = 0; at < n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                const QByteArray name = event->len ? QByteArray(event->name) : QByteArray();
                if (name.endsWith(".NFO"))
                    return true;
                at += sizeof(inotify_event) + event->len;
            }
        }
        return false;
    }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        QProcess closer;
        closer.setProcessEnvironment(m_box.env);
        closer.setStandardOutputFile(QProcess::nullDevice());
        closer.setStandardErrorFile(QProcess::nullDevice());
        closer.start(krixProgram(), {"/close"});
        closer.waitForFinished(10000);
        if (!m_process.waitForFinished(15000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

private:
    KrixSandbox& m_box;
    QProcess m_process;
    int m_inotify = -1;
};

struct DeliveryTiming
{
    double fromEmit = -1;       // the unit's emit -> NFO
    double fromFirstWrite = -1; // the module's first file in the folder -> NFO
};

// The last time the simulated unit noted, in ns; 0 when none.
inline qint64 lastEmit(const QString& emitTimes)
{
    QFile f(emitTimes);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = f.readAll().trimmed().split('\n');
    return lines.isEmpty() ? 0 : lines.last().toLongLong();
}

// One exposure of the sandbox's module (its trigger file written), timed until
// its NFO is renamed into place; negative on a time-out. A fresh watch each
// time, so that files added to the folder before never count.
inline DeliveryTiming exposeAndTime(KrixSandbox& box, const QString& emitTimes, int timeoutMs = 120000)
{
    DeliveryTiming timing;
    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0
        || inotify_add_watch(watch, QFile::encodeName(box.images).constData(), IN_CREATE | IN_MOVED_TO) < 0) {
        if (watch >= 0)
            close(watch);
        return timing;
    }
    const qint64 emittedBefore = lastEmit(emitTimes);
    KrixSandbox::write(box.trigger, "x");
    const qint64 start = nowNs();
    qint64 first = -1, nfo = -1;
    alignas(inotify_event) char buffer[64 * 1024];
    while (nowNs() - start < qint64(timeoutMs) * 1000000 && nfo < 0) {
        pollfd p{watch, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = read(watch, buffer, sizeof buffer);
        const qint64 now = nowNs();
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const QByteArray name = event->len ? QByteArray(event->name) : QByteArray();
            if (first < 0 && (event->mask & IN_CREATE))
                first = now;
            if ((event->mask & IN_MOVED_TO) && name.endsWith(".NFO") && first >= 0)
                nfo = now;
            at += sizeof(inotify_event) + event->len;
        }
    }
    close(watch);
    const qint64 emitted = lastEmit(emitTimes);
    if (nfo < 0 || emitted == emittedBefore || emitted > nfo)
        return timing;
    timing.fromEmit = (nfo - emitted) / 1e6;
    timing.fromFirstWrite = (nfo - first) / 1e6;
    return timing;
}

} // namespace Bench
