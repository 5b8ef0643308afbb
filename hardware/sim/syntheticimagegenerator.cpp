/*
 * Renders 16-bit grayscale images shaped like a periapical dental radiograph. The constructor does
 * all the layout work once from layoutSeed: row and column gain and soft-tissue tables, a bone
 * texture that tiles, a list of tooth spans for each row, and fixed dead and hot pixel positions.
 * image(), flat() and dark() then only add noise drawn from shotSeed, so one generator shows the
 * same anatomy and defects in every shot with fresh noise each time. All three share the detector
 * offset, the column offsets and the defective pixels.
 */
#include "syntheticimagegenerator.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kTextureBits = 9;
constexpr int kTextureSize = 1 << kTextureBits;
constexpr int kTextureMask = kTextureSize - 1;

// Attenuation of each material per unit of path, in detector counts.
constexpr float kBoneDensity = 9500.0f;
constexpr float kBoneTexture = 9000.0f;
constexpr float kDentinDensity = 17000.0f;
constexpr float kEnamelExtra = 13000.0f;
constexpr float kPulpDensity = 9000.0f;
constexpr float kPeriodontalGap = 2500.0f;
constexpr float kLaminaDura = 3500.0f;
constexpr float kSignalScale = 1.15f;
constexpr float kDetectorOffset = 420.0f;

// Cheap and good enough for noise; seeded per shot so images differ.
struct XorShift32 {
    quint32 state;
    // A zero state would stay zero under these shifts, so a zero seed is replaced with a fixed
    // non-zero one.
    explicit XorShift32(quint32 seed) : state(seed ? seed : 0x9E3779B9u) {}
    quint32 next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // Sum of two uniforms: triangular, mean 0, standard deviation 1.
    float triangular()
    {
        const quint32 r = next();
        // Each 16-bit half is uniform over 0 to 65535. Their sum minus 65535 spans ±65535 with a
        // standard deviation of 65535/√6, and 2.449490 is √6, which scales it to 1.
        return (float(r & 0xFFFFu) + float(r >> 16) - 65535.0f) * (2.449490f / 65535.0f);
    }
};

float smoothStep(float edge0, float edge1, float x)
{
    // edge1 must differ from edge0; the one call here passes 0.04 and 0.32.
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

quint16 toCounts(float value)
{
    // Clamps to the 16-bit range and rounds half up: 420.6 gives 421, and -3 gives 0.
    if (value <= 0.0f)
        return 0;
    if (value >= 65535.0f)
        return 65535;
    return quint16(value + 0.5f);
}

} // namespace

