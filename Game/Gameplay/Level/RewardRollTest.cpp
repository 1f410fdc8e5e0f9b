/*
 * Simulates the reward roll from the keyboard and keeps its tallies in public fields. Update
 * counts a press and calls Roll, which draws a tier once progress is high enough, and Recount then
 * rebuilds progress from the totals. The hit flags are set on a tier's first hit and are not
 * cleared here.
 */
#include "Game/Gameplay/Level/RewardRollTest.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Diagnostics/Debug.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::RewardRollTest, GameScripts::kGameAssemblyName, "", "RewardRollTest", OrvexEngine::MonoBehaviour)
{
    using Game::RewardRollTest;
    c.Flags(kTypeAttributePublic);
    c.Field<&RewardRollTest::progress>("progress");
    c.Field<&RewardRollTest::tierOneCount>("tierOneCount");
    c.Field<&RewardRollTest::tierTwoCount>("tierTwoCount");
    c.Field<&RewardRollTest::tierThreeCount>("tierThreeCount");
    c.Field<&RewardRollTest::tierFourCount>("tierFourCount");
    c.Field<&RewardRollTest::presses>("presses");
    c.Field<&RewardRollTest::threshold>("threshold");
    c.Field<&RewardRollTest::tierOneHit>("tierOneHit");
    c.Field<&RewardRollTest::tierTwoHit>("tierTwoHit");
    c.Field<&RewardRollTest::tierThreeHit>("tierThreeHit");
    c.Field<&RewardRollTest::tierFourHit>("tierFourHit");
    c.Constructor<&RewardRollTest::_ctor>();
    c.Method<&RewardRollTest::Update>("Update", kMethodPrivate);
    c.Method<&RewardRollTest::Roll>("Roll");
}

namespace Game
{
namespace
{
constexpr int32_t kSpaceKey = 32;
constexpr int32_t kProgressPerTier = 10;

int32_t DrawTier()
{
    // The upper bound is exclusive, so the draw gives 1 to 4, each equally likely.
    return OrvexEngine::Random::Range(int32_t(1), int32_t(5));
}
}

void RewardRollTest::_ctor()
{
    threshold = 10;
}

void RewardRollTest::Update()
{
    if (!OrvexEngine::Input::GetKeyDown(OrvexEngine::KeyCode(kSpaceKey)))
        return;
    // Progress and presses rise together, but only progress is later lowered; presses stays the
    // full total that Recount starts from.
    progress += 1;
    presses += 1;
    Roll();
}

// A first draw of 4 becomes tier four one time in ten, else is drawn again; a second 4 counts
// nothing.
void RewardRollTest::Roll()
{
    // With the constructor's threshold of 10, the first nine presses from zero draw nothing and
    // the tenth rolls.
    if (progress < threshold)
        return;
    int32_t tier = DrawTier();
    OrvexEngine::Debug::Log(System::Boxed(tier));
    if (tier == 4)
    {
        // The range gives 1 to 10, so a drawn 4 is confirmed one time in ten. Tier four is counted
        // only here, which is why this branch recounts and returns by itself.
        if (OrvexEngine::Random::Range(int32_t(1), int32_t(11)) == 1)
        {
            tierFourCount += 1;
            tierFourHit = true;
            Recount();
            return;
        }
        tier = DrawTier();
        OrvexEngine::Debug::Log(System::String::Concat(System::String::FromUtf8(kRerollLog), System::Boxed(tier)));
    }
    if (tier == 3)
    {
        tierThreeCount += 1;
        tierThreeHit = true;
    }
    else if (tier == 2)
    {
        tierTwoCount += 1;
        tierTwoHit = true;
    }
    else if (tier == 1)
    {
        tierOneCount += 1;
        tierOneHit = true;
    }
    // After a second 4 no count has changed, so progress stays at or above the threshold and the
    // next press rolls again.
    Recount();
}

void RewardRollTest::Recount()
{
    // Worked out from the totals rather than by subtracting from progress: 10 presses and one
    // counted tier give 0, and 23 presses with two counted tiers give 3. It uses the constant 10,
    // not threshold, so changing the threshold does not change what a tier costs.
    progress = presses - kProgressPerTier * (tierOneCount + tierTwoCount + tierThreeCount + tierFourCount);
}
}
