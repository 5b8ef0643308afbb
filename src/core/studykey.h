#pragma once

#include <QUuid>

#include "core/qveltrahelper.h"

// The study an acquisition belongs to, as its DICOM object names it. The
// module numbers the images of a study as it takes them, and the DICOM
// library, which sees one sidecar at a time, derives the study's UID: both
// take the study from here, so that they never disagree on who is the same
// patient.
namespace StudyKey {

// One study per patient and run of the module (ACQUISITION/Session): with a
// patient identifier (PATIENT/ID) the session and the identifier; without one,
// the whole identity the sidecar holds (the name's parts, the joined name and
// the birth date), so that two patients without an identifier never share a
// study and the same patient twice in a run does. A null UUID when the
// sidecar names no session.
QUuid study(const QVeltraSectionMap& sections);

} // namespace StudyKey
