/*
 * Runs the volley-firing action as one coroutine that chases, fires volley after volley while
 * running holds, then waits and hands over to the brain. BeginChase starts the Timeout routine
 * beside it, and the two meet in the running flag.
 */
#include "Game/Gameplay/Bosses/CompanionVolleyAction.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/CompanionFiring.h"
#include "Game/Gameplay/GameLog.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::CompanionVolleyAction, GameScripts::kGameAssemblyName, "", "CompanionVolleyAction", Game::CompanionAction)
{
    using Game::CompanionVolleyAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&CompanionVolleyAction::minDuration>("minDuration");
    c.Field<&CompanionVolleyAction::maxDuration>("maxDuration");
    c.Field<&CompanionVolleyAction::muzzle>("muzzle");
    c.Field<&CompanionVolleyAction::shotPrefab>("shotPrefab");
    c.Field<&CompanionVolleyAction::volleySize>("volleySize");
    c.Virtual<&CompanionVolleyAction::Perform>("Perform");
    c.Method<&CompanionVolleyAction::Timeout>("Timeout", kMethodPrivate);
}

namespace Game
{
namespace
{
// Three to five shots a volley.
constexpr int32_t kFewestInVolley = 3;
constexpr int32_t kPastMostInVolley = 6;
}

System::Collections::IEnumerator* CompanionVolleyAction::Timeout() { return Routine(ActionSupport::RunTimeout(this)); }

System::Collections::IEnumerator* CompanionVolleyAction::Perform() { return Routine(RunPerform(this)); }

XELCOR_ITERATOR xelcor::Iterator CompanionVolleyAction::RunPerform(CompanionVolleyAction* self)
{
    // An early reading only: TargetStillThere takes the brain's target again before the first
    // volley, so a change during the wait counts.
    self->target = xelcor::NullCheck(self->brain)->target;
    self->running = true;
    co_yield Waits::Seconds(1.0f);
    // Called after the wait, so that opening second is not part of the timeout.
    CompanionFiring::BeginChase(self);
    while (self->running && CompanionFiring::TargetStillThere(self))
    {
        // The upper bound is exclusive, so the draw gives 3, 4 or 5.
        self->volleySize = OrvexEngine::Random::Range(kFewestInVolley, kPastMostInVolley);
        for (int32_t shot = 0; shot < self->volleySize; ++shot)
        {
            LogInfo("CompanionVolleyAction: shot");
            CompanionFiring::FireShot(self, self->shotPrefab);
            // This gap also separates one volley from the next. Five shots take 5 times 0.6, or 3
            // seconds, before running and the target are checked again.
            co_yield Waits::Seconds(CompanionFiring::kShotGapSeconds);
        }
    }
    self->running = false;
    // The brain keeps chasing during this delay; HandOver then clears chasing and asks for the
    // next action.
    co_yield Waits::Seconds(self->delay);
    CompanionFiring::HandOver(self);
}
}
