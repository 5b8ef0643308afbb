/*
 * Chooses and loads the application's look from what sits in the base directory. select decides
 * between a style folder, a packaged resource and Qt's Fusion style, and hands the first two to
 * reload, which does the loading. reportStyleProblemsInMessageBoxes routes the style loader's
 * messages to modal warning boxes.
 */
#include "ui/applicationstyle.h"

#include "core/qveltrahelper.h"

#include <QApplication>
#include <QMessageBox>
#include <QStyleFactory>

namespace ApplicationStyle {

Source reload(const QDir& baseDirectory)
{
    if (baseDirectory.exists(QStringLiteral("Style"))) {
        QDir folder(baseDirectory);
        folder.cd(QStringLiteral("Style"));
        QVeltraHelper::loadStyleFolder(folder);
        return Source::Folder;
    }
    QVeltraHelper::loadStyleResource(QStringLiteral("KRIX Style.rcc"), QStringLiteral("veltrastylesheet.qss"));
    return Source::Resource;
}

Source select(const QDir& baseDirectory)
{
    // Either file is enough to leave Fusion, and reload then prefers the folder over the resource.
    if (baseDirectory.exists(QStringLiteral("Style")) || baseDirectory.exists(QStringLiteral("KRIX Style.rcc")))
        return reload(baseDirectory);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    return Source::Fusion;
}

void reportStyleProblemsInMessageBoxes()
{
    // The box has no parent and exec blocks until OK is pressed, once for each message.
    QVeltraHelper::setMessageReporter([](const QString& message) {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("information"), message, QMessageBox::Ok);
        box.exec();
    });
}

} // namespace ApplicationStyle
