#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Runtime/RendererScene/BaseRenderer.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/ForwardLights.h"
#include "Runtime/Lighting/Tests/LightSetupTestSupport.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"

namespace
{
// Only what the light choice reads of a renderer: layer, probe usage and lightmap indices.
class LitRenderer : public BaseRenderer
{
public:
    LitRenderer() : BaseRenderer(kRendererMesh) {}
    void Render(int32_t, const VertexInputBindings&) override {}
    int32_t GetLayer() const override { return layer; }
    int32_t GetMaterialCount() const override { return 0; }
    PPtr<Material> GetMaterial(int32_t) const override { return PPtr<Material>(); }
    void UpdateTransformInfo() override {}
    void SetProbeUsage(uint32_t usage) { m_UseLightProbes = usage; }

    int32_t layer = 0;
};

class ForwardLightsTest : public LightSetupTest
{
protected:
    ForwardLightsTest()
    {
        node.transformInfo.worldAABB = AABB(Vector3f(0, 0, 0), Vector3f(0.5f, 0.5f, 0.5f));
        options.ambientSH.sh[0] = 0.25f;
        options.ambientSH.sh[9] = 0.5f;
    }
    ~ForwardLightsTest() override { active.Clear(); }

    // Appends an active light for the record; render mode, flags and fade as given.
    ActiveLight& Activate(SharedLightData& data, int32_t renderMode = 0)
    {
        data.m_RenderMode = renderMode;
        data.AddRef();  // the active lights release one reference when cleared
        ActiveLight light;
        light.lightData = &data;
        light.lightType = data.m_Type;
        light.renderMode = renderMode;
        light.hasCookie = data.hasCookie;
        light.cullingMask = 0xFFFFFFFFu;
        light.range = data.m_Range;
        light.position = data.localToWorld.GetPosition();
        active.lights.push_back(light);
        return active.lights.back();
    }
    ActiveLight& AddPoint(float x, int32_t renderMode = 0)
    {
        SharedLightData& data = MakeLight(kLightPoint, Vector3f(x, 1, 2), 0.0f, 2.0f + x);
        data.m_Color = ColorRGBA(0.1f * x, 0.5f, 1.0f, 1.0f);
        data.Precalc();
        return Activate(data, renderMode);
    }
    ActiveLight& AddDirectional(float degrees, int32_t renderMode = 0)
    {
        return Activate(MakeLight(kLightDirectional, Vector3f(0, 0, 0), degrees), renderMode);
    }
    // The list of lights 0 .. n-1 of `importances`, in that order.
    void List(std::initializer_list<float> importances)
    {
        list.clear();
        uint32_t index = 0;
        for (float importance : importances)
            list.push_back(LightIndexEntry{index++, importance});
    }
    const ForwardLightsBlock& Build()
    {
        buffer.clear();
        BuildForwardObjectLights(buffer, list.data(), int32_t(list.size()), active, node, options);
        EXPECT_GE(buffer.size(), sizeof(ForwardLightsBlock));
        const auto& block = *reinterpret_cast<const ForwardLightsBlock*>(buffer.data());
        EXPECT_EQ(buffer.size(), block.GetByteSize());
        return block;
    }
    std::vector<int> Indices(const ActiveLight* const* lights, int32_t count) const
    {
        std::vector<int> indices;
        for (int32_t i = 0; i < count; ++i)
            indices.push_back(int(lights[i] - active.lights.data()));
        return indices;
    }
    std::vector<int> Additive(const ForwardLightsBlock& block) const
    {
        return Indices(block.GetAdditiveLights(), block.additiveLightCount);
    }
    std::vector<int> Vertex(const ForwardLightsBlock& block) const
    {
        return Indices(block.GetVertexLights(), block.vertexLightCount);
    }
    static void ExpectSH(const SphericalHarmonicsL2& expected, const SphericalHarmonicsL2& actual, const char* what)
    {
        for (int i = 0; i < SphericalHarmonicsL2::kCoefficientCount; ++i)
            EXPECT_NEAR(expected.sh[i], actual.sh[i], 1e-5f) << what << " " << i;
    }

