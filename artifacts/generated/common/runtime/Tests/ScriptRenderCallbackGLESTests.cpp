// Game scripts' render callbacks on Mesa's llvmpipe: "OnRenderObject" once per camera render and
// "OnRenderImage" as a camera's image effect, reached through the scripting bridge's rendering
// seam. The image effect's frame is written as a PNG beside the results.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GLES/Tests/FramePNG.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESDeviceTestShell.h"
#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DelayedCallManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "artifacts/generated/common/runtime/Tests/BindingFixtureScripts.h"

namespace
{
using BindingFixture::ImageEffectCalls;
using BindingFixture::Recorded;

// Renders cameras that carry recording scripts and checks what the scripts saw. Results arrive
// through two shared lists, Recorded() for "OnRenderObject" and ImageEffectCalls() for
// "OnRenderImage", while FiltersOf shows which effects a camera currently holds.
class ScriptRenderCallbackGLES : public GfxDeviceGLESTest
{
protected:
    // The MonoScript objects are looked up by class and not tracked per test, so they are deleted
    // once, after the last test. A class that no test added has no script and is passed over.
    static void TearDownTestSuite()
    {
        for (ScriptingClassPtr klass :
             {BindingFixture::RenderObjectRecorderClass(), BindingFixture::ImageEffectRecorderClass(),
              BindingFixture::OpaqueImageEffectRecorderClass(), BindingFixture::SelfDisablingImageEffectClass()})
            if (MonoScript* script = FindScriptByClass(klass))
                DeleteObject(script);
    }
    void SetUp() override
    {
        GfxDeviceGLESTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        SetGfxDevice(m_Device);
        SetCurrentRendererQuery([] { return 11; });
        GetScreenManagerIPhone().UpdateScreenSize(Width(), Height(), 3);
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().clearRespectsViewport = true;
        // Both lists are shared by all the tests, so they are emptied before a test and again
        // after it; entries left over would break the exact counts checked below.
        Recorded().clear();
        ImageEffectCalls().clear();
    }
    void TearDown() override
    {
        if (m_Device != nullptr)
        {
            // Later objects go first, and an ID whose object a test has already destroyed yields
            // null and is skipped.
            for (auto it = m_Created.rbegin(); it != m_Created.rend(); ++it)
                if (Object* object = Object::IDToPointer(*it))
                    DestroyObjectImmediate(object, true);
            // Render buffers, cached materials and shaders are given up after the objects that
            // used them, but while the device is still current.
            GetRenderBufferManager().Cleanup();
            Material::ForgetCachedMaterials();
            Shader::ShutdownShaders();
            SetCurrentRendererQuery(nullptr);
            SetGfxDevice(nullptr);
            GetScreenManagerIPhone().UpdateScreenSize(200, 100, 3);
            GetGraphicsCaps() = m_SavedCaps;
        }
        Recorded().clear();
        ImageEffectCalls().clear();
        GfxDeviceGLESTest::TearDown();
    }
    static int Width() { return GLESDeviceTestShell::Width(); }
    static int Height() { return GLESDeviceTestShell::Height(); }

    // The list is taken by value so that "Transform" can be put at its front; callers name only
    // the extra components and pass an empty list for a plain object.
    GameObject& MakeGameObject(const char* name, std::vector<std::string> components)
    {
        components.insert(components.begin(), "Transform");
        GameObject* gameObject = CreateGameObjectWithHideFlags(name, true, 0, components);
        m_Created.push_back(gameObject->GetInstanceID());
        return *gameObject;
    }
    // The blue background matters to the image effect test: a pixel of any other colour there must
    // come from the effect and not from the camera's clear.
    Camera& MakeCamera(const char* name, float depth)
    {
        GameObject& gameObject = MakeGameObject(name, {"Camera"});
        auto* camera = static_cast<Camera*>(gameObject.FindComponentByExactClassID(Camera::kClassID));
        camera->SetDepth(depth);
        camera->SetClearFlags(2);
        camera->SetBackgroundColor(ColorRGBA(0.0f, 0.0f, 1.0f, 1.0f));
        return *camera;
    }
    // Adds the script by its managed type and returns the native behaviour behind the wrapper,
    // since the tests check and switch the native side.
    static MonoBehaviour* AddScript(GameObject& gameObject, ScriptingClassPtr klass)
    {
        ScriptingObjectPtr wrapper = AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(klass));
        return static_cast<MonoBehaviour*>(GetNativePointerFromManagedObject(wrapper));
    }
    // Culls and renders one camera; the caller opens and closes the frame around it, so several
    // cameras can share one. It returns nothing because ASSERT_TRUE needs a void function.
    static void Render(Camera& camera)
    {
        CullResults results;
        camera.CullWithReplacement(nullptr, std::string(), results);
        ASSERT_TRUE(results.isValid);
        camera.Render(results, *GetPassGlobals(), nullptr, 0);
    }
    // Must be called between BeginFrame and EndFrame, after the camera has rendered.
    std::vector<uint8_t> ReadBack(const char* pngName)
    {
        std::vector<uint8_t> pixels(size_t(Width()) * size_t(Height()) * 4);
        EXPECT_TRUE(Device().CaptureScreenshot(0, 0, Width(), Height(), pixels.data()));
        WritePNG(pngName, pixels, Width(), Height());
        return pixels;
    }
    static uint32_t PixelAt(const std::vector<uint8_t>& rgba, int x, int y)
    {
        const uint8_t* p = rgba.data() + (size_t(y) * size_t(Width()) + size_t(x)) * 4;
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    }
    // Returns a reference to the camera's own filters, not a copy, so each call shows the state at
    // that moment.
    static const ImageFilters& FiltersOf(Camera& camera) { return camera.GetRenderLoop().imageFilters; }

