#include "startup.h"

#include "app/qinterprocessthread.h"
#include "core/qveltrahelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QRegularExpression>

namespace Startup {

void registerSwitchNames()
{
    QVeltraHelper::singleValueSwitchNames() << QStringLiteral("test") << QStringLiteral("restart");
    QVeltraHelper::pairValueSwitchNames() << QStringLiteral("output_format");
}

QString segmentKey()
{
    return QStringLiteral("9f976c75-59c8-996f-6274-0281d4021f85");
}

RunInstance loadInstance(const QString& folder, QString* error)
{
    if (folder.isEmpty()) {
        if (error)
            *error = QStringLiteral("the program's folder is unknown");
        return nullptr;
    }
    // Never unloaded: the instance runs from it until the process ends. It sits
    // beside the program, or in <prefix>/lib/krix when the program runs
    // installed from <prefix>/bin.
    auto* library = new QLibrary(QDir(folder).filePath(QLatin1String(instanceLibraryName)));
    auto entry = reinterpret_cast<RunInstance>(library->resolve(runInstanceSymbol));
    const QString installed = QDir(folder).filePath(QStringLiteral("../lib/krix"));
    if (!entry && QDir(folder).dirName() == QLatin1String("bin") && QDir(installed).exists()) {
        delete library;
        library = new QLibrary(QDir(installed).filePath(QLatin1String(instanceLibraryName)));
        entry = reinterpret_cast<RunInstance>(library->resolve(runInstanceSymbol));
    }
    if (!entry) {
        if (error)
            *error = library->errorString();
        delete library;
    }
    return entry;
}

void stopChannel(QInterProcessThread* channel)
{
    // The thread sleeps on its doorbell, which stop() rings from here; it
    // refuses termination only while it holds the segment's lock.
    if (!channel->stop(1000)) {
        qWarning("The single-instance channel's thread did not end within 1 s; it is ended by force.");
        channel->terminate();
        channel->wait(1000);
    }
}

QJsonDocument resolveRelativePaths(const QJsonDocument& command, const QString& workingFolder)
{
    if (!command.isArray() || workingFolder.isEmpty())
        return command;
    static const QStringList pathKeys = {"image_path", "parameterXML", "parameterINI", "parameterJSON"};
    // "C:\x", "C:/x" and "\\server\share" name absolute places on the host's system.
    static const QRegularExpression foreignAbsolute(QStringLiteral("^([A-Za-z]:[\\\\/]|\\\\\\\\)"));
    const QDir base(workingFolder);
    QJsonArray array = command.array();
    for (int i = 0; i < array.size(); ++i) {
        if (!array.at(i).isObject())
            continue;
        QJsonObject switches = array.at(i).toObject();
        for (const QString& key : pathKeys) {
            const QJsonValue value = switches.value(key);
            if (!value.isString())
                continue;
            const QString path = value.toString();
            if (path.isEmpty() || QDir::isAbsolutePath(path) || foreignAbsolute.match(path).hasMatch())
                continue;
            switches.insert(key, QDir::cleanPath(base.absoluteFilePath(path)));
        }
        array.replace(i, switches);
    }
    return QJsonDocument(array);
}

} // namespace Startup
