/*
 * Both physics callbacks follow one path: note the other object, sort it by layer, then pass
 * damage to the DamageReceiver on the same object and draw an impact effect from the effects pool.
 * Solid contacts cost a fixed amount, while a trigger takes its cost from the projectile itself.
 * Start looks the receiver up early, and Receiver repeats the lookup when a hit arrives before
 * that.
 */
#include "Game/Gameplay/Hazards/HazardHitHandler.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Hazards/DamageReceiver.h"
#include "Game/Gameplay/Ship/PlayerProjectile.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision2D.h"
#include "Managed/EngineAPI/Components/ContactPoint.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::HazardHitHandler, GameScripts::kGameAssemblyName, "", "HazardHitHandler", OrvexEngine::MonoBehaviour)
{
    using Game::HazardHitHandler;
    c.Flags(kTypeAttributePublic);
    c.Field<&HazardHitHandler::lastCollisionObject>("lastCollisionObject");
    c.Field<&HazardHitHandler::lastTriggerObject>("lastTriggerObject");
    c.Field<&HazardHitHandler::receiver>("receiver");
    c.Field<&HazardHitHandler::hitEffect>("hitEffect");
    c.Method<&HazardHitHandler::Start>("Start", kMethodPrivate);
    c.Method<&HazardHitHandler::OnCollisionEnter2D>("OnCollisionEnter2D", kMethodPrivate);
    c.Method<&HazardHitHandler::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
using xelcor::NullCheck;

void HazardHitHandler::Start()
{
    receiver = GetComponent<DamageReceiver>();
}

void HazardHitHandler::OnCollisionEnter2D(OrvexEngine::Collision2D* collision)
{
    OrvexEngine::GameObject* other = NullCheck(collision)->get_gameObject();
    // Noted before the layer test, so the field also holds objects that do no damage.
    lastCollisionObject = other;
    const int32_t layer = NullCheck(other)->get_layer();
    if (layer == Names::kPlayerShotLayer || layer == Names::kCreatureShotLayer)
    {
        Receiver()->TakeDamage(1);
        // The first contact stands for the whole collision; its point is two-dimensional, so the
        // effect is put at z 0.
        const OrvexEngine::Vector2 point = NullCheck(collision->get_contacts())->Get(0).get_point();
        SpawnHitEffect(OrvexEngine::Vector3{point.x, point.y, 0.0f});
        // The layer decides the damage, the tag decides the return to the pool: a shot without the
        // tag still hurts but is not despawned here. The return comes after the last use of the
        // shot.
        if (other->get_transform()->CompareTag(System::String::FromUtf8(Names::kShotTag)))
            PoolNamed(Names::kShotPool)->Despawn(other->get_transform());
    }
    if (layer == Names::kContactHazardLayer)
        Receiver()->TakeDamage(1);
}

void HazardHitHandler::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* shot = NullCheck(other)->get_gameObject();
    lastTriggerObject = shot;
    if (shot->get_layer() != Names::kPlayerShotLayer)
        return;
    SpawnHitEffect(shot->get_transform()->get_position());
    // A shot on the player's layer must carry a PlayerProjectile; without one the check below
    // stops the hit before any damage, though the effect has already been spawned.
    auto* projectile = OrvexEngine::GameObject::GetComponent<PlayerProjectile>(shot);
    Receiver()->TakeDamage(NullCheck(projectile)->power);
}

DamageReceiver* HazardHitHandler::Receiver()
{
    if (!OrvexEngine::Object::op_Implicit(receiver))
        receiver = GetComponent<DamageReceiver>();
    return NullCheck(receiver);
}

void HazardHitHandler::SpawnHitEffect(OrvexEngine::Vector3 at)
{
    // The effect keeps its prefab's rotation, whichever way the shot was flying.
    OrvexEngine::Transform* effect = NullCheck(hitEffect);
    PoolNamed(Names::kEffectsPool)->Spawn(effect, at, effect->get_rotation());
}
}
