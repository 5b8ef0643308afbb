#pragma once

#include <QCoreApplication>
#include <QString>

#include "acquisition/startupchecks.h"

// What the user is told when the image folder cannot take images, and when.
// Each start of detection checks the folder again; while the same problem
// with the same folder persists, telling it at each of them would only teach
// the user to click the message away. So it is told once; once the folder
// took images again, or when another folder fails, it is told anew.
class StorageNotice
{
    Q_DECLARE_TR_FUNCTIONS(StorageNotice)
public:
    // True when this report is to be put before the user; it then counts as told.
    bool isNew(const StartupChecks::Report& report);
    // The folder in use took images again.
    void solved();

    // The message: what is wrong, with which folder, the sizes, and what to
    // do to go on.
    static QString text(const StartupChecks::Report& report);
    // The same facts for the log, in one line.
    static QString logLine(const StartupChecks::Report& report);
    // Whole MiB, rounded down; a negative count stays -1.
    static qint64 megabytes(qint64 bytes);
    // The MiB that must be free at least: more than this figure.
    static qint64 neededMegabytes(const StartupChecks::Report& report);

private:
    StartupChecks::Problem m_told = StartupChecks::Problem::None;
    QString m_folder;
};
