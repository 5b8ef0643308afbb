/*
 * Runs rebuild jobs for the module, one call at a time through runJob or as a stream through
 * serve. serve first announces itself with a serving frame. It then reads one framed JSON job at a
 * time, turns its arguments array into a string list and hands it to runJob. runJob parses the
 * options, runs a RebuildJob whose output lines are appended to the answer, and attaches the
 * display image only when the job produced output, asked for a picture and the picture can be
 * shown. serve writes each reply before passing any thumbnail to the sink, so a reply never waits
 * for a picture.
 */
#include "rebuildserver.h"

#include "platform/framedpipe.h"
#include "rebuildjob.h"
#include "rebuildoptions.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <cstdlib>

namespace RebuildServer {

namespace {

constexpr int kThumbnailSide = 192;
constexpr int kPreviewSide = 512;

// For the module's own tests only: a worker that fails on one named sidecar
// (KRIX_REBUILD_WORKER_FAULT=abort:<file name> or stall:<file name>), the way
// a decoder that crashes or never returns would. Unset, nothing changes.
void plantedFault(const QString& nftPath)
{
    // Read once per process through the static; a later change to the environment is not seen.
    static const QString fault = qEnvironmentVariable("KRIX_REBUILD_WORKER_FAULT");
    if (fault.isEmpty() || nftPath.isEmpty())
        return;
    const QString name = QFileInfo(nftPath).fileName();
    if (fault == QLatin1String("abort:") + name)
        std::abort();
    if (fault == QLatin1String("stall:") + name) {
        for (;;)
            QThread::sleep(3600);
    }
}

} // namespace

Answer runJob(const QStringList& arguments, bool display, const QString& showProblem)
{
    Answer answer;
    QStringList warnings;
    // Parse warnings come first in the answer, ahead of any line the job itself emits.
    const RebuildOptions options = RebuildOptions::parse(arguments, &warnings);
    for (const QString& warning : qAsConst(warnings))
        answer.lines << QStringLiteral("KRIXRbld: warning: ") + warning;
    // Called after parsing and before the job runs, so a planted abort or stall hits only the job
    // whose sidecar carries that name.
    plantedFault(options.nftPath);
    RebuildJob job(options, [&answer](const QString& line) { answer.lines << line; });
    const RebuildJob::ExitCode code = job.run();
    answer.exitCode = code;

    // OutputFailed is treated like Success here, so a job whose output step failed can still offer
    // its image.
    const bool produced = code == RebuildJob::Success || code == RebuildJob::OutputFailed;
    const bool wanted = options.thumbnailRequested() || options.preview;
    if (produced && wanted && display && !job.displayImage().isNull()) {
        // A non-empty showProblem turns the picture into a warning line; the image stays in the
        // job and the answer's thumbnail stays null, so nothing is passed to the sink.
        if (!showProblem.isEmpty()) {
            answer.lines << QStringLiteral("KRIXRbld: warning: the thumbnail cannot be shown: ") + showProblem;
        } else {
            answer.thumbnail.image = job.takeDisplayImage();
            // Preview wins over thumbnail: with both requested the side is 512, with only a
            // thumbnail it is 192.
            answer.thumbnail.longestSide = options.preview ? kPreviewSide : kThumbnailSide;
            answer.thumbnail.x = options.thumbnailX;
            answer.thumbnail.y = options.thumbnailY;
            // A preview alone has no anchor and is centred on the primary screen.
            answer.thumbnail.hasAnchor = options.thumbnailRequested();
        }
    }
    return answer;
}

int serve(std::FILE* in, std::FILE* out, bool display, const QString& showProblem, const ThumbnailSink& show)
{
    // Told first: the module knows then that this tool serves.
    Platform::writeFrame(out, QJsonDocument(QJsonObject{{QStringLiteral("serving"), 1}}).toJson(QJsonDocument::Compact));
    QByteArray payload;
    while (Platform::readFrame(in, &payload)) {
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(payload, &error);
        const QJsonObject job = document.object();
        const QJsonValue id = job.value(QStringLiteral("id"));
        // Any malformed frame ends serving with 1 at once: bad JSON, an id that is not a number,
        // or arguments that are not an array. A document that is not an object yields an empty
        // object and so fails the id check.
        if (error.error != QJsonParseError::NoError || !id.isDouble() || !job.value(QStringLiteral("arguments")).isArray())
            return 1;
        QStringList arguments;
        for (const QJsonValue& value : job.value(QStringLiteral("arguments")).toArray())
            arguments << value.toString();

        Answer answer = runJob(arguments, display, showProblem);
        // Answered before the picture shows: the files are all written.
        const QJsonObject reply{{QStringLiteral("id"), id},
                                {QStringLiteral("exit"), answer.exitCode},
                                {QStringLiteral("lines"), QJsonArray::fromStringList(answer.lines)}};
        // The module may have gone; the remaining jobs are done all the same.
        Platform::writeFrame(out, QJsonDocument(reply).toJson(QJsonDocument::Compact));
        if (!answer.thumbnail.image.isNull() && show)
            show(answer.thumbnail);
    }
    // A readFrame failure at end of file gives 0; a failure for any other reason, such as a read
    // error, gives 1.
    return std::feof(in) ? 0 : 1;
}

} // namespace RebuildServer
