#pragma once

#include <QString>

// Texts of the value labels beside the sliders of the setup dialog.
namespace SetupValueFormat {

// Hundredths as a number with two decimals, remainder padded: 100 → "1.00",
// 105 → "1.05", 33 → "0.33".
QString gammaText(int value);

// Hundredths as "<value / 100>.<remainder>", the remainder unpadded; the
// sharpen range 33 to 93 keeps it at two digits.
QString sharpenText(int value);

// The signed value, a blank and a percent sign: -20 → "-20 %".
QString percentText(int value);

// The plain decimal value.
QString plainText(int value);

} // namespace SetupValueFormat
