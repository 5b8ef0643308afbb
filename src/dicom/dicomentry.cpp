/*
 * Connects the plain C entry table to the Qt-side code. Each entry checks its pointers, converts
 * the UTF-8 arguments, calls DicomObject or DicomNetwork, copies the resulting problem text into
 * the caller's buffer and returns a result code. The one exported function hands out a table with
 * static storage.
 */
#include "dicom/dicomentry.h"

#include "dicom/dicomnetwork.h"
#include "dicom/dicomobject.h"

#include <QByteArray>
#include <QString>

#include <cstring>

namespace {

void copyError(const QString& text, char* error, int errorSize)
{
    if (!error || errorSize <= 0)
        return;
    QByteArray bytes = text.toUtf8();
    // Never end inside a UTF-8 sequence.
    int length = std::min(bytes.size(), errorSize - 1);
    while (length > 0 && length < bytes.size() && (uchar(bytes.at(length)) & 0xC0) == 0x80)
        --length;
    std::memcpy(error, bytes.constData(), size_t(length));
    // An empty problem writes just the terminator, so the buffer is emptied on success as well.
    error[length] = '\0';
}

int writeObject(const char* sidecarIni, const char* acquisitionUuid, const uint16_t* pixels, int width, int height,
                const char* targetPath, char* error, int errorSize)
{
    if (!sidecarIni || !acquisitionUuid || !targetPath) {
        copyError(QStringLiteral("missing argument"), error, errorSize);
        return KrixDicomBadInput;
    }
    const QString problem = DicomObject::write(QVeltraHelper::readIni(QString::fromUtf8(sidecarIni)),
                                               QUuid(QString::fromUtf8(acquisitionUuid)), pixels, width, height,
                                               QString::fromUtf8(targetPath));
    copyError(problem, error, errorSize);
    // The result code rests only on whether DicomObject reported a problem text.
    return problem.isEmpty() ? KrixDicomOk : KrixDicomFailed;
}

int echo(const KrixDicomPeer* peer, KrixDicomAnswer* answer, char* error, int errorSize)
{
    QString problem;
    // Zeroed so that a null peer still hands back stage KrixDicomNothingSent with all other fields
    // 0.
    KrixDicomAnswer own{};
    const int result = peer ? DicomNetwork::echo(*peer, &own, &problem) : int(KrixDicomBadInput);
    // answer is optional; the result is copied out only when the caller gave somewhere to put it.
    if (answer)
        *answer = own;
    copyError(problem, error, errorSize);
    return result;
}

int store(const KrixDicomPeer* peer, const char* filePath, KrixDicomAnswer* answer, char* error, int errorSize)
{
    QString problem;
    KrixDicomAnswer own{};
    const int result = peer && filePath ? DicomNetwork::store(*peer, QString::fromUtf8(filePath), &own, &problem)
                                        : int(KrixDicomBadInput);
    if (answer)
        *answer = own;
    copyError(problem, error, errorSize);
    return result;
}

// The version comes first so that a loader can compare it before using any of the pointers.
const KrixDicomEntries kEntries = {krixDicomVersion, &writeObject, &echo, &store};

} // namespace

// Returns the same table on every call; it lives as long as the library stays loaded.
extern "C" Q_DECL_EXPORT const KrixDicomEntries* krixDicomEntries(void) { return &kEntries; }
