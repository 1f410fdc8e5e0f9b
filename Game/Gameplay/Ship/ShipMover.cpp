/*
 * Moves the ship once per physics step from the state of the touch input. FixedUpdate first
 * samples the body's velocity, then sets the facing, eases the height and applies the thrust; the
 * later steps use what the earlier ones stored in the fields. Height is written straight to the
 * transform, while sideways motion goes through the rigid body. Start must have found the body and
 * the input before the first step.
 */
#include "Game/Gameplay/Ship/ShipMover.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Managed/EngineAPI/Components/Rigidbody2D.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::ShipMover, GameScripts::kGameAssemblyName, "", "ShipMover", OrvexEngine::MonoBehaviour)
{
    using Game::ShipMover;
    // Marks values worked out at run time, which are not stored with the object. The fields
    // registered without it are the settings.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShipMover::input>("input", kState);
    c.Field<&ShipMover::inputObject>("inputObject", kState);
    c.Field<&ShipMover::spriteObject>("spriteObject");
    c.Field<&ShipMover::facingLeft>("facingLeft", kState);
    c.Field<&ShipMover::facingEuler>("facingEuler", kState);
    c.Field<&ShipMover::targetHeight>("targetHeight", kState);
    c.Field<&ShipMover::climbSpeed>("climbSpeed", kState);
    c.Field<&ShipMover::baseClimbSpeed>("baseClimbSpeed");
    c.Field<&ShipMover::thrust>("thrust", kState);
    c.Field<&ShipMover::baseThrust>("baseThrust");
    c.Field<&ShipMover::heightFactor>("heightFactor");
    c.Field<&ShipMover::velocity>("velocity", kState);
    c.Field<&ShipMover::signedThrust>("signedThrust", kState);
    c.Field<&ShipMover::damping>("damping");
    c.Field<&ShipMover::maxSpeed>("maxSpeed", kState);
    c.Field<&ShipMover::baseMaxSpeed>("baseMaxSpeed");
    c.Field<&ShipMover::thrusting>("thrusting", kState);
    c.Field<&ShipMover::body>("body", kState);
    c.Field<&ShipMover::holdHeight>("holdHeight");
    c.Constructor<&ShipMover::_ctor>();
    c.Method<&ShipMover::Start>("Start");
    c.Method<&ShipMover::ResetToBaseValues>("ResetToBaseValues");
    c.Method<&ShipMover::RestoreShipSpeed>("RestoreShipSpeed");
    c.Method<&ShipMover::FixedUpdate>("FixedUpdate");
    c.Method<&ShipMover::UpdateFacing>("UpdateFacing");
    c.Method<&ShipMover::UpdateHeight>("UpdateHeight");
    c.Method<&ShipMover::ApplyThrust>("ApplyThrust");
}

namespace Game
{
namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

// The ship never sinks below this height, whatever the touch.
constexpr float kShipLowestHeight = 1.0f;
constexpr float kShipFacingLeftY = 0.0f;
constexpr float kShipFacingRightY = 180.0f;
constexpr float kShipSpriteRoll = 90.0f;
}

// Leaves the working speeds alone; they are filled from these base values by ResetToBaseValues.
void ShipMover::_ctor()
{
    baseClimbSpeed = 10.0f;
    baseThrust = 10.0f;
    heightFactor = 0.8f;
    baseMaxSpeed = 25.0f;
}

void ShipMover::Start()
{
    body = GetComponent<OrvexEngine::Rigidbody2D>();
    // The lookup is also given the address of inputObject, so that one call can supply both the
    // controller and its object.
    input = TouchInputController::FindTagged(&inputObject);
    thrusting = input->touching;
}

void ShipMover::ResetToBaseValues()
{
    thrust = baseThrust;
    climbSpeed = baseClimbSpeed;
    maxSpeed = baseMaxSpeed;
}

void ShipMover::RestoreShipSpeed() { ResetToBaseValues(); }

void ShipMover::FixedUpdate()
{
    const Vector2 bodyVelocity = xelcor::NullCheck(body)->get_velocity();
    // Kept for ApplyThrust, which damps this sampled velocity when no finger is down.
    velocity = Vector3{bodyVelocity.x, bodyVelocity.y, 0.0f};
    // Has to run before ApplyThrust, which takes the direction of the push from facingLeft.
    UpdateFacing();
    if (!holdHeight)
        UpdateHeight();
    ApplyThrust();
    OrvexEngine::Transform* transform = get_transform();
    const Vector3 position = transform->get_position();
    // Pins the ship to the plane z = 0 after every step, whatever depth it had.
    transform->set_position(Vector3{position.x, position.y, 0.0f});
}

// The facing follows the touched half of the screen even while no finger is down. A half turn
// about the y axis flips the sprite, and the roll stays the same for both sides.
void ShipMover::UpdateFacing()
{
    facingLeft = xelcor::NullCheck(input)->onLeftHalf;
    facingEuler = Vector3{0.0f, facingLeft ? kShipFacingLeftY : kShipFacingRightY, kShipSpriteRoll};
    xelcor::NullCheck(spriteObject)->get_transform()->set_eulerAngles(facingEuler);
}

void ShipMover::UpdateHeight()
{
    // With the default factor of 0.8, a touch at height 5 aims for 4, while a touch at 1 gives 0.8
    // and is raised to the floor of 1.
    targetHeight = OrvexEngine::Mathf::Max(xelcor::NullCheck(input)->touchPoint.y * heightFactor, kShipLowestHeight);
    OrvexEngine::Transform* transform = get_transform();
    const Vector3 position = transform->get_position();
    // The step is a fraction of the remaining distance, so the climb slows near the target. At
    // 0.02 seconds and a climb speed of 10 it is 0.2: from height 1 toward 4 the ship rises 0.6.
    const float step = OrvexEngine::Time::get_deltaTime() * climbSpeed;
    transform->set_position(Vector3::Lerp(position, Vector3{position.x, targetHeight, position.z}, step));
}

void ShipMover::ApplyThrust()
{
    TouchInputController* touch = xelcor::NullCheck(input);
    thrusting = touch->touching;
    // The sign is relative to the left vector used below. With a ramp of 0.5 and a thrust of 10,
    // facing left pushes 5 to the left, and facing right gives -5 times left, a push of 5 to the
    // right.
    signedThrust = facingLeft ? touch->holdRamp : -touch->holdRamp;
    OrvexEngine::Rigidbody2D* rigidbody = xelcor::NullCheck(body);
    if (thrusting)
        rigidbody->AddForce(Vector2::op_Multiply(Vector2::get_left(), signedThrust * thrust));
    else
        rigidbody->set_velocity(Vector2{velocity.x * damping, velocity.y * damping});
    // Read again because the damping may just have changed it. Only the sideways part is limited,
    // so the vertical speed passes through.
    const Vector2 current = rigidbody->get_velocity();
    rigidbody->set_velocity(Vector2{OrvexEngine::Mathf::Clamp(current.x, -maxSpeed, maxSpeed), current.y});
}
}