// Sides below 1 become 1, so every table has at least one entry. Random draws come from layoutSeed
// in a fixed order, so reordering them changes the layout for a given seed.
SyntheticImageGenerator::SyntheticImageGenerator(int width, int height, quint32 layoutSeed)
    : m_width(std::max(width, 1))
    , m_height(std::max(height, 1))
{
    // Holds 257 entries, so an index of q·256 stays in range for any q up to 1. Each entry is the
    // relative thickness of a round rod at offset q from its axis; q 0.6 gives 0.8.
    for (int i = 0; i <= 256; ++i) {
        const float q = float(i) / 256.0f;
        m_thickness[i] = std::sqrt(std::max(0.0f, 1.0f - q * q));
    }

    QRandomGenerator random(layoutSeed);
    const float w = float(m_width);
    const float h = float(m_height);

    m_rowSoftTissue.resize(m_height);
    m_rowGain.resize(m_height);
    for (int y = 0; y < m_height; ++y) {
        const float v = (float(y) + 0.5f) / h;
        // Air over the occlusal edge, then cheek and gum.
        m_rowSoftTissue[y] = 700.0f + 2800.0f * smoothStep(0.04f, 0.32f, v);
        // Heel effect along the tube axis and a soft vignette.
        const float c = 2.0f * v - 1.0f;
        // The top row gets about 1.03·0.92 ≈ 0.948, mid-height gets 1.0, and the bottom row gets
        // about 0.97·0.92 ≈ 0.892.
        m_rowGain[y] = (1.03f - 0.06f * v) * (1.0f - 0.08f * c * c);
    }

    m_colGain.resize(m_width);
    m_crestRow.resize(m_width);
    m_columnOffset.resize(m_width);
    const float phase = float(random.bounded(1000)) / 1000.0f * 6.2831853f;
    for (int x = 0; x < m_width; ++x) {
        const float u = (float(x) + 0.5f) / w;
        const float c = 2.0f * u - 1.0f;
        m_colGain[x] = 1.0f - 0.08f * c * c;
        // The crest wanders around 40.5 % of the height by up to about ±2.6 %, and phase moves the
        // waves for each layout.
        m_crestRow[x] = h * (0.405f + 0.018f * std::sin(u * 9.0f + phase) + 0.008f * std::sin(u * 23.0f + 2.0f * phase));
        // bounded(81) gives 0 to 80, so each column carries a fixed offset of -40 to +40 counts.
        m_columnOffset[x] = float(int(random.bounded(81)) - 40);
    }

    buildTexture(layoutSeed ^ 0xA5A5A5A5u);
    m_texColA.resize(m_width);
    m_texColB.resize(m_width);
    for (int x = 0; x < m_width; ++x) {
        m_texColA[x] = x & kTextureMask;
        // A second lookup, stretched to 5/8 and shifted by 77 columns, so the two texture samples
        // mixed in image() do not line up.
        m_texColB[x] = ((x * 5) / 8 + 77) & kTextureMask;
    }

    buildTeeth(layoutSeed);

    // Roughly one dead pixel per 120 000 and one hot per 300 000, at least a few.
    const int pixels = m_width * m_height;
    // A 1500×2000 sensor has 3 000 000 pixels, giving 25 dead and 10 hot; a small one still gets 3
    // and 2. Positions are drawn independently and may repeat.
    const int dead = std::max(3, pixels / 120000);
    const int hot = std::max(2, pixels / 300000);
    for (int i = 0; i < dead; ++i)
        m_deadPixels.emplace_back(int(random.bounded(m_width)), int(random.bounded(m_height)));
    for (int i = 0; i < hot; ++i)
        m_hotPixels.emplace_back(int(random.bounded(m_width)), int(random.bounded(m_height)));
}

void SyntheticImageGenerator::buildTexture(quint32 seed)
{
    // Ridged value noise: the ridges read as trabeculae, the troughs between
    // them as marrow spaces. Lattice sizes divide the tile, so it wraps.
    QRandomGenerator random(seed);
    // A 512 × 512 tile. Lattices of 16, 32 and 64 cells give cells of 32, 16 and 8 pixels, and the
    // lattice indices wrap modulo n.
    m_texture.assign(size_t(kTextureSize) * kTextureSize, 0.0f);
    const struct {
        int cells;
        float weight;
    } octaves[] = {{16, 0.50f}, {32, 0.35f}, {64, 0.15f}};
    for (const auto& octave : octaves) {
        const int n = octave.cells;
        std::vector<float> lattice(size_t(n) * n);
        for (float& value : lattice)
            value = float(random.generateDouble());
        const float cell = float(kTextureSize) / float(n);
        for (int y = 0; y < kTextureSize; ++y) {
            const float fy = float(y) / cell;
            const int y0 = int(fy) % n;
            const int y1 = (y0 + 1) % n;
            float ty = fy - std::floor(fy);
            ty = ty * ty * (3.0f - 2.0f * ty);
            float* row = &m_texture[size_t(y) * kTextureSize];
            for (int x = 0; x < kTextureSize; ++x) {
                const float fx = float(x) / cell;
                const int x0 = int(fx) % n;
                const int x1 = (x0 + 1) % n;
                float tx = fx - std::floor(fx);
                tx = tx * tx * (3.0f - 2.0f * tx);
                const float top = lattice[y0 * n + x0] + (lattice[y0 * n + x1] - lattice[y0 * n + x0]) * tx;
                const float bottom = lattice[y1 * n + x0] + (lattice[y1 * n + x1] - lattice[y1 * n + x0]) * tx;
                const float value = top + (bottom - top) * ty;
                // ridge is 1 where the interpolated value is 0.5 and 0 where it is 0 or 1; the
                // fourth power narrows the ridges.
                const float ridge = 1.0f - std::fabs(2.0f * value - 1.0f);
                const float ridge2 = ridge * ridge;
                row[x] += octave.weight * ridge2 * ridge2;
            }
        }
    }
    float lo = m_texture[0], hi = m_texture[0];
    for (float value : m_texture) {
        lo = std::min(lo, value);
        hi = std::max(hi, value);
    }
    // Rescales the sum to exactly 0..1; a perfectly flat tile would make the span 0, hence the
    // guard.
    const float span = hi > lo ? hi - lo : 1.0f;
    for (float& value : m_texture)
        value = (value - lo) / span;
}

