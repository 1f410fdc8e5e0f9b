/*
 * Turns Box2D's contact callbacks into enter, stay and exit messages, with one record per collider
 * pair however many fixtures touch. The callbacks only change records; ReportContacts later copies
 * them into a report list, advances or erases the records, and delivers from the copies. Sensor
 * overlaps between non-dynamic bodies get no Box2D contact, so TrackNonDynamicSensorPairs finds
 * them and feeds the same BeginPair and EndPair. Records, reports and tracked pairs hold raw
 * pointers, so colliders, rigidbodies and fixtures must be dropped through the Remove and Forget
 * methods before they are freed.
 */
#include "Runtime/PhysicsIntegration/Physics2D/CollisionListener2D.h"

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

namespace
{
constexpr int32_t kCollisionParameterClassID = 100007;

bool IsActiveAndEnabled(const Collider2D* collider)
{
    if (collider == nullptr || !collider->GetEnabled())
        return false;
    GameObject* gameObject = collider->GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

// A rigidbody counts as awake when it exists and its body is awake or it has no body.
bool IsRigidbodyAwake(const Rigidbody2D* rigidbody)
{
    return rigidbody != nullptr && (rigidbody->m_Body == nullptr || rigidbody->m_Body->IsAwake());
}

b2Body* BodyOf(Rigidbody2D* rigidbody)
{
    if (rigidbody != nullptr && rigidbody->m_Body != nullptr)
        return rigidbody->m_Body;
    return GetGroundBody2D();
}

// Linear velocity plus spin times arm: w = 2 and r = (0, 3) add (-6, 0).
b2Vec2 PointVelocity(const b2Body* body, const b2Vec2& point)
{
    if (body == nullptr)
        return b2Vec2(0.0f, 0.0f);
    const b2Vec2 r = point - body->GetWorldCenter();
    const float w = body->GetAngularVelocity();
    return body->GetLinearVelocity() + b2Vec2(-w * r.y, w * r.x);
}

// With the setting on, a callback that removes or rebuilds one of the colliders gets the report
// marked, and DeliverReport then leaves out the remaining receivers.
bool IsReportStopped(const ContactRecord2D& report)
{
    return GetPhysics2DSettingsValues().m_ChangeStopsCallbacks &&
           (report.state == kContactNone || report.state == kContactRecreated);
}

// The component's own game object, when a rigidbody on that same game object does not stand
// for it already.
Collider2D* SeparateCollider(Collider2D* collider, const Rigidbody2D* rigidbody)
{
    if (collider == nullptr)
        return nullptr;
    if (rigidbody != nullptr && rigidbody->GetGameObject() == collider->GetGameObject())
        return nullptr;
    return collider;
}
}  // namespace

CollisionListener2D::CollisionListener2D() : m_Reports(kMemDynamicArray), m_TrackedPairs(kMemPhysics2D) {}

CollisionListener2D::~CollisionListener2D() = default;

void CollisionListener2D::BeginContact(b2Contact* contact)
{
    BeginPair(contact->GetFixtureA(), contact->GetFixtureB(), contact->IsEnabled());
}

// Serves Box2D's contacts and the sensor tracking alike. The first touching fixture pair opens the
// record; further ones only raise touchCount, so a collider with two touching fixtures enters once
// and exits when both have parted.
void CollisionListener2D::BeginPair(b2Fixture* fixtureA, b2Fixture* fixtureB, bool enabled)
{
    Collider2D* colliderA = GetCollider2DOfFixture(fixtureA);
    Collider2D* colliderB = GetCollider2DOfFixture(fixtureB);
    if (colliderA == nullptr || colliderB == nullptr)
        return;
    bool inserted = false;
    ContactRecord2D* record = m_Table.FindOrInsert(MakeColliderPairKey2D(colliderA, colliderB), inserted);
    if (record == nullptr)
        return;
    bool revived = false;
    if (!inserted)
    {
        record->enabled = enabled;
        if (record->state == kContactEnter || record->state == kContactStay)
        {
            ++record->touchCount;
            return;
        }
        // A pair marked recreated goes on as a stay and keeps enterReported, so the rebuild is not
        // seen as a new touch.
        revived = record->state == kContactRecreated;
    }
    // With false the lookup stops at the body, so a collider on the ground body stores null.
    record->rigidbodyA = colliderA->GetAttachedRigidbody(false);
    record->rigidbodyB = colliderB->GetAttachedRigidbody(false);
    record->colliderA = colliderA;
    record->colliderB = colliderB;
    if (!revived)
        record->enterReported = 0;
    record->enabled = enabled;
    record->touchCount = 1;
    record->swapped = 0;
    record->state = revived ? kContactStay : kContactEnter;
    record->isTrigger = fixtureA->IsSensor() || fixtureB->IsSensor();
    record->contactCount = 0;
    record->relativeVelocity = Vector2f(0.0f, 0.0f);
}

void CollisionListener2D::PreSolve(b2Contact* contact, const b2Manifold*)
{
    Collider2D* colliderA = GetCollider2DOfFixture(contact->GetFixtureA());
    Collider2D* colliderB = GetCollider2DOfFixture(contact->GetFixtureB());
    ContactRecord2D* record = m_Table.Find(MakeColliderPairKey2D(colliderA, colliderB));
    // A pair without a record has nothing to update.
    if (record == nullptr)
        return;
    // Box2D enables a contact again on each update, so the pair has to be disabled every time.
    if (record->keepDisabled)
        contact->SetEnabled(false);
    record->enabled = contact->IsEnabled();
    if (record->state != kContactEnter && record->state != kContactStay && record->state != kContactRecreated)
        return;
    const b2Manifold* manifold = contact->GetManifold();
    record->contactCount = manifold->pointCount;
    b2WorldManifold worldManifold;
    contact->GetWorldManifold(&worldManifold);
    record->normal = Vector2f(worldManifold.normal.x, worldManifold.normal.y);
    // Both slots are copied whatever the count; contactCount says how many hold a real point.
    for (int i = 0; i < 2; ++i)
    {
        record->points[i] = Vector2f(worldManifold.points[i].x, worldManifold.points[i].y);
        record->separations[i] = worldManifold.separations[i];
    }
    const b2Vec2 point = worldManifold.points[0];
    // Velocity of B as seen from A, at the first point; ViewCollision2D negates it for the swapped
    // side.
    const b2Vec2 velocity = PointVelocity(BodyOf(record->rigidbodyB), point) - PointVelocity(BodyOf(record->rigidbodyA), point);
    record->relativeVelocity = Vector2f(velocity.x, velocity.y);
}

void CollisionListener2D::EndContact(b2Contact* contact)
{
    contact->SetEnabled(true);
    EndPair(contact->GetFixtureA(), contact->GetFixtureB());
}

void CollisionListener2D::EndPair(b2Fixture* fixtureA, b2Fixture* fixtureB)
{
    Collider2D* colliderA = GetCollider2DOfFixture(fixtureA);
    Collider2D* colliderB = GetCollider2DOfFixture(fixtureB);
    ContactRecord2D* record = m_Table.Find(MakeColliderPairKey2D(colliderA, colliderB));
    if (record == nullptr)
        return;
    record->keepDisabled = 0;
    // With two touching fixtures the count goes from 2 to 1, and only the step to 0 ends the pair.
    if (--record->touchCount > 0)
        return;
    if (IsActiveAndEnabled(colliderA) && IsActiveAndEnabled(colliderB))
    {
        // None and Recreated are kept, since they are set ahead of the fixture's destruction that
        // can lead here. A pair that ends before its enter was reported becomes EnterExit, so
        // neither message is lost.
        if (record->state != kContactNone && record->state != kContactRecreated)
            record->state = record->enterReported ? kContactExit : kContactEnterExit;
    }
    else
    {
        // A disabled or inactive side ends the pair without an exit message.
        record->state = kContactNone;
    }
}

void CollisionListener2D::AppendReport(const ContactRecord2D& record)
{
    m_Reports.push_back(record);
}

// Runs in two passes. The table pass copies records into reports and moves each record on, erasing
// finished ones; the second pass sends messages from the copies, so a callback that changes the
// table cannot disturb the walk over it.
void CollisionListener2D::ReportContacts()
{
    for (size_t bucket = 0; bucket < m_Table.BucketCount(); ++bucket)
    {
        ContactRecord2D* record = m_Table.RecordAt(bucket);
        if (record == nullptr)
            continue;
        switch (record->state)
        {
            case kContactEnterExit:
            {
                ContactRecord2D enter = *record;
                enter.state = kContactEnter;
                AppendReport(enter);
                record->state = kContactExit;
                AppendReport(*record);
                m_Table.EraseAt(bucket);
                break;
            }
            case kContactRecreated:
                // Still marked, so the rebuilt fixtures did not touch again and the pair has
                // ended.
                record->state = kContactExit;
                AppendReport(*record);
                m_Table.EraseAt(bucket);
                break;
            case kContactExit:
                AppendReport(*record);
                m_Table.EraseAt(bucket);
                break;
            case kContactNone:
                m_Table.EraseAt(bucket);
                break;
            default:
                // Enter and stay land here. The copy keeps the old state, so a new pair reports
                // enter now and stay from the next pass on. A stay with no awake rigidbody on
                // either side sends nothing.
                record->enterReported = 1;
                if (record->state != kContactStay || IsRigidbodyAwake(record->rigidbodyA) ||
                    IsRigidbodyAwake(record->rigidbodyB))
                    AppendReport(*record);
                record->state = kContactStay;
                break;
        }
    }
    for (size_t i = 0; i < m_Reports.size(); ++i)
        DeliverReport(i);
    m_Reports = dynamic_array<ContactRecord2D>(kMemDynamicArray);
}

// Each side is told about the other: rigidbody A, then collider A if it sits on a different game
// object, then the same for B. Trigger receivers get the other collider; collision receivers get a
// pointer into m_Reports, valid only while the list stays in place.
void CollisionListener2D::DeliverReport(size_t index)
{
    // The list does not move during the pass (nothing appends to it), so the report is re-read
    // through its index after every delivery: callbacks may mark it.
    auto report = [this, index]() -> ContactRecord2D& { return m_Reports[index]; };
    const ContactRecord2D& first = report();
    const bool trigger = first.isTrigger != 0;
    const MessageIdentifier* message;
    if (first.state == kContactEnter)
        message = trigger ? &kOnTriggerEnter2D : &kOnCollisionEnter2D;
    else if (first.state == kContactExit)
        message = trigger ? &kOnTriggerExit2D : &kOnCollisionExit2D;
    else
        message = trigger ? &kOnTriggerStay2D : &kOnCollisionStay2D;
    Rigidbody2D* rigidbodyA = first.rigidbodyA;
    Rigidbody2D* rigidbodyB = first.rigidbodyB;
    Collider2D* colliderA = first.colliderA;
    Collider2D* colliderB = first.colliderB;
    Collider2D* separateA = SeparateCollider(colliderA, rigidbodyA);
    Collider2D* separateB = SeparateCollider(colliderB, rigidbodyB);
    auto deliver = [&](Component* receiver, bool sideA) {
        if (receiver == nullptr)
            return;
        MessageData data;
        if (trigger)
            data = MessageData::With<Component*>(Collider2D::kClassID, sideA ? colliderB : colliderA);
        else
            data = MessageData::With<ContactRecord2D*>(kCollisionParameterClassID, &report());
        receiver->SendMessageToComponents(*message, data);
    };
    // Set while side A receives, so that ViewCollision2D shows B as the other party; it is cleared
    // before side B's turn.
    if (!trigger)
        report().swapped = 1;
    deliver(rigidbodyA, true);
    if (IsReportStopped(report()))
        return;
    deliver(separateA, true);
    if (IsReportStopped(report()))
        return;
    if (!trigger)
        report().swapped = 0;
    deliver(rigidbodyB, false);
    if (IsReportStopped(report()))
        return;
    deliver(separateB, false);
}

// Compares pointers without following the arguments. A null argument matches nothing, which keeps
// reports with a null rigidbody from being marked when only a collider is named.
void CollisionListener2D::MarkReportsNaming(const Collider2D* collider, const Rigidbody2D* rigidbody)
{
    for (ContactRecord2D& report : m_Reports)
    {
        const bool namesCollider = collider != nullptr && (report.colliderA == collider || report.colliderB == collider);
        const bool namesRigidbody =
            rigidbody != nullptr && (report.rigidbodyA == rigidbody || report.rigidbodyB == rigidbody);
        if (namesCollider || namesRigidbody)
            report.state = kContactNone;
    }
}

// A record already at None stays there, so a removal is not turned back into a recreation. Pending
// reports go to None whatever state is asked for.
void CollisionListener2D::SetColliderState(Collider2D* collider, ContactState2D state)
{
    for (const ColliderPairKey2D& key : m_Table.PairsOf(collider))
    {
        ContactRecord2D* record = m_Table.Find(key);
        if (record != nullptr && record->state != kContactNone)
            record->state = state;
    }
    MarkReportsNaming(collider, nullptr);
}

void CollisionListener2D::RemoveCollider(Collider2D* collider)
{
    for (const ColliderPairKey2D& key : m_Table.PairsOf(collider))
        m_Table.Erase(key);
    MarkReportsNaming(collider, nullptr);
    // The user data of tracked fixtures is read here, so those fixtures must still exist. After a
    // removal i stays put, because the last pair has moved into that slot.
    for (uint32_t i = 0; i < m_TrackedPairs.size();)
    {
        const TrackedSensorPair& pair = m_TrackedPairs[i];
        if (GetCollider2DOfFixture(pair.fixtures[0]) == collider || GetCollider2DOfFixture(pair.fixtures[1]) == collider)
            RemoveTrackedPairAt(i);
        else
            ++i;
    }
}

void CollisionListener2D::RemoveRigidbody(Rigidbody2D* rigidbody)
{
    for (size_t bucket = 0; bucket < m_Table.BucketCount(); ++bucket)
    {
        ContactRecord2D* record = m_Table.RecordAt(bucket);
        if (record != nullptr && (record->rigidbodyA == rigidbody || record->rigidbodyB == rigidbody))
            m_Table.EraseAt(bucket);
    }
    MarkReportsNaming(nullptr, rigidbody);
}

size_t CollisionListener2D::FixturePairHash::operator()(const FixturePairKey& key) const
{
    const uint64_t low = reinterpret_cast<uintptr_t>(key.low);
    const uint64_t high = reinterpret_cast<uintptr_t>(key.high);
    // One half is multiplied first because a plain xor would make unrelated pairs collide: (0x10,
    // 0x30) and (0x40, 0x60) both give 0x20. The shift in the next line brings upper bits down, as
    // aligned addresses leave the lowest bits zero.
    const uint64_t mixed = (low ^ (high * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
    return size_t(mixed ^ (mixed >> 31));
}

size_t CollisionListener2D::FixtureHash::operator()(const b2Fixture* fixture) const
{
    const uint64_t mixed = uint64_t(reinterpret_cast<uintptr_t>(fixture)) * 0xBF58476D1CE4E5B9ull;
    return size_t(mixed ^ (mixed >> 31));
}

CollisionListener2D::FixturePairKey CollisionListener2D::KeyOf(b2Fixture* a, b2Fixture* b)
{
    // std::less orders unrelated pointers, for which a bare < guarantees nothing; sorting makes
    // (a, b) and (b, a) the same key.
    return std::less<b2Fixture*>()(a, b) ? FixturePairKey{a, b} : FixturePairKey{b, a};
}

// Each pair sits in two linked lists, one per fixture, with array indices as links. A neighbour
// may hold the shared fixture on its other side, hence SideOf. If a fixture's list starts at pair
// 0, adding pair 1 sets its next to 0, pair 0's previous to 1, and makes 1 the head.
void CollisionListener2D::AddTrackedPair(b2Fixture* sensor, b2Fixture* other)
{
    const uint32_t index = uint32_t(m_TrackedPairs.size());
    TrackedSensorPair pair{{sensor, other}, m_TrackWalk, {kNoPair, kNoPair}, {kNoPair, kNoPair}};
    // In front of each fixture's pairs.
    for (int side = 0; side < 2; ++side)
        if (const uint32_t* first = m_FirstTrackedPair.Find(pair.fixtures[side]))
        {
            pair.next[side] = *first;
            TrackedSensorPair& following = m_TrackedPairs[*first];
            following.previous[following.SideOf(pair.fixtures[side])] = index;
        }
    m_TrackedPairs.push_back(pair);
    m_FirstTrackedPair.Set(sensor, index);
    m_FirstTrackedPair.Set(other, index);
    m_TrackedIndex.Set(KeyOf(sensor, other), index);
}

// Repairs what named the pair's old slot after a move: the neighbours' links or the list heads,
// and the key lookup. The pair's own links are still right, as its neighbours have not moved.
void CollisionListener2D::RelinkTrackedPair(uint32_t index)
{
    const TrackedSensorPair& pair = m_TrackedPairs[index];
    for (int side = 0; side < 2; ++side)
    {
        const b2Fixture* fixture = pair.fixtures[side];
        if (pair.previous[side] != kNoPair)
        {
            TrackedSensorPair& before = m_TrackedPairs[pair.previous[side]];
            before.next[before.SideOf(fixture)] = index;
        }
        else
        {
            m_FirstTrackedPair.Set(fixture, index);
        }
        if (pair.next[side] != kNoPair)
        {
            TrackedSensorPair& after = m_TrackedPairs[pair.next[side]];
            after.previous[after.SideOf(fixture)] = index;
        }
    }
    m_TrackedIndex.Set(KeyOf(pair.fixtures[0], pair.fixtures[1]), index);
}

// Fills the hole with the last pair. Removing slot 1 of four copies pair 3 into slot 1 and relinks
// it there, so a caller walking by index must look at the same slot again.
void CollisionListener2D::RemoveTrackedPairAt(uint32_t index)
{
    const TrackedSensorPair pair = m_TrackedPairs[index];
    m_TrackedIndex.Erase(KeyOf(pair.fixtures[0], pair.fixtures[1]));
    for (int side = 0; side < 2; ++side)
    {
        const b2Fixture* fixture = pair.fixtures[side];
        const uint32_t before = pair.previous[side];
        const uint32_t after = pair.next[side];
        // Unlinking comes before the move, so that the last pair no longer points at the removed
        // one when it is copied.
        if (before != kNoPair)
            m_TrackedPairs[before].next[m_TrackedPairs[before].SideOf(fixture)] = after;
        else if (after != kNoPair)
            m_FirstTrackedPair.Set(fixture, after);
        else
            m_FirstTrackedPair.Erase(fixture);
        if (after != kNoPair)
            m_TrackedPairs[after].previous[m_TrackedPairs[after].SideOf(fixture)] = before;
    }
    const uint32_t last = uint32_t(m_TrackedPairs.size() - 1);
    if (index != last)
    {
        m_TrackedPairs[index] = m_TrackedPairs[last];
        RelinkTrackedPair(index);
    }
    m_TrackedPairs.pop_back();
}

void CollisionListener2D::ForgetFixture(b2Fixture* fixture)
{
    // Box2D sends no end for these pairs, so they are ended here. Each removal advances the
    // fixture's head, and the head is erased with its last pair, which ends the loop.
    while (const uint32_t* first = m_FirstTrackedPair.Find(fixture))
    {
        const TrackedSensorPair pair = m_TrackedPairs[*first];
        RemoveTrackedPairAt(*first);
        EndPair(pair.fixtures[0], pair.fixtures[1]);
    }
}

void CollisionListener2D::ForgetAll()
{
    m_Table.Clear();
    m_Reports.clear();
    m_TrackedPairs.clear();
    m_TrackedIndex.Clear();
    m_FirstTrackedPair.Clear();
}

namespace
{
class NonDynamicOverlapQuery : public b2QueryCallback
{
public:
    NonDynamicOverlapQuery(b2Fixture& sensor, b2ContactFilter* filter, dynamic_array<b2Fixture*>& found)
        : m_Sensor(sensor), m_Filter(filter), m_Found(found)
    {
    }
    bool ReportFixture(b2Fixture* fixture) override
    {
        // Returning true keeps the query going, for rejected fixtures as well as for hits.
        if (fixture == &m_Sensor || fixture->GetBody() == m_Sensor.GetBody() ||
            fixture->GetBody()->GetType() == b2_dynamicBody)
            return true;
        if (m_Filter != nullptr && !m_Filter->ShouldCollide(&m_Sensor, fixture))
            return true;
        const b2Shape* shapeA = m_Sensor.GetShape();
        const b2Shape* shapeB = fixture->GetShape();
        // The query matches bounding boxes only, so the real shapes are tested child by child, and
        // the first hit is enough.
        for (int32 a = 0; a < shapeA->GetChildCount(); ++a)
            for (int32 b = 0; b < shapeB->GetChildCount(); ++b)
                if (b2TestOverlap(shapeA, a, shapeB, b, m_Sensor.GetBody()->GetTransform(), fixture->GetBody()->GetTransform()))
                {
                    m_Found.push_back(fixture);
                    return true;
                }
        return true;
    }

private:
    b2Fixture& m_Sensor;
    b2ContactFilter* m_Filter;
    dynamic_array<b2Fixture*>& m_Found;
};
}  // namespace

// Box2D makes contacts only when one of the bodies is dynamic, so sensor overlaps among static and
// kinematic bodies are found here by query. Each call takes a new walk number and stamps the pairs
// it finds; pairs left with an older number have parted and are ended.
void CollisionListener2D::TrackNonDynamicSensorPairs(b2World& world)
{
    const uint32_t walk = ++m_TrackWalk;
    PhysicsWorld2D* record = GetPhysicsWorld2D();
    b2ContactFilter* filter = record != nullptr ? &record->filter : nullptr;
    dynamic_array<b2Fixture*> found(kMemTempAlloc);
    for (b2Body* body = world.GetBodyList(); body != nullptr; body = body->GetNext())
    {
        // Disabled bodies have no broad-phase proxies, so GetAABB would have nothing to read.
        if (body->GetType() == b2_dynamicBody || !body->IsEnabled())
            continue;
        for (b2Fixture* sensor = body->GetFixtureList(); sensor != nullptr; sensor = sensor->GetNext())
        {
            if (!sensor->IsSensor())
                continue;
            found.clear();
            NonDynamicOverlapQuery query(*sensor, filter, found);
            for (int32 child = 0; child < sensor->GetShape()->GetChildCount(); ++child)
                world.QueryAABB(&query, sensor->GetAABB(child));
            for (b2Fixture* other : found)
            {
                // Two overlapping sensors find each other, and a fixture can turn up once per
                // sensor child; the symmetric key makes these one pair.
                if (const uint32_t* known = m_TrackedIndex.Find(KeyOf(sensor, other)))
                {
                    m_TrackedPairs[*known].seenWalk = walk;
                    continue;
                }
                // The new pair starts with the current walk number, so the sweep below keeps it.
                AddTrackedPair(sensor, other);
                BeginPair(sensor, other, true);
            }
        }
    }
    // Ending a pair only changes its own record, so the order of the ends carries no meaning.
    for (uint32_t i = 0; i < m_TrackedPairs.size();)
    {
        const TrackedSensorPair pair = m_TrackedPairs[i];
        if (pair.seenWalk == walk)
        {
            ++i;
            continue;
        }
        RemoveTrackedPairAt(i);
        EndPair(pair.fixtures[0], pair.fixtures[1]);
    }
}
