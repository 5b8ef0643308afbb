// Time from the start of the program to its first window mapped on the X
// server, KRIX (simulated sensor, a fresh sandbox each start) against a bare
// Qt Widgets program showing one empty window (bench_barewidgets), started in
// turn in the same rounds on a private Xvfb.
//
//   build/bench/bench_startup [rounds]      (default 15; needs Xvfb)
//
// Also printed: the CPU time KRIX uses in its first 3 s (window, start-up
// tour of the gauge and the orientation picture, hardware detection).

#include "krixsession.h"

#include <QCoreApplication>

#include <xcb/xcb.h>

#include <csignal>
#include <cstdio>

using namespace Bench;

namespace {

// Runs a private Xvfb, connects to it through XCB and listens for the mapping of top-level
// windows. The destructor disconnects, then stops the server, waiting up to 3 s.
class Display
{
public:
    ~Display()
    {
        if (m_connection)
            xcb_disconnect(m_connection);
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(3000);
        }
    }

    bool start()
    {
        // Display numbers start at 90 plus the process id modulo 50 (pid 12345 gives 135) and run
        // up to 199. A number is skipped when its socket or its lock file exists.
        for (int number = 90 + getpid() % 50; number < 200; ++number) {
            if (QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
                || QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
                continue;
            m_name = QStringLiteral(":%1").arg(number);
            m_server.setProcessChannelMode(QProcess::MergedChannels);
            m_server.setStandardOutputFile(QProcess::nullDevice());
            m_server.start(QStringLiteral("Xvfb"), {m_name, "-screen", "0", "1280x800x24", "-nolisten", "tcp"});
            if (!m_server.waitForStarted(5000))
                return false;
            // Up to 100 connection attempts 50 ms apart, so Xvfb has about 5 s to accept.
            for (int i = 0; i < 100 && !m_connection; ++i) {
                QThread::msleep(50);
                xcb_connection_t* c = xcb_connect(m_name.toLatin1().constData(), nullptr);
                if (xcb_connection_has_error(c))
                    xcb_disconnect(c);
                else
                    m_connection = c;
            }
            if (!m_connection)
                return false;
            xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
            const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
            // Substructure notification on the root delivers MapNotify for the root's children,
            // which are every client's top-level windows.
            xcb_change_window_attributes(m_connection, screen->root, XCB_CW_EVENT_MASK, &mask);
            xcb_flush(m_connection);
            return true;
        }
        return false;
    }

    QString name() const { return m_name; }

    // Drops what came before.
    void drain()
    {
        // Discards queued events, so a map from an earlier program is not taken for the next one.
        while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection))
            free(e);
    }

    // Waits for a top-level window to be mapped; false on a time-out.
    bool waitForMap(int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        const int fd = xcb_get_file_descriptor(m_connection);
        while (t.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* e = xcb_poll_for_event(m_connection)) {
                // The high bit of response_type marks events sent by SendEvent, so it is masked
                // off. Override-redirect windows, such as menus and tooltips, do not count.
                const bool mapped = (e->response_type & 0x7f) == XCB_MAP_NOTIFY
                                    && !reinterpret_cast<xcb_map_notify_event_t*>(e)->override_redirect;
                free(e);
                if (mapped)
                    return true;
            }
            pollfd p{fd, POLLIN, 0};
            // Waits at most 20 ms for data, so the time-out is checked at least that often.
            poll(&p, 1, 20);
        }
        return false;
    }

private:
    QProcess m_server;
    QString m_name;
    xcb_connection_t* m_connection = nullptr;
};

// CPU time (user + system) of a process, in ms.
double cpuMs(qint64 pid)
{
    // Fields are counted after the closing parenthesis of the command name, which may itself
    // contain spaces. Index 0 is the state, so 11 and 12 are user and system ticks, e.g. 150 + 50
    // ticks at 100 per second give 2000 ms.
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = f.readAll();
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return (fields.value(11).toLongLong() + fields.value(12).toLongLong()) * 1000.0 / sysconf(_SC_CLK_TCK);
}