    ActiveLights active;
    std::vector<LightIndexEntry> list;
    VisibleNode node;
    ForwardLightsOptions options;
    dynamic_array<uint8_t> buffer{kMemTempAlloc};
};

TEST_F(ForwardLightsTest, TwoPixelLightsFadeTheSecondIntoTheFourVertexLights)
{
    for (int i = 0; i < 5; ++i)
        AddPoint(float(i + 1));
    List({5, 4, 3, 2, 1});
    options.pixelLightCount = 2;
    const ForwardLightsBlock& block = Build();

    EXPECT_EQ(nullptr, block.mainLight);
    EXPECT_EQ((std::vector<int>{0, 1}), Additive(block));
    // The second additive light also leads the vertex lights, weighted by what its pass leaves.
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Vertex(block));
    EXPECT_NEAR(1.0 / 2.001, block.lastAdditiveFade, 1e-6);
    EXPECT_EQ(1.0f, block.lastVertexFade);
    ExpectSH(options.ambientSH, block.sh, "ambient only");

    PassGlobals context;
    SetupForwardBaseLights(block, context);
    EXPECT_TRUE(context.keywords.IsEnabled(kKeywordVertexLightOn));
    ExpectVector(Vector4f(2, 3, 4, 5), Vector("orvex_4LightPosX0"), "x");
    ExpectVector(Vector4f(1, 1, 1, 1), Vector("orvex_4LightPosY0"), "y");
    ExpectVector(Vector4f(2, 2, 2, 2), Vector("orvex_4LightPosZ0"), "z");
    // Ranges 2 + x: 25 / range^2.
    ExpectVector(Vector4f(25.0f / 16, 25.0f / 25, 25.0f / 36, 25.0f / 49), Vector("orvex_4LightAtten0"), "atten");
    const float firstWeight = 1.0f - float(1.0 / 2.001);
    ExpectVector(Vector4f(0.2f * firstWeight, 0.5f * firstWeight, firstWeight, firstWeight), Vector("orvex_LightColor0"),
                 "faded twin");
    ExpectVector(Vector4f(0.3f, 0.5f, 1.0f, 1.0f), Vector("orvex_LightColor1"), "third light");
    ExpectVector(Vector4f(0.5f, 0.5f, 1.0f, 1.0f), Vector("orvex_LightColor3"), "last light");
    ExpectVector(Vector4f(0, 0, 0, 0), Vector("_LightColor0"), "no main light");
}

TEST_F(ForwardLightsTest, FadesAndTheVertexLimitFollowTheImportances)
{
    struct Case
    {
        int pixelLightCount;
        std::vector<float> importances;
        std::vector<int> additive;
        std::vector<int> vertex;
        double lastAdditiveFade;
        double lastVertexFade;
    };
    const Case kCases[] = {
        // The first light is the faded one: nothing before it to fade against.
        {1, {7, 6, 5, 4, 3, 2, 1}, {0}, {1, 2, 3, 4}, 1.0, (3.0 - 2.0) / (4.0 - 2.0 + 0.001)},
        // The faded twin pushes the fifth vertex light out; the last vertex light is then light 4.
        {2, {8, 7, 6, 5, 4, 3, 2, 1}, {0, 1}, {1, 2, 3, 4}, (7.0 - 6.0) / (8.0 - 6.0 + 0.001),
         (4.0 - 3.0) / (5.0 - 3.0 + 0.001)},
        // Too far apart in importance to fade: an important light stands alone.
        {1, {2000, 5, 4}, {0}, {1, 2}, 1.0, 1.0},
        // Equal importances fade to nothing.
        {1, {3, 3, 3, 3}, {0}, {1, 2, 3}, 1.0, 1.0},
        {2, {3, 3, 3, 3}, {0, 1}, {1, 2, 3}, 0.0, 1.0},
        // Fewer lights than per-pixel slots: all per pixel, no fade.
        {4, {3, 2, 1}, {0, 1, 2}, {}, 1.0, 1.0},
    };
    for (const Case& c : kCases)
    {
        active.Clear();
        for (size_t i = 0; i < c.importances.size(); ++i)
            AddPoint(float(i + 1));
        list.clear();
        for (size_t i = 0; i < c.importances.size(); ++i)
            list.push_back(LightIndexEntry{uint32_t(i), c.importances[i]});
        options.pixelLightCount = c.pixelLightCount;
        const ForwardLightsBlock& block = Build();
        EXPECT_EQ(c.additive, Additive(block)) << c.importances.size();
        EXPECT_EQ(c.vertex, Vertex(block)) << c.importances.size();
        EXPECT_NEAR(c.lastAdditiveFade, block.lastAdditiveFade, 1e-6) << c.importances.size();
        EXPECT_NEAR(c.lastVertexFade, block.lastVertexFade, 1e-6) << c.importances.size();
    }
}

