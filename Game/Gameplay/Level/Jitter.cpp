/*
 * Start fixes the target and the origin and sets a repeating call going, and Jump then places the
 * object afresh each time.
 */
#include "Game/Gameplay/Level/Jitter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Game::Jitter, GameScripts::kGameAssemblyName, "", "Jitter", OrvexEngine::MonoBehaviour)
{
    using Game::Jitter;
    c.Flags(kTypeAttributePublic);
    c.Field<&Jitter::target>("target");
    c.Field<&Jitter::origin>("origin");
    c.Field<&Jitter::period>("period");
    c.Field<&Jitter::amount>("amount");
    c.Method<&Jitter::Start>("Start", kMethodPrivate);
    c.Method<&Jitter::Jump>(Jitter::kJumpMethod);
}

namespace Game
{
void Jitter::Start()
{
    target = get_transform();
    // The origin is the parent's, not the place the object was given, so the first jump gives that
    // place up.
    origin = OrvexEngine::Vector3::get_zero();
    InvokeRepeating(System::String::FromUtf8(kJumpMethod), 0.0f, period);
}

void Jitter::Jump()
{
    using OrvexEngine::Random;
    // With an amount of 0.2, x and y each land between 0 and 0.2, while z becomes 0.
    xelcor::NullCheck(target)->set_localPosition(OrvexEngine::Vector3{Random::Range(origin.x, amount), Random::Range(origin.y, amount), 0.0f});
}
}
