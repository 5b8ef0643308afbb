#pragma once

#include "core/qveltrahelper.h"

#include <QString>

// The DICOM object among the tool's outputs ("/OutD 1"). The DICOM library is
// loaded from the base directory only here, only when the object is asked for:
// a run without it never loads DCMTK.
namespace DicomOutput {

// Writes the object of the processed 16-bit image (the pixels of the 16-bit
// output) to targetPath. quarterTurns is the turn clockwise the pixels were
// given (/Rotate): the object's orientation follows it. code is the /OutD
// value; only 1 is known. Empty on success, else why not.
QString write(const quint16* pixels, int width, int height, const QVeltraSectionMap& sidecar,
              const QString& acquisitionUuid, const QString& targetPath, int quarterTurns, int code = 1);

} // namespace DicomOutput
