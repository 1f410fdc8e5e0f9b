/*
 * Keeps a component's stored body settings in step with a PhysX dynamic actor. Most setters write
 * the field first and push the value on when an actor exists, so settings made earlier reach the
 * actor once Create builds it. Create swaps the actor for a new one when the body enters or leaves
 * the scene, carrying its state across, and ReleaseActor takes the old one down. Mass, inertia,
 * centre of mass and constraints meet in UpdateMassDistribution, which derives what was not set
 * explicitly and then enforces frozen axes. AfterLoad creates, configures and places the body;
 * later moves arrive as messages handled by TransformChanged and AnimatorMove.
 */
#include "Runtime/PhysicsIntegration/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxExtensions.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageData.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/Collider.h"
#include "Runtime/PhysicsIntegration/CollisionRecord.h"
#include "Runtime/PhysicsIntegration/PhysXConversions.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/PhysicsVehicles.h"
#include "Runtime/SceneGraph/TimeManager.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace physx;

namespace
{
// Exclusive lower bound: SetInertiaTensor rejects a component equal to it.
constexpr float kMinimumInertia = 0.00000011920929f;
// Position axes x, y, z use bits 0x2, 0x4 and 0x8, which add up to 0x0E; rotation axes use 0x10,
// 0x20 and 0x40, which add up to 0x70.
constexpr int32_t kFreezePositionBits = 0x0E;
constexpr int32_t kFreezeRotationBits = 0x70;
constexpr int kMeshColliderClassID = 64;

// Returns a snapshot rather than walking the shapes live, because callers clean up or recreate the
// colliders while looping, which can change the actor's shape list. Shapes with no collider in
// userData are skipped.
std::vector<Collider*> CollidersOnActor(PxRigidActor& actor)
{
    std::vector<Collider*> colliders;
    for (PxShape* shape : actor.shapes())
        if (shape->userData != nullptr)
            colliders.push_back(static_cast<Collider*>(shape->userData));
    return colliders;
}

// Positive infinity passes the first test and comes out as the upper bound.
float ClampMass(float mass)
{
    // NaN fails the first test and takes the lower bound.
    if (!(mass >= Rigidbody::kMinimumMass))
        return Rigidbody::kMinimumMass;
    return std::min(mass, Rigidbody::kMaximumMass);
}

// firstBit selects the group: 0x2 for position, 0x10 for rotation, with y and z on the next two
// bits. With constraints 0x0A and firstBit 0x2, (3, 4, 5) becomes (0, 4, 0), since 0x2 and 0x8 are
// set and 0x4 is not.
Vector3f ZeroAxes(Vector3f v, int32_t constraints, int32_t firstBit)
{
    if (constraints & firstBit)
        v.x = 0.0f;
    if (constraints & (firstBit << 1))
        v.y = 0.0f;
    if (constraints & (firstBit << 2))
        v.z = 0.0f;
    return v;
}

// The downcast relies on InitializeClass registering this handler under this class's own ID.
void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Rigidbody*>(receiver)->TransformChanged(data.Get<int32_t>());
}

// The payload is passed by pointer so that AnimatorMove can mark it handled for the sender; a null
// payload is ignored.
void HandleAnimatorMove(Object* receiver, int, MessageData& data)
{
    if (auto* payload = data.Get<AnimatorMovePayload*>())
        static_cast<Rigidbody*>(receiver)->AnimatorMove(*payload);
}

}  // namespace

// Accepts a length within 0.01 of one: 1.005 passes, 1.02 and the all-zero quaternion fail. NaN or
// infinity in a component fails before the length is computed.
bool IsUnitQuaternion(const Quaternionf& q)
{
    if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z) || !std::isfinite(q.w))
        return false;
    return std::fabs(Magnitude(q) - 1.0f) < 0.01f;
}

// One body serves reading, writing and type description, so the order of the calls is the stored
// layout and must not change without a new version.
template <class TransferFunction>
void Rigidbody::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // The fields below hold plain numbers and flags, so a pass that only remaps object references
    // has nothing to do here.
    if (transfer.IsRemapPPtrTransfer())
        return;
    transfer.Transfer(m_Mass, "m_Mass", 0x800);
    transfer.Transfer(m_Drag, "m_Drag", 0x800);
    transfer.Transfer(m_AngularDrag, "m_AngularDrag", 0x800);
    transfer.Transfer(m_UseGravity, "m_UseGravity", 0x800);
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Align();
    // Version 1 stored a single flag instead of a bit mask. A true flag becomes 0x70, all three
    // rotation axes, and false becomes 0; position axes could not be frozen then.
    if (transfer.IsReading() && transfer.IsOldVersion(1))
    {
        bool freezeRotation = (m_Constraints & kFreezeRotationBits) == kFreezeRotationBits;
        transfer.Transfer(freezeRotation, "m_FreezeRotation");
        transfer.Align();
        m_Constraints = freezeRotation ? kFreezeRotationBits : 0;
    }
    else
    {
        transfer.Transfer(m_Constraints, "m_Constraints", 0x400001);
    }
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Rigidbody)

