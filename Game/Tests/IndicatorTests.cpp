// The display components that place objects relative to others: the off-screen arrow's choice of
// target and side, the wrap mirror's shift across the origin and the touch follower's single
// touch.

#include "Game/Gameplay/Display/OffscreenArrow.h"
#include "Game/Gameplay/Display/TouchFollower.h"
#include "Game/Gameplay/Display/WrapMirror.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Managed/EngineAPI/Components/Mesh.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"

namespace
{
using OrvexEngine::Vector3;

// Builds small scenes and lets real frames run the arrow, mirror and touch scripts, then compares
// the placed transforms with positions worked out by hand. MakeArrow hangs an arrow under a
// parent, so the arrow's results are read in the parent's local space. The mirror and touch tests
// move their inputs between frames and read world positions. In these tests a script's result is
// read only after at least one frame has run.
class IndicatorTest : public PlayPhysicsWorldTest
{
protected:
    // Makes an object, places it and gives it a sprite renderer; both the targets and the arrow
    // are built this way.
    GameObject& SpriteObject(const char* name, Vector3 at, GameObject* parent = nullptr)
    {
        GameObject& made = MakeGameObject(name, parent);
        PlaceAt(made, at);
        AddNative<SpriteRenderer>(made);
        return made;
    }

    struct Arrow
    {
        GameObject* parent;
        GameObject* arrow;
        Game::OffscreenArrow* script;
    };
    // The arrow starts exactly on its parent, so any local offset found later was set by the
    // script. Both targets are assigned before the first frame runs.
    Arrow MakeArrow(Vector3 parentAt, GameObject& a, GameObject& b)
    {
        GameObject& parent = MakeGameObject("Ship");
        PlaceAt(parent, parentAt);
        GameObject& arrow = SpriteObject("Arrow", parentAt, &parent);
        auto* script = Add<Game::OffscreenArrow>(arrow);
        script->targetA = ManagedObject(a);
        script->targetB = ManagedObject(b);
        return {&parent, &arrow, script};
    }
};

TEST_F(IndicatorTest, TheArrowPointsToTheNearerTargetOnItsSideAtItsHeightAndEqualDistancesChooseTheFirst)
{
    struct Case
    {
        Vector3 a;
        Vector3 b;
        const char* chosen;
        float z;
        float side;
    };
    // Measured from the parent at (0, 1, 0), the distances are about 20.4 and 30 in the first row,
    // 40.2 and 30.1 in the second and 24 and 41 in the last. The side comes from the chosen
    // target's x against the parent's: smaller gives -10 and a turn of 90, equal or larger gives
    // 10 and 270.
    const Case cases[] = {
        {{-20.0f, 5.0f, 0.0f}, {30.0f, 0.0f, 0.0f}, "A", 90.0f, -10.0f},
        {{-40.0f, 5.0f, 0.0f}, {30.0f, -2.0f, 0.0f}, "B", 270.0f, 10.0f},
        {{-30.0f, 3.0f, 0.0f}, {30.0f, 3.0f, 0.0f}, "A", 90.0f, -10.0f},   // equal distances
        {{0.0f, 25.0f, 0.0f}, {0.0f, -40.0f, 0.0f}, "A", 270.0f, 10.0f},   // at the parent's x: right
    };
    for (const Case& c : cases)
    {
        // Objects from earlier rows stay in the scene, but each arrow holds references to its own
        // pair, so equal names do not mix the rows up.
        GameObject& a = SpriteObject("A", c.a);
        GameObject& b = SpriteObject("B", c.b);
        Arrow arrow = MakeArrow(Vector3{0.0f, 1.0f, 0.0f}, a, b);
        Frame();
        ASSERT_TRUE(OrvexEngine::Object::op_Implicit(ManagedObject(*arrow.arrow))) << c.chosen;
        EXPECT_EQ(System::String::ToUtf8(arrow.script->chosenTarget->get_name()), c.chosen);
        OrvexEngine::Transform* placed = ManagedObject(*arrow.arrow)->get_transform();
        const Vector3 chosenAt = std::string(c.chosen) == "A" ? c.a : c.b;
        EXPECT_NEAR(placed->get_localPosition().x, c.side, 1e-4f);
        // The parent stands at y 1, so a target at y 5 puts the arrow at local y 4, level with it
        // in the world.
        EXPECT_NEAR(placed->get_localPosition().y, chosenAt.y - 1.0f, 1e-4f);
        EXPECT_NEAR(placed->get_eulerAngles().z, c.z, 1e-3f);
        EXPECT_TRUE(ManagedObject(*arrow.arrow)->GetComponent<OrvexEngine::Renderer>()->get_enabled());
    }
}

TEST_F(IndicatorTest, TheArrowGoesAsSoonAsItsFirstTargetIsGone)
{
    // Both targets are 20 away, so the arrow points to the first. The second stays alive
    // throughout, yet the loss of the first alone must remove the arrow.
    GameObject& a = SpriteObject("A", Vector3{-20.0f, 0.0f, 0.0f});
    GameObject& b = SpriteObject("B", Vector3{20.0f, 0.0f, 0.0f});
    Arrow arrow = MakeArrow(Vector3::get_zero(), a, b);
    OrvexEngine::GameObject* managedArrow = ManagedObject(*arrow.arrow);
    Frame();
    ASSERT_TRUE(OrvexEngine::Object::op_Implicit(managedArrow));
    OrvexEngine::Object::Destroy(ManagedObject(a));
    // Two frames, because the arrow has to find its target gone and its own removal has to take
    // effect as well.
    Frame();
    Frame();
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(managedArrow));
}

