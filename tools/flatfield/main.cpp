// krix-flatfield: makes a sensor's flat-field calibration from acquisitions
// taken without an object in the beam. Each sidecar (NFT) gives its raw image
// as a uniform exposure and its dark image, when it names one, as a dark image.
// The images are averaged and checked (level, saturation, evenness, dead
// pixels); a calibration that passes is written as "ffc.tif" with its record
// "ffc.ini" into the calibration folder, each file replaced at once.

#include "core/flatfield.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QStringList>

#include <cstdio>

namespace {

enum ExitCode { Success = 0, BadArguments = 1, InputUnreadable = 2, ChecksFailed = 3, WriteFailed = 4 };

int usage()
{
    std::fprintf(stderr,
                 "usage: krix-flatfield --folder CALIBRATION_FOLDER SIDECAR.NFT...\n"
                 "Averages the raw images (less their dark images) of at least %d acquisitions taken\n"
                 "without an object in the beam, checks them and writes ffc.tif and ffc.ini into the\n"
                 "folder (the sensor type's calibration folder, VELTRA/KRIX/<type> in the user's data\n"
                 "folder). Exit codes: 0 written, 1 bad arguments, 2 an image unreadable, 3 checks\n"
                 "failed, 4 not written.\n",
                 FlatFieldCalibration::minimumExposures);
    return BadArguments;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QStringList arguments = application.arguments().mid(1);
    QString folder;
    QStringList sidecars;
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--folder") && i + 1 < arguments.size())
            folder = arguments[++i];
        else if (arguments[i] == QLatin1String("--help") || arguments[i].startsWith(QLatin1String("--")))
            return usage();
        else
            sidecars << arguments[i];
    }
    if (folder.isEmpty() || sidecars.isEmpty())
        return usage();

    FlatFieldCalibration calibration;
    for (const QString& sidecar : sidecars) {
        QString error;
        if (!calibration.addAcquisition(sidecar, &error)) {
            std::fprintf(stderr, "krix-flatfield: error: %s\n", qUtf8Printable(error));
            return InputUnreadable;
        }
    }
    const FlatFieldCalibration::Result result = calibration.compute();
    std::printf("%s\n", qUtf8Printable(result.summary()));
    if (!result.usable()) {
        for (const QString& problem : result.problems)
            std::fprintf(stderr, "krix-flatfield: error: %s\n", qUtf8Printable(problem));
        return ChecksFailed;
    }
    QString error;
    if (!FlatFieldCalibration::write(result, folder, QDateTime::currentDateTimeUtc(), &error)) {
        std::fprintf(stderr, "krix-flatfield: error: %s\n", qUtf8Printable(error));
        return WriteFailed;
    }
    std::printf("written: %s/ffc.tif\n", qUtf8Printable(folder));
    return Success;
}
