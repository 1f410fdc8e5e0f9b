// The ribbon trail behind a fast 3D body: its refusal of a slow body, the points it records and
// smooths (checked against the Catmull-Rom form of the cubic Hermite curve), the strip it draws,
// its close, fade and destruction of the owner, its capacity, and a faulty frame that is logged
// while the next goes on.

#include <vector>

#include "Game/Gameplay/Effects/RibbonTrail.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;
using Game::RibbonTrail;

class RibbonTrailTest : public PlayPhysicsWorldTest
{
protected:
    // A thrown body moving at `speed` with a trail of `subdivisions`, started by one frame.
    RibbonTrail* Throw(float speed, int32_t subdivisions = 4)
    {
        m_Owner = &MakeGameObject("Thrown");
        auto& body = AddNative<Rigidbody>(*m_Owner);
        body.SetUseGravity(false);
        body.SetVelocity(Vector3f(speed, 0.0f, 0.0f));
        m_Trail = Add<RibbonTrail>(*m_Owner);
        m_Trail->sourceMaterial = GameTest::Managed<OrvexEngine::Material>(&TintedMaterial());
        m_Trail->subdivisions = subdivisions;
        m_ManagedOwner = ManagedObject(*m_Owner);
        Frame();
        return m_Trail;
    }
    void MoveOwnerTo(Vector3 at) { m_ManagedOwner->get_transform()->set_position(at); }
    bool OwnerAlive() const { return OrvexEngine::Object::op_Implicit(m_ManagedOwner); }
    OrvexEngine::Renderer* RibbonRenderer() { return m_Trail->ribbonObject->GetComponent<OrvexEngine::Renderer>(); }
    // Frames until the owner is gone; false when it outlives the seconds.
    bool FramesUntilOwnerGone(double seconds)
    {
        for (double passed = 0.0; passed < seconds; passed += kFrameSeconds)
        {
            if (!OwnerAlive())
                return true;
            Frame();
        }
        return !OwnerAlive();
    }

    GameObject* m_Owner = nullptr;
    OrvexEngine::GameObject* m_ManagedOwner = nullptr;
    RibbonTrail* m_Trail = nullptr;
};

// The Catmull-Rom segment from p1 to p2, in its polynomial form.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t)
{
    auto axis = [t](float a, float b, float c, float d) {
        return 0.5f * (2.0f * b + (-a + c) * t + (2.0f * a - 5.0f * b + 4.0f * c - d) * t * t + (-a + 3.0f * b - 3.0f * c + d) * t * t * t);
    };
    return Vector3{axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
}

void ExpectNear(Vector3 actual, Vector3 expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(RibbonTrailTest, ABodySlowerThanTheMinimumSpeedGetsNoTrail)
{
    RibbonTrail* trail = Throw(9.0f);
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(trail));
    EXPECT_EQ(trail->ribbonObject, nullptr);
    EXPECT_TRUE(OwnerAlive());
}

TEST_F(RibbonTrailTest, ABodyThatNeverMovesASegmentRecordsNothingAndStoppingFadesAndDestroysItAtOnce)
{
    MakeMainCamera();
    RibbonTrail* trail = Throw(20.0f);
    MoveOwnerTo(Vector3{0.4f, 0.0f, 0.0f});
    Frames(10);
    EXPECT_EQ(trail->pointCount, 2) << "the start's two points";
    EXPECT_EQ(trail->smoothCount, 0);
    EXPECT_FALSE(RibbonRenderer()->get_enabled());

    trail->emit = false;
    Frame();
    EXPECT_TRUE(trail->stopped);
    EXPECT_EQ(trail->pointCount, 2) << "no closing points without a smoothed one";
    OrvexEngine::GameObject* ribbon = trail->ribbonObject;
    if (OwnerAlive())
    {
        trail->emit = true;  // too late: cleared again, nothing recorded
        Frame();
        EXPECT_FALSE(trail->emit);
        EXPECT_EQ(trail->pointCount, 2);
    }
    // The fade takes at most the fade time (the test's shaderless material copy starts clear).
    EXPECT_TRUE(FramesUntilOwnerGone(1.1));
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(ribbon));
}

TEST_F(RibbonTrailTest, AnOwnerDestroyedWhileItsRibbonShowsTakesTheRibbonAndItsMeshAlong)
{
    MakeMainCamera();
    RibbonTrail* trail = Throw(20.0f);
    for (int32_t i = 1; i <= 8; ++i)
    {
        MoveOwnerTo(Vector3{0.6f * float(i), 0.0f, 0.0f});
        Frame();
    }
    ASSERT_GE(trail->smoothCount, 1) << "a ribbon is drawn";
    OrvexEngine::GameObject* ribbon = trail->ribbonObject;
    OrvexEngine::Mesh* mesh = trail->ribbonMesh;
    OrvexEngine::Object::Destroy(m_ManagedOwner);
    Frame();
    EXPECT_FALSE(OwnerAlive());
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(ribbon));
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(mesh));
}

