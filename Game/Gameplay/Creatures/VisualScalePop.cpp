/*
 * Both methods overwrite the local scale with a stored vector instead of multiplying the current
 * one, so repeating a call changes nothing more and a Refresh after any number of Change calls
 * restores the normal size exactly.
 */
#include "Game/Gameplay/Creatures/VisualScalePop.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::VisualScalePop, GameScripts::kGameAssemblyName, "", "VisualScalePop", OrvexEngine::MonoBehaviour)
{
    using Game::VisualScalePop;
    c.Flags(kTypeAttributePublic);
    c.Field<&VisualScalePop::normalScale>("normalScale");
    c.Field<&VisualScalePop::popScale>("popScale");
    c.Method<&VisualScalePop::Refresh>("Refresh");
    c.Method<&VisualScalePop::Change>("Change");
}

namespace Game
{
void VisualScalePop::Refresh() { get_transform()->set_localScale(normalScale); }

void VisualScalePop::Change() { get_transform()->set_localScale(popScale); }
}
