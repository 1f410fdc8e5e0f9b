#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/RendererScene/DrawBatcher.h"
#include "Runtime/CameraRendering/RenderLoops/DepthPass.h"
#include "Runtime/CameraRendering/RenderLoops/ReplacementPass.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/RendererScene/Tests/CullingWorkers.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/CameraRendering/Tests/PassNamingDevice.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"

namespace
{
// Every draw in order: "name/subset:PASS", and "batch:N" for a run handed over as one batch.
using DrawLog = std::vector<std::string>;

class LoggingRenderer : public FakeRenderer
{
public:
    LoggingRenderer(const char* rendererName, DrawLog& drawLog, PassNamingDevice& drawDevice)
        : name(rendererName), log(drawLog), device(drawDevice)
    {
    }
    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override
    {
        FakeRenderer::Render(subsetIndex, bindings);
        log.push_back(name + "/" + std::to_string(subsetIndex) + ":" + device.currentPass);
    }
    void RenderBatch(const BatchHandOver& batch, const VertexInputBindings& bindings) override
    {
        log.push_back("batch:" + std::to_string(batch.count));
        FakeRenderer::RenderBatch(batch, bindings);
    }
    int32_t AddAsRenderNode(RenderNodeQueue& queue, int32_t listIndex, int32_t nodeIndex, int32_t tagID) override
    {
        ++nodesAppended;
        return FakeRenderer::AddAsRenderNode(queue, listIndex, nodeIndex, tagID);
    }
    void PlaceAt(float z)
    {
        matrix.SetTranslate(Vector3f(0.0f, 0.0f, z));
        MarkTransformStale();
    }
    void SetSortingKey(uint32_t key) { m_SortingKey = key; }

    std::string name;
    DrawLog& log;
    PassNamingDevice& device;
    int nodesAppended = 0;
};

std::string PassText(const std::string& program, const char* lightMode = "Always")
{
    return std::string("  Pass { Tags { \"LightMode\" = \"") + lightMode + "\" }\n   Program \"vp\" { SubProgram { \"" +
           program + "\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
}

std::string SubShaderText(const std::string& passes, const std::string& tags = "")
{
    return " SubShader {\n" + (tags.empty() ? std::string() : "  Tags { " + tags + " }\n") + passes + " }\n";
}

// A default camera at the origin (looking down +z) as the current camera; shaders, materials
// and renderers made by the test; everything goes at the end.
class PassTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetTestScreenSize(200, 100);
        Shader::SetDefault(NewShader("Hidden/InternalErrorShader", SubShaderText(PassText("ERROR"))));
        m_Camera = NewCamera("Main");
        GetRenderManager().SetCurrentCamera(m_Camera);
    }
    void TearDown() override
    {
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
            DestroyObjectImmediate(*it, true);
        if (Material* fallback = Material::GetDefaultMaterial())
            DestroyObjectImmediate(fallback, true);
        Material::ForgetCachedMaterials();
        Shader::ClearQueuedShaders();
        Shader::ShutdownShaders();
        for (Shader* shader : m_Shaders)
            DestroyObjectImmediate(shader, true);
        Shader::SetDefault(nullptr);
    }

    Shader* NewShader(const std::string& name, const std::string& subShaders)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript("Shader \"" + name + "\" {\n" + subShaders + "}\n");
        m_Shaders.push_back(shader);
        return shader;
    }
    Material* NewMaterial(Shader* shader, int customQueue = -1)
    {
        Material* material = Material::CreateMaterial(shader, 0);
        material->SetCustomRenderQueue(customQueue);
        m_Materials.push_back(material);
        return material;
    }
    LoggingRenderer& NewRenderer(const char* name, std::vector<Material*> materials, float z = 5.0f)
    {
        m_Renderers.emplace_back(std::make_unique<LoggingRenderer>(name, m_Log, m_Device));
        LoggingRenderer& renderer = *m_Renderers.back();
        for (Material* material : materials)
            renderer.materials.push_back(PPtr<Material>(material));
        renderer.PlaceAt(z);
        return renderer;
    }
    dynamic_array<VisibleNode> Cull()
    {
        dynamic_array<VisibleNode> nodes(kMemTempAlloc);
        for (auto& renderer : m_Renderers)
        {
            VisibleNode node;
            node.transformInfo = renderer->GetTransformInfo();
            node.renderer = renderer.get();
            nodes.push_back(node);
        }
        return nodes;
    }
    DrawLog Replace(Shader& shader, const char* tag)
    {
        m_Log.clear();
        RenderReplacementFromNodes(Cull(), shader, tag, m_Globals);
        return m_Log;
    }
    DrawLog Depth(bool breakUnbatched = false, ReplacementSettings settings = {})
    {
        m_Log.clear();
        RenderDepthFromNodes(Cull(), settings, breakUnbatched, m_Globals);
        return m_Log;
    }

    PassNamingDevice m_Device;
    PassGlobals m_Globals;
    DrawLog m_Log;
    Camera* m_Camera = nullptr;
    std::vector<Shader*> m_Shaders;
    std::vector<Material*> m_Materials;
    std::vector<std::unique_ptr<LoggingRenderer>> m_Renderers;
};

