#include "acquisition/unfinishedsets.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include "core/offthread.h"
#include "core/parameterfile.h"
#include "core/qveltrahelper.h"
#include "core/rebuildarguments.h"
#include "core/sidecarkeys.h"

namespace {

// Sidecars from Windows hold backslashes, which are ordinary characters in a
// file name elsewhere.
QString bareFileName(const QString& path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

QVeltraSectionMap readNft(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The tool reads no larger sidecar; neither does anyone else.
    const QByteArray bytes = file.read(SidecarLimits::maxBytes + 1);
    if (bytes.size() > SidecarLimits::maxBytes)
        return {};
    return QVeltraHelper::readIni(ParameterFile::decodeUtf16(bytes));
}

} // namespace

UnfinishedSets::UnfinishedSets(QObject* parent) : QObject(parent)
{
    qRegisterMetaType<QVector<UnfinishedSets::Set>>();
}

UnfinishedSets::~UnfinishedSets() = default;

QVector<UnfinishedSets::Set> UnfinishedSets::find(const QString& folder)
{
    QVector<Set> sets;
    if (folder.isEmpty())
        return sets;
    const QDir dir(folder);
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    QSet<QString> names;
    for (const QFileInfo& entry : entries)
        names.insert(entry.fileName().toLower());

    for (const QFileInfo& entry : entries) {
        if (entry.suffix().compare(QLatin1String("nft"), Qt::CaseInsensitive) != 0 || entry.isSymLink()
            || !entry.isFile())
            continue;
        const QString base = entry.completeBaseName();
        if (names.contains(base.toLower() + QLatin1String(".nfo")))
            continue;
        const QVeltraSectionMap sections = readNft(entry.absoluteFilePath());
        const QString raw = bareFileName(
            sections.value(Sidecar::Acquisition).value(Sidecar::FileBin).toString().trimmed());
        if (raw.isEmpty() || raw == QLatin1String(".") || raw == QLatin1String(".."))
            continue;
        const QFileInfo rawInfo(dir.filePath(raw));
        if (!rawInfo.isFile() || rawInfo.isSymLink())
            continue;
        sets.append({entry.absoluteFilePath(),
                     sections.value(Sidecar::Sensor).value(Sidecar::Type).toString(),
                     entry.lastModified()});
    }
    return sets;
}

void UnfinishedSets::scan(const QString& folder)
{
    m_scanning = true;
    OffThread::run(
        this, [folder] { return find(folder); },
        [this, folder](const QVector<Set>& sets) {
            m_scanning = false;
            emit found(folder, sets);
        },
        QThread::LowPriority);
}
