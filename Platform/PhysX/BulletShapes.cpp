/*
 * Builds Bullet collision shapes from geometry holders and answers ray and overlap queries against
 * them. For spheres, boxes and capsules the queries move the world-space input into the shape's
 * frame and solve it in closed form, without reading the Bullet shape. Other geometry types go
 * through the Bullet shape the caller passes in, and a null one counts as a miss. Those paths
 * place temporary collision objects on the stack, so no scene is needed. Touching counts as
 * overlapping, and a ray that starts inside a sphere, box or capsule hits at distance 0 with the
 * reversed direction as normal.
 */
#include "Platform/PhysX/BulletShapes.h"

#include <algorithm>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>

#include "Platform/PhysX/BulletSceneWorld.h"
#include "Platform/PhysX/PxMeshes.h"

namespace physx
{
namespace
{
// A height field laid out as the kit lays it, from its corner: Bullet centres its terrain on
// its bounds, so the terrain sits in a compound that moves it back.
class CornerHeightfield : public btCompoundShape
{
public:
    // Bullet's terrain keeps the pointer to the heights instead of copying them, so the field's
    // height storage must stay in place as long as this shape lives.
    explicit CornerHeightfield(const PxHeightField& field)
        : btCompoundShape(false),
          m_Terrain(int(field.getNbRows()), int(field.getNbColumns()), field.heights().data(), 1.0f, field.minHeight(),
                    field.maxHeight(), 1, PHY_FLOAT, false)
    {
        // Samples are one unit apart, so n rows span n - 1 units. With 5 rows, 3 columns and
        // heights from 2 to 6 the offset is (2, 4, 1): the centred terrain then covers x 0 to 4, y
        // 2 to 6 and z 0 to 2.
        const btVector3 offset(0.5f * float(field.getNbRows() - 1), 0.5f * (field.minHeight() + field.maxHeight()),
                               0.5f * float(field.getNbColumns() - 1));
        // The compound stores a bare pointer to the member, so the child has to live inside this
        // object and the object must not be moved.
        addChildShape(btTransform(btQuaternion::getIdentity(), offset), &m_Terrain);
    }

private:
    btHeightfieldTerrainShape m_Terrain;
};
}  // namespace

// The caller owns the result, which is never null: a missing mesh or an unhandled type gives an
// empty shape that collides with nothing.
std::unique_ptr<btCollisionShape> MakeBulletShape(const PxGeometryHolder& geometry)
{
    switch (geometry.getType())
    {
        case PxGeometryType::eSPHERE:
            return std::make_unique<btSphereShape>(geometry.sphere().radius);
        case PxGeometryType::eBOX:
        {
            const PxVec3 h = geometry.box().halfExtents;
            // Half extents of (0.02, 1, 1) give a margin of 0.01, half the thinnest side, where a
            // fixed 0.04 would be larger than that side itself.
            auto box = std::make_unique<btBoxShape>(btVector3(h.x, h.y, h.z));
            // Bullet's margin is inside the box; tiny boxes get a margin to match.
            box->setMargin(std::min(0.04f, 0.5f * std::min({h.x, h.y, h.z})));
            return box;
        }
        case PxGeometryType::eCAPSULE:
            // Bullet measures a capsule's height between the cap centres, so radius 0.5 and half
            // height 1 pass 2 here and make a body 3 long. The X variant matches the axis that the
            // ray and overlap tests below assume.
            return std::make_unique<btCapsuleShapeX>(geometry.capsule().radius, 2.0f * geometry.capsule().halfHeight);
        case PxGeometryType::eTRIANGLEMESH:
        {
            const PxTriangleMeshGeometry& mesh = geometry.triangleMesh();
            if (mesh.triangleMesh == nullptr || mesh.triangleMesh->bulletShape() == nullptr)
                return std::make_unique<btEmptyShape>();
            // Only the scale belongs to the new shape. The triangle tree stays with the mesh and
            // is referenced, so the mesh must outlive the result.
            return std::make_unique<btScaledBvhTriangleMeshShape>(mesh.triangleMesh->bulletShape(), btVector3(mesh.scale.scale.x, mesh.scale.scale.y, mesh.scale.scale.z));
        }
        case PxGeometryType::eCONVEXMESH:
        {
            const PxConvexMeshGeometry& convex = geometry.convexMesh();
            if (convex.convexMesh == nullptr)
                return std::make_unique<btEmptyShape>();
            auto hull = std::make_unique<btConvexHullShape>();
            for (PxU32 i = 0; i < convex.convexMesh->getNbVertices(); ++i)
            {
                const PxVec3& v = convex.convexMesh->getVertices()[i];
                // The scale is baked into copied points, so the hull doesn't depend on the mesh
                // afterwards. Passing false puts off the bounds update, which would otherwise run
                // for each point; the call after the loop does it once and can't be dropped.
                hull->addPoint(btVector3(v.x * convex.scale.scale.x, v.y * convex.scale.scale.y, v.z * convex.scale.scale.z), false);
            }
            hull->recalcLocalAabb();
            return hull;
        }
        case PxGeometryType::eHEIGHTFIELD:
            if (geometry.heightField().heightField == nullptr)
                return std::make_unique<btEmptyShape>();
            return std::make_unique<CornerHeightfield>(*geometry.heightField().heightField);
        default:
            return std::make_unique<btEmptyShape>();
    }
}

namespace
{
// Gives the roots in ascending order as long as a is positive. On false t0 and t1 are left unset;
// a zero a is refused before it can divide.
bool SolveQuadratic(float a, float b, float c, float& t0, float& t1)
{
    const float discriminant = b * b - 4.0f * a * c;
    if (discriminant < 0.0f || a == 0.0f)
        return false;
    const float root = std::sqrt(discriminant);
    t0 = (-b - root) / (2.0f * a);
    t1 = (-b + root) / (2.0f * a);
    return true;
}

// In the shape's frame. Each answers the entry distance and normal; inside gives 0.
bool RaySphere(const PxVec3& o, const PxVec3& d, float radius, float& t, PxVec3& normal)
{
    // This is the squared distance to the centre minus the squared radius, so zero or less means
    // the origin is in or on the sphere.
    const float c = o.dot(o) - radius * radius;
    if (c <= 0.0f)
    {
        t = 0.0f;
        normal = -d;
        return true;
    }
    float t0, t1;
    // The leading 1 relies on d having unit length. From (-3, 0, 0) along +x with radius 1, c is 8
    // and the roots are 2 and 4, so the ray enters at 2. A negative t1 puts the whole sphere
    // behind the origin.
    if (!SolveQuadratic(1.0f, 2.0f * o.dot(d), c, t0, t1) || t1 < 0.0f)
        return false;
    t = t0 < 0.0f ? 0.0f : t0;
    normal = (o + d * t).getNormalized();
    return true;
}

// Cuts the ray against the three pairs of parallel faces and keeps the stretch that lies between
// all of them: the latest entry and the earliest exit. If the entry comes after the exit, the ray
// misses.
bool RayBox(const PxVec3& o, const PxVec3& d, const PxVec3& h, float& t, PxVec3& normal)
{
    float enter = -PX_MAX_F32;
    float leave = PX_MAX_F32;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
    {
        // A ray parallel to these faces never crosses them, so only the origin's place between
        // them matters, and the division by zero is avoided.
        if (d[axis] == 0.0f)
        {
            if (o[axis] < -h[axis] || o[axis] > h[axis])
                return false;
            continue;
        }
        float near = (-h[axis] - o[axis]) / d[axis];
        float far = (h[axis] - o[axis]) / d[axis];
        // Moving in the positive direction meets the negative face first, whose outward normal is
        // -1. The swap below handles the opposite direction.
        float sign = -1.0f;
        if (near > far)
        {
            std::swap(near, far);
            sign = 1.0f;
        }
        if (near > enter)
        {
            enter = near;
            enterAxis = axis;
            enterSign = sign;
        }
        leave = std::min(leave, far);
        if (enter > leave)
            return false;
    }
    if (leave < 0.0f)
        return false;
    // The entry lies behind or at the origin while the exit doesn't, so the ray starts in the box.
    // The axis stays -1 only if d is zero on every axis.
    if (enter <= 0.0f || enterAxis < 0)
    {
        t = 0.0f;
        normal = -d;
        return true;
    }
    t = enter;
    normal = PxVec3(0.0f);
    normal[enterAxis] = enterSign;
    return true;
}

// Along x from -halfHeight to +halfHeight.
bool RayCapsule(const PxVec3& o, const PxVec3& d, float radius, float halfHeight, float& t, PxVec3& normal)
{
    // The nearest point on the capsule's inner segment decides whether the origin is already
    // inside.
    const float clampedX = std::max(-halfHeight, std::min(halfHeight, o.x));
    if ((o - PxVec3(clampedX, 0.0f, 0.0f)).magnitudeSquared() <= radius * radius)
    {
        t = 0.0f;
        normal = -d;
        return true;
    }
    bool found = false;
    float best = PX_MAX_F32;
    float t0, t1;
    // The side is tested as an endless cylinder around x, using only y and z. A ray along x makes
    // the first coefficient zero and is left to the caps. A negative t0 means the cylinder wall
    // isn't entered ahead of the origin, so again only a cap can be hit.
    if (SolveQuadratic(d.y * d.y + d.z * d.z, 2.0f * (o.y * d.y + o.z * d.z), o.y * o.y + o.z * o.z - radius * radius, t0, t1) &&
        t0 >= 0.0f)
    {
        const float x = o.x + d.x * t0;
        if (x >= -halfHeight && x <= halfHeight)
        {
            best = t0;
            normal = PxVec3(0.0f, o.y + d.y * t0, o.z + d.z * t0).getNormalized();
            found = true;
        }
    }
    // Whole spheres serve as caps: the origin is outside the capsule, so a sphere's hidden half
    // can't be reached before the true surface, and the smallest distance wins. With radius 1,
    // half height 2 and a ray from (-5, 0, 0) along +x, the spheres answer 2 and 6, and 2 is kept.
    for (float end : {-halfHeight, halfHeight})
    {
        const PxVec3 centre(end, 0.0f, 0.0f);
        float capT;
        PxVec3 capNormal;
        if (RaySphere(o - centre, d, radius, capT, capNormal) && capT < best)
        {
            best = capT;
            normal = capNormal;
            found = true;
        }
    }
    t = best;
    return found;
}

struct ClosestWithTriangle : btCollisionWorld::ClosestRayResultCallback
{
    ClosestWithTriangle(const btVector3& from, const btVector3& to) : ClosestRayResultCallback(from, to) {}
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override
    {
        // Bullet reports a hit only if it is no farther than the closest so far, so the last index
        // written belongs to the closest hit. Convex shapes come without shape info and give -1.
        triangle = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
    }
    int triangle = -1;
};

bool RayBulletShape(const btCollisionShape* shape, const PxTransform& pose, const PxVec3& origin, const PxVec3& dir,
                    float maxDistance, PxRaycastHit& hit)
{
    // Bullet casts a segment, not a ray, so an unlimited distance is cut to a finite end point.
    // The same length turns the hit fraction back into a distance: 0.25 of 200 is 50.
    const float length = std::min(maxDistance, 1.0e6f);
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + dir * length);
    btCollisionObject object;
    object.setCollisionShape(const_cast<btCollisionShape*>(shape));
    object.setWorldTransform(ToBullet(pose));
    ClosestWithTriangle result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from), btTransform(btQuaternion::getIdentity(), to),
                                    &object, shape, object.getWorldTransform(), result);
    if (!result.hasHit())
        return false;
    hit.distance = result.m_closestHitFraction * length;
    hit.position = FromBullet(result.m_hitPointWorld);
    hit.normal = FromBullet(result.m_hitNormalWorld.normalized());
    hit.faceIndex = result.triangle >= 0 ? PxU32(result.triangle) : 0xFFFFFFFFu;
    return true;
}
}  // namespace

