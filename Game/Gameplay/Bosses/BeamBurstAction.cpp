/*
 * Fires shots from nested loops in a coroutine while the brain chases. RunPerform sets `running`
 * and tests it once per cycle, and the timeout running beside it clears it. After the last cycle
 * come the wait of `delay`, the end of the chase and Finish, in that order.
 */
#include "Game/Gameplay/Bosses/BeamBurstAction.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/BeamBossBrain.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BeamBurstAction, GameScripts::kGameAssemblyName, "", "BeamBurstAction", Game::BeamBossAction)
{
    using Game::BeamBurstAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&BeamBurstAction::minDuration>("minDuration");
    c.Field<&BeamBurstAction::maxDuration>("maxDuration");
    c.Field<&BeamBurstAction::muzzle>("muzzle");
    c.Field<&BeamBurstAction::burstCount>("burstCount");
    c.Field<&BeamBurstAction::shotsPerBurst>("shotsPerBurst");
    c.Virtual<&BeamBurstAction::Perform>("Perform");
    c.Method<&BeamBurstAction::Timeout>("Timeout", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Random;

// Two to four, both included.
constexpr int32_t kFewestInBurst = 2;
constexpr int32_t kPastMostInBurst = 5;
constexpr float kShotGapSeconds = 0.125f;
constexpr float kShortestBurstGap = 0.25f;
constexpr float kLongestBurstGap = 0.5f;
}

System::Collections::IEnumerator* BeamBurstAction::Timeout()
{
    return Routine(ActionSupport::RunTimeout(this));
}

System::Collections::IEnumerator* BeamBurstAction::Perform()
{
    return Routine(RunPerform(this));
}

XELCOR_ITERATOR xelcor::Iterator BeamBurstAction::RunPerform(BeamBurstAction* self)
{
    // Set before the timeout starts, so that it cannot overwrite the timeout's clearing of it.
    self->running = true;
    BeamBossBrain* brain = xelcor::NullCheck(self->brain);
    brain->chaseSpeed = self->speed;
    StartRoutineByName(self, Names::kTimeoutRoutine);
    brain->active = true;
    self->burstCount = Random::Range(kFewestInBurst, kPastMostInBurst);
    while (self->running)
    {
        // The shot count is drawn anew for each cycle, the burst count once per action. Three
        // bursts of four shots make 12 gaps of 0.125 s, or 1.5 s, plus three pauses of 0.25 to 0.5
        // s: 2.25 to 3 s in all, which is how late the loop can notice the timeout.
        self->shotsPerBurst = Random::Range(kFewestInBurst, kPastMostInBurst);
        for (int32_t burst = 0; burst < self->burstCount; ++burst)
        {
            for (int32_t shot = 0; shot < self->shotsPerBurst; ++shot)
            {
                self->FireShot();
                co_yield Waits::Seconds(kShotGapSeconds);
            }
            co_yield Waits::Seconds(Random::Range(kShortestBurstGap, kLongestBurstGap));
        }
    }
    // `active` is cleared only after this wait, so the action does not end the chase until the
    // delay is over.
    co_yield Waits::Seconds(self->delay);
    xelcor::NullCheck(self->brain)->active = false;
    self->Finish();
}

// The muzzle is read for each shot, so the shots of one burst follow it as it moves.
void BeamBurstAction::FireShot()
{
    OrvexEngine::Transform* from = xelcor::NullCheck(muzzle);
    PoolNamed(Names::kShotPool)->Spawn(xelcor::NullCheck(xelcor::NullCheck(brain)->shotPrefab), from->get_position(), from->get_rotation());
    xelcor::NullCheck(soundPlayer)->PlayEffect09();
}
}
