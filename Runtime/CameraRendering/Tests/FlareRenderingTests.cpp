/*
 * Checks how flares fade, when they count as on screen, which part of their texture they show, how
 * they are grouped into draws and how ray casts hide them. The first tests call plain functions
 * with numbers. The others register flares with the global flare manager, then either draw them
 * and read the draw statistics, or update them and read the brightness kept for the camera. The
 * manager, the ray-cast interface, the flare material and the current camera are global state, so
 * the fixture undoes each of them after a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "Runtime/CameraRendering/Camera.h"
#include "Runtime/CameraRendering/Flare.h"
#include "Runtime/CameraRendering/FlareRendering.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/Tests/CameraTestSupport.h"
#include "Runtime/CameraRendering/Tests/ImageEffectTestSupport.h"
#include "Runtime/CoreServices/Jobs/GlobalJobScheduler.h"
#include "Runtime/CoreServices/Modules/IRaycast.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/Lighting/FlareManager.h"
#include "Runtime/ShaderProperties/PassGlobals.h"
#include "Runtime/SceneGraph/DestroyObject.h"

namespace
{
// Hits everything when told to; counts how many queries ran at once.
class CountingRaycast : public IRaycast
{
public:
    // Does nothing and reports no hits: flare code that went over to batches would leave the call
    // count at 0 and fail the test that expects 25.
    int BatchedRaycast(const dynamic_array<BatchedRaycastSegment>&, dynamic_array<BatchedRaycastResult>&, uint32_t, bool,
                       int, int32_t, bool) override
    {
        return 0;
    }
    bool Raycast(const Ray& ray, uint32_t, int32_t, RaycastHit&, float distance) override
    {
        // The count includes this query, so 1 means it runs alone; a second thread entering before
        // the decrement below would get 2. The counters are atomic because queries may come from
        // job threads.
        const int inside = ++m_Inside;
        m_MostAtOnce = std::max(m_MostAtOnce.load(), inside);
        // The length tells the directional cast apart, since the positional flares of these tests
        // also lie almost straight along +z.
        if (distance == 10000.0f && ray.m_Direction.z > 0.99f)
            sawDirectionalCast = true;
        ++calls;
        --m_Inside;
        // RaycastHit is left unfilled, so the caller can go by the return value alone.
        return hitEverything;
    }
    void RaycastAll(const Ray&, uint32_t, int32_t, dynamic_array<RaycastHit>&, float) override {}
    GameObject* GetHitGameObject(const RaycastHit&) override { return nullptr; }

    int MostAtOnce() const { return m_MostAtOnce; }
    bool hitEverything = false;
    std::atomic<int> calls{0};
    std::atomic<bool> sawDirectionalCast{false};

private:
    std::atomic<int> m_Inside{0};
    std::atomic<int> m_MostAtOnce{0};
};
}  // namespace

// Fade speed 3 at 0.1 s a frame: 0.3 per frame in, 0.15 out.
TEST(FlareFade, FlaresFadeInAndOutAtTheirSpeed)
{
    float b = 0.0f;
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i)
        seen.push_back(b = FadeFlareBrightness(b, 1.0f, 3.0f, 0.1f));
    EXPECT_NEAR(seen[0], 0.3f, 1e-6f);
    EXPECT_NEAR(seen[1], 0.6f, 1e-6f);
    EXPECT_NEAR(seen[2], 0.9f, 1e-6f);
    // A fourth full step would reach 1.2. The fade stops at its target, so the comparison can be
    // exact.
    EXPECT_EQ(seen[3], 1.0f);
    b = FadeFlareBrightness(b, 0.0f, 3.0f, 0.1f);
    EXPECT_NEAR(b, 0.85f, 1e-6f);
    EXPECT_NEAR(FadeFlareBrightness(b, 0.0f, 3.0f, 0.1f), 0.7f, 1e-6f);
}

// Strictly inside the viewport; the far plane counts for positional flares only.
TEST(FlareFade, TheViewportEdgeCountsAsOffScreen)
{
    EXPECT_FALSE(IsFlareOnScreen(Vector3f(0.0f, 0.5f, 5.0f), false, 100.0f));
    EXPECT_FALSE(IsFlareOnScreen(Vector3f(1.0f, 0.5f, 5.0f), false, 100.0f));
    EXPECT_FALSE(IsFlareOnScreen(Vector3f(0.5f, 0.5f, 200.0f), false, 100.0f));
    EXPECT_TRUE(IsFlareOnScreen(Vector3f(0.5f, 0.5f, 200.0f), true, 100.0f));
    // Every comparison with NaN is false, so a check for being outside the edges would let it
    // through; the position has to be proven inside.
    EXPECT_FALSE(IsFlareOnScreen(Vector3f(std::nanf(""), 0.5f, 5.0f), true, 100.0f));
}

// Layout 0: image 0 the bottom half, images 1 on in 2 x 2 cells above; layouts from 2 on a grid.
TEST(FlareFade, ElementImagesComeFromTheirTextureLayout)
{
    const FlareUVRect first = GetFlareElementUV(0, 0, 0.0f, 0.0f);
    EXPECT_EQ(first.v1, 0.5f);
    // Image 2 is the second small cell: one column over, so u0 = 0.5, in the row that starts where
    // image 0 ends, so v0 = 0.5.
    const FlareUVRect third = GetFlareElementUV(0, 2, 0.0f, 0.0f);
    EXPECT_EQ(third.u0, 0.5f);
    EXPECT_EQ(third.v0, 0.5f);
    // Layout 4 is a grid three cells wide: image 4 lies in column 4 % 3 = 1 and row 4 / 3 = 1, and
    // 0.01 is added to its left edge.
    const FlareUVRect grid = GetFlareElementUV(4, 4, 0.01f, 0.0f);
    EXPECT_NEAR(grid.u0, 1.0f / 3.0f + 0.01f, 1e-6f);
    EXPECT_NEAR(grid.v0, 1.0f / 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(FlareGammaBrightness(1.0f), 1.0f);
    // Negative input gives exactly 0, where a fractional power of it would be NaN.
    EXPECT_EQ(FlareGammaBrightness(-1.0f), 0.0f);
}

namespace
{
class FlareRenderingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        CreateDefaultJobScheduler();
        m_Camera = NewCamera("Main");
        GetRenderManager().SetCurrentCamera(m_Camera);
        GetFlareManager().AddCamera(*m_Camera);
        m_Scope.InstallHiddenShader("Hidden/Internal-Flare", 1);
    }
    void TearDown() override
    {
        // The ray caster is a local of the test body, so the global pointer to it is dropped
        // before the rest of the teardown.
        SetRaycastInterface(nullptr);
        for (int32_t handle : m_Handles)
            GetFlareManager().DeleteFlare(handle);
        GetFlareManager().RemoveCamera(*m_Camera);
        // Asks without creating: a test that drew nothing may have no material. The cached pointer
        // is forgotten afterwards, so the next test makes its own.
        if (Material* material = GetFlareMaterialIfMade())
            DestroyObjectImmediate(material, true);
        ForgetFlareMaterial();
        for (Flare* flare : m_Assets)
            DestroyObjectImmediate(flare, true);
        GetRenderManager().SetCurrentCamera(nullptr);
        DestroyTestObjects();
        DestroyGlobalJobScheduler();
    }
    Flare* NewAsset(Texture* texture, int elements)
    {
        auto* flare = static_cast<Flare*>(Object::Produce(Flare::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        flare->texture = PPtr<Texture>(texture);
        flare->elements.resize(size_t(elements));
        m_Assets.push_back(flare);
        return flare;
    }
    // A flare five units ahead of the camera (which looks along +z).
    void AddFlare(Flare* asset, float x = 0.0f)
    {
        // AddFlare() only hands out a handle; UpdateFlare() gives the flare its content. Handles
        // are kept in the order of adding, so m_Handles[1] is the second flare.
        const int32_t handle = GetFlareManager().AddFlare();
        GetFlareManager().UpdateFlare(handle, asset->GetInstanceID(), Vector3f(x, 0.0f, 5.0f), false,
                                      ColorRGBA(1, 1, 1, 1), -1, 0, 1.0f, 3.0f);
        m_Handles.push_back(handle);
    }
    // Needs the camera to be registered with the manager, as SetUp() does, because the lookup
    // result is dereferenced unchecked.
    float Brightness(size_t slot) const { return (*GetFlareManager().FindCameraBrightness(*m_Camera))[slot]; }

    ImageEffectScope m_Scope;
    Camera* m_Camera = nullptr;
    std::vector<int32_t> m_Handles;
    std::vector<Flare*> m_Assets;
};
}  // namespace

// One draw per run of flares with the same texture: A, B, A three; A, A, B two.
TEST_F(FlareRenderingTest, FlaresDrawOncePerRunOfTextures)
{
    Texture* a = NewRenderTexture();
    Texture* b = NewRenderTexture();
    Flare* withA = NewAsset(a, 1);
    Flare* withB = NewAsset(b, 1);
    AddFlare(withA, -0.1f);
    AddFlare(withB, 0.0f);
    AddFlare(withA, 0.1f);
    PassGlobals globals;
    RenderCameraFlares(*m_Camera, globals);
    EXPECT_EQ(GetLastFlareDrawStats().draws, 3);

    // The last two flares swap textures in place, which turns the order A, B, A into A, A, B with
    // the same handles and positions.
    GetFlareManager().UpdateFlare(m_Handles[1], withA->GetInstanceID(), Vector3f(0.0f, 0.0f, 5.0f), false,
                                  ColorRGBA(1, 1, 1, 1), -1, 0, 1.0f, 3.0f);
    GetFlareManager().UpdateFlare(m_Handles[2], withB->GetInstanceID(), Vector3f(0.1f, 0.0f, 5.0f), false,
                                  ColorRGBA(1, 1, 1, 1), -1, 0, 1.0f, 3.0f);
    RenderCameraFlares(*m_Camera, globals);
    EXPECT_EQ(GetLastFlareDrawStats().draws, 2);
}

// Two flares of 40 elements fill two geometry records of at most 64 elements.
TEST_F(FlareRenderingTest, ElementsGoIntoRecordsOfAtMost64)
{
    Texture* texture = NewRenderTexture();
    // 40 + 40 = 80 elements are too many for one record and fit in two. Both flares share a
    // texture, so the two records still go out in one draw.
    Flare* big = NewAsset(texture, 40);
    AddFlare(big, -0.1f);
    AddFlare(big, 0.1f);
    PassGlobals globals;
    RenderCameraFlares(*m_Camera, globals);
    EXPECT_EQ(GetLastFlareDrawStats().records, 2);
    EXPECT_EQ(GetLastFlareDrawStats().draws, 1);
}

// Without a ray-cast module every on-screen flare is visible; with one, a hit hides the flare,
// the queries run one at a time, and a directional flare is cast 10000 units against its
// direction.
TEST_F(FlareRenderingTest, VisibilityComesFromTheRayCastOneQueryAtATime)
{
    Texture* texture = NewRenderTexture();
    Flare* asset = NewAsset(texture, 1);
    for (int i = 0; i < 25; ++i)
        AddFlare(asset, 0.01f * float(i));
    UpdateFlares(*m_Camera);
    // One update goes straight to full brightness without fade steps, and the blocked casts below
    // take it straight back to 0.
    EXPECT_EQ(Brightness(0), 1.0f);

    CountingRaycast raycast;
    raycast.hitEverything = true;
    SetRaycastInterface(&raycast);
    UpdateFlares(*m_Camera);
    EXPECT_EQ(raycast.calls.load(), 25);
    EXPECT_EQ(raycast.MostAtOnce(), 1);
    EXPECT_FLOAT_EQ(Brightness(0), 0.0f);

    GetFlareManager().UpdateFlare(m_Handles[0], asset->GetInstanceID(), Vector3f(0.0f, 0.0f, -1.0f), true,
                                  ColorRGBA(1, 1, 1, 1), -1, 0, 1.0f, 3.0f);
    raycast.hitEverything = false;
    UpdateFlares(*m_Camera);
    // Its direction is (0, 0, -1): cast towards +z.
    EXPECT_TRUE(raycast.sawDirectionalCast.load());
}
