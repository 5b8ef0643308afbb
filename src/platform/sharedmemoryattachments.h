#pragma once

class QSharedMemory;

namespace KrixPlatform {

// Number of processes attached to the segment that `segment` is attached to,
// the caller included, or -1 when the system cannot tell. Used to recognise a
// segment left behind by a process that ended without detaching.
int sharedMemoryAttachments(const QSharedMemory& segment);

} // namespace KrixPlatform
