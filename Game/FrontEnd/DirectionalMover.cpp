/*
 * Turns key presses into a direction, then moves the object by it. Update steers before it moves,
 * so a key counts in the frame it goes down. The direction stays until another key goes down, a
 * script sets it or the last key goes up.
 */
#include "Game/FrontEnd/DirectionalMover.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::DirectionalMover, GameScripts::kGameAssemblyName, "", "DirectionalMover", OrvexEngine::MonoBehaviour)
{
    using Game::DirectionalMover;
    c.Flags(kTypeAttributePublic);
    c.Field<&DirectionalMover::speed>("speed");
    c.Field<&DirectionalMover::direction>("direction");
    c.Field<&DirectionalMover::lastKey>("lastKey");
    c.Method<&DirectionalMover::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Input;
using OrvexEngine::KeyCode;
using OrvexEngine::Vector3;

struct SteeringKey
{
    int32_t code;
    Vector3 direction;
};

// In the order they are read: a later key down in the same frame wins.
const SteeringKey kSteeringKeys[] = {
    {97, Vector3::get_left()},
    {100, Vector3::get_right()},
    {119, Vector3::get_up()},
    {115, Vector3::get_down()},
};
}

void DirectionalMover::Update()
{
    SteerByKeys();
    // Scaling by the frame time makes `speed` a rate per second: 3 over a 0.02 s frame moves 0.06.
    get_transform()->Translate(Vector3::op_Multiply(Vector3::op_Multiply(direction, speed), OrvexEngine::Time::get_deltaTime()));
}

void DirectionalMover::SteerByKeys()
{
    for (const SteeringKey& key : kSteeringKeys)
    {
        if (!Input::GetKeyDown(KeyCode(key.code)))
            continue;
        lastKey = key.code;
        direction = key.direction;
    }
    // With a pressed and then w, letting a go changes nothing, and letting w go stops the object
    // even if a is still held.
    if (Input::GetKeyUp(KeyCode(lastKey)))
        direction = Vector3::get_zero();
}
}
