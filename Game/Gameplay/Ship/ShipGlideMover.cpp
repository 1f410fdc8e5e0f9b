/*
 * Moves the ship by writing its transform from the touch controller's values. Each Update turns
 * the sprite, eases the height, slides the ship sideways and then flattens z. UpdateFacing has to
 * come before MoveSideways, which reads the `facingLeft` it sets. Beside this, a coroutine begun
 * in Start measures the movement from frame to frame.
 */
#include "Game/Gameplay/Ship/ShipGlideMover.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Input/TouchInputController.h"
#include "Game/Gameplay/CoroutineWaits.h"
#include "Managed/EngineAPI/Application.h"
#include "Managed/EngineAPI/Components/Camera.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::ShipGlideMover, GameScripts::kGameAssemblyName, "", "ShipGlideMover", OrvexEngine::MonoBehaviour)
{
    using Game::ShipGlideMover;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShipGlideMover::input>("input", kState);
    c.Field<&ShipGlideMover::inputObject>("inputObject", kState);
    c.Field<&ShipGlideMover::spriteObject>("spriteObject");
    c.Field<&ShipGlideMover::facingLeft>("facingLeft", kState);
    c.Field<&ShipGlideMover::facingEuler>("facingEuler", kState);
    c.Field<&ShipGlideMover::currentEuler>("currentEuler", kState);
    c.Field<&ShipGlideMover::turnSpeed>("turnSpeed");
    c.Field<&ShipGlideMover::targetHeight>("targetHeight", kState);
    c.Field<&ShipGlideMover::climbSpeed>("climbSpeed");
    c.Field<&ShipGlideMover::speed>("speed");
    c.Field<&ShipGlideMover::heightFactor>("heightFactor");
    c.Field<&ShipGlideMover::cameraDistance>("cameraDistance", kState);
    c.Field<&ShipGlideMover::sampledVelocity>("sampledVelocity", kState);
    c.Constructor<&ShipGlideMover::_ctor>();
    c.Method<&ShipGlideMover::Start>("Start");
    c.Method<&ShipGlideMover::Update>("Update");
    c.Method<&ShipGlideMover::UpdateFacing>("UpdateFacing");
    c.Method<&ShipGlideMover::UpdateHeight>("UpdateHeight");
    c.Method<&ShipGlideMover::MoveSideways>("MoveSideways");
    c.Method<&ShipGlideMover::SampleVelocity>("SampleVelocity");
}

namespace Game
{
namespace
{
using OrvexEngine::Vector3;

constexpr float kGlideFacingLeftY = 0.0f;
constexpr float kGlideFacingRightY = -180.0f;
constexpr float kGlideSpriteRoll = 90.0f;
}

// turnSpeed and climbSpeed get no default here; while either is zero, its Lerp does not move at
// all.
void ShipGlideMover::_ctor()
{
    speed = 10.0f;
    heightFactor = 0.8f;
}

void ShipGlideMover::Start()
{
    input = TouchInputController::FindTagged(&inputObject);
    // Starting from the sprite's real angles lets the first turn begin at its present pose instead
    // of jumping.
    currentEuler = xelcor::NullCheck(spriteObject)->get_transform()->get_eulerAngles();
    OrvexEngine::Camera* camera = xelcor::NullCheck(OrvexEngine::Camera::get_main());
    cameraDistance = Vector3::Distance(get_transform()->get_position(), camera->get_transform()->get_position());
    StartCoroutine(SampleVelocity());
}

void ShipGlideMover::Update()
{
    UpdateFacing();
    UpdateHeight();
    MoveSideways();
    OrvexEngine::Transform* transform = get_transform();
    const Vector3 position = transform->get_position();
    // Pins the ship to the z = 0 plane, whatever depth it started at or the steps above left it
    // with.
    transform->set_position(Vector3{position.x, position.y, 0.0f});
}

void ShipGlideMover::UpdateFacing()
{
    facingLeft = xelcor::NullCheck(input)->onLeftHalf;
    facingEuler = Vector3{0.0f, facingLeft ? kGlideFacingLeftY : kGlideFacingRightY, kGlideSpriteRoll};
    // Covers a share of the remaining turn each frame, so it slows toward the end: at turnSpeed 5
    // and 0.02 s the share is 0.1, and y goes from 0 to -18, then to -34.2 on the way to -180. The
    // angles are kept in the field because the transform may report -18 as 342, which would send
    // the Lerp the other way round.
    currentEuler = Vector3::Lerp(currentEuler, facingEuler, OrvexEngine::Time::get_deltaTime() * turnSpeed);
    xelcor::NullCheck(spriteObject)->get_transform()->set_eulerAngles(currentEuler);
}

void ShipGlideMover::UpdateHeight()
{
    // With the default factor 0.8 a touch at y = 100 asks for height 80. Only y is eased below; x
    // and z pass through unchanged.
    targetHeight = xelcor::NullCheck(input)->touchPoint.y * heightFactor;
    OrvexEngine::Transform* transform = get_transform();
    const Vector3 position = transform->get_position();
    const float step = OrvexEngine::Time::get_deltaTime() * climbSpeed;
    transform->set_position(Vector3::Lerp(position, Vector3{position.x, targetHeight, position.z}, step));
}

void ShipGlideMover::MoveSideways()
{
    const float push = xelcor::NullCheck(input)->holdRamp * speed;
    // The move is along the left vector, so a negative push means right. A ramp of 0.5 at speed 10
    // over 0.02 s shifts the ship by 0.1.
    const float signedPush = facingLeft ? push : -push;
    get_transform()->Translate(Vector3::op_Multiply(Vector3::get_left(), signedPush * OrvexEngine::Time::get_deltaTime()));
}

System::Collections::IEnumerator* ShipGlideMover::SampleVelocity() { return Routine(RunSampleVelocity(this)); }

XELCOR_ITERATOR xelcor::Iterator ShipGlideMover::RunSampleVelocity(ShipGlideMover* mover)
{
    while (OrvexEngine::Application::get_isPlaying())
    {
        const Vector3 before = mover->get_transform()->get_position();
        // After the first pass `before` is also read at a frame's end, so the two positions lie
        // one whole frame apart, which fits the division by that frame's time.
        co_yield Waits::EndOfFrame();
        const Vector3 after = mover->get_transform()->get_position();
        mover->sampledVelocity = Vector3::op_Division(Vector3::op_Subtraction(before, after), OrvexEngine::Time::get_deltaTime());
    }
}
}
