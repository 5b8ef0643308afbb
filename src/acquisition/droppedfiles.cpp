#include "droppedfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>

#include "core/offthread.h"
#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "core/sidecarkeys.h"

namespace {

DroppedFiles::Result refused(const QString& subject, const QString& suffix)
{
    DroppedFiles::Result result;
    result.message = subject + suffix;
    return result;
}

DroppedFiles::Result refused(const QString& subject, const char* suffix)
{
    return refused(subject, QString::fromUtf8(suffix));
}

bool hasFileBin(const QVeltraSectionMap& sections)
{
    return sections.value(Sidecar::Acquisition).contains(Sidecar::FileBin);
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

enum class Load { Loaded, Invalid, TooLarge };

// Only regular files: a device or a pipe behind the name would never end. The
// size comes from the header; an image that cannot tell it is not decoded.
Load loadImage(const QString& path, QImage* image, QSize* claimed)
{
    if (!QFileInfo(path).isFile())
        return Load::Invalid;
    QImageReader reader(path);
    const QSize size = reader.size();
    *claimed = size;
    if (!size.isValid())
        return Load::Invalid;
    if (size.width() > DroppedFiles::maxImageSide || size.height() > DroppedFiles::maxImageSide
        || qint64(size.width()) * size.height() > DroppedFiles::maxImagePixels)
        return Load::TooLarge;
    *image = reader.read();
    // A header may promise one size and the data give another.
    if (image->isNull() || image->size() != size)
        return Load::Invalid;
    return Load::Loaded;
}

// One image of the set, looked for by its bare file name beside the sidecar.
// An empty result means found and loaded; else the refusal.
DroppedFiles::Result loadBeside(const QDir& folder, const QString& storedPath, QImage* image)
{
    const QString name = Sidecar::bareFileName(storedPath);
    const QString path = folder.absoluteFilePath(name);
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || !QFileInfo::exists(path))
        return refused(name, " \r\ndoesn't exist in the folder.");
    QSize claimed;
    switch (loadImage(path, image, &claimed)) {
    case Load::Loaded:
        return DroppedFiles::Result();
    case Load::TooLarge:
        return refused(name, QStringLiteral(" \r\nis larger than any sensor image (%1 × %2 pixels).")
                                 .arg(claimed.width())
                                 .arg(claimed.height()));
    case Load::Invalid:
        break;
    }
    return refused(name, " \r\nseems to be an invalid image.");
}

} // namespace

const QStringList& DroppedFiles::recomputedKeys()
{
    // The tool's outputs and its own keys (the DICOM object of the earlier set
    // among them), and the set's images, which are stored again under the new
    // name.
    static const QStringList keys = [] {
        QStringList list(Sidecar::RebuildOutputs.cbegin(), Sidecar::RebuildOutputs.cend());
        list << Sidecar::FileBin << Sidecar::FileBlack;
        return list;
    }();
    return keys;
}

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

    QVeltraSectionMap sections = ParameterFile::readSidecar(bytes, hasFileBin);
    if (!hasFileBin(sections))
        return refused(shown, " \r\ndoesn't contain a valid FileBin entry.");

    const QDir folder = sidecar.absoluteDir();
    Result result;
    const QString storedImage = sections.value(Sidecar::Acquisition).value(Sidecar::FileBin).toString();
    Result problem = loadBeside(folder, storedImage, &result.image);
    if (!problem.message.isEmpty())
        return problem;
    if (result.image.width() <= 100 || result.image.height() <= 100)
        return refused(Sidecar::bareFileName(storedImage), " \r\nseems to be an invalid image.");

    // The dark image belongs to the set like the raw one, and like it is only
    // ever taken from beside the sidecar: a path elsewhere (another patient's
    // dark image) is never followed. It is stored again with the new set.
    const QString storedBlack = sections.value(Sidecar::Acquisition).value(Sidecar::FileBlack).toString().trimmed();
    if (!storedBlack.isEmpty()) {
        problem = loadBeside(folder, storedBlack, &result.black);
        if (!problem.message.isEmpty())
            return problem;
    }

    sections.remove(Sidecar::Patient);
    sections.remove(Sidecar::Doctor);
    QVeltraKeyMap& acquisition = sections[Sidecar::Acquisition];
    for (const QString& key : recomputedKeys())
        acquisition.remove(key);

    result.accepted = true;
    result.info = QVeltraHelper::writeIni(writableAsIni(sections));
    return result;
}

DropQueue::DropQueue(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<DroppedFiles::Result>();
}

// A check still running is left to end by itself; its result goes nowhere.
DropQueue::~DropQueue() = default;

void DropQueue::add(const QList<QUrl>& urls)
{
    m_urls += urls;
    if (!m_busy)
        next();
}

void DropQueue::next()
{
    if (m_urls.isEmpty()) {
        emit idle();
        return;
    }
    m_busy = true;
    const QUrl url = m_urls.takeFirst();
    OffThread::run(
        this, [url] { return DroppedFiles::check(url); },
        [this](const DroppedFiles::Result& result) {
            // Still busy while the receiver works (a message box may wait for a
            // click): drops meanwhile only join the list.
            emit checked(result);
            m_busy = false;
            next();
        });
}
