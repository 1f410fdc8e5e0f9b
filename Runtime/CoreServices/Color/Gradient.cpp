#include "Runtime/CoreServices/Color/Gradient.h"

namespace
{
uint32_t QuantiseTime(float t)
{
    if (!(t > 0.0f))
        return 0;  // below 0, and NaN, count as the start
    if (t > 1.0f)
        return Gradient::kTimeScale;
    return uint32_t(t * float(Gradient::kTimeScale) + 0.5f);
}

// The index j of the segment [times[j], times[j+1]] holding u (already clamped into the key
// range) and the 0..256 fraction inside it; false when no segment holds it.
bool FindSegment(const uint16_t* times, int count, uint32_t u, int& segment, int32_t& fraction)
{
    for (int j = 0; j + 1 < count; ++j)
    {
        if (u > times[j + 1])
            continue;
        uint32_t span = uint32_t(times[j + 1]) - times[j];
        if (span == 0)
            span = 1;
        // Keys out of order can leave u below the segment start; clamp so the fraction stays 0..256.
        uint32_t offset = u >= times[j] ? u - times[j] : 0;
        segment = j;
        fraction = int32_t(((offset << 16) / span) >> 8);
        if (fraction > 256)
            fraction = 256;
        return true;
    }
    return false;
}

uint32_t ClampToKeys(uint32_t u, const uint16_t* times, int count)
{
    uint32_t first = times[0];
    uint32_t last = times[count - 1];
    if (u < first)
        return first;
    if (u > last)
        return last;
    return u;
}

uint8_t Interpolate(uint8_t c0, uint8_t c1, int32_t fraction)
{
    // Arithmetic shift: a falling channel rounds toward minus infinity.
    return uint8_t(int32_t(c0) + (((int32_t(c1) - int32_t(c0)) * fraction) >> 8));
}

void RepairKeyList(uint8_t& count, uint16_t* times)
{
    if (count > Gradient::kMaxKeys)
        count = Gradient::kMaxKeys;
    if (count >= 2)
        return;
    count = 2;
    times[0] = 0;
    times[1] = Gradient::kTimeScale;
}
}  // namespace

Gradient::Gradient()
{
    for (int i = 0; i < kMaxKeys; ++i)
    {
        key[i] = ColorRGBA32::FromPacked(i < 2 ? 0xFFFFFFFFu : 0u);
        ctime[i] = 0;
        atime[i] = 0;
    }
    ctime[1] = kTimeScale;
    atime[1] = kTimeScale;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

ColorRGBA32 Gradient::Evaluate(float t) const
{
    const uint32_t u = QuantiseTime(t);
    ColorRGBA32 result(255, 255, 255, 255);

    const int colorCount = ColorKeyCount();
    int j = 0;
    int32_t f = 0;
    if (colorCount >= 2 && FindSegment(ctime, colorCount, ClampToKeys(u, ctime, colorCount), j, f))
    {
        const ColorRGBA32& c0 = key[j];
        const ColorRGBA32& c1 = key[j + 1];
        result = ColorRGBA32(Interpolate(c0.r, c1.r, f), Interpolate(c0.g, c1.g, f), Interpolate(c0.b, c1.b, f),
                             Interpolate(c0.a, c1.a, f));
    }

    const int alphaCount = AlphaKeyCount();
    if (alphaCount >= 2 && FindSegment(atime, alphaCount, ClampToKeys(u, atime, alphaCount), j, f))
        result.a = Interpolate(key[j].a, key[j + 1].a, f);
    return result;
}

void Gradient::RepairKeysAfterLoad()
{
    if (m_NumColorKeys < 2)
    {
        key[1].r = key[0].r;
        key[1].g = key[0].g;
        key[1].b = key[0].b;
    }
    RepairKeyList(m_NumColorKeys, ctime);
    if (m_NumAlphaKeys < 2)
        key[1].a = key[0].a;
    RepairKeyList(m_NumAlphaKeys, atime);
}
