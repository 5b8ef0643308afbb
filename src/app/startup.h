#pragma once

#include <QDir>
#include <QString>

class QInterProcessThread;

// The pieces of the start-up that are worth testing on their own.
namespace Startup {

// Exit code of a start whose command could not be handed to the running
// instance: the host must not believe that its patient arrived.
constexpr int HandOverFailedExitCode = 3;

QString segmentKey();
QString organisationDomain();

// Organisation "VELTRA", its web domain and application "KRIX".
void setApplicationIdentity();

// The style beside the program, first match wins: the folder "Style", the
// resource file "KRIX Style.rcc", or Qt's "Fusion" style.
enum class StyleSource { Folder, Resource, Fusion };
StyleSource selectStyle(const QDir& baseDirectory);

// Stops the polling thread within about a second.
void stopChannel(QInterProcessThread* channel);

} // namespace Startup
