#include "core/logbuffer.h"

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
    m_lines.append(line);
    emit lineAdded(line, channel);
    // Dropping in blocks keeps the cost of the front erase rare.
    while (m_lines.size() > MemoryLimit)
        m_lines.erase(m_lines.begin(), m_lines.begin() + MemoryTrim);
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
    for (const QString& line : m_lines)
        out << line << "\r\n";
    out.flush();
    file.close();
    return true;
}
