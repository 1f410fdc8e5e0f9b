/*
 * Checks what reaches the graphics device when render textures are bound, grabbed, discarded and
 * released. The recording device keeps the setups, grabs and calls it receives, and the tests look
 * at the newest record or count them. SetActive is at the centre: it creates the texture if
 * needed, picks the mip level and viewport, flips the projection and resolves a multisampled
 * texture that is being left. Records pile up during a test, so a count covers everything since
 * the last clear.
 */
#include <gtest/gtest.h>

#include "Runtime/TexturesImages/RenderTextureCameraHooks.h"
#include "Runtime/TexturesImages/Tests/RenderTargetTestSupport.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using RenderTextureTargets = RenderTargetTest;

// Joins the four numbers into one string, so a single comparison covers the whole rectangle and a
// failure prints all of it.
std::string Viewport(const GfxRect& rect)
{
    return std::to_string(rect.x) + "," + std::to_string(rect.y) + "," + std::to_string(rect.width) + "," +
           std::to_string(rect.height);
}

TEST_F(RenderTextureTargets, SetActiveCreatesTheTextureBindsItsSurfacesAndReportsItActive)
{
    RenderTexture* texture = NewRenderTexture(128, 64);
    ASSERT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    EXPECT_TRUE(texture->IsCreated());
    // This refers into the device's vector, which the next SetActive may reallocate, so it is used
    // only before that call.
    const RenderTargetSetup& setup = device.setups.back();
    EXPECT_EQ(setup.color[0], texture->GetColorSurface());
    EXPECT_EQ(setup.depth, texture->GetDepthSurface());
    EXPECT_EQ(Viewport(device.GetViewport()), "0,0,128,64");
    EXPECT_TRUE(device.GetInvertProjectionMatrix());
    EXPECT_EQ(RenderTexture::GetActive(0), texture);

    ASSERT_TRUE(RenderTexture::SetActive(nullptr, 0, -1, 0));
    EXPECT_EQ(RenderTexture::GetActive(0), nullptr);
    // The back buffer is bound as a real surface marked backBuffer, not as a null one.
    EXPECT_TRUE(device.setups.back().color[0]->backBuffer);
    EXPECT_FALSE(device.GetInvertProjectionMatrix());
}

TEST_F(RenderTextureTargets, TheMipLevelIsKeptOnlyForMipMappedTexturesAndWithinTheirChain)
{
    RenderTexture* plain = NewRenderTexture(64, 64);
    RenderTexture::SetActive(plain, 3, -1, 0);
    EXPECT_EQ(device.setups.back().mipLevel, 0);

    RenderTexture* mipped = NewRenderTexture(64, 32);
    mipped->SetMipMap(true);
    RenderTexture::SetActive(mipped, 2, -1, 0);
    EXPECT_EQ(device.setups.back().mipLevel, 2);
    // The viewport follows the level: 64 >> 2 is 16 and 32 >> 2 is 8.
    EXPECT_EQ(Viewport(device.GetViewport()), "0,0,16,8");
    // A level past the end is cut to the last one. The longer side sets the chain, 64, 32, 16, 8,
    // 4, 2, 1, so the last index is 6.
    RenderTexture::SetActive(mipped, 40, -1, 0);
    EXPECT_EQ(device.setups.back().mipLevel, 6);  // 64 x 32 has 7 levels
}

TEST_F(RenderTextureTargets, DontRestoreFlagsForceTheLoadActionAndReachTheSetupFlags)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    ASSERT_TRUE(texture->Create());
    RenderTexture::SetActive(texture, 0, -1, RenderTexture::kFlagDontRestoreColor | 0x2u | RenderTexture::kFlagForceSet);
    const RenderTargetSetup& setup = device.setups.back();
    EXPECT_EQ(setup.colorLoadAction[0], 2);
    EXPECT_EQ(setup.depthLoadAction, 0);
    EXPECT_EQ(setup.flags, 0x10u | 0x1u | 0x8u);
    // The override lives in the setup alone; the surface keeps its own load action.
    EXPECT_EQ(texture->GetColorSurface()->loadAction, 0);
    // Flags belong to one bind: nothing of the colour request above is left in this setup.
    RenderTexture::SetActive(texture, 0, -1, RenderTexture::kFlagDontRestoreDepth);
    EXPECT_EQ(device.setups.back().depthLoadAction, 2);
    EXPECT_EQ(device.setups.back().flags, 0x2u);
}

