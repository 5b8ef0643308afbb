#pragma once

// Plays the host for the end-to-end tests: starts the real KRIX binary with the
// simulated sensor, in settings and data folders of the test's own (HOME, XDG
// folders and TMPDIR all inside one temporary folder, so every start of one
// test shares the single-instance segment and nothing touches a real user's
// files), and reads back what a host would read.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

#include <signal.h>

#include "core/qveltrahelper.h"
#include "testsupport.h"

class E2EHost
{
public:
    // Upper bound of every wait for an event (a file, a line of output, a
    // process ending). The suite shares two cores with builds and other tests:
    // a start or an acquisition may take many times its usual second. A wait
    // returns as soon as its event comes, so a generous bound costs nothing.
    static constexpr int kEventMs = 120000;
    // After SIGKILL a process is gone at once; reaping it can still lag.
    static constexpr int kReapMs = 30000;

    E2EHost()
    {
        for (const char* sub : {"home", "config/VELTRA", "config-system/VELTRA", "data", "tmp", "runtime"})
            QDir(m_root.path()).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // Whatever the machine's locale, the per-user settings are the ones in use.
        writeFile("config-system/VELTRA/KRIX.ini", "SharedConfiguration=0\n");
    }
    ~E2EHost() { killAll(); }

    bool isValid() const { return m_root.isValid(); }
    QString path(const QString& relative = QString()) const
    {
        return relative.isEmpty() ? m_root.path() : m_root.filePath(relative);
    }

    void writeFile(const QString& relative, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            file.write(bytes);
    }

    // The simulator's [Simulator] keys, one "key=value" line each.
    void configureSimulator(const QString& lines) const
    {
        writeFile("sim.ini", "[Simulator]\n" + lines.toUtf8());
    }
    // The module's own settings file (per user), INI text.
    void configureSettings(const QString& text) const { writeFile("config/VELTRA/KRIX.ini", text.toUtf8()); }

    QString logPath() const { return path("data/VELTRA/KRIX/KRIX.log"); }
    QString warningPath() const { return path("data/VELTRA/KRIX/KRIX.wrn"); }
    // The HTML log as text; complete once the instance has ended.
    QString logText() const
    {
        QFile file(logPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", path("home"));
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_CONFIG_DIRS", path("config-system"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_DATA_DIRS", path("data-system"));
        env.insert("XDG_CACHE_HOME", path("cache"));
        env.insert("XDG_RUNTIME_DIR", path("runtime"));
        env.insert("TMPDIR", path("tmp"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KRIX_SIM_CONFIG", path("sim.ini"));
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        return env;
    }

    // Starts KRIX from the build, or the program file given.
    QProcess* start(const QStringList& arguments, const QString& program = QString())
    {
        auto process = std::make_unique<QProcess>();
        process->setProgram(program.isEmpty() ? KrixTest::binDir() + "/KRIX" : program);
        process->setArguments(arguments);
        process->setProcessEnvironment(environment());
        process->start();
        m_processes.push_back(std::move(process));
        m_stderr.push_back(QString());
        return m_processes.back().get();
    }

    // A start that hands its command over and ends: its exit code, or -1 when
    // it did not end in time (it is then killed).
    int handOver(const QStringList& arguments, int ms = kEventMs)
    {
        QProcess* p = start(arguments);
        if (!p->waitForFinished(ms)) {
            p->kill();
            p->waitForFinished(kReapMs);
            return -1;
        }
        return p->exitStatus() == QProcess::NormalExit ? p->exitCode() : -1;
    }

    // Ends the instance through "/close" and waits for it: its exit code, or
    // -1 when it did not end in time (it is then killed).
    int close(QProcess* instance, int ms = kEventMs)
    {
        handOver({"/close"});
        if (!instance->waitForFinished(ms)) {
            instance->kill();
            instance->waitForFinished(kReapMs);
            return -1;
        }
        return instance->exitStatus() == QProcess::NormalExit ? instance->exitCode() : -1;
    }

    static void crash(QProcess* p)
    {
        ::kill(pid_t(p->processId()), SIGKILL);
        p->waitForFinished(kReapMs);
    }

    // Everything a process has written to standard error so far.
    QString errorText(QProcess* p)
    {
        for (size_t i = 0; i < m_processes.size(); ++i) {
            if (m_processes[i].get() == p) {
                m_stderr[i] += QString::fromUtf8(p->readAllStandardError());
                return m_stderr[i];
            }
        }
        return QString();
    }

    bool waitForText(QProcess* p, const QString& text, int ms = kEventMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < ms) {
            if (errorText(p).contains(text))
                return true;
            if (p->state() == QProcess::NotRunning)
                return errorText(p).contains(text);
            p->waitForReadyRead(50);
        }
        return false;
    }

    void killAll()
    {
        for (const auto& p : m_processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(kReapMs);
            }
        }
        m_processes.clear();
        m_stderr.clear();
    }

