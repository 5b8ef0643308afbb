// The real KRIX as a host meets it, with the simulated sensor, headless, in a
// HOME, XDG folders and TMPDIR of its own:
//  - hand-over: wall time of a second start that passes its command to the
//    running instance, beside the start of a bare Qt console program
//    (bench_bareqt) and of /bin/true (the cost of starting any process);
//  - where the difference goes: bench_bareqt again with KRIX's own shared
//    libraries preloaded, the same hand-over compiled into one executable
//    (bench_handovercore), and the dynamic loader's own statistics;
//  - receive latency: how soon the channel's reader has a command that a
//    second channel object hands over, beside a thread blocked in read() on a
//    pipe (the reference waiter);
//  - idle cost: CPU time and wake-ups of a running instance, armed and waiting
//    for an exposure, split by thread, beside the reference waiter over the
//    same seconds.
//
//   build/bench/bench_instance [second starts, default 100] [idle seconds, default 60]

#include "app/qinterprocessthread.h"
#include "benchsupport.h"
#include "referencewaiter.h"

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
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <atomic>
#include <thread>
#include <cstdio>
#include <ctime>
#include <sys/syscall.h>
#include <unistd.h>

using Bench::ReferenceWaiter;
using Bench::TaskTimes;
using Bench::contextSwitches;
using Bench::nowNs;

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

// utime + stime and context switches of every thread of a process.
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
        t.switches = contextSwitches(tasks.filePath(tid + "/status"));
        times.insert(tid, t);
    }
    return times;
}

void idleInstance(const Sandbox& box, int seconds)
{
    std::printf("\nIdle cost: a running instance, armed and waiting for an exposure, over %d s,\n"
                "beside a reference thread of this program blocked in read() on a pipe over the same time\n",
                seconds);
    Instance instance(box);
    if (!instance.start()) {
        std::printf("  the instance did not start; nothing measured\n");
        return;
    }
    QThread::msleep(6000); // detection, flash, reservation and arming
    ReferenceWaiter reference;
    const double tick = double(sysconf(_SC_CLK_TCK));
    const QMap<QString, TaskTimes> t0 = threadTimes(instance.pid());
    const TaskTimes r0 = reference.times();
    QElapsedTimer wall;
    wall.start();
    QThread::msleep(unsigned(seconds) * 1000);
    const QMap<QString, TaskTimes> t1 = threadTimes(instance.pid());
    const TaskTimes r1 = reference.times();
    const double elapsed = wall.nsecsElapsed() / 1e9;
    const bool stillRunning = instance.running();

    qint64 total = 0, channel = 0, wakes = 0, channelWakes = 0;
    for (auto it = t1.cbegin(); it != t1.cend(); ++it) {
        const qint64 used = it->ticks - t0.value(it.key()).ticks;
        const qint64 woke = it->switches - t0.value(it.key()).switches;
        total += used;
        wakes += woke;
        if (it->name.startsWith("QInterProcess")) {
            channel += used;
            channelWakes += woke;
        }
        if (used > 0 || woke > 0)
            std::printf("  thread %-8s %-18s %8.0f ms CPU, %8.2f wake-ups/s\n", qPrintable(it.key()),
                        qPrintable(it->name), used * 1000.0 / tick, woke / elapsed);
    }
    std::printf("  whole process: %.0f ms CPU in %.2f s = %.3f %% of one core, %.2f wake-ups/s\n",
                total * 1000.0 / tick, elapsed, total * 100.0 / tick / elapsed, wakes / elapsed);
    std::printf("  single-instance channel thread: %.0f ms CPU = %.3f %% of one core, %.2f wake-ups/s "
                "(goal: under 0.1 %%, at most 10/s)\n",
                channel * 1000.0 / tick, channel * 100.0 / tick / elapsed, channelWakes / elapsed);
    std::printf("  reference waiter (blocked in read()): %.0f ms CPU = %.3f %% of one core, %.2f wake-ups/s\n",
                (r1.ticks - r0.ticks) * 1000.0 / tick, (r1.ticks - r0.ticks) * 100.0 / tick / elapsed,
                (r1.switches - r0.switches) / elapsed);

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

// How soon the channel's reader has a command: an instance's channel in this
// process, handed commands by a second channel object the way a later start
// does (its whole registerInstance, which returns once the reader has taken
// the command), beside the reference waiter woken through its pipe.
void receiveLatency(int rounds)
{
    std::printf("\nReceive latency: %d commands through the channel, beside the reference waiter\n", rounds);
    const QString key = QStringLiteral("krix-bench-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QInterProcessThread reader;
    const QJsonDocument own(QJsonArray{QJsonObject{{"software", "bench"}}});
    if (!reader.registerInstance(key, own)) {
        std::printf("  the channel did not register: %s\n", qPrintable(reader.failureMessage()));
        return;
    }
    std::atomic<qint64> received{0};
    QObject::connect(
        &reader, &QInterProcessThread::commandLineReceived, &reader, [&received](const QString&) { received = nowNs(); },
        Qt::DirectConnection);
    reader.start(QThread::InheritPriority);
    QThread::msleep(100);

    ReferenceWaiter reference;
    std::vector<double> toReader, handOver, waiter;
    int failed = 0;
    for (int i = 0; i < rounds; ++i) {
        const QJsonDocument command(QJsonArray{QJsonObject{{"software", "bench"}},
                                               QJsonObject{{"patient", QString("P%1").arg(i)}, {"imaging", 1}}});
        QInterProcessThread writer;
        const qint64 before = received;
        const qint64 t0 = nowNs();
        writer.registerInstance(key, command);
        const qint64 t1 = nowNs();
        if (writer.registration() != QInterProcessThread::Registration::HandedOver || received == before) {
            ++failed;
            continue;
        }
        toReader.push_back((received - t0) / 1e6);
        handOver.push_back((t1 - t0) / 1e6);
        waiter.push_back(reference.signalOnce());
        QThread::msleep(2);
    }
    reader.stop(1000);
    printStats("written -> reader has the command", toReader);
    printStats("whole hand-over call (until acknowledged)", handOver);
    printStats("reference: pipe write -> waiter awake", waiter);
    std::printf("  ratio channel / reference (medians): %.2f   (goal: channel median at most 1 ms)\n",
                Bench::median(toReader) / Bench::median(waiter));
    std::printf("  commands not acknowledged: %d of %d\n", failed, rounds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QString(argv[1]).toInt() : 100;
    const int idleSeconds = argc > 2 ? QString(argv[2]).toInt() : 60;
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
    receiveLatency(std::max(rounds, 50));
    idleInstance(box, idleSeconds);
    Bench::printLoad();
    return 0;
}