Rigidbody::Rigidbody(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode), m_OrderLink(this) {}

// ReleaseActor nulls this pointer after deleting the record, so a body that was cleaned up first
// does not free it twice.
Rigidbody::~Rigidbody()
{
    DeleteLabeled(m_Interpolation, kMemPhysics);
}

void Rigidbody::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleTransformChanged, kOnTransformChanged.parameterClassID);
    RegisterMessageCallback(kClassID, kOnAnimatorMoveBuiltin, &HandleAnimatorMove, kOnAnimatorMoveBuiltin.parameterClassID);
}

// Requires an attached game object with a transform, as neither pointer is tested.
// EnforceConstraints and UpdateOrder check for the game object before calling.
Transform& Rigidbody::GetTransformComponent() const
{
    return *static_cast<Transform*>(GetGameObject()->GetTransform());
}

// Makes sure an actor exists and that its scene membership matches the argument. A matching actor
// is left alone; otherwise a new one is built and the old one's state copied over. Without
// physics, a scene or a manager it does nothing, and the fields keep the settings for a later
// call.
void Rigidbody::Create(bool active)
{
    PxPhysics* physics = GetPxPhysics();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (physics == nullptr || GetPhysicsScene() == nullptr || manager == nullptr)
        return;
    if (m_Actor != nullptr && m_InScene == active)
        return;
    PxRigidDynamic* actor = physics->createRigidDynamic(PxTransform());
    if (actor == nullptr)
        return;
    actor->setSolverIterationCounts(PxU32(manager->GetSolverIterationCount()), 1);
    actor->setSleepThreshold(manager->GetSleepThreshold());
    actor->userData = this;
    if (m_Actor != nullptr)
    {
        // Everything needed from the old actor is read before ReleaseActor, because the reference
        // dangles once the actor is released.
        PxRigidDynamic& old = *m_Actor;
        const PxTransform massFrame = old.getCMassLocalPose();
        const PxVec3 inertia = old.getMassSpaceInertiaTensor();
        const PxVec3 velocity = old.getLinearVelocity();
        const PxVec3 angularVelocity = old.getAngularVelocity();
        PxU32 positionIterations, velocityIterations;
        old.getSolverIterationCounts(positionIterations, velocityIterations);
        const float sleepThreshold = old.getSleepThreshold();
        ReleaseActor(true);
        // m_InScene must hold its old value until ReleaseActor has run, since that decides whether
        // the old actor is removed from the scene.
        m_InScene = active;
        m_Actor = actor;
        // Only explicit inertia and centre are carried over. Their setters clear the automatic
        // flags, so calling them unconditionally would freeze derived values that SetMass below
        // should compute afresh.
        if (!m_AutomaticInertia)
        {
            SetInertiaTensorRotation(FromPx(massFrame.q));
            SetInertiaTensor(FromPx(inertia));
        }
        if (!m_AutomaticCenterOfMass)
            SetCenterOfMass(FromPx(massFrame.p));
        SetVelocity(FromPx(velocity));
        SetAngularVelocity(FromPx(angularVelocity));
        // Replaces the manager's defaults set above with the values the old actor had, so per-body
        // overrides survive the swap.
        m_Actor->setSolverIterationCounts(positionIterations, velocityIterations);
        m_Actor->setSleepThreshold(sleepThreshold);
        SetIsKinematic(m_IsKinematic);
        SetMass(m_Mass);
        m_Actor->setLinearDamping(m_Drag);
        m_Actor->setAngularDamping(m_AngularDrag);
        SetUseGravity(m_UseGravity);
        SetCollisionDetectionMode(m_CollisionDetection);
        SetDetectCollisions(m_DetectCollisions);
        SetConstraints(m_Constraints);
    }
    else
    {
        m_InScene = active;
        m_Actor = actor;
        // A first actor has no shapes to derive inertia from, so it starts with a unit tensor.
        m_Actor->setMassSpaceInertiaTensor(PxVec3(1.0f, 1.0f, 1.0f));
        m_Actor->setMass(m_Mass);
        m_Actor->setLinearDamping(m_Drag);
        m_Actor->setAngularDamping(m_AngularDrag);
        m_Actor->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, !m_UseGravity);
        m_Actor->setRigidBodyFlag(PxRigidBodyFlag::eKINEMATIC, m_IsKinematic);
    }
    if (active)
    {
        // The actor joins the scene only after it is configured, so no step sees it half set up.
        // The message mask is then applied again to write the contact report bits into its shapes.
        GetPhysicsScene()->addActor(*m_Actor);
        if (GameObject* gameObject = GetGameObject())
            SupportedMessagesChanged(gameObject->GetSupportedMessages());
    }
    UpdateInterpolationNode();
}

