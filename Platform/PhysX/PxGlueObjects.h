#pragma once

// Stand-ins for the controller manager, cloth with its fabric, joints and the vehicle mass
// helper. They keep state but do not simulate.

#include <vector>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxMath.h"

namespace physx
{
class PxScene;
class PxRigidActor;
class PxShape;

class PxController
{
public:
    void* getUserData() const { return m_UserData; }
    void setUserData(void* data) { m_UserData = data; }
    PxRigidActor* getActor() const { return m_Actor; }
    void setActorInternal(PxRigidActor* actor) { m_Actor = actor; }

private:
    void* m_UserData = nullptr;
    PxRigidActor* m_Actor = nullptr;
};

class PxControllerFilterCallback
{
public:
    virtual ~PxControllerFilterCallback() = default;
    virtual bool filter(const PxController& a, const PxController& b) = 0;
};

struct PxControllerShapeHit
{
    PxController* controller = nullptr;
    PxShape* shape = nullptr;
    double worldPos[3] = {0.0, 0.0, 0.0};
    PxVec3 worldNormal;
    PxVec3 dir;
    PxReal length = 0.0f;
};

struct PxControllersHit
{
    PxController* controller = nullptr;
    PxController* other = nullptr;
    double worldPos[3] = {0.0, 0.0, 0.0};
    PxVec3 worldNormal;
    PxVec3 dir;
    PxReal length = 0.0f;
};

struct PxControllerObstacleHit
{
    PxController* controller = nullptr;
};

class PxUserControllerHitReport
{
public:
    virtual ~PxUserControllerHitReport() = default;
    virtual void onShapeHit(const PxControllerShapeHit& hit) = 0;
    virtual void onControllerHit(const PxControllersHit& hit) = 0;
    virtual void onObstacleHit(const PxControllerObstacleHit& hit) = 0;
};

class PxControllerManager
{
public:
    explicit PxControllerManager(PxScene& scene) : m_Scene(scene) {}
    PxScene& getScene() const { return m_Scene; }
    void release();

private:
    PxScene& m_Scene;
};

PxControllerManager* PxCreateControllerManager(PxScene& scene);

struct PxClothParticle
{
    PxVec3 pos;
    PxReal invWeight = 0.0f;
};

class PxClothFabric
{
public:
    PxClothFabric(PxU32 particleCount, std::vector<PxU32> triangles) : m_ParticleCount(particleCount), m_Triangles(std::move(triangles)) {}
    PxU32 getNbParticles() const { return m_ParticleCount; }
    void release();

private:
    PxU32 m_ParticleCount;
    std::vector<PxU32> m_Triangles;
};

// A cloth keeps its particles and settings; a step copies the particles to the previous ones.
// It is an actor of the cloth scene (type selection 32).
class PxCloth : public PxActor
{
public:
    PxCloth(PxClothFabric& fabric, std::vector<PxClothParticle> particles) : m_Fabric(fabric), m_Particles(std::move(particles)), m_Previous(m_Particles) {}
    PxActorType::Enum getType() const override { return PxActorType::eCLOTH; }
    void release() override;
    PxClothFabric& getFabric() const { return m_Fabric; }
    const std::vector<PxClothParticle>& particles() const { return m_Particles; }
    const std::vector<PxClothParticle>& previousParticles() const { return m_Previous; }
    void setParticles(const std::vector<PxClothParticle>& current) { m_Particles = current; }
    void step() { m_Previous = m_Particles; }
    void setSolverFrequency(PxReal frequency) { m_SolverFrequency = frequency; }
    PxReal getSolverFrequency() const { return m_SolverFrequency; }
    void setDampingCoefficient(const PxVec3& damping) { m_Damping = damping; }
    PxVec3 getDampingCoefficient() const { return m_Damping; }
    void setFrictionCoefficient(PxReal friction) { m_Friction = friction; }
    PxReal getFrictionCoefficient() const { return m_Friction; }
    void setSleepLinearVelocity(PxReal threshold) { m_SleepVelocity = threshold; }
    PxReal getSleepLinearVelocity() const { return m_SleepVelocity; }

private:
    PxClothFabric& m_Fabric;
    std::vector<PxClothParticle> m_Particles;
    std::vector<PxClothParticle> m_Previous;
    PxReal m_SolverFrequency = 60.0f;
    PxVec3 m_Damping;
    PxReal m_Friction = 0.0f;
    PxReal m_SleepVelocity = 0.0f;
};

class PxJoint;

class PxConstraint
{
public:
    explicit PxConstraint(PxJoint& joint) : m_Joint(joint) {}
    void getForce(PxVec3& linear, PxVec3& angular) const;
    void* externalReference() const { return &m_Joint; }

private:
    PxJoint& m_Joint;
};

// A joint that holds its constraint's last forces; breaking it is asked for, not simulated.
class PxJoint
{
public:
    PxJoint() : m_Constraint(*this) {}
    void release();
    PxConstraint* getConstraint() { return &m_Constraint; }
    void getForces(PxVec3& linear, PxVec3& angular) const { linear = m_Linear; angular = m_Angular; }
    // The scene reports the break at its next fetchResults.
    void breakWithForces(PxScene& scene, const PxVec3& linear, const PxVec3& angular);
    bool isBroken() const { return m_Broken; }
    void* userData = nullptr;

private:
    PxConstraint m_Constraint;
    PxVec3 m_Linear;
    PxVec3 m_Angular;
    bool m_Broken = false;
};

PxJoint* PxJointCreate();

// Sprung masses that balance the body's mass about its centre of mass over the wheel
// offsets (the lever rule; masses come out negative when the centre lies outside the
// wheels). gravityDirection: 0 x, 1 y, 2 z.
void PxVehicleComputeSprungMasses(PxU32 count, const PxVec3* offsets, const PxVec3& centreOfMass, PxReal totalMass,
                                  PxU32 gravityDirection, PxReal* sprungMasses);
}  // namespace physx
