// The ship's movers driven by real touches: the push and its stop, the height easing and its
// floor, the speed bound, the sprite's facing, and a ship without its speeds.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Ship/ShipGlideMover.h"
#include "Game/Gameplay/Ship/ShipMover.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Transform.h"

namespace
{
using OrvexEngine::Vector3;

// Screen points of the two halves, at mid height.
constexpr float kLeftX = 200.0f;
constexpr float kRightX = 600.0f;
constexpr float kMidY = 200.0f;

class ShipMoverTest : public PlayWorldTest
{
protected:
    void Build(bool withBaseSpeeds = true)
    {
        m_Ship = MakeShipScene(withBaseSpeeds);
        PlaceAt(*m_Ship.object, Vector3{0.0f, 5.0f, 0.0f});
    }

    float SpeedX() { return m_Ship.mover->body->get_velocity().x; }

    Ship m_Ship;
};

TEST_F(ShipMoverTest, ReleasingStopsThePushAtOnceAndWithoutDampingTheShipStopsInOneFrame)
{
    Build();
    HostTouchRef steer = Press(kLeftX, kMidY);
    Frames(30);
    EXPECT_LT(SpeedX(), -1.0f);
    EXPECT_TRUE(m_Ship.mover->thrusting);
    Lift(steer);
    // The release reaches the input in this frame's update, after the fixed step.
    Frame();
    Frame();
    EXPECT_FALSE(m_Ship.mover->thrusting);
    EXPECT_EQ(SpeedX(), 0.0f);
}

TEST_F(ShipMoverTest, WithDampingTheSpeedFallsByItsFactorEachFrameWithoutAFinger)
{
    Build();
    m_Ship.mover->damping = 0.5f;
    HostTouchRef steer = Press(kLeftX, kMidY);
    Frames(30);
    Lift(steer);
    Frames(2);
    const float before = SpeedX();
    Frame();
    EXPECT_NEAR(SpeedX(), before * 0.5f, 1e-4f);
}

TEST_F(ShipMoverTest, ATouchHeightOfZeroHoldsTheShipAtHeightOne)
{
    Build();
    Press(kLeftX, 0.0f);
    Frames(120);
    EXPECT_NEAR(PositionOf(*m_Ship.object).y, 1.0f, 1e-3f);
    EXPECT_EQ(PositionOf(*m_Ship.object).z, 0.0f);
}

// The mover clamps the speed it leaves on the body at each of its steps; the push it adds then
// acts in the physics step that follows, so a step may end up to one push (thrust x frame time
// for this ship of mass 1) past the bound, which the next step's clamp takes back.
TEST_F(ShipMoverTest, TheHorizontalSpeedNeverPassesTheBoundWhateverTheThrust)
{
    Build();
    for (float thrust : {10.0f, 1000.0f})
    {
        m_Ship.mover->thrust = thrust;
        HostTouchRef steer = Press(kLeftX, kMidY);
        float fastest = 0.0f;
        for (int frame = 0; frame < 240; ++frame)
        {
            Frame();
            fastest = std::max(fastest, std::fabs(SpeedX()));
        }
        EXPECT_LE(fastest, m_Ship.mover->maxSpeed + thrust * float(kFrameSeconds) + 1e-3f) << thrust;
        m_Ship.mover->FixedUpdate();
        EXPECT_FLOAT_EQ(std::fabs(SpeedX()), m_Ship.mover->maxSpeed) << thrust;
        Lift(steer);
        Frames(2);
    }
}

TEST_F(ShipMoverTest, SteeringRightTurnsTheSpriteAround)
{
    Build();
    HostTouchRef steer = Press(kRightX, kMidY);
    Frames(2);
    EXPECT_NEAR(EulerOf(*m_Ship.sprite).y, 180.0f, 1e-3f);
    EXPECT_NEAR(EulerOf(*m_Ship.sprite).z, 90.0f, 1e-3f);
    EXPECT_GT(SpeedX(), 0.0f);
    Drag(steer, kLeftX, kMidY);
    Frames(2);
    EXPECT_NEAR(EulerOf(*m_Ship.sprite).y, 0.0f, 1e-3f);
}

TEST_F(ShipMoverTest, BeforeItsSpeedsAreSetTheShipCannotMoveOrClimb)
{
    Build(false);
    EXPECT_EQ(m_Ship.mover->thrust, 0.0f);
    EXPECT_EQ(m_Ship.mover->climbSpeed, 0.0f);
    EXPECT_EQ(m_Ship.mover->maxSpeed, 0.0f);
    Press(kLeftX, 400.0f);
    Frames(30);
    EXPECT_EQ(SpeedX(), 0.0f);
    EXPECT_EQ(PositionOf(*m_Ship.object).y, 5.0f);

    m_Ship.mover->RestoreShipSpeed();
    Frames(30);
    EXPECT_LT(SpeedX(), 0.0f);
    EXPECT_GT(PositionOf(*m_Ship.object).y, 5.0f);
}

TEST_F(ShipMoverTest, TheGlideMoverHasNoHeightFloorAndTurnsToMinus180)
{
    MakeMainCamera();
    MakeTouchInput();
    GameObject& ship = MakeGameObject("GlideShip");
    ship.SetActive(false);
    GameObject& sprite = MakeGameObject("Sprite", &ship);
    auto* glide = Add<Game::ShipGlideMover>(ship);
    glide->spriteObject = ManagedObject(sprite);
    glide->climbSpeed = 10.0f;
    glide->turnSpeed = 1000.0f;
    ship.SetActive(true);
    PlaceAt(ship, Vector3{0.0f, 5.0f, 0.0f});
    Press(kRightX, 0.0f);
    Frames(120);
    EXPECT_NEAR(PositionOf(ship).y, 0.0f, 1e-3f);
    EXPECT_EQ(glide->facingEuler.y, -180.0f);
    EXPECT_NEAR(glide->currentEuler.y, -180.0f, 1e-3f);
    EXPECT_GT(PositionOf(ship).x, 0.0f);
}
}
