/*
 * Pursues the target for a random few seconds with the dodge sensor armed. The performing
 * coroutine adjusts the mover's speed every frame until a separate timeout coroutine clears
 * running, then it stops the brain's chase and asks for the next action.
 */
#include "Game/Gameplay/Bosses/MainBossChaseAction.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/MainBossBrain.h"
#include "Game/Gameplay/Bosses/MainBossDodgeSensor.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::MainBossChaseAction, GameScripts::kGameAssemblyName, "", "MainBossChaseAction", Game::MainBossAction)
{
    using Game::MainBossChaseAction;
    c.Flags(kTypeAttributePublic);
    c.Field<&MainBossChaseAction::dodgeSensor>("dodgeSensor");
    c.Virtual<&MainBossChaseAction::Perform>("Perform");
    c.Virtual<&MainBossChaseAction::Cancel>("Cancel");
    c.Method<&MainBossChaseAction::Timeout>("Timeout", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kShortestChase = 3.0f;
constexpr float kLongestChase = 5.0f;
constexpr float kHaltDistance = 15.0f;
}

System::Collections::IEnumerator* MainBossChaseAction::Timeout()
{
    return Routine(RunTimeout(this));
}

XELCOR_ITERATOR xelcor::Iterator MainBossChaseAction::RunTimeout(MainBossChaseAction* self)
{
    // A new length between 3 and 5 seconds is drawn for each chase; the clear is noticed when the
    // performing loop next tests running.
    co_yield Waits::Seconds(OrvexEngine::Random::Range(kShortestChase, kLongestChase));
    self->running = false;
}

System::Collections::IEnumerator* MainBossChaseAction::Perform()
{
    return Routine(RunPerform(this));
}

XELCOR_ITERATOR xelcor::Iterator MainBossChaseAction::RunPerform(MainBossChaseAction* self)
{
    self->running = true;
    MainBossBrain* brain = xelcor::NullCheck(self->brain);
    brain->chaseSpeed = self->speed;
    StartRoutineByName(self, Names::kTimeoutRoutine);
    brain->active = true;
    xelcor::NullCheck(self->dodgeSensor)->armed = true;
    while (self->running)
    {
        // At 14.9 units the mover halts, at exactly 15 it runs at full speed. This is written each
        // frame, even if the brain has meanwhile cleared active.
        xelcor::NullCheck(brain->mover)->speed = brain->distance < kHaltDistance ? 0.0f : self->speed;
        co_yield nullptr;
    }
    // Cleared before the request, so it cannot switch off a chase that the next action turns on.
    brain->active = false;
    brain->RequestNext();
}
}
