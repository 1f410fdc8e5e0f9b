// The repeating strip: the fixed edge and bound wraps, the group wraps over the scenery group's
// measured width (which flatten z, where the others keep it), the vertical wrap, the shot wrap
// with its trail detached for the jump and idle while pooled, and the copies beside a piece.

#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/LevelController.h"
#include "Game/Gameplay/Ship/ProjectileTrail.h"
#include "Game/Gameplay/Wrap/BoundWrap.h"
#include "Game/Gameplay/Wrap/EdgeWrap.h"
#include "Game/Gameplay/Wrap/GroupWrap.h"
#include "Game/Gameplay/Wrap/GroupWrapDirect.h"
#include "Game/Gameplay/Wrap/ShotWrap.h"
#include "Game/Gameplay/Wrap/TileShadow.h"
#include "Game/Gameplay/Wrap/TileShadowBySide.h"
#include "Game/Gameplay/Wrap/VerticalWrap.h"
#include "Game/Tests/PlayPhysicsWorld.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Runtime/MeshesRenderers/TrailRenderer.h"
#include "Tests/Support/LogCapture.h"

namespace
{
using OrvexEngine::Vector3;

// Fixture for objects that jump to the far side of a repeating strip. The group wraps and the tile
// copies measure the scenery group, so a test that uses them has to build it before they start.
class WrapTest : public PlayPhysicsWorldTest
{
protected:
    // Three pieces 2 wide each at -10, 0 and 10: the group spans -11 to 11.
    static constexpr float kGroupWidth = 22.0f;

    void MakeSceneryGroup()
    {
        GameObject& group = MakeGameObject("Scenery");
        ManagedObject(group)->set_tag(System::String::FromUtf8(Game::Names::kWrapGroupTag));
        for (float x : {-10.0f, 0.0f, 10.0f})
            MeshPiece(Vector3{x, 0.0f, 0.0f}, group);
    }

