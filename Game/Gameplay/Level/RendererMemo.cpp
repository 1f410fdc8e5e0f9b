/*
 * Fills two fields once, in Start, from the reference set in the scene and from the object's own
 * components.
 */
#include "Game/Gameplay/Level/RendererMemo.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Renderer.h"

XELCOR_DEFINE_CLASS(Game::RendererMemo, GameScripts::kGameAssemblyName, "", "RendererMemo", OrvexEngine::MonoBehaviour)
{
    using Game::RendererMemo;
    c.Flags(kTypeAttributePublic);
    c.Field<&RendererMemo::keptReference>("keptReference");
    c.Field<&RendererMemo::keptReferenceCopy>("keptReferenceCopy");
    c.Field<&RendererMemo::keptRenderer>("keptRenderer");
    c.Method<&RendererMemo::Start>("Start", kMethodPrivate);
}

namespace Game
{
void RendererMemo::Start()
{
    // Only the pointer is copied: both fields name the same object, and a later change of
    // keptReference leaves the copy as it was.
    keptReferenceCopy = keptReference;
    keptRenderer = GetComponent<OrvexEngine::Renderer>();
}
}
