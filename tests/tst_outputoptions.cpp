/*
 * Checks how OutputOptions turns a semicolon-separated text into five format codes, and when it
 * falls back to the stored settings instead. Each data row pairs a text with the codes expected in
 * BIN, RAW, 8BIT, 16BIT, NFO order. codes() builds the options from that text with stored settings
 * 1/2/3/2/1 and compares all five getters at once. A separate check shows that parseCode hands
 * back a stored value unchanged, even outside any code range.
 */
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
        // A field count other than five drops the whole text, not just the extra or missing field,
        // so every code comes from the settings.
        QTest::newRow("four fields: settings") << "tif;raw;png;tiff" << QList<int>{1, 2, 3, 2, 1};
        QTest::newRow("six fields: settings") << "tif;raw;png;tiff;json;x" << QList<int>{1, 2, 3, 2, 1};
        // Five empty fields are still a valid text: each empty field gives 0 rather than its
        // stored setting.
        QTest::newRow("five empty fields") << ";;;;" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("numbers") << "0;0;jpg;2;1" << QList<int>{0, 0, 2, 2, 1};
        QTest::newRow("leading blank matches nothing") << " tiff; 1;bmp;none;jsn" << QList<int>{0, 0, 0, 0, 2};
        // Ranges are per field: "2" gives 0 for BIN here but stays 2 for 16-bit in the numbers
        // row.
        QTest::newRow("number out of range") << "2;3;4;3;3" << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("unknown words") << "gif;gif;gif;gif;yaml" << QList<int>{0, 0, 0, 0, 0};
    }
    void codes()
    {
        QFETCH(QString, text);
        QFETCH(QList<int>, codes);
        const OutputOptions options(text, {1, 2, 3, 2, 1});
        const QList<int> actual = {options.binFormat(), options.rawFormat(), options.eightBitFormat(),
                                   options.sixteenBitFormat(), options.nfoFormat()};
        QCOMPARE(actual, codes);
    }

    void storedValueIsNotRangeChecked()
    {
        // With an empty text the stored 7 is returned as is, although no parsed field ever yields
        // it.
        QCOMPARE(OutputOptions::parseCode(OutputOptions::Bin, QString(), 7), 7);
    }
};

QTEST_GUILESS_MAIN(TestOutputOptions)
#include "tst_outputoptions.moc"
