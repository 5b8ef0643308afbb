/*
 * Turns device plug-in events into the deviceArrived signal. On Windows nothing is set up here:
 * the window's native event hook calls isArrivalMessage for each message and acts on the answer.
 * With udev, the constructor opens a netlink monitor filtered to USB devices and hands its socket
 * to a QSocketNotifier, so readUdev runs in the event loop whenever an event is pending. The
 * destructor releases notifier, monitor and context in that order.
 */
#include "devicearrivalmonitor.h"

#include <QSocketNotifier>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <dbt.h>
#endif

#if defined(KRIX_HAVE_UDEV) && !defined(Q_OS_WIN)
#include <libudev.h>
#endif

DeviceArrivalMonitor::DeviceArrivalMonitor(QObject* parent) : QObject(parent)
{
#if defined(Q_OS_WIN)
    // Arrivals come through the window's native events (isArrivalMessage).
    m_active = true;
    m_status = QStringLiteral("device arrival: Windows device notifications");
#elif defined(KRIX_HAVE_UDEV)
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    // A failing step turns detection off: whatever was made is released and both pointers reset,
    // so the destructor releases nothing twice.
    if (m_monitor && udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "usb", "usb_device") >= 0
        && udev_monitor_enable_receiving(m_monitor) >= 0) {
        m_notifier = new QSocketNotifier(udev_monitor_get_fd(m_monitor), QSocketNotifier::Read, this);
        connect(m_notifier, &QSocketNotifier::activated, this, &DeviceArrivalMonitor::readUdev);
        m_active = true;
        m_status = QStringLiteral("device arrival: udev monitor on USB devices");
    } else {
        if (m_monitor)
            udev_monitor_unref(m_monitor);
        if (m_udev)
            udev_unref(m_udev);
        m_monitor = nullptr;
        m_udev = nullptr;
        m_status = QStringLiteral("device arrival: no udev here; plug-in detection is off "
                                  "(double-click the gauge to detect again)");
    }
#else
    m_status = QStringLiteral("device arrival: not supported on this platform");
#endif
}

DeviceArrivalMonitor::~DeviceArrivalMonitor()
{
#if defined(KRIX_HAVE_UDEV) && !defined(Q_OS_WIN)
    delete m_notifier;
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
#endif
}

void DeviceArrivalMonitor::readUdev()
{
#if defined(KRIX_HAVE_UDEV) && !defined(Q_OS_WIN)
    // Each activation takes one event; only "add" emits, so removals and changes are dropped. The
    // device is released before the signal goes out.
    udev_device* device = udev_monitor_receive_device(m_monitor);
    if (!device)
        return;
    const char* action = udev_device_get_action(device);
    const bool added = action && qstrcmp(action, "add") == 0;
    udev_device_unref(device);
    if (added)
        emit deviceArrived();
#endif
}

bool DeviceArrivalMonitor::isArrivalMessage(const QByteArray& eventType, void* message)
{
#ifdef Q_OS_WIN
    if (eventType != "windows_generic_MSG" || !message)
        return false;
    const MSG* msg = static_cast<const MSG*>(message);
    return msg->message == WM_DEVICECHANGE && msg->wParam == DBT_DEVICEARRIVAL;
#else
    Q_UNUSED(eventType);
    Q_UNUSED(message);
    return false;
#endif
}
