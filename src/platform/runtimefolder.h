#pragma once

#include <QString>

namespace KrixPlatform {

// A folder that belongs to the current user alone (mode 0700, owned by the
// user, not a symbolic link), for the files the single-instance channel meets
// its other starts by: "krix" in $XDG_RUNTIME_DIR when that folder is set and
// private, else "krix-<uid>" in the temporary folder. The folder is made when
// missing. Empty, with `error` set, when no such folder can be had (the one in
// the temporary folder belongs to another user, for example).
//
// On Windows the channel's objects are named in the session's own namespace
// and need no folder: the result is empty without an error.
QString userRuntimeFolder(QString* error = nullptr);

} // namespace KrixPlatform
