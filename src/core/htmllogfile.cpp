#include "core/htmllogfile.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include "core/logbuffer.h"
#include "core/logline.h"

namespace {

const char* const htmlHeader[] = {
    "<!DOCTYPE html>",
    "<html>",
    "<head>",
    "<meta charset=\"utf-8\">",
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

// Closes what the header opened, innermost first.
const QByteArray fileEnd("</tbody>\n</table>\n</html>\n");

// Enters `name` below `dir`, creating it when needed; stays put when neither works.
void enterFolder(QDir& dir, const QString& name)
{
    if (!dir.cd(name)) {
        dir.mkdir(name);
        dir.cd(name);
    }
}

// A plain file or a link (which a rename moves itself), never a folder.
bool isMovable(const QString& path)
{
    const QFileInfo info(path);
    return info.isSymLink() || info.isFile();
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

QString HtmlLogFile::olderFilePath(const QString& path, int generation)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    QString name = info.completeBaseName() + QLatin1Char('.') + QString::number(generation);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return info.dir().filePath(name);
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
    // A second call ends the open file properly rather than leaking it.
    close();
    m_path = path;
    start(QString());
}

void HtmlLogFile::moveOlderFilesBack()
{
    QFile::remove(olderFilePath(m_path, keptFiles));
    for (int generation = keptFiles - 1; generation >= 1; --generation) {
        const QString from = olderFilePath(m_path, generation);
        if (isMovable(from))
            QFile::rename(from, olderFilePath(m_path, generation + 1));
    }
    if (isMovable(m_path)) {
        const QString previous = olderFilePath(m_path, 1);
        QFile::remove(previous);
        QFile::rename(m_path, previous);
    }
}

void HtmlLogFile::start(const QString& firstRow)
{
    moveOlderFilesBack();
    m_file.reset(new QFile(m_path));
    m_size = 0;
    m_hasRows = false;
    // Unbuffered: every row goes to the system in one write, nothing waits in
    // the program for a crash to lose. A fresh file, never one found in place
    // (that would be a file the move above could not shift, or a planted link).
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        m_file.reset();
        return;
    }

    QByteArray head;
    for (const char* text : htmlHeader)
        head += QByteArray(text) + '\n';
    const QDate today = QDate::currentDate();
    const QLocale locale = QLocale::system();
    head += "<tr>\n<td><b>" + locale.toString(today, QStringLiteral("dd.MM.yyyy")).toUtf8() + "</b></td>\n";
    head += "<td><b>" + locale.toString(today, QStringLiteral("dddd dd MMMM yyyy")).toUtf8() + "</b></td></tr>\n";
    head += firstRow.toUtf8();
    put(head);
}

void HtmlLogFile::close()
{
    if (m_file) {
        put(fileEnd);
        m_file->close();
        m_file.reset();
    }
    m_path.clear();
}

bool HtmlLogFile::put(const QByteArray& bytes)
{
    if (!m_file)
        return false;
    const qint64 written = m_file->write(bytes);
    if (written == bytes.size()) {
        m_size += written;
        return true;
    }
    // A full disk may take part of the row: cut it off again, so that the file
    // ends after a whole row.
    if (written > 0)
        m_file->resize(m_size);
    return false;
}

void HtmlLogFile::writeLine(const QString& line)
{
    if (!m_file)
        return;
    const QString row = LogLineFormat::htmlRow(line, m_level);
    if (row.isEmpty())
        return;
    const QByteArray bytes = row.toUtf8();
    if (m_hasRows && m_size + bytes.size() + fileEnd.size() > m_sizeLimit) {
        // The full file is ended as a whole document and moved back; the run
        // goes on in a fresh one that says where its beginning is.
        put(fileEnd);
        m_file->close();
        m_file.reset();
        const QString continued = QFileInfo(olderFilePath(m_path, 1)).fileName();
        start(LogLineFormat::htmlRow(QStringLiteral("[italic]Continued from %1").arg(continued), 1));
        if (!m_file)
            return;
    }
    if (put(bytes))
        m_hasRows = true;
}
