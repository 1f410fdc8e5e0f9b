// The G-buffer pass on the recording device: which objects it draws with their deferred pass and
// which it leaves for the forward loop, the stencil reference each writes, and its events.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderLoops/BasePassDepth.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredGBufferPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredReflections.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredLeftoverDepth.h"
#include "Runtime/CameraRendering/RenderLoops/LightLayerStencilMap.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/PassNamingDevice.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/ShadowCullData.h"
#include "Runtime/ShaderProperties/BuiltinShaderParamNames.h"
#include "Runtime/RendererScene/Tests/FakeRenderer.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
// This is a global because the plugin-event callbacks are plain functions that get only an integer
// and have no fixture to write to. TearDown empties it, so one test's events do not reach the
// next.
std::vector<std::string> gGBufferEvents;
void NoteEventFour(int32_t) { gGBufferEvents.push_back("event 4"); }
void NoteEventFive(int32_t) { gGBufferEvents.push_back("event 5"); }

// Logs each draw as "name:PASS", the pass named by the applied vertex program.
class GBufferTestRenderer : public FakeRenderer
{
public:
    GBufferTestRenderer(const char* rendererName, std::vector<std::string>& drawLog, PassNamingDevice& drawDevice)
        : name(rendererName), log(drawLog), device(drawDevice)
    {
    }
    // The pass name is read at the moment of the draw, so it tells which pass was applied last
    // before it. A nonzero global depth bias adds " biased", so a biased caster logs as
    // "receiver:CASTER biased".
    void Render(int32_t subsetIndex, const VertexInputBindings& bindings) override
    {
        FakeRenderer::Render(subsetIndex, bindings);
        log.push_back(name + ":" + device.currentPass + (device.GetGlobalDepthBias() != 0.0f ? " biased" : ""));
    }
    std::string name;
    // Both the log and the device are borrowed. In the fixture they are declared before
    // m_Renderers, so the renderers are destroyed first and the references stay valid.
    std::vector<std::string>& log;
    PassNamingDevice& device;
};

// Builds the text of one pass. The vertex program's text is the name that later shows up in the
// log: GBufferPassText("CASTER", "ShadowCaster") gives draws that end in ":CASTER". The fragment
// program is the same in each pass and tells nothing apart.
std::string GBufferPassText(const char* program, const char* lightMode)
{
    return std::string("  Pass { Tags { \"LightMode\" = \"") + lightMode + "\" }\n   Program \"vp\" { SubProgram { \"" +
           program + "\" } }\n   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n";
}

class DeferredGBufferPassTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetTestScreenSize(200, 100);
        // The caps are global state, so the whole struct is copied before anything is changed.
        // TearDown writes it back, which lets a test flip a field such as needsGlobalDepthBias
        // without restoring it.
        m_SavedCaps = GetGraphicsCaps();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        // Deferred passes are kept only on a device that offers the deferred loop.
        caps.hasDeferredRenderLoop = true;
        caps.npotRenderTextureSupport = 2;
        caps.maxRenderTextureSize = 4096;
        for (bool& supported : caps.supportsRenderTextureFormat)
            supported = true;
        for (int32_t& mask : caps.msaaSampleCountMask)
            mask = 1;
        for (int32_t& mask : caps.msaaSampleCountMaskSRGB)
            mask = 1;
        for (int32_t& mask : caps.msaaSampleCountMaskDepth)
            mask = 1;
        // An object drawn with this fallback would log ":ERROR", which no expected list contains,
        // so a wrong material or shader shows up as a failed comparison.
        m_Default = NewShader("Hidden/InternalErrorShader", GBufferPassText("ERROR", "Always"));
        Shader::SetDefault(m_Default);
        m_Camera = NewCamera("Main");
        GetRenderManager().SetCurrentCamera(m_Camera);
        // This shader offers both a deferred and a forward pass. A log entry ending in ":DEFERRED"
        // therefore proves that the pass made a choice and did not just take the only one there
        // was.
        m_Deferred = NewMaterial(NewShader("Test/Deferred", GBufferPassText("DEFERRED", "Deferred") +
                                                                GBufferPassText("FORWARDBASE", "ForwardBase")));
        m_ForwardOnly = NewMaterial(NewShader("Test/Forward", GBufferPassText("FORWARDBASE", "ForwardBase")));
    }
    // The order matters. Targets are unbound before the buffer manager frees them, the current
    // camera is reset before the test objects are destroyed, and materials go before the shaders
    // they were made from.
    void TearDown() override
    {
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        GetRenderBufferManager().Cleanup();
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
        for (Material* material : m_Materials)
            DestroyObjectImmediate(material, true);
        // The default material is not made through NewMaterial and so is not in m_Materials; it
        // has to be destroyed separately when there is one.
        if (Material* fallback = Material::GetDefaultMaterial())
            DestroyObjectImmediate(fallback, true);
        Material::ForgetCachedMaterials();
        Shader::ClearQueuedShaders();
        Shader::ShutdownShaders();
        for (Shader* shader : m_Shaders)
            DestroyObjectImmediate(shader, true);
        Shader::SetDefault(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
        gGBufferEvents.clear();
    }

    // All the passes land in a single sub-shader, in the order of the text. The shader is recorded
    // in m_Shaders, and TearDown destroys it after the materials.
    Shader* NewShader(const std::string& name, const std::string& passes)
    {
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        shader->SetScript("Shader \"" + name + "\" {\n SubShader {\n" + passes + " }\n}\n");
        m_Shaders.push_back(shader);
        return shader;
    }
    Material* NewMaterial(Shader* shader)
    {
        Material* material = Material::CreateMaterial(shader, 0);
        m_Materials.push_back(material);
        return material;
    }
    // The returned reference stays valid while more renderers are added, because the vector holds
    // pointers and only those move when it grows. It ends when m_Renderers is cleared. The matrix
    // is written directly, so the transform must be marked stale afterwards.
    GBufferTestRenderer& NewRenderer(const char* name, Material* material, float z)
    {
        m_Renderers.emplace_back(std::make_unique<GBufferTestRenderer>(name, m_Log, m_Device));
        GBufferTestRenderer& renderer = *m_Renderers.back();
        renderer.materials.push_back(PPtr<Material>(material));
        renderer.matrix.SetTranslate(Vector3f(0.0f, 0.0f, z));
        renderer.MarkTransformStale();
        return renderer;
    }
    // Culls every renderer into the context's opaque list (in the order made), with shadows
    // reaching `shadowDistance`, and empties the logs.
    RenderLoopContext& PrepareObjects(float shadowDistance)
    {
        CullResults results;
        for (auto& renderer : m_Renderers)
        {
            // Each renderer is entered as visible without a frustum or distance test, so even an
            // object at z = 60 reaches the pass under test.
            VisibleNode node;
            node.transformInfo = renderer->GetTransformInfo();
            node.renderer = renderer.get();
            results.visibleNodes.push_back(node);
        }
        RenderLoopContext& context = m_Camera->GetRenderLoop();
        PrepareRenderLoopContext(context);
        BuildRenderObjectLists(context, results);
        m_ShadowCull.shadowDistance = shadowDistance;
        // The context only borrows this pointer to a fixture member. Whoever calls PrepareObjects
        // sets it back to null after the pass, as the camera's context lives on between passes.
        context.shadowCullData = &m_ShadowCull;
        // The leftovers and logs are emptied only after the object lists are built, so what a test
        // reads afterwards comes from the pass and not from the preparation.
        m_Leftovers.clear();
        m_Log.clear();
        m_Device.ClearCalls();
        // A fresh camera target is taken on each call. The fixture does not hand the earlier ones
        // back one by one; the Cleanup in TearDown deals with them.
        cameraTarget = GetRenderBufferManager().GetTempBuffer(-1, -1, kDepthFormat24, kRTFormatARGB32, 0, 1, 1);
        return context;
    }
    // Runs the G-buffer pass over the prepared objects.
    GBufferPassOutcome Render(const LightLayerStencilMap& layerMap, float shadowDistance)
    {
        RenderLoopContext& context = PrepareObjects(shadowDistance);
        GBufferPassOutcome outcome;
        // Starting from empty bounds means that whatever they cover afterwards was added by this
        // pass.
        outcome.receiverBounds = EmptyReceiverBounds();
        RenderTexture* targets[kGBufferTargetCount] = {};
        PassGlobals passGlobals;
        passGlobals.stencilFlag = false;
        EXPECT_EQ(RenderGBufferPass(context, context.opaqueObjects, cameraTarget, layerMap, m_Leftovers, outcome,
                                    targets, false, passGlobals),
                  kGBufferTargetCount);
        context.shadowCullData = nullptr;
        return outcome;
    }
    // The recorded calls print the reference in decimal, so 0x80 reads as "SetStencilState(128)".
    // Only calls since the last ClearCalls are returned, which PrepareObjects makes before each
    // pass.
    std::vector<std::string> StencilReferences() const
    {
        return m_Device.CallsStartingWith("SetStencilState(");
    }

    GraphicsCaps m_SavedCaps;
    PassNamingDevice m_Device;
    Camera* m_Camera = nullptr;
    Shader* m_Default = nullptr;
    Material* m_Deferred = nullptr;
    Material* m_ForwardOnly = nullptr;
    RenderTexture* cameraTarget = nullptr;
    ShadowCullData m_ShadowCull;
    std::vector<std::string> m_Log;
    std::vector<Shader*> m_Shaders;
    std::vector<Material*> m_Materials;
    std::vector<std::unique_ptr<GBufferTestRenderer>> m_Renderers;
    dynamic_array<RenderObjectData> m_Leftovers{kMemTempAlloc};
};
}  // namespace

