#pragma once

#include <QByteArray>
#include <QString>
#include <QUuid>

// UIDs in the "2.25." form: a UUID written as one decimal number. The DICOM
// library names its objects this way, and the outbox checks an object's
// instance UID against its set's UUID; both use this one conversion.
namespace DicomUid {

// The UUID's 128 bits as one decimal number.
QString decimal(const QUuid& uuid);
// "2.25." and decimal(uuid).
QString fromUuid(const QUuid& uuid);

// The SOP instance UID a DICOM file (little endian, with its 128-byte preamble)
// states in its file meta information (0002,0003) and in its data set
// (0008,0018). Empty with *problem when either is missing, they differ, or the
// bytes are no such file. Every length is checked against what is there.
QString statedInstanceUid(const QByteArray& bytes, QString* problem);

} // namespace DicomUid
