/*
 * Pairs the serialized settings of a body with the PhysX actor that simulates it. The inline
 * getters return the stored settings and don't ask the actor, so they also answer while m_Actor is
 * null. Two settings, collision detection and detect collisions, have a second field for an
 * applied value beside the requested one. The body also carries its own link for an intrusive list
 * and a pointer to an optional interpolation node, which links itself and points back to the body.
 */
#pragma once

#include <cstdint>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/PhysicsIntegration/IntrusiveLink.h"

namespace physx
{
// Declared and not included, because this header uses just pointers to the actor; files that
// include it need no PhysX headers.
class PxRigidDynamic;
}

class Rigidbody;
class Transform;

// The pose a body had before the last fixed step, for interpolation between steps.
struct RigidbodyInterpolationInfo
{
    explicit RigidbodyInterpolationInfo(Rigidbody& owner) : link(this), rigidbody(&owner) {}
    // The link is built with the node's own address, so the node must stay where it is in memory
    // while it is linked.
    IntrusiveLink<RigidbodyInterpolationInfo> link;
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
    // A plain back pointer that keeps nothing alive: the node must not be used after its body is
    // gone.
    Rigidbody* rigidbody;
    // A new node starts disabled, since its pose is still the origin with no rotation and not one
    // the body ever had.
    bool disabled = true;
};

// Makes its game object a dynamic body of the main scene: one kit actor, to which the colliders
// of the game object and of its children attach their shapes.
class Rigidbody : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(Rigidbody, Component, 54)
public:
    // Above zero because PhysX reads a mass of zero as infinite.
    static constexpr float kMinimumMass = 0.0000001f;
    static constexpr float kMaximumMass = 1e9f;
    static constexpr uint32_t kMovedKinematically = 1;

    Rigidbody(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void SupportedMessagesChanged(uint32_t mask) override;
    void Deactivate(int mode) override;

    void Create(bool active);
    void ReleaseActor(bool recreateColliders);
    void SetMass(float mass);
    float GetMass() const;
    void UpdateMassDistribution();
    void SetDrag(float drag);
    float GetDrag() const { return m_Drag; }
    void SetAngularDrag(float drag);
    void SetUseGravity(bool use);
    bool GetUseGravity() const { return m_UseGravity; }
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetConstraints(int32_t constraints);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetCollisionDetectionMode(int32_t mode);
    int32_t GetCollisionDetectionMode() const { return m_CollisionDetection; }
    void SetDetectCollisions(bool detect);
    bool GetDetectCollisions() const { return m_DetectCollisions; }
    void SetInterpolation(uint8_t interpolation);
    uint8_t GetInterpolation() const { return m_Interpolate; }
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    Vector3f GetCenterOfMass() const;
    void SetCenterOfMass(const Vector3f& centre);
    void SetInertiaTensor(const Vector3f& inertia);
    void SetInertiaTensorRotation(const Quaternionf& rotation);
    void AddForce(const Vector3f& force, int32_t mode);
    bool IsSleeping() const;
    void WakeUp();
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void MoveRotation(const Quaternionf& rotation);
    void EnforceConstraints();
    void UpdateInterpolationNode();
    void UpdateOrder();
    void MarkVehicleDirty();
    void PlaceAtTransform();
    void TransformChanged(int mask);
    void AnimatorMove(AnimatorMovePayload& payload);

    // Null while the body has no actor, so callers must check before they use it.
    physx::PxRigidDynamic* GetActor() const { return m_Actor; }
    bool IsInScene() const { return m_InScene; }
    uint32_t GetRuntimeFlags() const { return m_RuntimeFlags; }
    // Clears the whole word; a caller that needs one of the flags must read it first.
    void ClearRuntimeFlags() { m_RuntimeFlags = 0; }
    // Handed out by reference so that a list can link and unlink the body without allocating.
    IntrusiveLink<Rigidbody>& GetOrderLink() { return m_OrderLink; }
    RigidbodyInterpolationInfo* GetInterpolationNode() const { return m_Interpolation; }
    Transform& GetTransformComponent() const;

    static void InitializeClass();

private:
    void ApplySettingsToActor();

    IntrusiveLink<Rigidbody> m_OrderLink;
    // A raw pointer: dropping or overwriting it doesn't release the actor.
    physx::PxRigidDynamic* m_Actor = nullptr;
    void* m_Vehicle = nullptr;
    // Starts at -1, which is no valid index, to match the null m_Vehicle.
    int32_t m_VehicleIndex = -1;
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_InScene = false;
    bool m_AutomaticInertia = true;
    bool m_AutomaticCenterOfMass = true;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    int32_t m_Constraints = 0;
    int32_t m_CollisionDetection = 0;
    // Separate from m_CollisionDetection, which is the value the getter returns, so the requested
    // and applied modes can differ.
    int32_t m_AppliedCollisionDetection = 0;
    bool m_DetectCollisions = true;
    // The same split as for the mode above: GetDetectCollisions returns the requested value, not
    // this one.
    bool m_AppliedDetectCollisions = true;
    uint8_t m_Interpolate = 0;
    uint32_t m_RuntimeFlags = 0;
    RigidbodyInterpolationInfo* m_Interpolation = nullptr;
};

// True when all four components are finite and the length is within 0.01 of 1.
bool IsUnitQuaternion(const Quaternionf& q);
