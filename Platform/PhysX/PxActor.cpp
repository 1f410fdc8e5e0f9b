/*
 * Wraps one Bullet rigid body per actor and keeps it in step with the actor's pose, shapes, mass
 * and flags. The body moves in the centre-of-mass frame, so poses are converted with
 * massLocalPose() on the way in and out. Shape edits go through m_Shapes first, then the compound
 * is rebuilt from that list, and an actor in a scene passes the change on to it. Dynamic actors
 * keep their own copies of settings such as mass, inertia and damping and push them to Bullet when
 * they change. Kinematic actors ignore forces and follow a stored target that is applied before a
 * step.
 */
#include "Platform/PhysX/PxActor.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/BulletSceneWorld.h"
#include "Platform/PhysX/PxFoundation.h"
#include "Platform/PhysX/PxScene.h"
#include "Platform/PhysX/PxShape.h"

namespace physx
{
namespace
{
PxU64Id gNextActorId = 1;
}

// Ids start at 1 and count up, so an id is not handed out again after its actor is released.
PxActor::PxActor() : m_Id(gNextActorId++) {}

PxRigidActor::PxRigidActor()
{
    // The false turns off the compound's internal AABB tree. The body holds only a raw pointer to
    // the compound, which is declared before m_Body and so outlives it.
    m_Compound = std::make_unique<btCompoundShape>(false);
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, m_Compound.get(), btVector3(0, 0, 0));
    m_Body = std::make_unique<btRigidBody>(info);
    // Stored as a PxRigidActor pointer, so code reading it back from Bullet must cast to that type
    // first.
    m_Body->setUserPointer(this);
}

PxRigidActor::~PxRigidActor()
{
    // The actor owns its shapes; Bullet's compound only refers to them and does not delete its
    // children.
    for (PxShape* shape : m_Shapes)
        PxDelete(shape);
}

PxTransform PxRigidActor::getGlobalPose() const
{
    // The body sits at actor * massLocalPose, so the inverse undoes it. With a mass offset of
    // (0,1,0) and no rotation, an actor at (5,0,0) has its body at (5,1,0) and reads back as
    // (5,0,0).
    return FromBullet(m_Body->getWorldTransform()) * massLocalPose().getInverse();
}

void PxRigidActor::setGlobalPose(const PxTransform& pose, bool autowake)
{
    const btTransform bodyPose = ToBullet(pose * massLocalPose());
    m_Body->setWorldTransform(bodyPose);
    // Moving the interpolation pose too makes this a teleport: Bullet derives a kinematic body's
    // velocity from the gap between the two poses.
    m_Body->setInterpolationWorldTransform(bodyPose);
    // Refreshes the broadphase box now, so queries made before the next step find the body at its
    // new place.
    if (m_Scene != nullptr)
        m_Scene->world().dynamics().updateSingleAabb(m_Body.get());
    if (autowake && getType() == PxActorType::eRIGID_DYNAMIC && m_Scene != nullptr)
        static_cast<PxRigidDynamic*>(this)->wakeUp();
}

PxShape* PxRigidActor::createShape(const PxGeometry& geometry, PxMaterial& material, PxU8 shapeFlags)
{
    PxShape* shape = PxNew<PxShape>(*this, geometry, &material, shapeFlags);
    if (shape == nullptr)
        return nullptr;
    m_Shapes.push_back(shape);
    rebuildCompoundChildren();
    refreshInScene();
    return shape;
}

void PxRigidActor::detachShape(PxShape& shape, bool)
{
    auto found = std::find(m_Shapes.begin(), m_Shapes.end(), &shape);
    if (found == m_Shapes.end())
        return;
    // The scene is told while the shape is still alive and listed. The compound is then rebuilt
    // without it before the delete, or Bullet would keep a dangling child pointer.
    if (m_Scene != nullptr)
        m_Scene->shapeRemoved(shape);
    m_Shapes.erase(found);
    rebuildCompoundChildren();
    refreshInScene();
    PxDelete(&shape);
}

