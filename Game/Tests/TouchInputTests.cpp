// Touch input and the player's attack through real touches: which fingers fire, the published
// touch point, charge mode and the double tap that spends an attack charge and throws the burst.
#include <gtest/gtest.h>

#include "Game/FrontEnd/AttackCharges.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Camera/CameraShake.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/Ship/RadialBurst.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"

namespace
{
using OrvexEngine::Vector3;

// Plays scripted fingers into the input controller and checks what the ship's attack does with
// them. A press, drag or lift takes effect when the next frame runs, so the tests follow each
// gesture with a frame before reading the controller's fields or counting shots in the shot pool.
// The first finger steers and a later one fires when released. The double tap tests build on the
// same scene and add the attack charges a tap can spend.
class TouchInputControllerTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        m_Ship = MakeShipScene();
        // One shot per release makes the number of shots out equal the number of releases that
        // fired.
        m_Ship.attack->shotsPerRelease = 1;
    }

    // This counts the shots now in flight, not all those ever fired: a shot that has returned to
    // the pool no longer counts.
    int ShotsOut() { return Game::PoolNamed(Game::Names::kShotPool)->get_Count(); }

    Ship m_Ship;
};

TEST_F(TouchInputControllerTest, ALoneFingerNeverFiresAndASecondFingerFiresOnItsRelease)
{
    HostTouchRef steer = Press(200, 200);
    Frames(3);
    Lift(steer);
    Frame();
    EXPECT_EQ(ShotsOut(), 0);

    steer = Press(200, 200);
    Frame();
    HostTouchRef fire = Press(600, 100);
    Frame();
    EXPECT_TRUE(m_Input->secondaryHeld);
    // Pressing the second finger fires nothing by itself; the shot comes with its release.
    EXPECT_EQ(ShotsOut(), 0);
    Lift(fire);
    Frame();
    EXPECT_EQ(ShotsOut(), 1);
    EXPECT_FALSE(m_Input->secondaryHeld);
    EXPECT_TRUE(m_Ship.attack->shotFlash->get_activeSelf());
}

TEST_F(TouchInputControllerTest, AReleaseWithinTheFireIntervalFiresNothingAndKeepsTheCooldown)
{
    m_Ship.attack->fireInterval = 0.5f;
    // The interval counts from the level's start too.
    Frames(31);
    HostTouchRef steer = Press(200, 200);
    Frame();
    // The first release fires. The second follows two frames later, about 0.033 s into the 0.5 s
    // interval, so it adds no shot and sets cooldownActive.
    for (int release = 0; release < 2; ++release)
    {
        HostTouchRef fire = Press(600, 100);
        Frame();
        Lift(fire);
        Frame();
    }
    EXPECT_EQ(ShotsOut(), 1);
    EXPECT_TRUE(m_Ship.attack->cooldownActive);
    const float firstShotTime = m_Ship.attack->lastFireTime;

    // The first shot's flight has ended by now; the next release fires again.
    Frames(31);
    HostTouchRef fire = Press(600, 100);
    Frame();
    Lift(fire);
    Frame();
    // The count is again 1 because the old shot has left the pool's list; the later fire time is
    // what proves that this is a new shot.
    EXPECT_EQ(ShotsOut(), 1);
    EXPECT_GT(m_Ship.attack->lastFireTime, firstShotTime + 0.5f);
    EXPECT_FALSE(m_Ship.attack->cooldownActive);
}

TEST_F(TouchInputControllerTest, NoShotsPerReleaseFiresNothing)
{
    // The gesture is the one that fires in the tests above, so the zero alone accounts for the
    // missing shot.
    m_Ship.attack->shotsPerRelease = 0;
    HostTouchRef steer = Press(200, 200);
    Frame();
    HostTouchRef fire = Press(600, 100);
    Frame();
    Lift(fire);
    Frame();
    EXPECT_EQ(ShotsOut(), 0);
}

TEST_F(TouchInputControllerTest, WithThreeFingersEachNewFingerBecomesTheSecondaryAndEveryEndReleases)
{
    HostTouchRef steer = Press(200, 200);
    Frame();
    HostTouchRef second = Press(600, 100);
    Frame();
    // Ids follow the order of pressing: the steering finger is 0, the second 1 and the third 2.
    EXPECT_EQ(m_Input->secondaryFingerId, 1);
    HostTouchRef third = Press(700, 300);
    Frame();
    EXPECT_EQ(m_Input->secondaryFingerId, 2);
    EXPECT_EQ(m_Input->primaryFingerId, 0);

    // This finger is no longer the secondary one, yet its release fires all the same.
    Lift(second);
    Frame();
    EXPECT_EQ(ShotsOut(), 1);
    Lift(third);
    Frame();
    EXPECT_EQ(ShotsOut(), 2);
}

