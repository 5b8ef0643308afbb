#include "testsupport.h"

#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace KrixTest {

QString isolateSettings(QTemporaryDir& dir)
{
    const QString root = dir.path();
    QStandardPaths::setTestModeEnabled(true);
    for (const char* sub : {"user", "system", "native"})
        QDir(root).mkpath(QString::fromLatin1(sub));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, root + "/user");
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, root + "/system");
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, root + "/native");
    QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, root + "/native-system");
    return root;
}

QString fixture(const QString& name)
{
    return QStringLiteral(KRIX_FIXTURES_DIR) + QLatin1Char('/') + name;
}

QString binDir()
{
    return QStringLiteral(KRIX_BIN_DIR);
}

} // namespace KrixTest