// The main light heads most lists; the last vertex light must still fade by the lights around
// it in the list (4 between 7 and 3.5), not by those one place earlier (7 between 8 and 4).
TEST_F(ForwardLightsTest, LastVertexLightFadesByItsOwnNeighbours)
{
    AddDirectional(90.0f);
    for (int i = 0; i < 6; ++i)
        AddPoint(float(i + 1));
    active.hasMainLight = true;
    List({100, 10, 8, 7, 4, 3.5f, 1});
    options.pixelLightCount = 1;
    const ForwardLightsBlock& block = Build();
    EXPECT_EQ(&active.lights[0], block.mainLight);
    EXPECT_EQ((std::vector<int>{1}), Additive(block));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), Vertex(block));
    EXPECT_NEAR((10.0 - 8.0) / (100.0 - 8.0 + 0.001), block.lastAdditiveFade, 1e-6);
    EXPECT_NEAR((4.0 - 3.5) / (7.0 - 3.5 + 0.001), block.lastVertexFade, 1e-6);
}

// A faded directional light has no vertex twin: its rest goes into the harmonics, and the
// first vertex light, another light, keeps its full colour in the base pass.
TEST_F(ForwardLightsTest, FadedDirectionalLightLeavesTheVertexLightsWhole)
{
    AddDirectional(0.0f);                        // 0: main
    ActiveLight& second = AddDirectional(90.0f);  // 1: per pixel, fading
    AddPoint(1.0f);                              // 2
    AddPoint(2.0f);                              // 3
    active.hasMainLight = true;
    List({10, 5, 4, 3});
    options.pixelLightCount = 1;
    const ForwardLightsBlock& block = Build();
    EXPECT_EQ((std::vector<int>{1}), Additive(block));
    EXPECT_EQ((std::vector<int>{2, 3}), Vertex(block));
    const float fade = (5.0f - 4.0f) / (10.0f - 4.0f + 0.001f);
    EXPECT_NEAR(fade, block.lastAdditiveFade, 1e-6f);
    SphericalHarmonicsL2 expected = options.ambientSH;
    const ColorRGBA& color = second.lightData->convertedColor;
    const float rest = 1.0f - fade;
    expected.AddDirectionalLight(Vector3f(-1, 0, 0), ColorRGBA(color.r * rest, color.g * rest, color.b * rest, rest));
    ExpectSH(expected, block.sh, "faded directional");

    PassGlobals context;
    SetupForwardBaseLights(block, context);
    ExpectVector(Vector4f(0.1f, 0.5f, 1.0f, 1.0f), Vector("orvex_LightColor0"), "first vertex light");
}

// NaN importances (a light at a NaN position) give fades within 0..1, never NaN.
TEST_F(ForwardLightsTest, NaNImportancesGiveBoundedFades)
{
    for (int i = 0; i < 6; ++i)
        AddPoint(float(i + 1));
    const float nan = std::nanf("");
    List({5, nan, 3, 2, nan, 1});
    options.pixelLightCount = 2;
    const ForwardLightsBlock& block = Build();
    EXPECT_EQ(2, block.additiveLightCount);
    EXPECT_LE(block.vertexLightCount, 4);
    EXPECT_TRUE(block.lastAdditiveFade >= 0.0f && block.lastAdditiveFade <= 1.0f);
    EXPECT_TRUE(block.lastVertexFade >= 0.0f && block.lastVertexFade <= 1.0f);
}

