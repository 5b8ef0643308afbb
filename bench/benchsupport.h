#pragma once

// Small helpers shared by the benchmarks (header only: every bench_*.cpp is a
// program of its own).

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <vector>

namespace Bench {

// CLOCK_MONOTONIC in ns: one clock across the module, its simulator and the
// benchmark.
inline qint64 nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return qint64(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}


inline double median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2.0;
}

inline double minimum(const std::vector<double>& v)
{
    return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end());
}

// The p-th fraction (0..1) of the sorted values, nearest rank.
inline double quantile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// Every settings scope and standard folder inside `dir`, so that a benchmark
// neither reads nor changes the settings of the user who runs it.
inline void isolateSettings(const QTemporaryDir& dir)
{
    const QString root = dir.path();
    QStandardPaths::setTestModeEnabled(true);
    for (const char* sub : {"user", "system", "native", "native-system"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root + "/user");
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, root + "/system");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root + "/native");
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, root + "/native-system");
}

// A field of /proc/self/status in kiB (VmRSS, VmHWM, ...); -1 where there is none.
inline long statusKiB(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

inline QString binDir()
{
    return QStringLiteral(KRIX_BIN_DIR);
}

inline QString benchDir()
{
    return QStringLiteral(KRIX_BENCH_DIR);
}

// Wall time of one run of a program, from start to exit, in ms; -1 when it did
// not end within `timeoutMs` (it is then killed). Its standard output goes to
// ours, its standard error nowhere. `exitCode` gets the exit code, -1 after a
// crash or a timeout.
inline double timedRun(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
                       int timeoutMs, int* exitCode)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedOutputChannel);
    p.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer t;
    t.start();
    p.start(program, arguments);
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        *exitCode = -1;
        return -1;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return ms;
}

// The load the other processes of the machine put on it while we measure.
inline void printLoad()
{
    QFile load(QStringLiteral("/proc/loadavg"));
    if (load.open(QIODevice::ReadOnly))
        std::printf("machine load (1, 5, 15 min): %s\n", load.readAll().split(' ').mid(0, 3).join(", ").constData());
}

} // namespace Bench