// Copies one page of the list and returns its length. With 5 shapes, startIndex 4 and room for 2,
// it writes 1; a start past the end writes 0.
PxU32 PxRigidActor::getShapes(PxShape** buffer, PxU32 bufferSize, PxU32 startIndex) const
{
    PxU32 written = 0;
    for (PxU32 i = startIndex; i < m_Shapes.size() && written < bufferSize; ++i)
        buffer[written++] = m_Shapes[i];
    return written;
}

const btTransform& PxRigidActor::childTransform(size_t index) const
{
    return m_Compound->getChildTransform(int(index));
}

PxRigidDynamic* PxRigidActor::isRigidDynamic()
{
    return getType() == PxActorType::eRIGID_DYNAMIC ? static_cast<PxRigidDynamic*>(this) : nullptr;
}

PxRigidStatic* PxRigidActor::isRigidStatic()
{
    return getType() == PxActorType::eRIGID_STATIC ? static_cast<PxRigidStatic*>(this) : nullptr;
}

// Lighter than refreshInScene(): the set of shapes is the same, so only the children and the
// body's broadphase box need updating.
void PxRigidActor::shapeChanged(PxShape&)
{
    rebuildCompoundChildren();
    if (m_Scene != nullptr)
        m_Scene->world().dynamics().updateSingleAabb(m_Body.get());
}

bool PxRigidActor::hasTriggerShape() const
{
    for (const PxShape* shape : m_Shapes)
        if ((shape->getFlags() & PxShapeFlag::eTRIGGER_SHAPE) != 0)
            return true;
    return false;
}

// Recreates the children in m_Shapes order, so a child index equals the shape's index;
// childTransform() relies on this. Must run after any change to the list, a shape's local pose or
// the mass frame.
void PxRigidActor::rebuildCompoundChildren()
{
    while (m_Compound->getNumChildShapes() > 0)
        m_Compound->removeChildShapeByIndex(m_Compound->getNumChildShapes() - 1);
    const PxTransform toMassFrame = massLocalPose().getInverse();
    m_ChildrenAtBodyFrame = true;
    for (PxShape* shape : m_Shapes)
    {
        const btTransform child = ToBullet(toMassFrame * shape->getLocalPose());
        // The comparison is exact, so even a tiny offset or rounding difference clears the flag.
        // With no shapes it stays true.
        m_ChildrenAtBodyFrame = m_ChildrenAtBodyFrame && child == btTransform::getIdentity();
        m_Compound->addChildShape(child, shape->bulletShape());
    }
    // Removing children by index does not shrink the compound's bounds, so they are computed
    // afresh.
    m_Compound->recalculateLocalAabb();
}

void PxRigidActor::refreshInScene()
{
    if (m_Scene != nullptr)
        m_Scene->actorShapesChanged(*this);
}

PxRigidStatic::PxRigidStatic(const PxTransform& pose)
{
    m_Body->setCollisionFlags(m_Body->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT);
    setGlobalPose(pose, false);
}

// Leaves the scene before deleting itself; the pointer is invalid once this returns.
void PxRigidStatic::release()
{
    if (m_Scene != nullptr)
        m_Scene->removeActor(*this);
    PxDelete(this);
}

PxRigidDynamic::PxRigidDynamic(const PxTransform& pose)
{
    applyMassProperties();
    m_Body->setDamping(m_LinearDamping, m_AngularDamping);
    setSleepThreshold(m_SleepThreshold);
    // Comes after the mass setup; m_MassLocalPose is still identity here, so body and actor poses
    // coincide.
    setGlobalPose(pose, false);
}

void PxRigidDynamic::release()
{
    if (m_Scene != nullptr)
        m_Scene->removeActor(*this);
    PxDelete(this);
}

void PxRigidDynamic::setKinematicTarget(const PxTransform& target)
{
    if (!isKinematic())
        return;
    m_HasKinematicTarget = true;
    m_KinematicTarget = target;
}

bool PxRigidDynamic::getKinematicTarget(PxTransform& target) const
{
    if (!isKinematic() || !m_HasKinematicTarget)
        return false;
    target = m_KinematicTarget;
    return true;
}