TEST_F(ForwardLightsTest, RenderModesChooseMainPerPixelVertexAndHarmonics)
{
    AddPoint(1.0f, 1);                   // 0: important
    AddDirectional(90.0f, 0);            // 1: first plain directional light
    AddPoint(2.0f, 0);                   // 2
    ActiveLight& dull = AddDirectional(0.0f, 2);  // 3: not important
    AddPoint(3.0f, 2);                   // 4: not important
    List({1003, 4, 3, -995, -996});
    options.pixelLightCount = 1;
    const ForwardLightsBlock& block = Build();

    // An important light is per pixel even beyond the count; the directional light becomes the
    // main light; a not-important light is neither.
    EXPECT_EQ((std::vector<int>{0}), Additive(block));
    EXPECT_EQ(&active.lights[1], block.mainLight);
    EXPECT_EQ((std::vector<int>{2, 4}), Vertex(block));
    EXPECT_EQ(1.0f, block.lastAdditiveFade);
    // The last vertex light is the last of the list: nothing to fade towards.
    EXPECT_EQ(1.0f, block.lastVertexFade);

    // The not-important directional light went into the harmonics at full weight.
    SphericalHarmonicsL2 expected = options.ambientSH;
    const ColorRGBA& color = dull.lightData->convertedColor;
    expected.AddDirectionalLight(Vector3f(0, 0, -1), color);
    ExpectSH(expected, block.sh, "dull directional");
}

TEST_F(ForwardLightsTest, MainLightOfTheCameraUnlessMaskedOrWithCookie)
{
    TestTexture2D* cookie = NewTexture2D(8, 8);
    ActiveLight& sun = AddDirectional(90.0f);
    AddPoint(1.0f);
    active.hasMainLight = true;
    List({10, 5});
    options.pixelLightCount = 1;
    LitRenderer renderer;
    renderer.layer = 3;
    node.renderer = &renderer;

    const ForwardLightsBlock& lit = Build();
    EXPECT_EQ(&sun, lit.mainLight);
    EXPECT_EQ((std::vector<int>{1}), Additive(lit));

    // A cookie keeps the camera's main light out of the base pass: it is drawn per pixel, and the
    // point light, now past the per-pixel count, is a vertex light.
    sun.hasCookie = true;
    const ForwardLightsBlock& cookied = Build();
    EXPECT_EQ(nullptr, cookied.mainLight);
    EXPECT_EQ((std::vector<int>{0}), Additive(cookied));
    EXPECT_EQ((std::vector<int>{1}), Vertex(cookied));
    (void)cookie;

    // Lightmapped objects drop the lights that find no per-pixel slot, and light a real-time-only
    // main light per pixel as well.
    sun.hasCookie = false;
    sun.lightmapMode = 0;
    options.flags = kForwardLightsLightmapped;
    const ForwardLightsBlock& lightmapped = Build();
    EXPECT_EQ(&sun, lightmapped.mainLight);
    EXPECT_EQ((std::vector<int>{0}), Additive(lightmapped));
    EXPECT_TRUE(Vertex(lightmapped).empty());
    ExpectSH(options.ambientSH, lightmapped.sh, "lightmapped");

    // A main light the object's layer is masked from is not the camera's main light for it.
    options.flags = 0;
    sun.cullingMask = ~(1u << 3);
    active.lights[0].hasCookie = true;
    const ForwardLightsBlock& masked = Build();
    EXPECT_EQ(nullptr, masked.mainLight);
}

TEST_F(ForwardLightsTest, PerPixelOffSkipsTheAdditiveLights)
{
    for (int i = 0; i < 3; ++i)
        AddPoint(float(i + 1));
    AddDirectional(90.0f, 2);
    List({4, 3, 2, 1});
    options.pixelLightCount = 2;
    options.flags = kForwardLightsNoAdditive;
    const ForwardLightsBlock& block = Build();
    EXPECT_TRUE(Additive(block).empty());
    EXPECT_EQ((std::vector<int>{0, 1, 2}), Vertex(block));
    EXPECT_EQ(1.0f, block.lastAdditiveFade);
}