// Takes the colliders off the actor, removes it from its scene and frees it. Pass true when the
// body lives on and its colliders must be built again, false when it is being destroyed.
void Rigidbody::ReleaseActor(bool recreateColliders)
{
    std::vector<Collider*> colliders;
    if (m_Actor != nullptr)
    {
        colliders = CollidersOnActor(*m_Actor);
        for (Collider* collider : colliders)
            collider->Cleanup();
        // The second argument wakes bodies that were touching this one, so that something resting
        // on it does not stay asleep in mid-air.
        if (m_InScene && m_Actor->getScene() != nullptr)
            m_Actor->getScene()->removeActor(*m_Actor, true);
        m_Actor->release();
        m_Actor = nullptr;
        if (recreateColliders)
            for (Collider* collider : colliders)
                collider->CreateIfActiveAndEnabled(this);
    }
    DeleteLabeled(m_Interpolation, kMemPhysics);
    m_Interpolation = nullptr;
    // Marks the current settings as applied, so that Create's later setter calls with unchanged
    // values do not recreate the colliders once more.
    m_AppliedCollisionDetection = m_CollisionDetection;
    m_AppliedDetectCollisions = m_DetectCollisions;
    m_OrderLink.Unlink();
}

// The manager drops its trigger pairs for this body first, while the body and its actor are still
// intact.
void Rigidbody::CleanupBeforeDestroy()
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetTriggerPairsOfRigidbody(this);
    ReleaseActor(false);
    Component::CleanupBeforeDestroy();
}

// Automatic inertia depends on mass, so it is derived again; explicit inertia stays as it is and
// only the mass changes. An attached vehicle needs its sprung masses to match the new total.
void Rigidbody::SetMass(float mass)
{
    m_Mass = ClampMass(mass);
    if (m_AutomaticInertia)
        UpdateMassDistribution();
    else if (m_Actor != nullptr)
        m_Actor->setMass(m_Mass);
    if (m_Vehicle != nullptr)
        UpdateVehicleSprungMasses(*this, m_Vehicle, m_Mass);
}

float Rigidbody::GetMass() const
{
    return m_Actor != nullptr ? m_Actor->getMass() : m_Mass;
}

// Derives whichever of inertia and centre of mass is still automatic from the solid shapes,
// leaving explicit values in place. Run it after a change to mass, shapes, constraints or the
// kinematic state.
void Rigidbody::UpdateMassDistribution()
{
    if (m_Actor == nullptr)
        return;
    // Only the mass is written for a kinematic body, as forces do not move it. SetIsKinematic
    // calls this again after a switch, so a body turned dynamic gets its full distribution.
    if (m_IsKinematic)
    {
        m_Actor->setMass(m_Mass);
        return;
    }
    if (!m_AutomaticInertia && !m_AutomaticCenterOfMass)
    {
        if (m_Vehicle != nullptr)
            UpdateVehicleSprungMasses(*this, m_Vehicle, m_Mass);
        return;
    }
    // Triggers do not count as mass. A body with triggers alone gets the fallback below: centre at
    // the actor's origin and unit inertia.
    bool anySolid = false;
    for (PxShape* shape : m_Actor->shapes())
        if ((shape->getFlags() & PxShapeFlag::eTRIGGER_SHAPE) == 0)
            anySolid = true;
    if (!anySolid)
    {
        if (m_AutomaticCenterOfMass)
        {
            PxTransform frame = m_Actor->getCMassLocalPose();
            frame.p = PxVec3(0.0f, 0.0f, 0.0f);
            m_Actor->setCMassLocalPose(frame);
        }
        if (m_AutomaticInertia)
        {
            m_Actor->setMass(m_Mass);
            m_Actor->setMassSpaceInertiaTensor(PxVec3(1.0f, 1.0f, 1.0f));
            if (m_Constraints != 0)
                EnforceConstraints();
        }
        if (m_Vehicle != nullptr)
            UpdateVehicleSprungMasses(*this, m_Vehicle, m_Mass);
        return;
    }
    // Saved because the PhysX helper overwrites the mass frame and the inertia tensor.
    const PxTransform savedFrame = m_Actor->getCMassLocalPose();
    const PxVec3 savedInertia = m_Actor->getMassSpaceInertiaTensor();
    // A null centre lets PhysX find it from the shapes; an explicit one makes it compute the
    // inertia about that point. The final false leaves out shapes that do not take part in
    // simulation.
    PxRigidBodyExt::setMassAndUpdateInertia(*m_Actor, m_Mass, m_AutomaticCenterOfMass ? nullptr : &savedFrame.p, false);
    // Explicit inertia is put back together with its rotation, since the tensor's three values
    // only have meaning along the axes of that frame. The centre from the helper is kept.
    if (!m_AutomaticInertia)
    {
        PxTransform frame = m_Actor->getCMassLocalPose();
        frame.q = savedFrame.q;
        m_Actor->setCMassLocalPose(frame);
        m_Actor->setMassSpaceInertiaTensor(savedInertia);
    }
    if (m_Vehicle != nullptr)
        UpdateVehicleSprungMasses(*this, m_Vehicle, m_Mass);
    // Freshly computed inertia is non-zero on frozen axes, so the locks have to be applied again,
    // and last.
    if (m_Constraints != 0)
        EnforceConstraints();
}