void SyntheticImageGenerator::buildTeeth(quint32 seed)
{
    // A generator of its own, so the teeth do not move when the constructor's draws change.
    QRandomGenerator random(seed ^ 0x5EED7007u);
    m_rowSpans.assign(size_t(m_height), {});
    const float w = float(m_width);
    const float h = float(m_height);
    // Uniform in [-amount, amount].
    auto jitter = [&random](float amount) { return (float(random.generateDouble()) * 2.0f - 1.0f) * amount; };

    // Four teeth a third of the sensor apart, the outer ones cut by the edges,
    // as on a periapical film. Wide ones get two roots, like molars.
    const float pitch = 0.34f * w;
    // Centers fall near -0.17, 0.17, 0.51 and 0.85 of the width, so the first crown sits half off
    // the left edge.
    const float first = -0.17f * w + jitter(0.03f * w);
    for (int i = 0; i < 4; ++i) {
        const float center = first + float(i) * pitch + jitter(0.02f * w);
        const float crownHalf = 0.145f * w * (1.0f + jitter(0.08f));
        const float top = h * (0.11f + jitter(0.02f));
        const float cej = top + h * (0.24f + jitter(0.015f));
        const float apex = std::min(cej + h * (0.37f + jitter(0.03f)), h * 0.97f);
        const float tilt = jitter(0.06f);
        // Two roots follow a positive crown-width jitter, so roughly half the teeth get them.
        addTooth(center, crownHalf, top, cej, apex, tilt, crownHalf > 0.145f * w);
    }
}