TEST_F(ForwardLightsTest, OffscreenLightsLeaveOnlyPerPixelAndForwardLists)
{
    for (int i = 0; i < 4; ++i)
        AddPoint(float(i + 1));
    active.lights[1].offscreen = true;
    List({4, 3, 2, 1});
    const std::vector<LightIndexEntry> before = list;
    node.hasOffscreenLights = true;
    options.pixelLightCount = 1;
    const ForwardLightsBlock& forward = Build();
    EXPECT_EQ((std::vector<int>{0}), Additive(forward));
    EXPECT_EQ((std::vector<int>{2, 3}), Vertex(forward));
    ASSERT_EQ(before.size(), list.size());
    for (size_t i = 0; i < list.size(); ++i)
        EXPECT_EQ(before[i].lightIndex, list[i].lightIndex);

    // Vertex-lit passes keep every light, up to eight, in list order, and no harmonics.
    for (int i = 0; i < 6; ++i)
        AddPoint(float(i + 5));
    AddDirectional(0.0f);
    active.hasMainLight = true;
    List({11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
    options.flags = kForwardLightsVertexLit;
    const ForwardLightsBlock& vertexLit = Build();
    EXPECT_EQ(nullptr, vertexLit.mainLight);
    EXPECT_TRUE(Additive(vertexLit).empty());
    EXPECT_EQ((std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}), Vertex(vertexLit));
    ExpectSH(SphericalHarmonicsL2(), vertexLit.sh, "vertex lit");
}

TEST_F(ForwardLightsTest, BlocksFollowEachOtherInTheBuffer)
{
    for (int i = 0; i < 3; ++i)
        AddPoint(float(i + 1));
    List({3, 2, 1});
    options.pixelLightCount = 1;
    buffer.clear();
    BuildForwardObjectLights(buffer, list.data(), 3, active, node, options);
    const size_t second = buffer.size();
    BuildForwardObjectLights(buffer, list.data(), 0, active, node, options);
    BuildForwardObjectLights(buffer, nullptr, 5, active, node, options);
    ASSERT_EQ(0u, second % 8);
    const auto& first = *reinterpret_cast<const ForwardLightsBlock*>(buffer.data());
    EXPECT_EQ(second, first.GetByteSize());
    EXPECT_EQ(sizeof(ForwardLightsBlock) + 3 * sizeof(void*), second);
    const auto& empty = *reinterpret_cast<const ForwardLightsBlock*>(buffer.data() + second);
    EXPECT_EQ(0, empty.additiveLightCount + empty.vertexLightCount);
    EXPECT_EQ(second + 2 * sizeof(ForwardLightsBlock), buffer.size());
    EXPECT_EQ((std::vector<int>{0}), Additive(first));
}

TEST_F(ForwardLightsTest, ProbeLitObjectsStartFromNoAmbient)
{
    AddPoint(1.0f);
    List({1});
    LitRenderer renderer;
    renderer.SetProbeUsage(1);
    node.renderer = &renderer;
    options.flags = kForwardLightsProbeMode1;
    // Without light probes in the scene the probes add nothing.
    ExpectSH(SphericalHarmonicsL2(), Build().sh, "probe lit");
    options.flags = kForwardLightsProbeMode2;
    ExpectSH(options.ambientSH, Build().sh, "usage not accepted by the pass");
    renderer.SetLightmapIndex(0);
    options.flags = kForwardLightsProbeMode1;
    ExpectSH(options.ambientSH, Build().sh, "lightmapped renderers take no probes");
}

TEST_F(ForwardLightsTest, HarmonicsOfALightFromTheObjectsCentre)
{
    struct Case
    {
        Vector3f extent;
        Vector3f lightPosition;
        float range;
        float weight;
        Vector3f direction;
        double attenuation;
    };
    const Case kCases[] = {
        // d2 = 16 > e2 = 3: 1 / (1 + 25 / 64 x 16).
        {Vector3f(1, 1, 1), Vector3f(0, 0, 4), 8.0f, 1.0f, Vector3f(0, 0, 1), 1.0 / 7.25},
        // e2 = 75 beyond range^2 = 64: the extent stands for the distance and scales the light down.
        {Vector3f(5, 5, 5), Vector3f(0, 2, 0), 8.0f, 0.5f, Vector3f(0, 1, 0), 1.0 / (1.0 + 25.0 / 64.0 * 75.0) * 64.0 / 75.0},
        // A light at the centre has no direction.
        {Vector3f(1, 0, 0), Vector3f(0, 0, 0), 2.0f, 1.0f, Vector3f(0, 0, 0), 1.0 / (1.0 + 25.0 / 4.0)},
    };
    for (const Case& c : kCases)
    {
        node.transformInfo.worldAABB = AABB(Vector3f(0, 0, 0), c.extent);
        SharedLightData& data = MakeLight(kLightPoint, c.lightPosition, 0.0f, c.range);
        data.m_Color = ColorRGBA(1.0f, 0.5f, 0.25f, 1.0f);
        data.Precalc();
        ActiveLight light;
        light.lightData = &data;
        ForwardLightsBlock block{};
        AddLightToSH(node, light, block, c.weight);
        const float scale = float(c.attenuation) * c.weight;
        const ColorRGBA& color = data.convertedColor;
        SphericalHarmonicsL2 expected;
        expected.AddDirectionalLight(c.direction, ColorRGBA(color.r * scale, color.g * scale, color.b * scale, scale));
        ExpectSH(expected, block.sh, "point");
    }

    // A directional light comes from minus its forward axis.
    SharedLightData& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), 90.0f);
    ActiveLight light;
    light.lightData = &sun;
    ForwardLightsBlock block{};
    AddLightToSH(node, light, block, 0.5f);
    SphericalHarmonicsL2 expected;
    expected.AddDirectionalLight(Vector3f(-1, 0, 0), ColorRGBA(0.5f, 0.5f, 0.5f, 0.5f));
    ExpectSH(expected, block.sh, "directional");
}

