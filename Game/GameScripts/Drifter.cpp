/*
 * Moves its object back and forth along world x by a fixed step per Update, using a frame counter
 * to choose the direction.
 */
#include "Game/GameScripts/Drifter.h"

#include "Managed/EngineAPI/Transform.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(GameScripts::Drifter, GameScripts::kGameAssemblyName, "GameScripts", "Drifter",
                    OrvexEngine::MonoBehaviour)
{
    using GameScripts::Drifter;
    c.Flags(kTypeAttributePublic);
    c.Field<&Drifter::m_Frames>("m_Frames", kFieldPrivate);
    c.Method<&Drifter::Update>("Update");
}

namespace GameScripts
{
void Drifter::Update()
{
    // Whole-number division gives the leg and its parity the direction. If kStepsPerLeg were 60,
    // counts 0 to 59 would go out and 60 to 119 back, ending where they began. The count is read
    // before it is raised, so the first leg has its full length.
    const bool outward = (m_Frames / kStepsPerLeg) % 2 == 0;
    ++m_Frames;
    get_transform()->Translate(OrvexEngine::Vector3{outward ? kStep : -kStep, 0.0f, 0.0f}, OrvexEngine::Space::World);
}
}
