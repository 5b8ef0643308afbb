// The yardstick of bench_statusflood: a plain Qt Core program in which a
// worker thread emits a burst of queued status signals to an object on the
// main thread that does nothing but count them, connected by signature
// strings as KRIX connects a unit. Then it follows the same road as the
// module and its busy unit: 20 ms after the burst the worker sends an image,
// and 250 ms after the image the main thread would ask for the next
// reservation. It prints how long that takes from the burst's end, which is
// the least any module can do:
//
//   reference_statusflood [signals, default 20000]
//   -> "drain <ms>"
//
// Nothing of the module is used.

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double monotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

std::atomic<double> s_burstEnd{0.0};

} // namespace

// The same shape as the statuses a unit sends: an enumeration registered
// under its own name.
enum ReferenceStatus : int { ReferenceIntegrating = 24, ReferenceIntegrated = 25 };
Q_DECLARE_METATYPE(ReferenceStatus)

class Emitter : public QObject
{
    Q_OBJECT
public:
    explicit Emitter(int count) : m_count(count) {}

public slots:
    void run()
    {
        for (int i = 0; i < m_count; ++i)
            emit statusChanged(i % 2 ? ReferenceIntegrated : ReferenceIntegrating);
        s_burstEnd.store(monotonicMs());
        QTimer::singleShot(20, this, [this] { emit imageReady(); });
    }

signals:
    void statusChanged(ReferenceStatus status);
    void imageReady();

private:
    int m_count;
};

class Counter : public QObject
{
    Q_OBJECT
public:
    explicit Counter(int expected) : m_expected(expected) {}
    double doneMs() const { return m_done; }

public slots:
    void take(ReferenceStatus) { ++m_taken; }
    void image()
    {
        if (m_taken != m_expected)
            std::fprintf(stderr, "reference_statusflood: %d of %d statuses before the image\n", m_taken, m_expected);
        QTimer::singleShot(250, this, [this] {
            m_done = monotonicMs();
            QCoreApplication::quit();
        });
    }

private:
    int m_expected;
    int m_taken = 0;
    double m_done = 0.0;
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
    if (count <= 0) {
        std::fprintf(stderr, "reference_statusflood: the number of signals must be positive\n");
        return 2;
    }
    qRegisterMetaType<ReferenceStatus>("ReferenceStatus");

    Counter counter(count);
    Emitter emitter(count);
    QThread worker;
    emitter.moveToThread(&worker);
    QObject::connect(&emitter, SIGNAL(statusChanged(ReferenceStatus)), &counter, SLOT(take(ReferenceStatus)));
    QObject::connect(&emitter, SIGNAL(imageReady()), &counter, SLOT(image()));
    QObject::connect(&worker, &QThread::started, &emitter, &Emitter::run);
    // The burst starts once the main thread's event loop runs.
    QTimer::singleShot(0, &worker, [&worker] { worker.start(); });
    app.exec();
    worker.quit();
    worker.wait();

    std::printf("drain %.3f\n", counter.doneMs() - s_burstEnd.load());
    return 0;
}

#include "reference_statusflood.moc"
