/*
 * Steers a flying object toward a point hoverHeight above the nearer of two transforms. One follow
 * step runs three stages that share their results through fields: the first stores the target, the
 * aim point and its side, the second sets the mover's speed from the distance to that point, and
 * the third sets the direction or halts the mover, then pushes toward a height. The frame update
 * and a coroutine both drive this same step, and only while active is set.
 */
#include "Game/Gameplay/Bosses/HoverFollower.h"

#include "Game/FrontEnd/DirectionalMover.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Bosses/BrainSteering.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::HoverFollower, GameScripts::kGameAssemblyName, "", "HoverFollower", OrvexEngine::MonoBehaviour)
{
    using Game::HoverFollower;
    c.Flags(kTypeAttributePublic);
    c.Field<&HoverFollower::target>("target");
    c.Field<&HoverFollower::firstTarget>("firstTarget");
    c.Field<&HoverFollower::secondTarget>("secondTarget");
    c.Field<&HoverFollower::mover>("mover");
    c.Field<&HoverFollower::body>("body");
    c.Field<&HoverFollower::hoverHeight>("hoverHeight");
    c.Field<&HoverFollower::active>("active");
    c.Field<&HoverFollower::farSpeed>("farSpeed");
    c.Field<&HoverFollower::cruiseSpeed>("cruiseSpeed");
    c.Field<&HoverFollower::nearSpeed>("nearSpeed");
    c.Field<&HoverFollower::farDistance>("farDistance");
    c.Field<&HoverFollower::nearDistance>("nearDistance");
    c.Field<&HoverFollower::moving>("moving");
    c.Field<&HoverFollower::targetOnLeft>("targetOnLeft");
    c.Field<&HoverFollower::targetEuler>("targetEuler");
    c.Field<&HoverFollower::leftFacingEuler>("leftFacingEuler");
    c.Field<&HoverFollower::rightFacingEuler>("rightFacingEuler");
    c.Field<&HoverFollower::aimPoint>("aimPoint");
    c.Field<&HoverFollower::visual>("visual");
    c.Constructor<&HoverFollower::_ctor>();
    c.Method<&HoverFollower::Activate>("Activate");
    c.Method<&HoverFollower::Update>("Update", kMethodPrivate);
    c.Method<&HoverFollower::FollowLoop>("FollowLoop");
    c.Method<&HoverFollower::ChooseTarget>("ChooseTarget");
    c.Method<&HoverFollower::SetSpeed>("SetSpeed");
    c.Method<&HoverFollower::Steer>("Steer");
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

// The push that keeps the follower level is this fraction of its far speed.
constexpr float kPushPerSpeed = 1.0f / 15.0f;
}

void HoverFollower::_ctor()
{
    hoverHeight = 10.0f;
    farSpeed = 100.0f;
    farDistance = 2.0f;
    nearDistance = 1.0f;
}

void HoverFollower::Activate()
{
    active = true;
    moving = true;
}

void HoverFollower::Update()
{
    if (active)
        Follow();
}

System::Collections::IEnumerator* HoverFollower::FollowLoop() { return Routine(RunFollowLoop(this)); }

// Started before Activate, the loop takes no step and logs its start and end at once. Otherwise it
// takes one step per frame, and clearing active ends it when it next resumes.
XELCOR_ITERATOR xelcor::Iterator HoverFollower::RunFollowLoop(HoverFollower* self)
{
    LogInfo(Names::kHoverFollowStartedLog);
    while (self->active)
    {
        self->Follow();
        co_yield nullptr;
    }
    LogInfo(Names::kHoverFollowEndedLog);
}

// The order matters: SetSpeed and Steer measure to the aim point that ChooseTarget has just
// stored, and Steer comes last so that its zero speed within farDistance replaces what SetSpeed
// wrote.
void HoverFollower::Follow()
{
    ChooseTarget();
    SetSpeed();
    Steer();
}

void HoverFollower::ChooseTarget()
{
    const Vector3 own = get_transform()->get_position();
    const Vector3 first = xelcor::NullCheck(firstTarget)->get_position();
    const Vector3 second = xelcor::NullCheck(secondTarget)->get_position();
    // Distances are taken to the targets themselves, not to the points above them. The first
    // target wins a tie: 12 and 9 units choose the second, 9 and 9 the first.
    target = Vector3::Distance(own, first) > Vector3::Distance(own, second) ? secondTarget : firstTarget;
    const Vector3 chosen = target->get_position();
    aimPoint = Vector3{chosen.x, chosen.y + hoverHeight, chosen.z};
    // An aim point with the same x counts as left; only a greater x is right.
    targetOnLeft = !(aimPoint.x > own.x);
}

float HoverFollower::DistanceToAim() { return Vector3::Distance(get_transform()->get_position(), aimPoint); }

void HoverFollower::SetSpeed()
{
    const float distance = DistanceToAim();
    float speed = cruiseSpeed;
    // With the constructor's 2 and 1, a distance of 3 gives farSpeed, 1.5 cruiseSpeed and 0.5
    // nearSpeed; exactly 2 or exactly 1 also gives cruiseSpeed.
    if (distance > farDistance)
        speed = farSpeed;
    else if (distance < nearDistance)
        speed = nearSpeed;
    xelcor::NullCheck(mover)->speed = speed;
}

// The facing chosen on one run is shown on the next, so a follower that stops keeps the facing
// it flew with.
void HoverFollower::Steer()
{
    if (!moving)
        return;
    DirectionalMover* steered = xelcor::NullCheck(mover);
    if (DistanceToAim() > farDistance)
    {
        steered->direction = targetOnLeft ? Vector3::get_left() : Vector3::get_right();
        xelcor::NullCheck(visual)->get_transform()->set_eulerAngles(targetEuler);
    }
    else
    {
        steered->speed = 0.0f;
    }
    targetEuler = targetOnLeft ? leftFacingEuler : rightFacingEuler;
    // The height comes from the first target even while the second is followed. With the default
    // farSpeed the push is 100 / 15, about 6.67.
    BrainSteering::PushTowardHeight(this, xelcor::NullCheck(firstTarget)->get_position().y, farSpeed * kPushPerSpeed);
}
}