void PxRigidDynamic::applyKinematicTarget()
{
    if (!isKinematic() || !m_HasKinematicTarget)
        return;
    // Leaves the interpolation pose behind, unlike setGlobalPose(), so Bullet can work out the
    // velocity with which the body pushes others. The target stays set until
    // clearKinematicTarget() or the end of kinematic mode.
    m_Body->setWorldTransform(ToBullet(m_KinematicTarget * m_MassLocalPose));
}

void PxRigidDynamic::setRigidBodyFlag(PxRigidBodyFlag::Enum flag, bool value)
{
    const PxU8 old = m_RigidBodyFlags;
    m_RigidBodyFlags = value ? PxU8(m_RigidBodyFlags | flag) : PxU8(m_RigidBodyFlags & ~flag);
    if (flag == PxRigidBodyFlag::eENABLE_CCD)
    {
        // Bullet sweeps a sphere for bodies that move further than the threshold in a step.
        btVector3 minimum, maximum;
        m_Compound->getAabb(btTransform::getIdentity(), minimum, maximum);
        const btVector3 size = maximum - minimum;
        // Half the thinnest side is the motion threshold and half of that the sphere radius:
        // bounds of 2 x 1 x 0.4 give 0.2 and 0.1. The floor keeps the threshold above 0, which
        // would switch the sweep off.
        const float smallest = std::max(0.001f, std::min({size.x(), size.y(), size.z()}) * 0.5f);
        m_Body->setCcdMotionThreshold(value ? smallest : 0.0f);
        m_Body->setCcdSweptSphereRadius(value ? smallest * 0.5f : 0.0f);
        return;
    }
    // Setting the kinematic flag to the value it already has stops here, so it does not reset the
    // velocities.
    if (flag != PxRigidBodyFlag::eKINEMATIC || old == m_RigidBodyFlags)
        return;
    if (!value)
        m_HasKinematicTarget = false;
    int flags = m_Body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    m_Body->setCollisionFlags(value ? (flags | btCollisionObject::CF_KINEMATIC_OBJECT) : flags);
    applyMassProperties();
    // The force variant is needed because setActivationState() cannot leave DISABLE_DEACTIVATION,
    // and the body would never sleep again after kinematic mode.
    m_Body->forceActivationState(value ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    if (m_Scene != nullptr)
        m_Scene->world().readdBody(*this);
}

void PxRigidDynamic::setActorFlag(PxActorFlag::Enum flag, bool value)
{
    m_ActorFlags = value ? PxU8(m_ActorFlags | flag) : PxU8(m_ActorFlags & ~flag);
    if (flag != PxActorFlag::eDISABLE_GRAVITY)
        return;
    // The flag stops the world from overwriting the body's gravity, but does not clear gravity
    // already stored, so setGravity() must follow. Outside a scene there is no gravity to restore
    // and zero is used.
    int flags = m_Body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
    m_Body->setFlags(value ? (flags | BT_DISABLE_WORLD_GRAVITY) : flags);
    const btVector3 gravity = m_Scene != nullptr ? ToBullet(m_Scene->getGravity()) : btVector3(0, 0, 0);
    m_Body->setGravity(value ? btVector3(0, 0, 0) : gravity);
}

void PxRigidDynamic::applyMassProperties()
{
    if (isKinematic())
    {
        // Infinite mass, moved only by its targets; Bullet marks a massless body static.
        m_Body->setMassProps(0.0f, btVector3(0, 0, 0));
        m_Body->setCollisionFlags((m_Body->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                                  btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    else
    {
        m_Body->setMassProps(m_Mass, ToBullet(m_Inertia));
    }
    // Bullet caches the world-space inverse inertia, which must follow the new local values.
    m_Body->updateInertiaTensor();
}

// On a kinematic actor the mass is only remembered; it reaches Bullet when the flag is cleared.
void PxRigidDynamic::setMass(PxReal mass)
{
    m_Mass = mass;
    applyMassProperties();
}

void PxRigidDynamic::setMassSpaceInertiaTensor(const PxVec3& inertia)
{
    m_Inertia = inertia;
    applyMassProperties();
}

void PxRigidDynamic::setCMassLocalPose(const PxTransform& pose)
{
    // Read before m_MassLocalPose changes, since getGlobalPose() uses it. The actor stays in place
    // while the body's frame shifts, and the children are rebuilt to cancel that shift.
    const PxTransform global = getGlobalPose();
    m_MassLocalPose = pose;
    const btTransform bodyPose = ToBullet(global * m_MassLocalPose);
    m_Body->setWorldTransform(bodyPose);
    m_Body->setInterpolationWorldTransform(bodyPose);
    rebuildCompoundChildren();
    m_Body->updateInertiaTensor();
}

PxVec3 PxRigidDynamic::getLinearVelocity() const
{
    return FromBullet(m_Body->getLinearVelocity());
}

void PxRigidDynamic::setLinearVelocity(const PxVec3& velocity, bool autowake)
{
    m_Body->setLinearVelocity(ToBullet(velocity));
    if (autowake)
        wakeUp();
}

PxVec3 PxRigidDynamic::getAngularVelocity() const
{
    return FromBullet(m_Body->getAngularVelocity());
}

void PxRigidDynamic::setAngularVelocity(const PxVec3& velocity, bool autowake)
{
    m_Body->setAngularVelocity(ToBullet(velocity));
    if (autowake)
        wakeUp();
}

void PxRigidDynamic::setLinearDamping(PxReal damping)
{
    // Keeps the value as given for the getter, while Bullet clamps its own copy to 0..1. Both
    // dampings are passed because Bullet sets them together.
    m_LinearDamping = damping;
    m_Body->setDamping(m_LinearDamping, m_AngularDamping);
}

void PxRigidDynamic::setAngularDamping(PxReal damping)
{
    m_AngularDamping = damping;
    m_Body->setDamping(m_LinearDamping, m_AngularDamping);
}

void PxRigidDynamic::setSolverIterationCounts(PxU32 positionIterations, PxU32 velocityIterations)
{
    m_PositionIterations = positionIterations;
    m_VelocityIterations = velocityIterations;
}

void PxRigidDynamic::getSolverIterationCounts(PxU32& positionIterations, PxU32& velocityIterations) const
{
    positionIterations = m_PositionIterations;
    velocityIterations = m_VelocityIterations;
}

void PxRigidDynamic::setSleepThreshold(PxReal threshold)
{
    m_SleepThreshold = threshold;
    // Bullet compares speeds: the speed of a unit mass with that kinetic energy.
    const float speed = std::sqrt(2.0f * (threshold > 0.0f ? threshold : 0.0f));
    // The default 0.005 gives sqrt(0.01) = 0.1, used for both linear and angular speed; a negative
    // threshold counts as 0.
    m_Body->setSleepingThresholds(speed, speed);
}

bool PxRigidDynamic::isSleeping() const
{
    return m_Body->getActivationState() == ISLAND_SLEEPING;
}

void PxRigidDynamic::wakeUp()
{
    if (!isKinematic())
        m_Body->activate(true);
}

void PxRigidDynamic::putToSleep()
{
    if (isKinematic())
        return;
    // Clearing the velocities means a later wake-up starts from rest.
    m_Body->setLinearVelocity(btVector3(0, 0, 0));
    m_Body->setAngularVelocity(btVector3(0, 0, 0));
    m_Body->setActivationState(ISLAND_SLEEPING);
}

void PxRigidDynamic::addForce(const PxVec3& force, PxForceMode::Enum mode, bool autowake)
{
    if (isKinematic())
        return;
    const btVector3 f = ToBullet(force);
    switch (mode)
    {
        case PxForceMode::eIMPULSE: m_Body->applyCentralImpulse(f); break;
        case PxForceMode::eVELOCITY_CHANGE: m_Body->setLinearVelocity(m_Body->getLinearVelocity() + f); break;
        // Bullet divides a force by the mass, so multiplying first cancels it. For mass 2 and
        // input 3, an impulse adds 1.5 to the speed, a velocity change adds 3, and an acceleration
        // becomes a force of 6.
        case PxForceMode::eACCELERATION: m_Body->applyCentralForce(f * m_Mass); break;
        default: m_Body->applyCentralForce(f); break;
    }
    if (autowake)
        wakeUp();
}
}  // namespace physx