// One start until the first window is mapped, in ms; -1 on a failure.
double krixStart(Display& display, double* cpuFirstSeconds)
{
    KrixSandbox box;
    if (!box.prepare(QByteArray(), display.name()))
        return -1;
    KrixSession krix(box);
    // Drained before the clock starts, so only a window mapped after this start is counted.
    display.drain();
    QElapsedTimer t;
    t.start();
    if (!krix.start() || !display.waitForMap(15000))
        return -1;
    const double ms = t.nsecsElapsed() / 1e6;
    if (cpuFirstSeconds) {
        // Sleeps out the rest of the first 3 s since the start (a window mapped at 800 ms leaves
        // 2200 ms) before reading the CPU time.
        QThread::msleep(qMax<qint64>(0, 3000 - t.elapsed()));
        *cpuFirstSeconds = cpuMs(krix.pid());
    }
    return ms;
}

double bareStart(Display& display, bool raster = false)
{
    QProcess bare;
    // Points the bare program at the private server and has it use the xcb platform.
    bare.setProcessEnvironment([&] {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display.name());
        env.insert("QT_QPA_PLATFORM", "xcb");
        return env;
    }());
    bare.setStandardErrorFile(QProcess::nullDevice());
    display.drain();
    QElapsedTimer t;
    t.start();
    bare.start(benchDir() + "/bench_barewidgets", raster ? QStringList{QStringLiteral("raster")} : QStringList());
    // If the program does not start, the window is not waited for.
    const bool mapped = bare.waitForStarted(5000) && display.waitForMap(15000);
    const double ms = t.nsecsElapsed() / 1e6;
    // The bare program is killed once timed; only its window's appearance is measured.
    bare.kill();
    bare.waitForFinished(3000);
    return mapped ? ms : -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? atoi(argv[1]) : 15;
    Display display;
    if (!display.start()) {
        fprintf(stderr, "bench_startup: no Xvfb\n");
        return 1;
    }
    // Files in the cache on both sides.
    if (bareStart(display) < 0 || krixStart(display, nullptr) < 0) {
        fprintf(stderr, "bench_startup: a program did not show its window\n");
        return 1;
    }
    std::vector<double> krixMs, bareMs, rasterMs, krixCpu;
    for (int r = 0; r < rounds; ++r) {
        double cpu = 0;
        // Even rounds start KRIX first; odd rounds start both bare runs first.
        const bool krixFirst = r % 2 == 0;
        if (!krixFirst) {
            bareMs.push_back(bareStart(display));
            rasterMs.push_back(bareStart(display, true));
        }
        krixMs.push_back(krixStart(display, &cpu));
        krixCpu.push_back(cpu);
        if (krixFirst) {
            bareMs.push_back(bareStart(display));
            rasterMs.push_back(bareStart(display, true));
        }
    }
    printLoad();
    printf("First window mapped (%d rounds, median, p10-p90):\n", rounds);
    printf("  bare Qt Widgets   %8.1f ms  (%.1f-%.1f)\n", median(bareMs), quantile(bareMs, 0.1),
           quantile(bareMs, 0.9));
    printf("  bare, raster      %8.1f ms  (%.1f-%.1f)\n", median(rasterMs), quantile(rasterMs, 0.1),
           quantile(rasterMs, 0.9));
    printf("  KRIX              %8.1f ms  (%.1f-%.1f)\n", median(krixMs), quantile(krixMs, 0.1),
           quantile(krixMs, 0.9));
    printf("  ratio             %8.2f   (goal <= 1.2)\n", median(krixMs) / median(bareMs));
    printf("  ratio to raster   %8.2f   (both with raster windows: the module's own start)\n",
           median(krixMs) / median(rasterMs));
    printf("KRIX CPU in its first 3 s: %.0f ms (median)\n", median(krixCpu));
    return 0;
}
