#pragma once

// What the companion's firing actions share: the start of the chase with the timeout, a shot from
// the muzzle, and the hand-over to the brain at the end.

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/FrontEnd/SoundEffectsPlayer.h"
#include "Game/Gameplay/Bosses/ActionSupport.h"
#include "Game/Gameplay/Bosses/CompanionBrain.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"

namespace Game::CompanionFiring
{
inline constexpr float kShotGapSeconds = 0.6f;

template <typename Action>
void BeginChase(Action* action)
{
    CompanionBrain* brain = xelcor::NullCheck(action->brain);
    brain->chaseSpeed = action->speed;
    StartRoutineByName(action, Names::kTimeoutRoutine);
    brain->chasing = true;
}

// The brain's target again; false, with the action stopped, when it is gone.
template <typename Action>
bool TargetStillThere(Action* action)
{
    action->target = xelcor::NullCheck(action->brain)->target;
    if (!ActionSupport::Present(action->target))
        action->running = false;
    return action->running;
}

template <typename Action>
void FireShot(Action* action, OrvexEngine::Transform* prefab)
{
    OrvexEngine::Transform* from = xelcor::NullCheck(action->muzzle);
    PoolNamed(Names::kShotPool)->Spawn(xelcor::NullCheck(prefab), from->get_position(), from->get_rotation());
    xelcor::NullCheck(action->soundPlayer)->PlayEffect01();
}

// The end after the action's `delay`: the chase released and the next action asked for.
template <typename Action>
void HandOver(Action* action)
{
    action->running = false;
    CompanionBrain* brain = xelcor::NullCheck(action->brain);
    brain->chasing = false;
    brain->RequestNext();
}
}
