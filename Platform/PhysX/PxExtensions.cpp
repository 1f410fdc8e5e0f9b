/*
 * Sets up rigid body mass from shapes, supplies the default pair filter, and keeps the open flags
 * of the extension and vehicle kits. The mass path runs from the body's shapes through VolumeOf to
 * a temporary Bullet compound, whose principal frame and inertia are then written back to the
 * body. The filter keeps no state and works from its arguments alone.
 */
#include "Platform/PhysX/PxExtensions.h"

#include <cmath>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "Platform/PhysX/BulletSceneWorld.h"
#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxShape.h"

namespace physx
{
namespace
{
bool gExtensionsOpen = false;
bool gVehiclesOpen = false;
constexpr float kPi = 3.14159265358979f;

// Volume used as a weight when mass is shared out, so the ratios between shapes matter more than
// the absolute size.
float VolumeOf(const PxShape& shape)
{
    const PxGeometryHolder geometry = shape.getGeometry();
    switch (geometry.getType())
    {
        case PxGeometryType::eSPHERE:
            return 4.0f / 3.0f * kPi * std::pow(geometry.sphere().radius, 3.0f);
        case PxGeometryType::eBOX:
        {
            // Half extents cover one octant, hence the factor 8: (1, 2, 3) gives 48.
            const PxVec3& h = geometry.box().halfExtents;
            return 8.0f * h.x * h.y * h.z;
        }
        case PxGeometryType::eCAPSULE:
        {
            const float r = geometry.capsule().radius;
            // The two caps make one full sphere and the cylinder is 2 x halfHeight long: radius 1
            // and halfHeight 1 give about 4.19 + 6.28 = 10.47.
            return 4.0f / 3.0f * kPi * r * r * r + kPi * r * r * 2.0f * geometry.capsule().halfHeight;
        }
        default:
        {
            // Other kinds count as the box around their Bullet shape, taken in the shape's own
            // frame so that the local pose does not change the weight.
            btVector3 minimum, maximum;
            shape.bulletShape()->getAabb(btTransform::getIdentity(), minimum, maximum);
            const btVector3 size = maximum - minimum;
            return size.x() * size.y() * size.z();
        }
    }
}
}  // namespace

bool PxInitExtensions(PxPhysics&)
{
    gExtensionsOpen = true;
    return true;
}

void PxCloseExtensions()
{
    gExtensionsOpen = false;
}

bool PxInitVehicleSDK(PxPhysics&, void*)
{
    gVehiclesOpen = true;
    return true;
}

void PxCloseVehicleSDK()
{
    gVehiclesOpen = false;
}

PxFilterFlags PxDefaultSimulationFilterShader(PxFilterObjectAttributes attributes0, PxFilterData,
                                              PxFilterObjectAttributes attributes1, PxFilterData, PxPairFlags& pairFlags,
                                              const void*, PxU32)
{
    // One trigger in the pair is enough, as the attribute words are joined before the test: 1 | 33
    // still has bit 32 set. Such a pair reports touches and is not solved.
    const bool trigger = ((attributes0 | attributes1) & PxFilterObjectFlag::eTRIGGER) != 0;
    pairFlags = trigger ? PxPairFlags(PxPairFlag::eNOTIFY_TOUCH_FOUND | PxPairFlag::eNOTIFY_TOUCH_LOST)
                        : PxPairFlags(PxPairFlag::eSOLVE_CONTACT | PxPairFlag::eDETECT_DISCRETE_CONTACT);
    return PxFilterFlag::eDEFAULT;
}

bool PxRigidBodyExt::setMassAndUpdateInertia(PxRigidDynamic& body, PxReal mass, const PxVec3* massLocalPose,
                                             bool includeNonSimShapes)
{
    std::vector<const PxShape*> shapes;
    float totalVolume = 0.0f;
    for (const PxShape* shape : body.shapes())
    {
        if (!includeNonSimShapes && (shape->getFlags() & PxShapeFlag::eSIMULATION_SHAPE) == 0)
            continue;
        shapes.push_back(shape);
        totalVolume += VolumeOf(*shape);
    }
    // The negated test also catches a NaN volume. The body then gets the mass alone, its mass
    // frame and inertia stay as they were, and false tells the caller so.
    if (shapes.empty() || !(totalVolume > 0.0f))
    {
        body.setMass(mass);
        return false;
    }
    // Bullet finds the principal frame of a compound given the mass of each child.
    btCompoundShape compound(false);
    // Entry i must belong to child i of the compound, so both are filled in the same loop. With
    // mass 10 and volumes 1 and 3 the entries are 2.5 and 7.5.
    std::vector<btScalar> masses;
    for (const PxShape* shape : shapes)
    {
        compound.addChildShape(ToBullet(shape->getLocalPose()), shape->bulletShape());
        masses.push_back(mass * VolumeOf(*shape) / totalVolume);
    }
    btTransform principal;
    btVector3 inertia;
    // Gives the centre of mass as the origin of principal, the principal axes as its rotation, and
    // the inertia as a diagonal about those axes.
    compound.calculatePrincipalAxisTransform(masses.data(), principal, inertia);
    PxTransform massFrame = FromBullet(principal);
    if (massLocalPose != nullptr)
        massFrame.p = *massLocalPose;
    body.setMass(mass);
    body.setCMassLocalPose(massFrame);
    body.setMassSpaceInertiaTensor(FromBullet(inertia));
    return true;
}
}  // namespace physx
