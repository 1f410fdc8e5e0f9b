/*
 * Tests the strip builder on plain arrays and then the preparing, caching and drawing of strips on
 * a recording device. The first group calls BuildLineStrip through a helper and checks widths,
 * degenerate segments, camera matrices and colours, and evaluates colour keys directly. The second
 * group uses fake sources that count how often they are filled, so a rebuilt strip can be told
 * from a reused one. There, PrepareLineStrips writes strips into dynamic buffer chunks and leaves
 * the location in each source's cache, which the batch drawing reads later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GenericDynamicVBO.h"
#include "Runtime/GraphicsDevice/Tests/GeometryRecordingDevice.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/MeshesRenderers/LineStrip.h"

namespace
{
constexpr ColorRGBA32 kWhite(255, 255, 255, 255);

struct BuiltStrip
{
    std::vector<LineStripVertex> vertices;
    // Starts inverted, with the minimum above the maximum, so growing it by a first point yields
    // exactly that point.
    MinMaxAABB bounds{Vector3f(1e30f, 1e30f, 1e30f), Vector3f(-1e30f, -1e30f, -1e30f)};
};

// Takes the parameters by value, because the output pointers set here lead into a local result and
// must not stay behind in the caller's object.
BuiltStrip Build(LineParameters parameters, const std::vector<Vector3f>& points)
{
    BuiltStrip strip;
    // The builder writes through a raw pointer, so the two vertices per point must exist before
    // the call.
    strip.vertices.resize(points.size() * 2);
    parameters.vertexOutput = strip.vertices.data();
    parameters.boundsOutput = &strip.bounds;
    BuildLineStrip(parameters, points.data(), int32_t(points.size()));
    return strip;
}

// Half the distance between the two vertices of point i.
float HalfWidth(const BuiltStrip& strip, size_t i)
{
    return Magnitude(strip.vertices[2 * i + 1].position - strip.vertices[2 * i].position) * 0.5f;
}
}  // namespace

TEST(LineStrip, HalfWidthsFollowThePointIndexNotTheDistances)
{
    // Identity camera looking down -z; the middle point sits next to the first but still gets t = 0.5.
    LineParameters parameters;
    // At t = 0.5 the width is 1 and the half width 0.5. Going by distance, the middle point would
    // have t = 0.1 / 4 = 0.025 and a half width of 0.975.
    parameters.startWidth = 2.0f;
    parameters.endWidth = 0.0f;
    const BuiltStrip strip = Build(parameters, {Vector3f(0, 0, -5), Vector3f(0.1f, 0, -5), Vector3f(4, 0, -5)});
    EXPECT_FLOAT_EQ(HalfWidth(strip, 0), 1.0f);
    EXPECT_FLOAT_EQ(HalfWidth(strip, 1), 0.5f);
    EXPECT_FLOAT_EQ(HalfWidth(strip, 2), 0.0f);
    // The strip is widened across the view, in y here, the first vertex on the negative side,
    // with texture coordinates (t, 1) then (t, 0).
    EXPECT_FLOAT_EQ(strip.vertices[0].position.y, -1.0f);
    EXPECT_FLOAT_EQ(strip.vertices[1].position.y, 1.0f);
    EXPECT_FLOAT_EQ(strip.vertices[0].position.z, -5.0f);
    EXPECT_FLOAT_EQ(strip.vertices[2].u, 0.5f);
    EXPECT_FLOAT_EQ(strip.vertices[2].v, 1.0f);
    EXPECT_FLOAT_EQ(strip.vertices[3].v, 0.0f);
    // Bounds hold the centre points only.
    EXPECT_EQ(strip.bounds.m_Min, Vector3f(0, 0, -5));
    EXPECT_EQ(strip.bounds.m_Max, Vector3f(4, 0, -5));
}

TEST(LineStrip, DegenerateSegmentsCollapseOntoTheCentreLine)
{
    struct Case
    {
        const char* name;
        std::vector<Vector3f> points;
    };
    const Case cases[] = {
        {"two points at one place", {Vector3f(1, 2, -5), Vector3f(1, 2, -5)}},
        // From the camera at the origin straight away from it: v x d has no x-y part.
        {"segment along the view ray", {Vector3f(0, 0, -2), Vector3f(0, 0, -6)}},
    };
    LineParameters parameters;
    // The width is well above zero, so a made-up side direction would push the vertices 1.5 away
    // from their points and fail the exact comparison.
    parameters.startWidth = parameters.endWidth = 3.0f;
    for (const Case& c : cases)
    {
        const BuiltStrip strip = Build(parameters, c.points);
        for (size_t i = 0; i < c.points.size(); ++i)
        {
            EXPECT_EQ(strip.vertices[2 * i].position, c.points[i]) << c.name;
            EXPECT_EQ(strip.vertices[2 * i + 1].position, c.points[i]) << c.name;
        }
    }
}

TEST(LineStrip, CameraMatricesPlaceTheStripBackInWorldSpace)
{
    // A camera at (0, 0, 10) looking down -z: world-to-camera translates by -10 in z.
    LineParameters parameters;
    parameters.worldToCamera.SetTranslate(Vector3f(0, 0, -10));
    parameters.cameraToWorld.SetTranslate(Vector3f(0, 0, 10));
    parameters.startWidth = parameters.endWidth = 2.0f;
    // Points at z = 0 lie at z = -10 in camera space, in front of the camera. The way back adds
    // 10, so the vertices must return to z = 0.
    const BuiltStrip strip = Build(parameters, {Vector3f(-1, 0, 0), Vector3f(1, 0, 0)});
    EXPECT_FLOAT_EQ(strip.vertices[0].position.x, -1.0f);
    EXPECT_FLOAT_EQ(strip.vertices[0].position.z, 0.0f);
    // Only the distance from the centre line matters here, not which side the first vertex is on.
    EXPECT_FLOAT_EQ(std::fabs(strip.vertices[0].position.y), 1.0f);
    EXPECT_FLOAT_EQ(strip.vertices[3].position.x, 1.0f);
}

TEST(LineStrip, ColoursBlendLinearlyOrFromTheFiveKeys)
{
    LineParameters parameters;
    parameters.startColor = ColorRGBA32(255, 0, 0, 255);
    parameters.endColor = ColorRGBA32(0, 0, 255, 51);
    const std::vector<Vector3f> three = {Vector3f(0, 0, -5), Vector3f(1, 0, -5), Vector3f(2, 0, -5)};
    const BuiltStrip linear = Build(parameters, three);
    // 0.5 x 255 + 0.5 rounds up; alpha 0.5 x 255 + 0.5 x 51 = 153.
    EXPECT_EQ(linear.vertices[2].color, ColorRGBA32(128, 0, 128, 153));
    // Both vertices of a point share one colour, so the blend runs along the strip and not across
    // it.
    EXPECT_EQ(linear.vertices[3].color, linear.vertices[2].color);
    EXPECT_EQ(linear.vertices[4].color, parameters.endColor);

    // Four opaque white keys then white with alpha 0: at t = 0.9 (point 9 of 11) a = 102.
    parameters.gradient = 1;
    for (int i = 0; i < 4; ++i)
        parameters.colorKeys[i] = kWhite;
    parameters.colorKeys[4] = ColorRGBA32(255, 255, 255, 0);
    std::vector<Vector3f> eleven;
    for (int i = 0; i < 11; ++i)
        eleven.push_back(Vector3f(float(i), 0, -5));
    // Five keys make four segments, so t = 0.9 is 3.6 segments in: 0.6 of the way from key 3 to
    // key 4, where alpha has fallen from 255 to 102. Point 9 owns vertices 18 and 19.
    const BuiltStrip keyed = Build(parameters, eleven);
    EXPECT_EQ(keyed.vertices[18].color, ColorRGBA32(255, 255, 255, 102));
    EXPECT_EQ(keyed.vertices[0].color, kWhite);
}

TEST(LineStrip, ColourKeysBlendByTheFixedPointPosition)
{
    // Key 1 differs in each lane, so swapped lanes would show. At 0x8000 the fraction is 128,
    // which gives 100, 50 and 25, and an alpha of 127.5 that is cut to 127.
    ColorRGBA32 keys[5] = {ColorRGBA32(0, 0, 0, 0), ColorRGBA32(200, 100, 50, 255), kWhite, kWhite,
                           ColorRGBA32(255, 255, 255, 0)};
    struct Case
    {
        // The upper 16 bits select the segment. For 235928 that is segment 3 with fraction 153,
        // and 255 - 255 x 153 / 256 = 102.6 is cut to 102.
        uint32_t position;
        ColorRGBA32 expected;
    };
    // Fraction f = (position >> 8) & 255 of segment position >> 16; each lane is a + (b - a) f / 256.
    const Case cases[] = {
        {0, ColorRGBA32(0, 0, 0, 0)},
        {0x8000, ColorRGBA32(100, 50, 25, 127)},     // half way into segment 0
        {0x10000, ColorRGBA32(200, 100, 50, 255)},  // key 1 exactly
        {235928, ColorRGBA32(255, 255, 255, 102)},  // t = 0.9
    };
    for (const Case& c : cases)
        EXPECT_EQ(EvaluateColorKeys(keys, c.position), c.expected) << c.position;
}

namespace
{
// A stand-in strip producer: a fixed polyline; counts how often its job is filled.
class FakeStrip : public LineStripSource
{
public:
    explicit FakeStrip(std::vector<Vector3f> points) : points(std::move(points)) {}
    // A polyline of fewer than two points reports zero, which makes the preparation pass it over
    // without filling a job.
    uint32_t GetStripPointCount() override { return points.size() < 2 ? 0 : uint32_t(points.size()); }
    void FillStripJob(LineStripJob& job, Vector3f* out) override
    {
        ++fills;
        std::copy(points.begin(), points.end(), out);
        job.parameters = parameters;
    }
    ShaderPropertySheet* GetStripProperties() override { return nullptr; }

    std::vector<Vector3f> points;
    LineParameters parameters;
    int fills = 0;
};

class LineStripOnDevice : public testing::Test
{
protected:
    void SetUp() override
    {
        device.genericDynamicVBOMode = 1;
        SetGfxDevice(&device);
        DynamicVBO::BeginMainThreadFrame();
        bindings.usedChannels = kLineStripChannelMask;
        // This matrix is part of what identifies a camera to the strip cache. Tests change it to
        // stand for another camera.
        view.worldToClip.SetTranslate(Vector3f(0, 0, -1));
        view.cullingMask = 0xFFFFFFFFu;
    }
    // The device is a member of the fixture and is destroyed with it, so the global pointer must
    // be cleared first.
    void TearDown() override { SetGfxDevice(nullptr); }

    void Prepare(std::vector<FakeStrip*> strips, const LineStripView& camera)
    {
        // An array of FakeStrip pointers cannot be passed as an array of base pointers, so each
        // one is converted into a new vector.
        std::vector<LineStripSource*> sources(strips.begin(), strips.end());
        PrepareLineStrips(device, sources.data(), sources.size(), camera);
    }

    GeometryRecordingDevice device;
    VertexInputBindings bindings{};
    LineStripView view;
};
}  // namespace

TEST_F(LineStripOnDevice, StripsOfOnePreparationShareAChunkOneAfterTheOther)
{
    FakeStrip a({Vector3f(0, 0, -5), Vector3f(1, 0, -5)});
    // The single-point strip sits between the two real ones to show that it leaves no gap in the
    // chunk.
    FakeStrip none({Vector3f(0, 0, -5)});
    FakeStrip b({Vector3f(0, 1, -5), Vector3f(1, 1, -5), Vector3f(2, 1, -5)});
    Prepare({&a, &none, &b}, view);

    EXPECT_EQ(a.GetStripCache().vertexByteOffset, 0u);
    EXPECT_EQ(b.GetStripCache().vertexByteOffset, 96u);  // 2 points x 48 bytes
    EXPECT_EQ(none.fills, 0);
    EXPECT_EQ(a.GetStripCache().chunk.chunkID, b.GetStripCache().chunk.chunkID);
    EXPECT_NE(a.GetStripCache().chunk.chunkID, -1);

    // The chunk holds both strips as the builder makes them.
    GenericDynamicVBO& vbo = static_cast<GenericDynamicVBO&>(*device.GetDynamicVBO());
    ASSERT_EQ(vbo.GetVertexBufferCount(), 1u);
    ASSERT_EQ(device.writtenBatches.size(), 1u);
    const std::vector<uint8_t>& bytes = device.writtenBatches[0];
    // Five points in total, two vertices each, 24 bytes per vertex: 240 bytes.
    ASSERT_EQ(bytes.size(), size_t(5 * 2 * 24));
    LineStripVertex written[10];
    std::memcpy(written, bytes.data(), sizeof(written));
    // Strip b starts at vertex 4 of the chunk, behind the 2 x 2 vertices of a.
    const BuiltStrip expectedB = Build(b.parameters, b.points);
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(written[4 + i].position, expectedB.vertices[i].position) << i;
}

TEST_F(LineStripOnDevice, AStripIsBuiltOncePerCameraAndFrame)
{
    FakeStrip strip({Vector3f(0, 0, -5), Vector3f(1, 0, -5)});
    Prepare({&strip}, view);
    Prepare({&strip}, view);
    EXPECT_EQ(strip.fills, 1) << "the same camera drawing again reuses the strip";

    LineStripView other = view;
    other.worldToClip.SetTranslate(Vector3f(0, 0, -2));
    Prepare({&strip}, other);
    EXPECT_EQ(strip.fills, 2) << "another camera matrix rebuilds";
    // The cache of a strip holds one camera's result, so going back to the first camera has to
    // build again.
    Prepare({&strip}, view);
    EXPECT_EQ(strip.fills, 3) << "the first camera's strip is no longer cached";

    // The strip was last built for the same matrix, so the mask is the only difference left to
    // cause a rebuild.
    LineStripView masked = view;
    masked.cullingMask = 1;
    Prepare({&strip}, masked);
    EXPECT_EQ(strip.fills, 4) << "another culling mask rebuilds";

    // The mask and matrix stay as they were, so this rebuild can only come from the new frame.
    DynamicVBO::BeginMainThreadFrame();
    Prepare({&strip}, masked);
    EXPECT_EQ(strip.fills, 5) << "a new frame rebuilds";
}

TEST_F(LineStripOnDevice, ABatchDrawsEachStripFromItsOwnChunk)
{
    // Prepared apart (as a shadow pass and a camera would), the strips lie in two chunks.
    FakeStrip a({Vector3f(0, 0, -5), Vector3f(1, 0, -5)});
    FakeStrip b({Vector3f(0, 1, -5), Vector3f(1, 1, -5), Vector3f(2, 1, -5)});
    FakeStrip c({Vector3f(0, 2, -5), Vector3f(1, 2, -5)});
    Prepare({&a}, view);
    Prepare({&b, &c}, view);
    ASSERT_NE(a.GetStripCache().chunk.chunkID, b.GetStripCache().chunk.chunkID);

    device.draws.clear();
    LineStripSource* batch[] = {&a, &b, &c};
    // Neighbours in the batch that share a chunk go out in one draw with a range for each strip.
    // Here a is alone, and b and c share the second draw.
    DrawLineStripBatch(device, batch, 3, bindings);
    ASSERT_EQ(device.draws.size(), 2u);
    GenericDynamicVBO& vbo = static_cast<GenericDynamicVBO&>(*device.GetDynamicVBO());
    ASSERT_EQ(vbo.GetVertexBufferCount(), 2u);
    EXPECT_EQ(static_cast<GfxBuffer*>(device.draws[0].streams[0].buffer), vbo.GetVertexBuffer(0));
    ASSERT_EQ(device.draws[0].ranges.size(), 1u);
    EXPECT_EQ(static_cast<GfxBuffer*>(device.draws[1].streams[0].buffer), vbo.GetVertexBuffer(1));
    ASSERT_EQ(device.draws[1].ranges.size(), 2u);
    // Two vertices per point: 3 points of b make 6, and 2 points of c make 4.
    EXPECT_EQ(device.draws[1].ranges[0].vertexCount, 6u);
    EXPECT_EQ(device.draws[1].ranges[1].vertexCount, 4u);
    // b's 6 vertices come first in its chunk; c follows them.
    const auto start = [](const DrawBuffersRange& r) { return int64_t(r.baseVertex) + r.firstVertex; };
    // Comparing the sum of base and first vertex holds whichever of the two fields carries the
    // offset.
    EXPECT_EQ(start(device.draws[1].ranges[1]) - start(device.draws[1].ranges[0]), 6);
}
