// Attack charges: spending, the refill in whole charges and its delay after the last launch.
#include <gtest/gtest.h>

#include "Game/FrontEnd/AttackCharges.h"
#include "Game/FrontEnd/AttackChargesStub.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Tests/PlayTestWorld.h"
#include "Managed/EngineAPI/Components/AudioSource.h"

namespace
{
// Wait divides by this and adds a half before truncating, so 5.9 seconds give 59 frames even if
// the quotient falls just short.
constexpr double kTenth = 0.1;

class AttackChargesTest : public PlayWorldTest
{
protected:
    void SetUp() override
    {
        PlayWorldTest::SetUp();
        m_Ship = MakeShipScene();
        // Built on the ship's scene, so the ship has to exist first.
        m_Charges = MakeAttackCharges(m_Ship);
    }

    // Frames of a tenth of a second until `seconds` have passed.
    void Wait(double seconds) { Frames(int(seconds / kTenth + 0.5), kTenth); }

    Ship m_Ship;
    Game::AttackCharges* m_Charges = nullptr;
};

TEST_F(AttackChargesTest, ALaunchSpendsOneChargeAndNothingLaunchesWithoutCharges)
{
    EXPECT_FLOAT_EQ(m_Charges->charges, 100.0f);
    m_Charges->FireVirtual();
    EXPECT_FLOAT_EQ(m_Charges->charges, 99.0f);
    EXPECT_TRUE(m_Charges->recharging);
    EXPECT_TRUE(m_AttackFlash->IsActive());
    // The flash must be off again before the empty launch below, or its state would say nothing
    // about that launch.
    Wait(0.6);
    EXPECT_FALSE(m_AttackFlash->IsActive());

    m_Charges->charges = 0.0f;
    m_Charges->FireVirtual();
    EXPECT_FLOAT_EQ(m_Charges->charges, 0.0f);
    EXPECT_FALSE(m_AttackFlash->IsActive());
}

TEST_F(AttackChargesTest, ARefillAddsWholeChargesAndMayEndAboveTheLimit)
{
    // The launch takes 3.2 to 2.2, and the first refill comes about 6 seconds later. Whole steps
    // then give 3.2, 4.2 and 5.2; at 4.2 the count is still below 5, so one more is added and the
    // refill ends above the limit.
    m_Charges->maxCharges = 5.0f;
    m_Charges->charges = 3.2f;
    m_Charges->FireVirtual();
    Wait(5.9);
    EXPECT_FLOAT_EQ(m_Charges->charges, 2.2f);
    Wait(0.2);
    EXPECT_FLOAT_EQ(m_Charges->charges, 3.2f);
    Wait(3.0);
    EXPECT_FLOAT_EQ(m_Charges->charges, 5.2f);
    EXPECT_FALSE(m_Charges->recharging);
}

TEST_F(AttackChargesTest, ALaunchDuringTheDelayPostponesTheFirstRefillByAFullDelay)
{
    m_Charges->FireVirtual();
    Wait(3.0);
    // Comes 3 seconds into the delay. Without a restart the first refill would fall 3 seconds from
    // here, well inside the next wait.
    m_Charges->FireVirtual();
    EXPECT_FLOAT_EQ(m_Charges->charges, 98.0f);
    Wait(5.9);
    EXPECT_FLOAT_EQ(m_Charges->charges, 98.0f);
    Wait(0.2);
    EXPECT_FLOAT_EQ(m_Charges->charges, 99.0f);
}

TEST_F(AttackChargesTest, TheStubSpendsNothing)
{
    // Inactive so that the stub wakes with its primary already set.
    m_Ship.object->SetActive(false);
    auto* stub = Add<Game::AttackChargesStub>(*m_Ship.object);
    stub->primary = m_Charges->primary;
    m_Ship.object->SetActive(true);
    Frame();
    stub->FireVirtual();
    EXPECT_FLOAT_EQ(stub->charges, 100.0f);
    EXPECT_FALSE(stub->recharging);
}
}
