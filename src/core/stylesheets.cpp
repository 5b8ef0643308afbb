#include "qveltrahelper.h"

#include "installlayout.h"

#include <QCoreApplication>
#include <QFile>
#include <QResource>

namespace {

void applyStyleSheet(QString text)
{
    QVeltraHelper::substituteVariables(text);
    // QApplication::setStyleSheet is a slot: calling it by name keeps this
    // layer free of the widgets. Without a widget application nothing happens.
    if (QCoreApplication* application = QCoreApplication::instance()) {
        if (application->metaObject()->indexOfSlot("setStyleSheet(QString)") >= 0)
            QMetaObject::invokeMethod(application, "setStyleSheet", Qt::DirectConnection, Q_ARG(QString, text));
    }
}

} // namespace

void QVeltraHelper::loadStyleFolder(const QDir& folder)
{
    const QStringList files =
        folder.entryList({QStringLiteral("style*.qss")}, QDir::Files, QDir::Name);
    // One text for all files: the variable block may stand in any of them and
    // serves the others.
    QString text;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    applyStyleSheet(text);
}

void QVeltraHelper::loadStyleResource(const QString& resourceFile, const QString& styleSheetName)
{
    // Registered at the resource root once per process: a later call naming
    // another file uses what the first one registered.
    static bool registered = false;
    if (!registered) {
        registered = true;
        QResource::registerResource(InstallLayout::dataDirectory().filePath(resourceFile), QString());
    }

    QFile file(QStringLiteral(":/style/") + styleSheetName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    applyStyleSheet(QString::fromUtf8(file.readAll()));
}