TEST_F(ForwardLightsTest, BasePassSlotsBeyondTheVertexLightsAreDark)
{
    for (int i = 0; i < 3; ++i)
        AddPoint(float(i + 1));
    List({3, 2, 1});
    options.pixelLightCount = 0;
    const ForwardLightsBlock& block = Build();
    ASSERT_EQ(3, block.vertexLightCount);
    PassGlobals context;
    SetupForwardBaseLights(block, context);
    ExpectVector(Vector4f(1, 2, 3, 0), Vector("orvex_4LightPosX0"), "x");
    ExpectVector(Vector4f(1, 1, 1, 0), Vector("orvex_4LightPosY0"), "y");
    EXPECT_EQ(1.0f, Vector("orvex_4LightAtten0").w);
    ExpectVector(Vector4f(0, 0, 0, 0), Vector("orvex_LightColor3"), "slot 3");

    // Without vertex lights the keyword goes off and the constants stay for the next object.
    SetVector("orvex_4LightPosX0", Vector4f(9, 9, 9, 9));
    List({});
    AddDirectional(90.0f);
    list.push_back(LightIndexEntry{3, 5.0f});
    const ForwardLightsBlock& mainOnly = Build();
    ASSERT_EQ(&active.lights[3], mainOnly.mainLight);
    SetupForwardBaseLights(mainOnly, context);
    EXPECT_FALSE(context.keywords.IsEnabled(kKeywordVertexLightOn));
    ExpectVector(Vector4f(9, 9, 9, 9), Vector("orvex_4LightPosX0"), "kept");
    ExpectVector(Vector4f(-1, 0, 0, 0), Vector("_WorldSpaceLightPos0"), "towards the main light");
    ExpectVector(Vector4f(1, 1, 1, 1), Vector("_LightColor0"), "main light colour");
    EXPECT_TRUE(context.keywords.IsEnabled(kKeywordDirectional));
}