TEST_F(IndicatorTest, AWrapMirrorShiftsByTheGroupsWidthTowardTheOtherSideAndAtZeroByPlusTheWidth)
{
    // Three pieces of a strip, 2 wide each: x from -11 to 11.
    GameObject& group = MakeGameObject("Strip");
    // The tag and the pieces must be in place before the first frame, after which the wrap's group
    // width is already expected to be measured.
    ManagedObject(group)->set_tag(System::String::FromUtf8(Game::Names::kWrapGroupTag));
    for (float x : {-10.0f, 0.0f, 10.0f})
        MeshPiece(Vector3{x, 0.0f, 0.0f}, group);
    // The width runs between outer edges, not centres: 20 from the first centre to the last plus
    // half a piece, 1, at both ends.
    const float expectedWidth = 22.0f;

    GameObject& source = MakeGameObject("Source");
    GameObject& mirror = MakeGameObject("Mirror");
    auto* wrap = Add<Game::WrapMirror>(MakeGameObject("Wrap"));
    wrap->source = ManagedObject(source)->get_transform();
    wrap->mirror = ManagedObject(mirror)->get_transform();
    Frame();
    EXPECT_NEAR(wrap->groupWidth, expectedWidth, 1e-4f);
    // With a width of 22, a source at 0 is mirrored at 22, one at 3 at -19 and one at -3 at 19.
    for (float x : {0.0f, 3.0f, -3.0f})
    {
        PlaceAt(source, Vector3{x, 2.0f, 1.0f});
        Frame();
        const float expected = x > 0.0f ? x - expectedWidth : x + expectedWidth;
        EXPECT_NEAR(PositionOf(mirror).x, expected, 1e-4f) << x;
        EXPECT_FLOAT_EQ(PositionOf(mirror).y, 2.0f);
        EXPECT_FLOAT_EQ(PositionOf(mirror).z, 1.0f);
    }
}

TEST_F(IndicatorTest, ATouchFollowerEasesTowardASingleTouchAndIgnoresFramesWithTwo)
{
    MakeMainCamera();
    // Ten in front of the ring's plane at z 0, the distance the follower must record on its first
    // frame.
    PlaceAt(*m_Camera, Vector3{0.0f, 0.0f, -10.0f});
    GameObject& ring = MakeGameObject("Ring");
    auto* follower = Add<Game::TouchFollower>(ring);
    Frame();
    EXPECT_FLOAT_EQ(follower->cameraDistance, 10.0f);

    HostTouchRef first = Press(600.0f, 300.0f);
    HostTouchRef second = Press(100.0f, 100.0f);
    // While two touches are down the ring must not move at all, towards either touch or a point
    // between them.
    Frames(5);
    EXPECT_EQ(PositionOf(ring).x, 0.0f);
    EXPECT_EQ(PositionOf(ring).y, 0.0f);

    Lift(second);
    Frame();
    Frame();
    auto* camera = ManagedObject(*m_Camera)->GetComponent<OrvexEngine::Camera>();
    // A depth of 10 from a camera at z -10 puts the point on the ring's own plane, z 0.
    const Vector3 world = camera->ScreenToWorldPoint(Vector3{600.0f, 300.0f, 10.0f});
    const Vector3 before = PositionOf(ring);
    Frame();
    const float t = OrvexEngine::Time::get_deltaTime() * 10.0f;
    const Vector3 after = PositionOf(ring);
    // The ring aims for 0.9 of the touch's world x and 0.8 of its y and covers a share of 10 times
    // the frame time. With a frame of 0.02 s that is a fifth of the remaining way.
    EXPECT_NEAR(after.x, before.x + (0.9f * world.x - before.x) * t, 1e-4f);
    EXPECT_NEAR(after.y, before.y + (0.8f * world.y - before.y) * t, 1e-4f);
    // The easing formula would also hold for a ring stuck at zero with a touch at zero, so real
    // movement is checked separately.
    EXPECT_GT(after.x, 0.0f);
    Lift(first);
}
}  // namespace
