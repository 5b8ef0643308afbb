#include "startup.h"

#include "app/brand.h"
#include "app/qinterprocessthread.h"
#include "app/qveltrahelper.h"

#include <QApplication>
#include <QStyleFactory>

namespace Startup {

QString segmentKey()
{
    return QStringLiteral("9f976c75-59c8-996f-6274-0281d4021f85");
}

QString organisationDomain()
{
    return QString::fromLatin1(Brand::organisationDomain);
}

void setApplicationIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("VELTRA"));
    QCoreApplication::setOrganizationDomain(organisationDomain());
    QCoreApplication::setApplicationName(QStringLiteral("KRIX"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KRIX_VERSION));
}

StyleSource selectStyle(const QDir& baseDirectory)
{
    if (baseDirectory.exists(QStringLiteral("Style"))) {
        QDir folder(baseDirectory);
        folder.cd(QStringLiteral("Style"));
        QVeltraHelper::loadStyleFolder(folder);
        return StyleSource::Folder;
    }
    if (baseDirectory.exists(QStringLiteral("KRIX Style.rcc"))) {
        QVeltraHelper::loadStyleResource(QStringLiteral("KRIX Style.rcc"), QStringLiteral("veltrastylesheet.qss"));
        return StyleSource::Resource;
    }
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return StyleSource::Fusion;
}

void stopChannel(QInterProcessThread* channel)
{
    // The thread refuses termination only while it holds the segment's lock, so
    // the wait is short; an interruption request lets it end by itself first.
    channel->requestInterruption();
    if (!channel->wait(100)) {
        channel->terminate();
        channel->wait(1000);
    }
}

} // namespace Startup
