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
        if (kind == MessageKind::Critical)
            QMessageBox::critical(parent, title, text, QMessageBox::Ok);
        else
            QMessageBox::warning(parent, title, text, QMessageBox::Ok);
    };

    clickState = [] { return qMakePair(QGuiApplication::mouseButtons(), QGuiApplication::queryKeyboardModifiers()); };
}
