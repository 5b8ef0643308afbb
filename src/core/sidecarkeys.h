#pragma once

#include <QLatin1String>
#include <QString>

#include <array>

// The names of the sidecar's sections and keys, spelled here once. The NFT
// (written by the module) and the NFO (written by the rebuild tool) are INI
// section maps that several programs read back: the module when a set is
// dropped, recovered or rebuilt, the rebuild tool, the DICOM object, the host.
// A key spelled differently at one end fails silently at the other, and some of
// them carry the patient's identity; every reader and writer takes the names
// from here. The spelling (case included) is what the files hold and what hosts
// expect: never change it.
//
// QLatin1String: constant, no start-up cost, and it turns into a QString
// wherever a section map wants one:
//     sections.value(Sidecar::Acquisition).value(Sidecar::FileBin)
namespace Sidecar {

// The last part of a path a sidecar stores, written on any system: sidecars
// from Windows hold backslashes, which are ordinary characters in a file name
// elsewhere. Images are looked for beside the sidecar under this name only.
inline QString bareFileName(const QString& path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// With its length counted at compile time: QLatin1String's own constructor
// from a bare pointer calls strlen, which not every compiler can evaluate in
// a constant.
template <int N>
constexpr QLatin1String name(const char (&text)[N])
{
    return QLatin1String(text, N - 1);
}

// Sections.
constexpr QLatin1String Acquisition = name("ACQUISITION");
constexpr QLatin1String Patient = name("PATIENT");
constexpr QLatin1String Doctor = name("DOCTOR");
constexpr QLatin1String Sensor = name("SENSOR");
constexpr QLatin1String InsideMeasured = name("INSIDE_MEASURED"); // what a sensor with a dose meter measured
constexpr QLatin1String InsideSettings = name("INSIDE_SETTINGS"); // what it was set to
// Only in a set kept aside when the image folder could not be written: where
// it belongs. Never in the image folder.
constexpr QLatin1String Recovery = name("RECOVERY");

// ACQUISITION, written by the module: the set's raw and dark images (absolute
// paths), the time of the exposure, and with DICOM on the session (one study
// per patient and run of the module) and the sensor's position in the mouth.
constexpr QLatin1String FileBin = name("FileBIN");
constexpr QLatin1String FileBlack = name("FileBLACK");
constexpr QLatin1String Created = name("created");
constexpr QLatin1String Session = name("Session");
constexpr QLatin1String SensorOrientation = name("SensorOrientation");
// ACQUISITION with DICOM on: the image's series in its study and its number in
// the series, counted by the module over its run in the order the images were
// taken (the DICOM object sees one set at a time and cannot count).
constexpr QLatin1String SeriesNumber = name("SeriesNumber");
constexpr QLatin1String InstanceNumber = name("InstanceNumber");
// ACQUISITION, only in what the rebuild tool hands the DICOM library, never in
// a file: the quarter turns clockwise it gave the pixels of the object.
constexpr QLatin1String QuarterTurns = name("QuarterTurns");
// ACQUISITION, from the driver: the exposure the sensor received.
constexpr QLatin1String Energy = name("Energy");
// ACQUISITION, added by the rebuild tool to the NFO: the outputs it wrote and
// the size of the bare raw file.
constexpr QLatin1String File8 = name("File8");
constexpr QLatin1String File16 = name("File16");
constexpr QLatin1String FileRaw = name("FileRAW");
constexpr QLatin1String FileBinOut = name("FileBINOut");
constexpr QLatin1String RawWidth = name("RawWidth");
constexpr QLatin1String RawHeight = name("RawHeight");
constexpr QLatin1String FileDicom = name("FileDICOM");

// Every key the rebuild tool owns in ACQUISITION. It drops them from what it
// reads before adding its own, and the module drops them from a sidecar that
// is processed again: a set never names another set's outputs.
constexpr std::array<QLatin1String, 7> RebuildOutputs = {File8, File16, FileRaw, FileBinOut, RawWidth, RawHeight,
                                                         FileDicom};

// PATIENT and DOCTOR, written by the module: the host's identifier and the
// joined name ("Civilite Prenom Nom" for the patient, "Civilite Nom Prenom"
// for the practitioner).
constexpr QLatin1String Id = name("ID");
constexpr QLatin1String Name = name("Name");
// PATIENT and DOCTOR with DICOM on: the record's own fields (the records keep
// them under these names, as the host's command object gives them), for the
// DICOM person names and the birth date. Prenom2 and DateNaissance are the
// patient's only.
constexpr QLatin1String Civilite = name("Civilite");
constexpr QLatin1String Prenom = name("Prenom");
constexpr QLatin1String Prenom2 = name("Prenom2");
constexpr QLatin1String Nom = name("Nom");
constexpr QLatin1String DateNaissance = name("DateNaissance");
// PATIENT with DICOM on and an animal head mode: "dog", "cat", ...
constexpr QLatin1String Species = name("Species");

// SENSOR, from the driver: the sensor's type (also the calibration subfolder),
// model name, serial and firmware, whether it measures the dose inside ("no":
// an exposure index instead), the image size and the pixel pitch in µm.
constexpr QLatin1String Type = name("Type");
constexpr QLatin1String SensorName = name("Name");
constexpr QLatin1String Serial = name("Serial");
constexpr QLatin1String Firmware = name("Firmware");
constexpr QLatin1String Inside = name("Inside");
constexpr QLatin1String Width = name("Width");
constexpr QLatin1String Height = name("Height");
constexpr QLatin1String PixelSize = name("PixelSize");

// INSIDE_MEASURED and INSIDE_SETTINGS, from the driver: the dose-area product
// (mGy·cm²) and the exposure time done, against the time set (ms).
constexpr QLatin1String Dap = name("DAP");
constexpr QLatin1String TimeDone = name("TimeDone");
constexpr QLatin1String TimeSet = name("TimeSet");

// RECOVERY: the image folder the set belongs to and the orientation it was
// taken with.
constexpr QLatin1String ImageFolder = name("ImageFolder");
constexpr QLatin1String Orientation = name("Orientation");

// The ACQUISITION/Energy at which an exposure counts as full. The gauge shows
// an exposure-index sensor's Energy as a percentage of it (the default of
// FILTER/NewIXOSoloValue, which the technical settings may move), and the
// rebuild tool's energy levelling (/NRGY) leaves an image taken at it as it is,
// brightening weaker exposures and darkening stronger ones.
constexpr int ReferenceEnergy = 41000;

} // namespace Sidecar
