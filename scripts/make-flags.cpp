// Renders the flag sprite sheets of the language choice from a folder of flag
// pictures named by ISO 3166 code (Debian's iso-flags-png-320x240 by default).
// The cell of a country is its QLocale::Country number, 30 cells to a row; a
// country that no Qt locale names, or whose picture is missing, stays transparent.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QSize>
#include <QTextStream>

#include <cstdio>

namespace {

const int CellsPerRow = 30;

// The ISO 3166 code Qt uses for a country: the territory part of the name of
// any locale of that country ("fr_FR" → "fr"). Empty for regions and for
// countries without a locale.
QString isoCode(QLocale::Country country)
{
    const QList<QLocale> locales =
        QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, country);
    for (const QLocale& locale : locales) {
        const QString territory = locale.name().section(QLatin1Char('_'), -1).toLower();
        if (territory.size() == 2 && territory.at(0).isLetter())
            return territory;
    }
    return QString();
}

QImage renderSheet(const QDir& pictures, const QSize& cell, QTextStream& report)
{
    const int count = QLocale::LastCountry + 1;
    const int rows = (count + CellsPerRow - 1) / CellsPerRow;
    QImage sheet(cell.width() * CellsPerRow, cell.height() * rows, QImage::Format_ARGB32);
    sheet.fill(Qt::transparent);

    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    int drawn = 0;
    for (int c = 1; c < count; ++c) {
        const QString code = isoCode(QLocale::Country(c));
        if (code.isEmpty())
            continue;
        const QImage picture(pictures.filePath(code + QStringLiteral(".png")));
        if (picture.isNull()) {
            report << "no picture for " << code << " ("
                   << QLocale::countryToString(QLocale::Country(c)) << ")\n";
            continue;
        }
        // Keep the picture's proportions, centred in its cell.
        const QImage scaled = picture.scaled(cell, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        const QPoint origin(cell.width() * (c % CellsPerRow), cell.height() * (c / CellsPerRow));
        painter.drawImage(origin + QPoint((cell.width() - scaled.width()) / 2,
                                          (cell.height() - scaled.height()) / 2),
                          scaled);
        ++drawn;
    }
    report << drawn << " flags in the " << cell.width() << "x" << cell.height() << " sheet\n";
    return sheet;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream report(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        report << "usage: make-flags <flag picture folder> <output folder>\n";
        return 2;
    }
    const QDir pictures(args.at(1));
    const QDir output(args.at(2));
    for (const QSize& cell : {QSize(80, 64), QSize(40, 32)}) {
        const QString name = QStringLiteral("Flags %1x%2.png").arg(cell.width()).arg(cell.height());
        if (!renderSheet(pictures, cell, report).save(output.filePath(name))) {
            report << "cannot write " << output.filePath(name) << "\n";
            return 1;
        }
    }
    return 0;
}
