#pragma once

// A measuring aid for the benchmarks, off unless the environment variable
// KRIX_LATENESS_PROBE names a file. Then a 1 ms precise timer on the thread
// that installs it (the window thread) notes how late each of its ticks comes,
// and host commands note when their handling starts there. A thread of its own
// writes the figures to the file every 200 ms and once more when the probe
// ends, each time as a whole new file put in place by renaming, so that a
// reader never sees half of one. Unset, nothing is created and a host command
// costs one atomic load.
//
// The file is plain text, one record a line:
//   written <ns>                 when this copy was made
//   ticks <n>                    ticks seen so far
//   bucket_us <w>                width of a histogram bucket
//   hist <i> <count>             ticks late by [i*w, (i+1)*w) µs (non-zero buckets only)
//   over <count>                 ticks later than the last bucket
//   max_us <µs>                  the latest tick so far
//   late <ns> <µs>               each tick later than late_from_us: when it came and by how much
//   command <ns>                 each host command: when its handling started
// Times <ns> are CLOCK_MONOTONIC in nanoseconds, which all processes of the
// machine share, so that a benchmark can set them against its own.

#include <QObject>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

class QTimer;

class LatenessProbe : public QObject
{
public:
    static constexpr int BucketMicroseconds = 10;
    static constexpr int Buckets = 10000; // up to 100 ms; later ones count as "over" and stay in the late list
    static constexpr int LateFromMicroseconds = 2000;
    static constexpr int MaxEvents = 1 << 16;
    static constexpr int WriteIntervalMs = 200;

    // Starts a probe on the calling thread when KRIX_LATENESS_PROBE is set;
    // otherwise returns nullptr and does nothing. The probe ends with parent.
    static LatenessProbe* installFromEnvironment(QObject* parent);
    // Called once a host command has been acted on (the window has applied it).
    static void noteHostCommand();

    LatenessProbe(const QString& file, QObject* parent);
    ~LatenessProbe() override;

    // The file's text as it stands now (any thread).
    QByteArray snapshot() const;

private:
    struct Event {
        std::atomic<qint64> at{0};
        std::atomic<qint64> value{0};
    };
    // Single writer (the window thread), any reader: an entry is filled before
    // the count that makes it visible grows.
    struct EventList {
        std::unique_ptr<Event[]> entries{new Event[MaxEvents]};
        std::atomic<int> count{0};
        void add(qint64 at, qint64 value);
    };

    void tick();
    void writeLoop();
    bool writeFile() const;

    const QString m_file;
    QTimer* m_timer = nullptr;
    qint64 m_last = 0;
    std::unique_ptr<std::atomic<quint32>[]> m_histogram;
    std::atomic<quint64> m_ticks{0};
    std::atomic<quint32> m_over{0};
    std::atomic<qint64> m_maxMicroseconds{0};
    EventList m_late;
    EventList m_commands;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_writer;

    static std::atomic<LatenessProbe*> s_instance;
};
