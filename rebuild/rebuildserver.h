#pragma once

#include "grayimage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdio>
#include <functional>

// The tool as the module's rebuild worker (KRIXRbld --serve): started once,
// ahead of the first image, it takes one job per image on its standard input
// and answers each on its standard output, so that no image waits for a
// program to start. A job is the argument list a run of its own would get; the
// answer is what that run would have told: its exit code and its lines. The
// files written are those of such a run, byte for byte.
//
// On the pipe (Platform::readFrame/writeFrame), JSON objects:
//   first, from the tool:  {"serving": 1}
//   to the tool:           {"id": <number>, "arguments": [<text>...]}
//   from the tool:         {"id": <number>, "exit": <code>, "lines": [<text>...]}
// Jobs run one after the other, in the order they came. The end of the input
// ends the tool once every job given has been answered.
namespace RebuildServer {

constexpr const char* serveSwitch = "--serve";

struct Thumbnail
{
    GrayImage8 image;
    int longestSide = 0;
    int x = -1;
    int y = -1;
    bool hasAnchor = false;
};

struct Answer
{
    int exitCode = 0;
    QStringList lines;
    // Null when nothing is to be shown.
    Thumbnail thumbnail;
};

// One job, as a run of its own with these arguments would do it. The
// thumbnail is asked for when `display` (there is a screen to show it on);
// `showProblem`, when not empty, is why it cannot be shown, told as that run
// tells it.
Answer runJob(const QStringList& arguments, bool display, const QString& showProblem);

typedef std::function<void(const Thumbnail& thumbnail)> ThumbnailSink;

// Reads jobs from `in` until its end and answers each on `out`. Returns 0 at
// the end of the input, 1 when the input held something that is no job.
int serve(std::FILE* in, std::FILE* out, bool display, const QString& showProblem, const ThumbnailSink& show);

} // namespace RebuildServer
