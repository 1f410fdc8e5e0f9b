// The camera's rendering entry on the recording device: re-entry, script messages, depth
// textures, requested renders with their device-state save and cube-map faces.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CullResults.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/CullingTestSupport.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/Tests/TessarineTestDevice.h"
#include "Runtime/CameraRendering/RenderLoops/RenderLoopContext.h"
#include "Runtime/RendererScene/GraphicsSettings.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Shader.h"
#include "Runtime/ShadersMaterials/Tessarine/RuntimeShader.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The tests count this text in the log, so it has to follow the wording the camera uses.
constexpr const char* kReentryWarning =
    "Attempting to render from a camera that is currently rendering. Create a copy of the camera (Camera.CopyFrom) "
    "if you wish to do this.";

// Records clears and makes drawable programs, so shaders parsed by a test keep their passes.
class ClearAndProgramDevice : public ClearRecordingDevice
{
public:
    // Ignores the program bytes and returns a test program whatever they hold, which is why
    // NewShader gets by with a dummy sub-program text.
    GpuProgram* CreateGpuProgram(int32_t, const uint8_t*, size_t, GpuProgramOutputs&) override
    {
        return new TessarineTestGpuProgram(true);
    }
    // Frees what CreateGpuProgram allocated; the two belong together.
    void DestroyGpuProgram(GpuProgram* program) override { delete program; }
};

class CameraRenderEntryTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetTestScreenSize(200, 100);
        // Saved before the first change. GetGraphicsCaps hands out the shared object itself, so
        // each assignment below stays in force until TearDown copies this back.
        m_SavedCaps = GetGraphicsCaps();
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasRenderToTexture = true;
        caps.hasRenderToCubemap = true;
        caps.maxRenderTextureSize = 4096;
        caps.npotRenderTextureSupport = 2;
        // Every format is on at the start, so a test shows the effect of a missing one by
        // switching off just that one.
        for (bool& supported : caps.supportsRenderTextureFormat)
            supported = true;
        SetGfxDevice(&m_Device);
        InstallRenderTextureStandInSeam();
        camera = NewCamera("Main");
        listener = AddCullMessageListener(*camera->GetGameObject());
    }
    void TearDown() override
    {
        // Objects and pooled buffers go first, while the device and the render texture seam they
        // were made with are still in place. The seam and the device follow after them.
        DestroyTestObjects();
        GetRenderBufferManager().Cleanup();
        RemoveRenderTextureStandInSeam();
        SetGfxDevice(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
        // Managers leave the context before they are deleted, so that it never points at a dead
        // object.
        SetManagerInContext(kQualitySettings, nullptr);
        if (m_Graphics != nullptr)
            SetManagerInContext(kGraphicsSettings, nullptr);
        // The quality settings are not in m_Objects and are deleted here. The graphics settings
        // are in that list, so the loop below deletes them; doing it here as well would free them
        // twice.
        if (m_Quality != nullptr)
            DeleteObject(m_Quality);
        for (Object* object : m_Objects)
            DeleteObject(object);
    }
    void TurnSoftParticlesOn()
    {
        m_Quality = static_cast<QualitySettings*>(
            Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInContext(kQualitySettings, m_Quality);
        // Switched on for the current quality level only, the one a render goes by.
        m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())].softParticles = true;
    }
    // Screen-space shadows asked for and possible: only the light and the replacement shader decide.
    void TurnScreenSpaceShadowsOn()
    {
        m_Graphics = static_cast<GraphicsSettings*>(
            Object::Produce(GraphicsSettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        // Hands the object to TearDown for deletion.
        m_Objects.push_back(m_Graphics);
        m_Graphics->SetUseScreenSpaceShadows(true);
        SetManagerInContext(kGraphicsSettings, m_Graphics);
        GraphicsCaps& caps = GetGraphicsCaps();
        caps.hasShadowSupport = true;
        caps.hasNativeDepthTexture = true;
    }
    // One sub-shader per entry, each of one pass in that light mode.
    Shader* NewShader(const std::string& name, std::initializer_list<const char*> subShaderLightModes)
    {
        // Builds the shader source as text. {"Always", "ForwardBase"} gives two sub-shaders, each
        // with a single pass carrying that LightMode tag, in the order of the list.
        std::string text = "Shader \"" + name + "\" {\n";
        for (const char* lightMode : subShaderLightModes)
            text += std::string(" SubShader {\n  Pass { Tags { \"LightMode\" = \"") + lightMode + "\" }\n" +
                    "   Program \"vp\" { SubProgram { \"ok\" } }\n" +
                    "   Program \"fp\" { SubProgram { \"ok\" } }\n  }\n }\n";
        auto* shader = static_cast<Shader*>(Object::Produce(Shader::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(shader);
        shader->SetScript(text + "}\n");
        return shader;
    }
    // Culls, then renders with the same flags a caller would pass. A failed ASSERT here leaves
    // only this helper; the calling test goes on.
    void RenderOnce(uint32_t flags = 0)
    {
        CullResults results;
        camera->CullWithReplacement(nullptr, std::string(), results);
        ASSERT_TRUE(results.isValid);
        camera->Render(results, *GetPassGlobals(), nullptr, flags);
    }
    // The cubemap goes into m_Objects, so callers do not delete it. The readable mark decides
    // whether RenderToCubemap accepts it.
    Cubemap* NewCubemap(int32_t size, int32_t format, bool readable)
    {
        auto* cubemap = static_cast<Cubemap*>(Object::Produce(Cubemap::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Objects.push_back(cubemap);
        cubemap->Reset();
        EXPECT_TRUE(cubemap->Initialize(size, size, format, 0, 6, 1, 0));
        cubemap->SetIsReadable(readable);
        return cubemap;
    }

    ClearAndProgramDevice m_Device;
    GraphicsCaps m_SavedCaps;
    QualitySettings* m_Quality = nullptr;
    GraphicsSettings* m_Graphics = nullptr;
    std::vector<Object*> m_Objects;
    Camera* camera = nullptr;
    CullMessageListener* listener = nullptr;
};

bool KeywordOn(const char* name)
{
    // Looking up a name that is not known yet adds it, so an unused keyword simply reads as off.
    return GetPassGlobals()->keywords.IsEnabled(LookupOrAddShaderKeyword(name));
}

int32_t GlobalTextureID(const char* name)
{
    const ShaderPropertySheet& sheet = GetPassGlobals()->properties;
    // Gives -1 when no texture of that name has been set, which tests can tell from a real ID.
    const int offset = sheet.FindTexture(FastPropertyName(name));
    return offset >= 0 ? sheet.GetTextureAt(offset).textureID : -1;
}
}  // namespace

TEST_F(CameraRenderEntryTest, ARenderFromInsideTheCamerasOwnRenderIsRefusedAndTheOuterOneCompletes)
{
    LogCapture log;
    // Runs inside the outer render. The inner cull is still valid; it is the Render call after it
    // that is refused. The refused render sends no pre-render message, so this does not recurse
    // any further.
    listener->onPreRender = [this] {
        EXPECT_TRUE(camera->IsRendering());
        RenderOnce();
    };
    RenderOnce();

    ASSERT_EQ(log.CountOf(kReentryWarning), 1u);
    EXPECT_TRUE(log.Contains(kReentryWarning, kLogTypeWarning));
    // The outer render ran to its end once; the inner one sent nothing.
    EXPECT_EQ(listener->preRender, 1);
    // Shows that the refusal did not cut the outer render short: its closing message still
    // arrives, and only once.
    EXPECT_EQ(listener->postRender, 1);
    EXPECT_FALSE(camera->IsRendering());
    // Not rendering any more: the camera renders again.
    listener->onPreRender = nullptr;
    // The callback was removed first; otherwise this render would enter itself again and raise the
    // warning count to 2.
    RenderOnce();
    EXPECT_EQ(listener->postRender, 2);
    EXPECT_EQ(log.CountOf(kReentryWarning), 1u);
}

TEST_F(CameraRenderEntryTest, ScriptMessagesAreSentUnlessTheRenderIsAReplacementRender)
{
    // The replacement flag alone silences the two messages. Rendering a disabled camera by flag
    // keeps them.
    const struct
    {
        uint32_t flags;
        int messages;
    } cases[] = {{0, 1}, {kCameraRenderEvenIfDisabled, 1}, {kCameraRenderReplacement, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        // The counters add up over renders, so each case starts again from zero.
        listener->preRender = listener->postRender = 0;
        RenderOnce(c.flags);
        EXPECT_EQ(listener->preRender, c.messages);
        EXPECT_EQ(listener->postRender, c.messages);
    }
}

TEST_F(CameraRenderEntryTest, TheRegistryFrameRendersEachCameraThroughItsRenderEntry)
{
    // There is no cull in the test here: the manager culls and renders the cameras it knows, among
    // them the one made in SetUp.
    GetRenderManager().RenderCameras(0);
    EXPECT_EQ(listener->preRender, 1);
    EXPECT_EQ(listener->postRender, 1);
    // The registry's render binds the camera's target before it draws.
    EXPECT_FALSE(m_Device.CallsStartingWith("SetViewport").empty());
}

TEST_F(CameraRenderEntryTest, DepthModeOneWithSoftParticlesDrawsANamedDepthTextureWithTheKeywordOn)
{
    TurnSoftParticlesOn();
    camera->SetDepthTextureMode(1);
    bool keywordDuringRender = false;
    std::string textureName;
    // The two IDs start out different, so the comparison below cannot pass if the callback never
    // runs.
    int32_t boundID = 0;
    int32_t textureID = -2;
    // The depth texture exists only while the render is under way, so everything about it is
    // copied out here, after drawing and before it is released.
    listener->onPostRender = [&] {
        keywordDuringRender = KeywordOn("SOFTPARTICLES_ON");
        RenderTexture* depth = camera->GetDepthTexture();
        // Leaves only the callback when it fails. The start values then make the checks after the
        // render fail as well.
        ASSERT_NE(depth, nullptr);
        textureName = depth->GetName();
        textureID = depth->GetTextureID();
        boundID = GlobalTextureID("_CameraDepthTexture");
        EXPECT_EQ(depth->GetColorFormat(), kRenderTextureFormatDepth);
        EXPECT_EQ(depth->GetWidth(), 200);
        EXPECT_EQ(depth->GetHeight(), 100);
    };
    // Drops clears recorded earlier, so that index 0 below is the first clear of this render.
    m_Device.clearColors.clear();
    RenderOnce();

    EXPECT_TRUE(keywordDuringRender);
    EXPECT_EQ(textureName, "Camera DepthTexture");
    EXPECT_EQ(boundID, textureID);
    // This second global still names the texture after the render, although the camera has given
    // it up.
    EXPECT_EQ(GlobalTextureID("_LastCameraDepthTexture"), textureID);
    // Cleared to the far plane in white before the depth pass.
    ASSERT_FALSE(m_Device.clearColors.empty());
    EXPECT_EQ(m_Device.clearColors[0].r, 1.0f);
    EXPECT_EQ(m_Device.clearColors[0].a, 1.0f);
    // The texture goes back to the pool when the render ends.
    EXPECT_EQ(camera->GetDepthTexture(), nullptr);
    // Exactly one buffer came back, so the render took no other from the pool without accounting
    // for it.
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 1);
}

TEST_F(CameraRenderEntryTest, SoftParticlesNeedAPerspectiveCameraAndDepthTexturesNeedTheirFormat)
{
    TurnSoftParticlesOn();
    camera->SetDepthTextureMode(1);
    // Starts on, so reading it as off proves that the callback ran.
    bool keyword = true;
    bool hadDepth = false;
    listener->onPostRender = [&] {
        keyword = KeywordOn("SOFTPARTICLES_ON");
        hadDepth = camera->GetDepthTexture() != nullptr;
    };
    // An orthographic camera still draws the depth texture that its mode asks for; only the soft
    // particle keyword stays off.
    camera->SetOrthographic(true);
    RenderOnce();
    EXPECT_FALSE(keyword);
    EXPECT_TRUE(hadDepth);

    camera->SetOrthographic(false);
    // Perspective again, but without the depth format there is no texture to sample, so the
    // keyword must stay off along with it.
    GetGraphicsCaps().supportsRenderTextureFormat[kRenderTextureFormatDepth] = false;
    RenderOnce();
    EXPECT_FALSE(keyword);
    EXPECT_FALSE(hadDepth);
}

TEST_F(CameraRenderEntryTest, AReplacementShaderKeepsTheScreenSpaceShadowDepthTextureOnlyWithALitSubShader)
{
    TurnScreenSpaceShadowsOn();
    Shader* unlit = NewShader("Test/Unlit", {"Always", "ShadowCaster"});
    // The lit pass is in the second sub-shader, so looking at the first one alone would give the
    // wrong answer.
    Shader* litLater = NewShader("Test/LitLater", {"Always", "ForwardBase"});
    // Makes sure both sub-shaders survived parsing; if the lit one were dropped, the cases below
    // would test something else.
    ASSERT_EQ(litLater->GetRuntimeShader()->GetSubShaderCount(), 2);
    // In the last row the shader is lit but no directional light casts shadows, so the depth
    // texture is not needed and must be absent.
    const struct
    {
        Shader* replacement;
        bool shadowedDirectionalLight;
        bool depthTexture;
    } cases[] = {
        {nullptr, true, true},
        {unlit, true, false},
        {litLater, true, true},
        {litLater, false, false},
    };
    bool hadDepth = false;
    listener->onPostRender = [&] { hadDepth = camera->GetDepthTexture() != nullptr; };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.replacement != nullptr ? c.replacement->GetName() : "no replacement");
        CullResults results;
        camera->CullWithReplacement(nullptr, std::string(), results);
        ASSERT_TRUE(results.isValid);
        // The results come from a plain cull and are then edited by hand, so only the shader and
        // the shadowed light differ between the cases.
        results.replacementShader = c.replacement;
        results.activeLights.hasShadowedDirLight = c.shadowedDirectionalLight;
        // Set to the opposite of the expected answer, so a case fails if the callback is never
        // called.
        hadDepth = !c.depthTexture;
        camera->Render(results, *GetPassGlobals(), nullptr, 0);
        EXPECT_EQ(hadDepth, c.depthTexture);
    }
}

// What the render loop was handed, seen from inside the loop's drawing.
class ShadowCacheProbe : public Renderable
{
public:
    // Called while the loop draws, the only time the loop holds the cache. The key 5 is the one
    // the test inserts under.
    void RenderRenderable(Camera& camera) override
    {
        seen = camera.GetRenderLoop().shadowMapCache;
        found = seen != nullptr && seen->Find(5) != nullptr;
    }
    ShadowMapCache* seen = nullptr;
    bool found = false;
};

TEST_F(CameraRenderEntryTest, TheCamerasShadowMapCacheReachesItsRenderLoopAndIsEmptiedAfterTheRender)
{
    ShadowMapCache* cache = camera->GetShadowMapCache();
    ASSERT_NE(cache, nullptr);
    RenderBufferManager& pool = GetRenderBufferManager();
    // A real pool buffer, because the test follows it through the cache and back into the pool by
    // the free count.
    RenderTexture* map = pool.GetTempBuffer(64, 64, 1, 0, RenderBufferManager::kNoSurfacesNow,
                                            RenderBufferManager::kReadWriteLinear, 1);
    ASSERT_NE(map, nullptr);
    // Counted while the map is in use, so its return shows up as exactly one more.
    const int32_t freeBefore = pool.GetFreeCount();
    // A map drawn earlier in the render, as a pass before the forward objects would cache it.
    listener->onPreRender = [&] {
        ShadowMapCacheEntry entry;
        entry.shadowMap = map;
        entry.cascadeCount = 1;
        // From here on the cache is responsible for the map: emptying it after the render is what
        // gives the buffer back, and the test does not release it itself.
        cache->Insert(entry, 5);
    };
    ShadowCacheProbe probe;
    // The manager is given the address of a local object, so it has to be removed again before the
    // test ends.
    GetRenderManager().AddRenderable(2000, &probe);
    LogCapture log;
    RenderOnce();
    GetRenderManager().RemoveRenderable(&probe);

    // The same cache object, not a copy, and with the entry inserted before the loop began.
    EXPECT_EQ(probe.seen, cache);
    EXPECT_TRUE(probe.found);
    EXPECT_EQ(camera->GetRenderLoop().shadowMapCache, nullptr);  // only lent for the dispatch
    EXPECT_EQ(cache->GetCount(), 0u);
    EXPECT_EQ(pool.GetFreeCount(), freeBefore + 1);
    // Lending, emptying and releasing must not log anything.
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(CameraRenderEntryTest, ARequestedRenderPutsTheDeviceAndPassStateBack)
{
    GfxDevice& device = m_Device;
    // The viewport and the matrices get values that the camera's own setup would not produce, so
    // finding them afterwards means they were put back.
    const GfxRect viewport{3, 4, 50, 60};
    Matrix4x4f world, view, projection;
    world.SetTranslate(Vector3f(1, 2, 3));
    view.SetScale(Vector3f(2, 2, 2));
    projection.SetTranslate(Vector3f(0, 0, -7));
    device.SetViewport(viewport);
    device.SetWorldMatrix(world);
    device.SetViewMatrix(view);
    device.SetProjectionMatrix(projection);
    device.SetSRGBWrite(true);
    Camera* other = NewCamera("Other");
    // A different camera is current, so the render has to restore more than its own state.
    GetRenderManager().SetCurrentCamera(other);
    // A made-up ID in the global that the render overwrites with its own depth texture. The
    // callback reads it during the render to show that it really changed in between.
    GetPassGlobals()->properties.SetTextureID(FastPropertyName("_CameraDepthTexture"), 77, 2);
    camera->SetDepthTextureMode(1);
    int32_t depthDuring = 0;
    listener->onPostRender = [&] { depthDuring = GlobalTextureID("_CameraDepthTexture"); };

    camera->RenderStandalone(0, nullptr, std::string());

    EXPECT_NE(depthDuring, 77);
    EXPECT_EQ(GlobalTextureID("_CameraDepthTexture"), 77);
    EXPECT_EQ(GetRenderManager().GetCurrentCamera(), other);
    // The other camera set itself up again, then the saved values went back on top.
    const GfxRect after = device.GetViewport();
    EXPECT_EQ(after.x, viewport.x);
    EXPECT_EQ(after.width, viewport.width);
    EXPECT_EQ(after.height, viewport.height);
    // Each matrix is recognised by one entry: the world's y shift 2, the view's scale 2 and the
    // projection's z shift -7.
    EXPECT_EQ(device.GetWorldMatrix().Get(1, 3), 2.0f);
    EXPECT_EQ(device.GetViewMatrix().Get(0, 0), 2.0f);
    EXPECT_EQ(device.GetProjectionMatrix().Get(2, 3), -7.0f);
    EXPECT_TRUE(device.GetSRGBWrite());
    // A requested render draws a disabled camera too.
    camera->SetEnabled(false);
    // Reset after the first render, so the count of 1 belongs to the disabled camera.
    listener->postRender = 0;
    camera->RenderStandalone(0, nullptr, std::string());
    EXPECT_EQ(listener->postRender, 1);
}

TEST_F(CameraRenderEntryTest, FaceMaskOneRendersOnlyTheFaceLookingAlongPlusXAndTheSettingsComeBack)
{
    CameraTransformOf(*camera).SetPosition(Vector3f(1, 2, 3));
    // Angle, aspect, path and target are all set to something other than what a face render uses,
    // so a setting that is not put back shows up at the end.
    camera->SetFieldOfView(40.0f);
    camera->SetAspect(1.6f);
    camera->SetRenderingPath(kRenderPathDeferred);
    RenderTextureStandIn* target = NewRenderTexture();
    camera->SetTargetTexture(target);
    Cubemap* cubemap = NewCubemap(16, 5, true);
    // What the face render sees: the view's fov and aspect, and where a point 5 units along +x
    // lands in camera space.
    std::vector<Vector3f> seen;
    float fieldOfView = 0.0f;
    float aspect = 0.0f;
    listener->onPreRender = [&] {
        // The camera stands at (1, 2, 3), so (6, 2, 3) is 5 units along +x. Seen from the +x face
        // it lies straight ahead, at z = -5.
        seen.push_back(camera->GetWorldToCameraMatrix().MultiplyPoint3(Vector3f(6, 2, 3)));
        fieldOfView = camera->GetFieldOfView();
        aspect = camera->GetAspect();
    };
    // Leaves only the calls of the cube-map render in the record.
    m_Device.ClearCalls();

    // Bit 0 stands for the +x face, and the other five bits are clear.
    ASSERT_TRUE(camera->RenderToCubemap(cubemap, 0b000001));

    ASSERT_EQ(seen.size(), 1u);
    // Straight ahead: the view looks down minus z.
    EXPECT_NEAR(seen[0].x, 0.0f, 1e-5f);
    EXPECT_NEAR(seen[0].y, 0.0f, 1e-5f);
    EXPECT_NEAR(seen[0].z, -5.0f, 1e-5f);
    // A face covers a square of 90 degrees; six of them close the cube without gaps or overlap.
    EXPECT_EQ(fieldOfView, 90.0f);
    EXPECT_EQ(aspect, 1.0f);
    // The pixels are read back from the device once for each rendered face.
    EXPECT_EQ(m_Device.CallsStartingWith("ReadbackImage").size(), 1u);
    // Culling flipped on for the face and off again after it.
    EXPECT_EQ(m_Device.CallsStartingWith("SetInvertCulling"),
              (std::vector<std::string>{"SetInvertCulling(true)", "SetInvertCulling(false)"}));

    EXPECT_EQ(camera->GetFieldOfView(), 40.0f);
    EXPECT_EQ(camera->GetAspect(), 1.6f);
    // The aspect was set by hand before, so it must not fall back to following the screen size.
    EXPECT_FALSE(camera->GetImplicitAspect());
    EXPECT_EQ(camera->GetStoredRenderingPath(), kRenderPathDeferred);
    EXPECT_EQ(camera->GetTargetTexture(), target);
    EXPECT_EQ(camera->GetTargetColorSurface(0), &target->color);
    // The view set for the face is gone, and the camera follows its transform again.
    EXPECT_TRUE(camera->IsWorldToCameraImplicit());
    // The temporary buffer that the face was drawn into is back in the pool.
    EXPECT_EQ(GetRenderBufferManager().GetFreeCount(), 1);
}

TEST_F(CameraRenderEntryTest, EveryFaceOfTheMaskRendersInFaceOrder)
{
    Cubemap* cubemap = NewCubemap(8, 3, true);
    std::vector<Vector3f> forward;
    listener->onPreRender = [&] {
        // The world direction the view looks along: minus the third row of its rotation.
        const Matrix4x4f& m = camera->GetWorldToCameraMatrix();
        forward.push_back(Vector3f(-m.Get(2, 0), -m.Get(2, 1), -m.Get(2, 2)));
    };
    // Bits 1, 3 and 5 are the negative faces, so -x, -y and -z are expected in rising bit order.
    ASSERT_TRUE(camera->RenderToCubemap(cubemap, 0b101010));
    const std::vector<Vector3f> expected = {Vector3f(-1, 0, 0), Vector3f(0, -1, 0), Vector3f(0, 0, -1)};
    ASSERT_EQ(forward.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
    {
        // Compared exactly: the face directions are whole axes, so no rounding is expected.
        EXPECT_EQ(forward[i].x, expected[i].x) << i;
        EXPECT_EQ(forward[i].y, expected[i].y) << i;
        EXPECT_EQ(forward[i].z, expected[i].z) << i;
    }
}

TEST_F(CameraRenderEntryTest, ABadCubeMapTargetIsRefusedWithItsErrorAndTouchesNothing)
{
    RenderTextureStandIn* flat = NewRenderTexture();
    struct Case
    {
        const char* name;
        Object* texture;
        const char* error;
    };
    // The error is compared case by case, so each entry has to be turned down for its own reason:
    // no object, a wrong type, a flat texture, an unreadable one, an unsupported format.
    const Case cases[] = {
        {"nothing", nullptr, "A valid Cubemap texture or render texture must be provided"},
        {"a camera", camera, "A valid Cubemap texture or render texture must be provided"},
        {"2D render texture", flat, "Render texture must be a cubemap"},
        {"unreadable cubemap", NewCubemap(8, 5, false),
         "Unable to render to cubemap, make sure it's marked as'Readable'"},
        {"RGBA32 cubemap", NewCubemap(8, 4, true), "Unsupported cubemap format - needs to be ARGB32 or RGB24"},
    };
    // Unusual values for angle and viewport, so that a partly started render would be noticed when
    // they are read back.
    camera->SetFieldOfView(33.0f);
    m_Device.SetViewport(GfxRect{1, 2, 30, 40});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // Also drops the SetViewport call made above, so the record must still be empty after the
        // refusal.
        m_Device.ClearCalls();
        EXPECT_FALSE(camera->RenderToCubemap(c.texture, 0b111111));
        EXPECT_TRUE(log.Contains(c.error, kLogTypeError));
        // Never reset between the cases, so it shows that none of them got as far as rendering a
        // face.
        EXPECT_EQ(listener->preRender, 0);
        EXPECT_TRUE(m_Device.Calls().empty());
        EXPECT_EQ(m_Device.GetViewport().width, 30);
        EXPECT_FALSE(m_Device.GetInvertCulling());
        EXPECT_EQ(camera->GetFieldOfView(), 33.0f);
        EXPECT_TRUE(camera->IsWorldToCameraImplicit());
    }
}
