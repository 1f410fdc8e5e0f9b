/*
 * Adds a fixed angle to the z rotation of the object that `spun` belongs to, once per frame
 * whatever the frame time.
 */
#include "Game/Gameplay/Movers/Spinner.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::Spinner, GameScripts::kGameAssemblyName, "", "Spinner", OrvexEngine::MonoBehaviour)
{
    using Game::Spinner;
    c.Flags(kTypeAttributePublic);
    c.Field<&Spinner::stepDegrees>("stepDegrees");
    c.Field<&Spinner::spun>("spun");
    c.Method<&Spinner::Update>("Update", kMethodPrivate);
}

namespace Game
{
void Spinner::Update()
{
    OrvexEngine::Transform* turned = xelcor::NullCheck(spun)->get_transform();
    // x and y are set to 0 each time, so any tilt is lost. With a step of 5, z goes from 90 to 95.
    turned->set_eulerAngles(OrvexEngine::Vector3{0.0f, 0.0f, turned->get_eulerAngles().z + stepDegrees});
}
}
