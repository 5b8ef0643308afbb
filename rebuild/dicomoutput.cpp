/*
 * Writes the DICOM object of a processed image through the DICOM library, which is loaded on
 * request from the base directory. The sidecar sections are copied, given the normalised quarter
 * turn, turned into INI text and handed with the pixels and target path to the library's writer,
 * whose reason text becomes the error.
 */
#include "dicomoutput.h"

#include "core/sidecarkeys.h"
#include "dicom/dicomloader.h"

#include <QFile>

namespace DicomOutput {

QString write(const quint16* pixels, int width, int height, const QVeltraSectionMap& sidecar,
              const QString& acquisitionUuid, const QString& targetPath, int quarterTurns, int code)
{
    if (code != 1)
        return QStringLiteral("/OutD %1 is not a known code").arg(code);
    QString error;
    const KrixDicomEntries* dicom = DicomLoader::load(QVeltraHelper::baseDirectory(), &error);
    if (!dicom)
        return QStringLiteral("the DICOM library cannot be loaded (%1)").arg(error);
    // The library reads the sidecar's text only: the turn travels in it, over
    // whatever a sidecar brought under that key.
    QVeltraSectionMap sections = sidecar;
    // Normalised into 0..3 even for negative turns: -1 gives ((-1 % 4) + 4) % 4 = 3, and 5 gives
    // 1.
    sections[Sidecar::Acquisition].insert(Sidecar::QuarterTurns, ((quarterTurns % 4) + 4) % 4);
    char reason[1024] = {};
    const int result = dicom->writeObject(QVeltraHelper::writeIni(sections).toUtf8().constData(),
                                          acquisitionUuid.toUtf8().constData(), pixels, width, height,
                                          targetPath.toUtf8().constData(), reason, int(sizeof reason));
    return result == KrixDicomOk ? QString() : QString::fromUtf8(reason);
}

} // namespace DicomOutput