TEST_F(ForwardLightsTest, VertexLitLightsInViewSpace)
{
    // The view turns 90 degrees about y (+z becomes +x) and moves 10 back.
    Matrix4x4f view;
    const float s = std::sqrt(0.5f);
    view.SetTR(Vector3f(0, 0, -10), Quaternionf(0, s, 0, s));
    device.SetViewMatrix(view);

    SharedLightData& spot = MakeLight(kLightSpot, Vector3f(1, 2, 3), 0.0f, 4.0f);
    spot.m_SpotAngle = 60.0f;
    spot.Precalc();
    SharedLightData& sun = MakeLight(kLightDirectional, Vector3f(0, 0, 0), 0.0f);
    SharedLightData& point = MakeLight(kLightPoint, Vector3f(1, 2, 3), 0.0f, 2.0f);
    const DeviceLightData records[] = {spot.deviceLight, sun.deviceLight, point.deviceLight};
    SetVector("orvex_SpotDirection5", Vector4f(7, 7, 7, 7));
    SetVector("orvex_LightAtten5", Vector4f(8, 8, 8, 8));

    PassGlobals context;
    context.keywords.Enable(kKeywordDirectional);
    SetupVertexLights(3, records, context);
    ExpectVector(Vector4f(3, 2, -11, 1), Vector("orvex_LightPosition0"), "spot position");
    ExpectVector(Vector4f(-1, 0, 0, 0), Vector("orvex_SpotDirection0"), "spot direction");
    const double pi = 3.14159265358979;
    const double c1 = std::cos(15.0 * pi / 180.0);
    const double c2 = std::cos(30.0 * pi / 180.0);
    ExpectVector(Vector4f(float(c2), float(1.0 / (c1 - c2)), 25.0f / 16.0f, 16.0f), Vector("orvex_LightAtten0"),
                 "spot attenuation", 2e-4f);
    ExpectVector(Vector4f(-1, 0, 0, 0), Vector("orvex_LightPosition1"), "towards the sun");
    ExpectVector(Vector4f(0, 0, 1, 0), Vector("orvex_SpotDirection1"), "no spot");
    ExpectVector(Vector4f(-1, 1, 0, 100), Vector("orvex_LightAtten1"), "sun attenuation");  // range 10
    ExpectVector(Vector4f(-1, 1, 25.0f / 4.0f, 4.0f), Vector("orvex_LightAtten2"), "point attenuation");
    for (int slot = 3; slot < 8; ++slot)
    {
        const std::string index = std::to_string(slot);
        ExpectVector(Vector4f(0, 0, 0, 0), Vector(("orvex_LightColor" + index).c_str()), "unused colour");
        ExpectVector(Vector4f(0, 0, 1, 0), Vector(("orvex_LightPosition" + index).c_str()), "unused position");
    }
    ExpectVector(Vector4f(7, 7, 7, 7), Vector("orvex_SpotDirection5"), "unused slots keep their spot values");
    ExpectVector(Vector4f(8, 8, 8, 8), Vector("orvex_LightAtten5"), "unused slots keep their attenuation");
    ExpectVector(Vector4f(3, 0, 1, 0), Vector("orvex_VertexLightParams"), "count");
    EXPECT_EQ(uint64_t(1) << kKeywordSpot, context.keywords.words[0] & 0x1F);

    SetupVertexLights(2, records + 1, context);
    EXPECT_EQ(uint64_t(1) << kKeywordPoint, context.keywords.words[0] & 0x1F);
    SetupVertexLights(1, records + 1, context);
    EXPECT_EQ(0u, context.keywords.words[0] & 0x1F);

    // From active lights: the colour takes the fade, alpha is 1; at most eight lights.
    ActiveLight& faded = Activate(point);
    faded.fade = 0.5f;
    point.deviceLight.color = ColorRGBA(1.0f, 0.5f, 0.25f, 0.75f);
    std::vector<const ActiveLight*> lights(12, &faded);
    SetupVertexLightsFromList(12, lights.data(), context);
    ExpectVector(Vector4f(0.5f, 0.25f, 0.125f, 1.0f), Vector("orvex_LightColor7"), "faded");
    ExpectVector(Vector4f(8, 0, 1, 0), Vector("orvex_VertexLightParams"), "clamped count");
}
}  // namespace
