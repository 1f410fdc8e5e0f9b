/*
 * Expands triangle strips into plain index lists, three indices per triangle, leaving out
 * degenerate ones. Counting and writing apply the same test, so the count gives the exact size the
 * destination needs.
 */
#include "Runtime/CoreServices/Support/TriangleStrip.h"

namespace
{
bool IsDegenerate(uint16_t a, uint16_t b, uint16_t c) { return a == b || a == c || b == c; }

// Strip 0 1 2 3 gives 0 1 2 and, at odd position 1, 2 1 3.
template <class Index>
void WriteStripTriangles(const uint16_t* strip, int32_t count, Index* destination)
{
    // Adding to j rather than subtracting from count makes strips of fewer than three indices
    // yield nothing.
    for (int32_t j = 0; j + 2 < count; ++j)
    {
        const uint16_t a = strip[j];
        const uint16_t b = strip[j + 1];
        const uint16_t c = strip[j + 2];
        if (IsDegenerate(a, b, c))
            continue;
        // The parity is the strip position's, so a dropped triangle does not flip later ones.
        const bool odd = (j & 1) != 0;
        *destination++ = odd ? b : a;
        *destination++ = odd ? a : b;
        *destination++ = c;
    }
}

}  // namespace

// Must skip exactly what WriteStripTriangles skips, or buffers sized by it would not fit.
int32_t CountTrianglesInStrip(const uint16_t* strip, int32_t count)
{
    int32_t triangles = 0;
    for (int32_t j = 0; j + 2 < count; ++j)
        if (!IsDegenerate(strip[j], strip[j + 1], strip[j + 2]))
            ++triangles;
    return triangles;
}

void StripToTriangles(const uint16_t* strip, int32_t count, int32_t* destination)
{
    WriteStripTriangles(strip, count, destination);
}

void StripToTriangles16(const uint16_t* strip, int32_t count, uint16_t* destination)
{
    WriteStripTriangles(strip, count, destination);
}

void AppendStripTriangles(const uint16_t* strip, int32_t count, dynamic_array<int32_t>& destination)
{
    const size_t old = destination.size();
    const int32_t triangles = CountTrianglesInStrip(strip, count);
    if (triangles == 0)
        return;
    destination.resize(old + 3 * size_t(triangles));
    if (destination.size() != old + 3 * size_t(triangles))
        return;  // the array could not grow and is as it was
    // The data pointer is taken after the resize, which may have moved the storage.
    StripToTriangles(strip, count, destination.data() + old);
}
