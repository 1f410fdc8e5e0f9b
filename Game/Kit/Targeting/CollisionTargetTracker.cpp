/*
 * Tracks the objects that touch this object's solid collider. The 2D and 3D collision messages all
 * lead to OnContactBegin or OnContactEnd, which keep two lists: the targets in contact and those
 * whose contact has just ended. An ended contact is removed one frame later, and only if it has
 * not begun again by then. Reading get_Targets builds the result from the contact list, cuts it to
 * numberOfTargets and raises OnPostSort on it.
 */
#include "Game/Kit/Targeting/CollisionTargetTracker.h"

#include <algorithm>

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Targeting/KitEvent.h"
#include "Game/Kit/Targeting/Targetable.h"
#include "Game/Kit/Targeting/TargetingTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/Collider.h"
#include "Managed/EngineAPI/Components/Collider2D.h"
#include "Managed/EngineAPI/Components/Collision.h"
#include "Managed/EngineAPI/Components/Collision2D.h"

XELCOR_DEFINE_CLASS(Quillomar::CollisionTargetTracker, Quillomar::kKitAssemblyName, "Quillomar", "CollisionTargetTracker",
                    Quillomar::TargetTracker)
{
    using Quillomar::CollisionTargetTracker;
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Vantrel/Vantrel Collision TargetTracker");
    c.Field<&CollisionTargetTracker::collisionTargets>("collisionTargets", kState);
    c.Field<&CollisionTargetTracker::ownCollider>("ownCollider", kState);
    c.Field<&CollisionTargetTracker::ownCollider2D>("ownCollider2D", kState);
    c.Field<&CollisionTargetTracker::endingTargets>("endingTargets", kFieldPrivate | kFieldNotSerialized);
    c.Constructor<&CollisionTargetTracker::_ctor>();
    c.Virtual<&CollisionTargetTracker::Awake>("Awake", kMethodFamily);
    c.Virtual<&CollisionTargetTracker::get_Targets>("get_Targets");
    c.Method<&CollisionTargetTracker::OnCollisionEnter>("OnCollisionEnter", kMethodPrivate);
    c.Method<&CollisionTargetTracker::OnCollisionEnter2D>("OnCollisionEnter2D", kMethodPrivate);
    c.Method<&CollisionTargetTracker::OnCollisionExit>("OnCollisionExit", kMethodPrivate);
    c.Method<&CollisionTargetTracker::OnCollisionExit2D>("OnCollisionExit2D", kMethodPrivate);
    c.Method<&CollisionTargetTracker::OnContactBegin>("OnContactBegin");
    c.Method<&CollisionTargetTracker::OnContactEnd>("OnContactEnd");
}

