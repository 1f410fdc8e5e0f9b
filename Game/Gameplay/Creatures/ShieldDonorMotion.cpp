/*
 * Keeps the donor's stock of charges and, tied to it, the size of its body. Start records the
 * prefab's count, and each GiveShield spends one charge until the last one sends the root back to
 * its pool. Restock puts the count back, so both it and Start reach Configure with full charges.
 */
#include "Game/Gameplay/Creatures/ShieldDonorMotion.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureDeathRelay.h"
#include "Game/Gameplay/Creatures/CreatureVisibleBody.h"
#include "Game/Gameplay/Creatures/ShieldHolder.h"
#include "Game/Gameplay/Creatures/ShieldSticker.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/GamePools.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShieldDonorMotion, GameScripts::kGameAssemblyName, "", "ShieldDonorMotion", Game::CreatureMotionBase)
{
    using Game::ShieldDonorMotion;
    // These fields are worked out at run time and not saved with the prefab, unlike stickerPrefab
    // and charges.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShieldDonorMotion::stickerPrefab>("stickerPrefab");
    c.Field<&ShieldDonorMotion::charges>("charges");
    c.Field<&ShieldDonorMotion::shrinkStep>("shrinkStep", kState);
    c.Field<&ShieldDonorMotion::visual>("visual", kState);
    c.Field<&ShieldDonorMotion::fullCharges>("fullCharges", kState);
    c.Method<&ShieldDonorMotion::Start>("Start", kMethodFamily);
    c.Virtual<&ShieldDonorMotion::Configure>("Configure");
    // Registered under the same constant that ShieldDonorHit calls it by, so the two names stay
    // equal.
    c.Method<&ShieldDonorMotion::GiveShield>(Game::Names::kGiveShieldMessage);
    c.Method<&ShieldDonorMotion::Restock>("Restock");
}

namespace Game
{
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using xelcor::NullCheck;

void ShieldDonorMotion::Start()
{
    root = NullCheck(get_transform()->get_parent())->get_gameObject();
    visual = VisibleBodyOf(this)->get_transform();
    // Has to be taken before any charge is spent, because Restock copies it back.
    fullCharges = charges;
    xelcor::CallVirtual<&CreatureMotionBase::Configure>(static_cast<CreatureMotionBase*>(this));
}

void ShieldDonorMotion::Configure()
{
    NullCheck(visual)->set_localScale(Vector3::get_one());
    // Half the body's size spread over the charges: with 4 charges the step is 1 / 8 = 0.125, and
    // four gifts bring the scale from 1 down to 0.5. The count is the divisor, so it must not be
    // zero.
    shrinkStep = visual->get_localScale().x / (2.0f * float(charges));
}

void ShieldDonorMotion::Restock()
{
    // The pool's first hand-out comes before Start, which takes the charges and sizes the body.
    if (!OrvexEngine::Object::op_Implicit(visual))
        return;
    charges = fullCharges;
    xelcor::CallVirtual<&CreatureMotionBase::Configure>(static_cast<CreatureMotionBase*>(this));
}

void ShieldDonorMotion::GiveShield(OrvexEngine::GameObject* creature)
{
    Transform* own = get_transform();
    Transform* spawned = PoolNamed(Names::kStickerPool)->Spawn(stickerPrefab, own->get_position(), own->get_rotation());
    Transform* receiverTransform = NullCheck(creature)->get_transform();
    NullCheck(spawned)->SetParent(receiverTransform);
    // The shield and the hit count both use the charges before this gift is taken off: a donor
    // with 3 gives shield 3 and 6 hits, then 2 and 4, then 1 and 2, and leaves.
    NullCheck(receiverTransform->GetComponent<HealthRecord>())->shield = float(charges);
    auto* sticker = NullCheck(spawned->GetComponent<ShieldSticker>());
    // The creature needs a ShieldHolder as well as a HealthRecord, though the trigger tested only
    // for the record.
    NullCheck(receiverTransform->GetComponent<ShieldHolder>())->TakeSticker(sticker);
    sticker->creature = creature;
    StartRoutineByName(sticker, Names::kStickerAttachRoutine);
    sticker->SetHitCount(float(charges) * 2.0f);
    charges -= 1;
    Shrink();
    if (charges <= 0)
        Leave();
}

void ShieldDonorMotion::Shrink()
{
    const Vector3 scale = NullCheck(visual)->get_localScale();
    visual->set_localScale(Vector3{scale.x - shrinkStep, scale.y - shrinkStep, scale.z - shrinkStep});
}

void ShieldDonorMotion::Leave()
{
    NullCheck(GetComponent<CreatureDeathRelay>())->Unregister();
    // The script sits on a child object, so the root is despawned to take the whole creature away.
    PoolNamed(Names::kCreaturePool)->Despawn(NullCheck(root)->get_transform());
}
}
