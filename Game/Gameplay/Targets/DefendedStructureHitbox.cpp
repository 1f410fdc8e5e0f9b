/*
 * Passes creature shots on to DefendedStructure::TakeDamage. There is no Start lookup: `structure`
 * must be assigned from outside before a shot lands.
 */
#include "Game/Gameplay/Targets/DefendedStructureHitbox.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Targets/DefendedStructure.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DefendedStructureHitbox, GameScripts::kGameAssemblyName, "", "DefendedStructureHitbox", OrvexEngine::MonoBehaviour)
{
    using Game::DefendedStructureHitbox;
    c.Flags(kTypeAttributePublic);
    c.Field<&DefendedStructureHitbox::structure>("structure");
    c.Method<&DefendedStructureHitbox::OnCollisionEnter2D>("OnCollisionEnter2D", kMethodPrivate);
}

namespace Game
{
void DefendedStructureHitbox::OnCollisionEnter2D(OrvexEngine::Collision2D* collision)
{
    OrvexEngine::GameObject* other = xelcor::NullCheck(xelcor::NullCheck(collision)->get_gameObject());
    // Filtering first means contacts on other layers need no structure and are never despawned.
    if (other->get_layer() != Names::kCreatureShotLayer)
        return;
    // This is the amount before the damage factor: with a factor of 2 the structure loses 2 from
    // its shield or health.
    xelcor::NullCheck(structure)->TakeDamage(1.0f);
    PoolNamed(Names::kShotPool)->Despawn(other->get_transform());
}
}
