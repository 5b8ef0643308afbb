// The outbox reads which object a DICOM file of the image folder claims to be
// before it queues it: bytes anyone in a shared folder may have written.
#include "core/dicomuid.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QByteArray bytes(reinterpret_cast<const char*>(data), int(size));
    // Most inputs would fail at the preamble: give half of them a valid one.
    if (size > 0 && (data[0] & 1)) {
        QByteArray file(128, '\0');
        file += "DICM";
        file += bytes.mid(1);
        bytes = file;
    }
    QString problem;
    const QString uid = DicomUid::statedInstanceUid(bytes, &problem);
    // Either a UID or a reason, never both and never neither.
    if (uid.isEmpty() == problem.isEmpty())
        __builtin_trap();
    return 0;
}
