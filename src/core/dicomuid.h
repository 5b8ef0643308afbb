#pragma once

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

} // namespace DicomUid
