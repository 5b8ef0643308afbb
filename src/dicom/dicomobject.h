#pragma once

#include "core/qveltrahelper.h"

#include <QString>
#include <QUuid>

// The Digital Intra-Oral X-Ray Image (For Presentation) object made from one
// acquisition: its sidecar (the NFT's sections) and the processed 16-bit image.
//
// What goes where:
//   patient        PATIENT/Nom, Prenom, Prenom2, Civilite as the person name
//                  (family^given^middle^prefix); without them PATIENT/Name as
//                  the family name. PATIENT/ID. PATIENT/DateNaissance only when
//                  it reads as one date for certain (see birthDate).
//   practitioner   DOCTOR/Nom, Prenom, Civilite (else DOCTOR/Name) as the
//                  referring physician.
//   time           ACQUISITION/created: study, series, acquisition and content
//                  date and time.
//   equipment      manufacturer VELTRA, SENSOR/Name as model, SENSOR/Serial as
//                  device serial number, SENSOR/Firmware and the module's
//                  version as software versions, SENSOR/Type as detector ID.
//   spacing        SENSOR/PixelSize (µm) as imager pixel spacing in mm; an
//                  acquisition without a pixel size gives no object (a PACS
//                  would measure with whatever spacing was made up).
//   dose           INSIDE_MEASURED/DAP (mGy·cm²) as area dose product (dGy·cm²),
//                  INSIDE_MEASURED/TimeDone as exposure time (ms),
//                  ACQUISITION/Energy as relative X-ray exposure.
//   region         ACQUISITION/SensorOrientation (the orientation widget's
//                  value when the image was taken): up is the maxilla, down the
//                  mandible; left and right are the patient's left and right
//                  side of the jaw; anything else is the jaw region with the
//                  laterality "both" (the object offers no "unknown" here).
//   species        PATIENT/Species (dog, cat, rabbit, animal) for veterinary
//                  work; none for people.
//   numbers        ACQUISITION/SeriesNumber and InstanceNumber, counted by the
//                  module over its run (SessionNumbering); without them (an
//                  older set, a host's) 1 and 1.
//   orientation    ACQUISITION/QuarterTurns (the quarter turns clockwise the
//                  rebuild tool gave the pixels) turns the patient orientation
//                  L\F with the image.
// Texts are cut to their kind's length in characters and in UTF-8 bytes
// alike, after a whole grapheme cluster.
// UIDs, all in the 2.25 form (a UUID as one decimal number):
//   SOP instance   the acquisition's UUID (its files' base name).
//   study          StudyKey: one study per patient and ACQUISITION/Session
//                  (drawn once per run of the module), keyed by the patient's
//                  ID, without one by the whole identity. Without a session,
//                  the name-based (SHA-1) UUID of "study" in the acquisition's
//                  UUID as namespace. Its Study ID is the UUID's last eight
//                  decimal digits: the same for every image of the study, and
//                  no state to keep.
//   series         with the module's numbers, the name-based UUID of "series"
//                  and the series number in the study's UUID as namespace: one
//                  series per patient and session. Without them, of "series"
//                  in the acquisition's UUID: one series per image.
namespace DicomObject {

// The module's numbers of an image; both 0 when the sidecar has none.
struct Numbers
{
    int series = 0;
    int instance = 0;
    bool counted() const { return series > 0 && instance > 0; }
};

// Writes the object to targetPath. Empty on success, else why not.
QString write(const QVeltraSectionMap& sections, const QUuid& acquisition, const quint16* pixels, int width,
              int height, const QString& targetPath);

QString uidFromUuid(const QUuid& uuid);
QString sopInstanceUid(const QUuid& acquisition);
QString seriesUid(const QVeltraSectionMap& sections, const QUuid& acquisition);
QString studyUid(const QVeltraSectionMap& sections, const QUuid& acquisition);
QString studyId(const QVeltraSectionMap& sections, const QUuid& acquisition);
Numbers numbers(const QVeltraSectionMap& sections);
// Patient Orientation (rows\columns) of the image after so many quarter turns
// clockwise.
QString patientOrientation(int quarterTurnsClockwise);

// Components of a person name, each cleaned of the separators. A group too
// long loses the last cluster of its longest component until it fits: a long
// family name is shortened and the given name stays.
QString personName(const QString& family, const QString& given, const QString& middle, const QString& prefix);
// A birth date as YYYYMMDD when the text names one day for certain: ISO
// (yyyy-mm-dd, yyyymmdd), day.month.year, and day/month/year or
// month/day/year only when the numbers leave no doubt. Empty otherwise.
QString birthDate(const QString& text);

} // namespace DicomObject
