/*
 * Colours a canvas renderer once: Start looks up the CanvasRenderer on the object in `target`, not
 * on its own object, so that field must be filled in before Start and the object must carry one.
 */
#include "Game/Gameplay/Effects/CanvasColorSetter.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/CanvasRenderer.h"

XELCOR_DEFINE_CLASS(Game::CanvasColorSetter, GameScripts::kGameAssemblyName, "", "CanvasColorSetter", OrvexEngine::MonoBehaviour)
{
    using Game::CanvasColorSetter;
    c.Flags(kTypeAttributePublic);
    c.Field<&CanvasColorSetter::color>("color");
    c.Field<&CanvasColorSetter::target>("target");
    c.Method<&CanvasColorSetter::Start>("Start");
}

namespace Game
{
void CanvasColorSetter::Start()
{
    xelcor::NullCheck(xelcor::NullCheck(target)->GetComponent<OrvexEngine::CanvasRenderer>())->SetColor(color);
}
}
