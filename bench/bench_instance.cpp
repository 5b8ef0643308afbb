// The real KRIX as a host meets it, with the simulated sensor, headless, in a
// HOME, XDG folders and TMPDIR of its own:
//  - hand-over: wall time of a second start that passes its command to the
//    running instance, beside the start of a bare Qt console program
//    (bench_bareqt) and of /bin/true (the cost of starting any process);
//  - where the difference goes: bench_bareqt again with KRIX's own shared
//    libraries preloaded, the same hand-over compiled into one executable
//    (bench_handovercore), and the dynamic loader's own statistics;
//  - idle cost: CPU time of a running instance, armed and waiting for an
//    exposure, over 10 s, split by thread; then the single-instance poll taken
//    apart in this process (sleep alone, sleep and lock, the real thread).
//
//   build/bench/bench_instance [second starts, default 100] [idle seconds, default 10]

#include "app/qinterprocessthread.h"
#include "benchsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSharedMemory>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <cstdio>
#include <ctime>
#include <unistd.h>

namespace {

struct Sandbox
{
    QTemporaryDir dir;
    QProcessEnvironment env;
    QString images;
    QString logFile;

    bool prepare()
    {
        if (!dir.isValid())
            return false;
        const QString root = dir.path();
        for (const char* sub : {"home", "config/VELTRA", "config-system/VELTRA", "data", "cache", "runtime", "tmp",
                                "images"})
            QDir(root).mkpath(QString::fromLatin1(sub));
        QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                     | QFileDevice::ExeOwner);
        // Armed and then waiting: the sensor never exposes by itself.
        writeText(root + "/sim.ini", "[Simulator]\nExposeDelayMs=0\nStepDelayMs=20\n");
        // The whole log goes to KRIX.log, whichever of the two stores is in use,
        // so that the run can be checked afterwards.
        writeText(root + "/config/VELTRA/KRIX.ini", "[OUTPUT]\nLogLevel=2\n");
        writeText(root + "/config-system/VELTRA/KRIX.ini", "[OUTPUT]\nLogLevel=2\n");

        env = QProcessEnvironment::systemEnvironment();
        env.remove("DISPLAY");
        env.remove("WAYLAND_DISPLAY");
        env.insert("HOME", root + "/home");
        env.insert("XDG_CONFIG_HOME", root + "/config");
        env.insert("XDG_CONFIG_DIRS", root + "/config-system");
        env.insert("XDG_DATA_HOME", root + "/data");
        env.insert("XDG_DATA_DIRS", root + "/data-system");
        env.insert("XDG_CACHE_HOME", root + "/cache");
        env.insert("XDG_RUNTIME_DIR", root + "/runtime");
        env.insert("TMPDIR", root + "/tmp");
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("KRIX_SIM_CONFIG", root + "/sim.ini");
        images = root + "/images";
        logFile = root + "/data/VELTRA/KRIX/KRIX.log";
        return true;
    }

    static void writeText(const QString& path, const char* text)
    {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
    }
};

QString krix()
{
    return Bench::binDir() + "/KRIX";
}

// One start of a program that ends by itself; wall time in ms, -1 when it
// failed or did not end with 0.
double timedRun(const QString& program, const QStringList& arguments, const QProcessEnvironment& env)
{
    int code = 0;
    const double ms = Bench::timedRun(program, arguments, env, 10000, &code);
    return code == 0 ? ms : -1;
}

class Instance
{
public:
    explicit Instance(const Sandbox& box)
        : m_box(box)
    {
        m_process.setProcessEnvironment(box.env);
        m_process.setProcessChannelMode(QProcess::SeparateChannels);
        m_process.setStandardOutputFile(QProcess::nullDevice());
    }
    ~Instance() { stop(); }

    bool start()
    {
        m_process.start(krix(), {"/restart", "/image_path", m_box.images, "/patient", "First"});
        if (!m_process.waitForStarted(10000))
            return false;
        // The instance prints its own command first, once it has the channel.
        return waitForDeliveries(1, 15000);
    }

    qint64 pid() const { return m_process.processId(); }
    bool running() const { return m_process.state() == QProcess::Running; }

    int deliveries()
    {
        m_stderr += m_process.readAllStandardError();
        return m_stderr.count("Command line received signaling");
    }

    bool waitForDeliveries(int count, int ms)
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) {
            if (deliveries() >= count)
                return true;
            if (!running())
                return false;
            m_process.waitForReadyRead(50);
        }
        return deliveries() >= count;
    }

    // Ends the instance the way a host does; true when it ended by itself.
    bool stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return true;
        QProcess closer;
        closer.setProcessEnvironment(m_box.env);
        closer.setStandardErrorFile(QProcess::nullDevice());
        closer.start(krix(), {"/close"});
        closer.waitForFinished(10000);
        if (m_process.waitForFinished(15000))
            return true;
        m_process.kill();
        m_process.waitForFinished(5000);
        return false;
    }

