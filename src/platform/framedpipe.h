#pragma once

#include <QByteArray>
#include <QList>

#include <cstdio>

// Messages over a pipe, one after the other: each is its length in decimal
// digits, a line feed, then that many bytes. Nothing else is ever on the pipe,
// so a reader that meets anything else knows the other side does not speak it.
namespace Platform {

class FrameReader
{
public:
    // Frames above this size are refused: the messages are a few kilobytes.
    static constexpr int maxFrameBytes = 4 * 1024 * 1024;

    // Takes bytes as they come; complete frames are returned by take().
    void append(const QByteArray& bytes);
    // The frames complete so far, in order; they are removed.
    QList<QByteArray> take();
    // The stream held something that is no frame: nothing more is read.
    bool broken() const { return m_broken; }

private:
    QByteArray m_buffer;
    QList<QByteArray> m_frames;
    bool m_broken = false;
};

QByteArray frame(const QByteArray& payload);

// Blocking forms for a program that serves over its standard input and output.
// readFrame: false at the end of the stream or on anything that is no frame.
bool readFrame(std::FILE* in, QByteArray* payload);
// writeFrame: false when the other side has gone.
bool writeFrame(std::FILE* out, const QByteArray& payload);

} // namespace Platform
