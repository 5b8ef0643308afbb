#pragma once

#include <QLocale>
#include <QString>

// Texts of the value labels beside the sliders of the setup dialog. Decimal
// numbers take the decimal separator of the language shown (the default
// locale follows it): "1,05" in German and French, "1.05" in English.
namespace SetupValueFormat {

// Hundredths as a number with two decimals, remainder padded: 100 → "1.00",
// 105 → "1.05", 33 → "0.33" (in English).
QString gammaText(int value, const QLocale& locale = QLocale());

// Hundredths as "<value / 100>.<remainder>", the remainder unpadded; the
// sharpen range 33 to 93 keeps it at two digits.
QString sharpenText(int value, const QLocale& locale = QLocale());

// The signed value, a blank and a percent sign: -20 → "-20 %".
QString percentText(int value);

// The plain decimal value, without group separators.
QString plainText(int value);

// A text from elsewhere (the sensor's own description) with the decimal point
// of each decimal number in it turned into the language's separator; dotted
// versions such as "1.2.3" are left alone.
QString withLocalDecimals(const QString& text, const QLocale& locale = QLocale());

} // namespace SetupValueFormat
