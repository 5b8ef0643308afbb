#include "startup.h"

#include "app/qveltrahelper.h"

#include <QApplication>
#include <QStyleFactory>

// Kept apart from the rest of the start-up: this part needs the widgets, which
// the program that only hands a command over never loads.
namespace Startup {

StyleSource loadStyle(const QDir& baseDirectory)
{
    if (baseDirectory.exists(QStringLiteral("Style"))) {
        QDir folder(baseDirectory);
        folder.cd(QStringLiteral("Style"));
        QVeltraHelper::loadStyleFolder(folder);
        return StyleSource::Folder;
    }
    QVeltraHelper::loadStyleResource(QStringLiteral("KRIX Style.rcc"), QStringLiteral("veltrastylesheet.qss"));
    return StyleSource::Resource;
}

StyleSource selectStyle(const QDir& baseDirectory)
{
    if (baseDirectory.exists(QStringLiteral("Style")) || baseDirectory.exists(QStringLiteral("KRIX Style.rcc")))
        return loadStyle(baseDirectory);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return StyleSource::Fusion;
}

} // namespace Startup
