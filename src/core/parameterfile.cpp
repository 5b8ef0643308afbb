#include "parameterfile.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTextStream>

namespace ParameterFile {

namespace {

QString decode(const QByteArray& bytes, const char* codec)
{
    QByteArray copy = bytes;
    QTextStream stream(&copy, QIODevice::ReadOnly);
    stream.setCodec(codec);
    stream.setAutoDetectUnicode(true);
    QString text = stream.readAll();
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}

} // namespace

QByteArray readBounded(const QString& path, bool* ok)
{
    if (ok)
        *ok = false;
    // Only regular files: opening a pipe would wait for a writer, a device may never end.
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > maxSize)
        return QByteArray();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    // Read in pieces to the end rather than into one buffer of the largest size: a
    // parameter file holds a few kilobytes, and its size may have changed since the
    // check (or be unknown, as for the files of /proc).
    QByteArray bytes;
    bytes.reserve(int(info.size()));
    char piece[64 * 1024];
    for (;;) {
        const qint64 count = file.read(piece, sizeof piece);
        if (count < 0 || bytes.size() + count > maxSize)
            return QByteArray();
        if (count == 0)
            break;
        bytes.append(piece, int(count));
    }
    if (ok)
        *ok = true;
    return bytes;
}

QString decodeUtf8(const QByteArray& bytes)
{
    return decode(bytes, "UTF-8");
}

QString decodeUtf16(const QByteArray& bytes)
{
    // Named explicitly: plain "UTF-16" would follow the byte order of the machine.
    return decode(bytes, "UTF-16LE");
}

QVeltraSectionMap readXml(const QString& path, const QString& rootName)
{
    bool ok = false;
    const QByteArray bytes = readBounded(path, &ok);
    return ok ? QVeltraHelper::readXml(decodeUtf8(bytes), rootName) : QVeltraSectionMap();
}

QVeltraSectionMap readIni(const QString& path)
{
    bool ok = false;
    const QByteArray bytes = readBounded(path, &ok);
    return ok ? QVeltraHelper::readIni(decodeUtf16(bytes)) : QVeltraSectionMap();
}

QVeltraSectionMap readJson(const QString& path)
{
    bool ok = false;
    const QByteArray bytes = readBounded(path, &ok);
    return ok ? QVeltraHelper::readJson(QJsonDocument::fromJson(bytes)) : QVeltraSectionMap();
}

} // namespace ParameterFile
