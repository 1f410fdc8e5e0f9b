/*
 * Registers the common base of the shield-break reactions, with OnShieldBreak as a virtual that a
 * derived reaction can replace.
 */
#include "Game/Gameplay/Ship/ShieldBreakReaction.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ShieldBreakReaction, GameScripts::kGameAssemblyName, "", "ShieldBreakReaction", OrvexEngine::MonoBehaviour)
{
    using Game::ShieldBreakReaction;
    c.Flags(kTypeAttributePublic);
    c.Virtual<&ShieldBreakReaction::OnShieldBreak>("OnShieldBreak");
}