// Each object's reference: 0x80 drawn, 0x40 without static lightmap or probes, 0x20 beyond the
// shadow distance, and its layer's bit when a light excludes that layer.
TEST_F(DeferredGBufferPassTest, EachObjectWritesItsStencilReferenceThroughItsDeferredPass)
{
    GBufferTestRenderer& plain = NewRenderer("plain", m_Deferred, 5.0f);
    // The index 0xFFFF means no lightmap here, so this object gets 0x80 + 0x40 = 192. The others
    // use index 0, which counts as a real lightmap and leaves the 0x40 bit out: "lightmapped" gets
    // plain 128.
    plain.SetLightmapIndex(0xFFFF);
    GBufferTestRenderer& lightmapped = NewRenderer("lightmapped", m_Deferred, 6.0f);
    lightmapped.SetLightmapIndex(0);
    // With a shadow distance of 20, an object at z = 40 lies beyond it and gets 0x80 + 0x20 = 160.
    GBufferTestRenderer& far = NewRenderer("far", m_Deferred, 40.0f);
    far.SetLightmapIndex(0);
    GBufferTestRenderer& excluded = NewRenderer("excluded", m_Deferred, 7.0f);
    excluded.SetLightmapIndex(0);
    // The mask given to the map below names only layer 9, and its bit comes out as 0x08, so this
    // object gets 0x80 + 0x08 = 136. The objects on other layers carry no layer bit.
    excluded.layer = 9;
    LightLayerStencilMap layerMap;
    BuildLightLayerStencilMap(layerMap, 1u << 9);

    Render(layerMap, 20.0f);
    std::vector<std::string> draws = m_Log;
    // The draws and references are sorted because the pass may reorder the objects, and this test
    // is about what is drawn and written, not when.
    std::sort(draws.begin(), draws.end());
    EXPECT_EQ(draws, (std::vector<std::string>{"excluded:DEFERRED", "far:DEFERRED", "lightmapped:DEFERRED",
                                               "plain:DEFERRED"}));
    std::vector<std::string> references = StencilReferences();
    std::sort(references.begin(), references.end());
    EXPECT_EQ(references, (std::vector<std::string>{"SetStencilState(128)", "SetStencilState(136)",
                                                    "SetStencilState(160)", "SetStencilState(192)"}));
    EXPECT_TRUE(m_Leftovers.empty());
}

