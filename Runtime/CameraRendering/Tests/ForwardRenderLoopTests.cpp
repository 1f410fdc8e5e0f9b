/*
 * Runs the forward render loop on fake renderers and compares what it draws, and in which order,
 * with an expected log. Tests build shaders from text, hang materials on renderers and call
 * Render(), which culls them, runs the loop and returns the log; others build the object lists
 * themselves and inspect the entries. A renderer logs its name with the pass the device has
 * current, so the log shows objects, passes and sorting together. Renderers, renderables and
 * device belong to the fixture and share one log, which Render() clears before each run.
 */
#include <cmath>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/ForwardRenderPass.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/CameraRendering/Tests/PassNamingDevice.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/MeshBatchDrawing.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/CameraRendering/ShadowCullSetup.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/LightModes.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/ShadersMaterials/Tessarine/ShaderTagID.h"
#include "Runtime/ShadersMaterials/Tessarine/SubShader.h"

namespace
{
// Every draw and renderable call of a render, in order: "name:PASS" or "renderable@queue".
using DrawLog = std::vector<std::string>;

// Render() is not told which pass it draws, so the name is read from the device, which means that
// the loop must have applied the pass before it calls the renderer. The log and the device are
// held by reference and have to outlive the renderer.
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
        log.push_back(name + ":" + device.currentPass);
    }
    float GetSortingDistanceBias() const override { return sortingBias; }
    void PlaceAt(float z)
    {
        // Cull() takes the position from GetTransformInfo(), so the transform is marked stale
        // after the matrix changes; otherwise a renderer moved after its first use could still be
        // sorted by its old place.
        matrix.SetTranslate(Vector3f(0.0f, 0.0f, z));
        MarkTransformStale();
    }

    std::string name;
    DrawLog& log;
    PassNamingDevice& device;
    float sortingBias = 0.0f;
};

// A renderer whose render node carries its own draw and batch callbacks, as mesh renderers'
// nodes do: the loop must draw through them, not through the renderer.
class NodeCallbackRenderer : public LoggingRenderer
{
public:
    using LoggingRenderer::LoggingRenderer;
    // Batching has to be allowed here, or the loop would have no reason to use the batch callback
    // set below.
    bool CanBatch() const override { return true; }
    int32_t AddAsRenderNode(RenderNodeQueue& queue, int32_t listIndex, int32_t nodeIndex, int32_t tagID) override
    {
        // Calls the base class's version by name, passing over whatever the classes between would
        // do. A negative index means that no node was added, and then there is nothing to hang
        // callbacks on. The pointer is stored untyped, so the callbacks must cast it back to
        // exactly this class.
        const int32_t index = BaseRenderer::AddAsRenderNode(queue, listIndex, nodeIndex, tagID);
        if (index >= 0)
        {
            RenderNode& node = queue.GetNode(size_t(index));
            node.callbackData = this;
            node.renderCallback = &DrawNode;
            node.batchCallback = &DrawNodeBatch;
        }
        return index;
    }
    // Static because the node holds a plain function pointer; the renderer comes back through
    // callbackData. The extra ":node:" in the entry sets this draw apart from one that went
    // through Render(), so a loop that ignored the callback would fail the comparison.
    static void DrawNode(const RenderNodeQueue& queue, uint32_t nodeIndex, const VertexInputBindings&, int32_t)
    {
        auto& self = *static_cast<NodeCallbackRenderer*>(queue.GetNode(nodeIndex).callbackData);
        self.log.push_back(self.name + ":node:" + self.device.currentPass);
    }
    // Writes one entry for the whole run, with the names in list order: nodes "near" and "far"
    // give "batch:near:far". The renderers of a test share one log, so the first one's will do,
    // but the list must not be empty.
    static void DrawNodeBatch(const RenderNodeQueue& queue, const MeshBatchList& list, const VertexInputBindings&, bool)
    {
        std::string entry = "batch";
        for (uint32_t i = 0; i < list.count; ++i)
            entry += ":" + static_cast<NodeCallbackRenderer*>(queue.GetNode(uint32_t(list.entries[i].nodeIndex)).callbackData)->name;
        static_cast<NodeCallbackRenderer*>(queue.GetNode(uint32_t(list.entries[0].nodeIndex)).callbackData)->log.push_back(entry);
    }
};

class LoggingRenderable : public Renderable
{
public:
    LoggingRenderable(int renderQueue, DrawLog& drawLog) : queue(renderQueue), log(drawLog) {}
    void RenderRenderable(Camera&) override { log.push_back("renderable@" + std::to_string(queue)); }
    int queue;
    DrawLog& log;
};

// The given text becomes the vertex program, and the pass-naming device reports it as the current
// pass. That is why the tests use made-up words such as FORWARDBASE there: they are what appears
// after the colon in the log.
std::string PassText(const std::string& program, const char* lightMode)
{
    return std::string("  Pass { Tags { \"LightMode\" = \"") + lightMode + "\" }\n   Program \"vp\" { SubProgram { \"" +
           program + "\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
}

