#include <QtTest>

#include "core/outputoptions.h"

class TestOutputOptions : public QObject
{
    Q_OBJECT
private slots:
    // Stored settings are 1/2/3/2/1 so that a fallback to them is visible.
    void codes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("codes"); // BIN RAW 8BIT 16BIT NFO
        QTest::newRow("empty text: settings") << "" << QList<int>{1, 2, 3, 2, 1};
        QTest::newRow("FULL") << "FULL" << QList<int>{1, 1, 0, 1, 0};
        QTest::newRow("full") << "full" << QList<int>{1, 1, 0, 1, 0};
        QTest::newRow("words") << "tif;raw;png;tiff;json" << QList<int>{1, 2, 3, 1, 2};
        QTest::newRow("case") << "TIF;RAW;JPEG;PNG;XML" << QList<int>{1, 2, 2, 2, 1};
        QTest::newRow("four fields: settings") << "tif;raw;png;tiff" << QList<int>{1, 2, 3, 2, 1};
        QTest::newRow("six fields: settings") << "tif;raw;png;tiff;json;x" << QList<int>{1, 2, 3, 2, 1};
        QTest::newRow("five empty fields") << ";;;;" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("numbers") << "0;0;jpg;2;1" << QList<int>{0, 0, 2, 2, 1};
        QTest::newRow("leading blank matches nothing") << " tiff; 1;bmp;none;jsn" << QList<int>{0, 0, 0, 0, 2};
        QTest::newRow("number out of range") << "2;3;4;3;3" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("unknown words") << "gif;gif;gif;gif;yaml" << QList<int>{0, 0, 0, 0, 0};
    }
    void codes()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, codes);
        const QMap<QString, int> stored = {{"BIN", 1}, {"RAW", 2}, {"8BIT", 3}, {"16BIT", 2}, {"NFO", 1}};
        OutputOptions options(text, [&](const QString& group, const QString& key, const QVariant& def) {
            return group == "OUTPUT" && stored.contains(key) ? QVariant(stored.value(key)) : def;
        });
        const QList<int> actual = {options.binFormat(), options.rawFormat(), options.eightBitFormat(),
                                   options.sixteenBitFormat(), options.nfoFormat()};
        QCOMPARE(actual, codes);
    }

    void storedValueIsNotRangeChecked()
    {
        QCOMPARE(OutputOptions::parseCode(OutputOptions::Bin, QString(), 7), 7);
    }

    void defaultsOnEmptySettings()
    {
        OutputOptions options(QString(), [](const QString&, const QString&, const QVariant& def) { return def; });
        QCOMPARE(options.binFormat(), 0);
        QCOMPARE(options.nfoFormat(), 0);
        QCOMPARE(options.gamma(), 100);
        QCOMPARE(options.brightness(), 0);
        QCOMPARE(options.contrast(), 0);
        QCOMPARE(options.filterLevel(), 0);
        QCOMPARE(options.filterValue(), 63);
        QCOMPARE(options.blur(), true);
        QCOMPARE(options.newIXOSoloValue(), 41000);
    }

    void filterValuesComeFromFilterGroup()
    {
        OutputOptions options(QString(), [](const QString& group, const QString& key, const QVariant& def) {
            if (group != "FILTER")
                return def;
            if (key == "Gamma") return QVariant(150);
            if (key == "Blur") return QVariant(false);
            if (key == "Contrast") return QVariant("not a number");
            return def;
        });
        QCOMPARE(options.gamma(), 150);
        QCOMPARE(options.blur(), false);
        QCOMPARE(options.contrast(), 0);
    }
};

QTEST_GUILESS_MAIN(TestOutputOptions)
#include "tst_outputoptions.moc"