// The replacement shader of these tests: one sub-shader per "RenderType" value.
const std::string kReplacement = SubShaderText(PassText("R_OPAQUE"), "\"RenderType\" = \"Opaque\"") +
                                 SubShaderText(PassText("R_TRANSPARENT"), "\"RenderType\" = \"Transparent\"");
}  // namespace

// The material's own tag value wins over its shader's; no value, or a value the replacement
// shader has no sub-shader for, draws nothing. Without a tag name every renderer is drawn with
// sub-shader 0, the default material's too.
TEST_F(PassTest, ReplacementPicksTheSubShaderByTheMaterialsTagValue)
{
    Shader* replacement = NewShader("Test/Replacement", kReplacement);
    Material* opaque = NewMaterial(NewShader("Test/Opaque", SubShaderText(PassText("OWN"), "\"RenderType\" = \"Opaque\"")));
    Material* transparent =
        NewMaterial(NewShader("Test/Transparent", SubShaderText(PassText("OWN"), "\"RenderType\" = \"Transparent\"")));
    Material* untagged = NewMaterial(NewShader("Test/Untagged", SubShaderText(PassText("OWN"))));
    Material* other = NewMaterial(NewShader("Test/Other", SubShaderText(PassText("OWN"), "\"RenderType\" = \"Other\"")));
    Material* overridden = NewMaterial(NewShader("Test/Overridden", SubShaderText(PassText("OWN"))));
    overridden->GetTagMap()[GetShaderTagID("RenderType")] = GetShaderTagID("Transparent");
    // Distinct depths give a fixed order: nearer first within one sub-shader.
    NewRenderer("opaque", {opaque}, 2.0f);
    NewRenderer("transparent", {transparent}, 3.0f);
    NewRenderer("untagged", {untagged}, 5.0f);
    NewRenderer("other", {other}, 9.0f);
    NewRenderer("overridden", {overridden}, 17.0f);
    NewRenderer("empty", {nullptr}, 33.0f);

    EXPECT_EQ(Replace(*replacement, "RenderType"),
              (DrawLog{"opaque/0:R_OPAQUE", "transparent/0:R_TRANSPARENT", "overridden/0:R_TRANSPARENT"}));
    EXPECT_EQ(Replace(*replacement, ""),
              (DrawLog{"opaque/0:R_OPAQUE", "transparent/0:R_OPAQUE", "untagged/0:R_OPAQUE", "other/0:R_OPAQUE",
                       "overridden/0:R_OPAQUE", "empty/0:R_OPAQUE"}));
}

// Sorting layers come first; inside one, sub-shaders, then coarse depth front to back.
TEST_F(PassTest, ReplacementDrawsBySortingKeyThenSubShaderThenFrontToBack)
{
    Shader* replacement = NewShader("Test/Replacement", kReplacement);
    Material* opaque = NewMaterial(NewShader("Test/Opaque", SubShaderText(PassText("OWN"), "\"RenderType\" = \"Opaque\"")));
    Material* transparent =
        NewMaterial(NewShader("Test/Transparent", SubShaderText(PassText("OWN"), "\"RenderType\" = \"Transparent\"")));
    NewRenderer("far", {opaque}, 40.0f);
    NewRenderer("transparentNear", {transparent}, 1.5f);
    NewRenderer("near", {opaque}, 1.5f);
    NewRenderer("frontLayer", {opaque}, 1.5f).SetSortingKey(ComputeSortingKey(1, 0));
    NewRenderer("backLayer", {opaque}, 80.0f).SetSortingKey(ComputeSortingKey(-1, 0));

    EXPECT_EQ(Replace(*replacement, "RenderType"),
              (DrawLog{"backLayer/0:R_OPAQUE", "near/0:R_OPAQUE", "far/0:R_OPAQUE", "transparentNear/0:R_TRANSPARENT",
                       "frontLayer/0:R_OPAQUE"}));
}

