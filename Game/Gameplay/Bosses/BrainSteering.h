#pragma once

// The steering both brains share: the weighted choice of the next action, the turning flags of
// the visual, the blocked test and the left-or-right heading. The brains hold fields of the same
// names, so one template serves both.

#include <cstdint>

#include "Game/FrontEnd/DirectionalMover.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/SemanticChecks.h"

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
}
