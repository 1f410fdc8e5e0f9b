/*
 * Update turns key presses into a stored direction and moves the object along it every frame. The
 * direction outlives the frame of the press, and lastKey remembers which key's release ends it.
 */
#include "Game/FrontEnd/Widgets/DebugKeyMover.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::DebugKeyMover, GameScripts::kGameAssemblyName, "", "DebugKeyMover", OrvexEngine::MonoBehaviour)
{
    using Game::DebugKeyMover;
    c.Flags(kTypeAttributePublic);
    c.Field<&DebugKeyMover::speed>("speed");
    c.Field<&DebugKeyMover::direction>("direction");
    c.Field<&DebugKeyMover::lastKey>("lastKey");
    c.Method<&DebugKeyMover::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
using OrvexEngine::Input;
using OrvexEngine::KeyCode;
using OrvexEngine::Vector3;

struct KeyDirection
{
    int32_t key;
    Vector3 direction;
};

// The key codes are the keys' lower-case letters.
constexpr KeyDirection kKeys[] = {
    {'a', Vector3{-1.0f, 0.0f, 0.0f}},
    {'d', Vector3{1.0f, 0.0f, 0.0f}},
    {'w', Vector3{0.0f, 1.0f, 0.0f}},
    {'s', Vector3{0.0f, -1.0f, 0.0f}},
};
}

void DebugKeyMover::Update()
{
    // The loop doesn't stop at a match, so when a and w go down in the same frame, w wins as the
    // later entry.
    for (const KeyDirection& entry : kKeys)
        if (Input::GetKeyDown(KeyCode(entry.key)))
        {
            lastKey = entry.key;
            direction = entry.direction;
        }
    // Releasing an earlier key changes nothing: with d held and then a pressed, letting go of d
    // keeps the object moving left.
    if (Input::GetKeyUp(KeyCode(lastKey)))
        direction = Vector3::get_zero();
    // Scaling by the frame time makes speed a rate in units per second.
    get_transform()->Translate(Vector3::op_Multiply(direction, speed * OrvexEngine::Time::get_deltaTime()));
}
}
