#pragma once

#include "grayimage.h"

#include <vector>

// The corrections and filters of the rebuild tool, on 16-bit data. Every step
// runs row by row over contiguous memory with the row buffers it needs allocated
// once per call, so a three-megapixel image costs a few plain passes.
namespace ImageProcessing {

// A pixel is taken for dead when it lies beyond every one of its eight
// neighbours by more than this margin...
constexpr int kOutlierMargin = 4096;
// ...or, when it reads exactly 0 or full scale (a stuck element), by more than this.
constexpr int kStuckMargin = 256;

// Flat-field gains are kept within these bounds, so that a dead or saturated
// spot of the flat image cannot blow a hole into every later image.
constexpr float kMinGain = 0.25f;
constexpr float kMaxGain = 4.0f;

// pixel − dark, clipped at 0. Both images have the same size.
void subtractDark(GrayImage& image, const GrayImage& dark);

// Replaces isolated dead pixels (see the margins above) by the median of their
// 3×3 neighbourhood. Returns how many were replaced.
int correctDeadPixels(GrayImage& image);

// 3×3 median of every pixel (salt-and-pepper noise). Borders are mirrored.
void median3x3(GrayImage& image);

// pixel × mean(flat) / flat, with the gain bounded as above; zero flat pixels keep
// the pixel. Both images have the same size. False when the flat image is all 0.
bool applyFlatField(GrayImage& image, const GrayImage& flat);

// pixel × factor, clipped at full scale.
void scaleLevel(GrayImage& image, double factor);

// Dark subtraction, flat field and level in one pass, each step exactly as the
// functions above do it (a null dark or flat image, or a factor of 1, leaves
// that step out). The flat image's mean is computed first. False when the flat
// image is all 0 (the flat field is then left out).
bool correctLevels(GrayImage& image, const GrayImage& dark, const GrayImage& flat, double factor);

// Separable convolution with a symmetric kernel of odd length whose weights add
// up to kKernelSum. scratch is resized as needed and may be reused across calls.
constexpr quint32 kKernelShift = 12;
constexpr quint32 kKernelSum = 1u << kKernelShift;
void convolveSeparable(GrayImage& image, const std::vector<quint32>& kernel, GrayImage& scratch);
std::vector<quint32> gaussianKernel(double sigma);

// The light blur: the binomial kernel 1 2 1 in both directions.
void lightBlur(GrayImage& image, GrayImage& scratch);

// pixel + amount × (pixel − gaussian(pixel, sigma)), clipped to the 16-bit range.
void unsharpMask(GrayImage& image, double sigma, double amount, GrayImage& scratch);

// The range that holds all but `fraction` of the pixels at either end.
struct Window {
    quint16 low = 0;
    quint16 high = 65535;
};
Window percentileWindow(const GrayImage& image, double fraction);

// Tone curve as a table over every 16-bit value: the window stretched to the full
// range, then gamma (percent: 100 is neutral, above 100 brightens the mid-tones),
// contrast (percent, −100 to 100, around mid-grey) and brightness (percent of the
// full range, −100 to 100).
std::vector<quint16> toneCurve(Window window, int gammaPercent, int brightnessPercent, int contrastPercent);
void applyLut(GrayImage& image, const std::vector<quint16>& lut);

// The window mapped linearly onto 0..255.
GrayImage8 toEightBit(const GrayImage& image, Window window);

// Quarter turns clockwise (negative turns anticlockwise). A whole number of
// turns gives a copy; callers that can keep the image test for it first.
GrayImage rotated(const GrayImage& image, int quarterTurnsClockwise);
inline bool turns(int quarterTurnsClockwise)
{
    return quarterTurnsClockwise % 4 != 0;
}

} // namespace ImageProcessing
