/*
 * Gathers every diagnostic line, including those routed through CoreLog, into one LogBuffer. The
 * HTML log file follows that buffer, and the buffer can be dumped beside it. Each line also
 * records which channel has been used.
 */
#include "core/modulelog.h"

#include <QDir>

#include "core/corelog.h"

ModuleLog::ModuleLog(QObject* parent) : QObject(parent)
{
    // Lines from below the window (a refused parameter file, the service
    // password's file) come here too.
    CoreLog::setSink(this, [this](const QString& line) { addLine(line); });
}

ModuleLog::~ModuleLog()
{
    // The sink is removed first, so no line from CoreLog reaches this object while it is being
    // destroyed.
    CoreLog::removeSink(this);
    setFileLogging(false);
}

void ModuleLog::addLine(const QString& line)
{
    m_hadStandardLine = true;
    m_buffer.addLine(line);
}

void ModuleLog::addAdvancedLine(const QString& line)
{
    m_hadAdvancedLine = true;
    m_buffer.addAdvancedLine(line);
}

QString ModuleLog::logFolder() const
{
    return m_logFolder.isEmpty() ? defaultLogFolder() : m_logFolder;
}

void ModuleLog::setFileLogging(bool enabled)
{
    if (enabled)
        m_file.open(QDir(logFolder()).filePath(HtmlLogFile::fileName()));
    else
        m_file.close();
}

void ModuleLog::autoSaveWarning()
{
    // The dump's success is not reported to the caller.
    m_buffer.writeDump(QDir(logFolder()).filePath(LogBuffer::warningFileName()));
}
