#include "droppedfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QMimeData>

#include "core/parameterfile.h"
#include "core/qveltrahelper.h"

namespace {

const QString kAcquisition = QStringLiteral("ACQUISITION");
const QString kFileBin = QStringLiteral("FileBIN");

DroppedFiles::Result refused(const QString& subject, const char* suffix)
{
    DroppedFiles::Result result;
    result.message = subject + QLatin1String(suffix);
    return result;
}

bool hasFileBin(const QVeltraSectionMap& sections)
{
    return sections.value(kAcquisition).contains(kFileBin);
}

// The last part of a path written on any system: sidecars from Windows hold
// backslashes, which are ordinary characters in a file name elsewhere.
QString bareFileName(const QString& path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

// A read-only file is refused even where the file system would let us open it
// for writing (an administrator on a POSIX system ignores the write bits). The
// "user" bits would tell what we may do, so only the file's own bits are asked.
bool openableForWriting(const QString& path)
{
    const QFileDevice::Permissions writeBits =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (!(QFileInfo(path).permissions() & writeBits))
        return false;
    QFile probe(path);
    // No Truncate, nothing written: the probe leaves the file as it was.
    return probe.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

// Line breaks inside names or values (possible in XML and JSON sidecars) would
// add keys or sections once the map is turned into INI text again.
QString singleLine(QString text)
{
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// So would a JSON key holding '=' (the rest would become the value of a shorter
// key) or starting with '[' (a header: "[ACQUISITION" would start that section
// again and replace the first one, FileBIN included, when the text is read).
QString iniKey(const QString& key)
{
    QString name = singleLine(key);
    name.replace(QLatin1Char('='), QLatin1Char('_'));
    if (name.startsWith(QLatin1Char('[')))
        name[0] = QLatin1Char('_');
    return name;
}

QVeltraSectionMap writableAsIni(const QVeltraSectionMap& sections)
{
    QVeltraSectionMap result;
    for (auto section = sections.constBegin(); section != sections.constEnd(); ++section) {
        // A header without a name is no header to the INI reader: its keys would
        // join the next section, past the removal of the old file names.
        if (section.key().isEmpty())
            continue;
        QVeltraKeyMap keys;
        for (auto key = section->constBegin(); key != section->constEnd(); ++key) {
            const QString value = key->toString();
            if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n')))
                keys.insert(iniKey(key.key()), singleLine(value));
            else
                keys.insert(iniKey(key.key()), key.value());
        }
        result.insert(singleLine(section.key()), keys);
    }
    return result;
}

QImage loadRawImage(const QString& path)
{
    // Only regular files: a device or a pipe behind the name would never end.
    if (!QFileInfo(path).isFile())
        return QImage();
    QImageReader reader(path);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > DroppedFiles::maxImagePixels)
        return QImage();
    return reader.read();
}

} // namespace

bool DroppedFiles::acceptsDrag(const QMimeData* data)
{
    return data && data->hasUrls();
}

DroppedFiles::Result DroppedFiles::check(const QUrl& url)
{
    const QString shown = url.toString();
    if (!url.isLocalFile())
        return refused(shown, " \r\nis not a valid local file.");
    const QString path = url.toLocalFile();
    const QFileInfo sidecar(path);
    if (!sidecar.exists())
        return refused(shown, " \r\ndoes not exist.");
    const QString suffix = sidecar.completeSuffix();
    if (suffix.compare(QLatin1String("nfo"), Qt::CaseInsensitive) != 0
        && suffix.compare(QLatin1String("nft"), Qt::CaseInsensitive) != 0)
        return refused(shown, " \r\nis not a NFT nor NFO file.");
    if (!sidecar.isFile() || !openableForWriting(path))
        return refused(shown, " \r\ncannot be open.");

    // An oversized file is no sidecar: it reads as empty and fails the next test.
    const QByteArray bytes = ParameterFile::readBounded(path);

    QVeltraSectionMap sections = QVeltraHelper::readIni(ParameterFile::decodeUtf16(bytes));
    if (!hasFileBin(sections)) {
        const QString utf8 = ParameterFile::decodeUtf8(bytes);
        sections = QVeltraHelper::readXml(utf8, QString());
        if (!hasFileBin(sections))
            sections = QVeltraHelper::readJson(QJsonDocument::fromJson(bytes));
    }
    if (!hasFileBin(sections))
        return refused(shown, " \r\ndoesn't contain a valid FileBin entry.");

    const QString imageName = bareFileName(sections.value(kAcquisition).value(kFileBin).toString());
    const QDir folder = sidecar.absoluteDir();
    const QString imagePath = folder.absoluteFilePath(imageName);
    if (imageName.isEmpty() || imageName == QLatin1String(".") || imageName == QLatin1String("..")
        || !QFileInfo::exists(imagePath))
        return refused(imageName, " \r\ndoesn't exist in the folder.");

    Result result;
    result.image = loadRawImage(imagePath);
    if (result.image.isNull() || result.image.width() <= 100 || result.image.height() <= 100)
        return refused(imageName, " \r\nseems to be an invalid image.");

    sections.remove(QStringLiteral("PATIENT"));
    sections.remove(QStringLiteral("DOCTOR"));
    QVeltraKeyMap& acquisition = sections[kAcquisition];
    for (const char* key : {"File8", "File16", "FileRAW", "FileBIN"})
        acquisition.remove(QLatin1String(key));

    result.accepted = true;
    result.info = QVeltraHelper::writeIni(writableAsIni(sections));
    return result;
}
