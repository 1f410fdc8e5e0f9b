/*
 * Rotates the object a little each frame about its local z vector, scaling the step by frame time
 * so that the turning rate stays the same at different frame rates.
 */
#include "Game/FrontEnd/Effects/Spinner.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::Effects::Spinner, GameScripts::kGameAssemblyName, "Effects", "Spinner", OrvexEngine::MonoBehaviour)
{
    using Game::Effects::Spinner;
    c.Flags(kTypeAttributePublic);
    c.Field<&Spinner::degreesPerSecond>("degreesPerSecond");
    c.Field<&Spinner::direction>("direction");
    c.Method<&Spinner::Update>("Update", kMethodPrivate);
}

namespace Game::Effects
{
void Spinner::Update()
{
    const OrvexEngine::Vector3 axis{0.0f, 0.0f, float(direction)};
    // At 90 degrees per second, a 0.02 s frame turns it 1.8 degrees.
    get_transform()->Rotate(axis, degreesPerSecond * OrvexEngine::Time::get_deltaTime());
}
}
