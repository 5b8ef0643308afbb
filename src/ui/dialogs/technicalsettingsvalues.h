#pragma once

class QVeltraNEV5UParameters;

// The values of the technical settings dialog, taken from the settings store
// when it loads and given back by OK, or as a whole by "Default".
struct TechnicalSettingsValues
{
    bool showExpositionInformation = false;
    bool hideExposureNumber = false;
    bool applyFFC = false;
    bool subtractDark = false;
    bool applyMedian = false;
    bool correctDeads = false;
    bool demoMode = false;
    int ixoValue = 0;
    int ixoSoloValue = 0;
    int photodiodeValue = 0;
    int logLevel = 0; // 0 none, 1 standard, 2 advanced

    static TechnicalSettingsValues read(QVeltraNEV5UParameters& store);
    // The defaults of the key table: what the module ships with.
    static TechnicalSettingsValues factory();
    // Every value; the caller tells the listeners afterwards.
    void write(QVeltraNEV5UParameters& store) const;
};
