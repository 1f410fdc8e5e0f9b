/*
 * Passes hits from a 2D trigger on to a DestructibleWithBar held in `target`, so the collider and
 * the object that takes the damage can be separate. It keeps no state of its own, and only objects
 * on the player shot layer get through.
 */
#include "Game/Gameplay/Scenery/DestructibleHitbox.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Scenery/DestructibleWithBar.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DestructibleHitbox, GameScripts::kGameAssemblyName, "", "DestructibleHitbox", OrvexEngine::MonoBehaviour)
{
    using Game::DestructibleHitbox;
    c.Flags(kTypeAttributePublic);
    c.Field<&DestructibleHitbox::target>("target");
    c.Method<&DestructibleHitbox::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
void DestructibleHitbox::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* touching = xelcor::NullCheck(other)->get_gameObject();
    if (touching->get_layer() != Names::kPlayerShotLayer)
        return;
    // The layer test comes first because a PlayerProjectile is required from here on; other
    // colliders need not have one.
    auto* shot = xelcor::NullCheck(OrvexEngine::GameObject::GetComponent<PlayerProjectile>(touching));
    // A plain shot's power is 0: it still lands a hit of one.
    const float amount = shot->power > 1 ? float(shot->power) : 1.0f;
    // A power of 3 arrives as 3.0, while 1 and anything below arrive as 1.0.
    xelcor::NullCheck(target)->TakeHit(shot->powered, amount);
}
}
