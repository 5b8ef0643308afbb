#pragma once

#include <QString>

#include "core/hostmode.h"

// What the host's command line decided for this run, as far as the setup
// dialog cares: in its own modes the host owns the image settings, the image
// folder and the output formats, and a language it passes is not the user's
// to change.
struct SetupRunValues
{
    int hostMode = HostModes::Normal; // 0 normal, 1 imaging, 2 TWAIN
    QString imagePathOverride;
    QString languageOverride;

    bool isImagingHost() const { return hostMode == HostModes::Imaging; }
    bool isTwainHost() const { return hostMode == HostModes::Twain; }
    // Imaging or TWAIN: the host names the folder and the formats it reads.
    bool isHostDriven() const { return isImagingHost() || isTwainHost(); }
};
