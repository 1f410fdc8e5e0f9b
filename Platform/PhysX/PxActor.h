#pragma once

#include <memory>
#include <vector>

#include "Platform/PhysX/PxGeometry.h"

class btRigidBody;
class btCompoundShape;
class btTransform;

namespace physx
{
class PxScene;
class PxShape;
class PxMaterial;
class PxRigidDynamic;
class PxRigidStatic;

struct PxActorType
{
    enum Enum : PxI32
    {
        eRIGID_STATIC = 0,
        eRIGID_DYNAMIC = 1,
        eCLOTH = 5,
    };
};

struct PxActorTypeSelection
{
    enum Enum : PxU32
    {
        eRIGID_STATIC = 1 << 0,
        eRIGID_DYNAMIC = 1 << 1,
        eCLOTH = 1 << 5,
    };
};

struct PxActorFlag
{
    enum Enum : PxU8
    {
        eVISUALIZATION = 1 << 0,
        eDISABLE_GRAVITY = 1 << 1,
    };
};

struct PxRigidBodyFlag
{
    enum Enum : PxU8
    {
        eKINEMATIC = 1 << 0,
        eENABLE_CCD = 1 << 2,
    };
};

struct PxForceMode
{
    enum Enum : PxI32
    {
        eFORCE = 0,
        eIMPULSE = 1,
        eVELOCITY_CHANGE = 2,
        eACCELERATION = 3,
    };
};

class PxActor
{
public:
    virtual ~PxActor() = default;
    virtual PxActorType::Enum getType() const = 0;
    PxScene* getScene() const { return m_Scene; }
    virtual void release() = 0;
    void* userData = nullptr;

    // Stand-in internals.
    void setSceneInternal(PxScene* scene) { m_Scene = scene; }
    PxU64Id id() const { return m_Id; }

protected:
    PxActor();
    PxScene* m_Scene = nullptr;
    PxU64Id m_Id;
};

// An actor with shapes: one Bullet rigid body over a compound of its shapes. The body's frame
// is the actor's centre-of-mass frame.
class PxRigidActor : public PxActor
{
public:
    ~PxRigidActor() override;
    PxTransform getGlobalPose() const;
    void setGlobalPose(const PxTransform& pose, bool autowake = true);

    PxShape* createShape(const PxGeometry& geometry, PxMaterial& material, PxU8 shapeFlags = 11);
    // Releases the shape (the kit's exclusive shapes go with their detach).
    void detachShape(PxShape& shape, bool wakeOnLostTouch = true);
    PxU32 getNbShapes() const { return PxU32(m_Shapes.size()); }
    PxU32 getShapes(PxShape** buffer, PxU32 bufferSize, PxU32 startIndex = 0) const;

    PxRigidDynamic* isRigidDynamic();
    PxRigidStatic* isRigidStatic();

    // Stand-in internals.
    btRigidBody* body() const { return m_Body.get(); }
    const std::vector<PxShape*>& shapes() const { return m_Shapes; }
    // Where the shape at this index of shapes() sits in the body's frame.
    const btTransform& childTransform(size_t index) const;
    // Whether every shape sits at the body's frame, so that its pose is the body's.
    bool childrenAtBodyFrame() const { return m_ChildrenAtBodyFrame; }
    virtual PxTransform massLocalPose() const { return PxTransform(); }
    // The shape's pose or geometry changed: the compound child follows.
    void shapeChanged(PxShape& shape);
    bool hasTriggerShape() const;

protected:
    PxRigidActor();
    void rebuildCompoundChildren();
    void refreshInScene();

    std::unique_ptr<btCompoundShape> m_Compound;
    std::unique_ptr<btRigidBody> m_Body;
    std::vector<PxShape*> m_Shapes;
    bool m_ChildrenAtBodyFrame = true;
};

class PxRigidStatic : public PxRigidActor
{
public:
    explicit PxRigidStatic(const PxTransform& pose);
    PxActorType::Enum getType() const override { return PxActorType::eRIGID_STATIC; }
    void release() override;
};

class PxRigidDynamic : public PxRigidActor
{
public:
    explicit PxRigidDynamic(const PxTransform& pose);
    PxActorType::Enum getType() const override { return PxActorType::eRIGID_DYNAMIC; }
    void release() override;

    void setKinematicTarget(const PxTransform& target);
    bool getKinematicTarget(PxTransform& target) const;

    PxU8 getRigidBodyFlags() const { return m_RigidBodyFlags; }
    void setRigidBodyFlag(PxRigidBodyFlag::Enum flag, bool value);
    PxU8 getActorFlags() const { return m_ActorFlags; }
    void setActorFlag(PxActorFlag::Enum flag, bool value);

    void setMass(PxReal mass);
    PxReal getMass() const { return m_Mass; }
    void setMassSpaceInertiaTensor(const PxVec3& inertia);
    PxVec3 getMassSpaceInertiaTensor() const { return m_Inertia; }
    void setCMassLocalPose(const PxTransform& pose);
    PxTransform getCMassLocalPose() const { return m_MassLocalPose; }

    PxVec3 getLinearVelocity() const;
    void setLinearVelocity(const PxVec3& velocity, bool autowake = true);
    PxVec3 getAngularVelocity() const;
    void setAngularVelocity(const PxVec3& velocity, bool autowake = true);
    void setLinearDamping(PxReal damping);
    PxReal getLinearDamping() const { return m_LinearDamping; }
    void setAngularDamping(PxReal damping);
    PxReal getAngularDamping() const { return m_AngularDamping; }

    // Bullet iterates per world: the counts are kept and reported back.
    void setSolverIterationCounts(PxU32 positionIterations, PxU32 velocityIterations = 1);
    void getSolverIterationCounts(PxU32& positionIterations, PxU32& velocityIterations) const;
    // The kinetic energy per unit mass below which the body may sleep.
    void setSleepThreshold(PxReal threshold);
    PxReal getSleepThreshold() const { return m_SleepThreshold; }

    bool isSleeping() const;
    void wakeUp();
    void putToSleep();
    void addForce(const PxVec3& force, PxForceMode::Enum mode = PxForceMode::eFORCE, bool autowake = true);

    // Stand-in internals.
    PxTransform massLocalPose() const override { return m_MassLocalPose; }
    // Before a step: the kinematic target becomes the body's pose for this step.
    void applyKinematicTarget();
    void clearKinematicTarget() { m_HasKinematicTarget = false; }
    bool isKinematic() const { return (m_RigidBodyFlags & PxRigidBodyFlag::eKINEMATIC) != 0; }

private:
    void applyMassProperties();

    PxU8 m_RigidBodyFlags = 0;
    PxU8 m_ActorFlags = 0;
    PxReal m_Mass = 1.0f;
    PxVec3 m_Inertia{1.0f, 1.0f, 1.0f};
    PxTransform m_MassLocalPose;
    PxReal m_LinearDamping = 0.0f;
    PxReal m_AngularDamping = 0.05f;
    PxU32 m_PositionIterations = 4;
    PxU32 m_VelocityIterations = 1;
    PxReal m_SleepThreshold = 0.005f;
    bool m_HasKinematicTarget = false;
    PxTransform m_KinematicTarget;
};
}  // namespace physx
