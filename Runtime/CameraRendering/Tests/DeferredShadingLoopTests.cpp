// The deferred shading loop as a whole on the recording device: its camera events, the missing
// material, and where its depth texture comes from on the GL and Metal devices.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredDepthTextures.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredShadingLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoop.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RenderingCommandBuffer.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/Lighting/ActiveLights.h"
#include "Runtime/Lighting/SharedLightData.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/RendererCodes.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

namespace
{
// PluginEvent() is given a plain function that receives nothing but the event number, so it cannot
// reach the fixture and the numbers go into this file-wide list. Run() and the destructor empty it
// to keep the tests apart.
std::vector<int32_t> gShadingEvents;
void NoteShadingEvent(int32_t event) { gShadingEvents.push_back(event); }

// Sets up what the loop reads except the deferred shading shader: a test that wants drawing calls
// NameDeferredShader() before Run(), and leaving that call out is the missing-material case.
class DeferredShadingLoopTest : public testing::Test
{
protected:
    DeferredShadingLoopTest() : camera(NewCamera("Camera")), context(camera->GetRenderLoop())
    {
        GetGraphicsCaps().hasDeferredRenderLoop = true;
        GetGraphicsCaps().hasStencilInDepthTexture = true;
        GetRenderManager().SetCurrentCamera(camera);
        settings = static_cast<GraphicsSettings*>(
            Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(kGraphicsSettings, settings);
        target = ImageEffectScope::NewTemporary(64, 32, kDepthFormat24);
        target->Create();
        camera->SetCurrentTarget(target);
        PrepareRenderLoopContext(context);
        // Each event notes its number as it runs.
        for (int32_t event : {4, 5, 6, 7, 8, 9})
        {
            auto* buffer = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
            buffer->PluginEvent(&NoteShadingEvent, event);
            camera->GetCommandBuffers().Add(event, *buffer);
            // The creating reference is given up here; from now on the camera's list is what keeps
            // the buffer alive until ClearAll().
            buffer->ReleaseReference();
        }
        // The light keeps the record's address, which a deque leaves unchanged when more records
        // are added. AddRef() counts the reference that the active lights then hold.
        SharedLightData& data = records.emplace_back(kMemTempAlloc);
        data.Reset();
        data.m_Type = kLightDirectional;
        data.AddRef();
        ActiveLight light;
        light.lightData = &data;
        light.lightType = kLightDirectional;
        light.visible = true;
        light.cullingMask = 0xFFFFFFFFu;
        light.screenRect = Rectf(0.0f, 0.0f, 1.0f, 1.0f);
        activeLights.lights.push_back(light);
        activeLights.hasMainLight = true;
    }
    ~DeferredShadingLoopTest() override
    {
        // The lights are cleared while the records they point to still exist. The camera lets go
        // of the temporary target before Cleanup() empties the pool, and the settings leave the
        // manager context before they are deleted.
        activeLights.Clear();
        DestroyDeferredPathMaterials();
        camera->GetCommandBuffers().ClearAll();
        camera->SetCurrentTarget(nullptr);
        context.ReleaseBuiltinTextures();
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        GetRenderBufferManager().Cleanup();
        GetRenderManager().SetCurrentCamera(nullptr);
        SetManagerInContext(kGraphicsSettings, nullptr);
        DeleteObject(settings);
        DestroyTestObjects();
        gShadingEvents.clear();
    }
    void NameDeferredShader()
    {
        settings->GetBuiltinShaderSettings(kBuiltinShaderDeferredShading).shader =
            PPtr<Shader>(scope.NewShader("Test/DeferredShading", 2));
    }
    // The object list is empty, so quads counted afterwards come from the lights and the resolve
    // and not from geometry. Events start afresh with each call, but the device's quads pile up
    // across calls until a test clears them.
    DeferredLoopOutput Run()
    {
        gShadingEvents.clear();
        DeferredLoopOutput output;
        dynamic_array<RenderObjectData> objects(kMemTempAlloc);
        RenderDeferredObjects(context, objects, activeLights, output);
        return output;
    }

    // Declared first, so it is set up before the constructor makes the camera and outlives the
    // destructor's body. Likewise camera stands before context, which is initialised from it.
    ImageEffectScope scope;
    Camera* camera;
    RenderLoopContext& context;
    GraphicsSettings* settings = nullptr;
    RenderTexture* target = nullptr;
    std::deque<SharedLightData> records;
    ActiveLights activeLights;
};
}  // namespace

// The G-buffer's events, the lights' and the resolve's run in order; in HDR the light target is the
// camera's and nothing runs between 8 and 9.
TEST_F(DeferredShadingLoopTest, TheCameraEventsRunInOrderAndInHDRTheResolveIsLeftOut)
{
    NameDeferredShader();
    Run();
    EXPECT_EQ(gShadingEvents, (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(scope.device.quads.size(), 2u) << "the directional light and the resolve";

    GetGraphicsCaps().hasDeferredShadingHDR = true;
    camera->SetRenderingPath(kRenderPathDeferred);
    camera->SetHDR(true);
    camera->SetupRender(*GetPassGlobals(), 0);
    // Should the switch to HDR not take, the quad count below would be 2 and say little about why,
    // so the test stops here.
    ASSERT_TRUE(camera->GetUsingHDR());
    // Left in place, the two quads of the first run would make the count below 3 instead of 1.
    scope.device.quads.clear();
    Run();
    EXPECT_EQ(gShadingEvents, (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(scope.device.quads.size(), 1u) << "the directional light alone";
}

TEST_F(DeferredShadingLoopTest, WithoutTheDeferredShadingMaterialNothingIsDrawn)
{
    // NameDeferredShader() has not been called. Even event 4, the first of the G-buffer, stays
    // silent, so the material has to be looked for before any pass starts.
    const DeferredLoopOutput output = Run();
    EXPECT_TRUE(gShadingEvents.empty());
    EXPECT_TRUE(scope.device.quads.empty());
    EXPECT_TRUE(output.leftovers.empty());
    EXPECT_EQ(output.depthTexture, nullptr);
}

// On Metal no depth copy is made: the depth texture is the camera target's own depth.
TEST_F(DeferredShadingLoopTest, OnMetalTheDepthTextureIsTheCameraTargetsOwnDepth)
{
    NameDeferredShader();
    const DeferredLoopOutput metal = Run();
    EXPECT_FALSE(metal.depthTextureIsSeparate);
    EXPECT_EQ(context.GetBuiltinTexture(kBuiltinSlotDeferredDepth), nullptr);
    // FindTexture() gives a position among the properties, negative when the name is not there,
    // hence the assertion before it is used to fetch.
    const int depth = GetPassGlobals()->properties.FindTexture(FastPropertyName("_CameraDepthTexture"));
    ASSERT_GE(depth, 0);
    EXPECT_EQ(GetPassGlobals()->properties.GetTextureAt(depth).textureID, target->GetDepthTextureID());
}

// Targets the pool cannot make are bound as the device's default surfaces: the loop still runs
// its events and draws without a crash.
TEST_F(DeferredShadingLoopTest, TargetsThePoolCannotMakeAreBoundAsTheDefaultSurfaces)
{
    NameDeferredShader();
    // Without a current camera the pool has no size for camera-sized targets.
    GetRenderManager().SetCurrentCamera(nullptr);
    const DeferredLoopOutput output = Run();
    EXPECT_EQ(gShadingEvents, (std::vector<int32_t>{4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(output.depthTexture, nullptr) << "no RT0";
    // Slots 10 to 13 are empty after the run: a target that could not be made leaves no texture
    // behind in its slot.
    for (int slot = 10; slot < 14; ++slot)
        EXPECT_EQ(context.GetBuiltinTexture(slot), nullptr) << slot;
}