void SyntheticImageGenerator::addTooth(float centerX, float crownHalf, float top, float cej, float apex, float tilt,
                                       bool twoRoots)
{
    const float h = float(m_height);
    const float capHeight = 0.075f * h;
    const float enamelTop = 0.035f * h;
    const float enamelSide = 0.11f * crownHalf;
    const float pulpTop = top + 0.55f * (cej - top);
    const float pulpCap = 0.04f * h;
    const float furcation = 0.22f;
    const float blend = 0.15f;

    // A quarter-circle profile: 0 at depth 0 and 1 from capHeightValue on; halfway down it gives
    // √0.75 ≈ 0.87.
    auto roundedCap = [](float depth, float capHeightValue) {
        if (depth <= 0.0f)
            return 0.0f;
        if (depth >= capHeightValue)
            return 1.0f;
        const float t = 1.0f - depth / capHeightValue;
        return std::sqrt(1.0f - t * t);
    };

    const int firstRow = std::max(0, int(std::floor(top)));
    const int lastRow = std::min(m_height - 1, int(std::ceil(apex)));
    for (int y = firstRow; y <= lastRow; ++y) {
        const float fy = float(y) + 0.5f;
        // The axis moves by tilt pixels per row below the crown top, at most 0.06.
        const float center = centerX + tilt * (fy - top);
        if (fy < cej) {
            // Crown: rounded occlusal cap, narrowing to the neck; enamel shell
            // thinning to nothing at the cemento-enamel junction.
            const float depth = fy - top;
            // s stays 0 through the cap and reaches 1 at cej. There the body has narrowed to 72 %
            // and the enamel side has thinned to nothing.
            const float s = std::clamp((depth - capHeight) / (cej - top - capHeight), 0.0f, 1.0f);
            const float body = crownHalf * (1.0f - 0.28f * s * s);
            const float half = body * roundedCap(depth, capHeight);
            if (half < 0.5f)
                continue;
            const float enamel = enamelSide * (1.0f - s * s);
            // The dentin core uses the same cap moved down by enamelTop, so the enamel is thickest
            // over the biting surface.
            const float dentin = std::min(half, (body - enamel) * roundedCap(depth - enamelTop, capHeight));
            float pulp = 0.0f;
            if (fy > pulpTop) {
                const float p = (fy - pulpTop) / (cej - pulpTop);
                // The pulp starts 55 % of the way down the crown with a rounded top and narrows
                // from 0.30 to 0.16 crownHalf at cej.
                pulp = (0.30f - 0.14f * p) * crownHalf * roundedCap(fy - pulpTop, pulpCap);
            }
            // A zero pulp width stores 0 as its inverse instead of dividing by zero; image() never
            // reads it, since d < 0 cannot hold.
            addSpan(y, {center, half, 1.0f / half, dentin, pulp, pulp > 0.0f ? 1.0f / pulp : 0.0f, 1.0f, false});
            continue;
        }
        // Root: tapering to a rounded apex, with its canal.
        const float r = std::clamp((fy - cej) / (apex - cej), 0.0f, 1.0f);
        // √(1 - r⁶) stays near 1 for most of the root and drops to 0 at the apex; r 0.8 gives
        // about 0.86.
        const float apexRound = std::sqrt(std::max(0.0f, 1.0f - std::pow(r, 6.0f)));
        const float trunkHalf = 0.72f * crownHalf * (1.0f - 0.5f * r) * apexRound;
        const float trunkCanal = 0.16f * crownHalf * (1.0f - 0.85f * r);
        float trunkWeight = 1.0f;
        if (twoRoots && r > furcation)
            trunkWeight = 1.0f - std::clamp((r - furcation) / blend, 0.0f, 1.0f);
        // Root spans pass their half width as the dentin width, so image() adds no enamel to them.
        if (trunkWeight > 0.0f && trunkHalf >= 0.5f)
            addSpan(y, {center, trunkHalf, 1.0f / trunkHalf, trunkHalf, trunkCanal, 1.0f / trunkCanal, trunkWeight, true});
        if (twoRoots && r > furcation) {
            const float rr = (r - furcation) / (1.0f - furcation);
            const float rootHalf = 0.30f * crownHalf * (1.0f - 0.4f * rr) * std::sqrt(std::max(0.0f, 1.0f - std::pow(rr, 6.0f)));
            if (rootHalf < 0.5f)
                continue;
            // The two roots spread from 0.30 to 0.44 crownHalf on either side of the axis as rr
            // goes from 0 to 1.
            const float offset = crownHalf * (0.30f + 0.14f * rr);
            const float canal = 0.08f * crownHalf * (1.0f - 0.8f * rr);
            const float weight = 1.0f - trunkWeight;
            for (float side : {-1.0f, 1.0f})
                addSpan(y, {center + side * offset, rootHalf, 1.0f / rootHalf, rootHalf, canal, 1.0f / canal, weight, true});
        }
    }
}

void SyntheticImageGenerator::addSpan(int row, const Span& span)
{
    // A span whose extent, widened to 1.3 half widths, lies wholly outside the columns is not
    // stored.
    if (span.center + span.halfWidth * 1.3f < 0.0f || span.center - span.halfWidth * 1.3f > float(m_width))
        return;
    m_rowSpans[size_t(row)].push_back(span);
}

