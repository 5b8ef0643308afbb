#pragma once

#include <QObject>
#include <QString>

#include <functional>

// Lines for the module's log from code below the window that owns it (the
// service password, the command objects' notes). The log installs itself as the
// sink; lines that arrive while none is installed wait (a few, the oldest go
// first) and are handed over when one is, and go to Qt's message handler too.
namespace CoreLog {

typedef std::function<void(const QString& line)> Sink;

// `owner` names who installed the sink; only the same owner removes it.
void setSink(const QObject* owner, Sink sink);
void removeSink(const QObject* owner);

// A log line with the log's markup ("[bold,red]text"). The sink runs on the
// caller's thread: report from the window's thread only.
void report(const QString& line);

} // namespace CoreLog
