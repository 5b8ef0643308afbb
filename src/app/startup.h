#pragma once

#include <QString>

class QInterProcessThread;
class QJsonDocument;

// The pieces of the start-up that are worth testing on their own.
namespace Startup {

// Exit code of a start whose command the running instance did not take within
// QInterProcessThread::HandOverTimeoutMs (or that could not be written at all):
// the host must not believe that its patient arrived.
constexpr int HandOverFailedExitCode = 3;

// Exit code of a start that became the instance but could not load the part
// that shows the window: nothing acted on the command.
constexpr int InstanceLoadFailedExitCode = 4;

// The program is split in two. The executable needs Qt Core only: it parses the
// command line and either hands the command to the running instance or becomes
// the instance. Only then does it load the rest (widgets, driver, dialogs) from
// the library "KRIXGui" beside it, so that a start that only hands a command
// over never pays for loading the GUI libraries.
//
// The library's one entry runs the instance to its end and returns the exit
// code. It takes over the channel (registered, not yet started) and deletes it.
using RunInstance = int (*)(int& argc, char** argv, QInterProcessThread* channel, const QJsonDocument& command);
constexpr char instanceLibraryName[] = "KRIXGui";
constexpr char runInstanceSymbol[] = "krixRunInstance";

// Loads the library from `folder` and finds its entry; null with `error` set
// when either fails.
RunInstance loadInstance(const QString& folder, QString* error);

// The switches of this program on top of the common ones ("test", "restart",
// "output_format"); called once, before the command line is parsed.
void registerSwitchNames();

QString segmentKey();

// Stops the channel's reading thread within about a second (by force after
// that, with a message).
void stopChannel(QInterProcessThread* channel);

// The command with its relative paths (the image folder and the parameter
// files) made absolute against `workingFolder`: a command handed to the running
// instance is read there, in another working folder. Absolute paths, Windows
// drive and network paths and empty values stay as they are.
QJsonDocument resolveRelativePaths(const QJsonDocument& command, const QString& workingFolder);

} // namespace Startup
