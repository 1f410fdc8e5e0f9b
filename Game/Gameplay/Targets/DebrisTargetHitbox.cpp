/*
 * Feeds a debris target's hits from the physics callbacks into DebrisTarget::TakeDamage, which
 * does the debris, shield and health work. Start must run first, as it finds the target both
 * handlers use. The collision handler deals fixed damage and the trigger handler reads it from the
 * shot.
 */
#include "Game/Gameplay/Targets/DebrisTargetHitbox.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Game/Gameplay/Targets/DebrisTarget.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DebrisTargetHitbox, GameScripts::kGameAssemblyName, "", "DebrisTargetHitbox", OrvexEngine::MonoBehaviour)
{
    using Game::DebrisTargetHitbox;
    c.Flags(kTypeAttributePublic);
    c.Field<&DebrisTargetHitbox::target>("target");
    c.Field<&DebrisTargetHitbox::lastHit>("lastHit");
    c.Method<&DebrisTargetHitbox::Start>("Start", kMethodPrivate);
    c.Method<&DebrisTargetHitbox::OnCollisionEnter2D>("OnCollisionEnter2D", kMethodPrivate);
    c.Method<&DebrisTargetHitbox::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
void DebrisTargetHitbox::Start()
{
    // The lookup is on this object, so the hitbox and its target must be components of the same
    // one.
    target = GetComponent<DebrisTarget>();
}

void DebrisTargetHitbox::OnCollisionEnter2D(OrvexEngine::Collision2D* collision)
{
    OrvexEngine::GameObject* other = xelcor::NullCheck(xelcor::NullCheck(collision)->get_gameObject());
    // Noted before the layer test, so it may name an object that did no damage; triggers leave it
    // unchanged.
    lastHit = other;
    const int32_t layer = other->get_layer();
    if (layer == Names::kPlayerShotLayer)
    {
        // One point throws ceil(10 × 1) = 10 debris pieces before the shield or health is touched.
        xelcor::NullCheck(target)->TakeDamage(1.0f);
        PoolNamed(Names::kShotPool)->Despawn(other->get_transform());
    }
    if (layer == Names::kContactHazardLayer)
        xelcor::NullCheck(target)->TakeDamage(1.0f);
}

void DebrisTargetHitbox::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* shot = xelcor::NullCheck(other)->get_gameObject();
    // Leaving here keeps the projectile lookup to objects on the shot layer, where a
    // PlayerProjectile is required.
    if (shot->get_layer() != Names::kPlayerShotLayer)
        return;
    auto* projectile = xelcor::NullCheck(OrvexEngine::GameObject::GetComponent<PlayerProjectile>(shot));
    // A shot of power 2 throws 20 pieces, and stays in play as far as this handler goes.
    xelcor::NullCheck(target)->TakeDamage(float(projectile->power));
}
}
