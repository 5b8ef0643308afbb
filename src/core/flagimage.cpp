#include "qveltrahelper.h"

#include <QImage>

// Kept apart from the other language helpers: it is the one that needs Qt Gui,
// which the program that only hands a command over never loads.
QImage QVeltraHelper::flagImage(const QLocale& locale)
{
    const int cellsPerRow = 30;
    QSize cell(80, 64);
    QImage sheet(QStringLiteral(":/flags/Flags 80x64.png"));
    if (sheet.isNull()) {
        cell = QSize(40, 32);
        sheet.load(QStringLiteral(":/flags/Flags 40x32.png"));
    }
    if (sheet.isNull())
        return QImage();
    const int country = locale.country();
    return sheet.copy(cell.width() * (country % cellsPerRow), cell.height() * (country / cellsPerRow),
                      cell.width(), cell.height());
}
