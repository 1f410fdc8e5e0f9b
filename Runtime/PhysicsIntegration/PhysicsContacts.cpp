/*
 * Records what PhysX reports about triggers, contacts and broken joints, then sends it to game
 * objects as messages. The callbacks onTrigger, onContact and onConstraintBreak fill queues, and
 * DeliverEvents empties them in a fixed order: trigger enter and exit, trigger stay, collisions,
 * joint breaks. Touching trigger pairs live in two maps, m_StayPairs for pairs with a stay handler
 * and m_OtherPairs for the rest, and a pair can be in both. Message handlers can change these maps
 * during delivery, so a pair is first marked as removed and erased when DeliverEvents sweeps.
 */
#include <cmath>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxGlueObjects.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/JointHolder.h"
#include "Runtime/PhysicsIntegration/PhysXConversions.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"

using namespace physx;

namespace
{
// Type tags that travel with a message's payload. Each must match the C++ type given to
// MessageData::With: 56 goes with Object*, 100004 with CollisionRecord* and 100002 with float.
constexpr int32_t kColliderParameter = 56;
constexpr int32_t kCollisionParameter = 100004;
constexpr int32_t kFloatParameter = 100002;

// Restores the immediate-destroy guard as it was, however delivery ends.
class ImmediateDestroyGuard
{
public:
    explicit ImmediateDestroyGuard(bool forbidden) : m_Previous(IsImmediateDestroyForbidden())
    {
        SetImmediateDestroyForbidden(forbidden);
    }
    ~ImmediateDestroyGuard() { SetImmediateDestroyForbidden(m_Previous); }
    ImmediateDestroyGuard(const ImmediateDestroyGuard&) = delete;
    ImmediateDestroyGuard& operator=(const ImmediateDestroyGuard&) = delete;

private:
    bool m_Previous;
};

// A missing or non-dynamic actor counts as standing still, so the caller can subtract two results
// without checking either actor.
Vector3f VelocityOf(PxRigidActor* actor)
{
    if (actor == nullptr || actor->isRigidDynamic() == nullptr)
        return Vector3f(0.0f, 0.0f, 0.0f);
    return FromPx(actor->isRigidDynamic()->getLinearVelocity());
}

// Picks who is told about a touch: the rigidbody if the collider belongs to one, otherwise the
// collider itself.
Component& BodyOrCollider(Collider& collider)
{
    Rigidbody* body = collider.GetRigidbody();
    return body != nullptr ? static_cast<Component&>(*body) : static_cast<Component&>(collider);
}

bool HandlesTriggerStay(Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr && (gameObject->GetSupportedMessages() & kSupportsOnTriggerStay) != 0;
}

void SendWithCollider(Component& recipient, const MessageIdentifier& message, Collider& argument)
{
    // The payload is typed Object*, so the Collider pointer is converted to its base here, before
    // it is stored.
    MessageData data = MessageData::With<Object*>(kColliderParameter, &argument);
    recipient.SendMessageToComponents(message, data);
}
}  // namespace

// The entry stays in the map, so a loop that is standing on it can go on. Marking twice does
// nothing, which keeps the key from being queued again.
void PhysicsManager::TriggerPairs::MarkRemoved(std::map<TriggerPairKey, TriggerPairState>::iterator entry)
{
    if (entry->second.removed)
        return;
    entry->second.removed = true;
    removals.push_back(entry->first);
}

void PhysicsManager::TriggerPairs::Sweep()
{
    for (const TriggerPairKey& key : removals)
    {
        auto entry = map.find(key);
        // A queued key may have come back to life: if a pair is lost and found again in one
        // delivery, DeliverTriggerEvents overwrites the entry with removed = false. Such an entry
        // must survive. A key queued twice is harmless too, as the second lookup finds nothing.
        if (entry != map.end() && entry->second.removed)
            map.erase(entry);
    }
    removals.clear();
}

// Erases at once, unlike MarkRemoved, so iterators held by a loop over either container become
// invalid.
void PhysicsManager::TriggerPairs::Clear()
{
    map.clear();
    removals.clear();
}

void PhysicsManager::ClearTriggerPairs()
{
    m_StayPairs.Clear();
    m_OtherPairs.Clear();
}