private:
    const Sandbox& m_box;
    QProcess m_process;
    QByteArray m_stderr;
};

void printStats(const char* label, const std::vector<double>& v)
{
    std::printf("  %-48s median %7.2f ms   p10 %7.2f   p90 %7.2f   min %7.2f   (n=%zu)\n", label, Bench::median(v),
                Bench::quantile(v, 0.1), Bench::quantile(v, 0.9), Bench::minimum(v), v.size());
}

// Shared libraries KRIX needs that a bare Qt console program does not load.
QString krixOnlyLibraries()
{
    auto libraries = [](const QString& program) {
        QProcess ldd;
        ldd.start("ldd", {program});
        ldd.waitForFinished(10000);
        QStringList paths;
        const QRegularExpression re(QStringLiteral("=>\\s+(\\S+)\\s+\\("));
        for (const QString& line : QString::fromLocal8Bit(ldd.readAllStandardOutput()).split('\n')) {
            const QRegularExpressionMatch m = re.match(line);
            if (m.hasMatch())
                paths << m.captured(1);
        }
        return paths;
    };
    const QStringList bare = libraries(Bench::benchDir() + "/bench_bareqt");
    QStringList extra;
    for (const QString& path : libraries(krix())) {
        if (!bare.contains(path))
            extra << path;
    }
    return extra.join(' ');
}

// "total startup time in dynamic loader", in cycles: the fewest of a few starts
// (a start that lost the processor in between only counts more).
qint64 loaderCycles(const QString& program, const QStringList& arguments, QProcessEnvironment env)
{
    env.insert("LD_DEBUG", "statistics");
    const QRegularExpression re(QStringLiteral("total startup time in dynamic loader:\\s+(\\d+) cycles"));
    std::vector<double> cycles;
    for (int i = 0; i < 11; ++i) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(program, arguments);
        p.waitForFinished(10000);
        const QRegularExpressionMatch m = re.match(QString::fromLocal8Bit(p.readAll()));
        if (m.hasMatch())
            cycles.push_back(m.captured(1).toDouble());
    }
    return cycles.empty() ? -1 : qint64(Bench::minimum(cycles));
}

void handOver(const Sandbox& box, int rounds)
{
    std::printf("\nHand-over: a second start of KRIX that passes its command to the running instance\n");
    Instance first(box);
    if (!first.start()) {
        std::printf("  the first instance did not start; nothing measured\n");
        return;
    }
    // Let the instance finish its own start-up (detection, arming) so that it
    // does not compete with the starts we time.
    QThread::msleep(6000);

    const QString bare = Bench::benchDir() + "/bench_bareqt";
    const QStringList command = {"/patient", "Doe", "/idpatient", "42", "/doctor", "Grey", "/iddoctor", "D1"};
    QProcessEnvironment preloaded = box.env;
    const QString extra = krixOnlyLibraries();
    preloaded.insert("LD_PRELOAD", extra);

    const QString core = Bench::benchDir() + "/bench_handovercore";
    // Warm the page cache for every binary first.
    for (int i = 0; i < 3; ++i) {
        timedRun(krix(), command, box.env);
        timedRun(core, command, box.env);
        timedRun(bare, {}, box.env);
        timedRun(bare, {}, preloaded);
        timedRun("/bin/true", {}, box.env);
    }
    first.waitForDeliveries(7, 5000);
    const int before = first.deliveries();

    std::vector<double> tKrix, tCore, tBare, tPreloaded, tTrue;
    int failures = 0;
    auto handOverOnce = [&](const QString& program, std::vector<double>& times) {
        const double ms = timedRun(program, command, box.env);
        if (ms < 0)
            ++failures;
        else
            times.push_back(ms);
    };
    for (int i = 0; i < rounds; ++i) {
        // The order turns every round, so that no program always follows another.
        for (int k = 0; k < 5; ++k) {
            switch ((i + k) % 5) {
            case 0: handOverOnce(krix(), tKrix); break;
            case 1: handOverOnce(core, tCore); break;
            case 2: tBare.push_back(timedRun(bare, {}, box.env)); break;
            case 3: tPreloaded.push_back(timedRun(bare, {}, preloaded)); break;
            default: tTrue.push_back(timedRun("/bin/true", {}, box.env)); break;
            }
        }
    }
    first.waitForDeliveries(before + 2 * rounds, 5000);
    const int delivered = first.deliveries() - before;

    printStats("KRIX second start (hand-over)", tKrix);
    printStats("bench_bareqt (QCoreApplication only)", tBare);
    printStats("bench_bareqt + KRIX's libraries preloaded", tPreloaded);
    printStats("bench_handovercore (same hand-over, one executable)", tCore);
    printStats("/bin/true (any process start)", tTrue);
    const double k = Bench::median(tKrix), b = Bench::median(tBare), p = Bench::median(tPreloaded),
                 c = Bench::median(tCore), t = Bench::median(tTrue);
    std::printf("  ratio KRIX / bare Qt (medians): %.2f   (goal: within 2)\n", k / b);
    std::printf("  ratio hand-over in one executable / bare Qt (medians): %.2f\n", c / b);
    std::printf("  above the cost of any process start: KRIX %.2f ms, bare Qt %.2f ms\n", k - t, b - t);
    std::printf("  loading KRIX's extra libraries: %.2f ms; KRIX's own work beyond that: %.2f ms\n", p - b, k - p);
    std::printf("  commands delivered to the instance: %d of %d, failed starts: %d\n", delivered, 2 * rounds,
                failures);
    std::printf("  extra libraries: %s\n", qPrintable(extra));

    const qint64 cKrix = loaderCycles(krix(), command, box.env);
    const qint64 cCore = loaderCycles(core, command, box.env);
    const qint64 cBare = loaderCycles(bare, {}, box.env);
    std::printf("  dynamic loader (LD_DEBUG=statistics, fewest of 11 starts): KRIX %lld cycles, Core-only hand-over %lld, "
                "bare Qt %lld\n",
                static_cast<long long>(cKrix), static_cast<long long>(cCore), static_cast<long long>(cBare));
    if (!first.stop())
        std::printf("  the instance did not end on /close; killed\n");
}

