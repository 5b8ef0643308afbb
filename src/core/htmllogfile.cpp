#include "core/htmllogfile.h"

#include <QDate>
#include <QDir>
#include <QLocale>
#include <QStandardPaths>

#include "core/logbuffer.h"
#include "core/logline.h"

namespace {

const char* const htmlHeader[] = {
    "<!DOCTYPE html>",
    "<html>",
    "<head>",
    "<style>",
    "table, th, td {",
    "  border: 1px solid black;",
    "  border-collapse: collapse;",
    "  font-family: Arial, Helvetica, sans-serif;",
    "}",
    "  th {background-color: #808080; color: white;}",
    "  tr:nth-child(even) {background-color: #c0c0c0;}",
    "  tr:nth-child(odd) {background-color: #d5d5d5;}",
    "</style>",
    "</head>",
    "<table>",
    "<thead>",
    "<tr>",
    "<th>Date time</th>",
    "<th>Information</th>",
    "</tr>",
    "</thead>",
    "<tbody>",
};

// Enters `name` below `dir`, creating it when needed; stays put when neither works.
void enterFolder(QDir& dir, const QString& name)
{
    if (!dir.cd(name)) {
        dir.mkdir(name);
        dir.cd(name);
    }
}

} // namespace

QString HtmlLogFile::defaultFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    QDir dir(base);
    dir.mkpath(base);
    enterFolder(dir, QStringLiteral("VELTRA"));
    enterFolder(dir, QStringLiteral("KRIX"));
    return dir.absolutePath();
}

HtmlLogFile::HtmlLogFile(const LogBuffer& buffer, QObject* parent)
    : QObject(parent)
{
    connect(&buffer, &LogBuffer::lineAdded, this, &HtmlLogFile::writeLine);
}

HtmlLogFile::~HtmlLogFile()
{
    close();
}

void HtmlLogFile::open(const QString& path)
{
    // A second call starts a fresh file rather than leaking the open one.
    close();
    m_file.reset(new QFile(path));
    // Every start begins a new file; the result is not checked (see above).
    m_file->open(QIODevice::ReadWrite | QIODevice::Truncate);
    m_stream.reset(new QTextStream(m_file.data()));

    QTextStream& out = *m_stream;
    for (const char* text : htmlHeader)
        out << text << '\n';
    const QDate today = QDate::currentDate();
    const QLocale locale = QLocale::system();
    out << "<tr>\n<td><b>" << locale.toString(today, QStringLiteral("dd.MM.yyyy")) << "</b></td>\n";
    out << "<td><b>" << locale.toString(today, QStringLiteral("dddd dd MMMM yyyy")) << "</b></td></tr>\n";
}

void HtmlLogFile::close()
{
    if (m_stream) {
        *m_stream << "</table>\n"
                  << "</tbody>\n"
                  << "</html>";
        m_stream->flush();
        m_stream.reset();
    }
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
}

void HtmlLogFile::writeLine(const QString& line)
{
    if (!m_stream)
        return;
    const QString row = LogLineFormat::htmlRow(line, m_level);
    // Not flushed line by line: the stream writes when its buffer fills and on close.
    if (!row.isEmpty())
        *m_stream << row;
}
