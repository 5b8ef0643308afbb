#include "ui/windowservices.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>

#include <memory>

WindowServices::WindowServices()
{
    auto timer = std::make_shared<QElapsedTimer>();
    timer->start();
    clock = [timer] { return timer->elapsed(); };

    freeSpace = StartupChecks::bytesAvailable;

    message = [](MessageKind kind, QWidget* parent, const QString& title, const QString& text) {
        QMessageBox box(kind == MessageKind::Critical ? QMessageBox::Critical : QMessageBox::Warning, title, text,
                        QMessageBox::Ok, parent);
        // The texts name folders and files that come from outside: shown as
        // they are, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    };

    clickState = [] { return qMakePair(QGuiApplication::mouseButtons(), QGuiApplication::queryKeyboardModifiers()); };
}
