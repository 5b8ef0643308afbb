/*
 * Moves the technical settings dialog's eleven values between the settings store and this struct.
 * read takes each value from the store, and factory takes each from its key's default in the
 * SettingKeys table. write stores all eleven with no guard, so factory followed by write resets
 * every one. All three methods list the same settings in the same order, so a new setting needs a
 * line in each.
 */
#include "ui/dialogs/technicalsettingsvalues.h"

#include "config/qveltranev5uparameters.h"

namespace {

// Converted with QVariant::toBool, so a default that cannot be converted gives false.
bool defaultFlag(Setting setting)
{
    return SettingKeys::key(setting).defaultValue.toBool();
}

// QVariant::toInt gives 0 for a default that cannot be converted.
int defaultNumber(Setting setting)
{
    return SettingKeys::key(setting).defaultValue.toInt();
}

} // namespace

TechnicalSettingsValues TechnicalSettingsValues::read(QVeltraNEV5UParameters& store)
{
    TechnicalSettingsValues v;
    v.showExpositionInformation = store.boolValue(Setting::ShowExpositionInformation);
    // Owned here: the setup dialog reads this key but never writes it.
    v.hideExposureNumber = store.boolValue(Setting::HideExposureNumber);
    v.applyFFC = store.boolValue(Setting::ApplyFFC);
    v.subtractDark = store.boolValue(Setting::SubtractDark);
    v.applyMedian = store.boolValue(Setting::ApplyMedian);
    v.correctDeads = store.boolValue(Setting::CorrectDeads);
    v.demoMode = store.boolValue(Setting::DemoMode);
    v.ixoValue = store.intValue(Setting::NewIXOValue);
    v.ixoSoloValue = store.intValue(Setting::NewIXOSoloValue);
    v.photodiodeValue = store.intValue(Setting::NewPHDValue);
    v.logLevel = store.intValue(Setting::LogLevel);
    return v;
}

// Built only from the key table: the store is neither read nor changed until write is called.
TechnicalSettingsValues TechnicalSettingsValues::factory()
{
    TechnicalSettingsValues v;
    v.showExpositionInformation = defaultFlag(Setting::ShowExpositionInformation);
    v.hideExposureNumber = defaultFlag(Setting::HideExposureNumber);
    v.applyFFC = defaultFlag(Setting::ApplyFFC);
    v.subtractDark = defaultFlag(Setting::SubtractDark);
    v.applyMedian = defaultFlag(Setting::ApplyMedian);
    v.correctDeads = defaultFlag(Setting::CorrectDeads);
    v.demoMode = defaultFlag(Setting::DemoMode);
    v.ixoValue = defaultNumber(Setting::NewIXOValue);
    v.ixoSoloValue = defaultNumber(Setting::NewIXOSoloValue);
    v.photodiodeValue = defaultNumber(Setting::NewPHDValue);
    v.logLevel = defaultNumber(Setting::LogLevel);
    return v;
}

void TechnicalSettingsValues::write(QVeltraNEV5UParameters& store) const
{
    store.setValue(Setting::ShowExpositionInformation, showExpositionInformation);
    store.setValue(Setting::HideExposureNumber, hideExposureNumber);
    store.setValue(Setting::ApplyFFC, applyFFC);
    store.setValue(Setting::SubtractDark, subtractDark);
    store.setValue(Setting::ApplyMedian, applyMedian);
    store.setValue(Setting::CorrectDeads, correctDeads);
    store.setValue(Setting::DemoMode, demoMode);
    store.setValue(Setting::NewIXOValue, ixoValue);
    store.setValue(Setting::NewIXOSoloValue, ixoSoloValue);
    store.setValue(Setting::NewPHDValue, photodiodeValue);
    store.setValue(Setting::LogLevel, logLevel);
}
