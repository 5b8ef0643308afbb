#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>

// Every persistent setting of the module, declared once: its group and key in
// the settings file, its type, its default and the range the dialogs offer.
// The settings store reads and writes them by this name
// (QVeltraNEV5UParameters::intValue(Setting::Gamma) and friends); the string
// form value("FILTER", "Gamma", 100) stays underneath for what is not a
// setting of this table.
enum class Setting {
    // group GUI
    Language,
    LastPosition,
    IgnoreList,
    ShowPreview,
    ShowThumbnails,
    SubtractDark,
    ApplyFFC,
    CorrectDeads,
    ApplyMedian,
    AdjustFFC,
    DemoMode,
    ShowExpositionInformation,
    HideExposureNumber,
    // group FILTER
    NewIXOValue,
    NewIXOSoloValue,
    NewPHDValue,
    NewIXOCoeff,
    NewIXOCoeffCSI,
    Brightness,
    Contrast,
    FilterLevel,
    Gamma,
    FilterValue,
    Blur,
    // group OUTPUT
    Output8Bit,
    Output16Bit,
    OutputRaw,
    OutputBin,
    OutputNfo,
    ImagePath,
    LogLevel,
    // group DICOM: the object beside the other outputs, and the PACS it goes to
    DicomEnabled,
    DicomOwnAeTitle,
    DicomPacsAeTitle,
    DicomPacsHost,
    DicomPacsPort,
};

struct SettingKey
{
    // Defaults that only the running system knows.
    enum class Default { Fixed, SystemLocaleName, DocumentsImageFolder };

    Setting setting;
    const char* group;
    const char* key;
    QMetaType::Type type;       // Bool, Int, QString, QStringList or QRect
    Default defaultKind;
    QVariant defaultValue;      // for Default::Fixed
    // The range a dialog offers for an integer; stored values are not clamped
    // (the tool and the driver receive what is stored).
    int minimum;
    int maximum;

    // "GROUP/Key", the path in the settings file.
    QString path() const;
};

namespace SettingKeys {

// The row of a setting; every Setting has exactly one.
const SettingKey& key(Setting setting);
// All rows, in the order of the enumeration.
const QVector<SettingKey>& table();

} // namespace SettingKeys
