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
    KrixDicomFailed = 1,         // no usable association (network, peer down, association rejected or
                                 // dropped, no answer): worth another try later, for every object alike
    KrixDicomBadInput = 2,       // the object or the arguments themselves are wrong
    KrixDicomRefused = 3,        // the peer refused this one object (a failure status, or its kind not
                                 // accepted); others may still go through
};

// How far an exchange with the peer got, so that the caller can say in its
// own words (and language) what the peer did.
enum KrixDicomStage {
    KrixDicomNothingSent = 0,      // the arguments or the object were refused before any connection
    KrixDicomNoConnection = 1,     // no connection or no answer to the association request
    KrixDicomRejected = 2,         // the peer rejected the association: reject* say how
    KrixDicomKindNotAccepted = 3,  // the association was accepted, the object's SOP class was not
    KrixDicomDroppedAtFirstData = 4, // accepted, then reset, closed or aborted before the first answer
    KrixDicomNoAnswer = 5,         // the request went out; no answer within the time limit
    KrixDicomAnswered = 6,         // the peer answered with `status`
};

// Why no connection came about (stage KrixDicomNoConnection), or why an
// accepted one ended early (KrixDicomDroppedAtFirstData).
enum KrixDicomConnection {
    KrixDicomConnectionOther = 0,       // none of the below: error holds the library's words
    KrixDicomConnectionRefused = 1,     // nothing listens on the port
    KrixDicomConnectionTimedOut = 2,    // no answer within the time limit
    KrixDicomConnectionReset = 3,       // the peer reset or closed the connection
    KrixDicomConnectionUnknownHost = 4, // the host name does not resolve
    KrixDicomConnectionUnreachable = 5, // no route to the host or its network
    KrixDicomConnectionTls = 6,         // the secured connection failed (reserved: no TLS yet)
};

struct KrixDicomAnswer
{
    int stage;          // KrixDicomStage
    // An association rejected, as the peer sent it: result 1 permanent,
    // 2 transient; source 1 service user, 2 service provider (ACSE),
    // 3 service provider (presentation); reason as numbered within its source.
    int rejectResult;
    int rejectSource;
    int rejectReason;
    int status;         // the status of the peer's answer (stage KrixDicomAnswered)
    int connection;     // KrixDicomConnection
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
    // C-ECHO: whether the peer accepts an association and answers. answer
    // (may be null) says how far it got; error holds the library's own words.
    int (*echo)(const KrixDicomPeer* peer, KrixDicomAnswer* answer, char* error, int errorSize);
    // C-STORE of one object file; KrixDicomOk only when the peer acknowledged
    // the object with a success status.
    int (*store)(const KrixDicomPeer* peer, const char* filePath, KrixDicomAnswer* answer, char* error,
                 int errorSize);
};

// 2: echo and store say what the peer answered (KrixDicomAnswer), and a
// refused object is told apart from a peer that cannot be reached.
// 3: the answer says why a connection failed (KrixDicomAnswer::connection).
enum { krixDicomVersion = 3 };

typedef const KrixDicomEntries* (*KrixDicomEntryFunction)(void);

// The exported function's name.
#define KRIX_DICOM_ENTRY "krixDicomEntries"

}
