#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include "acquisition/acquisitionwriter.h"

// An exposure is a dose given to a patient: an image that the image folder
// cannot take (a full disk, a folder gone or read-only) is never thrown away.
// It is kept with its complete sidecar in a recovery folder of the user's own
// data folder, and its set is completed in the image folder it was meant for
// once that folder takes files again: raw image, dark image and NFT under the
// same base name, after which the caller starts the rebuild tool for it.
class AcquisitionRecovery
{
public:
    // "VELTRA/KRIX/Recovery" in the user's generic data location (beside KRIX.log).
    static QString defaultFolder();

    explicit AcquisitionRecovery(const QString& folder = defaultFolder());

    QString folder() const { return m_folder; }

    struct Kept
    {
        bool ok = false;
        QString nftPath;       // the kept sidecar
        QString logLine;       // for KRIX.log, whatever happened
        QString message;       // for the user, beside the folder's problem
    };
    // Keeps an acquisition the writer could not store in imageFolder. The
    // sections are the writer's (patient, practitioner, time of the exposure);
    // orientation is the rotation the rebuild tool is to apply.
    Kept keep(const AcquisitionWriter::Result& result, const QImage& image, const QImage& black,
              const QString& imageFolder, int orientation) const;

    struct Completed
    {
        QString nftPath;       // in the image folder
        QString sensorType;
        int orientation = 0;
    };
    struct Outcome
    {
        QList<Completed> completed;
        QStringList logLines;  // one for each set completed or failing again
        int pending = 0;       // sets still waiting
    };
    // Tries every kept set whose image folder exists; a set whose folder still
    // fails stays kept (nothing of it is left in the image folder).
    Outcome completePending() const;

private:
    QString m_folder;
};
