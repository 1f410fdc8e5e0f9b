/*
 * Eases three Euler angles toward `targetEuler` and writes the result to the transform in every
 * frame. The keys only change the target, and the constructor already gives it 45 degrees about y,
 * so the object can turn before any key is pressed.
 */
#include "Game/Gameplay/Movers/KeyTurn.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Movers/TestMoverKeys.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::KeyTurn, GameScripts::kGameAssemblyName, "", "KeyTurn", OrvexEngine::MonoBehaviour)
{
    using Game::KeyTurn;
    c.Flags(kTypeAttributePublic);
    c.Field<&KeyTurn::targetEuler>("targetEuler");
    c.Field<&KeyTurn::currentEuler>("currentEuler", kFieldPublic | kFieldNotSerialized);
    c.Constructor<&KeyTurn::_ctor>();
    c.Method<&KeyTurn::Start>("Start", kMethodPrivate);
    c.Method<&KeyTurn::Update>("Update", kMethodPrivate);
}

namespace Game
{
// The angles are read from the transform only here; Update then works from its own copy, since a
// rotation can read back as different but equal Euler angles.
void KeyTurn::Start() { currentEuler = get_transform()->get_eulerAngles(); }

void KeyTurn::Update()
{
    using OrvexEngine::Mathf;
    if (OrvexEngine::Input::GetKeyDown(TestMoverKeys::kFirst))
        targetEuler = OrvexEngine::Vector3{0.0f, -90.0f, 0.0f};
    if (OrvexEngine::Input::GetKeyDown(TestMoverKeys::kSecond))
        targetEuler = OrvexEngine::Vector3{0.0f, 90.0f, 0.0f};
    // The bare frame time serves as the factor, a rate of 1 per second: 0.02 s closes 2% of the
    // gap.
    const float factor = OrvexEngine::Time::get_deltaTime();
    // From 350 toward 90 the shorter way is up by 100 degrees, so a factor of 0.02 gives 352,
    // where a plain lerp would go down to 344.8.
    currentEuler = OrvexEngine::Vector3{Mathf::LerpAngle(currentEuler.x, targetEuler.x, factor),
                                        Mathf::LerpAngle(currentEuler.y, targetEuler.y, factor),
                                        Mathf::LerpAngle(currentEuler.z, targetEuler.z, factor)};
    get_transform()->set_eulerAngles(currentEuler);
}
}
