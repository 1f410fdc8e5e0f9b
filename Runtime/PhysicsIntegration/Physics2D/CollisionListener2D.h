#pragma once

#include <box2d/box2d.h>

#include <cstdint>
#include <functional>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/PhysicsIntegration/Physics2D/ContactTable2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/FlatIndex2D.h"

class Collider2D;
class Rigidbody2D;

// The world's contact listener: the library's callbacks only update the contact table; the
// messages go out after the step from a copy of the records (ReportContacts).
class CollisionListener2D : public b2ContactListener
{
public:
    CollisionListener2D();
    ~CollisionListener2D() override;

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact*, const b2ContactImpulse*) override {}

    void ReportContacts();
    void SetColliderState(Collider2D* collider, ContactState2D state);
    void RemoveCollider(Collider2D* collider);
    void RemoveRigidbody(Rigidbody2D* rigidbody);

    // The library makes no contact between two non-dynamic bodies, so sensor pairs of such
    // bodies that the filter admits are tracked here after each step.
    void TrackNonDynamicSensorPairs(b2World& world);
    // Ends the tracked pairs of a fixture about to be destroyed.
    void ForgetFixture(b2Fixture* fixture);
    // The world is going: every record and tracked pair goes with it.
    void ForgetAll();

    ContactTable2D& GetTable() { return m_Table; }
    const dynamic_array<ContactRecord2D>& GetReports() const { return m_Reports; }

private:
    static constexpr uint32_t kNoPair = ~uint32_t(0);
    // fixtures[0] is the sensor. The pairs of each fixture are linked through the pairs
    // themselves (next[side] and previous[side] lead to the other pairs of fixtures[side]).
    struct TrackedSensorPair
    {
        b2Fixture* fixtures[2];
        // The walk that last found the pair overlapping.
        uint32_t seenWalk;
        uint32_t next[2];
        uint32_t previous[2];
        int SideOf(const b2Fixture* fixture) const { return fixtures[0] == fixture ? 0 : 1; }
    };
    // A tracked pair's key, whichever fixture was the sensor.
    struct FixturePairKey
    {
        b2Fixture* low = nullptr;
        b2Fixture* high = nullptr;
        bool operator==(const FixturePairKey&) const = default;
    };
    struct FixturePairHash
    {
        size_t operator()(const FixturePairKey& key) const;
    };
    struct FixtureHash
    {
        size_t operator()(const b2Fixture* fixture) const;
    };
    static FixturePairKey KeyOf(b2Fixture* a, b2Fixture* b);
    void AddTrackedPair(b2Fixture* sensor, b2Fixture* other);
    // Moves the last pair into the slot; the order of the tracked pairs carries no meaning.
    void RemoveTrackedPairAt(uint32_t index);
    // Points the links that lead to the pair at `index` (its neighbours and the fixtures' first
    // pairs) at it, after it moved there.
    void RelinkTrackedPair(uint32_t index);
    void BeginPair(b2Fixture* fixtureA, b2Fixture* fixtureB, bool enabled);
    void EndPair(b2Fixture* fixtureA, b2Fixture* fixtureB);
    void AppendReport(const ContactRecord2D& record);
    void DeliverReport(size_t index);
    void MarkReportsNaming(const Collider2D* collider, const Rigidbody2D* rigidbody);

    ContactTable2D m_Table;
    dynamic_array<ContactRecord2D> m_Reports;
    // Every step finds each overlapping pair again, so the pairs are indexed by key, and by
    // fixture for a fixture that goes, instead of searched.
    dynamic_array<TrackedSensorPair> m_TrackedPairs;
    FlatIndex2D<FixturePairKey, FixturePairHash> m_TrackedIndex;
    // Each fixture's first pair.
    FlatIndex2D<const b2Fixture*, FixtureHash> m_FirstTrackedPair;
    uint32_t m_TrackWalk = 0;
};
