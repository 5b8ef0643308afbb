// The yardstick for the time to a first window: a Qt Widgets program that
// shows one empty top-level window of KRIX's size and waits. Nothing of the
// module is linked in. With the argument "raster" it asks for raster windows
// (Qt::AA_ForceRasterWidgets) as KRIX does, which spares Qt's OpenGL set-up
// of every window on X11: the yardstick for the module's own code alone.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "raster") == 0)
        QCoreApplication::setAttribute(Qt::AA_ForceRasterWidgets);
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(320, 420);
    window.show();
    return app.exec();
}
