/*
 * Registers a component that switches one sprite between two stored colours; each call replaces
 * the whole colour, alpha included, so no earlier tint has to be remembered or undone.
 */
#include "Game/Gameplay/Creatures/VisualTint.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::VisualTint, GameScripts::kGameAssemblyName, "", "VisualTint", OrvexEngine::MonoBehaviour)
{
    using Game::VisualTint;
    c.Flags(kTypeAttributePublic);
    c.Field<&VisualTint::sprite>("sprite");
    c.Field<&VisualTint::normalColor>("normalColor");
    c.Field<&VisualTint::changedColor>("changedColor");
    c.Method<&VisualTint::Refresh>("Refresh");
    c.Method<&VisualTint::Change>("Change");
}

namespace Game
{
// Nothing in this class fills sprite, so both methods check the reference before using it.
void VisualTint::Refresh() { xelcor::NullCheck(sprite)->set_color(normalColor); }

void VisualTint::Change() { xelcor::NullCheck(sprite)->set_color(changedColor); }
}
