/*
 * Keeps a shape's geometry, flags, filter data, pose and material, and the Bullet shape made from
 * that geometry. The constructor and an accepted setGeometry both go through rebuildBulletShape,
 * so the stored geometry and the Bullet shape change together. Geometry and pose changes are
 * passed on to the owning actor, while filter changes raise a version number. A change of the
 * trigger flag also goes to the scene, if the actor is in one.
 */
#include "Platform/PhysX/PxShape.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysX/BulletShapes.h"
#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxMeshes.h"
#include "Platform/PhysX/PxScene.h"

namespace physx
{
namespace
{
// Starts at 1, so the first shape gets id 1. An id is not handed out again when its shape is
// destroyed.
PxU64Id gNextShapeId = 1;

}  // namespace

// The type tag picks the cast, so the tag must match the object's real class. An unlisted type is
// stored as a default sphere.
void PxGeometryHolder::storeAny(const PxGeometry& geometry)
{
    switch (geometry.getType())
    {
        case PxGeometryType::eSPHERE: m_Storage.sphere = static_cast<const PxSphereGeometry&>(geometry); break;
        case PxGeometryType::eBOX: m_Storage.box = static_cast<const PxBoxGeometry&>(geometry); break;
        case PxGeometryType::eCAPSULE: m_Storage.capsule = static_cast<const PxCapsuleGeometry&>(geometry); break;
        case PxGeometryType::eTRIANGLEMESH: m_Storage.triangleMesh = static_cast<const PxTriangleMeshGeometry&>(geometry); break;
        case PxGeometryType::eCONVEXMESH: m_Storage.convexMesh = static_cast<const PxConvexMeshGeometry&>(geometry); break;
        case PxGeometryType::eHEIGHTFIELD: m_Storage.heightField = static_cast<const PxHeightFieldGeometry&>(geometry); break;
        default: m_Storage.sphere = PxSphereGeometry(); break;
    }
}

PxShape::PxShape(PxRigidActor& actor, const PxGeometry& geometry, PxMaterial* material, PxShapeFlags flags)
    : m_Actor(&actor), m_Geometry(geometry), m_Material(material), m_Flags(flags), m_Id(gNextShapeId++)
{
    rebuildBulletShape();
}

// Defined here, where Bullet's headers are included, because the unique_ptr needs the complete
// btCollisionShape to delete it.
PxShape::~PxShape() = default;

void PxShape::rebuildBulletShape()
{
    // The assignment destroys the previous Bullet shape, so pointers taken earlier from
    // bulletShape() are dead after this.
    m_BulletShape = MakeBulletShape(m_Geometry);
    // The user pointer belongs to the Bullet object, so each new one needs it set again to lead
    // back to this shape.
    m_BulletShape->setUserPointer(this);
    ++m_GeometryVersion;
}

bool PxShape::getSphereGeometry(PxSphereGeometry& out) const
{
    if (getGeometryType() != PxGeometryType::eSPHERE)
        return false;
    out = m_Geometry.sphere();
    return true;
}

bool PxShape::getBoxGeometry(PxBoxGeometry& out) const
{
    if (getGeometryType() != PxGeometryType::eBOX)
        return false;
    out = m_Geometry.box();
    return true;
}

bool PxShape::getCapsuleGeometry(PxCapsuleGeometry& out) const
{
    if (getGeometryType() != PxGeometryType::eCAPSULE)
        return false;
    out = m_Geometry.capsule();
    return true;
}

bool PxShape::getTriangleMeshGeometry(PxTriangleMeshGeometry& out) const
{
    if (getGeometryType() != PxGeometryType::eTRIANGLEMESH)
        return false;
    out = m_Geometry.triangleMesh();
    return true;
}

// The kit keeps a shape's geometry type for its life.
void PxShape::setGeometry(const PxGeometry& geometry)
{
    // A geometry of another type is dropped without a report, and the shape and its version stay
    // as they were.
    if (geometry.getType() != getGeometryType())
        return;
    m_Geometry.storeAny(geometry);
    rebuildBulletShape();
    // Comes after the rebuild, so the actor finds the new Bullet shape when it is told of the
    // change.
    m_Actor->shapeChanged(*this);
}

void PxShape::setFlags(PxShapeFlags flags)
{
    // Compared before m_Flags is overwritten. Going from simulation and query (3) to query and
    // trigger (6) gives 3 ^ 6 = 5, and 5 & 4 is not zero, so the trigger state changed.
    const bool triggerChanged = ((flags ^ m_Flags) & PxShapeFlag::eTRIGGER_SHAPE) != 0;
    m_Flags = flags;
    ++m_FilterVersion;
    if (triggerChanged && m_Actor->getScene() != nullptr)
        m_Actor->getScene()->actorShapesChanged(*m_Actor);
}

void PxShape::setSimulationFilterData(const PxFilterData& data)
{
    m_SimulationFilter = data;
    ++m_FilterVersion;
}

void PxShape::setLocalPose(const PxTransform& pose)
{
    m_LocalPose = pose;
    m_Actor->shapeChanged(*this);
}

void PxShape::setMaterials(PxMaterial* const* materials, PxU32 count)
{
    // One material is kept, so entries after the first are ignored. An empty array or a null first
    // entry leaves the current material in place.
    if (count > 0 && materials[0] != nullptr)
        m_Material = materials[0];
}

PxU32 PxShape::getMaterials(PxMaterial** buffer, PxU32 size) const
{
    if (size == 0 || m_Material == nullptr)
        return 0;
    buffer[0] = m_Material;
    return 1;
}
}  // namespace physx
