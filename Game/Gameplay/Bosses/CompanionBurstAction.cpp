/*
 * Runs the burst-firing action as one coroutine: wait, take the brain's target, start the chase,
 * fire bursts while running holds, then pause and hand control back to the brain. The running flag
 * links it to the Timeout routine that BeginChase starts alongside.
 */
#include "Game/Gameplay/Bosses/CompanionBurstAction.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/CompanionFiring.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CompanionBurstAction, GameScripts::kGameAssemblyName, "", "CompanionBurstAction", Game::CompanionAction)
{
    using Game::CompanionBurstAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&CompanionBurstAction::minDuration>("minDuration");
    c.Field<&CompanionBurstAction::maxDuration>("maxDuration");
    c.Field<&CompanionBurstAction::muzzle>("muzzle");
    c.Field<&CompanionBurstAction::burstSize>("burstSize");
    c.Virtual<&CompanionBurstAction::Perform>("Perform");
    c.Method<&CompanionBurstAction::Timeout>("Timeout", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Random;

// One or two shots a burst.
constexpr int32_t kPastMostInCompanionBurst = 3;
constexpr float kShortestCompanionBurstGap = 0.5f;
constexpr float kLongestCompanionBurstGap = 0.75f;
}

System::Collections::IEnumerator* CompanionBurstAction::Timeout() { return Routine(ActionSupport::RunTimeout(this)); }

System::Collections::IEnumerator* CompanionBurstAction::Perform() { return Routine(RunPerform(this)); }

XELCOR_ITERATOR xelcor::Iterator CompanionBurstAction::RunPerform(CompanionBurstAction* self)
{
    co_yield Waits::Seconds(1.0f);
    // Read after the opening wait, so a target the sensor sets during that second is picked up.
    self->target = xelcor::NullCheck(self->brain)->target;
    self->running = true;
    CompanionFiring::BeginChase(self);
    // TargetStillThere reads the brain's target afresh on each pass and clears running itself when
    // that target is gone.
    while (self->running && CompanionFiring::TargetStillThere(self))
    {
        // The upper bound is exclusive, so the draw gives 1 or 2.
        self->burstSize = Random::Range(1, kPastMostInCompanionBurst);
        for (int32_t shot = 0; shot < self->burstSize; ++shot)
        {
            CompanionFiring::FireShot(self, xelcor::NullCheck(self->brain)->shotPrefab);
            co_yield Waits::Seconds(CompanionFiring::kShotGapSeconds);
        }
        // Comes on top of the 0.6 second gap after the last shot: a two-shot burst takes 1.2
        // seconds plus 0.5 to 0.75, so 1.7 to 1.95 seconds pass before running is looked at again.
        co_yield Waits::Seconds(Random::Range(kShortestCompanionBurstGap, kLongestCompanionBurstGap));
    }
    self->running = false;
    // The chase goes on through this delay, since chasing is cleared only in HandOver.
    co_yield Waits::Seconds(self->delay);
    CompanionFiring::HandOver(self);
}
}
