/*
 * Turns trigger events into calls on the donor's motion. A body that enters is first tested for a
 * shield gift, which goes by name to ShieldDonorMotion::GiveShield, and then for being a player
 * shot, whose position goes to ReactToThreat. A leaving target clears the contact state, and a
 * pool hand-out restocks the donor.
 */
#include "Game/Gameplay/Creatures/ShieldDonorHit.h"

#include "Game/FrontEnd/NamedRoutines.h"
#include "Game/GameScripts/GameAssembly.h"
#include "Game/Gameplay/Creatures/CreatureMotionBase.h"
#include "Game/Gameplay/Creatures/ShieldDonorMotion.h"
#include "Game/Gameplay/GameNames.h"
#include "Game/Gameplay/Level/HealthRecord.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(Game::ShieldDonorHit, GameScripts::kGameAssemblyName, "", "ShieldDonorHit", Game::CreatureHitBase)
{
    using Game::ShieldDonorHit;
    c.Flags(kTypeAttributePublic);
    c.Field<&ShieldDonorHit::donor>("donor", kFieldPublic | kFieldNotSerialized);
    c.Method<&ShieldDonorHit::Start>("Start", kMethodFamily);
    c.Virtual<&ShieldDonorHit::OnSpawned>("OnSpawned");
    c.Virtual<&ShieldDonorHit::OnTriggerEnter2D>("OnTriggerEnter2D");
    c.Virtual<&ShieldDonorHit::OnTriggerExit2D>("OnTriggerExit2D");
}

namespace Game
{
using System::String;
using xelcor::NullCheck;

void ShieldDonorHit::Start()
{
    CreatureHitBase::Start();
    donor = GetComponent<ShieldDonorMotion>();
}

// Looks the motion up afresh, since donor is filled only by Start and the pool's first hand-out
// comes before that.
void ShieldDonorHit::OnSpawned() { NullCheck(GetComponent<ShieldDonorMotion>())->Restock(); }

bool ShieldDonorHit::TakesAShield(OrvexEngine::Collider2D* other)
{
    // The tag test comes first, so donor is checked and read only for creatures.
    if (!other->CompareTag(String::FromUtf8(Names::kCreatureTag)) || NullCheck(donor)->charges <= 0)
        return false;
    // A creature-tagged part without a record has no shield to take.
    HealthRecord* record = other->GetComponent<HealthRecord>();
    // GiveShield leaves the record with a shield of at least 1, so a creature that comes back with
    // some of it left is refused, while one worn down to 0 can get another.
    return OrvexEngine::Object::op_Implicit(record) && !record->shielded && record->shield <= 0.0f;
}

void ShieldDonorHit::OnTriggerEnter2D(OrvexEngine::Collider2D* other)
{
    if (TakesAShield(NullCheck(other)))
        CallByName(donor, Names::kGiveShieldMessage, other->get_gameObject());
    if (other->CompareTag(String::FromUtf8(Names::kPlayerShotTag)))
        xelcor::CallVirtual<&CreatureMotionBase::ReactToThreat>(NullCheck(motion), other->get_transform()->get_position());
}

void ShieldDonorHit::OnTriggerExit2D(OrvexEngine::Collider2D* other)
{
    // Either target tag ends the contact; other bodies leaving, such as shots, change nothing.
    if (!NullCheck(other)->CompareTag(String::FromUtf8(Names::kShipTag)) && !other->CompareTag(String::FromUtf8(Names::kSecondTargetTag)))
        return;
    contact = false;
    NullCheck(motion)->targetInRange = false;
}
}