TEST_F(RenderTextureTargets, AVolumeTextureIsNotBoundAndSaysSoOncePerTexture)
{
    RenderTexture* current = NewRenderTexture(64, 64);
    // Something else is made active first, so the end of the test can show that a refused bind
    // leaves it in place.
    RenderTexture::SetActive(current, 0, -1, 0);
    RenderTexture* volume = NewRenderTexture(64, 64);
    volume->SetDimension(RenderTexture::kDimension3D);
    volume->SetVolumeDepth(4);
    const size_t setupsBefore = device.setups.size();
    LogCapture log;
    // Forgets messages already logged once, so that the first refusal below is sure to log and the
    // second is the one held back.
    ClearLogOnceEntries();
    EXPECT_FALSE(RenderTexture::SetActive(volume, 0, -1, 0));
    EXPECT_FALSE(RenderTexture::SetActive(volume, 0, -1, 0));
    EXPECT_EQ(log.CountOf("3D RenderTexture cannot be set as active render target"), 1u);
    EXPECT_EQ(device.setups.size(), setupsBefore);
    EXPECT_EQ(RenderTexture::GetActive(0), current);
}

TEST_F(RenderTextureTargets, LeavingAMultisampledTextureResolvesIt)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    texture->SetAntiAliasing(4);
    RenderTexture::SetActive(texture, 0, -1, 0);
    device.ClearCalls();
    // Binding the same texture with the same flags does not count as leaving it. Different flags
    // do, as the next bind shows, even though the texture stays the same.
    RenderTexture::SetActive(texture, 0, -1, 0);
    EXPECT_TRUE(device.CallsStartingWith("ResolveColorSurface").empty());
    RenderTexture::SetActive(texture, 0, -1, RenderTexture::kFlagDontRestoreDepth);
    EXPECT_EQ(device.CallsStartingWith("ResolveColorSurface").size(), 1u);
    // The count runs from ClearCalls, so this resolve is the second.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    EXPECT_EQ(device.CallsStartingWith("ResolveColorSurface").size(), 2u);
}

TEST_F(RenderTextureTargets, TheBackBufferViewportIsTheActiveCurrentCamerasRectRoundedToPixels)
{
    // Static because the hooks are lambdas without captures, which cannot reach an ordinary local
    // variable.
    static bool active;
    RenderTextureCameraHooks hooks;
    // A non-null marker, not a camera; the hooks set here ignore the pointer and never read
    // through it.
    hooks.getCurrentCamera = [] { return reinterpret_cast<Camera*>(0x10); };
    hooks.isCameraActive = [](Camera*) { return active; };
    hooks.getScreenViewportRect = [](Camera*) { return Rectf(10.4f, 20.6f, 99.2f, 50.0f); };
    SetRenderTextureCameraHooks(hooks);
    active = true;
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    // Edges 10.4 -> 10, 109.6 -> 110, 20.6 -> 21, 70.6 -> 71.
    EXPECT_EQ(Viewport(device.GetViewport()), "10,21,100,50");
    device.SetViewport(GfxRect{1, 2, 3, 4});
    RenderTexture::SetActive(nullptr, 0, -1, RenderTexture::kFlagKeepViewport);
    EXPECT_EQ(Viewport(device.GetViewport()), "1,2,3,4");
    active = false;
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    // Only the camera's rectangle is ruled out here; the test does not fix which viewport takes
    // its place.
    EXPECT_NE(Viewport(device.GetViewport()), "10,21,100,50");
}

TEST_F(RenderTextureTargets, ReleasingTheActiveTextureLogsAndLeavesTheBackBufferBound)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    RenderTexture::SetActive(texture, 0, -1, 0);
    LogCapture log;
    texture->Release();
    EXPECT_TRUE(log.Contains("Releasing render texture that is set to be RenderTexture.active!", kLogTypeError));
    EXPECT_FALSE(texture->IsCreated());
    // The device is asked as well as RenderTexture, because a surface left bound there would
    // outlive its texture's release.
    EXPECT_TRUE(device.GetActiveRenderColorSurface(0)->backBuffer);
    EXPECT_EQ(RenderTexture::GetActive(0), nullptr);
    // A released texture is created again on its next use.
    EXPECT_TRUE(RenderTexture::SetActive(texture, 0, -1, 0));
    EXPECT_TRUE(texture->IsCreated());
}