    std::vector<int32_t> m_Created;
    GraphicsCaps m_SavedCaps;
};
}  // namespace

TEST_F(ScriptRenderCallbackGLES, OnRenderObjectRunsOncePerCameraRenderInCameraOrderAfterStart)
{
    Camera& left = MakeCamera("Left", 0.0f);
    Camera& right = MakeCamera("Right", 1.0f);
    GameObject& ship = MakeGameObject("Ship", {});
    AddScript(ship, BindingFixture::RenderObjectRecorderClass());

    // Both cameras render within one frame, which shows that the callback is counted per camera
    // render and not per frame. The recorded order is the order of the two Render calls here.
    Device().BeginFrame();
    Render(left);
    Render(right);
    Device().EndFrame();
    EXPECT_EQ(Recorded(), (std::vector<std::string>{"Ship.Start", "Ship.OnRenderObject Left", "Ship.OnRenderObject Right"}))
        << "Start runs before the first call when nothing else started the script";
}

TEST_F(ScriptRenderCallbackGLES, AnInactiveScriptGetsNoOnRenderObjectAndADestroyedOneLeavesTheList)
{
    Camera& eye = MakeCamera("Eye", 0.0f);
    GameObject& sleeper = MakeGameObject("Sleeper", {});
    AddScript(sleeper, BindingFixture::RenderObjectRecorderClass());
    // The script is added while its object is active and put to sleep afterwards, so it has to
    // stop receiving calls it would otherwise get.
    sleeper.SetActive(false);
    GameObject& doomed = MakeGameObject("Doomed", {});
    MonoBehaviour* doomedScript = AddScript(doomed, BindingFixture::RenderObjectRecorderClass());
    // Without this check the empty record at the end would prove little, as a script that never
    // joined the list would also record nothing.
    ASSERT_TRUE(doomedScript->IsInOnRenderObjectList());

    // Only the component is destroyed; its game object lives on until TearDown. A stale list entry
    // would be reached by the render that follows. The record must stay wholly empty, so not even
    // a "Start" may appear.
    DestroyObjectImmediate(doomedScript, true);
    Device().BeginFrame();
    Render(eye);
    Device().EndFrame();
    EXPECT_TRUE(Recorded().empty()) << testing::PrintToString(Recorded());
}

TEST_F(ScriptRenderCallbackGLES, ALastImageEffectReadsTheCamerasPictureAndWritesTheBackBuffer)
{
    Camera& eye = MakeCamera("Eye", 0.0f);
    MonoBehaviour* effect = AddScript(*eye.GetGameObject(), BindingFixture::ImageEffectRecorderClass());
    // The effect is registered as soon as the script is added, before any frame is drawn. The
    // assertion is fatal because the next lines index the first entry.
    ASSERT_EQ(FiltersOf(eye).GetFinalFilters().size(), 1u);
    EXPECT_EQ(FiltersOf(eye).GetFinalFilters()[0].component, effect);
    EXPECT_FALSE(FiltersOf(eye).GetFinalFilters()[0].transformsToLDR) << "no attribute on the method";

    Device().BeginFrame();
    Render(eye);
    // The pixels are read after the effect has written to the back buffer but before the frame
    // ends.
    const std::vector<uint8_t> pixels = ReadBack("ScriptImageEffectGLES.png");
    Device().EndFrame();
    ASSERT_EQ(ImageEffectCalls().size(), 1u);
    const BindingFixture::ImageEffectCall& call = ImageEffectCalls()[0];
    // A source ID other than 0 means that the camera drew into a texture instead of the back
    // buffer. That texture must match the back buffer in size, or the effect would be handed a
    // scaled picture.
    EXPECT_NE(call.sourceID, 0);
    EXPECT_EQ(call.sourceWidth, Width());
    EXPECT_EQ(call.sourceHeight, Height());
    EXPECT_EQ(call.destinationID, 0) << "the last effect writes the back buffer";
    EXPECT_EQ(PixelAt(pixels, Width() / 2, Height() / 2), 0x00FF00FFu) << "the effect's fill, not the camera's clear";
}