// Without tags the block is left out entirely, so the sub-shader has no "RenderType" for a
// replacement to match.
std::string SubShaderText(const std::string& passes, const std::string& tags = "")
{
    return " SubShader {\n" + (tags.empty() ? std::string() : "  Tags { " + tags + " }\n") + passes + " }\n";
}

// The lit shader of these tests: a forward sub-shader with base, additive and shadow-caster
// passes, and a vertex-lit one.
const std::string kLitPasses = PassText("FORWARDBASE", "ForwardBase") + PassText("FORWARDADD", "ForwardAdd") +
                                PassText("SHADOWCASTER", "ShadowCaster");
// Built from kLitPasses, which has to stay above it: globals of one source file are initialised in
// the order they are written, and a string used earlier would still be empty.
const std::string kLitForward = SubShaderText(kLitPasses);
const std::string kVertexLit = SubShaderText(PassText("VERTEX", "Vertex"));

// A camera at the origin looking down +z, the pass-naming device, a default shader, and
// renderers culled into the test's results; everything goes at the end of the test.
class ForwardLoopTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetTestScreenSize(200, 100);
        InstallRenderTextureStandInSeam();
        // Its pass is called ERROR, so an object that fell back to the default shader would show
        // up in the log by that name instead of passing for a normal draw.
        m_DefaultShader = NewShader("Hidden/InternalErrorShader", SubShaderText(PassText("ERROR", "Always")));
        Shader::SetDefault(m_DefaultShader);
        m_Camera = NewCamera("Main");
        m_Camera->SetRenderingPath(kRenderPathForward);
    }
    void TearDown() override
    {
        // Renderables leave the global render manager first, since it was given bare pointers to
        // them and would otherwise carry them into the next test.
        for (Renderable* renderable : m_Renderables)
            GetRenderManager().RemoveRenderable(renderable);
        DestroyTestObjects();
        // Materials go before the shaders they were made from, the last made first.
        for (auto it = m_Materials.rbegin(); it != m_Materials.rend(); ++it)
            DestroyObjectImmediate(*it, true);
        // The default material is in none of the fixture's lists, so it is destroyed separately.
        // The cached pointers are forgotten right after, or the next test would be handed a
        // destroyed material.
        if (Material* fallback = Material::GetDefaultMaterial())
            DestroyObjectImmediate(fallback, true);
        Material::ForgetCachedMaterials();
        Shader::ClearQueuedShaders();
        Shader::ShutdownShaders();
        for (Shader* shader : m_Shaders)
            DestroyObjectImmediate(shader, true);
        Shader::SetDefault(nullptr);
        RemoveRenderTextureStandInSeam();
        // The context stops pointing at the settings before they are deleted. Tests that never
        // called UseQualitySettings() have nothing to delete.
        SetManagerInContext(kQualitySettings, nullptr);
        if (m_Quality != nullptr)
            DeleteObject(m_Quality);
    }

    // Returns the level currently in force, so a test changes what the loop reads by writing to
    // the reference. Call it at most once in a test: a second call would overwrite m_Quality, and
    // TearDown() deletes just the object held there.
    QualitySetting& UseQualitySettings()
    {
        m_Quality = static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInContext(kQualitySettings, m_Quality);
        return m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())];
    }
    // A point light at `position`, active for the camera (the active lights hold one reference).
    void AddPointLight(ActiveLights& active, const Vector3f& position)
    {
        SharedLightData& data = m_LightRecords.emplace_back(kMemTempAlloc);
        data.Reset();
        data.m_Type = kLightPoint;
        data.m_Range = 10.0f;
        data.localToWorld.SetTranslate(position);
        // The inverse is written by hand, which is right for a pure translation: a light at (1, 0,
        // 5) gets (-1, 0, -5). Precalc() comes after the type, range and matrices, so that what it
        // derives rests on the final values.
        data.worldToLocal.SetTranslate(-position);
        data.Precalc();
        data.AddRef();
        ActiveLight light;
        light.lightData = &data;
        light.lightType = kLightPoint;
        light.cullingMask = 0xFFFFFFFFu;
        light.range = data.m_Range;
        light.position = position;
        // Covers the middle of the view, from 0.25 to 0.75 each way. Being smaller than the full
        // view, it gives the additive draws a rectangle to be cut to, which the scissor checks
        // depend on.
        light.screenRect = Rectf(0.25f, 0.25f, 0.5f, 0.5f);
        active.lights.push_back(light);
        // The count is kept beside the list and has to be raised with each light added to it.
        ++active.numPointLights;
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
    LoggingRenderer& NewRenderer(const char* name, Material* material, float z = 5.0f)
    {
        // Renderers live on the heap and the vector holds just their pointers, so the returned
        // reference stays good when later calls make the vector grow.
        m_Renderers.emplace_back(std::make_unique<LoggingRenderer>(name, m_Log, m_Device));
        LoggingRenderer& renderer = *m_Renderers.back();
        renderer.materials.push_back(PPtr<Material>(material));
        renderer.PlaceAt(z);
        return renderer;
    }
    NodeCallbackRenderer& NewNodeRenderer(const char* name, Material* material, float z)
    {
        auto renderer = std::make_unique<NodeCallbackRenderer>(name, m_Log, m_Device);
        NodeCallbackRenderer& made = *renderer;
        made.materials.push_back(PPtr<Material>(material));
        made.PlaceAt(z);
        // Goes into the same list as the plain renderers, so Cull() sees both kinds in the order
        // they were made.
        m_Renderers.push_back(std::move(renderer));
        return made;
    }
    void AddRenderable(int queue)
    {
        m_OwnedRenderables.emplace_back(std::make_unique<LoggingRenderable>(queue, m_Log));
        // Kept in two lists because registration and ownership differ: a test can register a probe
        // of its own and add it to m_Renderables alone, and it is then taken out of the manager
        // without being deleted by the fixture.
        m_Renderables.push_back(m_OwnedRenderables.back().get());
        GetRenderManager().AddRenderable(queue, m_Renderables.back());
    }
    // Culls every renderer made so far into `results`, in the order made.
    void Cull(CullResults& results)
    {
        for (auto& renderer : m_Renderers)
        {
            VisibleNode node;
            // The node gets its own transform data, which a test can alter after culling without
            // touching the renderer; the mirroring test does so.
            node.transformInfo = renderer->GetTransformInfo();
            node.renderer = renderer.get();
            results.visibleNodes.push_back(node);
        }
    }
    // Each call culls anew into fresh results, so changes made to a renderer between two calls are
    // picked up. Lights are added after culling, when the number and order of the visible nodes
    // they refer to is settled. The log comes back as a copy, which the next call cannot change.
    DrawLog Render(const std::function<void(CullResults&)>& addLights = nullptr, ShadowMapCache* shadowMapCache = nullptr)
    {
        CullResults results;
        Cull(results);
        if (addLights)
            addLights(results);
        RenderLoopContext context(*m_Camera);
        m_Log.clear();
        RunRenderLoop(context, m_Camera->GetRenderingPath(), results, shadowMapCache);
        return m_Log;
    }

    // The device and the log are declared before the renderers that refer to them; members are
    // destroyed in reverse order, so both are still there when the renderers go.
    PassNamingDevice m_Device;
    DrawLog m_Log;
    Camera* m_Camera = nullptr;
    Shader* m_DefaultShader = nullptr;
    std::vector<Shader*> m_Shaders;
    std::vector<Material*> m_Materials;
    std::vector<std::unique_ptr<LoggingRenderer>> m_Renderers;
    std::vector<std::unique_ptr<LoggingRenderable>> m_OwnedRenderables;
    std::vector<Renderable*> m_Renderables;
    QualitySettings* m_Quality = nullptr;
    // A deque keeps every record where it was made: the active lights hold them by address.
    std::deque<SharedLightData> m_LightRecords;
};
}  // namespace