// A renderer drawn for several slots is one node in the pass's queue, with one draw per slot
// that has a sub-shader.
TEST_F(PassTest, ASeveralSlotRendererGetsOneNodeAndADrawPerDrawableSlot)
{
    Shader* replacement = NewShader("Test/Replacement", kReplacement);
    Material* opaque = NewMaterial(NewShader("Test/Opaque", SubShaderText(PassText("OWN"), "\"RenderType\" = \"Opaque\"")));
    Material* untagged = NewMaterial(NewShader("Test/Untagged", SubShaderText(PassText("OWN"))));
    LoggingRenderer& renderer = NewRenderer("multi", {opaque, untagged, opaque});
    renderer.subsets = {4, 5, 6};

    const DrawLog drawn = Replace(*replacement, "RenderType");
    EXPECT_EQ(drawn.size(), 2u);
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "multi/4:R_OPAQUE"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "multi/6:R_OPAQUE"), drawn.end());
    EXPECT_EQ(renderer.nodesAppended, 1);

    renderer.nodesAppended = 0;
    m_Log.clear();
    RenderDepthFromNodes(Cull(), ReplacementSettings{}, false, m_Globals);
    EXPECT_EQ(renderer.nodesAppended, 0);  // neither shader has a shadow caster
}

// The depth pass draws the shadow caster of opaque materials only: queue 2500 is drawn, 2501 is
// not, a shader without a caster is not, and renderers that only cast shadows are not either.
TEST_F(PassTest, DepthDrawsTheShadowCasterOfOpaqueObjectsNearestFirst)
{
    Shader* lit = NewShader("Test/Lit", SubShaderText(PassText("BASE", "ForwardBase") + PassText("CASTER", "ShadowCaster")));
    Shader* unlit = NewShader("Test/Unlit", SubShaderText(PassText("BASE", "ForwardBase")));
    NewRenderer("q2500", {NewMaterial(lit, 2500)}, 20.0f);
    NewRenderer("q2501", {NewMaterial(lit, 2501)}, 3.0f);
    NewRenderer("near", {NewMaterial(lit)}, 2.0f);
    NewRenderer("noCaster", {NewMaterial(unlit)}, 4.0f);
    NewRenderer("shadowsOnly", {NewMaterial(lit)}, 5.0f).SetCastShadows(3);
    NewRenderer("empty", {nullptr}, 6.0f);

    EXPECT_EQ(Depth(), (DrawLog{"near/0:CASTER", "q2500/0:CASTER"}));
}

// Consecutive depth draws that share the state join one batch; a new material starts another,
// and breakUnbatched keeps renderers that are not statically batched apart.
TEST_F(PassTest, DepthBatchesEqualStatesAndBreaksUnbatchedNodesWhenAsked)
{
    Shader* lit = NewShader("Test/Lit", SubShaderText(PassText("CASTER", "ShadowCaster")));
    Material* shared = NewMaterial(lit);
    Material* another = NewMaterial(lit);
    NewRenderer("a", {shared}, 5.0f).canBatch = true;
    NewRenderer("b", {shared}, 5.0f).canBatch = true;
    NewRenderer("c", {another}, 5.0f).canBatch = true;

    const DrawLog batched = Depth(false);
    EXPECT_EQ(std::count(batched.begin(), batched.end(), "batch:2"), 1);
    EXPECT_EQ(batched.size(), 4u);  // the batch, its two draws and the lone draw of "c"
    const DrawLog separate = Depth(true);
    EXPECT_EQ(std::count(separate.begin(), separate.end(), "batch:2"), 0);
    EXPECT_EQ(separate.size(), 3u);
}

TEST(DepthDrawStateEqual, ComparesTheStateAndLODFadesByClass)
{
    const SharedMaterialData* materialA = reinterpret_cast<const SharedMaterialData*>(0x10);
    const SharedMaterialData* materialB = reinterpret_cast<const SharedMaterialData*>(0x20);
    const Shader* shaderA = reinterpret_cast<const Shader*>(0x30);
    const Shader* shaderB = reinterpret_cast<const Shader*>(0x40);
    const DepthDrawState base{0.1f, materialA, shaderA, 0, 7};
    struct Case
    {
        DepthDrawState other;
        bool equal;
        const char* what;
    };
    const Case kCases[] = {
        {base, true, "identical"},
        {{0.12f, materialA, shaderA, 0, 7}, true, "fades in the same 1/16 step"},
        {{0.13f, materialA, shaderA, 0, 7}, false, "fades in neighbouring steps"},
        {{-0.1f, materialA, shaderA, 0, 7}, false, "negative and positive fades"},
        {{0.1f, materialB, shaderA, 0, 7}, false, "material data"},
        {{0.1f, materialA, shaderB, 0, 7}, false, "shader"},
        {{0.1f, materialA, shaderA, 1, 7}, false, "sub-shader"},
        {{0.1f, materialA, shaderA, 0, 8}, false, "per-renderer properties"},
    };
    for (const Case& c : kCases)
        EXPECT_EQ(DepthDrawStateEqual(base, c.other), c.equal) << c.what;

    const DepthDrawState negative{-0.5f, materialA, shaderA, 0, 7};
    EXPECT_TRUE(DepthDrawStateEqual(negative, {-0.5000005f, materialA, shaderA, 0, 7}));
    EXPECT_FALSE(DepthDrawStateEqual(negative, {-0.5001f, materialA, shaderA, 0, 7}));
    EXPECT_TRUE(DepthDrawStateEqual({0.0f, materialA, shaderA, 0, 7}, {0.06f, materialA, shaderA, 0, 7}));
}

