#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Runtime/CoreServices/Math/TransformVertices.h"
#include "Runtime/MeshesRenderers/BatchVertexWriters.h"
#include "Runtime/MeshesRenderers/SpriteVertex.h"
#include "Runtime/MeshesRenderers/VertexData.h"

namespace
{
constexpr uint32_t kPosition = 1u << kVertexChannelPosition;
constexpr uint32_t kNormal = 1u << kVertexChannelNormal;
constexpr uint32_t kColor = 1u << kVertexChannelColor;
constexpr uint32_t kUV0 = 1u << kVertexChannelTexCoord0;
constexpr uint32_t kTangent = 1u << kVertexChannelTangent;

std::vector<float> FloatsAt(const std::vector<uint8_t>& bytes, size_t offset, size_t count)
{
    std::vector<float> values(count);
    std::memcpy(values.data(), bytes.data() + offset, count * sizeof(float));
    return values;
}

Matrix4x4f ScaleMatrix(float x, float y, float z)
{
    Matrix4x4f m;
    m.SetIdentity();
    m.Get(0, 0) = x;
    m.Get(1, 1) = y;
    m.Get(2, 2) = z;
    return m;
}
}  // namespace

// The mask a sprite pass writes, and the stride declared for it (from the channel formats)
// against the stride the writer fills: they must agree or the draw reads skewed vertices.
TEST(SpriteChannelMask, DeclaredStrideMatchesWrittenLayout)
{
    struct Case
    {
        uint32_t pass;
        uint32_t mask;
        uint32_t stride;
    };
    const Case cases[] = {
        {0, kPosition | kColor | kUV0, 24},
        {kPosition | kUV0 | (1u << kVertexChannelTexCoord1), kPosition | kColor | kUV0, 24},
        {kNormal, kPosition | kNormal | kColor | kUV0, 36},
        {kNormal | kTangent, kPosition | kNormal | kColor | kUV0 | kTangent, 52},
        // Tangent without normal: the layouts have none, so the tangent is dropped.
        {kTangent, kPosition | kColor | kUV0, 24},
    };
    for (const Case& c : cases)
    {
        const uint32_t mask = SpriteChannelMask(c.pass);
        EXPECT_EQ(mask, c.mask) << c.pass;
        EXPECT_EQ(SpriteVertexStrideForMask(mask), c.stride) << c.pass;
        EXPECT_EQ(CalculateStrideAndOffsets(mask, kDefaultChannelFormats, nullptr), c.stride) << c.pass;
    }
}

TEST(WriteSpriteVertices, NormalAndTangentFollowTheMatrixAndFlips)
{
    const SpriteVertex source[2] = {{Vector3f(1, 2, 0), Vector2f(0.25f, 0.75f)}, {Vector3f(-1, 0, 0), Vector2f(1, 0)}};
    const ColorRGBA32 color(10, 20, 30, 40);
    struct Case
    {
        Matrix4x4f matrix;
        float tangentX;
        float firstX;
    };
    Matrix4x4f moved;
    moved.SetIdentity();
    moved.Get(0, 3) = 5.0f;
    const Case cases[] = {{ScaleMatrix(1, 1, 1), 1.0f, 1.0f}, {ScaleMatrix(-1, 1, 1), -1.0f, -1.0f}, {moved, 1.0f, 6.0f}};
    for (const Case& c : cases)
    {
        std::vector<uint8_t> out(2 * 52 + 8, 0xEE);
        uint8_t* end = WriteSpriteVertices(out.data(), c.matrix, 2, source, color, true, true);
        EXPECT_EQ(end, out.data() + 104);
        EXPECT_EQ(out[104], 0xEE);  // nothing past the last vertex
        EXPECT_EQ(FloatsAt(out, 0, 3), (std::vector<float>{c.firstX, 2, 0}));
        EXPECT_EQ(FloatsAt(out, 12, 3), (std::vector<float>{0, 0, -1}));
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + 24, out.begin() + 28), (std::vector<uint8_t>{10, 20, 30, 40}));
        EXPECT_EQ(FloatsAt(out, 28, 2), (std::vector<float>{0.25f, 0.75f}));
        EXPECT_EQ(FloatsAt(out, 36, 4), (std::vector<float>{c.tangentX, 0, 0, -1}));
        EXPECT_EQ(FloatsAt(out, 52 + 28, 2), (std::vector<float>{1, 0}));
    }
}

TEST(WriteSpriteVertices, TangentAloneWritesThePlainLayout)
{
    const SpriteVertex source[1] = {{Vector3f(3, 4, 5), Vector2f(0.5f, 0.5f)}};
    std::vector<uint8_t> out(32, 0xEE);
    uint8_t* end = WriteSpriteVertices(out.data(), ScaleMatrix(1, 1, 1), 1, source, ColorRGBA32(1, 2, 3, 4), false, true);
    EXPECT_EQ(end, out.data() + 24);
    EXPECT_EQ(out[24], 0xEE);
    EXPECT_EQ(FloatsAt(out, 0, 3), (std::vector<float>{3, 4, 5}));
    EXPECT_EQ(FloatsAt(out, 16, 2), (std::vector<float>{0.5f, 0.5f}));
}

