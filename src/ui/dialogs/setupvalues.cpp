/*
 * Moves the setup dialog's values between the settings store and this struct, in one pass each
 * way. read fills every field from typed store getters, and takes the output codes from one
 * OutputOptions object. write stores the preview, thumbnail, multi-image, blur, output and FFC
 * values unconditionally, and each other value only when its editable flag is set. read never
 * touches editable, whose flags all start false, so the pages must set them before write or the
 * guarded keys are skipped.
 */
#include "ui/dialogs/setupvalues.h"

#include "config/qveltranev5uparameters.h"

SetupValues SetupValues::read(QVeltraNEV5UParameters& store)
{
    SetupValues v;
    v.showPreview = store.boolValue(Setting::ShowPreview);
    v.showThumbnails = store.boolValue(Setting::ShowThumbnails);
    // The multi-image flag has its own store accessors rather than a Setting key, in both
    // directions.
    v.multiImages = store.acqMultiImages();
    v.blur = store.boolValue(Setting::Blur);
    v.gamma = store.intValue(Setting::Gamma);
    v.contrast = store.intValue(Setting::Contrast);
    v.brightness = store.intValue(Setting::Brightness);
    v.filterLevel = store.intValue(Setting::FilterLevel);
    v.filterValue = store.intValue(Setting::FilterValue);
    v.teranSensitivity = store.intValue(Setting::NewIXOCoeff);
    v.teran2Sensitivity = store.intValue(Setting::NewIXOCoeffCSI);

    // Read back from one OutputOptions object but written as the five separate Output keys.
    const OutputOptions output = store.outputOptions();
    v.outputBin = output.binFormat();
    v.outputRaw = output.rawFormat();
    v.output8Bit = output.eightBitFormat();
    v.output16Bit = output.sixteenBitFormat();
    v.outputNfo = output.nfoFormat();

    v.imagePath = store.stringValue(Setting::ImagePath);
    v.language = store.stringValue(Setting::Language);
    // sharedConfiguration and hideExposureNumber are read for display only; write never stores
    // either.
    v.sharedConfiguration = store.isSharedConfiguration();

    v.adjustFFC = store.boolValue(Setting::AdjustFFC);
    v.hideExposureNumber = store.boolValue(Setting::HideExposureNumber);
    v.ignoreList = store.stringListValue(Setting::IgnoreList);
    return v;
}

void SetupValues::write(QVeltraNEV5UParameters& store) const
{
    store.setValue(Setting::ShowPreview, showPreview);
    store.setValue(Setting::ShowThumbnails, showThumbnails);
    store.setAcqMultiImages(multiImages);
    store.setValue(Setting::Blur, blur);
    // Gamma, contrast, brightness and both filter values go back as a group, only when
    // imageSettings is set.
    if (editable.imageSettings) {
        store.setValue(Setting::Gamma, gamma);
        store.setValue(Setting::Contrast, contrast);
        store.setValue(Setting::Brightness, brightness);
        store.setValue(Setting::FilterLevel, filterLevel);
        store.setValue(Setting::FilterValue, filterValue);
    }
    if (editable.language)
        store.setValue(Setting::Language, language);
    if (editable.teranSensitivity)
        store.setValue(Setting::NewIXOCoeff, teranSensitivity);
    if (editable.teran2Sensitivity)
        store.setValue(Setting::NewIXOCoeffCSI, teran2Sensitivity);

    store.setValue(Setting::OutputBin, outputBin);
    store.setValue(Setting::OutputRaw, outputRaw);
    store.setValue(Setting::Output8Bit, output8Bit);
    store.setValue(Setting::Output16Bit, output16Bit);
    store.setValue(Setting::OutputNfo, outputNfo);
    if (editable.imagePath)
        store.setValue(Setting::ImagePath, imagePath);

    store.setValue(Setting::AdjustFFC, adjustFFC);
    if (editable.ignoreList)
        store.setValue(Setting::IgnoreList, ignoreList);
}