// Key fields from the top: sub-shader, static batch, coarse depth, material.
TEST(ReplacementSortKey, OrdersBySubShaderThenBatchThenDepthThenMaterial)
{
    const uint32_t base = MakeReplacementSortKey(0, 0, -2.0f, 0);
    EXPECT_LT(base, MakeReplacementSortKey(0, 0, -40.0f, 0));
    EXPECT_LT(MakeReplacementSortKey(0, 0, -40.0f, 62), MakeReplacementSortKey(0, 1, -2.0f, 0));
    EXPECT_LT(MakeReplacementSortKey(0, 255, -40.0f, 62), MakeReplacementSortKey(1, 0, -2.0f, 0));
    EXPECT_LT(base, MakeReplacementSortKey(0, 0, -2.0f, 2));
    // Bits 0-3 stay clear, and material ID bit 0 is not part of the key.
    EXPECT_EQ(MakeReplacementSortKey(31, 255, -1.0e30f, 63) & 0xFu, 0u);
    EXPECT_EQ(MakeReplacementSortKey(0, 0, -2.0f, 1), base);
    // Exact layout for one value: -2.0f is 0xC0000000, so its depth field is 0x300.
    EXPECT_EQ(MakeReplacementSortKey(3, 0x1AB, -2.0f, 0x2A), (3u << 27) | (0xABu << 19) | (0x300u << 9) | (0x15u << 4));
}

// Drawing is handed to the device to run after the sort, and the caller's reference of the pass
// goes back through the device, which on a threaded device keeps the record until the render
// thread has drawn it.
TEST_F(PassTest, BothPassesDrawThroughTheDeviceAfterTheSortAndReleaseThroughIt)
{
    Shader* lit = NewShader("Test/Lit", SubShaderText(PassText("CASTER", "ShadowCaster")));
    NewRenderer("a", {NewMaterial(lit)});
    const auto jobCalls = [this] {
        std::vector<std::string> calls;
        for (const std::string& call : m_Device.Calls())
            if (call == "ExecuteAsync" || call == "ReleaseAsyncCommandArg")
                calls.push_back(call);
        return calls;
    };
    const std::vector<std::string> expected = {"ExecuteAsync", "ReleaseAsyncCommandArg"};
    m_Device.ClearCalls();
    EXPECT_EQ(Depth(), (DrawLog{"a/0:CASTER"}));
    EXPECT_EQ(jobCalls(), expected);
    m_Device.ClearCalls();
    EXPECT_EQ(Replace(*lit, ""), (DrawLog{"a/0:CASTER"}));
    EXPECT_EQ(jobCalls(), expected);
}

// Enough draws for the sort to hand ranges to jobs: drawing waits for them and sees the sorted
// order. Distances an octave apart always fall in different depth steps.
TEST_F(PassTest, ADepthPassSortedByJobsDrawsNearerOctavesFirst)
{
    ScopedCullingWorkers workers(3);
    Shader* lit = NewShader("Test/Lit", SubShaderText(PassText("CASTER", "ShadowCaster")));
    Material* material = NewMaterial(lit);
    const int kOctaves = 10;
    const int kPerOctave = 60;
    std::vector<std::string> names;
    for (int i = 0; i < kOctaves * kPerOctave; ++i)
    {
        // Made in a scrambled order of octaves: 7 is coprime with 10.
        const int octave = (i * 7) % kOctaves;
        names.push_back(std::to_string(octave));
    }
    for (size_t i = 0; i < names.size(); ++i)
        NewRenderer(names[i].c_str(), {material}, std::ldexp(1.5f, std::stoi(names[i])));

    const DrawLog drawn = Depth();
    ASSERT_EQ(drawn.size(), names.size());
    int previous = -1;
    for (const std::string& entry : drawn)
    {
        const int octave = std::stoi(entry.substr(0, entry.find('/')));
        EXPECT_GE(octave, previous) << entry;
        previous = octave;
    }
}