struct TaskTimes
{
    QString name;
    qint64 ticks = 0;
};

// utime + stime of every thread of a process, in clock ticks.
QMap<QString, TaskTimes> threadTimes(qint64 pid)
{
    QMap<QString, TaskTimes> times;
    const QDir tasks(QString("/proc/%1/task").arg(pid));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks.filePath(tid + "/stat"));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The name may hold spaces; the fields follow its closing parenthesis.
        const int open = text.indexOf('('), close = text.lastIndexOf(')');
        const QList<QByteArray> fields = text.mid(close + 2).split(' ');
        TaskTimes t;
        t.name = QString::fromLocal8Bit(text.mid(open + 1, close - open - 1));
        // Fields 14 and 15 of the whole line: the 12th and 13th after the name.
        t.ticks = fields.value(11).toLongLong() + fields.value(12).toLongLong();
        times.insert(tid, t);
    }
    return times;
}

void idleInstance(const Sandbox& box, int seconds)
{
    std::printf("\nIdle cost: a running instance, armed and waiting for an exposure, over %d s\n", seconds);
    Instance instance(box);
    if (!instance.start()) {
        std::printf("  the instance did not start; nothing measured\n");
        return;
    }
    QThread::msleep(6000); // detection, flash, reservation and arming
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QMap<QString, TaskTimes> t0 = threadTimes(instance.pid());
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(unsigned(seconds) * 1000);
    const QMap<QString, TaskTimes> t1 = threadTimes(instance.pid());
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const bool stillRunning = instance.running();

    qint64 total = 0, poll = 0;
    for (auto it = t1.cbegin(); it != t1.cend(); ++it) {
        const qint64 used = it->ticks - t0.value(it.key()).ticks;
        total += used;
        if (it->name.startsWith("QInterProcess"))
            poll += used;
        if (used > 0)
            std::printf("  thread %-8s %-18s %8.0f ms CPU\n", qPrintable(it.key()), qPrintable(it->name),
                        used * 1000.0 / tick);
    }
    std::printf("  whole process: %.0f ms CPU in %.2f s = %.1f %% of one core\n", total * 1000.0 / tick, elapsed,
                total * 100.0 / tick / elapsed);
    std::printf("  single-instance poll thread: %.0f ms CPU = %.1f %% of one core, %.0f %% of the process\n",
                poll * 1000.0 / tick, poll * 100.0 / tick / elapsed, total ? poll * 100.0 / total : 0.0);

    const bool ended = instance.stop();
    QFile log(box.logFile);
    QString last;
    bool exposed = false;
    if (log.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromLocal8Bit(log.readAll());
        const QRegularExpression re(QStringLiteral("FSM changes to (\\w+)"));
        for (auto m = re.globalMatch(text); m.hasNext();) {
            last = m.next().captured(1);
            exposed = exposed || last == QLatin1String("Acquiring");
        }
    }
    std::printf("  check: ran throughout %s, last status before /close %s, exposed %s, ended on /close %s\n",
                stillRunning ? "yes" : "NO", last.isEmpty() ? "(none logged)" : qPrintable(last),
                exposed ? "YES" : "no", ended ? "yes" : "NO");
}