TEST_F(ForwardLoopTest, QueuesUpTo2500AreOpaqueAndTheRestTransparent)
{
    Shader* lit = NewShader("Test/Lit", kLitForward);
    struct Case
    {
        int customQueue;
        bool opaque;
        int16_t storedQueue;
    };
    // Queues past the 16-bit field saturate: wrapping would make 40000 a negative, opaque queue.
    const Case kCases[] = {
        {2500, true, 2500}, {2501, false, 2501}, {0, true, 0}, {40000, false, 32767}, {70000, false, 32767},
    };
    for (const Case& c : kCases)
        NewRenderer("r", NewMaterial(lit, c.customQueue));
    CullResults results;
    Cull(results);
    RenderLoopContext context(*m_Camera);
    PrepareRenderLoopContext(context);
    BuildRenderObjectLists(context, results);

    // Two cursors replay the split, relying on the lists keeping the order of culling: queues 2500
    // and 0 are opaque entries 0 and 1, while 2501, 40000 and 70000 are transparent entries 0 to
    // 2.
    size_t opaque = 0;
    size_t transparent = 0;
    for (const Case& c : kCases)
    {
        const RenderObjectData& object =
            c.opaque ? context.opaqueObjects[opaque++] : context.transparentObjects[transparent++];
        // The object stores the clamped queue, while the material keeps the number it was given.
        // Wrapped to 16 bits, 40000 would be -25536 and 70000 would be 4464: the first would land
        // in the wrong list, the second in the right one at the wrong place.
        EXPECT_EQ(object.queue, c.storedQueue) << c.customQueue;
        EXPECT_EQ(object.material->GetCustomRenderQueue(), c.customQueue);
    }
    EXPECT_EQ(context.opaqueObjects.size(), opaque);
    EXPECT_EQ(context.transparentObjects.size(), transparent);
    // Tests that build the lists themselves, without RunRenderLoop(), also have to empty the node
    // queue themselves.
    context.nodeQueue.Cleanup();
}

