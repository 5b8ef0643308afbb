/*
 * Finds the program's folders and manages its translators. An override path, once set through
 * KrixBaseDirectory, wins over every other rule for both the data directory and the base
 * directory. Without it, an installed layout is recognised from the application's folder; failing
 * that, the folder beside a bundle is used, and otherwise the application folder itself. The
 * translators live in one process-wide record: an English layer installed once, and Qt, qtbase and
 * application layers that are replaced on each call.
 */
#include "qveltrahelper.h"

#include "basedirectoryoverride.h"
#include "installlayout.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTranslator>

namespace {

QString& baseDirectoryOverride()
{
    // Empty means no override. setOverride writes this value, and every folder lookup below reads
    // it first.
    static QString path;
    return path;
}

// Translators live for the whole process: Qt keeps raw pointers to installed ones.
struct Translators
{
    QTranslator* base = nullptr;
    bool baseLoaded = false;
    QTranslator* application = nullptr;
    QTranslator* qt = nullptr;
    QTranslator* qtbase = nullptr;
};

Translators& translators()
{
    static Translators instance;
    return instance;
}

QString translationFolder()
{
    const QDir base = InstallLayout::dataDirectory();
    if (QFileInfo(base.filePath(QStringLiteral("translations"))).isDir())
        return base.filePath(QStringLiteral("translations"));
    // When no translations folder exists on disk, the translations compiled into the resources are
    // used.
    return QStringLiteral(":/translations");
}

void dropTranslator(QTranslator*& slot)
{
    if (!slot)
        return;
    // Removed from the application before it is deleted, so Qt is not left holding a dangling
    // pointer.
    QCoreApplication::removeTranslator(slot);
    delete slot;
    slot = nullptr;
}

QTranslator* loadTranslator(const QLocale& locale, const QString& prefix, const QString& folder)
{
    // Returned even when loading fails, just not installed, so the slot always owns it and
    // dropTranslator deletes it on the next language change.
    auto* translator = new QTranslator;
    if (translator->load(locale, prefix, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    return translator;
}

} // namespace

namespace KrixBaseDirectory {
void setOverride(const QString& path)
{
    baseDirectoryOverride() = path;
}
QString overridePath()
{
    return baseDirectoryOverride();
}
} // namespace KrixBaseDirectory

namespace InstallLayout {

QString installedPrefix(const QString& applicationDir)
{
    QDir dir(applicationDir);
    // For example, "/opt/x/bin" gives "/opt/x" when "/opt/x/lib/krix" exists; a folder not named
    // "bin" gives an empty text.
    if (dir.dirName() != QLatin1String("bin") || !dir.cdUp())
        return QString();
    return QFileInfo(dir.filePath(QStringLiteral("lib/krix"))).isDir() ? dir.absolutePath() : QString();
}

QDir dataDirectory()
{
    if (!baseDirectoryOverride().isEmpty())
        return QDir(baseDirectoryOverride());
    const QString prefix = installedPrefix(QCoreApplication::applicationDirPath());
    if (!prefix.isEmpty())
        return QDir(QDir(prefix).filePath(QStringLiteral("share/krix")));
    return QVeltraHelper::baseDirectory();
}

} // namespace InstallLayout

QDir QVeltraHelper::baseDirectory()
{
    if (!baseDirectoryOverride().isEmpty())
        return QDir(baseDirectoryOverride());

    const QString applicationDir = QCoreApplication::applicationDirPath();
    const QString prefix = InstallLayout::installedPrefix(applicationDir);
    if (!prefix.isEmpty())
        return QDir(QDir(prefix).filePath(QStringLiteral("lib/krix")));
    QDir dir(applicationDir);
    // Where programs come as bundles, the files that belong beside the program
    // sit beside the bundle, not inside it.
    while (!dir.isRoot() && !QFileInfo(dir.absolutePath()).isBundle())
        dir.cdUp();
    // When the loop stopped short of the root, dir is the bundle itself, and cdUp moves to the
    // folder that holds it.
    if (!dir.isRoot()) {
        dir.cdUp();
        return dir;
    }
    return QDir(applicationDir);
}

void QVeltraHelper::installTranslators(const QString& applicationName, const QString& language)
{
    Translators& t = translators();
    const QString folder = translationFolder();

    // The English layer goes in first and stays: translators installed later are
    // consulted first, so a text missing from a language falls back to English.
    // It is installed once only, since installing it again would put it in front
    // of the language layer.
    if (!t.base)
        t.base = new QTranslator;
    // baseLoaded stays false when loading fails, so a later call tries again.
    if (!t.baseLoaded
        && t.base->load(QLocale(QStringLiteral("en")), applicationName, QStringLiteral("_"), folder)) {
        t.baseLoaded = true;
        QCoreApplication::installTranslator(t.base);
    }

    dropTranslator(t.application);
    dropTranslator(t.qt);
    dropTranslator(t.qtbase);

    const QLocale locale(language);
    // For English, only the base layer stays; the three language layers dropped above are not
    // loaded again.
    if (language.compare(QLatin1String("en"), Qt::CaseInsensitive) != 0) {
        t.qt = loadTranslator(locale, QStringLiteral("qt"), folder);
        t.qtbase = loadTranslator(locale, QStringLiteral("qtbase"), folder);
        t.application = loadTranslator(locale, applicationName, folder);
    }
    // The default locale changes even when no translator loaded, so numbers and dates follow the
    // chosen language.
    QLocale::setDefault(locale);
}

QStringList QVeltraHelper::availableLanguages(const QString& applicationName)
{
    const QStringList files =
        QDir(translationFolder()).entryList({applicationName + QStringLiteral("_*.qm")});
    QStringList languages;
    for (const QString& file : files) {
        const int first = file.indexOf(QLatin1Char('_'));
        const int last = file.lastIndexOf(QLatin1Char('.'));
        // Takes the text between the first '_' and the last '.', e.g. "app_de.qm" gives "de".
        languages << file.mid(first + 1, last - first - 1);
    }
    return languages;
}