// With deferred reflections on, the objects sample no probe: the G-buffer pass sends the black
// cubemap where it otherwise sends the default reflection.
TEST_F(DeferredGBufferPassTest, WithDeferredReflectionsOnTheObjectsSampleNoProbe)
{
    // The fixture does not set up the probe manager, so this test creates it and destroys it again
    // at its end.
    ReflectionProbes::Create();
    RenderTexture* reflection = GetRenderBufferManager().GetTempBuffer(16, 16, kDepthFormatNone, kRTFormatARGB32, 0, 1, 1);
    ASSERT_NE(reflection, nullptr);
    reflection->Create();
    GetReflectionProbes()->SetDefaultReflection(reflection->GetInstanceID(), 1.0f);
    NewRenderer("plain", m_Deferred, 5.0f);
    int textureRow = -1;
    // The lookup also fills textureRow, the index under which the device's built-in texture values
    // are read below.
    ASSERT_TRUE(IsBuiltinTexParam("orvex_SpecCube0", &textureRow));
    const LightLayerStencilMap layerMap;
    Render(layerMap, 20.0f);
    // The first run is the baseline. No deferred reflections shader has been set by this test yet,
    // so the object receives the default reflection.
    EXPECT_EQ(m_Device.GetBuiltinParamValues().GetTexEnv(textureRow).textureID, int32_t(reflection->GetTextureID()));

    // Installing settings that name a reflections shader is what turns deferred reflections on for
    // the second run. The assertion on the material confirms the switch before the pass is run
    // again.
    auto* settings = static_cast<GraphicsSettings*>(
        Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    SetManagerInContext(kGraphicsSettings, settings);
    settings->GetBuiltinShaderSettings(kBuiltinShaderDeferredReflections).shader =
        PPtr<Shader>(NewShader("Test/DeferredReflections", GBufferPassText("REFLECTIONS", "Always")));
    ASSERT_NE(GetDeferredReflectionsMaterial(), nullptr);
    Render(layerMap, 20.0f);
    EXPECT_EQ(m_Device.GetBuiltinParamValues().GetTexEnv(textureRow).textureID,
              DeferredReflectionsObjectProbeRecord().entries[0].textureID);
    // This rules out a pass by coincidence: the earlier check would prove nothing if the black
    // cubemap and the default reflection had the same texture ID.
    EXPECT_NE(m_Device.GetBuiltinParamValues().GetTexEnv(textureRow).textureID, int32_t(reflection->GetTextureID()));

    // The materials of the deferred path go first, then the manager slot is emptied, and only then
    // are the settings deleted, so the slot does not point at a dead object. The reflections
    // shader itself belongs to m_Shaders.
    DestroyDeferredPathMaterials();
    SetManagerInContext(kGraphicsSettings, nullptr);
    DeleteObject(settings);
    ReflectionProbes::Destroy();
}

// An object without a deferred pass goes to the leftovers; when it receives shadows within the
// shadow distance it still widens the receiver bounds.
TEST_F(DeferredGBufferPassTest, ObjectsWithoutADeferredPassAreLeftOverAndStillWidenTheReceiverBounds)
{
    // With shadows reaching 20, only the first case meets both conditions. The second receives no
    // shadows, and the third receives them but lies at z = 60.
    const struct
    {
        bool receives;
        float z;
        bool widens;
    } kCases[] = {{true, 5.0f, true}, {false, 5.0f, false}, {true, 60.0f, false}};
    for (const auto& c : kCases)
    {
        // The fixture keeps its renderers between calls to Render, so they are cleared here to
        // leave exactly one object for each case.
        m_Renderers.clear();
        NewRenderer("forward", m_ForwardOnly, c.z).SetReceiveShadows(c.receives);
        const GBufferPassOutcome outcome = Render(LightLayerStencilMap{}, 20.0f);
        ASSERT_EQ(m_Leftovers.size(), 1u);
        EXPECT_TRUE(m_Log.empty());
        EXPECT_EQ(outcome.leftoversReceiveShadows, c.widens) << c.z;
        // Empty bounds have a minimum above the z values used here, so the comparison is false
        // until an object has widened them.
        EXPECT_EQ(outcome.receiverBounds.m_Min.z <= c.z, c.widens) << c.z;
        // The fake renderer's box reaches one unit past its centre: an object at z = 5 pushes the
        // maximum to 6.
        if (c.widens)
            EXPECT_FLOAT_EQ(outcome.receiverBounds.m_Max.z, c.z + 1.0f);
    }
}

TEST_F(DeferredGBufferPassTest, TheCameraEventsFourAndFiveRunAroundThePass)
{
    NewRenderer("plain", m_Deferred, 5.0f);
    for (auto [event, note] : {std::pair{4, &NoteEventFour}, std::pair{5, &NoteEventFive}})
    {
        auto* buffer = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
        buffer->PluginEvent(note, 0);
        m_Camera->GetCommandBuffers().Add(event, *buffer);
        // This drops the reference the test got by creating the buffer. The camera's list has to
        // keep the buffer alive from here until ClearAll, since it runs inside Render.
        buffer->ReleaseReference();
    }
    Render(LightLayerStencilMap{}, 20.0f);
    m_Camera->GetCommandBuffers().ClearAll();
    EXPECT_EQ(gGBufferEvents, (std::vector<std::string>{"event 4", "event 5"}));
    EXPECT_EQ(m_Log, std::vector<std::string>{"plain:DEFERRED"});
}

// The leftovers' depth reaches the scene's depth buffer through their shadow-caster passes: all of
// them for a depth texture, else only those that receive shadows and cast.
TEST_F(DeferredGBufferPassTest, TheLeftoversDepthIsDrawnForTheDepthTextureOrForShadowReceivers)
{
    // Without a deferred pass this material's objects become leftovers, and its shadow-caster pass
    // is what lets their depth be drawn later.
    Material* forwardCaster = NewMaterial(NewShader(
        "Test/ForwardCaster", GBufferPassText("FORWARDBASE", "ForwardBase") + GBufferPassText("CASTER", "ShadowCaster")));
    NewRenderer("receiver", forwardCaster, 5.0f).SetReceiveShadows(true);
    NewRenderer("bystander", forwardCaster, 6.0f).SetReceiveShadows(false);
    // This object receives shadows but has no shadow-caster pass, so it is a leftover that appears
    // in none of the expected draw lists.
    NewRenderer("uncast", m_ForwardOnly, 7.0f).SetReceiveShadows(true);
    // The G-buffer pass runs first because it fills m_Leftovers and sets cameraTarget, which all
    // the cases below share.
    Render(LightLayerStencilMap{}, 20.0f);
    ASSERT_EQ(m_Leftovers.size(), 3u);

    const struct
    {
        bool forDepthTexture;
        bool depthBias;
        std::vector<std::string> draws;
    } kCases[] = {
        {false, false, {"receiver:CASTER"}},
        {true, false, {"bystander:CASTER", "receiver:CASTER"}},
        {false, true, {"receiver:CASTER biased"}},
    };
    for (const auto& c : kCases)
    {
        // The caps flag decides whether the caster draws run under a global depth bias. Setting it
        // in each case, also to false, keeps the cases independent of their order.
        GetGraphicsCaps().needsGlobalDepthBias = c.depthBias;
        m_Log.clear();
        PassGlobals passGlobals;
        DrawLeftoverDepth(m_Leftovers, m_Device.GetBackBufferColorSurface(), cameraTarget->GetDepthSurface(),
                          c.forDepthTexture, passGlobals);
        std::sort(m_Log.begin(), m_Log.end());
        EXPECT_EQ(m_Log, c.draws) << c.forDepthTexture;
        EXPECT_EQ(m_Device.GetActiveRenderDepthSurface(), cameraTarget->GetDepthSurface());
        // The bias is global device state, so it must be back at zero after the drawing, or it
        // would shift the depth of whatever is drawn next.
        EXPECT_EQ(m_Device.GetGlobalDepthBias(), 0.0f);
    }
}

// The light pre-pass's depth: each object of the order draws its "PREPASSBASE" passes into a
// cleared depth texture kept in slot 6; objects without a pre-pass sub-shader are skipped.
TEST_F(DeferredGBufferPassTest, TheBasePassDepthDrawsThePrePassBasePassesInOrder)
{
    Material* prePass = NewMaterial(NewShader("Test/PrePass", GBufferPassText("BASE", "PrePassBase") +
                                                                   GBufferPassText("FINAL", "PrePassFinal")));
    NewRenderer("first", prePass, 5.0f);
    NewRenderer("forward", m_ForwardOnly, 6.0f);
    NewRenderer("second", prePass, 7.0f);
    // None of these materials has a deferred pass, so this run draws nothing; it is used to build
    // the opaque list and to set the render loop context up.
    Render(LightLayerStencilMap{}, 20.0f);
    RenderLoopContext& context = m_Camera->GetRenderLoop();
    ASSERT_EQ(context.opaqueObjects.size(), 3u);
    dynamic_array<int32_t> order(kMemTempAlloc);
    // The indices refer to the opaque list, which follows the order of creation. Index 2 is
    // "second", 1 is "forward" and has no pre-pass, 0 is "first", and 7 lies past the three
    // objects and must be skipped.
    for (int32_t index : {2, 1, 0, 7})
        order.push_back(index);
    m_Log.clear();
    m_Device.ClearCalls();
    PassGlobals passGlobals;
    RenderTexture* depth = RenderBasePassDepth(context, context.opaqueObjects, order, passGlobals);
    ASSERT_NE(depth, nullptr);
    EXPECT_STREQ(depth->GetName(), "Deferred BasePassDepth");
    EXPECT_EQ(depth->GetColorFormat(), kRTFormatDepth);
    EXPECT_EQ(context.GetBuiltinTexture(kBuiltinSlotBasePassDepth), depth);
    EXPECT_EQ(RenderTexture::GetActive(0), depth);
    EXPECT_EQ(m_Device.CallsStartingWith("Clear("), std::vector<std::string>{"Clear(7,0)"});
    // This log is deliberately not sorted: the objects must be drawn in the given order, so
    // "second" comes before "first".
    EXPECT_EQ(m_Log, (std::vector<std::string>{"second:BASE", "first:BASE"}));
}

// The light pre-pass's base pass writes its "PREPASSBASE" passes into the normals buffer with
// the same stencil references as the G-buffer pass; objects without a pre-pass sub-shader are
// left for the forward loop.
TEST_F(DeferredGBufferPassTest, ThePrePassBaseWritesNormalsWithTheGBufferStencil)
{
    Material* prePass = NewMaterial(NewShader("Test/PrePass", GBufferPassText("BASE", "PrePassBase") +
                                                                   GBufferPassText("FINAL", "PrePassFinal")));
    NewRenderer("near", prePass, 5.0f).SetLightmapIndex(0xFFFF);
    NewRenderer("far", prePass, 40.0f).SetLightmapIndex(0);
    NewRenderer("forward", m_ForwardOnly, 6.0f);
    // The objects are prepared without calling Render, because that would run the G-buffer pass
    // and mix its stencil calls and leftovers with those of the pass tested here.
    RenderLoopContext& context = PrepareObjects(20.0f);
    GBufferPassOutcome outcome;
    outcome.receiverBounds = EmptyReceiverBounds();
    PassGlobals passGlobals;
    passGlobals.stencilFlag = false;
    RenderTexture* normals = RenderPrePassBase(context, context.opaqueObjects, cameraTarget, LightLayerStencilMap{},
                                               m_Leftovers, outcome, passGlobals);
    context.shadowCullData = nullptr;
    ASSERT_NE(normals, nullptr);
    EXPECT_STREQ(normals->GetName(), "Deferred NormalsSpec");
    EXPECT_EQ(context.GetBuiltinTexture(kBuiltinSlotNormalsSpec), normals);
    EXPECT_EQ(m_Device.GetActiveRenderColorSurface(0), normals->GetColorSurface());
    // The normals buffer is the colour target, but the depth surface is the camera target's own,
    // so the stencil references land in the buffer that the camera target keeps.
    EXPECT_EQ(m_Device.GetActiveRenderDepthSurface(), cameraTarget->GetDepthSurface());
    EXPECT_EQ(m_Device.CallsStartingWith("Clear("), std::vector<std::string>{"Clear(7,0)"});
    std::vector<std::string> draws = m_Log;
    std::sort(draws.begin(), draws.end());
    EXPECT_EQ(draws, (std::vector<std::string>{"far:BASE", "near:BASE"}));
    std::vector<std::string> references = StencilReferences();
    std::sort(references.begin(), references.end());
    // The near object has no lightmap and gets 0x80 + 0x40 = 192. The far one is lightmapped but
    // lies beyond the shadow distance of 20, so it gets 0x80 + 0x20 = 160.
    EXPECT_EQ(references, (std::vector<std::string>{"SetStencilState(160)", "SetStencilState(192)"}));
    ASSERT_EQ(m_Leftovers.size(), 1u);
}
