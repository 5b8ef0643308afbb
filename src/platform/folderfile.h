#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Reading a file from a folder other users may write to (a shared image
// folder): the name may have been swapped for a link to a private file, a FIFO
// that blocks whoever opens it, or a file someone else planted. The file is
// opened without following a link and without blocking, and every check is
// made on what was opened, never on the name.
namespace Platform {

struct FolderFileRules
{
    qint64 maxSize = 64 * 1024 * 1024;
    // Only a file this process's user owns (another member of the folder's
    // group cannot have written it).
    bool ownedByUser = false;
};

enum class FolderFileResult {
    Read,       // *content holds the whole file
    Missing,    // no such name
    Refused,    // a link, not a plain file, another owner, too large: *problem says which
    Unreadable, // it could not be opened or read: *problem says why
};

FolderFileResult readFolderFile(const QString& path, const FolderFileRules& rules, QByteArray* content,
                                QString* problem);

// Whether `path` names a plain file (not a link, not a FIFO or device) that
// satisfies the rules, as opened; *problem says why not.
bool isFolderFile(const QString& path, const FolderFileRules& rules, QString* problem = nullptr);

// Leftovers of a process of ours that was killed (a temporary file, a scratch
// folder) are removed from a shared folder only when they are certainly ours
// and certainly abandoned: this user's own, last changed before
// `changedBefore`, looked at without following a link (a link is never removed
// for what it points at, nor is its target touched).
enum class Leftover {
    File,   // a plain file
    Folder, // a folder holding plain files or links only, removed with them
};
// True when `name` in `folder` was such a leftover and is gone now; *problem
// says why not otherwise (nothing of the kind there, another owner, too
// recent, ...).
bool removeLeftover(const QString& folder, const QString& name, Leftover kind, const QDateTime& changedBefore,
                    QString* problem = nullptr);

} // namespace Platform
