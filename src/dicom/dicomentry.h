#pragma once

// The entry table of the DICOM library, in plain C so that a caller needs
// nothing of DCMTK to use it: the library is loaded at run time with QLibrary
// (dicomloader.h) and its one exported function returns this table.
// Texts are UTF-8. Each call fills error (up to errorSize bytes, always
// terminated) when it fails.

#include <stdint.h>

extern "C" {

struct KrixDicomPeer
{
    const char* callingAeTitle;  // the module's own AE title
    const char* calledAeTitle;   // the PACS's AE title
    const char* host;
    int port;
    int connectTimeoutSeconds;
    int dimseTimeoutSeconds;     // waiting for each answer of the peer
};

enum KrixDicomResult {
    KrixDicomOk = 0,
    KrixDicomFailed = 1,         // worth another try later (network, peer busy, peer refused)
    KrixDicomBadInput = 2,       // the object or the arguments themselves are wrong
};

struct KrixDicomEntries
{
    int version; // krixDicomVersion

    // Writes the intra-oral object for one acquisition to targetPath (a fresh
    // temporary file beside it, renamed over the name). sidecarIni is the
    // acquisition's sidecar as INI text, acquisitionUuid its base name; the
    // pixels are width × height values, row after row.
    int (*writeObject)(const char* sidecarIni, const char* acquisitionUuid, const uint16_t* pixels, int width,
                       int height, const char* targetPath, char* error, int errorSize);
    // C-ECHO: whether the peer accepts an association and answers.
    int (*echo)(const KrixDicomPeer* peer, char* error, int errorSize);
    // C-STORE of one object file; KrixDicomOk only when the peer acknowledged
    // the object with a success status.
    int (*store)(const KrixDicomPeer* peer, const char* filePath, char* error, int errorSize);
};

enum { krixDicomVersion = 1 };

typedef const KrixDicomEntries* (*KrixDicomEntryFunction)(void);

// The exported function's name.
#define KRIX_DICOM_ENTRY "krixDicomEntries"

}
