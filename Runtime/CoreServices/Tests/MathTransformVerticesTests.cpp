/*
 * Checks the whole-mesh vertex transform: which channels it writes, in what order and size, and
 * with which values. The tests describe their source by pointer, stride and offsets, transform it
 * into a packed buffer and read the channels back at computed offsets. The last test runs the
 * flagless call and the general routine on the same input and requires equal bytes, so a change in
 * the arithmetic of one path has to be made in the other too.
 */
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CoreServices/Math/Matrix4x4.h"
#include "Runtime/CoreServices/Math/TransformVertices.h"
#include "Runtime/CoreServices/Tests/MathGuardedBuffer.h"

namespace
{
// Interleaved source vertices of float values, `floats` per vertex.
std::vector<uint8_t> FloatVertices(std::initializer_list<float> values)
{
    std::vector<uint8_t> bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.begin(), bytes.size());
    return bytes;
}

uint32_t WordAt(const MathGuardedBuffer& out, size_t offset)
{
    // Copying the bytes avoids an unaligned or wrongly typed read, and lets colours and extra
    // words be compared as bits.
    uint32_t value;
    std::memcpy(&value, out.data() + offset, 4);
    return value;
}

Matrix4x4f ScaleAndMove(float sx, float sy, float sz, float tx = 0.0f)
{
    // The default matrix is taken as the identity, so just the diagonal and the x translation are
    // set.
    Matrix4x4f m;
    m.Get(0, 0) = sx;
    m.Get(1, 1) = sy;
    m.Get(2, 2) = sz;
    m.Get(0, 3) = tx;
    return m;
}
}  // namespace

// A mesh of positions only, drawn by a shader that reads colour and a texture coordinate.
TEST(TransformVertices, PositionsOnlyGetWhiteAndZeroTexCoord)
{
    const std::vector<uint8_t> source = FloatVertices({1, 2, 3, -4, 5, 6});
    VertexTransformSource from;
    from.vertices = source.data();
    from.stride = 12;
    // Neither channel has a source here, so the flags add 4 and 8 bytes to the 12 of the position:
    // 24 per vertex.
    const uint32_t flags = kVertexFillColor | kVertexFillTexCoord0;
    ASSERT_EQ(TransformedVertexSize(from, flags), 24u);

    MathGuardedBuffer out(2 * 24);
    const uint8_t* end = TransformVertices(out.data(), ScaleAndMove(1, 1, 1, 10), 2, from, flags);
    // The call returns the address just past the last vertex written, here 2 * 24 = 48 bytes on.
    EXPECT_EQ(end, out.data() + 48);
    EXPECT_TRUE(out.GuardsIntact());
    for (size_t v = 0; v < 2; ++v)
    {
        const size_t base = v * 24;
        // The x translation of 10 turns 1 into 11 and -4 into 6, so the second vertex also shows
        // that the source stride of 12 was followed.
        EXPECT_FLOAT_EQ(out.FloatAt(base), v == 0 ? 11.0f : 6.0f);
        EXPECT_EQ(WordAt(out, base + 12), 0xFFFFFFFFu);
        EXPECT_EQ(out.FloatAt(base + 16), 0.0f);
        EXPECT_EQ(out.FloatAt(base + 20), 0.0f);
    }
}