double threadCpuMs()
{
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The loop of the polling thread with parts left out, counted.
class PollLoop : public QThread
{
public:
    PollLoop(QSharedMemory* segment, int ms, unsigned long sleepMicros = 100)
        : m_segment(segment)
        , m_ms(ms)
        , m_sleep(sleepMicros)
    {
    }
    double cpuMs = 0;
    qint64 polls = 0;
    double wallMs = 0;

protected:
    void run() override
    {
        QElapsedTimer t;
        t.start();
        const double c0 = threadCpuMs();
        while (t.elapsed() < m_ms) {
            QThread::usleep(m_sleep);
            if (m_segment && m_segment->lock()) {
                volatile const char* data = static_cast<const char*>(m_segment->constData());
                (void)data[0];
                (void)data[1];
                m_segment->unlock();
            }
            ++polls;
        }
        cpuMs = threadCpuMs() - c0;
        wallMs = t.nsecsElapsed() / 1e6;
    }

private:
    QSharedMemory* m_segment;
    int m_ms;
    unsigned long m_sleep;
};

void printLoop(const char* label, const PollLoop& loop)
{
    std::printf("  %-34s %6.0f ms CPU = %5.2f %% of one core, %6.0f polls/s (%.0f us apart)\n", label, loop.cpuMs,
                loop.cpuMs * 100.0 / loop.wallMs, loop.polls * 1000.0 / loop.wallMs, loop.wallMs * 1000.0 / loop.polls);
}

void pollParts(int seconds)
{
    std::printf("\nThe single-instance poll taken apart (in this process, %d s each, one thread)\n", seconds);
    const int ms = seconds * 1000;
    const QString key = QStringLiteral("krix-bench-") + QUuid::createUuid().toString(QUuid::WithoutBraces);

    PollLoop sleepOnly(nullptr, ms);
    sleepOnly.start();
    sleepOnly.wait();
    printLoop("usleep(100) alone:", sleepOnly);

    QSharedMemory segment(key);
    if (!segment.create(QInterProcessThread::SegmentSize)) {
        std::printf("  no segment: %s\n", qPrintable(segment.errorString()));
        return;
    }
    // The same loop at longer intervals: what a slower poll would cost.
    for (unsigned long sleep : {100ul, 1000ul, 10000ul}) {
        PollLoop locked(&segment, ms, sleep);
        locked.start();
        locked.wait();
        printLoop(qPrintable(QStringLiteral("usleep(%1) + lock, read, unlock:").arg(sleep)), locked);
    }
    segment.detach();

    // The module's own thread on a segment of its own.
    QInterProcessThread channel;
    const QJsonDocument command(QJsonArray{QJsonObject{{"software", "bench"}}});
    if (!channel.registerInstance(key + "-real", command)) {
        std::printf("  the channel did not register\n");
        return;
    }
    const double tick = double(sysconf(_SC_CLK_TCK));
    auto pollThreadTicks = [] {
        qint64 ticks = 0;
        for (const TaskTimes& t : threadTimes(QCoreApplication::applicationPid()))
            if (t.name.startsWith("QInterProcess"))
                ticks += t.ticks;
        return ticks;
    };
    channel.start(QThread::InheritPriority);
    QThread::msleep(200);
    const qint64 c0 = pollThreadTicks();
    QElapsedTimer t;
    t.start();
    QThread::msleep(unsigned(ms));
    const qint64 c1 = pollThreadTicks();
    const double wallMs = t.nsecsElapsed() / 1e6;
    channel.requestInterruption();
    channel.wait();
    std::printf("  %-34s %6.0f ms CPU = %5.2f %% of one core\n", "QInterProcessThread::run:", (c1 - c0) * 1000.0 / tick,
                (c1 - c0) * 100000.0 / tick / wallMs);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString(argv[1]).toInt() : 100;
    const int idleSeconds = argc > 2 ? QString(argv[2]).toInt() : 10;
    for (const QString& needed : {krix(), Bench::binDir() + "/VeltraXRayHardware.so",
                                  Bench::benchDir() + "/bench_bareqt", Bench::benchDir() + "/bench_handovercore"}) {
        if (!QFileInfo::exists(needed)) {
            std::fprintf(stderr, "missing %s: build the target bench_instance first\n",
                         qPrintable(needed));
            return 1;
        }
    }
    Bench::printLoad();
    Sandbox box;
    if (!box.prepare()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    handOver(box, rounds);
    idleInstance(box, idleSeconds);
    pollParts(std::max(1, idleSeconds / 2));
    Bench::printLoad();
    return 0;
}
