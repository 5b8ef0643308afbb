#pragma once

#include <QString>
#include <QStringList>

class QVeltraNEV5UParameters;

// Everything the setup dialog shows and edits, taken from the settings store
// once when the dialog opens and given back once when it is accepted. The
// pages load their controls from it and save their controls into it; only
// this struct talks to the store, so that a page never writes half a setup.
struct SetupValues
{
    // Every value is filled by read(); the store's key table has the defaults.

    // Image tab
    bool showPreview = false;
    bool showThumbnails = false;
    bool multiImages = false; // the TWAIN multi-image flag of the profile file
    bool blur = false;
    int gamma = 0;
    int contrast = 0;
    int brightness = 0;
    int filterLevel = 0;
    int filterValue = 0;
    int teranSensitivity = 0;
    int teran2Sensitivity = 0;

    // Output formats: the codes in effect, the host's output format text
    // included, as the rebuild tool would get them.
    int outputBin = 0;
    int outputRaw = 0;
    int output8Bit = 0;
    int output16Bit = 0;
    int outputNfo = 0;

    // Settings tab
    QString imagePath;
    QString language;
    // Shown only: the switch happens at once, behind the service password,
    // and is no part of OK.
    bool sharedConfiguration = false;

    // Device tab
    bool adjustFFC = false;
    bool hideExposureNumber = false; // shown only: the technical settings own it
    QStringList ignoreList;

    // Which of the values the user could change in this opening of the
    // dialog, as the pages find it when they save; the rest stays as stored,
    // even absent. What the run hides: the host's image settings in imaging
    // mode, a language or folder it passed, the sensitivities nobody shows,
    // and the ignore list when no library listed the units.
    struct Editable
    {
        bool imageSettings = false;
        bool teranSensitivity = false;
        bool teran2Sensitivity = false;
        bool language = false;
        bool imagePath = false;
        bool ignoreList = false;
    } editable;

    static SetupValues read(QVeltraNEV5UParameters& store);
    // Writes what is editable (and what is always the dialog's); the caller
    // tells the listeners afterwards.
    void write(QVeltraNEV5UParameters& store) const;
};