// Normals under non-uniform scale, present or filled in, with and without the inverse transpose;
// a tangent always goes through the matrix itself.
TEST(TransformVertices, NormalsAndTangentsUnderNonUniformScale)
{
    struct Case
    {
        const char* name;
        bool sourceNormal;
        bool sourceTangent;
        uint32_t flags;
        // Expected values, compared just when the case writes the channel; an empty list stands
        // for one that is absent.
        float normal[3];
        float tangent[4];
    };
    // x scaled by 2, z by 4; source normal (1, 0, 0), source tangent (0, 0, 1, -1).
    const Case cases[] = {
        {"normal through M3", true, false, 0, {2, 0, 0}, {}},
        {"normal through the inverse transpose", true, false, kVertexNormalsInverseTranspose, {0.5f, 0, 0}, {}},
        {"filled normal through M3", false, false, kVertexFillNormal, {0, 0, 4}, {}},
        {"filled normal, inverse transpose", false, false, kVertexFillNormal | kVertexNormalsInverseTranspose,
         {0, 0, 0.25f}, {}},
        {"source tangent through M3 whatever the flag", true, true, kVertexNormalsInverseTranspose,
         {0.5f, 0, 0}, {0, 0, 4, -1}},
        {"filled tangent is the first column", true, false, kVertexFillTangent, {2, 0, 0}, {2, 0, 0, 1}},
        {"a source normal wins over the fill flag", true, false, kVertexFillNormal, {2, 0, 0}, {}},
        {"a tangent without a normal", false, true, 0, {}, {0, 0, 4, -1}},
    };
    // The inverse transpose divides by the scale where the matrix multiplies: x gives 1/2 = 0.5
    // instead of 2, and z gives 1/4 = 0.25 instead of 4. The translation of 7 must not reach
    // normals or tangents.
    const Matrix4x4f m = ScaleAndMove(2, 1, 4, 7);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // position, normal, tangent: absent channels are simply not read
        const std::vector<uint8_t> source = FloatVertices({1, 1, 1, 1, 0, 0, 0, 0, 1, -1});
        VertexTransformSource from;
        from.vertices = source.data();
        // One vertex of ten floats, so the stride is 40 bytes whichever channels the case
        // declares.
        from.stride = static_cast<uint32_t>(source.size());
        // An offset of -1 marks a channel as absent from the source.
        from.normalOffset = c.sourceNormal ? 12 : -1;
        from.tangentOffset = c.sourceTangent ? 24 : -1;
        const uint32_t size = TransformedVertexSize(from, c.flags);
        const bool writesNormal = c.sourceNormal || (c.flags & kVertexFillNormal) != 0;
        const bool writesTangent = c.sourceTangent || (c.flags & kVertexFillTangent) != 0;
        // A mismatch ends the test here, since the buffer and the tangent offset below are both
        // derived from size.
        ASSERT_EQ(size, 12u + (writesNormal ? 12u : 0u) + (writesTangent ? 16u : 0u));

        MathGuardedBuffer out(size);
        EXPECT_EQ(TransformVertices(out.data(), m, 1, from, c.flags), out.data() + size);
        EXPECT_TRUE(out.GuardsIntact());
        // Position x is 1 * 2 + 7 = 9.
        EXPECT_FLOAT_EQ(out.FloatAt(0), 9.0f);
        if (writesNormal)
        {
            for (int i = 0; i < 3; ++i)
                EXPECT_FLOAT_EQ(out.FloatAt(12 + 4 * i), c.normal[i]) << i;
        }
        if (writesTangent)
        {
            // The tangent comes last, so it is located from the end: byte 24 after a normal, byte
            // 12 without one.
            for (int i = 0; i < 4; ++i)
                EXPECT_FLOAT_EQ(out.FloatAt(size - 16 + 4 * i), c.tangent[i]) << i;
        }
    }
}

