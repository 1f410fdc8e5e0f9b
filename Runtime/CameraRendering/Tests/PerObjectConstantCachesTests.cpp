/*
 * Checks the caches that keep per-object shader constants (spherical harmonics, lightmap scale and
 * offset, reflection probes) in step with the draw batcher. Batched draws are issued late and read
 * the constants the device holds at that moment, so a cache must have the open run drawn before it
 * changes a value, and must leave the run open when nothing changes. A recording renderer logs the
 * constant seen by each draw, which makes that order visible. Separate tests verify the packing of
 * 27 coefficients into seven shader vectors by hand-worked numbers and by evaluating both forms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/CameraRendering/PerObjectConstantCaches.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/GraphicsDevice/VertexInputBindings.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

namespace
{
int VectorRow(const char* name)
{
    int row = -1;
    EXPECT_TRUE(IsBuiltinVectorParam(name, &row)) << name;
    return row;
}

// The irradiance of one channel in the direction n as the nine coefficients define it: the
// real spherical-harmonic polynomials with their constants folded into the coefficients.
float EvaluateChannel(const float* k, float x, float y, float z)
{
    // The k[6] term contains a constant part. Expanded, it gives 3 k6 z * z, which goes into the
    // quadratic vector, and -k6, which is merged with k0 in the w of the linear one.
    return k[0] + k[1] * y + k[2] * z + k[3] * x + k[4] * x * y + k[5] * y * z + k[6] * (3 * z * z - 1) +
           k[7] * x * z + k[8] * (x * x - y * y);
}

// What a shader does with the seven vectors.
float EvaluateShaderForm(const Vector4f& a, const Vector4f& b, float c, float x, float y, float z)
{
    const float linear = a.x * x + a.y * y + a.z * z + a.w;
    const float quadratic = b.x * x * y + b.y * y * z + b.z * z * z + b.w * z * x;
    return linear + quadratic + c * (x * x - y * y);
}

// Draws record the SH constant the device held when they reached it.
class SHRecordingRenderer : public FakeRenderer
{
public:
    // Allowing batching lets the batcher join successive adds into one run. The log is held by
    // reference and has to outlive the renderer.
    explicit SHRecordingRenderer(std::vector<std::string>& log) : m_Log(log) { canBatch = true; }
    void Render(int32_t, const VertexInputBindings&) override { Record("draw"); }
    void RenderBatch(const BatchHandOver& batch, const VertexInputBindings&) override
    {
        Record("batch x" + std::to_string(batch.count));
    }

private:
    void Record(const std::string& what)
    {
        // The row is looked up once, but the value is read at each draw. It therefore shows what
        // the device held when the draw arrived, not when the item was added. The cast to int
        // keeps the log text short, as in "SHAr.w=5".
        static const int row = VectorRow("orvex_SHAr");
        m_Log.push_back(what + " SHAr.w=" + std::to_string(int(GetGfxDevice()->GetBuiltinParamValues().GetVector(row).w)));
    }
    std::vector<std::string>& m_Log;
};

// Becomes current in its constructor, so members declared after it in a fixture are already built
// with a current device.
class CurrentRecordingDevice : public RecordingGfxDevice
{
public:
    CurrentRecordingDevice() { SetGfxDevice(this); }
    ~CurrentRecordingDevice() override { SetGfxDevice(nullptr); }
};
}  // namespace

TEST(SHConstants, SevenVectorsFromAKnownProbe)
{
    // Channel c, coefficient i holds 100 c + i + 1, so every value shows where it came from.
    float sh[27];
    // Green, coefficient 3 becomes 100 + 3 + 1 = 104, which must show up as the x of orvex_SHAg.
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 9; ++i)
            sh[c * 9 + i] = float(100 * c + i + 1);
    ShaderPropertySheet sheet(kMemShader);
    SetSHConstants(sheet, sh);

    struct Expected
    {
        const char* name;
        Vector4f value;
    };
    // (k3, k1, k2, k0 - k6), (k4, k5, 3 k6, k7), (k8 of red, green, blue, 1), worked by hand.
    const Expected kExpected[] = {
        {"orvex_SHAr", Vector4f(4, 2, 3, 1 - 7)},
        {"orvex_SHAg", Vector4f(104, 102, 103, 101 - 107)},
        {"orvex_SHAb", Vector4f(204, 202, 203, 201 - 207)},
        {"orvex_SHBr", Vector4f(5, 6, 21, 8)},
        {"orvex_SHBg", Vector4f(105, 106, 321, 108)},
        {"orvex_SHBb", Vector4f(205, 206, 621, 208)},
        {"orvex_SHC", Vector4f(9, 109, 209, 1)},
    };
    for (const Expected& e : kExpected)
    {
        const int offset = sheet.FindVector(FastPropertyName(e.name));
        ASSERT_GE(offset, 0) << e.name;
        EXPECT_EQ(sheet.GetVectorAt(offset), e.value) << e.name;
    }
}

TEST(SHConstants, TheShaderFormEvaluatesToTheProbesIrradiance)
{
    // An ambient term, a light from +y and a band-2 lobe: the sort of probe lights leave.
    const float sh[27] = {0.5f, 0.3f,  -0.1f, 0.2f, 0.05f, -0.04f, 0.03f, 0.02f, -0.06f,
                          0.4f, -0.2f, 0.15f, 0.1f, -0.03f, 0.01f, -0.02f, 0.05f, 0.07f,
                          0.6f, 0.1f,  0.1f,  -0.3f, 0.02f, 0.02f, 0.08f, -0.01f, 0.04f};
    ShaderPropertySheet sheet(kMemShader);
    SetSHConstants(sheet, sh);
    auto read = [&](const char* name) { return sheet.GetVectorAt(sheet.FindVector(FastPropertyName(name))); };
    const Vector4f a[3] = {read("orvex_SHAr"), read("orvex_SHAg"), read("orvex_SHAb")};
    const Vector4f b[3] = {read("orvex_SHBr"), read("orvex_SHBg"), read("orvex_SHBb")};
    const Vector4f c = read("orvex_SHC");
    const float cs[3] = {c.x, c.y, c.z};
    // The axes isolate single terms. For (0, -1, 0) both forms reduce to k0 - k1 - k6 - k8, which
    // for red is 0.5 - 0.3 - 0.03 + 0.06 = 0.23. The last two directions bring in the mixed
    // products. The tolerance covers rounding, as the two forms add their terms in a different
    // order.
    const float kDirections[][3] = {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}, {0.6f, 0.8f, 0}, {-0.48f, 0.6f, 0.64f}};
    for (const auto& d : kDirections)
        for (int ch = 0; ch < 3; ++ch)
            EXPECT_NEAR(EvaluateShaderForm(a[ch], b[ch], cs[ch], d[0], d[1], d[2]),
                        EvaluateChannel(sh + 9 * ch, d[0], d[1], d[2]), 1e-5f)
                << "channel " << ch << " direction " << d[0] << "," << d[1] << "," << d[2];
}

// Member order matters: the device is built first and destroyed last, around the batcher that
// refers to it, and the log exists before the renderer that binds to it. The tests add the same
// renderer, node and pass repeatedly, so the adds can form one run.
class ConstantCacheTest : public testing::Test
{
protected:
    int Row(const char* name) { return VectorRow(name); }
    Vector4f Builtin(const char* name) { return device.GetBuiltinParamValues().GetVector(Row(name)); }

    CurrentRecordingDevice device;
    DrawBatcher batcher{device, nullptr};
    VertexInputBindings pass;
    VisibleNode node;
    std::vector<std::string> log;
    SHRecordingRenderer renderer{log};
};

TEST_F(ConstantCacheTest, SHChangesDrawTheOpenRunWithTheOldValuesFirst)
{
    SHConstantCache cache;
    // Junk values first, so that the zeros read below must come from Init and not from a fresh
    // device.
    device.GetBuiltinParamValues().SetVector(Row("orvex_SHAr"), Vector4f(9, 9, 9, 9));
    cache.Init(batcher);
    EXPECT_EQ(Builtin("orvex_SHAr"), Vector4f(0, 0, 0, 0));
    EXPECT_EQ(Builtin("orvex_SHC"), Vector4f(0, 0, 0, 1));

    // All zeros match what Init has set, so the first Apply finds no change.
    float sh[27] = {};
    batcher.Add(renderer, node, 0, &pass);
    batcher.Add(renderer, node, 0, &pass);
    cache.Apply(sh);  // unchanged: the run stays open
    EXPECT_TRUE(log.empty());
    sh[0] = 5.0f;  // k0 of red is SHAr.w
    cache.Apply(sh);
    // Both draws saw 0 although the Apply that triggered them brought 5: the run was drawn before
    // the new value was written.
    EXPECT_EQ(log, (std::vector<std::string>{"batch x2 SHAr.w=0"}));
    batcher.Add(renderer, node, 0, &pass);
    // A run of one item goes through Render and not RenderBatch, hence "draw" in the log. The w it
    // sees is k0 - k6 = 5 - 0.
    batcher.Flush();
    EXPECT_EQ(log.back(), "draw SHAr.w=5");
}

TEST_F(ConstantCacheTest, LightmapScaleOffsetsFollowTheRendererOrTheDefault)
{
    LightmapSTCache cache;
    cache.Init(batcher);
    // Scale 1 and offset 0, which leaves lightmap coordinates unchanged.
    const Vector4f identity(1, 1, 0, 0);
    EXPECT_EQ(Builtin("orvex_LightmapST"), identity);
    EXPECT_EQ(Builtin("orvex_DynamicLightmapST"), identity);

    FakeRenderer lit;
    lit.SetLightmapST(Vector4f(0.5f, 0.25f, 0.1f, 0.2f));
    lit.SetRealtimeLightmapST(Vector4f(2, 3, 4, 5));
    struct Case
    {
        uint16_t staticIndex;
        uint16_t dynamicIndex;
        int32_t staticBatchKey;
        // True if the renderer's own vectors are expected. Both switch together: in the first case
        // only the static index is valid, yet the realtime vector is the renderer's too.
        bool own;
    };
    const Case kCases[] = {
        {3, 0xFFFF, 0, true},        // a static lightmap
        {0xFFFE, 0xFFFF, 0, false},  // none
        {0xFFFF, 7, 0, true},        // a dynamic lightmap only
        {3, 7, 42, false},           // statically batched geometry is already in lightmap space
    };
    for (const Case& c : kCases)
    {
        lit.SetLightmapIndex(c.staticIndex);
        lit.SetRealtimeLightmapIndex(c.dynamicIndex);
        cache.Apply(lit, c.staticBatchKey);
        EXPECT_EQ(Builtin("orvex_LightmapST"), c.own ? lit.GetLightmapST() : identity) << c.staticIndex;
        EXPECT_EQ(Builtin("orvex_DynamicLightmapST"), c.own ? lit.GetRealtimeLightmapST() : identity)
            << c.dynamicIndex;
    }

    // While the default is current, unlit renderers keep the open run open.
    FakeRenderer unlit;
    // The last case above had a static batch key, so the defaults are in the device. A renderer
    // with neither lightmap needs the same defaults, and Apply has nothing to change.
    unlit.SetLightmapIndex(0xFFFF);
    unlit.SetRealtimeLightmapIndex(0xFFFF);
    batcher.Add(renderer, node, 0, &pass);
    batcher.Add(renderer, node, 0, &pass);
    cache.Apply(unlit, 0);
    EXPECT_TRUE(log.empty());
    // Index 0 is a valid lightmap, so the renderer's own vectors replace the defaults. The two
    // open draws go out first, as a single batch and thus a single log entry.
    lit.SetLightmapIndex(0);
    cache.Apply(lit, 0);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(ConstantCacheTest, ReflectionProbesAreSentOnlyWhenTheRecordChanges)
{
    ProbeBlendRecord record = {};
    record.entries[0].boxCenter = Vector3f(1, 2, 3);
    record.entries[0].boxExtent = Vector3f(0.5f, 1, 2);
    record.entries[0].textureID = 11;
    record.entries[0].hdrDecode[0] = 2.0f;
    record.entries[0].hdrDecode[1] = 0.5f;
    record.entries[0].position = Vector3f(7, 8, 9);
    record.entries[0].boxProjection = 1.0f;
    record.entries[1].boxCenter = Vector3f(-1, 0, 0);
    record.entries[1].boxExtent = Vector3f(1, 1, 1);
    record.entries[1].textureID = 12;
    record.blend = 0.25f;

    ReflectionProbeCache cache;
    // The record given to Init becomes the current one, which is why applying an equal record next
    // sends nothing.
    cache.Init(batcher, ProbeBlendRecord{});
    batcher.Add(renderer, node, 0, &pass);
    batcher.Add(renderer, node, 0, &pass);
    cache.Apply(ProbeBlendRecord{});  // equal to the default: nothing sent, the run stays open
    EXPECT_TRUE(log.empty());
    cache.Apply(record);
    EXPECT_EQ(log.size(), 1u);

    // The minimum is centre minus extent, (1 - 0.5, 2 - 1, 3 - 2), and the maximum is centre plus
    // extent. The spare w of the first probe's minimum carries the blend factor 0.25.
    EXPECT_EQ(Builtin("orvex_SpecCube0_BoxMin"), Vector4f(0.5f, 1, 1, 0.25f));
    EXPECT_EQ(Builtin("orvex_SpecCube0_BoxMax"), Vector4f(1.5f, 3, 5, 1));
    EXPECT_EQ(Builtin("orvex_SpecCube0_HDR"), Vector4f(2, 0.5f, 0, 0));
    // The w here is the probe's box projection value.
    EXPECT_EQ(Builtin("orvex_SpecCube0_ProbePosition"), Vector4f(7, 8, 9, 1));
    // The second probe's minimum has 1 in w, not the blend factor; its x is -1 - 1 = -2.
    EXPECT_EQ(Builtin("orvex_SpecCube1_BoxMin"), Vector4f(-2, -1, -1, 1));
    EXPECT_EQ(Builtin("orvex_SpecCube1_BoxMax"), Vector4f(0, 1, 1, 1));
    int texRow = -1;
    ASSERT_TRUE(IsBuiltinTexParam("orvex_SpecCube0", &texRow));
    EXPECT_EQ(device.GetBuiltinParamValues().GetTexEnv(texRow).textureID, 11);
    ASSERT_TRUE(IsBuiltinTexParam("orvex_SpecCube1", &texRow));
    EXPECT_EQ(device.GetBuiltinParamValues().GetTexEnv(texRow).textureID, 12);
}