TEST_F(ForwardLoopTest, ObjectsKeepTheirSlotDistanceAndMirroring)
{
    Shader* lit = NewShader("Test/Lit", kLitForward);
    Material* material = NewMaterial(lit);
    LoggingRenderer& plain = NewRenderer("plain", material, 5.0f);
    LoggingRenderer& particles = NewRenderer("particles", material, 5.0f);
    // The bias is taken off the sort value: -25 - 2.5 = -27.5, as if the renderer stood slightly
    // farther away. It lies at the same depth as "plain", so the bias accounts for the whole
    // difference.
    particles.sortingBias = 2.5f;
    particles.materials.push_back(PPtr<Material>());  // an empty slot draws the default material
    CullResults results;
    Cull(results);
    // Sets bit 2 of the transform type on the culled node of "particles", which the list builder
    // has to turn into the mirrored flag of the object.
    results.visibleNodes[1].transformInfo.transformType = 1 << 2;
    RenderLoopContext context(*m_Camera);
    PrepareRenderLoopContext(context);
    BuildRenderObjectLists(context, results);

    // A perspective camera sorts by minus the squared distance: 25 at z = 5.
    ASSERT_EQ(context.opaqueObjects.size(), 3u);
    const RenderObjectData& first = context.opaqueObjects[0];
    EXPECT_EQ(first.node->renderer, &plain);
    EXPECT_FLOAT_EQ(first.sortDistance, -25.0f);
    EXPECT_FLOAT_EQ(first.negatedViewDepth, 5.0f);
    EXPECT_EQ(first.subShader, kRenderObjectNoSubShader);
    EXPECT_EQ(first.shader, lit);
    const RenderObjectData& biased = context.opaqueObjects[1];
    EXPECT_FLOAT_EQ(biased.sortDistance, -27.5f);
    // The field holds flags beside the sub-shader number, so code that wants the number must not
    // compare the raw value: here "no sub-shader" and "mirrored" are stored together.
    EXPECT_EQ(biased.subShader, kRenderObjectNoSubShader | kRenderObjectMirrored);
    EXPECT_EQ(biased.visibleNodeIndex, 1);
    const RenderObjectData& fallback = context.opaqueObjects[2];
    EXPECT_EQ(fallback.material, Material::GetDefaultMaterial());
    EXPECT_EQ(fallback.materialIndex, 1);
    // A renderer gets one node and one object for each material slot. The two renderers here make
    // three objects, and both of the second renderer's refer to the same node, told apart by
    // materialIndex.
    EXPECT_EQ(fallback.nodeIndex, biased.nodeIndex);
    context.nodeQueue.Cleanup();
}

TEST_F(ForwardLoopTest, AReplacementTagThatTheMaterialLacksDrawsNothing)
{
    Shader* opaqueType = NewShader("Test/Opaque", SubShaderText(kLitPasses, "\"RenderType\" = \"Opaque\""));
    Shader* untagged = NewShader("Test/Untagged", kLitForward);
    // The matching sub-shader stands second, so the index 1 expected below shows that it was found
    // by its tag value; simply taking the first would give 0.
    Shader* replacement = NewShader("Test/Replacement", SubShaderText(PassText("OTHER", "Always"), "\"RenderType\" = \"Other\"") +
                                                           SubShaderText(PassText("OPAQUE", "Always"), "\"RenderType\" = \"Opaque\""));
    NewRenderer("tagged", NewMaterial(opaqueType));
    NewRenderer("untagged", NewMaterial(untagged));
    CullResults results;
    Cull(results);
    results.replacementShader = replacement;
    results.replacementTag = GetShaderTagID("RenderType");
    RenderLoopContext context(*m_Camera);
    PrepareRenderLoopContext(context);
    BuildRenderObjectLists(context, results);

    ASSERT_EQ(context.opaqueObjects.size(), 1u);
    // The object carries the replacement shader, although its material still belongs to the
    // original one. The untagged renderer has no entry at all, not even one with its own shader.
    EXPECT_EQ(context.opaqueObjects[0].shader, replacement);
    EXPECT_EQ(context.opaqueObjects[0].subShader, 1);
    EXPECT_TRUE(context.transparentObjects.empty());
    context.nodeQueue.Cleanup();

    // Without a tag every material takes the replacement's first sub-shader.
    EXPECT_EQ(FindReplacementSubShader(*context.opaqueObjects[0].material, *replacement, -1), 0);
}

TEST_F(ForwardLoopTest, AShadowsOnlyRendererIsInNeitherListAndDrawsNothing)
{
    Shader* lit = NewShader("Test/Lit", kLitForward);
    NewRenderer("shown", NewMaterial(lit));
    // Mode 3 casts shadows without being drawn. One such renderer has an opaque queue and the next
    // a transparent one, so both lists are shown to leave it out.
    NewRenderer("castsOnly", NewMaterial(lit)).SetCastShadows(3);
    NewRenderer("clear", NewMaterial(lit, 3000)).SetCastShadows(3);

    EXPECT_EQ(Render(), DrawLog({"shown:FORWARDBASE"}));
}