void Rigidbody::SetDrag(float drag)
{
    m_Drag = drag;
    if (m_Actor != nullptr)
        m_Actor->setLinearDamping(drag);
}

void Rigidbody::SetAngularDrag(float drag)
{
    m_AngularDrag = drag;
    if (m_Actor != nullptr)
        m_Actor->setAngularDamping(drag);
}

// Waking comes with switching gravity on because a sleeping body would otherwise hang where it is.
void Rigidbody::SetUseGravity(bool use)
{
    if (use)
        WakeUp();
    if (m_Actor != nullptr)
        m_Actor->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, !use);
    m_UseGravity = use;
}

// The field is stored even without an actor, for Create to use. With one, changing the flag also
// means rebuilding mesh colliders, the mass distribution and the interpolation record.
void Rigidbody::SetIsKinematic(bool kinematic)
{
    m_IsKinematic = kinematic;
    if (m_Actor == nullptr || m_Actor->isKinematic() == kinematic)
        return;
    // PhysX does not simulate triangle meshes on a non-kinematic dynamic body. Each mesh collider
    // counts here, since convexity is not tested.
    bool hasConcaveMesh = false;
    for (Collider* collider : CollidersOnActor(*m_Actor))
        if (collider->GetDynamicClassID() == kMeshColliderClassID)
            hasConcaveMesh = true;
    MessageData none;
    Transform& transform = GetTransformComponent();
    // Going dynamic, mesh colliders are rebuilt before the flag is cleared, so PhysX does not meet
    // an unsupported triangle mesh. Going kinematic, they are rebuilt after the flag is set, when
    // such meshes are allowed. The message covers the subtree because colliders on child objects
    // can belong to this body.
    if (hasConcaveMesh && m_InScene && !kinematic)
        transform.SendMessageToSubtree(kForceRecreateCollider, none);
    m_Actor->setRigidBodyFlag(PxRigidBodyFlag::eKINEMATIC, kinematic);
    if (hasConcaveMesh && kinematic)
        transform.SendMessageToSubtree(kForceRecreateCollider, none);
    UpdateInterpolationNode();
    SetConstraints(m_Constraints);
    UpdateMassDistribution();
    // The actor has the last word: the field takes the state it reports.
    m_IsKinematic = m_Actor->isKinematic();
    m_RuntimeFlags &= ~kMovedKinematically;
    if (!m_IsKinematic)
        WakeUp();
}

void Rigidbody::SetConstraints(int32_t constraints)
{
    if (constraints == m_Constraints)
        return;
    // Wakes the body only if an axis is released. Going from 0x70 to 0x10 leaves 0x60 and wakes
    // it; going from 0x10 to 0x70 leaves 0 and does not.
    if ((m_Constraints & ~constraints) != 0)
        WakeUp();
    m_Constraints = constraints;
    UpdateMassDistribution();
}

// The applied copy records what the colliders were last built with. Setting mode 1 while 0 is
// applied recreates them; setting 1 again does nothing more.
void Rigidbody::SetCollisionDetectionMode(int32_t mode)
{
    m_CollisionDetection = mode;
    if (mode == m_AppliedCollisionDetection)
        return;
    m_AppliedCollisionDetection = mode;
    if (m_Actor != nullptr)
        for (Collider* collider : CollidersOnActor(*m_Actor))
            collider->Recreate();
}

void Rigidbody::SetDetectCollisions(bool detect)
{
    m_DetectCollisions = detect;
    if (detect == m_AppliedDetectCollisions)
        return;
    m_AppliedDetectCollisions = detect;
    if (m_Actor != nullptr)
        for (Collider* collider : CollidersOnActor(*m_Actor))
            collider->Recreate();
}

void Rigidbody::SetInterpolation(uint8_t interpolation)
{
    m_Interpolate = interpolation;
    UpdateInterpolationNode();
}

// Frozen axes are zeroed before the value reaches PhysX, and the body is woken. With no actor the
// velocity is dropped, as no field stores it.
void Rigidbody::SetVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setLinearVelocity(ToPx(ZeroAxes(velocity, m_Constraints, 0x2)), true);
}