namespace Quillomar
{
using OrvexEngine::Object;

void CollisionTargetTracker::_ctor()
{
    TargetTracker::_ctor();
    // Both lists are created here because the contact methods and get_Targets use them without a
    // null check.
    collisionTargets = TargetList::New();
    endingTargets = TargetList::New();
}

void CollisionTargetTracker::Awake()
{
    TargetTracker::Awake();
    ownCollider = GetComponent<OrvexEngine::Collider>();
    ownCollider2D = GetComponent<OrvexEngine::Collider2D>();
    const bool has3D = Object::op_Implicit(ownCollider);
    const bool has2D = Object::op_Implicit(ownCollider2D);
    const std::string name = PoolTexts::NameOf(get_gameObject());
    if (!has3D && !has2D)
        TargetingTexts::RaiseComponentRequired("The collision tracker on '" + name + "' needs a collider.");
    // A trigger collider gets trigger messages instead of collision messages, so contacts would
    // never be reported. One trigger among the two kinds is enough to raise.
    if ((has3D && ownCollider->get_isTrigger()) || (has2D && ownCollider2D->get_isTrigger()))
        TargetingTexts::RaiseComponentRequired("The collision tracker on '" + name + "' needs a solid collider, not a trigger.");
}

void CollisionTargetTracker::OnCollisionEnter(OrvexEngine::Collision* collision) { OnContactBegin(xelcor::NullCheck(collision)->get_gameObject()); }
void CollisionTargetTracker::OnCollisionEnter2D(OrvexEngine::Collision2D* collision)
{
    OnContactBegin(xelcor::NullCheck(collision)->get_gameObject());
}
void CollisionTargetTracker::OnCollisionExit(OrvexEngine::Collision* collision) { OnContactEnd(xelcor::NullCheck(collision)->get_gameObject()); }
void CollisionTargetTracker::OnCollisionExit2D(OrvexEngine::Collision2D* collision)
{
    OnContactEnd(xelcor::NullCheck(collision)->get_gameObject());
}

void CollisionTargetTracker::OnContactBegin(OrvexEngine::GameObject* other)
{
    // The layer number selects one bit of the mask: layer 8 tests 1 << 8, which is 256. An object
    // whose bit is not set is ignored.
    if (!Object::op_Implicit(other) || ((1 << other->get_layer()) & targetLayers.m_Mask) == 0)
        return;
    const Target target = Target::Of(other->get_transform(), this);
    if (!Object::op_Implicit(target.targetable) || !target.targetable->get_isTargetable())
        return;
    if (IsTargetRejected(target))
        return;
    // A target already listed has touched again, perhaps within the frame its removal is pending.
    // Taking it off endingTargets cancels that removal and avoids a second entry.
    if (collisionTargets->Contains(target))
        endingTargets->Remove(target);
    else
        collisionTargets->Add(target);
}

void CollisionTargetTracker::OnContactEnd(OrvexEngine::GameObject* other)
{
    // Objects that were filtered out when contact began have no entry, so their exit ends here.
    const int32_t index = collisionTargets->LastIndexOfGameObject(other);
    if (index < 0)
        return;
    const Target ended = collisionTargets->get_Item(index);
    // Keeps one pending entry per target. After two exits in a row, the first routine to resume
    // removes the target and the second finds nothing to do.
    if (!endingTargets->Contains(ended))
        endingTargets->Add(ended);
    StartCoroutine(Routine(RunRemoveAfterFrame(this, ended)));
}

XELCOR_ITERATOR xelcor::Iterator CollisionTargetTracker::RunRemoveAfterFrame(CollisionTargetTracker* self, Target ended)
{
    co_yield nullptr;
    // Remove succeeds only while the target is still marked as ending, so a contact renewed during
    // the wait stays in collisionTargets.
    if (self->endingTargets->Remove(ended))
        self->collisionTargets->Remove(ended);
}

TargetList* CollisionTargetTracker::get_Targets()
{
    // The same list object is refilled on each read, so a caller holding an earlier result sees it
    // change.
    targets->Clear();
    if (numberOfTargets == 0)
        return targets;
    // Collected separately so that the limit counts only live, active targets. Inactive ones stay
    // in collisionTargets and show up again once reactivated.
    TargetList* live = TargetList::New();
    for (const Target& target : *collisionTargets)
        if (Object::op_Implicit(target.gameObject) && target.gameObject->get_activeInHierarchy())
            live->Add(target);
    if (live->get_Count() == 0)
        return targets;
    // -1 means no limit. Otherwise the first entries are taken in list order: a limit of 2 with
    // three live targets gives the first two, and any other negative number is clamped to 0.
    if (numberOfTargets == -1)
        targets->AddRange(live);
    else
        for (int32_t i = 0; i < std::min(std::max(numberOfTargets, 0), live->get_Count()); ++i)
            targets->Add(live->get_Item(i));
    // Raised after the cut, so a callback that removes targets leaves fewer than numberOfTargets;
    // the gaps are not refilled. The early returns above skip it.
    KitEvent::Raise(OnPostSort, static_cast<TargetTracker*>(this), targets);
    return targets;
}
}