TEST_F(ForwardLoopTest, TheVertexLitPathNeverDrawsForwardPasses)
{
    Shader* both = NewShader("Test/Both", kLitForward + kVertexLit);
    Shader* forwardOnly = NewShader("Test/ForwardOnly", kLitForward);
    Shader* vertexOnly = NewShader("Test/VertexOnly", kVertexLit);
    NewRenderer("both", NewMaterial(both), 5.0f);
    NewRenderer("forwardOnly", NewMaterial(forwardOnly), 6.0f);
    NewRenderer("vertexOnly", NewMaterial(vertexOnly), 7.0f);

    // Opaque objects of different shaders draw in shader order; only the set matters here.
    auto sortedRender = [this] {
        // Sorting the copy by text makes the comparison independent of the draw order, so the
        // expected logs below are written alphabetically.
        DrawLog log = Render();
        std::sort(log.begin(), log.end());
        return log;
    };
    m_Camera->SetRenderingPath(kRenderPathVertex);
    // "forwardOnly" has no entry at all: an object without a vertex-lit pass is skipped on this
    // path and is not drawn with the default shader's ERROR pass either.
    EXPECT_EQ(sortedRender(), DrawLog({"both:VERTEX", "vertexOnly:VERTEX"}));

    // The forward path draws the forward sub-shader, and falls back to the vertex-lit one where
    // a shader has none; without lights no additive pass is drawn.
    m_Camera->SetRenderingPath(kRenderPathForward);
    EXPECT_EQ(sortedRender(), DrawLog({"both:FORWARDBASE", "forwardOnly:FORWARDBASE", "vertexOnly:VERTEX"}));
}

TEST_F(ForwardLoopTest, TheAdditivePassDrawsOncePerPerPixelLightAndNeverWithout)
{
    // Leaves room for both lights of the first object to be drawn per pixel, each with an additive
    // pass of its own.
    UseQualitySettings().pixelLightCount = 2;
    Shader* lit = NewShader("Test/Lit", kLitForward);
    NewRenderer("lit", NewMaterial(lit), 5.0f);
    NewRenderer("unlit", NewMaterial(lit), 9.0f);
    const auto twoLightsOnTheFirst = [this](CullResults& results) {
        AddPointLight(results.activeLights, Vector3f(1, 0, 5));
        AddPointLight(results.activeLights, Vector3f(-1, 0, 5));
        results.lightEntries.push_back(LightIndexEntry{0, 2.0f});
        results.lightEntries.push_back(LightIndexEntry{1, 1.0f});
        // Offsets mark where each object's entries begin, with one more at the end. Object 0 has
        // entries 0 up to 2, which is two lights; object 1 has 2 up to 2, which is none. Two
        // objects therefore need three offsets.
        for (int32_t offset : {0, 2, 2})
            results.lightOffsets.push_back(offset);
    };
    const DrawLog log = Render(twoLightsOnTheFirst);
    // Every object's first pass sorts before any later pass, so both bases draw first.
    EXPECT_EQ(log, DrawLog({"lit:FORWARDBASE", "unlit:FORWARDBASE", "lit:FORWARDADD", "lit:FORWARDADD"}));
    // Each additive draw was cut to its light's rectangle, and the scissor is off again after.
    EXPECT_EQ(m_Device.CallsStartingWith("SetScissorRect").size(), 2u);
    EXPECT_FALSE(m_Device.IsScissorEnabled());
}

TEST_F(ForwardLoopTest, ObjectsDrawThroughTheirNodesCallbacksAndEqualStatesShareABatch)
{
    Shader* lit = NewShader("Test/Lit", kLitForward);
    Material* shared = NewMaterial(lit);
    NewNodeRenderer("near", shared, 3.0f);
    NewNodeRenderer("far", shared, 6.0f);
    NewNodeRenderer("alone", NewMaterial(lit, 3000), 4.0f);
    // The two opaque objects share material, pass and lights: one run, handed to the node's batch
    // drawer; the lone transparent one is drawn by its node's draw callback.
    EXPECT_EQ(Render(), DrawLog({"batch:near:far", "alone:node:FORWARDBASE"}));
}

TEST_F(ForwardLoopTest, OnlyStaticLightmapIndicesBelow0xFFFEAreLightmapped)
{
    // One vertex-lit sub-shader with a pass for objects without lightmap and one for lightmapped
    // objects.
    Shader* vertexLit = NewShader("Test/VertexLit", SubShaderText(PassText("VERTEX", "Vertex") + PassText("VERTEXLM", "VertexLM")));
    Material* material = NewMaterial(vertexLit);
    struct Case
    {
        uint16_t lightmapIndex;
        const char* drawn;
    };
    // The values sit on both sides of the limit: 0xFFFD is the last index that counts as a
    // lightmap, while 0xFFFE and 0xFFFF are reserved and select the pass without one.
    const Case kCases[] = {{0, "r:VERTEXLM"}, {0xFFFD, "r:VERTEXLM"}, {0xFFFE, "r:VERTEX"}, {0xFFFF, "r:VERTEX"}};
    LoggingRenderer& renderer = NewRenderer("r", material);
    for (const Case& c : kCases)
    {
        // The same renderer serves all cases, because Render() culls it again and so reads the new
        // index.
        renderer.SetLightmapIndex(c.lightmapIndex);
        EXPECT_EQ(Render(), DrawLog({c.drawn})) << c.lightmapIndex;
    }
}