TEST_F(ScriptRenderCallbackGLES, TwoEffectsChainThroughATextureAndAnOpaqueOneRunsFirst)
{
    Camera& eye = MakeCamera("Eye", 0.0f);
    AddScript(*eye.GetGameObject(), BindingFixture::ImageEffectRecorderClass());
    AddScript(*eye.GetGameObject(), BindingFixture::ImageEffectRecorderClass());
    // The opaque effect is added last on purpose: it still has to run first, so its place comes
    // from its kind and not from the order in which scripts were added.
    AddScript(*eye.GetGameObject(), BindingFixture::OpaqueImageEffectRecorderClass());
    EXPECT_EQ(FiltersOf(eye).GetAfterOpaqueFilters().size(), 1u);
    EXPECT_EQ(FiltersOf(eye).GetFinalFilters().size(), 2u);

    Device().BeginFrame();
    Render(eye);
    Device().EndFrame();
    ASSERT_EQ(ImageEffectCalls().size(), 3u);
    const auto& calls = ImageEffectCalls();
    // The three calls form a chain. Call 0 writes a texture that call 1 reads, call 1 writes
    // another that call 2 reads, and call 2 writes to destination 0, the back buffer. Call 1 needs
    // a destination different from its source, because it cannot read a texture while drawing into
    // it.
    EXPECT_NE(calls[0].destinationID, 0) << "the opaque effect hands its picture on";
    EXPECT_EQ(calls[1].sourceID, calls[0].destinationID) << "the first final effect reads what the opaque one wrote";
    EXPECT_NE(calls[1].destinationID, 0);
    EXPECT_NE(calls[1].destinationID, calls[1].sourceID);
    EXPECT_EQ(calls[2].sourceID, calls[1].destinationID);
    EXPECT_EQ(calls[2].destinationID, 0);
}

TEST_F(ScriptRenderCallbackGLES, DisablingAnEffectRemovesItAndOneDisabledInItsOwnOnEnableNeverJoins)
{
    Camera& eye = MakeCamera("Eye", 0.0f);
    MonoBehaviour* effect = AddScript(*eye.GetGameObject(), BindingFixture::ImageEffectRecorderClass());
    // This script disables itself while it is being added, so the count below stays at 1 instead
    // of rising to 2.
    AddScript(*eye.GetGameObject(), BindingFixture::SelfDisablingImageEffectClass());
    EXPECT_EQ(FiltersOf(eye).GetFinalFilters().size(), 1u) << "the self-disabling effect stopped before it was added";
    effect->SetEnabled(false);
    EXPECT_TRUE(FiltersOf(eye).IsEmpty());
    // Enabling the effect again must add it exactly once; a second entry would run it twice per
    // render.
    effect->SetEnabled(true);
    EXPECT_EQ(FiltersOf(eye).GetFinalFilters().size(), 1u);
    // The script's own enabled flag stays true here, so removal has to follow the object's active
    // state as well as that flag.
    eye.GetGameObject()->SetActive(false);
    EXPECT_TRUE(FiltersOf(eye).IsEmpty()) << "deactivating the camera's object removes it too";
}

TEST_F(ScriptRenderCallbackGLES, AnEffectOnAnObjectWithoutACameraIsNotAnImageEffect)
{
    Camera& eye = MakeCamera("Eye", 0.0f);
    GameObject& plain = MakeGameObject("Plain", {});
    // The script has the same "OnRenderImage" method as in the tests above, but its object has no
    // camera to attach to, and it must not be given to some other camera in the scene.
    AddScript(plain, BindingFixture::ImageEffectRecorderClass());
    EXPECT_TRUE(FiltersOf(eye).IsEmpty());
    // A frame is rendered as well, to show that the method is not called by any other route than
    // the filter list.
    Device().BeginFrame();
    Render(eye);
    Device().EndFrame();
    EXPECT_TRUE(ImageEffectCalls().empty());
}
