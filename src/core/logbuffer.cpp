#include "core/logbuffer.h"

#include <QDataStream>
#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include "core/logline.h"

LogBuffer::LogBuffer(QObject* parent)
    : QObject(parent)
{
}

void LogBuffer::addLine(const QString& line)
{
    add(line, Channel::Standard);
}

void LogBuffer::addAdvancedLine(const QString& line)
{
    // Advanced lines arrive far more often than standard ones and are bounded the
    // same way, whether or not anyone shows them.
    add(LogLineFormat::markAdvanced(line), Channel::Advanced);
}

void LogBuffer::add(const QString& line, Channel channel)
{
    m_recent.append(line);
    if (m_recent.size() == BlockLines)
        packRecent();
    emit lineAdded(line, channel);
    // Dropping in blocks keeps the cost of the front erase rare.
    while (lineCount() > MemoryLimit)
        m_blocks.erase(m_blocks.begin(), m_blocks.begin() + MemoryTrim / BlockLines);
}

void LogBuffer::packRecent()
{
    // Each line as its length and its UTF-16 code units: any line comes back
    // exactly as it went in, line breaks and unpaired surrogates included.
    QByteArray packed;
    QDataStream out(&packed, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    for (const QString& line : qAsConst(m_recent))
        out << line;
    m_blocks.push_back(qCompress(packed, 1));
    m_recent.clear();
}

QStringList LogBuffer::lines() const
{
    QStringList result;
    result.reserve(lineCount());
    for (const QByteArray& block : m_blocks) {
        const QByteArray packed = qUncompress(block);
        QDataStream in(packed);
        in.setVersion(QDataStream::Qt_5_15);
        for (int i = 0; i < BlockLines; ++i) {
            QString line;
            in >> line;
            result.append(line);
        }
    }
    result += m_recent;
    return result;
}

bool LogBuffer::writeDump(const QString& path) const
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    QTextStream out(&file);
    // Little-endian with a byte-order mark, the same bytes on every platform.
    out.setCodec(QTextCodec::codecForName("UTF-16LE"));
    out.setGenerateByteOrderMark(true);
    for (const QString& line : lines())
        out << line << "\r\n";
    out.flush();
    file.close();
    return true;
}