TEST_F(RibbonTrailTest, SmoothedPointsFollowTheCatmullRomCurveAndTheStripIsBuiltFromThem)
{
    MakeMainCamera();
    PlaceAt(*m_Camera, Vector3{0.0f, 0.0f, -10.0f});
    RibbonTrail* trail = Throw(20.0f, 2);
    const Vector3 path[] = {{1.0f, 0.3f, 0.0f}, {2.0f, -0.2f, 0.0f}, {3.2f, 0.5f, 0.0f}, {4.0f, 0.0f, 0.4f}, {5.1f, 0.2f, 0.0f}};
    for (const Vector3& at : path)
    {
        MoveOwnerTo(at);
        Frame();
    }
    // Recorded: the point behind the start, the start, then the path.
    std::vector<Vector3> points = {{0.0f, 0.0f, -0.5f}, {0.0f, 0.0f, 0.0f}};
    points.insert(points.end(), std::begin(path), std::end(path));
    ASSERT_EQ(trail->pointCount, int32_t(points.size()));
    ASSERT_EQ(trail->smoothCount, 8) << "segments 1 to 4, two points each";
    for (int32_t segment = 1; segment <= 4; ++segment)
        for (int32_t step = 0; step < 2; ++step)
        {
            const float t = 0.5f * float(step);
            const size_t a = size_t(segment);
            ExpectNear(trail->smoothPoints->Get((segment - 1) * 2 + step),
                       CatmullRom(points[a - 1], points[a], points[a + 1], points[a + 2], t), "smoothed point");
        }
    // The curve's end (t = 1) is the next segment's start, the recorded point itself.
    ExpectNear(CatmullRom(points[0], points[1], points[2], points[3], 1.0f), trail->smoothPoints->Get(2), "segment end");
    ExpectNear(trail->smoothPoints->Get(2), points[2], "recorded point");

    Frames(30);
    ASSERT_GT(trail->shownCount, 1);
    const int32_t n = trail->shownCount;
    auto* vertices = trail->ribbonMesh->get_vertices();
    EXPECT_EQ(vertices->Length(), 2 * n);
    auto* triangles = trail->ribbonMesh->GetIndices(0);
    ASSERT_EQ(triangles->Length(), 6 * n - 6);
    const int32_t firstQuad[] = {0, 1, 2, 2, 1, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(triangles->Get(i), firstQuad[i]);
    // Each pair straddles its smoothed point by half the width (1 without a width profile).
    for (int32_t i = 0; i < n; ++i)
    {
        const Vector3 mid = Vector3::Lerp(vertices->Get(2 * i), vertices->Get(2 * i + 1), 0.5f);
        ExpectNear(mid, trail->smoothPoints->Get(i), "pair centre");
        EXPECT_NEAR(Vector3::Distance(vertices->Get(2 * i), vertices->Get(2 * i + 1)), 1.0f, 1e-4f);
    }
}

TEST_F(RibbonTrailTest, AThrowLongEnoughToFillTheCapacityStopsRecordingAndStillClosesFadesAndDestroysItsOwner)
{
    MakeMainCamera();
    RibbonTrail* trail = Throw(20.0f);
    LogCapture log;
    for (int frame = 1; frame <= 90; ++frame)
    {
        MoveOwnerTo(Vector3{float(frame), 0.0f, 0.0f});
        Frame();
        ASSERT_LE(trail->pointCount, RibbonTrail::kRecordLimit);
    }
    EXPECT_EQ(trail->pointCount, RibbonTrail::kRecordLimit);
    trail->emit = false;
    Frame();
    EXPECT_EQ(trail->pointCount, RibbonTrail::kCapacity) << "the two closing points fit";
    EXPECT_EQ(trail->smoothCount, (RibbonTrail::kCapacity - 3) * 4);
    EXPECT_TRUE(FramesUntilOwnerGone(6.0));
    EXPECT_FALSE(log.ContainsSubstring("Exception"));
}

TEST_F(RibbonTrailTest, AFaultInAFrameIsLoggedAndTheNextFrameGoesOn)
{
    RibbonTrail* trail = Throw(20.0f);
    LogCapture log;
    for (int frame = 1; frame <= 12; ++frame)
    {
        MoveOwnerTo(Vector3{float(frame), 0.0f, 0.0f});
        Frame();
    }
    // Facing the camera with no main camera fails each drawn frame.
    EXPECT_TRUE(log.ContainsSubstring("NullReferenceException"));
    const int32_t recorded = trail->pointCount;
    EXPECT_GT(recorded, 8) << "recording went on past the faults";
    MakeMainCamera();
    MoveOwnerTo(Vector3{13.0f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(trail->pointCount, recorded + 1);
    EXPECT_TRUE(RibbonRenderer()->get_enabled());
    EXPECT_GT(trail->ribbonMesh->get_vertices()->Length(), 0);
}
}  // namespace
