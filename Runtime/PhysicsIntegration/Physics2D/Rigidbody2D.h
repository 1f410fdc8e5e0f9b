#pragma once

#include <box2d/box2d.h>

#include <cstdint>

#include "Runtime/CoreServices/Math/Quaternion.h"
#include "Runtime/CoreServices/Math/Vector2.h"
#include "Runtime/CoreServices/Math/Vector3.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Component.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DList.h"

class Collider2D;
class GameObject;

struct Pose2D
{
    Vector3f position = Vector3f(0.0f, 0.0f, 0.0f);
    Quaternionf rotation = Quaternionf(0.0f, 0.0f, 0.0f, 1.0f);
};

// The root-motion payload of "OnAnimatorMoveBuiltin".
struct RootMotion2D
{
    Vector3f deltaPosition;
    Quaternionf deltaRotation;
    float gravityWeight;
    bool handled;
};

enum RigidbodyConstraints2D : int32_t
{
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezeRotation = 4,
};

// A simulated body of the 2D world. While its game object is active it owns one library body,
// which the colliders of its game object and of descendants without a nearer rigidbody use.
class Rigidbody2D : public Component
{
    ORVEX_DECLARE_OBJECT_CLASS(Rigidbody2D, Component, 50)
public:
    Rigidbody2D(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody2D() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(int mode) override;
    // Transform changes reach it.
    uint32_t GetSupportedMessages() override { return 8u; }

    static void InitializeClass();

    void CreateBody();
    void SetMass(float mass);
    float GetMass() const { return m_Mass; }
    void SetGravityScale(float scale);
    void SetIsKinematic(bool kinematic);
    bool GetIsKinematic() const { return m_IsKinematic; }
    void SetSleepingMode(uint8_t mode);
    void SetUseAutoMass(bool useAutoMass) { m_UseAutoMass = useAutoMass; }
    bool GetUseAutoMass() const { return m_UseAutoMass; }
    void SetConstraints(int32_t constraints);
    int32_t GetConstraints() const { return m_Constraints; }
    void SetInterpolate(uint8_t mode) { m_Interpolate = mode; }
    uint8_t GetInterpolate() const { return m_Interpolate; }
    Vector2f GetVelocity() const;
    void SetVelocity(const Vector2f& velocity);
    // For callers that refused non-finite velocities themselves.
    void SetFiniteVelocity(const Vector2f& velocity);
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    void AddForce(const Vector2f& force, int mode);
    bool IsSleeping() const;
    void SetSleeping(bool sleeping);
    bool IsBodyActive() const;
    int GetAttachedColliders(dynamic_array<Collider2D*>& colliders) const;
    void RecreateColliders();
    void RefilterColliders();
    void RecreateJoints() {}
    void ResetInvalidBody();
    void MoveRotation(float angle);
    void ApplyRootMotion(RootMotion2D& motion);
    void OnTransformChanged(uint32_t mask);
    void OnLayersChanged();

    b2Body* GetBody() const { return m_Body; }
    b2Joint* GetConstraintJointX() const { return m_ConstraintJointX; }
    b2Joint* GetConstraintJointY() const { return m_ConstraintJointY; }
    // The world went away with the body in it.
    void ForgetBody();

    // Persistent fields.
    bool m_UseAutoMass;
    float m_Mass;
    float m_LinearDrag;
    float m_AngularDrag;
    float m_GravityScale;
    bool m_IsKinematic;
    uint8_t m_Interpolate;
    uint8_t m_SleepingMode;
    uint8_t m_CollisionDetection;
    int32_t m_Constraints;

    // Run-time state shared with the step.
    b2Body* m_Body = nullptr;
    b2Joint* m_ConstraintJointX = nullptr;
    b2Joint* m_ConstraintJointY = nullptr;
    Physics2DListNode<Rigidbody2D> m_DepthNode;
    Physics2DListNode<Rigidbody2D> m_InterpolationNode;
    Pose2D m_PreviousStepPose;
    Pose2D m_WrittenPose;
    Pose2D m_StepPose;
    float m_SavedAngularVelocity = 0.0f;
    bool m_WritingTransform = false;
    bool m_HasPreviousPose = false;
    bool m_AngularVelocityOverridden = false;

private:
    void ResetPosesToWritten();
    bool IsActiveInHierarchy() const;
};

// The game object's own Rigidbody2D, else the nearest ancestor's, that is not `excluded` and
// whose game object is active in the hierarchy.
Rigidbody2D* FindRigidbody2DInParents(GameObject& gameObject, const Rigidbody2D* excluded);
// The engine's mass computation (the library's own mass reset is never relied on).
void ResetBodyMassData(b2Body& body);
void RebuildRigidbody2DConstraints(Rigidbody2D& rigidbody, bool destroying);
// The owning rigidbody of a body (its user data), null for the ground body.
Rigidbody2D* GetRigidbody2DOfBody(const b2Body* body);
