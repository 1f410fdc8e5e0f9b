/*
 * Answers ray, circle-cast and overlap queries against the Box2D world, in terms of colliders
 * instead of fixtures. The public functions check and normalise their input, then hand a callback
 * object to the world, which feeds it the fixtures near the query. Fixtures go through one shared
 * filter, and a collider with several fixtures appears once in a result. Hits are ordered along
 * the cast and overlaps by depth before they are returned. GetRayIntersectionAll builds on the
 * flat ray cast and then checks each collider at its own depth.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DQueries.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "Runtime/CoreServices/Math/Intersection.h"
#include "Runtime/CoreServices/Math/Plane.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMath.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTuning.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
// Compared with squared lengths: a segment no longer than about 1.2e-7 is treated as a point.
constexpr float kSmallestSquaredLength = 1.4210855e-14f;
constexpr float kOverlapDistance = 2.5e-5f;
constexpr float kSmallestCastRadius = 1e-4f;
constexpr float kPointRadius = 1e-5f;
constexpr float kStartTime = 1.1920929e-6f;

// Both ends belong to the range, and the filter expects minimum not to exceed maximum.
struct DepthRange2D
{
    float minimum;
    float maximum;
};

// Open ends become the largest finite floats, and reversed bounds are swapped: (5, -2) becomes -2
// to 5. GetRayIntersectionAll relies on the swap for rays that run towards negative z.
DepthRange2D NormaliseDepthRange(float minimum, float maximum)
{
    if (minimum == -INFINITY)
        minimum = -3.4028235e38f;
    if (maximum == INFINITY)
        maximum = 3.4028235e38f;
    if (!(minimum < maximum))
        std::swap(minimum, maximum);
    return {minimum, maximum};
}

// The collider's depth is the world z of its transform; without a game object or transform it
// counts as 0.
float DepthOf(const Collider2D& collider)
{
    GameObject* gameObject = collider.GetGameObject();
    Transform* transform = gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
    return transform != nullptr ? transform->GetPosition().z : 0.0f;
}

// The filter every query applies to a fixture: trigger rule, a live game object, the layer
// mask and the depth range.
Collider2D* PassesQueryFilter(const b2Fixture* fixture, uint32_t layerMask, const DepthRange2D& depth)
{
    if (fixture->IsSensor() && !GetPhysics2DSettingsValues().m_QueriesHitTriggers)
        return nullptr;
    Collider2D* collider = GetCollider2DOfFixture(fixture);
    if (collider == nullptr)
        return nullptr;
    GameObject* gameObject = collider->GetGameObject();
    // The layer picks one bit of the mask: layer 3 needs the bit of value 8. Masking with 31 keeps
    // the shift within the 32-bit word.
    if (gameObject == nullptr || (layerMask & (1u << (gameObject->GetLayer() & 31))) == 0)
        return nullptr;
    const float z = DepthOf(*collider);
    return z >= depth.minimum && z <= depth.maximum ? collider : nullptr;
}

// Either the caller or the project-wide setting can ask for colliders that already contain the
// start; the caller cannot switch the setting off.
bool StartOverlapsCount(bool includeStartOverlaps)
{
    return includeStartOverlaps || GetPhysics2DSettingsValues().m_QueriesStartInColliders;
}

// A zero, overflowing or non-finite length gives the zero vector, so a cast without a usable
// direction ends where it starts.
Vector2f Normalised(const Vector2f& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0.0f && std::isfinite(length) ? Vector2f(v.x / length, v.y / length) : Vector2f(0.0f, 0.0f);
}

void SortHitsByFraction(dynamic_array<RaycastHit2D>& hits)
{
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
}

void SortCollidersByDepth(dynamic_array<Collider2D*>& colliders)
{
    std::sort(colliders.begin(), colliders.end(),
              [](const Collider2D* a, const Collider2D* b) { return DepthOf(*a) < DepthOf(*b); });
}

// Lets the casts merge the fixtures of one collider into a single hit.
RaycastHit2D* FindHitOf(dynamic_array<RaycastHit2D>& hits, const Collider2D* collider)
{
    for (RaycastHit2D& hit : hits)
        if (hit.collider == collider)
            return &hit;
    return nullptr;
}

bool Contains(const dynamic_array<Collider2D*>& colliders, const Collider2D* collider)
{
    for (const Collider2D* listed : colliders)
        if (listed == collider)
            return true;
    return false;
}

// Gathers the hits along a segment, one per collider. Run fills the caller's list, and
// ReportFixture is called back by the world for each fixture the ray meets, in no useful order,
// which is why the hits are sorted at the end.
class Raycast2DQuery : public b2RayCastCallback
{
public:
    // With `nearestOnly` the library may clip the ray at each hit: only the nearest is wanted,
    // and it is the same hit as without clipping.
    Raycast2DQuery(uint32_t layerMask, const DepthRange2D& depth, const Vector2f& start, const Vector2f& end,
                   dynamic_array<RaycastHit2D>& results, bool nearestOnly = false)
        : m_LayerMask(layerMask), m_Depth(depth), m_Start(start), m_End(end), m_Results(results), m_NearestOnly(nearestOnly)
    {
    }

    int Run(bool includeStartOverlaps)
    {
        m_Results.clear();
        b2World* world = GetWorld2D();
        if (world == nullptr)
            return 0;
        const Vector2f segment = m_End - m_Start;
        const float lengthSquared = segment.x * segment.x + segment.y * segment.y;
        // Added before the ray is cast: these entries have fraction 0, and ReportFixture replaces
        // an entry only for a smaller fraction, so they stand.
        if (StartOverlapsCount(includeStartOverlaps))
            AddStartOverlaps(lengthSquared);
        // The library needs a ray with a direction, so a point-like segment can yield start
        // overlaps only.
        if (lengthSquared > kSmallestSquaredLength)
            world->RayCast(this, b2Vec2(m_Start.x, m_Start.y), b2Vec2(m_End.x, m_End.y));
        SortHitsByFraction(m_Results);
        return int(m_Results.size());
    }

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        Collider2D* collider = PassesQueryFilter(fixture, m_LayerMask, m_Depth);
        // Returning -1 tells the library to carry on as if this fixture were not there, leaving
        // the ray's length as it is.
        if (collider == nullptr)
            return -1.0f;
        const Vector2f hitPoint(point.x, point.y);
        const Vector2f fromStart = hitPoint - m_Start;
        const float distance = fraction > 0.0f ? std::sqrt(fromStart.x * fromStart.x + fromStart.y * fromStart.y) : 0.0f;
        RaycastHit2D* hit = FindHitOf(m_Results, collider);
        // Several fixtures of one collider compete for one entry and the nearest wins: 0.6
        // followed by 0.4 leaves 0.4, while 0.4 followed by 0.6 changes nothing.
        if (hit == nullptr || fraction < hit->fraction)
        {
            if (hit == nullptr)
                hit = m_Results.emplace_back();
            *hit = RaycastHit2D{hitPoint, hitPoint, Vector2f(normal.x, normal.y), distance, fraction, collider};
            m_Clip = fraction < m_Clip ? fraction : m_Clip;
        }
        // Returning the smallest fraction so far shortens the ray to it, and a farther hit cannot
        // lengthen it again. Returning 1 keeps the full ray so that all colliders are found.
        return m_NearestOnly ? m_Clip : 1.0f;
    }

private:
    // There is no surface point for a start inside a collider, so the hit sits at the start and
    // its normal points back along the ray, or is zero for a point-like segment. OverlapPoint2D
    // applies the same filter.
    void AddStartOverlaps(float lengthSquared)
    {
        dynamic_array<Collider2D*> colliders(kMemTempAlloc);
        OverlapPoint2D(m_Start, m_LayerMask, colliders, m_Depth.minimum, m_Depth.maximum);
        const Vector2f back = lengthSquared > kSmallestSquaredLength ? Normalised(m_Start - m_End) : Vector2f(0.0f, 0.0f);
        for (Collider2D* collider : colliders)
            m_Results.push_back(RaycastHit2D{m_Start, m_Start, back, 0.0f, 0.0f, collider});
    }

    uint32_t m_LayerMask;
    DepthRange2D m_Depth;
    Vector2f m_Start;
    Vector2f m_End;
    // The caller's list, which must outlive the query.
    dynamic_array<RaycastHit2D>& m_Results;
    bool m_NearestOnly;
    // Run does not reset this, so a query object serves for one run.
    float m_Clip = 1.0f;
};

class OverlapPointQuery2D : public b2QueryCallback
{
public:
    OverlapPointQuery2D(const b2Vec2& point, uint32_t layerMask, const DepthRange2D& depth, dynamic_array<Collider2D*>& results)
        : m_Point(point), m_LayerMask(layerMask), m_Depth(depth), m_Results(results)
    {
    }
    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = PassesQueryFilter(fixture, m_LayerMask, m_Depth);
        // A collider already listed needs no further test, so the exact point test comes last. The
        // world offers fixtures by their bounds, which can contain the point when the shape does
        // not.
        if (collider != nullptr && !Contains(m_Results, collider) && fixture->TestPoint(m_Point))
            m_Results.push_back(collider);
        return true;
    }

private:
    b2Vec2 m_Point;
    uint32_t m_LayerMask;
    DepthRange2D m_Depth;
    dynamic_array<Collider2D*>& m_Results;
};

// Colliders within 2.5e-5 of a shape placed at the identity transform.
class OverlapShapeQuery2D : public b2QueryCallback
{
public:
    // The shape is held by reference and must outlive the query. Its coordinates are world
    // coordinates, since its transform is the identity.
    OverlapShapeQuery2D(const b2Shape& shape, uint32_t layerMask, const DepthRange2D& depth, dynamic_array<Collider2D*>& results)
        : m_Shape(shape), m_LayerMask(layerMask), m_Depth(depth), m_Results(results)
    {
        m_Identity.SetIdentity();
    }
    bool ReportFixture(b2Fixture* fixture) override
    {
        Collider2D* collider = PassesQueryFilter(fixture, m_LayerMask, m_Depth);
        if (collider == nullptr || Contains(m_Results, collider))
            return true;
        const b2Shape* other = fixture->GetShape();
        // A shape can have several children, as a chain has; one close child is enough to list the
        // collider.
        for (int32 child = 0; child < other->GetChildCount(); ++child)
        {
            b2DistanceInput input;
            input.proxyA.Set(&m_Shape, 0);
            input.proxyB.Set(other, child);
            input.transformA = m_Identity;
            input.transformB = fixture->GetBody()->GetTransform();
            // Counts the shapes' radii, without which a circle would be measured as its centre
            // point. Shapes that overlap give a distance of 0.
            input.useRadii = true;
            b2SimplexCache cache;
            // b2Distance reads the cache before it writes it, so an empty one has to be marked as
            // such.
            cache.count = 0;
            b2DistanceOutput output;
            b2Distance(&output, &cache, &input);
            if (output.distance <= kOverlapDistance)
            {
                m_Results.push_back(collider);
                break;
            }
        }
        return true;
    }

private:
    const b2Shape& m_Shape;
    uint32_t m_LayerMask;
    DepthRange2D m_Depth;
    dynamic_array<Collider2D*>& m_Results;
    b2Transform m_Identity;
};

// A fixture that the cast may hit. child stays -1 until TimeCandidate finds an impact; t then runs
// from 0 at the start to 1 at the end, and centre is where the circle is at that time.
struct CastCandidate2D
{
    b2Fixture* fixture;
    int32 child;
    float t;
    float distance;
    b2Vec2 centre;
};

// Sweeps a circle along a segment in stages: the world collects fixtures near the path,
// TimeCandidate finds when each is reached, and AddHit turns the earliest impacts into one hit per
// collider. The circle is kept at its local origin and placed by transforms.
class CircleCast2DQuery : public b2QueryCallback
{
public:
    CircleCast2DQuery(const Vector2f& start, const Vector2f& end, float radius, uint32_t layerMask, const DepthRange2D& depth,
                      dynamic_array<RaycastHit2D>& results)
        : m_Start(start.x, start.y), m_End(end.x, end.y), m_LayerMask(layerMask), m_Depth(depth), m_Results(results),
          m_Candidates(kMemDynamicArray)
    {
        m_Shape.m_p.SetZero();
        m_Shape.m_radius = radius;
    }

    // Only collects, without timing anything yet. Returning true keeps the world's search going.
    bool ReportFixture(b2Fixture* fixture) override
    {
        if (PassesQueryFilter(fixture, m_LayerMask, m_Depth) != nullptr)
            m_Candidates.push_back(CastCandidate2D{fixture, -1, 0.0f, 0.0f, m_Start});
        return true;
    }

    int Run(bool includeStartOverlaps)
    {
        m_Results.clear();
        m_Candidates.clear();
        b2World* world = GetWorld2D();
        if (world == nullptr)
            return 0;
        b2AABB startBounds, endBounds;
        m_Shape.ComputeAABB(&startBounds, b2Transform(m_Start, b2Rot(0.0f)), 0);
        m_Shape.ComputeAABB(&endBounds, b2Transform(m_End, b2Rot(0.0f)), 0);
        b2AABB swept;
        // The box around both end positions covers the whole straight path. A radius of 0.5 from
        // (0, 0) to (10, 0) searches from (-0.5, -0.5) to (10.5, 0.5).
        swept.Combine(startBounds, endBounds);
        world->QueryAABB(this, swept);
        const bool startOverlaps = StartOverlapsCount(includeStartOverlaps);
        dynamic_array<CastCandidate2D> hitCandidates(kMemTempAlloc);
        for (CastCandidate2D& candidate : m_Candidates)
            if (TimeCandidate(candidate, startOverlaps))
                hitCandidates.push_back(candidate);
        // In order of time, the first fixture of a collider to give a hit is its earliest, and the
        // results come out already sorted.
        std::sort(hitCandidates.begin(), hitCandidates.end(),
                  [](const CastCandidate2D& a, const CastCandidate2D& b) { return a.t < b.t; });
        for (const CastCandidate2D& candidate : hitCandidates)
            AddHit(candidate);
        return int(m_Results.size());
    }

private:
    // Finds the earliest impact over the fixture's children and stores it in the candidate.
    // Returns false, with child still -1, when none counts.
    bool TimeCandidate(CastCandidate2D& candidate, bool startOverlaps)
    {
        const b2Body* body = candidate.fixture->GetBody();
        b2TOIInput input;
        input.proxyA.Set(&m_Shape, 0);
        input.sweepA.localCenter.SetZero();
        input.sweepA.c0 = m_Start;
        input.sweepA.c = m_End;
        input.sweepA.a0 = input.sweepA.a = 0.0f;
        input.sweepA.alpha0 = 0.0f;
        input.sweepB.localCenter = body->GetLocalCenter();
        // Both ends of the body's sweep are its present pose, so only the circle moves. A sweep
        // follows the centre of mass, hence the local centre above.
        input.sweepB.c0 = input.sweepB.c = body->GetWorldCenter();
        input.sweepB.a0 = input.sweepB.a = body->GetAngle();
        input.sweepB.alpha0 = 0.0f;
        input.tMax = 1.0f;
        const b2Shape* shape = candidate.fixture->GetShape();
        const b2Transform startTransform(m_Start, b2Rot(0.0f));
        for (int32 child = 0; child < shape->GetChildCount(); ++child)
        {
            input.proxyB.Set(shape, child);
            b2TOIOutput output;
            b2TimeOfImpact(&output, &input);
            bool hit = false;
            // An impact at the very start is dropped if the shapes already overlap there and start
            // overlaps do not count; an impact later on the path is kept. The overlapped state is
            // accepted only when start overlaps count.
            if (output.state == b2TOIOutput::e_touching)
                hit = !(output.t <= kStartTime && !startOverlaps &&
                        b2TestOverlap(&m_Shape, 0, shape, child, startTransform, body->GetTransform()));
            else if (output.state == b2TOIOutput::e_overlapped && startOverlaps)
                hit = true;
            if (!hit)
                continue;
            const float t = output.t;
            // From (0, 0) to (10, 0), t = 0.25 puts the centre at (2.5, 0) and the distance at
            // 2.5.
            candidate.centre = (1.0f - t) * m_Start + t * m_End;
            candidate.distance = (candidate.centre - m_Start).Length();
            candidate.t = t;
            candidate.child = child;
            // Later children are searched only up to this time, so one that hits can replace the
            // result only with an impact no later: after 0.6, the search ends at 0.6.
            input.tMax = t;
        }
        return candidate.child >= 0;
    }

    // The hit point and normal from the shapes' manifold at the time of impact; the normal
    // points from the hit collider to the cast circle.
    bool ComputeHit(const CastCandidate2D& candidate, RaycastHit2D& hit)
    {
        const b2Shape* shape = candidate.fixture->GetShape();
        const b2Transform bodyTransform = candidate.fixture->GetBody()->GetTransform();
        const b2Transform castTransform(candidate.centre, b2Rot(0.0f));
        b2Manifold manifold;
        // Cleared here because a shape that is neither circle nor polygon goes through no collide
        // call, and the count is read below. Such a shape gives no hit.
        manifold.pointCount = 0;
        if (shape->GetType() == b2Shape::e_circle)
            b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(shape), bodyTransform, &m_Shape, castTransform);
        else if (shape->GetType() == b2Shape::e_polygon)
            b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shape), bodyTransform, &m_Shape,
                                      castTransform);
        if (manifold.pointCount == 0)
            return false;
        b2WorldManifold world;
        // The fixture's shape is the first shape of the manifold and the cast circle the second;
        // transforms and radii must follow the same order, or the normal would be turned round.
        world.Initialize(&manifold, bodyTransform, shape->m_radius, castTransform, m_Shape.m_radius);
        hit.centroid = Vector2f(candidate.centre.x, candidate.centre.y);
        // A manifold with a circle in it has a single point, so the first is the only one.
        hit.point = Vector2f(world.points[0].x, world.points[0].y);
        hit.normal = Vector2f(world.normal.x, world.normal.y);
        hit.distance = candidate.distance;
        hit.fraction = candidate.t;
        hit.collider = GetCollider2DOfFixture(candidate.fixture);
        return true;
    }

    // The existing entry gives way only to an earlier impact. When ComputeHit fails nothing is
    // stored, so a later fixture of the same collider can still supply the hit.
    void AddHit(const CastCandidate2D& candidate)
    {
        Collider2D* collider = GetCollider2DOfFixture(candidate.fixture);
        RaycastHit2D* existing = FindHitOf(m_Results, collider);
        if (existing != nullptr && !(candidate.t < existing->fraction))
            return;
        RaycastHit2D hit;
        if (!ComputeHit(candidate, hit))
            return;
        if (existing != nullptr)
            *existing = hit;
        else
            m_Results.push_back(hit);
    }

    b2Vec2 m_Start;
    b2Vec2 m_End;
    uint32_t m_LayerMask;
    DepthRange2D m_Depth;
    dynamic_array<RaycastHit2D>& m_Results;
    dynamic_array<CastCandidate2D> m_Candidates;
    b2CircleShape m_Shape;
};

// Copies the first hits that fit. An infinite query is run over 100000 units, so scaling turns its
// fraction back into units: 0.00025 becomes 25.
int CopyHits(const dynamic_array<RaycastHit2D>& results, RaycastHit2D* hits, int capacity, bool scaleFractions)
{
    const int count = std::min(capacity, int(results.size()));
    for (int i = 0; i < count; ++i)
    {
        hits[i] = results[i];
        if (scaleFractions)
            hits[i].fraction *= kInfiniteQueryDistance2D;
    }
    return count;
}

// Shared by the circle and area overlaps. The shape must already be in world coordinates, and the
// results are ordered by increasing depth.
int OverlapShape2D(const b2Shape& shape, uint32_t layerMask, dynamic_array<Collider2D*>& colliders, float minimumDepth,
                   float maximumDepth)
{
    colliders.clear();
    b2World* world = GetWorld2D();
    if (world == nullptr)
        return 0;
    b2Transform identity;
    identity.SetIdentity();
    b2AABB bounds;
    shape.ComputeAABB(&bounds, identity, 0);
    // Non-finite coordinates make the bounds invalid, and the query then finds nothing.
    if (!bounds.IsValid())
        return 0;
    OverlapShapeQuery2D query(shape, layerMask, NormaliseDepthRange(minimumDepth, maximumDepth), colliders);
    world->QueryAABB(&query, bounds);
    SortCollidersByDepth(colliders);
    return int(colliders.size());
}
}  // namespace

int Raycast2D(const Vector2f& origin, const Vector2f& direction, uint32_t layerMask, bool includeStartOverlaps,
              RaycastHit2D* hits, int capacity, float distance, float minimumDepth, float maximumDepth)
{
    if (capacity <= 0 || hits == nullptr)
        return 0;
    // Only the direction's heading counts; its length does not stretch the ray.
    const Vector2f unit = Normalised(direction);
    const bool infinite = distance == INFINITY;
    if (infinite)
        distance = kInfiniteQueryDistance2D;
    Vector2f end(origin.x + unit.x * distance, origin.y + unit.y * distance);
    const Vector2f span = end - origin;
    // A very large distance can overflow the span's length; the ray is then cut to the same 100000
    // units an infinite one gets.
    if (!std::isfinite(std::sqrt(span.x * span.x + span.y * span.y)))
        end = Vector2f(origin.x + unit.x * kInfiniteQueryDistance2D, origin.y + unit.y * kInfiniteQueryDistance2D);
    dynamic_array<RaycastHit2D> results(kMemTempAlloc);
    // Room for one hit means that only the nearest is wanted, which lets the query clip the ray as
    // it goes.
    Raycast2DQuery query(layerMask, NormaliseDepthRange(minimumDepth, maximumDepth), origin, end, results, capacity == 1);
    query.Run(includeStartOverlaps);
    return CopyHits(results, hits, capacity, infinite);
}

int CircleCast2D(const Vector2f& origin, const Vector2f& direction, uint32_t layerMask, RaycastHit2D* hits, int capacity,
                 float radius, float distance, float minimumDepth, float maximumDepth)
{
    // Written as a negated comparison so that a NaN radius is refused along with one that is too
    // small.
    if (!(radius > kSmallestCastRadius) || capacity <= 0 || hits == nullptr)
        return 0;
    const Vector2f unit = Normalised(direction);
    const bool infinite = distance == INFINITY;
    if (infinite)
        distance = kInfiniteQueryDistance2D;
    // Checked after infinity has been replaced, so an infinite distance is allowed while a NaN or
    // a non-finite origin finds nothing.
    if (!std::isfinite(distance) || !std::isfinite(radius) || !IsFinite2D(origin))
        return 0;
    const Vector2f end(origin.x + unit.x * distance, origin.y + unit.y * distance);
    dynamic_array<RaycastHit2D> results(kMemTempAlloc);
    CircleCast2DQuery query(origin, end, radius, layerMask, NormaliseDepthRange(minimumDepth, maximumDepth), results);
    // Colliders that overlap the circle at its start count only if the settings say so.
    query.Run(false);
    return CopyHits(results, hits, capacity, infinite);
}

// Treats each collider as a flat shape at its own z. A 2D cast of the ray's shadow on the XY plane
// finds the candidates within the ray's depth span; each is then kept only if the ray passes
// through it at that depth.
int GetRayIntersectionAll(const Ray& ray, uint32_t layerMask, dynamic_array<RaycastHit2D>& hits, float distance)
{
    hits.clear();
    const Vector3f& origin = ray.m_Origin;
    Vector3f direction = ray.m_Direction;
    const float directionLength = Magnitude(direction);
    if (!(directionLength > 0.0f) || !std::isfinite(directionLength))
        return 0;
    direction = direction * (1.0f / directionLength);
    const bool infinite = distance == INFINITY;
    const float length = infinite ? kInfiniteQueryDistance2D : distance;
    const float scale = infinite ? 1.0f : 1.0f / distance;
    const float endZ = origin.z + length * direction.z;
    // A ray that stays at one depth crosses no collider's plane. The negated test also refuses
    // NaN.
    if (!(std::fabs(origin.z - endZ) > 1e-6f))
        return 0;
    const Vector2f start(origin.x, origin.y);
    const Vector2f end(origin.x + length * direction.x, origin.y + length * direction.y);
    dynamic_array<RaycastHit2D> results(kMemTempAlloc);
    Raycast2DQuery query(layerMask, NormaliseDepthRange(origin.z, endZ), start, end, results);
    // Start overlaps are asked for whatever the settings say: a ray straight along z has a single
    // point as its shadow, so its candidates can be found in no other way.
    if (query.Run(true) == 0)
        return 0;
    const bool towardsPositiveZ = origin.z < endZ;
    // Ordered by depth in the direction of travel, so the hits are stored in the order the ray
    // meets them.
    std::sort(results.begin(), results.end(), [towardsPositiveZ](const RaycastHit2D& a, const RaycastHit2D& b) {
        return towardsPositiveZ ? DepthOf(*a.collider) < DepthOf(*b.collider) : DepthOf(*a.collider) > DepthOf(*b.collider);
    });
    const Ray unitRay(origin, direction);
    for (RaycastHit2D& result : results)
    {
        const float planeZ = DepthOf(*result.collider);
        // Both forms describe the plane z = planeZ, with the normal along the ray's travel. For
        // planeZ = 3 they read z - 3 = 0 and -z + 3 = 0.
        const Plane plane = towardsPositiveZ ? Plane(Vector3f(0.0f, 0.0f, 1.0f), -planeZ) : Plane(Vector3f(0.0f, 0.0f, -1.0f), planeZ);
        float d = 0.0f;
        if (!IntersectRayPlane(unitRay, plane, d))
            continue;
        const Vector2f point(origin.x + d * direction.x, origin.y + d * direction.y);
        // The shadow may cross a collider that the ray passes at another depth, so the crossing
        // point itself has to lie inside the shape.
        if (!result.collider->OverlapPoint(point))
            continue;
        result.point = point;
        result.distance = result.fraction = d * scale;
        hits.push_back(result);
    }
    return int(hits.size());
}

// All hits are found and ordered before copying, so a small capacity keeps those the ray meets
// first.
int GetRayIntersectionNonAlloc(const Ray& ray, uint32_t layerMask, RaycastHit2D* hits, int capacity, float distance)
{
    if (capacity <= 0 || hits == nullptr)
        return 0;
    dynamic_array<RaycastHit2D> all(kMemTempAlloc);
    GetRayIntersectionAll(ray, layerMask, all, distance);
    return CopyHits(all, hits, capacity, false);
}

int OverlapPoint2D(const Vector2f& point, uint32_t layerMask, dynamic_array<Collider2D*>& colliders, float minimumDepth,
                   float maximumDepth)
{
    colliders.clear();
    b2World* world = GetWorld2D();
    if (world == nullptr || !IsFinite2D(point))
        return 0;
    const b2Vec2 p(point.x, point.y);
    b2AABB bounds;
    // A box without size is enough: the world returns the fixtures whose bounds contain the point,
    // and the query tests each shape exactly.
    bounds.lowerBound = bounds.upperBound = p;
    OverlapPointQuery2D query(p, layerMask, NormaliseDepthRange(minimumDepth, maximumDepth), colliders);
    world->QueryAABB(&query, bounds);
    SortCollidersByDepth(colliders);
    return int(colliders.size());
}

int OverlapCircle2D(const Vector2f& centre, uint32_t layerMask, dynamic_array<Collider2D*>& colliders, float radius,
                    float minimumDepth, float maximumDepth)
{
    // A radius below 1e-5, a negative one or NaN falls back to the point query.
    if (!(radius >= kPointRadius))
        return OverlapPoint2D(centre, layerMask, colliders, minimumDepth, maximumDepth);
    b2CircleShape circle;
    circle.m_p.Set(centre.x, centre.y);
    circle.m_radius = radius;
    return OverlapShape2D(circle, layerMask, colliders, minimumDepth, maximumDepth);
}

int OverlapArea2D(const Vector2f& cornerA, const Vector2f& cornerB, uint32_t layerMask, dynamic_array<Collider2D*>& colliders,
                  float minimumDepth, float maximumDepth)
{
    // Any two opposite corners will do: (3, 1) and (0, 4) give the box from (0, 1) to (3, 4).
    const float minX = std::min(cornerA.x, cornerB.x), maxX = std::max(cornerA.x, cornerB.x);
    const float minY = std::min(cornerA.y, cornerB.y), maxY = std::max(cornerA.y, cornerB.y);
    // Set by hand: the library's polygon set-up would replace a degenerate box by a unit one.
    b2PolygonShape box;
    box.m_count = 4;
    // Counter-clockwise, as the library expects of a polygon; normal i below belongs to the edge
    // from vertex i to the next one, so the two lists must keep the same order.
    box.m_vertices[0].Set(minX, minY);
    box.m_vertices[1].Set(maxX, minY);
    box.m_vertices[2].Set(maxX, maxY);
    box.m_vertices[3].Set(minX, maxY);
    box.m_normals[0].Set(0.0f, -1.0f);
    box.m_normals[1].Set(1.0f, 0.0f);
    box.m_normals[2].Set(0.0f, 1.0f);
    box.m_normals[3].Set(-1.0f, 0.0f);
    box.m_centroid.Set(0.5f * (minX + maxX), 0.5f * (minY + maxY));
    box.m_radius = GetPhysics2DTuning().polygonRadius;
    return OverlapShape2D(box, layerMask, colliders, minimumDepth, maximumDepth);
}