    // An object with the wrap, started by a frame, then placed at `from`; the position after the
    // next frame.
    template <typename Wrap>
    Vector3 WrappedFrom(Vector3 from)
    {
        // The first frame runs at the starting place, so start-up is over before the object is
        // moved. The second frame then shows the effect of one update on the chosen position.
        GameObject& object = MakeGameObject("Wrapped");
        Add<Wrap>(object);
        Frame();
        PlaceAt(object, from);
        Frame();
        return PositionOf(object);
    }
};

struct WrapCase
{
    Vector3 from;
    Vector3 to;
};

// The starting position takes no part in the comparison; it is printed to tell which row of a
// table failed.
void ExpectAt(Vector3 at, Vector3 expected, Vector3 from)
{
    EXPECT_NEAR(at.x, expected.x, 1e-4f) << from.x << " " << from.y;
    EXPECT_NEAR(at.y, expected.y, 1e-4f) << from.x << " " << from.y;
    EXPECT_NEAR(at.z, expected.z, 1e-4f) << from.x << " " << from.y;
}

TEST_F(WrapTest, TheEdgeWrapMovesAtSeventeenAndTheBoundWrapOnlyBeyondBothKeepingZ)
{
    MakeSceneryGroup();
    // The right edge is included and the left is not: 17 jumps to -17, but -17 stays, so an object
    // that has just jumped does not jump back. The overshoot is dropped: -17.5 lands on 17 and not
    // on 16.5.
    const WrapCase edge[] = {
        {{17.0f, 2.0f, 5.0f}, {-17.0f, 2.0f, 5.0f}},
        {{-17.0f, 2.0f, 5.0f}, {-17.0f, 2.0f, 5.0f}},
        {{-17.5f, 2.0f, 5.0f}, {17.0f, 2.0f, 5.0f}},
        {{16.9f, 2.0f, 5.0f}, {16.9f, 2.0f, 5.0f}},
    };
    for (const WrapCase& c : edge)
        ExpectAt(WrappedFrom<Game::EdgeWrap>(c.from), c.to, c.from);
    // Here both limits are excluded, so 17 and -17 stay where they are. The scenery group is 22
    // wide, yet the limits remain at 17, which shows that they do not come from its width.
    const WrapCase bound[] = {
        {{17.0f, 2.0f, 5.0f}, {17.0f, 2.0f, 5.0f}},
        {{17.01f, 2.0f, 5.0f}, {-17.0f, 2.0f, 5.0f}},
        {{-17.0f, 2.0f, 5.0f}, {-17.0f, 2.0f, 5.0f}},
        {{-18.0f, 2.0f, 5.0f}, {17.0f, 2.0f, 5.0f}},
    };
    for (const WrapCase& c : bound)
        ExpectAt(WrappedFrom<Game::BoundWrap>(c.from), c.to, c.from);
}

TEST_F(WrapTest, TheGroupWrapsMoveBeyondHalfTheGroupsWidthAndTheVerticalWrapBeyondItsBandAllOntoZeroZ)
{
    MakeSceneryGroup();
    // Half of the measured 22 is 11. At 11.5 the object jumps to -11 and its z becomes 0. At
    // exactly 11 it does not jump and keeps its z of 4, so the flattening is part of the jump.
    const WrapCase group[] = {
        {{11.5f, 3.0f, 4.0f}, {-11.0f, 3.0f, 0.0f}},
        {{-11.5f, 3.0f, 4.0f}, {11.0f, 3.0f, 0.0f}},
        {{11.0f, 3.0f, 4.0f}, {11.0f, 3.0f, 4.0f}},
    };
    for (const WrapCase& c : group)
    {
        ExpectAt(WrappedFrom<Game::GroupWrap>(c.from), c.to, c.from);
        // Run on the same rows as GroupWrap, so the two have to agree on the limit, the landing
        // place and the change of z.
        ExpectAt(WrappedFrom<Game::GroupWrapDirect>(c.from), c.to, c.from);
    }
    // The band runs from -20 to 40 and is not centred on zero. Leaving at the top enters at -20,
    // leaving at the bottom enters at 40, and the limit itself belongs to the band.
    const WrapCase vertical[] = {
        {{3.0f, 40.5f, 4.0f}, {3.0f, -20.0f, 0.0f}},
        {{3.0f, -20.5f, 4.0f}, {3.0f, 40.0f, 0.0f}},
        {{3.0f, 40.0f, 4.0f}, {3.0f, 40.0f, 4.0f}},
    };
    for (const WrapCase& c : vertical)
        ExpectAt(WrappedFrom<Game::VerticalWrap>(c.from), c.to, c.from);
}

TEST_F(WrapTest, AShotBeyondTheGroundWidthJumpsWithItsTrailDetachedKeepingZAndAPooledShotStaysPut)
{
    GameObject& controller = MakeGameObject("GameController");
    ManagedObject(controller)->set_tag(System::String::FromUtf8(Game::Names::kGameControllerTag));
    {
        LogCapture quiet;  // the controller's wake meets far more of a level than is here
        Add<Game::LevelController>(controller)->groundWidth = 30.0f;
    }
    MakePool(Game::Names::kSmokePool);
    GameObject& trailPrefab = MakePrefab("Trail");
    GiveMaterial(AddNative<TrailRenderer>(trailPrefab));
    GameObject& shot = MakeGameObject("Shot");
    auto* trail = Add<Game::ProjectileTrail>(shot);
    trail->trailPrefab = ManagedObject(trailPrefab);
    auto* wrap = Add<Game::ShotWrap>(shot);
    // Starting up is when the wrap takes its bound from the controller's groundWidth and finds the
    // trail on its own object, so both are checked after this frame.
    Frame();
    EXPECT_FLOAT_EQ(wrap->bound, 30.0f);
    EXPECT_EQ(wrap->trail, trail);
    PlaceAt(shot, Vector3{30.5f, 1.0f, 2.0f});
    // Attached after the shot has been placed, so the old trail begins at 30.5 and can be told
    // from one begun at -30.
    trail->Attach();
    OrvexEngine::Transform* before = trail->attached;
    Frame();
    ExpectAt(PositionOf(shot), Vector3{-30.0f, 1.0f, 2.0f}, Vector3{30.5f, 1.0f, 2.0f});
    EXPECT_EQ(trail->detached, before) << "the old trail left behind";
    // Without a parent the old trail stays at 30.5. Still attached, it would be pulled along and
    // draw a streak across the whole strip.
    EXPECT_EQ(before->get_parent(), nullptr);
    EXPECT_NEAR(before->get_position().x, 30.5f, 1e-4f);
    ASSERT_NE(trail->attached, before) << "a new trail from the new place";
    EXPECT_EQ(trail->attached->get_parent(), ManagedObject(shot)->get_transform());
    EXPECT_NEAR(trail->attached->get_position().x, -30.0f, 1e-4f);

    shot.SetActive(false);
    PlaceAt(shot, Vector3{-31.0f, 1.0f, 2.0f});
    const float lastX = wrap->lastX;
    // Called directly, because a frame does not update an inactive object. At -31 the shot is
    // beyond its bound of 30, so an active one would jump; this one must change neither its
    // position nor lastX.
    wrap->Update();
    EXPECT_FLOAT_EQ(PositionOf(shot).x, -31.0f) << "waiting in its pool";
    EXPECT_FLOAT_EQ(wrap->lastX, lastX);
}

TEST_F(WrapTest, TheTileShadowsCopyAGroupWidthAwayAndExactlyAtHalfTheWidthTheSideStays)
{
    MakeSceneryGroup();
    GameObject& piece = MakeGameObject("Hill");
    GameObject& shadow = MakeGameObject("HillCopy");
    GameObject& sideCopy = MakeGameObject("HillSideCopy");
    auto* tile = Add<Game::TileShadow>(MakeGameObject("Tile"));
    tile->tracked = ManagedObject(piece)->get_transform();
    tile->copy = ManagedObject(shadow)->get_transform();
    auto* bySide = Add<Game::TileShadowBySide>(MakeGameObject("TileBySide"));
    bySide->tracked = ManagedObject(piece)->get_transform();
    bySide->copy = ManagedObject(sideCopy)->get_transform();
    struct Case
    {
        float x;
        float tileOffset;
        float sideOffset;
    };
    // Half the width is 11; the side copy turns at 0.
    const Case cases[] = {
        {12.0f, -22.0f, -22.0f}, {11.0f, -22.0f, -22.0f}, {5.0f, 22.0f, -22.0f},
        {11.0f, 22.0f, -22.0f},  {0.0f, 22.0f, 22.0f},    {-4.0f, 22.0f, 22.0f},
    };
    // The order of the cases matters, as 11 appears twice. After 12 the tile copy keeps its offset
    // of -22, and after 5 it keeps 22, so exactly at half the width the last side holds. The side
    // copy has no such memory: above 0 it lies to the left, otherwise to the right.
    for (const Case& c : cases)
    {
        PlaceAt(piece, Vector3{c.x, 2.0f, 3.0f});
        Frame();
        EXPECT_NEAR(tile->width, kGroupWidth, 1e-4f);
        // For a piece at 12 the copy stands at 12 - 22 = -10, with y and z taken from the piece.
        // The last argument serves only as a label for a failure.
        ExpectAt(PositionOf(shadow), Vector3{c.x + c.tileOffset, 2.0f, 3.0f}, Vector3{c.x, 0.0f, 0.0f});
        ExpectAt(PositionOf(sideCopy), Vector3{c.x + c.sideOffset, 2.0f, 3.0f}, Vector3{c.x, 0.0f, 0.0f});
    }
}
}  // namespace