void PhysicsManager::onTrigger(PxTriggerPair* pairs, PxU32 count)
{
    for (PxU32 i = 0; i < count; ++i)
    {
        const PxTriggerPair& pair = pairs[i];
        // For a deleted shape the pointers serve as lookup keys and userData is not read. The
        // colliders come from the entry stored when the touch began.
        if (pair.flags & (PxTriggerPairFlag::eDELETED_SHAPE_TRIGGER | PxTriggerPairFlag::eDELETED_SHAPE_OTHER))
        {
            const TriggerPairKey key{pair.triggerShape, pair.otherShape};
            bool known = false;
            // One event is queued after both maps are searched, because a pair may be in both. A
            // pair found in neither map is dropped.
            TriggerEvent event{uint32_t(pair.status), nullptr, nullptr};
            for (TriggerPairs* pairsOfKind : {&m_StayPairs, &m_OtherPairs})
            {
                auto entry = pairsOfKind->map.find(key);
                if (entry == pairsOfKind->map.end() || entry->second.removed)
                    continue;
                known = true;
                event.trigger = entry->second.trigger;
                event.other = entry->second.other;
                pairsOfKind->MarkRemoved(entry);
            }
            if (known)
                m_TriggerEvents.push_back(event);
            continue;
        }
        m_TriggerEvents.push_back(TriggerEvent{uint32_t(pair.status), static_cast<Collider*>(pair.triggerShape->userData),
                                               static_cast<Collider*>(pair.otherShape->userData)});
    }
}

void PhysicsManager::onContact(const PxContactPairHeader& header, const PxContactPair* pairs, PxU32 count)
{
    if ((header.flags & (PxContactPairHeaderFlag::eDELETED_ACTOR_0 | PxContactPairHeaderFlag::eDELETED_ACTOR_1)) || count == 0)
        return;
    for (PxU32 i = 0; i < count; ++i)
    {
        const PxContactPair& pair = pairs[i];
        if (pair.flags & (PxContactPairFlag::eDELETED_SHAPE_0 | PxContactPairFlag::eDELETED_SHAPE_1))
            continue;
        // Slots are reused: the vector grows only when its used part, counted by
        // m_CollisionRecordCount, fills it.
        if (m_CollisionRecordCount == m_CollisionRecords.size())
            m_CollisionRecords.emplace_back();
        CollisionRecord& record = m_CollisionRecords[m_CollisionRecordCount++];
        {
            // Resets the slot to defaults but keeps the contact list's storage. The list is moved
            // out first, since assigning a fresh record would discard it.
            std::vector<ContactPointRecord> contacts = std::move(record.contacts);
            contacts.clear();
            record = CollisionRecord();
            record.contacts = std::move(contacts);
        }
        record.events = pair.events;
        // A side without a rigidbody gets null here, and delivery then falls back to that side's
        // collider.
        record.rigidbody0 = header.actors[0] != nullptr ? static_cast<Rigidbody*>(header.actors[0]->userData) : nullptr;
        record.rigidbody1 = header.actors[1] != nullptr ? static_cast<Rigidbody*>(header.actors[1]->userData) : nullptr;
        record.collider0 = static_cast<Collider*>(pair.shapes[0]->userData);
        record.collider1 = static_cast<Collider*>(pair.shapes[1]->userData);
        if (pair.contactCount > 0 && pair.contactStream != nullptr)
        {
            const bool hasImpulses = (pair.flags & PxContactPairFlag::eINTERNAL_HAS_IMPULSES) && pair.contactImpulses != nullptr;
            PxContactStreamIterator stream(pair.contactStream, pair.contactStreamSize);
            // Counts contacts across patches and is not reset per patch, because contactImpulses
            // is one flat array for the whole pair.
            PxU32 index = 0;
            while (stream.hasNextPatch() && record.contacts.size() < CollisionRecord::kMaxContacts)
            {
                stream.nextPatch();
                // The limit is tested again here because a single patch can reach it. Contacts
                // past the limit add neither a point nor an impulse.
                while (stream.hasNextContact() && record.contacts.size() < CollisionRecord::kMaxContacts)
                {
                    stream.nextContact();
                    const Vector3f normal = FromPx(stream.getContactNormal());
                    // Sums the impulses as vectors: two contacts with normal (0, 1, 0) and
                    // impulses 2 and 3 give (0, 5, 0).
                    if (hasImpulses && index < pair.contactCount)
                        record.impulse = record.impulse + normal * pair.contactImpulses[index];
                    record.contacts.push_back(
                        ContactPointRecord{record.collider0, record.collider1, FromPx(stream.getContactPoint()), normal});
                    ++index;
                }
            }
        }
        // Prefers the velocities from before the solver ran; otherwise the actors' current ones
        // are used. The result is side 0 minus side 1: a body falling at (0, -5, 0) onto a static
        // actor gives (0, -5, 0).
        record.relativeVelocity = header.preSolverVelocity != nullptr
                                      ? FromPx(header.preSolverVelocity->linearVelocity[0]) -
                                            FromPx(header.preSolverVelocity->linearVelocity[1])
                                      : VelocityOf(header.actors[0]) - VelocityOf(header.actors[1]);
    }
}

