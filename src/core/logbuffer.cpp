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
    m_lines.push_back(line.toUtf8());
    emit lineAdded(line, channel);
    // Dropping in blocks keeps the cost of the front erase rare.
    while (m_lines.size() > size_t(MemoryLimit))
        m_lines.erase(m_lines.begin(), m_lines.begin() + MemoryTrim);
}

QStringList LogBuffer::lines() const
{
    QStringList result;
    result.reserve(int(m_lines.size()));
    for (const QByteArray& line : m_lines)
        result.append(QString::fromUtf8(line));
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
    for (const QByteArray& line : m_lines)
        out << QString::fromUtf8(line) << "\r\n";
    out.flush();
    file.close();
    return true;
}