QImage SyntheticImageGenerator::image(quint32 shotSeed) const
{
    QImage out(m_width, m_height, QImage::Format_Grayscale16);
    // A null image, as from a failed allocation, is returned unchanged.
    if (out.isNull())
        return out;
    // Each image kind mixes shotSeed with its own multiplier, so a dark frame and an exposure with
    // the same seed do not share noise.
    XorShift32 noise(shotSeed * 2654435761u + 12345u);
    std::vector<float> row(static_cast<size_t>(m_width));
    std::vector<float> bone(static_cast<size_t>(m_width));

    // Quantum noise grows with the square root of the signal; a table of 1024
    // steps spares a square root per pixel.
    float noiseSigma[1025];
    // Read noise of 35 counts plus a variance of 2.2 per signal count. Level i stands for 64·i
    // counts: a signal of 6400 gives level 100 and σ = √(1225 + 14080) ≈ 124. Signals from 65 536
    // up use level 1024.
    for (int i = 0; i <= 1024; ++i)
        noiseSigma[i] = std::sqrt(35.0f * 35.0f + 2.2f * float(i) * 64.0f);

    // Bone fades in over 1.5 % of the height, at least 2 rows; a 2000-row image gets 30.
    const float ramp = std::max(2.0f, 0.015f * float(m_height));
    const float invRamp = 1.0f / ramp;

    for (int y = 0; y < m_height; ++y) {
        const float fy = float(y);
        const float soft = m_rowSoftTissue[size_t(y)];
        // The two texture rows use different scales and offsets, as the columns do, and are masked
        // so the tile repeats.
        const float* texA = &m_texture[size_t((y * 3 / 4) & kTextureMask) << kTextureBits];
        const float* texB = &m_texture[size_t(((y * 5) / 8 + 203) & kTextureMask) << kTextureBits];

        // Soft tissue everywhere, bone below the alveolar crest.
        for (int x = 0; x < m_width; ++x) {
            // f is 0 above the crest row and reaches 1 ramp rows below it. It is kept for each
            // column so that the root halos scale with it.
            const float f = std::clamp((fy - m_crestRow[size_t(x)]) * invRamp, 0.0f, 1.0f);
            const float trabecular = 0.62f * texA[m_texColA[size_t(x)]] + 0.38f * texB[m_texColB[size_t(x)]];
            bone[size_t(x)] = f;
            row[size_t(x)] = soft + f * (kBoneDensity + kBoneTexture * (trabecular - 0.5f));
        }

        // Teeth add their own absorption over the bone.
        for (const Span& span : m_rowSpans[size_t(y)]) {
            const float halo = span.root ? 0.16f * span.halfWidth + 3.0f : 0.0f;
            const int x0 = std::max(0, int(std::floor(span.center - span.halfWidth - halo)));
            const int x1 = std::min(m_width - 1, int(std::ceil(span.center + span.halfWidth + halo)));
            const float gap = 0.06f * span.halfWidth + 1.5f;
            for (int x = x0; x <= x1; ++x) {
                const float d = std::fabs(float(x) + 0.5f - span.center);
                if (d < span.halfWidth) {
                    const float q = d * span.invHalfWidth;
                    // q is below 1 here, so the index is at most 255.
                    const float chord = m_thickness[int(q * 256.0f)];
                    float value = kDentinDensity * chord;
                    // Enamel lies between the dentin width and the outer edge, and weighs more
                    // toward the edge: 0.55 to 1.0 of kEnamelExtra.
                    if (d > span.dentinHalfWidth)
                        value += kEnamelExtra * (0.55f + 0.45f * q);
                    // The pulp is hollow, so its own chord is taken away from the dentin.
                    if (d < span.pulpHalfWidth)
                        value -= kPulpDensity * m_thickness[int(d * span.invPulpHalfWidth * 256.0f)];
                    row[size_t(x)] += span.weight * value;
                } else if (span.root) {
                    // Dark periodontal gap, then the bright socket wall.
                    const float out = d - span.halfWidth;
                    // Within gap of the root's edge the value drops, and out to halo it rises.
                    // Both effects scale with bone, so root parts above the crest get neither.
                    const float effect = out < gap ? -kPeriodontalGap : (out < halo ? kLaminaDura : 0.0f);
                    row[size_t(x)] += span.weight * bone[size_t(x)] * effect;
                }
            }
        }

        quint16* line = reinterpret_cast<quint16*>(out.scanLine(y));
        const float gainY = m_rowGain[size_t(y)] * kSignalScale;
        for (int x = 0; x < m_width; ++x) {
            const float signal = std::max(0.0f, row[size_t(x)] * gainY * m_colGain[size_t(x)]);
            // Shifting by 6 divides by 64 to match the table's steps.
            const int level = std::min(1024, int(signal) >> 6);
            const float value = kDetectorOffset + m_columnOffset[size_t(x)] + signal + noiseSigma[level] * noise.triangular();
            line[x] = toCounts(value);
        }
    }

    // Defects are written after the noise, so they read exactly 0 and 65535 in every shot.
    for (const QPoint& p : m_deadPixels)
        reinterpret_cast<quint16*>(out.scanLine(p.y()))[p.x()] = 0;
    for (const QPoint& p : m_hotPixels)
        reinterpret_cast<quint16*>(out.scanLine(p.y()))[p.x()] = 65535;
    return out;
}

