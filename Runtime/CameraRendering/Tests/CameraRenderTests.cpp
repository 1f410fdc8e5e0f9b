/*
 * Drives a Camera through its public calls and checks the outcome in three places: the camera's
 * own getters, the calls and builtin shader values held by a recording graphics device, and the
 * render manager's on-screen and off-screen lists. The fixture replaces process-wide state before
 * a test, and afterwards restores the capabilities and clears the device, the colour space query
 * and the quality settings. A test may therefore edit the capabilities or the quality level in
 * place. The small screen keeps the expected pixel values easy to work out by hand from normalised
 * rectangles.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/CameraSeams.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/BuiltinShaderParamValues.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/RendererScene/QualitySettings.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/ShaderProperties/ShaderKeywords.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Read by the query below at the time of the call, so a test can switch colour space between two
// clears. With 0 the background colour is passed on as it is, with 1 it is converted.
int gColorSpace = 0;
bool QueryTestColorSpace(int& colorSpace)
{
    colorSpace = gColorSpace;
    return true;
}

// A 200 x 100 screen, a recording device as the current device, default caps and no quality
// settings unless a test installs them.
class CameraRenderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SetTestScreenSize(200, 100);
        // A full copy, taken before a test can write to the capabilities: GetGraphicsCaps() hands
        // out the global object itself, and several tests change it through that reference.
        m_SavedCaps = GetGraphicsCaps();
        SetGfxDevice(&m_Device);
        // The variable outlives the fixture, and the linear clear test leaves it at 1, so it is
        // set back before the query is installed.
        gColorSpace = 0;
        SetActiveColorSpaceQuery(&QueryTestColorSpace);
        InstallRenderTextureStandInSeam();
    }
    void TearDown() override
    {
        // Test objects go first, while the device, the seam and the quality settings they were
        // used with are still installed.
        DestroyTestObjects();
        RemoveRenderTextureStandInSeam();
        SetActiveColorSpaceQuery(nullptr);
        // m_Device is a member of the fixture and dies with it, so it must stop being the current
        // device here.
        SetGfxDevice(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
        // Taken out of the context before it is deleted, so the context does not keep a pointer to
        // a dead object. For tests that never called UseQualitySettings the slot is simply set to
        // null.
        SetManagerInContext(kQualitySettings, nullptr);
        if (m_Quality != nullptr)
            DeleteObject(m_Quality);
    }
    // Creates quality settings, makes them current and returns the active level by reference.
    // Writing to the result, such as antiAliasing = 4, changes what the camera reads on its next
    // query. The fixture owns the object through the single m_Quality pointer, so call this at
    // most once per test.
    QualitySetting& UseQualitySettings()
    {
        m_Quality = static_cast<QualitySettings*>(Object::Produce(QualitySettings::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        m_Quality->Reset();
        SetManagerInContext(kQualitySettings, m_Quality);
        return m_Quality->GetLevelsForEditing()[size_t(m_Quality->GetCurrentIndex())];
    }
    // Looks up the row of a builtin vector by name and reads it from the recording device, so it
    // shows what the last SetupRender wrote. The name has to be a builtin vector parameter,
    // because the row comes from that lookup alone.
    Vector4f BuiltinVector(const char* name)
    {
        int row = -1;
        IsBuiltinVectorParam(name, &row);
        return m_Device.GetBuiltinParamValues().GetVector(row);
    }

    ClearRecordingDevice m_Device;
    GraphicsCaps m_SavedCaps;
    QualitySettings* m_Quality = nullptr;
};
}  // namespace

TEST_F(CameraRenderTest, TheViewportScalesToTheTargetAndIsCutAtItsEdges)
{
    Camera* camera = NewCamera("Main");
    // Scaled to the screen this is x 100, y 50, width 200, height 100. It reaches past the right
    // and top edges, so 100 x 50 pixels remain.
    camera->SetNormalizedViewportRect(Rectf(0.5f, 0.5f, 1.0f, 1.0f));
    const GfxRect pixels = camera->GetPixelRect();
    EXPECT_EQ(pixels.x, 100);
    EXPECT_EQ(pixels.y, 50);
    EXPECT_EQ(pixels.width, 100);
    EXPECT_EQ(pixels.height, 50);
    EXPECT_FLOAT_EQ(camera->GetAspect(), 2.0f);

    // x runs from -50 to 50 pixels. The part left of 0 is cut from the width as well, which leaves
    // 50 instead of shifting a rectangle 100 wide.
    camera->SetNormalizedViewportRect(Rectf(-0.25f, 0.0f, 0.5f, 1.0f));
    const Rectf clipped = camera->GetScreenViewportRect();
    EXPECT_EQ(clipped.x, 0.0f);
    EXPECT_EQ(clipped.width, 50.0f);

    // A target texture sizes the rectangle instead of the screen.
    RenderTextureStandIn* texture = NewRenderTexture();
    camera->SetNormalizedViewportRect(Rectf(0.0f, 0.0f, 1.0f, 1.0f));
    camera->SetTargetTexture(texture);
    EXPECT_EQ(camera->GetScreenViewportRect().width, 256.0f);
    EXPECT_EQ(camera->GetScreenViewportRect().height, 128.0f);
    EXPECT_EQ(camera->GetTargetColorSurface(0), &texture->color);
}

TEST_F(CameraRenderTest, InvalidSettingsMakeTheCameraSkipRendering)
{
    struct Case
    {
        const char* what;
        Rectf viewport;
        float nearPlane, farPlane;
        bool orthographic;
        // The field of view for a perspective row, the orthographic size for an orthographic one.
        float size;
        bool valid;
    };
    // Most rows change one thing against the defaults. A width of 0.00001 is 0.002 pixels on this
    // screen. The rectangles at x -1 and y 1 merely touch the target's edge, so nothing is left
    // after the cut. A near plane of 0 is refused for perspective but accepted for orthographic.
    const Case kCases[] = {
        {"defaults", {0, 0, 1, 1}, 0.3f, 1000.0f, false, 60.0f, true},
        {"width 0.00001", {0, 0, 0.00001f, 1}, 0.3f, 1000.0f, false, 60.0f, false},
        {"left of the target", {-1, 0, 1, 1}, 0.3f, 1000.0f, false, 60.0f, false},
        {"above the target", {0, 1, 1, 1}, 0.3f, 1000.0f, false, 60.0f, false},
        {"far equal to near", {0, 0, 1, 1}, 5.0f, 5.0f, false, 60.0f, false},
        {"perspective near 0", {0, 0, 1, 1}, 0.0f, 10.0f, false, 60.0f, false},
        {"orthographic near 0", {0, 0, 1, 1}, 0.0f, 10.0f, true, 5.0f, true},
        {"zero field of view", {0, 0, 1, 1}, 0.3f, 10.0f, false, 0.0f, false},
        {"zero orthographic size", {0, 0, 1, 1}, 0.3f, 10.0f, true, 0.0f, false},
    };
    Camera* camera = NewCamera("Main");
    for (const Case& c : kCases)
    {
        camera->SetNormalizedViewportRect(c.viewport);
        camera->SetNear(c.nearPlane);
        camera->SetFar(c.farPlane);
        camera->SetOrthographic(c.orthographic);
        // The projection that is not in use gets a usable value, so a row can fail only through
        // the setting it names and not through a leftover of the row before.
        camera->SetFieldOfView(c.orthographic ? 60.0f : c.size);
        camera->SetOrthographicSize(c.orthographic ? c.size : 5.0f);
        EXPECT_EQ(camera->IsValidToRender(), c.valid) << c.what;
    }
}

TEST_F(CameraRenderTest, TheRenderingPathFallsBackToForwardWhereTheDeferredPathsCannotRun)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasDeferredRenderLoop = true;
    caps.hasPrePassRenderLoop = true;
    caps.hasRenderToTexture = true;
    Camera* camera = NewCamera("Main");
    // Path 3 needs hasDeferredRenderLoop, a perspective camera and a projection that is not
    // oblique. The steps below take these away one at a time, and the answer becomes 1 while the
    // stored path stays 3.
    camera->SetRenderingPath(3);
    EXPECT_EQ(camera->GetRenderingPath(), 3);
    camera->SetRenderingPath(0);
    EXPECT_EQ(camera->GetRenderingPath(), 0);
    // Without player settings the player's path is forward.
    camera->SetRenderingPath(-1);
    EXPECT_EQ(camera->GetRenderingPath(), 1);

    camera->SetRenderingPath(3);
    camera->SetOrthographic(true);
    EXPECT_EQ(camera->GetRenderingPath(), 1);
    camera->SetOrthographic(false);
    Matrix4x4f oblique = camera->GetProjectionMatrix();
    // A non-zero entry here tilts the clip planes, which makes the projection oblique although the
    // camera is still a perspective one.
    oblique.Get(2, 1) = 0.1f;
    camera->SetProjectionMatrix(oblique);
    EXPECT_EQ(camera->GetRenderingPath(), 1);
    // Needed before the capability is switched off: with the oblique matrix still set, the next
    // result would be 1 whatever the capability says.
    camera->ResetProjectionMatrix();
    caps.hasDeferredRenderLoop = false;
    // The fallback goes straight to 1 and does not stop at 2, even though path 2 could run here,
    // as the next lines show.
    EXPECT_EQ(camera->GetRenderingPath(), 1);
    camera->SetRenderingPath(2);
    EXPECT_EQ(camera->GetRenderingPath(), 2);
    caps.hasRenderToTexture = false;
    EXPECT_EQ(camera->GetRenderingPath(), 1);
}

TEST_F(CameraRenderTest, HDRNeedsTheFormatAndNoMultisamplingOnTheForwardPath)
{
    GraphicsCaps& caps = GetGraphicsCaps();
    const int32_t hdrFormat = m_Device.GetDefaultHDRRenderTextureFormat();
    caps.supportsRenderTextureFormat[hdrFormat] = true;
    caps.supportsRenderTextureFormat[kRenderTextureFormatDefaultHDR] = false;  // a placeholder no device reads
    caps.hasDeferredRenderLoop = true;
    caps.hasRenderToTexture = true;
    QualitySetting& quality = UseQualitySettings();
    Camera* camera = NewCamera("Main");
    camera->SetHDR(true);
    camera->SetRenderingPath(1);
    // Multisampling rules out HDR on path 1. Further down the same 4 samples do not prevent it on
    // path 3, where hasDeferredShadingHDR decides.
    quality.antiAliasing = 4;
    EXPECT_FALSE(camera->CalculateUsingHDR());
    quality.antiAliasing = 0;
    EXPECT_TRUE(camera->CalculateUsingHDR());
    quality.antiAliasing = 4;
    camera->SetRenderingPath(3);
    EXPECT_FALSE(camera->CalculateUsingHDR());  // deferred without HDR support
    caps.hasDeferredShadingHDR = true;
    EXPECT_TRUE(camera->CalculateUsingHDR());
    // The two entries are swapped: the device's real format is now unsupported and the placeholder
    // is marked as supported. An answer of true would mean that the placeholder's entry had been
    // looked up.
    caps.supportsRenderTextureFormat[hdrFormat] = false;
    caps.supportsRenderTextureFormat[kRenderTextureFormatDefaultHDR] = true;
    EXPECT_FALSE(camera->CalculateUsingHDR());
}

TEST_F(CameraRenderTest, TheClearFlagsChooseWhatIsCleared)
{
    struct Case
    {
        uint32_t clearFlags;
        bool colorOnly;
        const char* expected;  // the device call, or "" for none
    };
    // The first number is a mask in which 1 stands for colour, and colorOnly keeps just that bit.
    // Flags 2 give 7, or 1 with colorOnly. Flags 3 give 6, which has no colour bit, so with
    // colorOnly nothing is left and no device call is made. The value 9 is none of the four known
    // ones and clears like 1.
    const Case kCases[] = {
        {1, false, "Clear(7,0)"}, {2, false, "Clear(7,0)"}, {3, false, "Clear(6,0)"},
        {4, false, ""},           {9, false, "Clear(7,0)"}, {2, true, "Clear(1,0)"},
        {3, true, ""},
    };
    Camera* camera = NewCamera("Main");
    for (const Case& c : kCases)
    {
        camera->SetClearFlags(c.clearFlags);
        // Drops the calls of the row before, so the list compared below holds this row's clear
        // alone.
        m_Device.ClearCalls();
        camera->Clear(c.colorOnly);
        const std::vector<std::string> clears = m_Device.CallsStartingWith("Clear(");
        if (*c.expected == 0)
            EXPECT_TRUE(clears.empty()) << c.clearFlags << c.colorOnly;
        else
            EXPECT_EQ(clears, std::vector<std::string>{c.expected}) << c.clearFlags << c.colorOnly;
    }
    // The viewport is the rounded render rectangle.
    camera->SetClearFlags(2);
    // On the 200 x 100 screen this gives x 50, width 100 and height 50.
    camera->SetNormalizedViewportRect(Rectf(0.25f, 0.0f, 0.5f, 0.5f));
    camera->Clear(false);
    EXPECT_EQ(m_Device.GetViewport().x, 50);
    EXPECT_EQ(m_Device.GetViewport().width, 100);
    EXPECT_EQ(m_Device.GetViewport().height, 50);
}

TEST_F(CameraRenderTest, ALinearSpaceClearConvertsTheBackgroundColour)
{
    Camera* camera = NewCamera("Main");
    camera->SetClearFlags(2);
    // The channels fall into three ranges of the conversion: above 1 a plain power of 2.2, between
    // the two the sRGB curve, and near 0 its straight part, a division by 12.92. Alpha is passed
    // through unchanged.
    camera->SetBackgroundColor(ColorRGBA(1.5f, 0.5f, 0.02f, 0.25f));
    camera->Clear(false);
    gColorSpace = 1;
    camera->Clear(false);
    // Entry 0 comes from the clear in colour space 0 and entry 1 from the one in colour space 1.
    // The test stops here if either is absent, since both are indexed below.
    ASSERT_EQ(m_Device.clearColors.size(), 2u);
    EXPECT_EQ(m_Device.clearColors[0].r, 1.5f);
    EXPECT_FLOAT_EQ(m_Device.clearColors[1].r, std::pow(1.5f, 2.2f));
    EXPECT_FLOAT_EQ(m_Device.clearColors[1].g, std::pow((0.5f + 0.055f) / 1.055f, 2.4f));
    EXPECT_FLOAT_EQ(m_Device.clearColors[1].b, 0.02f / 12.92f);
    EXPECT_EQ(m_Device.clearColors[1].a, 0.25f);
}

TEST_F(CameraRenderTest, TheShaderPropertiesDescribeTheCamera)
{
    Camera* camera = NewCamera("Main");
    CameraTransformOf(*camera).SetPosition(Vector3f(4.0f, 5.0f, 6.0f));
    PassGlobals passGlobals;
    camera->SetupRender(passGlobals, kCameraSetupActivateTarget);

    const Vector4f position = BuiltinVector("_WorldSpaceCameraPos");
    EXPECT_EQ(position, Vector4f(4.0f, 5.0f, 6.0f, 0.0f));
    const Vector4f projection = BuiltinVector("_ProjectionParams");
    EXPECT_EQ(projection, Vector4f(1.0f, 0.3f, 1000.0f, 1.0f / 1000.0f));
    const Vector4f screen = BuiltinVector("_ScreenParams");
    EXPECT_EQ(screen, Vector4f(200.0f, 100.0f, 1.0f + 1.0f / 200.0f, 1.0f + 1.0f / 100.0f));
    // Far divided by near, about 3333.33. That makes x about -3332.33 and y 3333.33, while z and w
    // are the same two values divided by the far distance.
    const float ratio = 1000.0f / 0.3f;
    const Vector4f zBuffer = BuiltinVector("_ZBufferParams");
    EXPECT_FLOAT_EQ(zBuffer.x, 1.0f - ratio);
    EXPECT_FLOAT_EQ(zBuffer.y, ratio);
    EXPECT_FLOAT_EQ(zBuffer.z, (1.0f - ratio) / 1000.0f);
    EXPECT_FLOAT_EQ(zBuffer.w, ratio / 1000.0f);
    // Half the width and half the height of the orthographic view: size 5 times aspect 2 gives 10,
    // then 5. They are filled in for a perspective camera too, and w tells the two apart, with 0
    // here and 1 for orthographic.
    EXPECT_EQ(BuiltinVector("orvex_OrthoParams"), Vector4f(10.0f, 5.0f, 0.0f, 0.0f));
    EXPECT_FALSE(passGlobals.keywords.IsEnabled(kKeywordHDROn));
    EXPECT_TRUE(passGlobals.keywords.IsEnabled(LookupOrAddShaderKeyword("ORVEX_COLORSPACE_GAMMA")));
    EXPECT_EQ(m_Device.GetViewport().width, 200);
    EXPECT_EQ(m_Device.CallsStartingWith("SetProjectionMatrix").size(), 1u);

    // A near plane of 0 would divide by zero: the ratio stands at the far distance.
    camera->SetNear(0.0f);
    // A near plane of 0 is valid for an orthographic camera only, so the projection is switched
    // along with it. With the ratio at 1000, x is -999, z is -0.999 and w is 1.
    camera->SetOrthographic(true);
    camera->SetupRender(passGlobals, 0);
    const Vector4f zBufferNearZero = BuiltinVector("_ZBufferParams");
    EXPECT_EQ(zBufferNearZero.x, 1.0f - 1000.0f);
    EXPECT_EQ(zBufferNearZero.y, 1000.0f);
    EXPECT_FLOAT_EQ(zBufferNearZero.z, (1.0f - 1000.0f) / 1000.0f);
    EXPECT_FLOAT_EQ(zBufferNearZero.w, 1.0f);
    EXPECT_EQ(BuiltinVector("orvex_OrthoParams").w, 1.0f);
}

TEST_F(CameraRenderTest, ATargetDisplayBeyondTheDisplaysDisablesTheCamera)
{
    ASSERT_EQ(GetDisplayCount(), 1);
    Camera* camera = NewCamera("Main");
    // The display is changed while the camera is off, so the check is met on enabling. With one
    // display, index 3 is out of range and SetEnabled(true) leaves the camera disabled and in no
    // list.
    camera->SetEnabled(false);
    camera->SetTargetDisplay(3);
    camera->SetEnabled(true);
    EXPECT_FALSE(camera->GetEnabled());
    EXPECT_FALSE(camera->IsAddedToManager());
    EXPECT_TRUE(GetRenderManager().GetOnscreenCameras().empty());

    camera->SetTargetDisplay(0);
    camera->SetEnabled(true);
    EXPECT_TRUE(camera->IsAddedToManager());
}

TEST_F(CameraRenderTest, SetTargetBuffersRefusesCountsOutsideOneToEight)
{
    Camera* camera = NewCamera("Main");
    // Nine surfaces, one more than the limit, so a count of 9 still has nine valid pointers behind
    // it. The last one doubles as the depth surface.
    RenderSurface storage[9] = {};
    RenderSurface* surfaces[9];
    for (int i = 0; i < 9; ++i)
        surfaces[i] = &storage[i];
    LogCapture log;
    for (int count : {0, -1, 9})
        EXPECT_FALSE(camera->SetTargetBuffers(nullptr, count, surfaces, &storage[8], nullptr)) << count;
    EXPECT_EQ(log.CountOf("Camera target buffers: the number of colour buffers must be between 1 and 8"), 3u);
    // A refused call leaves the earlier targets alone: one colour slot, null because the camera
    // draws to the screen.
    EXPECT_EQ(camera->GetTargetColorCount(), 1);
    EXPECT_EQ(camera->GetTargetColorSurface(0), nullptr);

    ASSERT_TRUE(camera->SetTargetBuffers(nullptr, 8, surfaces, &storage[8], nullptr));
    EXPECT_EQ(camera->GetTargetColorCount(), 8);
    EXPECT_EQ(camera->GetTargetColorSurface(7), &storage[7]);
    EXPECT_EQ(camera->GetTargetDepthSurface(), &storage[8]);
    // Fewer buffers clear the rest.
    ASSERT_TRUE(camera->SetTargetBuffers(nullptr, 2, surfaces, nullptr, nullptr));
    EXPECT_EQ(camera->GetTargetColorSurface(2), nullptr);
}

TEST_F(CameraRenderTest, AReleasedTargetTextureIsDroppedWithAnErrorUnlessItIsPersistent)
{
    const char* kMessage = "Releasing render texture that is set as Camera.targetTexture!";
    Camera* camera = NewCamera("Main");
    RenderTextureStandIn* texture = NewRenderTexture();
    camera->SetTargetTexture(texture);
    ASSERT_EQ(GetRenderManager().GetOffscreenCameras().size(), 1u);

    {
        LogCapture log;
        GetRenderManager().OnRenderTextureReleased(*texture, &texture->color);
        EXPECT_EQ(log.CountOf(kMessage), 1u);
        EXPECT_EQ(camera->GetTargetTexture(), nullptr);
        EXPECT_EQ(camera->GetTargetColorSurface(0), nullptr);
        // Without its target the camera draws to the screen again.
        EXPECT_TRUE(GetRenderManager().GetOffscreenCameras().empty());
        EXPECT_EQ(GetRenderManager().GetOnscreenCameras().size(), 1u);
    }
    {
        texture->SetIsPersistent(true);
        camera->SetTargetTexture(texture);
        LogCapture log;
        GetRenderManager().OnRenderTextureReleased(*texture, &texture->color);
        EXPECT_EQ(log.Count(), 0u);
        EXPECT_EQ(camera->GetTargetTexture(), texture);
        // A persistent texture stays assigned, but its surfaces are let go, since the released
        // ones must not be drawn to. The count falls back to a single empty slot.
        EXPECT_EQ(camera->GetTargetColorSurface(0), nullptr);
        EXPECT_EQ(camera->GetTargetColorCount(), 1);
        // Put back so that the silence on the next release of this texture comes from the camera
        // no longer using it, not from its persistence.
        texture->SetIsPersistent(false);
    }
    {
        // Explicit surfaces of another texture, held by a camera that draws to the screen.
        camera->SetTargetTexture(nullptr);
        RenderTextureStandIn* other = NewRenderTexture();
        RenderSurface* colors[1] = {&other->color};
        ASSERT_TRUE(camera->SetTargetBuffers(nullptr, 1, colors, &other->depth, nullptr));
        LogCapture log;
        GetRenderManager().OnRenderTextureReleased(*texture, &texture->color);
        EXPECT_EQ(log.Count(), 0u);
        // The camera has no target texture now, so the match must come from the surfaces it was
        // given. Here the depth surface is passed, where the earlier releases passed the colour
        // one.
        GetRenderManager().OnRenderTextureReleased(*other, &other->depth);
        EXPECT_EQ(log.CountOf(kMessage), 1u);
        EXPECT_NE(camera->GetTargetDepthSurface(), &other->depth);
    }
}