namespace
{
// Three vertices with position, normal (1, 0, 0), a colour per vertex and a texture coordinate.
void FillVertexData(VertexData& data, uint32_t channels)
{
    data.Resize(3, channels, 0, kDefaultStreamMasks, kDefaultChannelFormats);
    for (uint32_t i = 0; i < 3; ++i)
    {
        data.GetVector3ChannelIterator(kVertexChannelPosition, i)[0] = Vector3f(float(i), 1, 2);
        if ((channels & kNormal) != 0)
            data.GetVector3ChannelIterator(kVertexChannelNormal, i)[0] = Vector3f(1, 0, 0);
        if ((channels & kColor) != 0)
            data.GetColorChannelIterator(kVertexChannelColor, i)[0] = ColorRGBA32(uint8_t(i), 2, 3, 4);
        if ((channels & kUV0) != 0)
            data.GetVector2ChannelIterator(kVertexChannelTexCoord0, i)[0] = Vector2f(0.5f, float(i));
        if ((channels & kTangent) != 0)
            data.GetVector4ChannelIterator(kVertexChannelTangent, i)[0] = Vector4f(0, 1, 0, -1);
    }
}
}  // namespace

// Normals under a non-uniform scale: through the inverse transpose (flag 0x10) or the plain
// 3x3. Expected by hand: scale x by 2 maps (1, 0, 0) to (2, 0, 0), its inverse transpose to (0.5, 0, 0).
TEST(TransformBatchVertices, NormalsThroughTheInverseTransposeOnlyWithTheFlag)
{
    VertexData data;
    FillVertexData(data, kPosition | kNormal | kColor | kUV0);
    struct Case
    {
        uint32_t flags;
        float normalX;
    };
    for (const Case c : {Case{kVertexNormalsInverseTranspose, 0.5f}, Case{0, 2.0f}})
    {
        // Room for the transform's wide writes past the last vertex.
        std::vector<uint8_t> out(2 * 36 + 16, 0);
        EXPECT_EQ(TransformBatchVertices(out.data(), ScaleMatrix(2, 1, 1), data, 1, 2,
                                         kPosition | kNormal | kColor | kUV0, c.flags),
                  2u);
        // position, normal, colour, uv: 36 bytes; the second source vertex comes first.
        EXPECT_EQ(FloatsAt(out, 0, 3), (std::vector<float>{2, 1, 2})) << c.flags;
        EXPECT_EQ(FloatsAt(out, 12, 3), (std::vector<float>{c.normalX, 0, 0})) << c.flags;
        EXPECT_EQ(out[24], 1) << c.flags;
        EXPECT_EQ(FloatsAt(out, 28, 1), (std::vector<float>{0.5f})) << c.flags;
        EXPECT_EQ(FloatsAt(out, 36, 3), (std::vector<float>{4, 1, 2})) << c.flags;
        EXPECT_EQ(out[36 + 24], 2) << c.flags;
    }
}

TEST(TransformBatchVertices, PositionsOnlyGetWhiteAndAZeroTextureCoordinate)
{
    VertexData data;
    FillVertexData(data, kPosition);
    std::vector<uint8_t> out(3 * 24 + 16, 0xEE);
    ASSERT_EQ(TransformBatchVertices(out.data(), ScaleMatrix(1, 1, 1), data, 0, 3, kPosition | kColor | kUV0,
                                     kVertexFillColor | kVertexFillTexCoord0),
              3u);
    for (int v = 0; v < 3; ++v)
    {
        const size_t at = size_t(v) * 24;
        EXPECT_EQ(FloatsAt(out, at, 3), (std::vector<float>{float(v), 1, 2}));
        EXPECT_EQ(std::vector<uint8_t>(out.begin() + at + 12, out.begin() + at + 16),
                  (std::vector<uint8_t>{255, 255, 255, 255}));
        EXPECT_EQ(FloatsAt(out, at + 16, 2), (std::vector<float>{0, 0}));
    }
}

// Channels the mask names and the data lacks are not read; channels the data has and the mask
// leaves out are not written; ranges outside the data write nothing.
TEST(TransformBatchVertices, ReadsOnlyWhatTheMaskAndTheDataBothHold)
{
    VertexData data;
    FillVertexData(data, kPosition | kColor | kUV0 | kTangent);
    std::vector<uint8_t> out(64 + 16, 0xEE);
    ASSERT_EQ(TransformBatchVertices(out.data(), ScaleMatrix(1, 1, 1), data, 2, 1, kPosition | kNormal | kUV0 | kTangent, 0),
              1u);
    // position, uv, tangent: no normal (absent), no colour (not asked).
    EXPECT_EQ(FloatsAt(out, 0, 3), (std::vector<float>{2, 1, 2}));
    EXPECT_EQ(FloatsAt(out, 12, 2), (std::vector<float>{0.5f, 2}));
    EXPECT_EQ(FloatsAt(out, 20, 4), (std::vector<float>{0, 1, 0, -1}));

    EXPECT_EQ(TransformBatchVertices(out.data(), ScaleMatrix(1, 1, 1), data, 2, 2, kPosition, 0), 0u);
    EXPECT_EQ(TransformBatchVertices(out.data(), ScaleMatrix(1, 1, 1), data, 4, 0, kPosition, 0), 0u);
    VertexData empty;
    EXPECT_EQ(TransformBatchVertices(out.data(), ScaleMatrix(1, 1, 1), empty, 0, 1, kPosition, 0), 0u);
}
