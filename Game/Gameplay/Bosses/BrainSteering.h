#pragma once

// The steering both brains share: the weighted choice of the next action, the turning flags of
// the visual, the blocked test and the left-or-right heading. The brains hold fields of the same
// names, so one template serves both.

#include <cmath>
#include <cstdint>
#include <type_traits>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Game::BrainSteering
{
// A turn counts as done within this many degrees of the wanted yaw.
inline constexpr float kFacingTolerance = 5.0f;
inline constexpr float kHeadingTolerance = 2.0f;
inline constexpr int32_t kHighestRoll = 100;

// Every bucket is walked; a roll past the last keeps the previous choice.
template <typename Brain>
int32_t ChooseAction(Brain* brain)
{
    brain->roll = OrvexEngine::Random::Range(0, kHighestRoll + 1);
    auto* weights = xelcor::NullCheck(brain->weights);
    int32_t lowerBound = 0;
    for (int32_t i = 0; i < weights->get_Count(); ++i)
    {
        const int32_t upperBound = lowerBound + weights->get_Item(i);
        if (brain->roll >= lowerBound && brain->roll < upperBound)
            brain->chosenIndex = xelcor::NullCheck(brain->actions)->IndexOf(brain->actions->get_Item(i));
        lowerBound = upperBound;
    }
    return brain->chosenIndex;
}

template <typename Brain>
void SetTurningFlags(Brain* brain, bool fromLeft, bool fromRight)
{
    brain->turningFromLeft = fromLeft;
    brain->turningFromRight = fromRight;
}

template <typename Brain>
void UpdateFacing(Brain* brain)
{
    brain->currentEuler = xelcor::NullCheck(brain->visual)->get_transform()->get_eulerAngles();
    const float yaw = brain->currentEuler.y;
    const float wanted = brain->targetEuler.y;
    if (yaw >= wanted - kFacingTolerance)
        SetTurningFlags(brain, true, false);
    if (yaw <= wanted + kFacingTolerance)
        SetTurningFlags(brain, false, true);
}

template <typename Brain>
void UpdateBlocked(Brain* brain)
{
    const float targetX = xelcor::NullCheck(brain->target)->get_position().x;
    const float ownX = brain->get_transform()->get_position().x;
    brain->blocked = (targetX < ownX && brain->turningFromLeft) || (targetX > ownX && brain->turningFromRight);
}

// The target counts as left unless it lies strictly to the right.
template <typename Brain>
void ReadTargetSide(Brain* brain)
{
    brain->targetOnLeft = !(brain->targetPosition.x > brain->get_transform()->get_position().x);
}

template <typename Brain>
void UpdateDirection(Brain* brain)
{
    using OrvexEngine::Vector2;
    DirectionalMover* mover = xelcor::NullCheck(brain->mover);
    mover->direction = Vector2::op_Implicit(brain->targetOnLeft ? Vector2::get_left() : Vector2::get_right());
    if (brain->targetOnLeft)
    {
        brain->targetEuler = brain->leftFacingEuler;
        if (brain->currentEuler.y >= brain->leftFacingEuler.y - kHeadingTolerance)
            SetTurningFlags(brain, true, false);
    }
    else
    {
        brain->targetEuler = brain->rightFacingEuler;
        if (brain->currentEuler.y <= brain->rightFacingEuler.y + kHeadingTolerance)
            SetTurningFlags(brain, false, true);
    }
    xelcor::NullCheck(brain->visual)->get_transform()->set_eulerAngles(brain->targetEuler);
}

// The target's side and horizontal distance; within the stop distance the mover halts.
template <typename Brain>
void TrackTarget(Brain* brain, float stopDistance)
{
    ReadTargetSide(brain);
    brain->UpdateBlocked();
    brain->distance = std::abs(brain->targetPosition.x - brain->get_transform()->get_position().x);
    if (brain->distance < stopDistance)
        xelcor::NullCheck(brain->mover)->speed = 0.0f;
}

// The second target when it is strictly nearer than the ship; the ship otherwise, and when the
// scene has no second target.
template <typename Brain>
void PickNearestTarget(Brain* brain)
{
    using OrvexEngine::Vector3;
    brain->target = brain->ship;
    if (!OrvexEngine::Object::op_Implicit(brain->secondTarget))
        return;
    const Vector3 own = brain->get_transform()->get_position();
    const float toSecond = Vector3::Distance(own, brain->secondTarget->get_position());
    if (toSecond < Vector3::Distance(own, xelcor::NullCheck(brain->ship)->get_position()))
        brain->target = brain->secondTarget;
}

// Every action in list order: its coroutines stopped, then its Cancel.
template <typename Brain>
void StopAndCancelActions(Brain* brain)
{
    auto* list = xelcor::NullCheck(brain->actions);
    for (int32_t i = 0; i < list->get_Count(); ++i)
    {
        using Action = std::remove_pointer_t<decltype(list->get_Item(i))>;
        Action* action = xelcor::NullCheck(list->get_Item(i));
        action->StopAllCoroutines();
        xelcor::CallVirtual<&Action::Cancel>(action);
    }
}

// The choice after an action ends: the mover halted, the facing read, the chosen action run.
template <typename Brain>
XELCOR_ITERATOR xelcor::Iterator RunNext(Brain* brain)
{
    xelcor::NullCheck(brain->mover)->speed = 0.0f;
    brain->UpdateFacing();
    brain->ExecuteAction(brain->ChooseAction());
    co_yield nullptr;
}

// A force of the size up or down on the body that keeps the actor within 2 units of the height.
template <typename Actor>
void PushTowardHeight(Actor* actor, float height, float force)
{
    using OrvexEngine::Vector2;
    constexpr float kHeightBand = 2.0f;
    const float ownY = actor->get_transform()->get_position().y;
    if (ownY > height + kHeightBand)
        xelcor::NullCheck(actor->body)->AddForce(Vector2::op_Multiply(Vector2::get_down(), force));
    else if (ownY < height - kHeightBand)
        xelcor::NullCheck(actor->body)->AddForce(Vector2::op_Multiply(Vector2::get_up(), force));
}

// The brains push with their chase speed.
template <typename Brain>
void PushTowardHeight(Brain* brain, float height)
{
    PushTowardHeight(brain, height, brain->chaseSpeed);
}

// A frame of the chase both bosses run: the nearer target, the chase speed, the facing, the
// distance and heading, and the push toward the ship's height.
template <typename Brain>
void ChaseStep(Brain* brain)
{
    brain->PickNearestTarget();
    brain->targetPosition = xelcor::NullCheck(brain->target)->get_position();
    xelcor::NullCheck(brain->mover)->speed = brain->chaseSpeed;
    brain->UpdateFacing();
    brain->TrackTarget();
    brain->UpdateDirection();
    PushTowardHeight(brain, xelcor::NullCheck(brain->ship)->get_position().y);
}
}
