/*
 * Turns a StartupChecks::Report into the message for the user and the line for the log, and
 * remembers which problem with which folder was last put before the user. isNew() lets a report
 * through only when its problem or folder differs from the remembered pair, and solved() forgets
 * the pair so that the next failure is told again. The message numbers follow the user's locale,
 * while the log numbers are plain digits.
 */
#include "acquisition/storagenotice.h"

#include <QDir>
#include <QLocale>

namespace {
const qint64 kMiB = 1024 * 1024;

// In the user's language's digits and grouping. The folder is filled in the
// same pass as the numbers: a folder name holding "%2" stays as it is.
QString number(qint64 value)
{
    return QLocale().toString(value);
}
}

// A report without a problem is never new and leaves the remembered pair as it is. A report that
// passes becomes the pair that later reports are compared with.
bool StorageNotice::isNew(const StartupChecks::Report& report)
{
    if (report.problem == StartupChecks::Problem::None)
        return false;
    if (report.problem == m_told && report.folder == m_folder)
        return false;
    m_told = report.problem;
    m_folder = report.folder;
    return true;
}

void StorageNotice::solved()
{
    m_told = StartupChecks::Problem::None;
    m_folder.clear();
}

// Integer division rounds down. For example, 157286399 bytes gives 149, and -1 (free space
// unreadable) stays -1.
qint64 StorageNotice::megabytes(qint64 bytes)
{
    return bytes < 0 ? -1 : bytes / kMiB;
}

// Worked number: the rule's 104857601 bytes minus one is 104857600, which is exactly 100 MiB, so
// the message says "more than 100 MB". The qMax keeps a zero need from becoming -1.
qint64 StorageNotice::neededMegabytes(const StartupChecks::Report& report)
{
    // The rule asks for more than a whole number of MiB: that number is said.
    return megabytes(qMax<qint64>(report.neededBytes - 1, 0));
}

QString StorageNotice::text(const StartupChecks::Report& report)
{
    const QString folder = QDir::toNativeSeparators(report.folder);
    switch (report.problem) {
    // No problem gives an empty message, through the return after the switch.
    case StartupChecks::Problem::None:
        break;
    case StartupChecks::Problem::NotEnoughSpace:
        if (report.freeBytes < 0)
            return tr("The free space of the image folder %1 cannot be read: the folder or its disk cannot be "
                      "reached. More than %2 MB must be free there.\n\nMake the folder and its disk reachable, "
                      "then double-click the gauge to resume.")
                .arg(folder, number(neededMegabytes(report)));
        // Each multi-argument arg() fills %1, %2 and %3 in one pass. %1 appears twice and both
        // copies take the folder.
        return tr("There is not enough space for new images in the image folder %1: %2 MB free, more than %3 MB "
                  "needed.\n\nFree space on the disk of %1, then double-click the gauge to resume.")
            .arg(folder, number(megabytes(report.freeBytes)), number(neededMegabytes(report)));
    case StartupChecks::Problem::NotWriteable:
        return tr("New images cannot be written into the image folder %1.\n\nAllow writing into %1 or choose "
                  "another image folder, then double-click the gauge to resume.")
            .arg(folder);
    }
    return QString();
}

// Only NotWriteable is tested by its problem. Every other report is worded by whether its free
// space could be read. QString::number writes digits without grouping.
QString StorageNotice::logLine(const StartupChecks::Report& report)
{
    const QString folder = QDir::toNativeSeparators(report.folder);
    if (report.problem == StartupChecks::Problem::NotWriteable)
        return QStringLiteral("The image folder %1 cannot be written.").arg(folder);
    if (report.freeBytes < 0)
        return QStringLiteral("The free space of the image folder %1 cannot be read (more than %2 MB needed).")
            .arg(folder, QString::number(neededMegabytes(report)));
    return QStringLiteral("Not enough space in the image folder %1: %2 MB free, more than %3 MB needed.")
        .arg(folder, QString::number(megabytes(report.freeBytes)), QString::number(neededMegabytes(report)));
}