// The direction must have unit length, since distances are read straight from the ray parameter.
// The hit is meaningful only when the result is true.
bool RaycastGeometry(const PxGeometryHolder& geometry, const btCollisionShape* bulletShape, const PxTransform& pose,
                     const PxVec3& origin, const PxVec3& unitDir, PxReal maxDistance, PxRaycastHit& hit)
{
    // Rotation and translation keep lengths, so a distance found in the shape's frame holds in the
    // world too; only the normal has to be rotated back.
    const PxVec3 o = pose.q.rotateInv(origin - pose.p);
    const PxVec3 d = pose.q.rotateInv(unitDir);
    float t = 0.0f;
    PxVec3 normal;
    bool found = false;
    switch (geometry.getType())
    {
        case PxGeometryType::eSPHERE: found = RaySphere(o, d, geometry.sphere().radius, t, normal); break;
        case PxGeometryType::eBOX: found = RayBox(o, d, geometry.box().halfExtents, t, normal); break;
        case PxGeometryType::eCAPSULE:
            found = RayCapsule(o, d, geometry.capsule().radius, geometry.capsule().halfHeight, t, normal);
            break;
        default:
            // World-space values go in here, because the Bullet test applies the pose itself.
            if (bulletShape == nullptr || !RayBulletShape(bulletShape, pose, origin, unitDir, maxDistance, hit))
                return false;
            hit.u = 0.0f;
            hit.v = 0.0f;
            return hit.distance <= maxDistance;
    }
    if (!found || t > maxDistance)
        return false;
    hit.distance = t;
    hit.position = origin + unitDir * t;
    hit.normal = pose.q.rotate(normal);
    hit.faceIndex = 0xFFFFFFFFu;
    hit.u = 0.0f;
    hit.v = 0.0f;
    return true;
}

