/*
 * Draws one scale and one angle at start and applies both to the object's own transform; `target`
 * and `chosenScale` are filled in here, not read as settings.
 */
#include "Game/FrontEnd/Effects/RandomScaleRotation.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Math/Random.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::RandomScaleRotation, GameScripts::kGameAssemblyName, "", "RandomScaleRotation", OrvexEngine::MonoBehaviour)
{
    using Game::RandomScaleRotation;
    c.Flags(kTypeAttributePublic);
    c.Field<&RandomScaleRotation::minScale>("minScale");
    c.Field<&RandomScaleRotation::maxScale>("maxScale");
    c.Field<&RandomScaleRotation::target>("target");
    c.Field<&RandomScaleRotation::chosenScale>("chosenScale");
    c.Method<&RandomScaleRotation::Start>("Start", kMethodPrivate);
}

namespace Game
{
void RandomScaleRotation::Start()
{
    target = get_transform();
    const float scale = OrvexEngine::Random::Range(minScale, maxScale);
    // One draw serves x and y, so the shape keeps its proportions. The scale the object had before
    // is replaced, not multiplied.
    chosenScale = OrvexEngine::Vector3{scale, scale, 1.0f};
    target->set_localScale(chosenScale);
    target->set_eulerAngles(OrvexEngine::Vector3{0.0f, 0.0f, OrvexEngine::Random::Range(0.0f, 360.0f)});
}
}
