// The yardstick for the time to a first window: a Qt Widgets program that
// shows one empty top-level window of KRIX's size and waits. Nothing of the
// module is linked in.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(320, 420);
    window.show();
    return app.exec();
}
