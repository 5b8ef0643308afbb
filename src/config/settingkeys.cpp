/*
 * Builds the table of every persistent setting once, on first use, and hands out a row by its
 * Setting. Two helpers cover the common shapes: a flag row is a Bool with a fixed default and the
 * range 0 to 1, and a number row is an Int with a fixed default and the given range. key() finds a
 * row by using the enumeration's value as the vector index. The rows must therefore stay in
 * exactly the order of the enumeration: a row inserted or moved out of place makes key() return
 * another setting's row.
 */
#include "config/settingkeys.h"

#include "core/sidecarkeys.h"

#include <QRect>
#include <QStringList>
#include <QVector>

namespace {

using D = SettingKey::Default;

// Both helpers fill a SettingKey in the order of its fields: setting, group, key, type, default
// kind, default, minimum, maximum. A flag's range of 0 to 1 lets a dialog treat it like any
// integer.
SettingKey flag(Setting s, const char* group, const char* key, bool defaultValue)
{
    return {s, group, key, QMetaType::Bool, D::Fixed, QVariant(defaultValue), 0, 1};
}

// The default is not checked against the range here; Gamma, for example, gets 100 within 33 to
// 300.
SettingKey number(Setting s, const char* group, const char* key, int defaultValue, int minimum, int maximum)
{
    return {s, group, key, QMetaType::Int, D::Fixed, QVariant(defaultValue), minimum, maximum};
}

QVector<SettingKey> buildTable()
{
    // Rows follow the Setting enumeration one to one: Language is row 0, LastPosition row 1, and
    // so on down to DicomPacsPort. The Language and ImagePath rows carry an empty QVariant,
    // because their default kind makes the store compute the default from the running system
    // instead.
    QVector<SettingKey> rows = {
        {Setting::Language, "GUI", "Language", QMetaType::QString, D::SystemLocaleName, QVariant(), 0, 0},
        // An invalid rectangle: no position stored yet.
        {Setting::LastPosition, "GUI", "LastPosition", QMetaType::QRect, D::Fixed, QVariant(QRect(-1, -1, -1, -1)), 0, 0},
        {Setting::IgnoreList, "GUI", "IgnoreList", QMetaType::QStringList, D::Fixed, QVariant(QStringList()), 0, 0},
        flag(Setting::ShowPreview, "GUI", "ShowPreview", false),
        flag(Setting::ShowThumbnails, "GUI", "ShowThumbnails", true),
        // The key's spelling is what settings files hold.
        flag(Setting::SubtractDark, "GUI", "SubstractDark", true),
        flag(Setting::ApplyFFC, "GUI", "ApplyFFC", true),
        flag(Setting::CorrectDeads, "GUI", "CorrectDeads", true),
        flag(Setting::ApplyMedian, "GUI", "ApplyMedian", true),
        flag(Setting::AdjustFFC, "GUI", "AdjustFFC", true),
        flag(Setting::DemoMode, "GUI", "DemoMode", false),
        flag(Setting::ShowExpositionInformation, "GUI", "ShowExpositionInformation", true),
        flag(Setting::HideExposureNumber, "GUI", "HideExposureNumber", false),

        number(Setting::NewIXOValue, "FILTER", "NewIXOValue", 18000, 4000, 60000),
        number(Setting::NewIXOSoloValue, "FILTER", "NewIXOSoloValue", Sidecar::ReferenceEnergy, 4000, 60000),
        number(Setting::NewPHDValue, "FILTER", "NewPHDValue", 438, 428, 444),
        number(Setting::NewIXOCoeff, "FILTER", "NewIXOCoeff", 4, 1, 12),
        number(Setting::NewIXOCoeffCSI, "FILTER", "NewIXOCoeffCSI", 7, 1, 12),
        number(Setting::Brightness, "FILTER", "Brightness", 0, -100, 100),
        number(Setting::Contrast, "FILTER", "Contrast", 0, -100, 100),
        number(Setting::FilterLevel, "FILTER", "FilterLevel", 0, 0, 3),
        number(Setting::Gamma, "FILTER", "Gamma", 100, 33, 300),
        number(Setting::FilterValue, "FILTER", "FilterValue", 63, 33, 93),
        flag(Setting::Blur, "FILTER", "Blur", true),

        // Output codes: see OutputOptions.
        number(Setting::Output8Bit, "OUTPUT", "8BIT", 0, 0, 3),
        number(Setting::Output16Bit, "OUTPUT", "16BIT", 0, 0, 2),
        number(Setting::OutputRaw, "OUTPUT", "RAW", 0, 0, 2),
        number(Setting::OutputBin, "OUTPUT", "BIN", 0, 0, 1),
        number(Setting::OutputNfo, "OUTPUT", "NFO", 0, 0, 2),
        {Setting::ImagePath, "OUTPUT", "Path", QMetaType::QString, D::DocumentsImageFolder, QVariant(), 0, 0},
        // 0 none, 1 standard lines, 2 advanced lines too.
        number(Setting::LogLevel, "OUTPUT", "LogLevel", 0, 0, 2),

        // Off unless switched on: no object, no sending. Titles and host are
        // checked (dicom/dicompeer.h) before any use.
        flag(Setting::DicomEnabled, "DICOM", "Enabled", false),
        {Setting::DicomOwnAeTitle, "DICOM", "OwnAETitle", QMetaType::QString, D::Fixed, QVariant(QStringLiteral("KRIX")), 0, 0},
        {Setting::DicomPacsAeTitle, "DICOM", "PacsAETitle", QMetaType::QString, D::Fixed, QVariant(QString()), 0, 0},
        {Setting::DicomPacsHost, "DICOM", "PacsHost", QMetaType::QString, D::Fixed, QVariant(QString()), 0, 0},
        number(Setting::DicomPacsPort, "DICOM", "PacsPort", 104, 1, 65535),
    };
    // Returned by value; table() keeps the only copy for the rest of the run.
    return rows;
}

} // namespace

QString SettingKey::path() const
{
    // Joins group and key, reading both char arrays as Latin-1. FILTER and Gamma, for example,
    // give "FILTER/Gamma", the key QSettings reads and writes.
    return QStringLiteral("%1/%2").arg(QLatin1String(group), QLatin1String(key));
}

namespace SettingKeys {

const QVector<SettingKey>& table()
{
    // A function-local static: built on the first call, with thread-safe initialisation as C++
    // guarantees. It lives until the process ends, so the references that key() returns stay
    // valid.
    static const QVector<SettingKey> rows = buildTable();
    return rows;
}

const SettingKey& key(Setting setting)
{
    // The enumerator's value is the index: Setting::Gamma, the 22nd enumerator, is 21 and finds
    // the Gamma row only because buildTable lists the rows in the same order.
    return table().at(int(setting));
}

} // namespace SettingKeys
