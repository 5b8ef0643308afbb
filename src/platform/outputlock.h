#pragma once

#include <QDateTime>
#include <QString>

// A program whose output goes to a file the starting process made for it (the
// rebuild tool's messages) may outlive that process: the file is then left to
// whoever comes next, who must not take it away while the program still writes.
// The program marks the file in use for as long as it runs (a shared lock on
// its own descriptor, which the system drops when the program ends, however it
// ends); the file is removed only when nobody holds it so.
namespace Platform {

// Marks the file behind `fd` in use until this process ends. Nothing happens
// when `fd` is no plain file (a pipe, a terminal). Never waits.
bool markOutputInUse(int fd);

// Removes `path` when it is this user's plain file (not a link), last changed
// before `changedBefore`, and no running program marks it in use. False with
// *problem otherwise.
bool removeEndedOutput(const QString& path, const QDateTime& changedBefore, QString* problem = nullptr);

} // namespace Platform