TEST_F(ForwardLoopTest, OpaqueObjectsDrawNearestFirstAndTransparentOnesFarthestFirst)
{
    Shader* lit = NewShader("Test/Lit", kLitForward);
    Material* opaque = NewMaterial(lit);
    Material* glass = NewMaterial(lit, 3000);
    // Made in neither sorted order, so the result cannot come from the order of creation. At
    // depths 3, 6 and 9 the sort values are -9, -36 and -81: opaque objects draw from the highest
    // value down, transparent ones from the lowest up.
    NewRenderer("opaqueMiddle", opaque, 6.0f);
    NewRenderer("opaqueFar", opaque, 9.0f);
    NewRenderer("opaqueNear", opaque, 3.0f);
    NewRenderer("glassNear", glass, 3.0f);
    NewRenderer("glassFar", glass, 9.0f);

    EXPECT_EQ(Render(), DrawLog({"opaqueNear:FORWARDBASE", "opaqueMiddle:FORWARDBASE", "opaqueFar:FORWARDBASE",
                                 "glassFar:FORWARDBASE", "glassNear:FORWARDBASE"}));
}

TEST_F(ForwardLoopTest, RenderablesDrawOnceInTheirQueueRangeBeforeTheFirstObjectAtOrPastTheirQueue)
{
    Shader* lit = NewShader("Test/Lit", kLitForward);
    NewRenderer("q2000", NewMaterial(lit, 2000));
    NewRenderer("q2600", NewMaterial(lit, 2600));
    NewRenderer("q3000", NewMaterial(lit, 3000));
    NewRenderer("q3100", NewMaterial(lit, 3100));
    // Registered from the highest queue to the lowest, so drawing in this order would fail. With
    // queue 3000 on both sides, the expected log also settles the tie: the renderable comes before
    // the object.
    for (int queue : {5000, 3000, 2501, 2500})
        AddRenderable(queue);

    // 2500 belongs to the opaque call, after its last object; 2501 and 3000 to the transparent
    // call; 5000 lies past every range.
    EXPECT_EQ(Render(), DrawLog({"q2000:FORWARDBASE", "renderable@2500", "renderable@2501", "q2600:FORWARDBASE",
                                 "renderable@3000", "q3000:FORWARDBASE", "q3100:FORWARDBASE"}));
}

TEST_F(ForwardLoopTest, ARenderableAfterTheLastObjectDrawsAtTheEndOfItsCall)
{
    Shader* lit = NewShader("Test/Lit", kLitForward);
    NewRenderer("q2600", NewMaterial(lit, 2600));
    // No object has a queue of 3000 or more, so nothing in the object list triggers this
    // renderable. It depends on the call drawing what is left once its objects are done, and would
    // be lost otherwise.
    AddRenderable(3000);
    EXPECT_EQ(Render(), DrawLog({"q2600:FORWARDBASE", "renderable@3000"}));
}

// Records the fog setting at the moment it draws.
class FogProbe : public Renderable
{
public:
    explicit FogProbe(const RenderSettings& renderSettings) : settings(renderSettings) {}
    // Reads the setting in the middle of the call. Afterwards it has already been put back, so a
    // check from outside could not tell whether the fog was ever off.
    void RenderRenderable(Camera&) override { fogWhileDrawing.push_back(settings.m_Fog); }
    const RenderSettings& settings;
    std::vector<bool> fogWhileDrawing;
};