namespace
{
// Records only whether anything touches. Bullet's depth is a signed distance, positive while the
// shapes are apart, and the base method isn't called because there is no manifold to fill.
struct OverlapResult : btManifoldResult
{
    OverlapResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b) : btManifoldResult(a, b) {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override
    {
        if (depth <= 0.0f)
            touching = true;
    }
    bool touching = false;
};
}  // namespace

bool BulletShapesOverlap(const btCollisionShape* a, const btTransform& poseA, const btCollisionShape* b, const btTransform& poseB)
{
    static btDefaultCollisionConfiguration configuration;
    static btCollisionDispatcher dispatcher(&configuration);
    btCollisionObject objectA;
    objectA.setCollisionShape(const_cast<btCollisionShape*>(a));
    objectA.setWorldTransform(poseA);
    btCollisionObject objectB;
    objectB.setCollisionShape(const_cast<btCollisionShape*>(b));
    objectB.setWorldTransform(poseB);
    btCollisionObjectWrapper wrapA(nullptr, a, &objectA, poseA, -1, -1);
    btCollisionObjectWrapper wrapB(nullptr, b, &objectB, poseB, -1, -1);
    // The closest-point algorithms may also report points of separated shapes, which is why the
    // result checks the sign of the depth.
    btCollisionAlgorithm* algorithm = dispatcher.findAlgorithm(&wrapA, &wrapB, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
    if (algorithm == nullptr)
        return false;
    OverlapResult result(&wrapA, &wrapB);
    btDispatcherInfo info;
    algorithm->processCollision(&wrapA, &wrapB, info, &result);
    // The dispatcher's free call only returns the memory. The destructor has to run first, by
    // hand, so that the algorithm can release what it holds.
    algorithm->~btCollisionAlgorithm();
    dispatcher.freeCollisionAlgorithm(algorithm);
    return result.touching;
}

bool SphereOverlapsGeometry(const PxVec3& centre, PxReal radius, const PxGeometryHolder& geometry,
                            const btCollisionShape* bulletShape, const PxTransform& pose)
{
    const PxVec3 c = pose.q.rotateInv(centre - pose.p);
    switch (geometry.getType())
    {
        case PxGeometryType::eSPHERE:
        {
            const float reach = radius + geometry.sphere().radius;
            return c.magnitudeSquared() <= reach * reach;
        }
        case PxGeometryType::eBOX:
        {
            const PxVec3& h = geometry.box().halfExtents;
            // Clamping gives the box point nearest to the centre; a centre inside the box is its
            // own nearest point, at distance 0. For half extents of 1 and a centre at (2, 0.5, 0)
            // it is (1, 0.5, 0), so radius 1 just touches.
            const PxVec3 closest(std::max(-h.x, std::min(h.x, c.x)), std::max(-h.y, std::min(h.y, c.y)),
                                 std::max(-h.z, std::min(h.z, c.z)));
            return (c - closest).magnitudeSquared() <= radius * radius;
        }
        case PxGeometryType::eCAPSULE:
        {
            const float halfHeight = geometry.capsule().halfHeight;
            // A capsule is every point within its radius of a segment on x, so the test becomes
            // sphere against sphere at the nearest segment point.
            const PxVec3 closest(std::max(-halfHeight, std::min(halfHeight, c.x)), 0.0f, 0.0f);
            const float reach = radius + geometry.capsule().radius;
            return (c - closest).magnitudeSquared() <= reach * reach;
        }
        default:
        {
            if (bulletShape == nullptr)
                return false;
            btSphereShape sphere(radius);
            return BulletShapesOverlap(&sphere, btTransform(btQuaternion::getIdentity(), ToBullet(centre)), bulletShape,
                                       ToBullet(pose));
        }
    }
}
}  // namespace physx