void PhysicsManager::onConstraintBreak(PxConstraintInfo* constraints, PxU32 count)
{
    for (PxU32 i = 0; i < count; ++i)
    {
        auto* joint = static_cast<PxJoint*>(constraints[i].externalReference);
        auto* component = joint != nullptr ? static_cast<Object*>(joint->userData) : nullptr;
        // Keeps the instance ID and not the pointer, as the component may be destroyed before
        // delivery. 0 means that there is no component.
        const int32_t instanceID = component != nullptr ? component->GetInstanceID() : 0;
        if (instanceID != 0 && FindOrLoadObjectByInstanceID(instanceID) != nullptr)
            m_BrokenJoints.push_back(instanceID);
    }
}

void PhysicsManager::DeliverEvents()
{
    {
        // Queues and pair maps hold raw collider pointers, so handlers must not destroy objects on
        // the spot while these are being walked.
        ImmediateDestroyGuard guard(true);
        DeliverTriggerEvents();
        // Runs after the trigger events, so a pair that entered in this delivery gets its first
        // stay message in the same delivery.
        DeliverTriggerStay();
        DeliverCollisionEvents();
        DeliverJointBreaks();
    }
    // Erasing waits until the delivery loops have ended and no iterator into the maps is left.
    m_StayPairs.Sweep();
    m_OtherPairs.Sweep();
}

// Tells both sides about the touch, each with the other side's collider as argument. Up to four
// messages go out: to the trigger, to the other side's body or collider, and to two further
// recipients under the conditions below.
void PhysicsManager::SendTriggerMessage(Collider& trigger, Collider& other, const MessageIdentifier& message)
{
    SendWithCollider(trigger, message, other);
    Component& otherRecipient = BodyOrCollider(other);
    SendWithCollider(otherRecipient, message, trigger);
    Rigidbody* otherBody = other.GetRigidbody();
    // When the other collider is itself a trigger on a child object, its body got the message
    // above, so the child is told separately. If both share a GameObject, this would notify it
    // twice.
    if (otherBody != nullptr && otherBody->GetGameObject() != other.GetGameObject() && other.GetIsTrigger())
        SendWithCollider(other, message, trigger);
    Rigidbody* triggerBody = trigger.GetRigidbody();
    // The first message went to the trigger's own object; a body on a different object, such as a
    // parent, is told here.
    if (triggerBody != nullptr && triggerBody->GetGameObject() != trigger.GetGameObject())
        SendWithCollider(*triggerBody, message, other);
}