TEST_F(TouchInputControllerTest, TheTouchPointIsTheStartValueUntilThePrimaryFingerIsRead)
{
    EXPECT_EQ(m_Input->touchPoint.x, 0.0f);
    EXPECT_EQ(m_Input->touchPoint.y, 5.0f);
    // With input disabled the press is not read, so the point keeps its start value of (0, 5).
    m_Input->inputEnabled = false;
    HostTouchRef steer = Press(200, 100);
    Frame();
    EXPECT_EQ(m_Input->touchPoint.y, 5.0f);
    EXPECT_FALSE(m_Input->touching);

    // The finger is already down here. Enabling the input is enough for the next frame to pick it
    // up, with no new press.
    m_Input->inputEnabled = true;
    Frame();
    // The pixels (200, 100) become (2.5, 2.5) and the later (600, 300) become (7.5, 7.5): x is
    // divided by 80 and y by 40, and z stays 0.
    EXPECT_FLOAT_EQ(m_Input->touchPoint.x, 2.5f);
    EXPECT_FLOAT_EQ(m_Input->touchPoint.y, 2.5f);
    EXPECT_EQ(m_Input->touchPoint.z, 0.0f);
    EXPECT_TRUE(m_Input->touching);
    EXPECT_TRUE(m_Input->onLeftHalf);
    Drag(steer, 600, 300);
    Frame();
    EXPECT_FLOAT_EQ(m_Input->touchPoint.x, 7.5f);
    EXPECT_FLOAT_EQ(m_Input->touchPoint.y, 7.5f);
    EXPECT_FALSE(m_Input->onLeftHalf);
}

TEST_F(TouchInputControllerTest, ALongHoldInChargeModeReachesTheHighestChargeAndShakesTheCameraByHalf)
{
    m_Ship.attack->chargeMode = true;
    m_Ship.attack->chargeStep = 0.1f;
    MakeChargePrefabs(m_Ship.attack);

    HostTouchRef steer = Press(200, 200);
    Frame();
    HostTouchRef fire = Press(600, 100);
    // The hold lasts two seconds, and the level must stand at 5 when it ends.
    Frames(120);
    EXPECT_EQ(m_Ship.attack->chargeLevel, 5);
    Lift(fire);
    Frame();
    EXPECT_FLOAT_EQ(m_Shake->amount, 0.5f);
    EXPECT_EQ(ShotsOut(), 1);
    // The release uses the charge up, so the next hold starts from 0.
    EXPECT_EQ(m_Ship.attack->chargeLevel, 0);
}

// Double taps: the first tap's release opens the window, a second Began touch with an even tap
// count inside it spends one charge.
class DoubleTapTest : public TouchInputControllerTest
{
protected:
    void SetUp() override
    {
        TouchInputControllerTest::SetUp();
        m_Input->doubleTapEnabled = true;
        m_Charges = MakeAttackCharges(m_Ship);
    }

    // A first tap, `idle` seconds without a touch after its release (none when 0), and a second
    // tap that begins in a frame of `last` seconds.
    void DoubleTap(double idle, double last)
    {
        HostTouchRef first = Press(200, 200, 1);
        Frame();
        Lift(first);
        Frame();
        // A zero idle time skips this frame altogether, so the second tap begins in the very next
        // frame after the release.
        if (idle > 0.0)
            Frame(idle);
        // The second finger is not lifted: the double tap counts from its beginning, not from its
        // release.
        Press(200, 200, 2);
        Frame(last);
    }

    bool JumpSoundPlays() { return m_Sounds->source06->get_isPlaying(); }

    Game::AttackCharges* m_Charges = nullptr;
};

TEST_F(DoubleTapTest, ASecondTapWithinTheWindowSpendsOneChargeAndLaunches)
{
    DoubleTap(0.0, 0.05);
    // The charges start at 100, so 99 means exactly one was spent.
    EXPECT_FLOAT_EQ(m_Charges->charges, 99.0f);
    EXPECT_TRUE(JumpSoundPlays());
    EXPECT_TRUE(m_AttackFlash->IsActive());
    EXPECT_TRUE(m_Input->powerUsed);
    EXPECT_FALSE(m_Charges->busy);
}

TEST_F(DoubleTapTest, ADoubleTapThrowsTheShipsSevenObjectBurst)
{
    auto* burst = Add<Game::RadialBurst>(*m_Ship.object);
    burst->prefab = GameTest::Managed<OrvexEngine::Transform>(MakePrefab("BurstPiece").GetTransform());
    // The burst was added after the scene was built, so it gets a frame to start before the tap
    // needs it.
    Frame();
    DoubleTap(0.0, 0.05);
    EXPECT_FLOAT_EQ(m_Charges->charges, 99.0f);
    EXPECT_EQ(Game::PoolNamed(Game::Names::kObjectsPool)->get_Count(), Game::RadialBurst::kBurstCount);
}

TEST_F(DoubleTapTest, WithThePowerBlockedTheStepsRunWithoutSpending)
{
    m_Input->powerBlocked = true;
    DoubleTap(0.0, 0.05);
    EXPECT_FLOAT_EQ(m_Charges->charges, 100.0f);
    EXPECT_FALSE(JumpSoundPlays());
    // powerUsed is set even though nothing was spent, so it does not tell whether a charge was
    // used up.
    EXPECT_TRUE(m_Input->powerUsed);
}

TEST_F(DoubleTapTest, ATapAfterTheWindowIsANewFirstTap)
{
    // The second tap comes 0.11 s after the release frame, against 0.05 s in the tests that
    // succeed, so the window closes somewhere between the two.
    DoubleTap(0.105, 0.005);
    EXPECT_FLOAT_EQ(m_Charges->charges, 100.0f);
    EXPECT_FALSE(m_Input->powerUsed);
}

TEST_F(DoubleTapTest, AnOddTapCountIsNoDoubleTap)
{
    HostTouchRef first = Press(200, 200, 1);
    Frame();
    Lift(first);
    Frame();
    // This tap begins one frame after the release, well inside the window, so the count of 3 is
    // the reason it is refused.
    Press(200, 200, 3);
    Frame();
    EXPECT_FLOAT_EQ(m_Charges->charges, 100.0f);
}
}
