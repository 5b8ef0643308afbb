#pragma once

#include <QByteArray>
#include <QObject>

class QSocketNotifier;

// Tells when a device (a sensor's USB interface, typically) has been plugged in.
// On Windows the window's native event hook sees WM_DEVICECHANGE with
// DBT_DEVICEARRIVAL; elsewhere a udev monitor on a socket notifier watches USB
// devices being added. Where neither exists (a container without udev) it
// stays silent and says so once.
class DeviceArrivalMonitor : public QObject
{
    Q_OBJECT
public:
    explicit DeviceArrivalMonitor(QObject* parent = nullptr);
    ~DeviceArrivalMonitor() override;

    // False when this platform has no way to tell (the reason is in statusText).
    bool isActive() const { return m_active; }
    QString statusText() const { return m_status; }

    // For the window's native event hook: true for a device-arrival message. The
    // message is never consumed.
    static bool isArrivalMessage(const QByteArray& eventType, void* message);

signals:
    void deviceArrived();

private:
    void readUdev();

    bool m_active = false;
    QString m_status;
    struct udev* m_udev = nullptr;
    struct udev_monitor* m_monitor = nullptr;
    QSocketNotifier* m_notifier = nullptr;
};
