/*
 * Each frame reads the target's z angle, adds the step and writes the whole orientation back, so
 * the target itself holds the running angle.
 */
#include "Game/Gameplay/Movers/ZSpinner.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ZSpinner, GameScripts::kGameAssemblyName, "", "ZSpinner", OrvexEngine::MonoBehaviour)
{
    using Game::ZSpinner;
    c.Flags(kTypeAttributePublic);
    c.Field<&ZSpinner::target>("target");
    c.Field<&ZSpinner::stepDegrees>("stepDegrees");
    c.Method<&ZSpinner::Update>("Update", kMethodPrivate);
}

namespace Game
{
void ZSpinner::Update()
{
    OrvexEngine::Transform* spun = xelcor::NullCheck(target);
    // With a step of 2, 60 frames add 120 degrees; a negative step turns the other way.
    spun->set_eulerAngles(OrvexEngine::Vector3{0.0f, 0.0f, spun->get_eulerAngles().z + stepDegrees});
}
}
