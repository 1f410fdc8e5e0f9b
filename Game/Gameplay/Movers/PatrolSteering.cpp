/*
 * Runs a patrol as two coroutines that share `active` and `movingLeft`. Patrol waits, draws a
 * side, starts Flip and then steers once per frame; Flip only reverses the side on its own timer,
 * and the next Steer picks the change up. Clearing `active` ends both loops, each at its next
 * test.
 */
#include "Game/Gameplay/Movers/PatrolSteering.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::PatrolSteering, GameScripts::kGameAssemblyName, "", "PatrolSteering", OrvexEngine::MonoBehaviour)
{
    using Game::PatrolSteering;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&PatrolSteering::flipInterval>("flipInterval");
    c.Field<&PatrolSteering::active>("active");
    c.Field<&PatrolSteering::startDelay>("startDelay");
    c.Field<&PatrolSteering::moveSpeed>("moveSpeed");
    c.Field<&PatrolSteering::leftAngle>("leftAngle");
    c.Field<&PatrolSteering::rightAngle>("rightAngle");
    c.Field<&PatrolSteering::tiltRate>("tiltRate");
    c.Field<&PatrolSteering::movingLeft>("movingLeft", kState);
    c.Field<&PatrolSteering::targetAngle>("targetAngle", kState);
    c.Field<&PatrolSteering::parentObject>("parentObject", kState);
    c.Method<&PatrolSteering::Start>("Start", kMethodPrivate);
    c.Method<&PatrolSteering::Patrol>(PatrolSteering::kPatrolRoutine);
    c.Method<&PatrolSteering::Flip>(PatrolSteering::kFlipRoutine);
}

namespace Game
{
using OrvexEngine::Vector3;

// The mover that Steer drives sits on the parent, so this object must have one, and Start must
// have run before the first Steer.
void PatrolSteering::Start() { parentObject = xelcor::NullCheck(get_transform()->get_parent())->get_gameObject(); }

System::Collections::IEnumerator* PatrolSteering::Patrol() { return Routine(RunPatrol(this)); }

System::Collections::IEnumerator* PatrolSteering::Flip() { return Routine(RunFlip(this)); }

XELCOR_ITERATOR xelcor::Iterator PatrolSteering::RunPatrol(PatrolSteering* self)
{
    // Held false through the delay, so `active` tells whether the creature is steering and not
    // merely whether the routine has been started.
    self->active = false;
    co_yield Waits::Seconds(float(self->startDelay));
    self->active = true;
    // Either side with even odds: the draw is 1 or 2.
    self->movingLeft = OrvexEngine::Random::Range(1, 3) != 1;
    // Must come after `active` is set: Flip tests it before its first wait and would end at once
    // if it were still false.
    StartRoutineByName(self, kFlipRoutine);
    while (self->active)
    {
        self->Steer();
        co_yield nullptr;
    }
}

// Sends the direction and speed to the parent's mover again in each frame, so a change of side or
// of `moveSpeed` takes effect on the next one. Only the tilt is applied to this object's own
// transform.
void PatrolSteering::Steer()
{
    targetAngle = movingLeft ? leftAngle : rightAngle;
    auto* mover = xelcor::NullCheck(xelcor::NullCheck(parentObject)->GetComponent<DirectionalMover>());
    mover->direction = movingLeft ? Vector3::get_left() : Vector3::get_right();
    mover->speed = moveSpeed;
    OrvexEngine::Transform* own = get_transform();
    own->set_eulerAngles(Vector3::Lerp(own->get_eulerAngles(), targetAngle, OrvexEngine::Time::get_deltaTime() * tiltRate));
}

XELCOR_ITERATOR xelcor::Iterator PatrolSteering::RunFlip(PatrolSteering* self)
{
    while (self->active)
    {
        // The wait comes before the flip, so the side drawn by Patrol lasts a full interval.
        // `active` is tested only between rounds: if it is cleared during a wait, the side still
        // turns once more before the loop ends.
        co_yield Waits::Seconds(self->flipInterval);
        self->movingLeft = !self->movingLeft;
    }
}
}
