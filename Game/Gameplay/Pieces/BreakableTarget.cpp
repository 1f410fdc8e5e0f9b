/*
 * Subtracts the PieceDamage of striking pieces from hitPoints and, once these reach zero, sets off
 * an explosion and hands over to the parent object. Start must run before the last hit, because it
 * finds the parent whose collider is enabled at the end.
 */
#include "Game/Gameplay/Pieces/BreakableTarget.h"

#include <string>

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameLog.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Pieces/PieceDamage.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collision.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Game::BreakableTarget, GameScripts::kGameAssemblyName, "", "BreakableTarget", OrvexEngine::MonoBehaviour)
{
    using Game::BreakableTarget;
    c.Flags(kTypeAttributePublic);
    c.Field<&BreakableTarget::parentObject>("parentObject", kFieldPublic | kFieldNotSerialized);
    c.Field<&BreakableTarget::explosionPrefab>("explosionPrefab");
    c.Field<&BreakableTarget::hitPoints>("hitPoints");
    c.Method<&BreakableTarget::Start>("Start", kMethodPrivate);
    c.Method<&BreakableTarget::OnCollisionEnter>("OnCollisionEnter", kMethodPrivate);
}

namespace Game
{
void BreakableTarget::Start()
{
    using xelcor::NullCheck;
    // The target must have a parent and a SphereCollider of its own. With a parent x scale of 2
    // and a radius of 0.5, the new radius is 2 * 0.5 + 0.5 = 1.5.
    OrvexEngine::Transform* parent = NullCheck(get_transform()->get_parent());
    parentObject = parent->get_gameObject();
    OrvexEngine::SphereCollider* sphere = NullCheck(GetComponent<OrvexEngine::SphereCollider>());
    sphere->set_radius(parent->get_localScale().x * 0.5f + sphere->get_radius());
}

void BreakableTarget::OnCollisionEnter(OrvexEngine::Collision* collision)
{
    using xelcor::NullCheck;
    OrvexEngine::GameObject* striker = NullCheck(collision)->get_gameObject();
    // The tag test comes first because other objects need not carry a PieceDamage; a tagged piece
    // without one fails the null check below.
    if (!striker->get_transform()->CompareTag(System::String::FromUtf8(Names::kPieceTag)))
        return;
    hitPoints -= float(NullCheck(striker->GetComponent<PieceDamage>())->damage);
    LogInfo(Names::kTargetHitLog + std::to_string(hitPoints));
    // Exactly zero counts as broken. With 5 hit points and pieces of damage 3, the first hit
    // leaves 2 and the second leaves -1, which goes on to the explosion.
    if (hitPoints > 0.0f)
        return;
    auto* explosion = xelcor::CastClass<OrvexEngine::GameObject>(OrvexEngine::Object::Instantiate(NullCheck(explosionPrefab)));
    NullCheck(explosion->GetComponent<OrvexEngine::AudioSource>())->Play();
    NullCheck(NullCheck(parentObject)->GetComponent<OrvexEngine::Collider>())->set_enabled(true);
    OrvexEngine::Object::Destroy(get_gameObject());
}
}