TEST_F(RenderTextureTargets, ReleaseAllReleasesEveryLoadedTextureWithTheBackBufferActive)
{
    RenderTexture* first = NewRenderTexture(64, 64);
    RenderTexture* second = NewRenderTexture(32, 32);
    // The first texture is active on purpose. Releasing an active texture by itself logs an error,
    // so the empty log below shows that the back buffer was bound beforehand.
    RenderTexture::SetActive(first, 0, -1, 0);
    second->Create();
    LogCapture log;
    RenderTexture::ReleaseAll();
    EXPECT_FALSE(first->IsCreated());
    EXPECT_FALSE(second->IsCreated());
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(RenderTextureTargets, GrabsAreClippedToWhatRemainsOfTheTexturePastTheOrigin)
{
    struct Case
    {
        int32_t x, y, width, height;
        int32_t grabX, grabY, grabWidth, grabHeight;
    };
    // A negative origin moves to 0 and takes its distance off the size: 100 - 10 = 90, then cut to
    // the 64 texels there are; likewise 10 - 5 = 5 rows. From 40, 64 - 40 = 24 remain.
    const Case kCases[] = {
        {-10, 0, 100, 50, 0, 0, 64, 50},
        {40, 40, 64, 64, 40, 40, 24, 24},  // a cut to the texture's size would run 40 texels past it
        {0, -5, 10, 10, 0, 0, 10, 5},
    };
    RenderTexture* texture = NewRenderTexture(64, 64);
    for (const Case& c : kCases)
    {
        device.grabs.clear();
        texture->GrabPixels(c.x, c.y, c.width, c.height);
        ASSERT_EQ(device.grabs.size(), 1u) << c.x << "," << c.y;
        const RenderTargetTestDevice::Grab& grab = device.grabs.back();
        EXPECT_EQ(grab.color, texture->GetColorSurface());
        EXPECT_EQ(grab.x, c.grabX);
        EXPECT_EQ(grab.y, c.grabY);
        EXPECT_EQ(grab.width, c.grabWidth) << c.x << "," << c.y;
        EXPECT_EQ(grab.height, c.grabHeight) << c.x << "," << c.y;
    }
    // The device's own counter is not reset with the grabs vector, so it holds one grab for each
    // of the three cases.
    EXPECT_EQ(device.GetRenderTextureGrabCount(), 3);
    // Nothing is left to grab from past the texture.
    device.grabs.clear();
    // The first request starts one column past the last, 63; the second ends at x = -10. Neither
    // overlaps the texture, so the device must not be called.
    texture->GrabPixels(64, 0, 10, 10);
    texture->GrabPixels(-20, 0, 10, 10);
    EXPECT_TRUE(device.grabs.empty());
}

TEST_F(RenderTextureTargets, AMultisampledTextureIsGrabbedIntoTheSurfaceThatHoldsItsTexture)
{
    for (bool autoResolve : {false, true})
    {
        Caps().hasMultiSampleAutoResolve = autoResolve;
        // A new texture for each pass, so that its surfaces are made under the capability just
        // set.
        RenderTexture* texture = NewRenderTexture(64, 64);
        texture->SetAntiAliasing(4);
        device.grabs.clear();
        texture->GrabPixels(0, 0, 8, 8);
        ASSERT_EQ(device.grabs.size(), 1u);
        EXPECT_EQ(device.grabs.back().color, autoResolve ? texture->GetColorSurface() : texture->GetResolveSurface());
    }
}

TEST_F(RenderTextureTargets, DiscardingReachesTheColourResolveAndDepthSurfacesAsAsked)
{
    RenderTexture* texture = NewRenderTexture(64, 64);
    texture->SetAntiAliasing(2);
    texture->DiscardContents();
    EXPECT_TRUE(device.CallsStartingWith("DiscardContents").empty());  // not created yet
    ASSERT_TRUE(texture->Create());
    // Colour alone reaches two surfaces, since a multisampled texture also has a resolve surface.
    // The full discard below adds three, giving 5.
    RenderTexture::DiscardContents(texture, true, false);
    EXPECT_EQ(device.CallsStartingWith("DiscardContents").size(), 2u);
    texture->DiscardContents();
    EXPECT_EQ(device.CallsStartingWith("DiscardContents").size(), 5u);
    // A null texture is accepted, and asking for depth alone adds a single call: 6.
    RenderTexture::DiscardContents(nullptr, false, true);
    EXPECT_EQ(device.CallsStartingWith("DiscardContents").size(), 6u);
}
}  // namespace