void PhysicsManager::DeliverTriggerEvents()
{
    std::vector<TriggerEvent> events;
    // Takes the queue over, so an event recorded by a handler waits for the next delivery and
    // cannot disturb this loop.
    events.swap(m_TriggerEvents);
    for (const TriggerEvent& event : events)
    {
        // An earlier handler may have removed a collider's shape. Without both shapes no key can
        // be built, so the event is skipped.
        if (event.trigger == nullptr || event.other == nullptr || event.trigger->GetShape() == nullptr ||
            event.other->GetShape() == nullptr)
            continue;
        const TriggerPairKey key{event.trigger->GetShape(), event.other->GetShape()};
        if (event.status == PxPairFlag::eNOTIFY_TOUCH_LOST)
        {
            // Searches both maps because TrackTriggerStayWhere copies a pair into the stay map and
            // leaves the original in the other.
            for (TriggerPairs* pairs : {&m_StayPairs, &m_OtherPairs})
            {
                auto entry = pairs->map.find(key);
                if (entry != pairs->map.end())
                    pairs->MarkRemoved(entry);
            }
            SendTriggerMessage(*event.trigger, *event.other, kOnTriggerExit);
        }
        else if (event.status == PxPairFlag::eNOTIFY_TOUCH_FOUND)
        {
            // Checks the same components that SendTriggerMessage can address. One stay handler
            // among them is enough to put the pair in the map that DeliverTriggerStay walks.
            const bool stay = HandlesTriggerStay(*event.trigger) || HandlesTriggerStay(*event.other) ||
                              HandlesTriggerStay(BodyOrCollider(*event.other)) || HandlesTriggerStay(BodyOrCollider(*event.trigger));
            (stay ? m_StayPairs : m_OtherPairs).map[key] = TriggerPairState{false, event.trigger, event.other};
            SendTriggerMessage(*event.trigger, *event.other, kOnTriggerEnter);
        }
    }
}

void PhysicsManager::DeliverTriggerStay()
{
    // A handler may add pairs or mark them removed here: std::map insertion leaves iterators
    // valid, and marking does not erase.
    for (auto entry = m_StayPairs.map.begin(); entry != m_StayPairs.map.end(); ++entry)
    {
        TriggerPairState& state = entry->second;
        if (state.removed)
            continue;
        // The shapes must still be the ones in the key. A collider whose shape was replaced no
        // longer matches, so its old pair is dropped without an exit message.
        if (state.trigger->GetShape() != nullptr && state.trigger->GetShape() == entry->first.triggerShape &&
            state.other->GetShape() != nullptr && state.other->GetShape() == entry->first.otherShape)
            SendTriggerMessage(*state.trigger, *state.other, kOnTriggerStay);
        else
            m_StayPairs.MarkRemoved(entry);
    }
}

void PhysicsManager::DeliverCollisionEvents()
{
    // Records made while these are delivered go to the spares.
    std::vector<CollisionRecord> records;
    records.swap(m_CollisionRecords);
    const size_t count = m_CollisionRecordCount;
    m_CollisionRecordCount = 0;
    m_CollisionRecords.swap(m_SpareCollisionRecords);
    for (size_t i = 0; i < count; ++i)
    {
        CollisionRecord& record = records[i];
        Component* recipient0 = record.rigidbody0 != nullptr ? static_cast<Component*>(record.rigidbody0) : record.collider0;
        Component* recipient1 = record.rigidbody1 != nullptr ? static_cast<Component*>(record.rigidbody1) : record.collider1;
        // Both sides receive the same record. The flipped flag, set just before each send, tells
        // the reader whether it is looking from side 0 or side 1.
        auto sendBoth = [&](const MessageIdentifier& message) {
            MessageData data = MessageData::With<CollisionRecord*>(kCollisionParameter, &record);
            record.flipped = false;
            if (recipient0 != nullptr)
                recipient0->SendMessageToComponents(message, data);
            record.flipped = true;
            if (recipient1 != nullptr)
                recipient1->SendMessageToComponents(message, data);
        };
        // The three tests are independent: a record with both the found and the lost bit sends
        // enter, then exit.
        if (record.events & CollisionRecord::kTouchFound)
            sendBoth(kOnCollisionEnter);
        if (record.events & CollisionRecord::kTouchLost)
            sendBoth(kOnCollisionExit);
        if (record.events & CollisionRecord::kTouchPersists)
            sendBoth(kOnCollisionStay);
    }
    // Keeps both buffers in circulation. If nothing was recorded meanwhile, the delivered buffer
    // becomes current again and the old spare stays spare. Otherwise the new records stay current
    // and the delivered buffer becomes the spare.
    if (m_CollisionRecordCount == 0)
        m_CollisionRecords.swap(records);
    m_SpareCollisionRecords.swap(records);
}

