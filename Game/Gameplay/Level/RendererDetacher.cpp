/*
 * Start looks up the renderer on this object, replacing whatever the field held, and Detach relies
 * on it, so Detach needs a renderer to have been found.
 */
#include "Game/Gameplay/Level/RendererDetacher.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Transform.h"

XELCOR_DEFINE_CLASS(Game::RendererDetacher, GameScripts::kGameAssemblyName, "", "RendererDetacher", OrvexEngine::MonoBehaviour)
{
    using Game::RendererDetacher;
    c.Flags(kTypeAttributePublic);
    c.Field<&RendererDetacher::keptRenderer>("keptRenderer");
    c.Method<&RendererDetacher::Start>("Start", kMethodPrivate);
    c.Method<&RendererDetacher::Detach>("Detach");
}

namespace Game
{
void RendererDetacher::Start()
{
    keptRenderer = GetComponent<OrvexEngine::Renderer>();
}

void RendererDetacher::Detach()
{
    xelcor::NullCheck(keptRenderer)->set_enabled(false);
    // Passing true keeps the world position, rotation and scale; with false the old local values
    // would be taken as world ones and the object would jump.
    get_transform()->SetParent(nullptr, true);
}
}
