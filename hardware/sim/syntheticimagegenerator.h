#pragma once

#include <QImage>
#include <QPoint>

#include <cstdint>
#include <vector>

// Makes raw 16-bit intraoral images for the simulated sensor: a few teeth with
// crowns, enamel, pulp and roots standing in trabecular bone, with the
// detector's offset, column pattern, quantum noise and a few dead and hot
// pixels; and the matching dark image. Everything that depends only on the
// sensor (geometry, bone texture, defects) is built once in the constructor, so
// that a shot costs a few passes of plain arithmetic over the pixels.
class SyntheticImageGenerator
{
public:
    SyntheticImageGenerator(int width, int height, quint32 layoutSeed);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // QImage::Format_Grayscale16; brighter means more absorbed.
    QImage image(quint32 shotSeed) const;
    // The detector read without exposure: offset, column pattern, read noise.
    QImage dark(quint32 shotSeed) const;
    // A uniform exposure without an object: level counts above the dark, seen
    // through the sensor's fixed gain pattern (heel effect, vignette and a
    // per-pixel gain of a few percent), with quantum noise and the defects.
    QImage flat(quint32 shotSeed, int level) const;

private:
    // One horizontal run of tooth (or root) on one row.
    struct Span {
        float center;
        float halfWidth;
        float invHalfWidth;
        float dentinHalfWidth; // enamel lies between this and halfWidth
        float pulpHalfWidth;
        float invPulpHalfWidth;
        float weight;          // fades the root trunk out at the furcation
        bool root;             // roots get the periodontal gap and lamina dura
    };

    void buildTexture(quint32 seed);
    void buildTeeth(quint32 seed);
    void addTooth(float centerX, float crownHalf, float top, float cej, float apex, float tilt, bool twoRoots);
    void addSpan(int row, const Span& span);

    int m_width;
    int m_height;
    std::vector<float> m_rowSoftTissue;
    std::vector<float> m_rowGain;
    std::vector<float> m_colGain;
    std::vector<float> m_crestRow;       // first row of bone, per column
    std::vector<float> m_texture;        // kTextureSize² tileable pattern in [0, 1]
    std::vector<int> m_texColA;          // texture column per image column, two scales
    std::vector<int> m_texColB;
    std::vector<float> m_columnOffset;   // detector offset per column
    std::vector<std::vector<Span>> m_rowSpans;
    std::vector<QPoint> m_deadPixels;    // read 0 in both images
    std::vector<QPoint> m_hotPixels;     // saturated in both images
    float m_thickness[257];              // chord length of a unit circle
};
