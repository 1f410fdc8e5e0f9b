/*
 * Answers a broken shield by spawning the blast prefab at the reaction's own position and
 * rotation.
 */
#include "Game/Gameplay/Ship/ShieldBreakBlast.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::ShieldBreakBlast, GameScripts::kGameAssemblyName, "", "ShieldBreakBlast", Game::ShieldBreakReaction)
{
    using Game::ShieldBreakBlast;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShieldBreakBlast::blastPrefab>("blastPrefab");
    // The C++ method is not virtual, so this registration is what lets a call by name reach it
    // instead of the base's empty body.
    c.Virtual<&ShieldBreakBlast::OnShieldBreak>("OnShieldBreak");
}

namespace Game
{
void ShieldBreakBlast::OnShieldBreak()
{
    OrvexEngine::Transform* here = get_transform();
    PoolNamed(Names::kEffectsPool)->Spawn(blastPrefab, here->get_position(), here->get_rotation());
}
}