Vector3f Rigidbody::GetVelocity() const
{
    return m_Actor != nullptr ? FromPx(m_Actor->getLinearVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

void Rigidbody::SetAngularVelocity(const Vector3f& velocity)
{
    if (m_Actor != nullptr)
        m_Actor->setAngularVelocity(ToPx(ZeroAxes(velocity, m_Constraints, 0x10)), true);
}

Vector3f Rigidbody::GetAngularVelocity() const
{
    return m_Actor != nullptr ? FromPx(m_Actor->getAngularVelocity()) : Vector3f(0.0f, 0.0f, 0.0f);
}

Vector3f Rigidbody::GetPosition() const
{
    return m_Actor != nullptr ? FromPx(m_Actor->getGlobalPose().p) : Vector3f(0.0f, 0.0f, 0.0f);
}

Quaternionf Rigidbody::GetRotation() const
{
    return m_Actor != nullptr ? FromPx(m_Actor->getGlobalPose().q) : Quaternionf();
}

Vector3f Rigidbody::GetCenterOfMass() const
{
    return m_Actor != nullptr ? FromPx(m_Actor->getCMassLocalPose().p) : Vector3f(0.0f, 0.0f, 0.0f);
}

// The frame is written and the flag cleared before UpdateMassDistribution, which reads the centre
// back from the actor and passes it on as fixed.
void Rigidbody::SetCenterOfMass(const Vector3f& centre)
{
    if (m_Actor != nullptr)
    {
        PxTransform frame = m_Actor->getCMassLocalPose();
        frame.p = ToPx(centre);
        m_Actor->setCMassLocalPose(frame);
    }
    m_AutomaticCenterOfMass = false;
    UpdateMassDistribution();
    if (m_Vehicle != nullptr)
        UpdateVehicleSprungMasses(*this, m_Vehicle, m_Mass);
}

void Rigidbody::SetInertiaTensor(const Vector3f& inertia)
{
    m_AutomaticInertia = false;
    // Written so that NaN fails too.
    if (!(inertia.x > kMinimumInertia && inertia.y > kMinimumInertia && inertia.z > kMinimumInertia))
    {
        ErrorStringObject("Inertia tensor must be larger then zero in all coordinates.", GetInstanceID());
        return;
    }
    if (m_Actor != nullptr)
        m_Actor->setMassSpaceInertiaTensor(ToPx(inertia));
}

void Rigidbody::SetInertiaTensorRotation(const Quaternionf& rotation)
{
    m_AutomaticInertia = false;
    if (m_Actor != nullptr)
    {
        PxTransform frame = m_Actor->getCMassLocalPose();
        frame.q = ToPx(rotation);
        m_Actor->setCMassLocalPose(frame);
    }
    if (m_Vehicle != nullptr)
        UpdateVehicleSprungMasses(*this, m_Vehicle, m_Mass);
}

// Ignored for kinematic bodies and those outside the scene, where PhysX does not accept forces.
void Rigidbody::AddForce(const Vector3f& force, int32_t mode)
{
    if (m_Actor == nullptr || !m_InScene || m_Actor->isKinematic())
        return;
    // A zero force returns early because addForce would wake a sleeping body for nothing.
    if (force.x == 0.0f && force.y == 0.0f && force.z == 0.0f)
        return;
    switch (mode)
    {
        case 1: m_Actor->addForce(ToPx(force), PxForceMode::eIMPULSE); break;
        // Multiplying by mass makes the effect independent of it. For mass 2 and input 3, mode 2
        // gives an impulse of 6, a speed change of 3; mode 5 gives a force of 6, an acceleration
        // of 3.
        case 2: m_Actor->addForce(ToPx(force * m_Mass), PxForceMode::eIMPULSE); break;
        case 5: m_Actor->addForce(ToPx(force * m_Mass), PxForceMode::eFORCE); break;
        default: m_Actor->addForce(ToPx(force), PxForceMode::eFORCE); break;
    }
}

bool Rigidbody::IsSleeping() const
{
    return m_Actor != nullptr && m_Actor->isSleeping();
}

// PhysX allows waking only for non-kinematic actors in a scene, so other calls are quietly
// ignored.
void Rigidbody::WakeUp()
{
    if (m_Actor != nullptr && !m_Actor->isKinematic() && m_Actor->getScene() != nullptr)
        m_Actor->wakeUp();
}

// Teleports the body, keeping its rotation. A kinematic body's target is moved too, so that an
// earlier target does not pull it away in the next step; a dynamic body has its interpolation
// disabled for the jump.
void Rigidbody::SetPosition(const Vector3f& position)
{
    if (m_Actor == nullptr)
        return;
    PxTransform pose = m_Actor->getGlobalPose();
    pose.p = ToPx(position);
    if (m_Actor->isKinematic())
    {
        m_Actor->setKinematicTarget(pose);
        m_RuntimeFlags &= ~kMovedKinematically;
    }
    else if (m_Interpolation != nullptr)
    {
        m_Interpolation->disabled = true;
    }
    m_Actor->setGlobalPose(pose, true);
}

void Rigidbody::SetRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        ErrorStringObject("Rotation quaternions must be unit length.", GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    PxTransform pose = m_Actor->getGlobalPose();
    pose.q = ToPx(rotation);
    if (m_Actor->isKinematic())
    {
        m_Actor->setKinematicTarget(pose);
        m_RuntimeFlags &= ~kMovedKinematically;
    }
    else if (m_Interpolation != nullptr)
    {
        m_Interpolation->disabled = true;
    }
    m_Actor->setGlobalPose(pose, true);
}

// Unlike SetRotation, this gives a kinematic body only a target, which it reaches during the next
// step. A dynamic body is turned at once, with its interpolation left enabled.
void Rigidbody::MoveRotation(const Quaternionf& rotation)
{
    if (!IsUnitQuaternion(rotation))
    {
        ErrorStringObject("Rotation quaternions must be unit length.", GetInstanceID());
        return;
    }
    if (m_Actor == nullptr)
        return;
    PxTransform pose = m_Actor->getGlobalPose();
    if (m_Actor->isKinematic())
    {
        PxTransform target;
        // Starting from a pending target keeps its position. If the body is at x = 4 with a target
        // of x = 5, the new target still has x = 5 and only the rotation changes.
        if (!m_Actor->getKinematicTarget(target))
            target = pose;
        target.q = ToPx(rotation);
        m_Actor->setKinematicTarget(target);
        m_RuntimeFlags &= ~kMovedKinematically;
        return;
    }
    pose.q = ToPx(rotation);
    m_Actor->setGlobalPose(pose, true);
}

// Puts the centre of mass back on frozen position axes, using the transform as the reference, and
// locks frozen rotation axes through the inertia tensor.
void Rigidbody::EnforceConstraints()
{
    if (m_Actor == nullptr || GetGameObject() == nullptr)
        return;
    const PxTransform massFrame = m_Actor->getCMassLocalPose();
    const Transform& transform = GetTransformComponent();
    const PxTransform before = ToPx(transform.GetPosition(), transform.GetRotation());
    const PxTransform global = m_Actor->getGlobalPose();
    // Take constraints 0x2, a transform at (0, 2, 0), an actor at (3, 7, 0), no rotation and a
    // local centre of (0, 1, 0). The held centre is (0, 3, 0) and the current one (3, 8, 0). Only
    // x is restored, giving (0, 8, 0), so the actor ends at (0, 7, 0).
    const PxVec3 heldCentre = before.p + before.q.rotate(massFrame.p);
    PxVec3 centre = global.p + global.q.rotate(massFrame.p);
    PxVec3 velocity = m_Actor->getLinearVelocity();
    for (int axis = 0; axis < 3; ++axis)
        if (m_Constraints & (0x2 << axis))
        {
            centre[axis] = heldCentre[axis];
            velocity[axis] = 0.0f;
        }
    const bool kinematic = m_Actor->isKinematic();
    // PhysX does not accept velocities on kinematic actors. The false argument avoids waking a
    // sleeping body.
    if (!kinematic)
        m_Actor->setLinearVelocity(velocity, false);
    if (m_Constraints & kFreezeRotationBits)
    {
        // The inertia tensor is diagonal only in the mass frame, so angular velocity is turned
        // into that frame, zeroed there and turned back.
        const PxQuat massRotation = global.q * massFrame.q;
        PxVec3 angular = massRotation.rotateInv(m_Actor->getAngularVelocity());
        PxVec3 inertia = m_Actor->getMassSpaceInertiaTensor();
        bool changed = false;
        for (int axis = 0; axis < 3; ++axis)
            if ((m_Constraints & (0x10 << axis)) && inertia[axis] > 0.0f)
            {
                // PhysX reads zero inertia as infinite resistance, so no torque can turn the body
                // about this axis. Axes already at zero are skipped, and nothing is written if
                // none changed.
                inertia[axis] = 0.0f;
                angular[axis] = 0.0f;
                changed = true;
            }
        if (changed)
        {
            m_Actor->setMassSpaceInertiaTensor(inertia);
            if (!kinematic)
                m_Actor->setAngularVelocity(massRotation.rotate(angular), false);
        }
    }
    m_Actor->setGlobalPose(PxTransform(centre - global.q.rotate(massFrame.p), global.q), false);
}

// The record exists only while interpolation is requested, the body is in the scene and a manager
// is present. Repeated calls keep an existing record, so this can follow each change to those
// conditions.
void Rigidbody::UpdateInterpolationNode()
{
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_Interpolate != 0 && m_InScene && manager != nullptr)
    {
        if (m_Interpolation == nullptr)
        {
            m_Interpolation = NewLabeled<RigidbodyInterpolationInfo>(kMemPhysics, *this);
            manager->GetInterpolationList().PushBack(m_Interpolation->link);
        }
        return;
    }
    DeleteLabeled(m_Interpolation, kMemPhysics);
    m_Interpolation = nullptr;
}

// Unlinks first because the depth in the hierarchy may have changed; a body outside the scene
// stays out of the list.
void Rigidbody::UpdateOrder()
{
    m_OrderLink.Unlink();
    PhysicsManager* manager = GetPhysicsManagerPtr();
    if (m_InScene && manager != nullptr && GetGameObject() != nullptr)
        manager->InsertRigidbodyByDepth(GetTransformComponent().GetDepth(), m_OrderLink);
}

void Rigidbody::MarkVehicleDirty()
{
    // An index of -1 means no vehicle. The leading :: is needed because this method hides the
    // global function of the same name.
    if (m_VehicleIndex != -1)
        ::MarkVehicleDirty(uint32_t(m_VehicleIndex));
}

// Moves the actor to the transform's pose. Kinematic targets need a scene, so outside one only the
// pose is set. The flag records that the move came from the transform; SetPosition and SetRotation
// clear it.
void Rigidbody::PlaceAtTransform()
{
    if (m_Actor == nullptr)
        return;
    const Transform& transform = GetTransformComponent();
    const PxTransform pose = ToPx(transform.GetPosition(), transform.GetRotation());
    if (m_Actor->isKinematic())
    {
        if (m_InScene)
            m_Actor->setKinematicTarget(pose);
        m_RuntimeFlags |= kMovedKinematically;
    }
    m_Actor->setGlobalPose(pose, true);
}

// The actor must exist before settings and pose can be applied, and the body is sorted by depth
// last, since ReleaseActor unlinks it.
void Rigidbody::AfterLoad(int mode)
{
    Component::AfterLoad(mode);
    GameObject* gameObject = GetGameObject();
    const bool active = gameObject != nullptr && gameObject->IsActiveInHierarchy();
    Create(active);
    // Create leaves a matching actor untouched, so newly loaded field values reach it only through
    // this call.
    if ((mode & 0x1) == 0)
        ApplySettingsToActor();
    UpdateInterpolationNode();
    // New actors start at the identity pose, so an active body has to be placed explicitly.
    if (active)
        PlaceAtTransform();
    if (!m_IsKinematic)
        m_RuntimeFlags &= ~kMovedKinematically;
    if ((mode & kAfterLoadDidActivate) && gameObject != nullptr)
    {
        MessageData none;
        GetTransformComponent().SendMessageToSubtree(kForceRecreateCollider, none);
    }
    UpdateOrder();
}

// The kinematic state goes first because the mass distribution that SetMass triggers depends on
// it.
void Rigidbody::ApplySettingsToActor()
{
    SetIsKinematic(m_IsKinematic);
    SetMass(m_Mass);
    SetDrag(m_Drag);
    SetAngularDrag(m_AngularDrag);
    SetUseGravity(m_UseGravity);
    SetCollisionDetectionMode(m_CollisionDetection);
    SetDetectCollisions(m_DetectCollisions);
    SetConstraints(m_Constraints);
}

void Rigidbody::CheckConsistency()
{
    Component::CheckConsistency();
    // The negated test catches NaN as well. The upper bound is applied when SetMass pushes the
    // value on.
    if (!(m_Mass >= kMinimumMass))
        m_Mass = kMinimumMass;
}

void Rigidbody::Reset()
{
    Component::Reset();
    // With an actor, the setters keep it and the fields in agreement; without one, writing the
    // fields is enough. WakeUp follows SetIsKinematic(false) because it ignores kinematic bodies.
    if (m_Actor != nullptr)
    {
        SetMass(1.0f);
        SetAngularDrag(0.05f);
        SetDrag(0.0f);
        SetConstraints(0);
        SetIsKinematic(false);
        WakeUp();
        m_Actor->setActorFlag(PxActorFlag::eDISABLE_GRAVITY, false);
        m_UseGravity = true;
        SetCollisionDetectionMode(0);
    }
    else
    {
        m_Mass = 1.0f;
        m_Drag = 0.0f;
        m_AngularDrag = 0.05f;
        m_UseGravity = true;
        m_IsKinematic = false;
        m_Constraints = 0;
        m_CollisionDetection = 0;
    }
    m_Interpolate = 0;
}

void Rigidbody::SupportedMessagesChanged(uint32_t mask)
{
    if ((mask & kSupportsOnTriggerStay) != 0)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->TrackTriggerStayOfRigidbody(this);
    if (m_Actor == nullptr)
        return;
    for (PxShape* shape : m_Actor->shapes())
    {
        PxFilterData data = shape->getSimulationFilterData();
        // Keeps the low eight bits and replaces the report flags. If word0 is 0x305 and the new
        // flags are 0x200, the result is 0x205, so flags for messages no longer handled disappear.
        data.word0 = (data.word0 & 0xFFu) | ReportFlagsForMessages(mask);
        shape->setSimulationFilterData(data);
    }
}

// Outside mode 2, the actor is swapped for one that is not in the scene, keeping its velocities
// and mass settings for reactivation.
void Rigidbody::Deactivate(int mode)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetTriggerPairsOfRigidbody(this);
    if (mode != 2)
        Create(false);
    // Mode 2 skips Create and with it ReleaseActor, so the unlinking has to happen here as well.
    m_OrderLink.Unlink();
}