QImage SyntheticImageGenerator::flat(quint32 shotSeed, int level) const
{
    QImage out(m_width, m_height, QImage::Format_Grayscale16);
    if (out.isNull())
        return out;
    XorShift32 noise(shotSeed * 3266489917u + 4242u);
    const float signalLevel = float(level);
    for (int y = 0; y < m_height; ++y) {
        quint16* line = reinterpret_cast<quint16*>(out.scanLine(y));
        for (int x = 0; x < m_width; ++x) {
            // The per-pixel gain is the sensor's own, the same in every shot: a
            // hash of the position, about 2 % around 1.
            XorShift32 pixel(quint32(x) * 73856093u ^ quint32(y) * 19349663u ^ 0x5bd1e995u);
            pixel.next();
            const float gain = 1.0f + 0.02f * pixel.triangular();
            const float signal = signalLevel * m_rowGain[size_t(y)] * m_colGain[size_t(x)] * gain;
            // Computed directly here. At level 24000 with unit gains, σ = √(1225 + 52800) ≈ 232.
            const float sigma = std::sqrt(35.0f * 35.0f + 2.2f * signal);
            line[x] = toCounts(kDetectorOffset + m_columnOffset[size_t(x)] + signal + sigma * noise.triangular());
        }
    }
    for (const QPoint& p : m_deadPixels)
        reinterpret_cast<quint16*>(out.scanLine(p.y()))[p.x()] = 0;
    for (const QPoint& p : m_hotPixels)
        reinterpret_cast<quint16*>(out.scanLine(p.y()))[p.x()] = 65535;
    return out;
}

QImage SyntheticImageGenerator::dark(quint32 shotSeed) const
{
    QImage out(m_width, m_height, QImage::Format_Grayscale16);
    if (out.isNull())
        return out;
    XorShift32 noise(shotSeed * 2246822519u + 777u);
    for (int y = 0; y < m_height; ++y) {
        quint16* line = reinterpret_cast<quint16*>(out.scanLine(y));
        // Only the offsets and read noise, with the same column offsets as an exposure, so
        // subtracting a dark frame removes the offset and the column pattern.
        for (int x = 0; x < m_width; ++x)
            line[x] = toCounts(kDetectorOffset + m_columnOffset[size_t(x)] + 35.0f * noise.triangular());
    }
    for (const QPoint& p : m_deadPixels)
        reinterpret_cast<quint16*>(out.scanLine(p.y()))[p.x()] = 0;
    for (const QPoint& p : m_hotPixels)
        reinterpret_cast<quint16*>(out.scanLine(p.y()))[p.x()] = 65535;
    return out;
}
