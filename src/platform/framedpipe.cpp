/*
 * Splits a byte stream into frames (a decimal length, a line feed, then the payload) and builds
 * such frames. FrameReader gathers bytes as they arrive and moves each complete payload into a
 * queue that take() empties. Once it meets a bad header it stays broken and drops everything.
 * readFrame and writeFrame do the same job, blocking, on a stdio stream.
 */
#include "platform/framedpipe.h"

namespace Platform {

namespace {

// At most this many digits: enough for maxFrameBytes.
constexpr int kMaxDigits = 9;

} // namespace

void FrameReader::append(const QByteArray& bytes)
{
    if (m_broken)
        return;
    m_buffer.append(bytes);
    for (;;) {
        const int newline = m_buffer.indexOf('\n');
        if (newline < 0) {
            // With no line feed in the first nine bytes, the header can never become valid.
            if (m_buffer.size() > kMaxDigits)
                m_broken = true;
            break;
        }
        // A header must be one to nine digits; an empty line or any other character is refused.
        bool ok = newline > 0 && newline <= kMaxDigits;
        for (int i = 0; ok && i < newline; ++i)
            ok = m_buffer.at(i) >= '0' && m_buffer.at(i) <= '9';
        const qint64 length = ok ? m_buffer.left(newline).toLongLong(&ok) : -1;
        if (!ok || length > maxFrameBytes) {
            m_broken = true;
            break;
        }
        // When the payload is not all here yet, the header stays buffered until more bytes arrive:
        // "3\nab" waits, while "3\nabc" yields "abc".
        if (m_buffer.size() - newline - 1 < length)
            break;
        m_frames << m_buffer.mid(newline + 1, int(length));
        m_buffer.remove(0, newline + 1 + int(length));
    }
    if (m_broken)
        m_buffer.clear();
}

QList<QByteArray> FrameReader::take()
{
    QList<QByteArray> frames;
    frames.swap(m_frames);
    return frames;
}

QByteArray frame(const QByteArray& payload)
{
    return QByteArray::number(payload.size()) + '\n' + payload;
}

bool readFrame(std::FILE* in, QByteArray* payload)
{
    QByteArray digits;
    for (;;) {
        const int c = std::fgetc(in);
        if (c == EOF)
            return false;
        if (c == '\n')
            break;
        if (c < '0' || c > '9' || digits.size() >= kMaxDigits)
            return false;
        digits.append(char(c));
    }
    bool ok = false;
    const qint64 length = digits.toLongLong(&ok);
    if (!ok || length > FrameReader::maxFrameBytes)
        return false;
    payload->resize(int(length));
    return length == 0 || std::fread(payload->data(), 1, size_t(length), in) == size_t(length);
}

bool writeFrame(std::FILE* out, const QByteArray& payload)
{
    const QByteArray bytes = frame(payload);
    return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out) == size_t(bytes.size())
           && std::fflush(out) == 0;
}

} // namespace Platform
