/*
 * Tests the last step of deferred rendering: how its material follows the shader named in the
 * graphics settings, and what it draws between two camera events. The fixture puts its own
 * settings object in the manager context, and a test names a shader there before it asks for the
 * material. Drawing order is checked through plugin events in the camera's command buffers. Their
 * callbacks write down how many quads the recording device holds at that moment, which places each
 * event before or after the draw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CommandBufferLists.h"
#include "Runtime/CameraRendering/RenderLoops/DeferredFinalPass.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// How many screen quads had been drawn when each camera event of the final pass ran.
const QuadRecordingDevice* gFinalPassDevice = nullptr;
// Global because a plugin event callback is a plain function that receives only an integer.
std::vector<std::string> gFinalPassEvents;
// Adds a wireframe mark when that mode is still on, so the exact string comparison also proves it
// was turned off before event 8.
void NoteBeforeFinalPass(int32_t)
{
    gFinalPassEvents.push_back("event 8 after " + std::to_string(gFinalPassDevice->quads.size()) + " quads" +
                               (gFinalPassDevice->GetWireframe() ? ", wireframe" : ""));
}
void NoteAfterFinalPass(int32_t)
{
    gFinalPassEvents.push_back("event 9 after " + std::to_string(gFinalPassDevice->quads.size()) + " quads");
}

class DeferredFinalPassTest : public testing::Test
{
protected:
    DeferredFinalPassTest()
    {
        camera = NewCamera("Camera");
        camera->SetClearFlags(kCameraClearNothing);
        GetRenderManager().SetCurrentCamera(camera);
        settings = static_cast<GraphicsSettings*>(
            Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // The context gets a plain pointer and the fixture keeps ownership, so the destructor
        // clears the slot before deleting the object.
        SetManagerInContext(kGraphicsSettings, settings);
        gFinalPassDevice = &scope.device;
    }
    ~DeferredFinalPassTest() override
    {
        // Has to come while the settings are still installed, since the getter looks up the shader
        // named in them.
        if (Material* material = GetDeferredShadingMaterial())
            DestroyObjectImmediate(material, true);
        // Drops the command buffers while the camera that lists them still exists.
        camera->GetCommandBuffers().ClearAll();
        RenderTexture::SetActive(nullptr, 0, -1, 0);
        GetRenderBufferManager().Cleanup();
        GetRenderManager().SetCurrentCamera(nullptr);
        SetManagerInContext(kGraphicsSettings, nullptr);
        DeleteObject(settings);
        DestroyTestObjects();
        // The device is part of the scope and is destroyed right after this body, so the global
        // must not keep its address.
        gFinalPassDevice = nullptr;
        gFinalPassEvents.clear();
        // Lets a message that is logged only once appear again in a later test.
        ClearLogOnceEntries();
    }
    void NameDeferredShader(Shader* shader)
    {
        settings->GetBuiltinShaderSettings(kBuiltinShaderDeferredShading).shader = PPtr<Shader>(shader);
    }

    ImageEffectScope scope;
    Camera* camera = nullptr;
    GraphicsSettings* settings = nullptr;
};
}  // namespace

// The material exists only for a named shader of at least two passes, and follows the setting
// when it names another shader.
TEST_F(DeferredFinalPassTest, TheDeferredShadingMaterialNeedsASettingShaderOfTwoPasses)
{
    {
        LogCapture log;
        // With no shader named, the result is null and nothing is logged; the error below is kept
        // for a shader with too few passes.
        EXPECT_EQ(GetDeferredShadingMaterial(), nullptr);
        EXPECT_EQ(log.Count(), 0u);
    }
    NameDeferredShader(scope.NewShader("Test/OnePassDeferred", 1));
    {
        LogCapture log;
        EXPECT_EQ(GetDeferredShadingMaterial(), nullptr);
        EXPECT_TRUE(log.Contains("This custom render path shader needs to have at least 2 passes.", kLogTypeError));
    }
    Shader* first = scope.NewShader("Test/Deferred", 2);
    NameDeferredShader(first);
    Material* material = GetDeferredShadingMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->GetShader(), first);
    // A second call returns the same object, so the material is cached.
    EXPECT_EQ(GetDeferredShadingMaterial(), material);
    Shader* second = scope.NewShader("Test/OtherDeferred", 3);
    NameDeferredShader(second);
    // A new setting swaps the shader inside the existing material, so pointers obtained earlier
    // stay usable.
    EXPECT_EQ(GetDeferredShadingMaterial(), material);
    EXPECT_EQ(material->GetShader(), second);
}

TEST_F(DeferredFinalPassTest, TheResolveDrawsPassOneBetweenEventsEightAndNineWithWireframeOff)
{
    NameDeferredShader(scope.NewShader("Test/Deferred", 2));
    Material* material = GetDeferredShadingMaterial();
    ASSERT_NE(material, nullptr);
    // Pairs each camera event number with the callback that notes it.
    for (auto [event, note] : {std::pair{8, &NoteBeforeFinalPass}, std::pair{9, &NoteAfterFinalPass}})
    {
        auto* buffer = NewLabeled<RenderingCommandBuffer>(kMemRenderer, kMemRenderer);
        buffer->PluginEvent(note, 0);
        camera->GetCommandBuffers().Add(event, *buffer);
        // Gives up the creating reference; the camera's list keeps the buffer alive until
        // ClearAll.
        buffer->ReleaseReference();
    }
    RenderTexture* target = ImageEffectScope::NewTemporary(64, 32, kDepthFormat24);
    RenderTexture* lightBuffer = ImageEffectScope::NewTemporary(64, 32);
    const struct
    {
        RenderTexture* lightBuffer;
    } kCases[] = {{lightBuffer}, {nullptr}};
    for (const auto& c : kCases)
    {
        scope.device.quads.clear();
        gFinalPassEvents.clear();
        // Switched on so that both halves can be seen: off by the time of event 8, and on again
        // after the call.
        scope.device.SetWireframe(true);
        // Fresh for each case, so the lookups below cannot find a value left by the case before.
        PassGlobals globals;
        LogCapture log;
        RenderDeferredFinalPass(camera->GetRenderLoop(), *material, target, c.lightBuffer, globals);
        EXPECT_EQ(log.Count(), 0u);
        // No quad before event 8 and one before event 9 means that exactly one was drawn between
        // them.
        EXPECT_EQ(gFinalPassEvents, (std::vector<std::string>{"event 8 after 0 quads", "event 9 after 1 quads"}));
        EXPECT_TRUE(scope.device.GetWireframe());
        // The pass leaves its target bound, and the destructor unbinds it before it cleans up the
        // buffers.
        EXPECT_EQ(RenderTexture::GetActive(0), target);
        // FindFloat returns an index, negative when the property is absent, so it is checked
        // before GetFloatAt uses it.
        const int stencil = globals.properties.FindFloat(FastPropertyName("_StencilNonBackground"));
        ASSERT_GE(stencil, 0);
        EXPECT_EQ(globals.properties.GetFloatAt(stencil), 128.0f);
        // Without a light buffer the built-in white texture stands in.
        EXPECT_GE(globals.properties.FindTexture(FastPropertyName("_LightBuffer")), 0) << (c.lightBuffer != nullptr);
    }
}
