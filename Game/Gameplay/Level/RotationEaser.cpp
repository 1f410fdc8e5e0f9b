/*
 * Turns the reference object, not this one, by a freshly computed step in every Update;
 * targetValue is rewritten each frame, so a value set from outside does not last.
 */
#include "Game/Gameplay/Level/RotationEaser.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Math/Mathf.h"
#include "Managed/EngineAPI/Time.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::RotationEaser, GameScripts::kGameAssemblyName, "", "RotationEaser", OrvexEngine::MonoBehaviour)
{
    using Game::RotationEaser;
    c.Flags(kTypeAttributePublic);
    c.Field<&RotationEaser::easeSpeed>("easeSpeed");
    c.Field<&RotationEaser::useFixedTarget>("useFixedTarget");
    c.Field<&RotationEaser::reference>("reference");
    c.Field<&RotationEaser::targetValue>("targetValue");
    c.Method<&RotationEaser::Update>("Update", kMethodPrivate);
}

namespace Game
{
namespace
{
constexpr float kFixedTarget = 10.0f;
}

void RotationEaser::Update()
{
    OrvexEngine::Transform* turned = xelcor::NullCheck(reference)->get_transform();
    // This is the quaternion's z component, between -1 and 1, and not an angle in degrees.
    const float current = turned->get_rotation().z;
    targetValue = useFixedTarget ? kFixedTarget : current;
    // Without the fixed target both ends are equal and the step is current, whatever easeSpeed is.
    // With it, a current of 0, a frame of 0.02 s and a speed of 5 give a step of 1.
    const float step = OrvexEngine::Mathf::Lerp(current, targetValue, OrvexEngine::Time::get_deltaTime() * easeSpeed);
    // Rotate adds the step, in degrees, to the present rotation.
    turned->Rotate(0.0f, 0.0f, step);
}
}