void Rigidbody::TransformChanged(int mask)
{
    if (m_Actor == nullptr)
        return;
    PhysicsManager* manager = GetPhysicsManagerPtr();
    const bool kinematic = m_Actor->isKinematic();
    // An awake dynamic body is driven by the simulation, so transform changes are ignored unless
    // the manager lets colliders follow transforms.
    if (!kinematic && manager != nullptr && !manager->CollidersFollowTransforms() && !m_Actor->isSleeping())
        return;
    const Transform& transform = GetTransformComponent();
    PxTransform pose;
    // When only one half changed, the other is taken from the actor, so its simulated value is not
    // overwritten by the transform's.
    if ((mask & 3) == 3 || (mask & kTransformScaleChanged))
        pose = ToPx(transform.GetPosition(), transform.GetRotation());
    else if (mask & kTransformRotationChanged)
        pose = PxTransform(m_Actor->getGlobalPose().p, ToPx(transform.GetRotation()));
    else if (mask & kTransformPositionChanged)
        pose = PxTransform(ToPx(transform.GetPosition()), m_Actor->getGlobalPose().q);
    else
        return;
    if (kinematic)
    {
        // With bit 0x10 set, the pose is not changed at once and the body travels to its target in
        // the next step.
        if ((mask & 0x10) == 0)
            m_Actor->setGlobalPose(pose, true);
        if (m_InScene)
        {
            // A change to one half keeps the other half of a pending target, so moving and then
            // rotating before a step does not lose the move.
            PxTransform target = pose;
            PxTransform current;
            if ((mask & 3) == kTransformRotationChanged && m_Actor->getKinematicTarget(current))
                target.p = current.p;
            else if ((mask & 3) == kTransformPositionChanged && m_Actor->getKinematicTarget(current))
                target.q = current.q;
            m_Actor->setKinematicTarget(target);
        }
        m_RuntimeFlags |= kMovedKinematically;
        return;
    }
    m_Actor->setGlobalPose(pose, true);
    if (m_Interpolation != nullptr)
        m_Interpolation->disabled = true;
}

