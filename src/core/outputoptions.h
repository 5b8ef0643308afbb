#pragma once

#include <QString>

#include <array>

// The five output codes the rebuild tool receives (/OutB, /OutR, /Out8, /Out16,
// /OutN). A code comes from the settings unless the host passed an output
// format text, which then wins.
//
//   BIN   0 none, 1 TIFF                     (full: 1)
//   RAW   0 none, 1 TIFF, 2 raw              (full: 1)
//   8-bit 0 BMP, 1 TIFF, 2 JPEG, 3 PNG       (full: 0)
//   16bit 0 none, 1 TIFF, 2 PNG              (full: 1)
//   NFO   0 INI, 1 XML, 2 JSON               (full: 0)
class OutputOptions
{
public:
    enum Option { Bin = 0, Raw = 1, Bit8 = 2, Bit16 = 3, Nfo = 4 };
    static constexpr int OptionCount = 5;

    // The host's output format text and the stored codes, in Option order.
    OutputOptions(const QString& outputFormatText, const std::array<int, OptionCount>& storedCodes);

    int binFormat() const { return code(Bin); }
    int rawFormat() const { return code(Raw); }
    int eightBitFormat() const { return code(Bit8); }
    int sixteenBitFormat() const { return code(Bit16); }
    int nfoFormat() const { return code(Nfo); }
    int code(Option option) const;

    // The pure rule: the code of option for an output format text, with the
    // stored setting as the fallback.
    static int parseCode(Option option, const QString& outputFormatText, int storedValue);

private:
    QString m_text;
    std::array<int, OptionCount> m_stored;
};
