// Renders SVG pictures to PNG with a real alpha channel. The orientation widget
// takes its click areas from the alpha of the plate pictures, and the animal
// heads are loaded as PNG, so these files are generated from the SVG sources
// here and committed. Usage: render-png in.svg out.png [in.svg out.png ...]
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || args.size() % 2 != 0) {
        std::fprintf(stderr, "usage: render-png in.svg out.png [...]\n");
        return 2;
    }
    for (int i = 0; i < args.size(); i += 2) {
        QSvgRenderer renderer(args.at(i));
        if (!renderer.isValid()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(args.at(i)));
            return 1;
        }
        QImage image(renderer.defaultSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        if (!image.convertToFormat(QImage::Format_ARGB32).save(args.at(i + 1), "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(args.at(i + 1)));
            return 1;
        }
    }
    return 0;
}