void PhysicsManager::DeliverJointBreaks()
{
    std::vector<int32_t> joints;
    joints.swap(m_BrokenJoints);
    for (int32_t instanceID : joints)
    {
        auto* joint = dynamic_cast<Component*>(FindOrLoadObjectByInstanceID(instanceID));
        if (joint == nullptr)
            continue;
        GameObject* gameObject = joint->GetGameObject();
        // An inactive object gets no message, but its broken joint is still destroyed below.
        if (gameObject != nullptr && gameObject->IsActiveInHierarchy())
        {
            float force = 0.0f;
            if (auto* kitJoint = static_cast<PxJoint*>(JointOfComponent(*joint)))
            {
                PxVec3 linear, angular;
                kitJoint->getConstraint()->getForce(linear, angular);
                // The message carries the size of the linear force: (3, 4, 0) gives 5. The angular
                // part is not sent, and 0 stands when the component has no kit joint.
                force = linear.magnitude();
            }
            MessageData data = MessageData::With<float>(kFloatParameter, force);
            gameObject->SendMessageToComponents(kOnJointBreak, data);
        }
        // Looks the component up again, because the handler may have destroyed it and left the
        // joint pointer dangling.
        if (Object* still = Object::IDToPointer(instanceID))
            if (auto* component = dynamic_cast<Component*>(still); component != nullptr && component->GetGameObject() != nullptr)
            {
                // Lifts the ban that DeliverEvents set, for this one destruction; the guard puts
                // it back at the end of the block.
                ImmediateDestroyGuard lifted(false);
                DestroyObjectImmediate(component, false);
            }
    }
}

// Marks matching pairs in both maps and erases nothing, so it can be called from a message
// handler. The next sweep removes them.
template <class Test>
void PhysicsManager::ForgetTriggerPairsWhere(Test test)
{
    for (TriggerPairs* pairs : {&m_StayPairs, &m_OtherPairs})
        for (auto entry = pairs->map.begin(); entry != pairs->map.end(); ++entry)
            if (!entry->second.removed && test(entry->second))
                pairs->MarkRemoved(entry);
}

// Has to run before the collider is destroyed, since DeliverTriggerStay dereferences the stored
// pointers. No exit message is sent.
void PhysicsManager::ForgetTriggerPairsOfCollider(Collider* collider)
{
    if (collider == nullptr)
        return;
    ForgetTriggerPairsWhere([&](const TriggerPairState& state) { return state.trigger == collider || state.other == collider; });
}

// Finds pairs through each collider's current rigidbody, so it must run while the colliders are
// still attached to the body.
void PhysicsManager::ForgetTriggerPairsOfRigidbody(Rigidbody* rigidbody)
{
    if (rigidbody == nullptr)
        return;
    ForgetTriggerPairsWhere([&](const TriggerPairState& state) {
        return (state.trigger != nullptr && state.trigger->GetRigidbody() == rigidbody) ||
               (state.other != nullptr && state.other->GetRigidbody() == rigidbody);
    });
}

// Makes existing touches receive stay messages once a handler appears. Pairs are copied from
// m_OtherPairs into m_StayPairs, so the map being walked does not change. The key is built from
// the current shapes; if one is null, the next DeliverTriggerStay marks the copy as removed.
template <class Test>
void PhysicsManager::TrackTriggerStayWhere(Test test)
{
    for (auto& [key, state] : m_OtherPairs.map)
    {
        if (state.removed || state.trigger == nullptr || state.other == nullptr || !test(state))
            continue;
        m_StayPairs.map[TriggerPairKey{state.trigger->GetShape(), state.other->GetShape()}] =
            TriggerPairState{false, state.trigger, state.other};
    }
}

void PhysicsManager::TrackTriggerStayOfCollider(Collider* collider)
{
    if (collider == nullptr)
        return;
    TrackTriggerStayWhere([&](const TriggerPairState& state) { return state.trigger == collider || state.other == collider; });
}

void PhysicsManager::TrackTriggerStayOfRigidbody(Rigidbody* rigidbody)
{
    if (rigidbody == nullptr)
        return;
    TrackTriggerStayWhere([&](const TriggerPairState& state) {
        // No null checks are needed here, because TrackTriggerStayWhere skips pairs with a null
        // collider before it calls the test.
        return state.trigger->GetRigidbody() == rigidbody || state.other->GetRigidbody() == rigidbody;
    });
}
