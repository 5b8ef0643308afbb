// krix-flatfield: makes a sensor's flat-field calibration, "ffc.tif" with its
// record "ffc.ini", written into the calibration folder, each file replaced at
// once. The images are averaged and checked (level, saturation, evenness,
// dead pixels); nothing is written unless they pass.
//
// Two ways to get the images:
//  - from acquisitions taken before without an object in the beam: each
//    sidecar (NFT) gives its raw image as a uniform exposure and its dark
//    image, when it names one, as a dark image. As for the rebuild tool, an
//    image is the file of that name beside the sidecar, whatever folder the
//    sidecar names: a plain file, never a link, a pipe or a device;
//  - with --acquire, from the sensor itself: the driver library is loaded and
//    its units driven through the module's working cycle; the dark images are
//    read out without an exposure, then the technician makes the uniform
//    exposures. The images stay in memory.

#include "acquisition/flatfieldcapture.h"
#include "acquisition/sensorsession.h"
#include "config/qveltranev5uparameters.h"
#include "core/flatfield.h"
#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "core/rebuildarguments.h"
#include "core/sidecarkeys.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>

#include <csignal>
#include <cstdio>

namespace {

enum ExitCode {
    Success = 0,
    BadArguments = 1,
    InputUnreadable = 2,
    ChecksFailed = 3,
    WriteFailed = 4,
    NoSensor = 5,
    SensorFault = 6,
    Interrupted = 7,
};

int usage()
{
    std::fprintf(stderr,
                 "usage: krix-flatfield --folder CALIBRATION_FOLDER SIDECAR.NFT...\n"
                 "       krix-flatfield --acquire N [--dark M] [--driver LIBRARY] --folder CALIBRATION_FOLDER\n"
                 "The first form averages the raw images (less their dark images) of at least %d\n"
                 "acquisitions taken without an object in the beam. The second takes M dark images (no\n"
                 "exposure; M defaults to N) and then N uniform exposures (%d to %d) with the connected\n"
                 "sensor, through the driver library (default: VeltraXRayHardware beside the module).\n"
                 "Both check the images and write ffc.tif and ffc.ini into the folder (the sensor type's\n"
                 "calibration folder, VELTRA/KRIX/<type> in the user's data folder); nothing is written\n"
                 "when a check fails.\n"
                 "Exit codes: 0 written, 1 bad arguments, 2 an image unreadable, 3 checks failed,\n"
                 "4 not written, 5 no sensor, 6 sensor fault, 7 interrupted.\n",
                 FlatFieldCalibration::minimumExposures, FlatFieldCapture::kMinimumExposures,
                 FlatFieldCapture::kMaximumImages);
    return BadArguments;
}

void error(const QString& text)
{
    std::fprintf(stderr, "krix-flatfield: error: %s\n", qUtf8Printable(text));
}

int writeCalibration(const FlatFieldCalibration::Result& result, const QString& folder)
{
    std::printf("%s\n", qUtf8Printable(result.summary()));
    if (!result.usable()) {
        for (const QString& problem : result.problems)
            error(problem);
        error(QStringLiteral("nothing was written"));
        return ChecksFailed;
    }
    QString why;
    if (!FlatFieldCalibration::write(result, folder, QDateTime::currentDateTimeUtc(), &why)) {
        error(why);
        return WriteFailed;
    }
    std::printf("written: %s/ffc.tif\n", qUtf8Printable(folder));
    return Success;
}

int fromFiles(const QStringList& sidecars, const QString& folder)
{
    FlatFieldCalibration calibration;
    for (const QString& sidecar : sidecars) {
        QString why;
        if (!calibration.addAcquisition(sidecar, &why)) {
            error(why);
            return InputUnreadable;
        }
    }
    return writeCalibration(calibration.compute(), folder);
}

// Ctrl-C (or a service stop) ends the capture; nothing is written then.
volatile std::sig_atomic_t s_interrupted = 0;
void onSignal(int)
{
    s_interrupted = 1;
}

int acquire(int exposures, int darks, const QString& driver, const QString& folder)
{
    // The driver library: the module's own, or the one named; driven by the
    // module's own sensor session.
    QVeltraNEV5UParameters* store = QVeltraNEV5UParameters::instance();
    SensorSession session(*store);
    const QString fileName = driver.isEmpty() ? QStringLiteral("VeltraXRayHardware") : QFileInfo(driver).fileName();
    const QDir base = driver.isEmpty() ? QVeltraHelper::baseDirectory() : QFileInfo(driver).absoluteDir();
    session.setLibrary(base, fileName);
    QString loadProblem;
    QObject::connect(&session, &SensorSession::logLine, &session, [&loadProblem](const QString& line) {
        // The units' lines, and why the library cannot be used.
        if (line.startsWith(QLatin1String("[bold,red]")))
            loadProblem = line.mid(10);
        else if (!line.startsWith(QLatin1String("loading of ")))
            std::printf("%s\n", qUtf8Printable(line));
    });
    if (session.loadUnits() == 0) {
        if (!loadProblem.isEmpty())
            error(QStringLiteral("no sensor: the driver library %1 cannot be used: %2")
                      .arg(base.filePath(fileName), loadProblem));
        else
            error(QStringLiteral("no sensor is connected"));
        return NoSensor;
    }

    FlatFieldCapture capture(*store);
    session.attachCapture(&capture);
    QObject::connect(&capture, &FlatFieldCapture::progressed, &capture, [&capture, darks] {
        // One line per image taken, and one when the technician is to expose.
        static int lastCount = 0;
        static bool lastWaiting = false;
        const bool exposures = capture.phase() == FlatFieldCapture::Phase::Exposures
            || capture.phase() == FlatFieldCapture::Phase::Done;
        const int count = exposures ? darks + capture.taken() : capture.taken();
        if (count != lastCount && count > 0) {
            if (count <= darks)
                std::printf("dark image %d of %d taken\n", count, darks);
            else
                std::printf("uniform exposure %d of %d taken\n", count - darks, capture.wanted());
        }
        if (exposures && capture.waitingForExposure() && !lastWaiting)
            std::printf("uniform exposure %d of %d: expose the sensor now, evenly, without an object\n",
                        capture.taken() + 1, capture.wanted());
        lastCount = count;
        lastWaiting = capture.waitingForExposure();
        std::fflush(stdout);
    });
    QObject::connect(&capture, &FlatFieldCapture::finished, QCoreApplication::instance(), &QCoreApplication::quit,
                     Qt::QueuedConnection);
    QTimer interrupt;
    interrupt.setInterval(100);
    QObject::connect(&interrupt, &QTimer::timeout, &capture, [&capture] {
        if (s_interrupted)
            capture.cancel();
    });
    interrupt.start();
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Freshly loaded units are flashed first, as at the module's start.
    capture.start(darks, exposures, Flashing);
    QCoreApplication::exec();
    int code = Success;
    switch (capture.phase()) {
    case FlatFieldCapture::Phase::Done:
        code = writeCalibration(capture.result(), folder);
        break;
    case FlatFieldCapture::Phase::Failed:
        error(capture.failureText());
        error(QStringLiteral("nothing was written"));
        code = capture.failure() == FlatFieldCapture::Failure::NoSensor ? NoSensor : SensorFault;
        break;
    default:
        error(QStringLiteral("interrupted; nothing was written"));
        code = Interrupted;
        break;
    }
    // The units are released; the library stays loaded until the process ends.
    session.end();
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("VELTRA"));
    QCoreApplication::setApplicationName(QStringLiteral("KRIX"));
    const QStringList arguments = application.arguments().mid(1);
    QString folder;
    QString driver;
    QStringList sidecars;
    int exposures = 0;
    int darks = -1;
    auto number = [](const QString& text, int* value) {
        bool ok = false;
        *value = text.toInt(&ok);
        return ok;
    };
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (argument == QLatin1String("--folder") && hasValue)
            folder = arguments[++i];
        else if (argument == QLatin1String("--driver") && hasValue)
            driver = arguments[++i];
        else if (argument == QLatin1String("--acquire") && hasValue) {
            if (!number(arguments[++i], &exposures))
                return usage();
        } else if (argument == QLatin1String("--dark") && hasValue) {
            if (!number(arguments[++i], &darks))
                return usage();
        } else if (argument.startsWith(QLatin1String("--")))
            return usage();
        else
            sidecars << argument;
    }
    if (folder.isEmpty())
        return usage();
    if (exposures == 0) {
        if (sidecars.isEmpty() || darks >= 0 || !driver.isEmpty())
            return usage();
        return fromFiles(sidecars, folder);
    }
    if (darks < 0)
        darks = exposures;
    if (!sidecars.isEmpty() || exposures < FlatFieldCapture::kMinimumExposures
        || exposures > FlatFieldCapture::kMaximumImages || darks < 1 || darks > FlatFieldCapture::kMaximumImages)
        return usage();
    return acquire(exposures, darks, driver, folder);
}
