/*
 * Turns trigger contacts into single-point hits on a DriftingTarget. Damage is decided by the
 * other object's tag and its return to the pool by its layer, two separate tests. `target` is not
 * looked up here and must be assigned beforehand.
 */
#include "Game/Gameplay/Targets/DriftingTargetHitbox.h"

#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Targets/DriftingTarget.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::DriftingTargetHitbox, GameScripts::kGameAssemblyName, "", "DriftingTargetHitbox", OrvexEngine::MonoBehaviour)
{
    using Game::DriftingTargetHitbox;
    c.Flags(kTypeAttributePublic);
    c.Field<&DriftingTargetHitbox::target>("target");
    c.Method<&DriftingTargetHitbox::OnTriggerEnter2D>("OnTriggerEnter2D", kMethodPrivate);
}

namespace Game
{
void DriftingTargetHitbox::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    OrvexEngine::GameObject* shot = xelcor::NullCheck(other)->get_gameObject();
    if (!shot->get_transform()->CompareTag(System::String::FromUtf8(Names::kPlayerShotTag)))
        return;
    // A target with no points left is spared the call.
    if (xelcor::NullCheck(target)->hitPoints > 0)
        target->TakeDamage(1);
    // Reached even when no damage was dealt, so a pooled shot still goes back; a tagged shot on
    // another layer is left alone.
    if (shot->get_layer() == Names::kCreatureShotLayer)
        PoolNamed(Names::kShotPool)->Despawn(shot->get_transform());
}
}
