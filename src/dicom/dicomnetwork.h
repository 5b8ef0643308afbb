#pragma once

#include "dicom/dicomentry.h"

#include <QString>

// C-ECHO and C-STORE towards one peer, with bounded waits everywhere.
namespace DicomNetwork {

// KrixDicomOk, or a KrixDicomResult with *error saying why.
int echo(const KrixDicomPeer& peer, QString* error);
int store(const KrixDicomPeer& peer, const QString& filePath, QString* error);

} // namespace DicomNetwork