    // Waits until check() holds, reading the instances' output meanwhile so
    // that no pipe fills up. False when it did not hold within ms.
    template <typename Check>
    bool waitFor(Check check, int ms = kEventMs)
    {
        QElapsedTimer timer;
        timer.start();
        while (!check()) {
            if (timer.elapsed() > ms)
                return false;
            for (const auto& p : m_processes)
                if (p->state() == QProcess::Running)
                    errorText(p.get());
            QTest::qWait(50);
        }
        return true;
    }

    // The module's folder (build/bin) copied whole, so that a test can swap its
    // rebuild tool for a stand-in.
    static bool copyBin(const QString& to)
    {
        QDir().mkpath(to);
        const QDir source(KrixTest::binDir());
        for (const QFileInfo& entry : source.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString target = QDir(to).filePath(entry.fileName());
            if (entry.isDir()) {
                QDir().mkpath(target);
                for (const QFileInfo& inner : QDir(entry.filePath()).entryInfoList(QDir::Files)) {
                    if (!QFile::copy(inner.filePath(), QDir(target).filePath(inner.fileName())))
                        return false;
                }
            } else if (!QFile::copy(entry.filePath(), target)) {
                return false;
            }
        }
        return true;
    }

    // A copy of the module's folder with another driver library in place of
    // the simulator, and without the rebuild tool (what is tested is the
    // module and its driver). False when something could not be copied.
    static bool installModuleWithDriver(const QString& folder, const QString& driver)
    {
        const QDir bin(KrixTest::binDir());
        if (!QDir().mkpath(folder))
            return false;
        for (const QFileInfo& entry : bin.entryInfoList(QDir::Files)) {
            const QString name = entry.fileName();
            if (name == "VeltraXRayHardware.so" || name.startsWith("KRIXRbld"))
                continue;
            if (!QFile::copy(entry.filePath(), QDir(folder).filePath(name)))
                return false;
        }
        return QFile::copy(driver, QDir(folder).filePath("VeltraXRayHardware.so"));
    }

    static QStringList files(const QString& folder, const QString& pattern)
    {
        return QDir(folder).entryList({pattern}, QDir::Files, QDir::Name);
    }

    // An NFT (or INI NFO): UTF-16 with a byte-order mark. Empty when the file
    // is missing or not in that form.
    static QVeltraSectionMap readSidecar(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QByteArray bytes = file.readAll();
        if (!bytes.startsWith("\xff\xfe") || bytes.size() % 2 != 0)
            return {};
        return QVeltraHelper::readIni(
            QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2));
    }

    // What makes one acquisition usable by a host: the sidecar parses and
    // names a raw image that loads at the size the sensor gave. Empty when all
    // is well, else the first problem.
    static QString checkAcquisition(const QString& nftPath)
    {
        const QVeltraSectionMap nft = readSidecar(nftPath);
        if (nft.isEmpty())
            return nftPath + ": not a complete sidecar";
        const QVeltraKeyMap acquisition = nft.value("ACQUISITION");
        // Looked up beside the sidecar: a test may have moved the folder.
        const QFileInfo named(acquisition.value("FileBIN").toString());
        const QString base = QFileInfo(nftPath).completeBaseName();
        if (named.completeBaseName() != base)
            return nftPath + ": FileBIN names another acquisition";
        const QString raw = QFileInfo(nftPath).dir().filePath(named.fileName());
        if (!QFile::exists(raw))
            return nftPath + ": raw image missing";
        const QImage image(raw);
        const QVeltraKeyMap sensor = nft.value("SENSOR");
        if (image.isNull() || image.width() != sensor.value("Width").toInt()
            || image.height() != sensor.value("Height").toInt())
            return raw + ": does not load at the sensor's size";
        if (nft.value("PATIENT").isEmpty() || acquisition.value("created").toString().isEmpty())
            return nftPath + ": patient or time missing";
        return QString();
    }

private:
    QTemporaryDir m_root;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::vector<QString> m_stderr;
};