TEST_F(ForwardLoopTest, DeferredLeftoversDrawWithoutFogAndTheSettingComesBack)
{
    auto* settings = static_cast<RenderSettings*>(Object::Produce(RenderSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    settings->Reset();
    SetManagerInContext(kRenderSettings, settings);
    settings->m_Fog = true;
    FogProbe probe(*settings);
    // Queue 1000 lies in the opaque range, so the probe is drawn once by each of the two leftover
    // calls below and records one value for each.
    GetRenderManager().AddRenderable(1000, &probe);
    m_Renderables.push_back(&probe);

    Shader* lit = NewShader("Test/Lit", kLitForward);
    NewRenderer("leftover", NewMaterial(lit));
    CullResults results;
    Cull(results);
    RenderLoopContext context(*m_Camera);
    // Set by hand because this test calls the leftover pass directly instead of going through
    // RunRenderLoop().
    context.cullResults = &results;
    PrepareRenderLoopContext(context);
    BuildRenderObjectLists(context, results);
    m_Log.clear();
    RenderLeftoverObjects(kRenderPathDeferred, context, results, false, nullptr, nullptr, context.opaqueObjects);
    // The light pre-pass keeps the fog: its final pass has not applied it.
    RenderLeftoverObjects(kRenderPathPrePass, context, results, false, nullptr, nullptr, context.opaqueObjects);
    context.nodeQueue.Cleanup();

    // The first value is from the deferred call and the second from the pre-pass. The true in
    // second place also shows that the first call had restored the setting by then.
    EXPECT_EQ(probe.fogWhileDrawing, std::vector<bool>({false, true}));
    EXPECT_TRUE(settings->m_Fog);
    EXPECT_EQ(m_Log, DrawLog({"leftover:FORWARDBASE", "leftover:FORWARDBASE"}));
    SetManagerInContext(kRenderSettings, nullptr);
    DeleteObject(settings);
}

TEST_F(ForwardLoopTest, AcceptedPassesMarkTheFirstAndWhetherTheObjectHasSeveral)
{
    // Four passes, numbered 0 to 3 in this order. The shadow caster, number 3, is expected in none
    // of the cases: it belongs to shadow maps and not to the forward passes.
    Shader* shader = NewShader("Test/Passes", SubShaderText(PassText("A", "Always") + PassText("FORWARDBASE", "ForwardBase") +
                                                            PassText("FORWARDADD", "ForwardAdd") +
                                                            PassText("SHADOWCASTER", "ShadowCaster")));
    const Tessarine::SubShader& subShader = *shader->GetRuntimeShader()->GetSubShader(0);
    struct Case
    {
        bool vertexLit;
        bool additiveLights;
        std::vector<uint32_t> expected;  // pass index | light mode << 8 | bits 24 and 25
    };
    constexpr uint32_t first = kRenderPassFirstOfObject;
    constexpr uint32_t several = kRenderPassObjectHasSeveral;
    // Pass 0 has nothing in the light mode bits. The base pass of the first case is 1 | 4 << 8 |
    // bit 25 = 0x02000401: pass 1, light mode 4, one of several, and not the first.
    const Case kCases[] = {
        // Always and base; the additive pass waits for an additive light.
        {false, false, {0u | first | several, 1u | (4u << 8) | several}},
        {false, true, {0u | first | several, 1u | (4u << 8) | several, 2u | (5u << 8) | several}},
        // The vertex-lit filter keeps only the always pass: one pass, no bit 25.
        {true, true, {0u | first}},
    };
    for (const Case& c : kCases)
    {
        ForwardPassFilter filter;
        filter.vertexLitMode = c.vertexLit;
        filter.hasAdditiveLights = c.additiveLights;
        dynamic_array<RenderPassData> passes(kMemTempAlloc);
        // The object index 7 has no meaning of its own; it has to come back unchanged in each
        // appended pass.
        AppendAcceptedPasses(subShader, 7, filter, passes);
        ASSERT_EQ(passes.size(), c.expected.size());
        for (size_t i = 0; i < passes.size(); ++i)
        {
            // The first pass carries the "several" flag too, although it is appended before a
            // second one is known, so the flag depends on the whole count of accepted passes.
            EXPECT_EQ(passes[i].flags, c.expected[i]) << i;
            EXPECT_EQ(passes[i].objectIndex, 7);
            EXPECT_EQ(passes[i].pass, subShader.GetPass(passes[i].GetPassIndex()));
        }
    }
}

TEST_F(ForwardLoopTest, AShadowMapBindsItsReceiverConstants)
{
    RenderTextureStandIn* map = NewRenderTexture();
    // Width and height differ, so offsets computed with the two swapped would fail the checks
    // below.
    map->SetWidth(256);
    map->SetHeight(128);
    SharedLightData data(kMemTempAlloc);
    data.Reset();
    data.m_Type = kLightPoint;
    // The position constant carries the inverse of the range in its last component: 1 / 4 = 0.25,
    // beside the position (1, 2, 3).
    data.m_Range = 4.0f;
    data.m_Shadows.m_Strength = 0.75f;
    ActiveLight light;
    // This light stays outside any ActiveLights list, which is why its record gets no extra
    // reference here.
    light.lightData = &data;
    light.position = Vector3f(1, 2, 3);
    Matrix4x4f worldToShadow;
    worldToShadow.SetTranslate(Vector3f(7, 8, 9));
    dynamic_array<RenderObjectData> none(kMemTempAlloc);
    RenderLoopContext context(*m_Camera);
    // An empty object list is enough, since the test binds the map directly and draws nothing.
    ForwardRenderLoop loop(context, none);
    PassGlobals passGlobals;
    BindLightShadowMap(loop, light, *map, worldToShadow, passGlobals);

    const BuiltinShaderParamValues& values = m_Device.GetBuiltinParamValues();
    // Looks a constant up by name in the device's values. An unknown name is reported together
    // with that name, so a failure shows which constant is missing.
    auto vector = [&values](const char* name) {
        int row = -1;
        EXPECT_TRUE(IsBuiltinVectorParam(name, &row)) << name;
        return values.GetVector(row);
    };
    int matrixRow = -1;
    ASSERT_TRUE(IsBuiltinMatrixParam("_World2Shadow", &matrixRow));
    EXPECT_EQ(values.GetMatrix(matrixRow).GetPosition(), Vector3f(7, 8, 9));
    EXPECT_EQ(vector("_LightPositionRange"), Vector4f(1, 2, 3, 0.25f));
    // Half a texel of the 256 x 128 map in each direction.
    EXPECT_EQ(vector("_ShadowOffsets0"), Vector4f(-1.0f / 512, -1.0f / 256, 0, 0));
    EXPECT_EQ(vector("_ShadowOffsets1"), Vector4f(1.0f / 512, -1.0f / 256, 0, 0));
    EXPECT_EQ(vector("_ShadowOffsets2"), Vector4f(-1.0f / 512, 1.0f / 256, 0, 0));
    EXPECT_EQ(vector("_ShadowOffsets3"), Vector4f(1.0f / 512, 1.0f / 256, 0, 0));
    EXPECT_FLOAT_EQ(vector("_LightShadowData").x, 0.25f);  // 1 - strength
    EXPECT_EQ(vector("orvex_LightmapFade"), vector("_LightShadowData"));
    // The map itself is looked up in the pass globals, not in the device's constants where the
    // other values were written.
    EXPECT_GE(passGlobals.properties.FindTexture(FastPropertyName("_ShadowMapTexture")), 0);
}

TEST_F(ForwardLoopTest, AMapCachedForTheMainLightIsBoundForItsReceiversWhenShadowsAreAvailable)
{
    // The capabilities are global and the cases below change them, so the whole structure is
    // copied here and put back at the end for the tests that follow.
    const GraphicsCaps savedCaps = GetGraphicsCaps();
    QualitySetting& quality = UseQualitySettings();
    Shader* lit = NewShader("Test/Lit", kLitForward);
    NewRenderer("receiver", NewMaterial(lit)).SetReceiveShadows(true);
    RenderTextureStandIn* map = NewRenderTexture();

    constexpr int32_t kLightID = 4242;
    SharedLightData& data = m_LightRecords.emplace_back(kMemTempAlloc);
    data.Reset();
    data.m_Type = kLightDirectional;
    data.m_Shadows.m_Type = 1;
    // The cache finds a map by the ID of the light's owner, so this number has to match the one
    // used for Insert(). The second case inserts under 4243 and must not find it.
    data.ownerInstanceID = kLightID;
    data.Precalc();
    Camera& camera = *m_Camera;
    // The sun as the main light, and the culling data that decides who receives shadows.
    auto addSun = [&data, &camera](CullResults& results) {
        // One reference for each render: every Render() call has culling results of its own, whose
        // active lights hold the record, while the record itself serves all the cases.
        data.AddRef();
        ActiveLight light;
        light.lightData = &data;
        light.lightType = kLightDirectional;
        light.cullingMask = 0xFFFFFFFFu;
        results.activeLights.lights.push_back(light);
        results.activeLights.numDirLights = 1;
        results.activeLights.hasMainLight = true;
        results.shadowCullData = NewLabeled<ShadowCullData>(kMemTempAlloc);
        SetupShadowCullData(camera, camera.GetPosition(), nullptr, -1, &results.sceneCullingParameters,
                            *results.shadowCullData);
    };

    int worldToShadowRow = -1;
    ASSERT_TRUE(IsBuiltinMatrixParam("_World2Shadow", &worldToShadowRow));
    BuiltinShaderParamValues& values = m_Device.GetBuiltinParamValues();
    // The first case meets all conditions, and each of the others breaks exactly one of them. A
    // failure therefore points at the condition named in its text.
    const struct
    {
        const char* what;
        int32_t cachedFor;
        int32_t qualityShadows;
        bool cubeRenderTextures;
        bool bound;
    } cases[] = {
        {"cached for the sun", kLightID, 2, true, true},
        {"cached for another light", kLightID + 1, 2, true, false},
        {"quality without shadows", kLightID, 0, true, false},
        {"device without cube render textures", kLightID, 2, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = caps.hasShadowSupport = true;
        caps.hasRenderToCubemap = c.cubeRenderTextures;
        caps.npotRenderTextureSupport = 2;
        // Written through the reference to the current quality level, before Render() runs, so the
        // loop sees the values of this case.
        quality.shadows = c.qualityShadows;
        quality.shadowDistance = 50.0f;
        ShadowMapCache* cache = ShadowMapCache::Create();
        ShadowMapCacheEntry entry;
        entry.shadowMap = map;
        // The translation (7, 8, 9) is a marker: finding it in the device's matrix proves that
        // this entry was bound.
        entry.worldToShadow[0].SetTranslate(Vector3f(7, 8, 9));
        entry.cascadeCount = 1;
        cache->Insert(entry, c.cachedFor);
        Matrix4x4f identity;
        identity.SetIdentity();
        // The device keeps its values between renders. Without this reset the marker from the
        // first case would still be there, and the cases that expect no binding would read (7, 8,
        // 9) instead of (0, 0, 0).
        values.SetMatrix(worldToShadowRow, identity);

        const DrawLog log = Render(addSun, cache);
        // The draw is the same in all cases: a missing shadow map changes what is bound, not
        // whether the receiver is drawn.
        EXPECT_EQ(log, (DrawLog{"receiver:FORWARDBASE"}));
        EXPECT_EQ(values.GetMatrix(worldToShadowRow).GetPosition(), c.bound ? Vector3f(7, 8, 9) : Vector3f(0, 0, 0));
        // The loop only reads the cache; emptying it is the camera's business after its render.
        EXPECT_EQ(cache->GetCount(), 1u);
        ShadowMapCache::Delete(cache);
    }
    GetGraphicsCaps() = savedCaps;
}
