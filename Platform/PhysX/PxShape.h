/*
 * Declares the shape an actor owns its geometry, flags and filter data through, and the flag bits
 * it uses. Getters hand out copies of its values, and setters that affect Bullet or pair filtering
 * are defined out of line because they must also notify the actor or scene, or raise a version.
 * The two version counters let other code notice a change by comparing numbers instead of
 * contents.
 */
#pragma once

#include <memory>

#include "Platform/PhysX/PxFiltering.h"
#include "Platform/PhysX/PxGeometry.h"

// A forward declaration is enough for the unique_ptr member because the destructor is defined in
// the source file.
class btCollisionShape;

namespace physx
{
class PxMaterial;
class PxRigidActor;

struct PxShapeFlag
{
    enum Enum : PxU8
    {
        eSIMULATION_SHAPE = 1 << 0,
        eSCENE_QUERY_SHAPE = 1 << 1,
        eTRIGGER_SHAPE = 1 << 2,
        eVISUALIZATION = 1 << 3,
    };
};
using PxShapeFlags = PxU8;

// One collision shape of one actor, with one material. Its Bullet shape is a child of the
// actor's compound.
class PxShape
{
public:
    PxGeometryType::Enum getGeometryType() const { return m_Geometry.getType(); }
    // Returns a copy, so editing it leaves the shape alone; setGeometry is the way to change it.
    PxGeometryHolder getGeometry() const { return m_Geometry; }
    bool getSphereGeometry(PxSphereGeometry& out) const;
    bool getBoxGeometry(PxBoxGeometry& out) const;
    bool getCapsuleGeometry(PxCapsuleGeometry& out) const;
    bool getTriangleMeshGeometry(PxTriangleMeshGeometry& out) const;
    void setGeometry(const PxGeometry& geometry);

    PxShapeFlags getFlags() const { return m_Flags; }
    void setFlags(PxShapeFlags flags);
    // Goes through setFlags, so a single bit gets the same version step and trigger handling.
    // Clearing eSIMULATION_SHAPE from 3 passes 3 & ~1 = 2.
    void setFlag(PxShapeFlag::Enum flag, bool value) { setFlags(value ? PxShapeFlags(m_Flags | flag) : PxShapeFlags(m_Flags & ~flag)); }

    PxFilterData getSimulationFilterData() const { return m_SimulationFilter; }
    // Pairs the shape already has are filtered again at the next step.
    void setSimulationFilterData(const PxFilterData& data);
    PxFilterData getQueryFilterData() const { return m_QueryFilter; }
    // Unlike the simulation filter, this raises no version.
    void setQueryFilterData(const PxFilterData& data) { m_QueryFilter = data; }

    // Only stores the value: neither the actor nor a version counter learns of it. The same holds
    // for the rest offset.
    void setContactOffset(PxReal offset) { m_ContactOffset = offset; }
    PxReal getContactOffset() const { return m_ContactOffset; }
    void setRestOffset(PxReal offset) { m_RestOffset = offset; }
    PxReal getRestOffset() const { return m_RestOffset; }

    void setLocalPose(const PxTransform& pose);
    PxTransform getLocalPose() const { return m_LocalPose; }

    void setMaterials(PxMaterial* const* materials, PxU32 count);
    PxU32 getMaterials(PxMaterial** buffer, PxU32 size) const;
    PxMaterial* getMaterial() const { return m_Material; }

    PxRigidActor* getActor() const { return m_Actor; }
    void* userData = nullptr;

    // Stand-in internals shared by the scene, the actors and the queries.
    PxShape(PxRigidActor& actor, const PxGeometry& geometry, PxMaterial* material, PxShapeFlags flags);
    ~PxShape();
    btCollisionShape* bulletShape() const { return m_BulletShape.get(); }
    PxU64Id id() const { return m_Id; }
    // Goes up on each setFlags and setSimulationFilterData call, even when the value stays the
    // same.
    PxU32 filterVersion() const { return m_FilterVersion; }
    // Is 1 once the constructor has built the first Bullet shape, then rises with each accepted
    // setGeometry. A new local pose does not change it.
    PxU32 geometryVersion() const { return m_GeometryVersion; }

private:
    void rebuildBulletShape();

    PxRigidActor* m_Actor;
    PxGeometryHolder m_Geometry;
    std::unique_ptr<btCollisionShape> m_BulletShape;
    // May be null, in which case getMaterials answers 0.
    PxMaterial* m_Material;
    PxShapeFlags m_Flags;
    PxFilterData m_SimulationFilter;
    PxFilterData m_QueryFilter;
    PxReal m_ContactOffset = 0.02f;
    PxReal m_RestOffset = 0.0f;
    PxTransform m_LocalPose;
    PxU64Id m_Id;
    PxU32 m_FilterVersion = 0;
    PxU32 m_GeometryVersion = 0;
};
}  // namespace physx
