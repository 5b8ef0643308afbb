#pragma once

#include "dicom/dicomentry.h"

#include <QString>

// C-ECHO and C-STORE towards one peer, with bounded waits everywhere. One
// association per call.
namespace DicomNetwork {

// KrixDicomOk, or a KrixDicomResult with *error saying why in the library's
// own words; *answer says how far the exchange got and what the peer said.
int echo(const KrixDicomPeer& peer, KrixDicomAnswer* answer, QString* error);
int store(const KrixDicomPeer& peer, const QString& filePath, KrixDicomAnswer* answer, QString* error);

} // namespace DicomNetwork
