/*
 * Fires pooled shots in short bursts whenever the ship is near the boss's height, while the brain
 * chases. One coroutine does the firing and a second, started by name, clears the shared running
 * flag to end it. After a closing delay the action switches the chase off and asks the brain for
 * its successor.
 */
#include "Game/Gameplay/Bosses/MainBossBurstAction.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Input/PlayerAttackController.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossBurstAction, GameScripts::kGameAssemblyName, "", "MainBossBurstAction", Game::MainBossAction)
{
    using Game::MainBossBurstAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossBurstAction::minDuration>("minDuration");
    c.Field<&MainBossBurstAction::maxDuration>("maxDuration");
    c.Field<&MainBossBurstAction::muzzle>("muzzle");
    c.Field<&MainBossBurstAction::shotsPerBurst>("shotsPerBurst");
    c.Field<&MainBossBurstAction::verticalOffset>("verticalOffset");
    c.Field<&MainBossBurstAction::attackController>("attackController");
    c.Virtual<&MainBossBurstAction::Perform>("Perform");
    c.Method<&MainBossBurstAction::Timeout>("Timeout", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Random;

// One action in four gives way to the player's charge: the draw 3 of 0 to 3.
constexpr int32_t kRestartDraws = 4;
constexpr int32_t kRestartingDraw = 3;
// The ship counts as level within this many units, either way.
constexpr float kLevelBand = 5.0f;
// One to four, both included.
constexpr int32_t kFewestShotsInBurst = 1;
// The integer range leaves out its upper bound, so 5 here gives at most 4 shots.
constexpr int32_t kPastMostShotsInBurst = 5;
constexpr float kBurstShotGap = 0.25f;
constexpr float kShortestCycleGap = 0.125f;
constexpr float kLongestCycleGap = 0.5f;
}

System::Collections::IEnumerator* MainBossBurstAction::Timeout()
{
    return Routine(ActionSupport::RunTimeout(this));
}

System::Collections::IEnumerator* MainBossBurstAction::Perform()
{
    return Routine(RunPerform(this));
}

XELCOR_ITERATOR xelcor::Iterator MainBossBurstAction::RunPerform(MainBossBurstAction* self)
{
    // Drawn once per action, so the answer holds for the whole loop; drawing in each cycle would
    // make giving way far more likely.
    const bool givesWayToCharge = Random::Range(0, kRestartDraws) == kRestartingDraw;
    self->running = true;
    MainBossBrain* brain = xelcor::NullCheck(self->brain);
    brain->chaseSpeed = self->speed;
    // running is set before the timeout starts, because the timeout clears it and a later
    // assignment could undo that.
    StartRoutineByName(self, Names::kTimeoutRoutine);
    brain->active = true;
    while (self->running)
    {
        // The restart stops this routine too: it runs on only to its next wait.
        if (xelcor::NullCheck(self->attackController)->charging && givesWayToCharge)
            brain->RestartActions();
        self->verticalOffset = xelcor::NullCheck(self->ship)->get_position().y - self->get_transform()->get_position().y;
        // Both bounds are excluded: a ship at 12 with the boss at 8 gives 4 and draws fire, while
        // a gap of exactly 5 does not.
        if (-kLevelBand < self->verticalOffset && self->verticalOffset < kLevelBand)
        {
            self->shotsPerBurst = Random::Range(kFewestShotsInBurst, kPastMostShotsInBurst);
            // The height is not measured again within a burst, so four shots take 4 × 0.25 = 1
            // second even if the ship leaves the band.
            for (int32_t shot = 0; shot < self->shotsPerBurst; ++shot)
            {
                self->FireShot();
                co_yield Waits::Seconds(kBurstShotGap);
            }
        }
        // This wait is also needed when no burst was fired: without it the loop would spin without
        // yielding and freeze the frame.
        co_yield Waits::Seconds(Random::Range(kShortestCycleGap, kLongestCycleGap));
    }
    co_yield Waits::Seconds(self->delay);
    self->running = false;
    // The chase goes off before the request, since the next action sets active itself and a later
    // clear could switch that chase off.
    xelcor::NullCheck(self->brain)->active = false;
    self->brain->RequestNext();
}

void MainBossBurstAction::FireShot()
{
    OrvexEngine::Transform* from = xelcor::NullCheck(muzzle);
    // The prefab comes from the brain, while the position and rotation are the muzzle's at the
    // moment of each shot.
    PoolNamed(Names::kShotPool)->Spawn(xelcor::NullCheck(xelcor::NullCheck(brain)->shotPrefab), from->get_position(), from->get_rotation());
    xelcor::NullCheck(soundPlayer)->PlayEffect09();
}
}
