// The level's small behaviours: the jitter's draws, the reward roll's tuning aid, the renderer
// detacher, and the stand-ins' defaults.
#include "Game/Gameplay/Level/FlyingPursuerStub.h"
#include "Game/Gameplay/Level/Jitter.h"
#include "Game/Gameplay/Level/RewardRollTest.h"
#include "Game/Tests/FrontEndTestWorld.h"
#include "Managed/EngineAPI/Transform.h"

namespace
{
// Adds nothing to FrontEndTest; it gives these tests a suite name of their own.
class LevelSmallBehaviourTest : public FrontEndTest
{
};

// With the origin at 0 and an amount of -2 the upper bound lies below the lower one, so the draws
// must fall in [-2, 0] on x and y, with z left alone.
TEST_F(LevelSmallBehaviourTest, JitterDrawsFromTheReversedRangeWhenItsAmountIsBelowTheOrigin)
{
    auto* jitter = AddAsleep<Game::Jitter>(MakeGameObject("Jitter"), [](Game::Jitter* j) {
        j->period = 0.02f;
        j->amount = -2.0f;
    });
    // Zero lies within the bounds, so a jitter that stood still would pass them all; this flag
    // rules that out.
    bool moved = false;
    for (int i = 0; i < 60; ++i)
    {
        RunFrame();
        const OrvexEngine::Vector3 position = jitter->get_transform()->get_localPosition();
        EXPECT_GE(position.x, -2.0f);
        EXPECT_LE(position.x, 0.0f);
        EXPECT_GE(position.y, -2.0f);
        EXPECT_LE(position.y, 0.0f);
        EXPECT_EQ(position.z, 0.0f);
        moved = moved || position.x != 0.0f;
    }
    EXPECT_TRUE(moved);
}

TEST_F(LevelSmallBehaviourTest, TheRewardRollKeepsRollingUntilATierCountsAndEachTierLowersTheProgressByTen)
{
    auto* roll = Add<Game::RewardRollTest>(MakeGameObject("Roll"));
    EXPECT_EQ(roll->threshold, 10);
    // One short of the threshold of 10.
    roll->presses = roll->progress = 9;
    roll->Roll();
    EXPECT_EQ(roll->progress, 9) << "below the threshold nothing is rolled";

    for (int round = 1; round <= 3; ++round)
    {
        roll->presses += 1;
        roll->progress += 1;
        int rolls = 0;
        auto counted = [&] { return roll->tierOneCount + roll->tierTwoCount + roll->tierThreeCount + roll->tierFourCount; };
        // A roll may hit no tier, so the test rolls until one counts. The cap of 1000 ends the
        // loop if none ever does.
        while (counted() < round && rolls < 1000)
        {
            // This comes to 10 in every round, for example 10 * 2 - 10 * 1 in the second.
            EXPECT_EQ(roll->progress, 10 * round - 10 * (round - 1)) << "an uncounted roll keeps the progress";
            roll->Roll();
            ++rolls;
        }
        EXPECT_EQ(counted(), round);
        // In round 2 presses is 20 and two tiers have counted, so the progress is 20 - 20 = 0.
        EXPECT_EQ(roll->progress, roll->presses - 10 * round);
        roll->Roll();
        EXPECT_EQ(counted(), round) << "the lowered progress stops the rolling";
        // Brings the progress back to 9, so the next round's single step reaches the threshold
        // again.
        roll->presses += 9;
        roll->progress += 9;
    }
    EXPECT_TRUE(roll->tierOneHit || roll->tierTwoHit || roll->tierThreeHit || roll->tierFourHit);
}

TEST_F(LevelSmallBehaviourTest, TheFlyingPursuerStandInKeepsThePursuersDefaults)
{
    auto* stub = Add<Game::FlyingPursuerStub>(MakeGameObject("Stub"));
    EXPECT_EQ(stub->climbForce, 50.0f);
    EXPECT_TRUE(stub->wanderEnabled);
}
}