// Every fill-in channel at once, in the packed order: position, normal, colour, texture
// coordinate, extra words, tangent. The extra words come from another stream, and a trailing
// part word is not copied.
TEST(TransformVertices, FilledChannelsSurroundTheExtraWordsInPackedOrder)
{
    const std::vector<uint8_t> positions = FloatVertices({0, 0, 0, 1, 1, 1});
    const uint32_t extra[4] = {0xA1, 0xB2, 0xC3, 0xD4};
    VertexTransformSource from;
    from.vertices = positions.data();
    from.stride = 12;
    from.extra = reinterpret_cast<const uint8_t*>(extra);
    // Six bytes hold one whole word, so 4 are copied and 2 dropped. The 8-byte stride then takes
    // vertex 1 to extra[2], which is 0xC3.
    from.extraSize = 6;
    from.extraStride = 8;
    const uint32_t flags = kVertexFillNormal | kVertexFillColor | kVertexFillTexCoord0 | kVertexFillTangent;
    constexpr uint32_t kSize = 12 + 12 + 4 + 8 + 4 + 16;
    ASSERT_EQ(TransformedVertexSize(from, flags), kSize);

    MathGuardedBuffer out(2 * kSize);
    TransformVertices(out.data(), Matrix4x4f(), 2, from, flags);
    EXPECT_TRUE(out.GuardsIntact());
    for (uint32_t v = 0; v < 2; ++v)
    {
        const size_t base = v * kSize;
        EXPECT_FLOAT_EQ(out.FloatAt(base + 20), 1.0f);  // normal z
        EXPECT_EQ(WordAt(out, base + 24), 0xFFFFFFFFu);
        EXPECT_EQ(out.FloatAt(base + 28), 0.0f);
        EXPECT_EQ(WordAt(out, base + 36), extra[2 * v]);
        EXPECT_FLOAT_EQ(out.FloatAt(base + 40), 1.0f);  // tangent x
        EXPECT_FLOAT_EQ(out.FloatAt(base + 52), 1.0f);  // tangent w
    }
}

// Without flags the specialised kernels take the work; the general steps must give the same
// bytes for every layout the kernels cover.
TEST(TransformVertices, GeneralStepsMatchTheKernelsBitForBit)
{
    Matrix4x4f m;
    const float values[16] = {0.8f, -0.6f, 0.1f, 0, 0.6f, 0.8f, -0.25f, 0, 0.05f, 0.3f, 1.5f, 0, 3.0f, -2.0f, 7.5f, 1};
    std::memcpy(m.m_Data, values, sizeof(values));
    constexpr uint32_t kVertices = 7;
    // Layout 0 is a position alone, 1 adds a normal and 2 a tangent as well.
    for (int layout = 0; layout < 3; ++layout)
    {
        for (uint32_t words = 0; words < 6; ++words)
        {
            SCOPED_TRACE(testing::Message() << "layout " << layout << " words " << words);
            const uint32_t fixed = 12 + (layout >= 1 ? 12 : 0) + (layout == 2 ? 16 : 0);
            // Layout 2 with 5 words has a fixed part of 12 + 12 + 16 = 40 bytes and a stride of
            // 60.
            const uint32_t stride = fixed + 4 * words;
            std::vector<uint8_t> source(stride * kVertices);
            for (size_t i = 0; i < source.size() / 4; ++i)
            {
                const float value = 1.25f + 0.37f * float(i) - 0.011f * float(i * i);
                std::memcpy(source.data() + 4 * i, &value, 4);
            }
            VertexTransformSource from;
            from.vertices = source.data();
            from.stride = stride;
            from.normalOffset = layout >= 1 ? 12 : -1;
            // The extra words lie between normal and tangent in the same records, so the source is
            // already in packed output order and one stride serves both sides.
            from.extra = words > 0 ? source.data() + (layout >= 1 ? 24 : 12) : nullptr;
            from.extraSize = 4 * words;
            from.extraStride = stride;
            from.tangentOffset = layout == 2 ? static_cast<int32_t>(stride - 16) : -1;

            // The kernels may write 16 bytes past the last vertex's extra words.
            std::vector<uint8_t> fast(stride * kVertices + 16), general(stride * kVertices + 16);
            TransformVertices(fast.data(), m, kVertices, from, 0);
            EXPECT_EQ(TransformVerticesGeneral(general.data(), m, kVertices, from, 0),
                      general.data() + stride * kVertices);
            // The comparison stops at the last vertex, because the 16 spare bytes may differ
            // between the two paths.
            EXPECT_EQ(std::memcmp(fast.data(), general.data(), stride * kVertices), 0);
        }
    }
}
