/*
 * Shifts a game object back and forth along the world's x axis, choosing the direction from a
 * count of past updates.
 */
#include "Tests/PlayerScene/Scripts/Drifter.h"

#include "Managed/EngineAPI/Transform.h"
#include "Tests/PlayerScene/Scripts/PlayerSceneAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(PlayerSceneScripts::Drifter, PlayerSceneScripts::kAssemblyName, "PlayerSceneScripts", "Drifter",
                    OrvexEngine::MonoBehaviour)
{
    using PlayerSceneScripts::Drifter;
    c.Flags(kTypeAttributePublic);
    c.Field<&Drifter::m_Frames>("m_Frames", kFieldPrivate);
    c.Method<&Drifter::Update>("Update");
}

namespace PlayerSceneScripts
{
void Drifter::Update()
{
    // Integer division numbers the legs: counts 0 to 74 give leg 0, outward, and 75 to 149 leg 1,
    // back.
    const bool outward = (m_Frames / kStepsPerLeg) % 2 == 0;
    ++m_Frames;
    get_transform()->Translate(OrvexEngine::Vector3{outward ? kStep : -kStep, 0.0f, 0.0f}, OrvexEngine::Space::World);
}
}
