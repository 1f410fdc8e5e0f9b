/*
 * Eases an object toward a stored `target` in every frame; a key press only replaces that target,
 * so the slide goes on after the key is released.
 */
#include "Game/Gameplay/Movers/KeySlide.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Movers/TestMoverKeys.h"
#include "Managed/EngineAPI/Input.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::KeySlide, GameScripts::kGameAssemblyName, "", "KeySlide", OrvexEngine::MonoBehaviour)
{
    using Game::KeySlide;
    c.Flags(kTypeAttributePublic);
    c.Field<&KeySlide::target>("target", kFieldPublic | kFieldNotSerialized);
    c.Field<&KeySlide::slideSpeed>("slideSpeed");
    c.Constructor<&KeySlide::_ctor>();
    c.Method<&KeySlide::Start>("Start", kMethodPrivate);
    c.Method<&KeySlide::Update>("Update", kMethodPrivate);
}

namespace Game
{
// Without this the object would set off for whatever `target` held before any key was pressed.
void KeySlide::Start() { target = get_transform()->get_position(); }

void KeySlide::Update()
{
    if (OrvexEngine::Input::GetKeyDown(TestMoverKeys::kFirst))
        target = OrvexEngine::Vector3{-5.0f, 0.0f, 0.0f};
    // Tested second, so it wins if both keys go down in one frame. Either target also brings y and
    // z to 0.
    if (OrvexEngine::Input::GetKeyDown(TestMoverKeys::kSecond))
        target = OrvexEngine::Vector3{5.0f, 0.0f, 0.0f};
    OrvexEngine::Transform* own = get_transform();
    // With a speed of 10 and a frame of 0.02 s, a fifth of the gap closes per frame: 0 to 1 to 1.8
    // on the way to 5.
    own->set_position(OrvexEngine::Vector3::Lerp(own->get_position(), target, OrvexEngine::Time::get_deltaTime() * slideSpeed));
}
}