// Applies one animation step and marks the payload handled, so a later receiver does not apply it
// again.
void Rigidbody::AnimatorMove(AnimatorMovePayload& payload)
{
    if (m_Actor == nullptr || payload.handled)
        return;
    if (m_Actor->isKinematic())
    {
        // The order works because SetRotation reads back the pose SetPosition has just written and
        // changes only its rotation.
        SetPosition(FromPx(m_Actor->getGlobalPose().p) + payload.deltaPosition);
        SetRotation(payload.rotation);
        payload.handled = true;
        return;
    }
    const PxTransform global = m_Actor->getGlobalPose();
    const PxVec3 velocity = global.q.rotateInv(m_Actor->getLinearVelocity());
    // Turns the step's displacement into a velocity: 0.1 units at an inverse delta time of 50 is 5
    // units per second.
    const PxVec3 animation = global.q.rotateInv(ToPx(payload.deltaPosition * GetTimeManager().GetInvDeltaTime()));
    const float weight = payload.gravityWeight;
    // Sideways and forward motion come from the animation, while the local y axis is blended. With
    // weight 0.25, a body speed of -4 and an animation speed of 2, y becomes -1 + 1.5 = 0.5.
    const PxVec3 local(animation.x, weight * velocity.y + (1.0f - weight) * animation.y, animation.z);
    if ((m_Actor->getActorFlags() & PxActorFlag::eDISABLE_GRAVITY) == 0)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            AddForce(manager->GetGravity() * -(1.0f - weight), 0);
    // Going through SetVelocity keeps frozen position axes at zero even if the animation moves
    // along them.
    SetVelocity(FromPx(global.q.rotate(local)));
    MoveRotation(payload.rotation);
    payload.handled = true;
}
