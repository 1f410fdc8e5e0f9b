/*
 * Ties a component to one Box2D body: stored settings are pushed into the body, and transform
 * changes, forces and root motion become poses and velocities for it. CreateBody makes the body
 * and registers it with the manager; Deactivate passes the colliders on, unregisters the body and
 * destroys it. Setters of stored settings also work without a body, since CreateBody reads the
 * fields later, whereas the linear velocity lives in the body alone. MoveRotation borrows the
 * body's angular velocity and damping, so code that touches either must look at
 * m_AngularVelocityOverridden first.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"

#include <cmath>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMath.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTime.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr float kSmallestMass = 1e-4f;
constexpr float kLargestValue = 1e6f;
// A position change of at most this much per axis counts as no move, but only in interpolation
// mode 1 with a previous pose.
constexpr float kChangedTransformTolerance = 1e-4f;

Transform* TransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// Appends enabled colliders depth first. An inactive game object ends its whole branch, while a
// child with a rigidbody of its own does not stop the walk.
void CollectEnabledColliders(Transform& transform, dynamic_array<Collider2D*>& colliders)
{
    GameObject* gameObject = transform.GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
        return;
    for (int i = 0; i < gameObject->GetComponentCount(); ++i)
        if (Collider2D* collider = dynamic_cast<Collider2D*>(gameObject->GetComponentAtIndex(i)))
            if (collider->GetEnabled())
                colliders.push_back(collider);
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
        CollectEnabledColliders(transform.GetChild(i), colliders);
}

void WakeBody(b2Body& body)
{
    body.SetAwake(true);
}

// The cast holds because InitializeClass registers this handler under the Rigidbody2D class ID;
// the same goes for the two handlers below.
void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Rigidbody2D*>(receiver)->OnTransformChanged(uint32_t(data.Get<int32_t>()));
}

void HandleLayersChanged(Object* receiver, int, MessageData&)
{
    static_cast<Rigidbody2D*>(receiver)->OnLayersChanged();
}

void HandleRootMotion(Object* receiver, int, MessageData& data)
{
    if (RootMotion2D* motion = data.Get<RootMotion2D*>())
        static_cast<Rigidbody2D*>(receiver)->ApplyRootMotion(*motion);
}

Physics2DManager* Manager()
{
    return GetPhysics2DModule();
}
}  // namespace

Rigidbody2D::Rigidbody2D(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
    // The persistent fields have no initializers in the class, so this call gives them their first
    // values.
    Reset();
    m_DepthNode.owner = this;
    m_InterpolationNode.owner = this;
}

Rigidbody2D::~Rigidbody2D()
{
    // A rigidbody deleted without deactivation still gives its body and list places back.
    if (m_Body != nullptr && GetWorld2D() != nullptr)
        Deactivate(0);
    m_DepthNode.Unlink();
    m_InterpolationNode.Unlink();
}

// One sequence of calls serves reading, writing and the type description, so the order, names and
// flags here are the data format itself.
template <class TransferFunction>
void Rigidbody2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_UseAutoMass, "m_UseAutoMass", kMetaFlagHidden | kMetaFlagAlignBytes);
    transfer.Transfer(m_Mass, "m_Mass", kMetaFlagHidden);
    transfer.Transfer(m_LinearDrag, "m_LinearDrag");
    transfer.Transfer(m_AngularDrag, "m_AngularDrag");
    transfer.Transfer(m_GravityScale, "m_GravityScale");
    transfer.Transfer(m_IsKinematic, "m_IsKinematic");
    transfer.Transfer(m_Interpolate, "m_Interpolate");
    transfer.Transfer(m_SleepingMode, "m_SleepingMode");
    transfer.Transfer(m_CollisionDetection, "m_CollisionDetection", kMetaFlagAlignBytes);
    transfer.Transfer(m_Constraints, "m_Constraints", 0x400001);
    if (transfer.IsReading() && transfer.IsVersionSmallerOrEqual(1))
    {
        // Older data kept only the rotation freeze, as its own flag; data without the flag
        // keeps whatever "m_Constraints" gave.
        const bool hadRotationFreeze = (m_Constraints & kFreezeRotation) != 0;
        bool fixedAngle = hadRotationFreeze;
        transfer.Transfer(fixedAngle, "m_FixedAngle", kMetaFlagAlignBytes);
        // Only the rotation bit is touched. With stored constraints of 3, a true flag gives 3 | 4
        // = 7 and a false one leaves 3, so the position freezes survive either way.
        m_Constraints = fixedAngle ? (m_Constraints | kFreezeRotation) : (m_Constraints & ~int32_t(kFreezeRotation));
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Rigidbody2D)

void Rigidbody2D::Reset()
{
    Super::Reset();
    m_UseAutoMass = false;
    m_Mass = 1.0f;
    m_LinearDrag = 0.0f;
    m_AngularDrag = 0.05f;
    m_GravityScale = 1.0f;
    m_IsKinematic = false;
    m_Interpolate = 0;
    m_SleepingMode = 1;
    m_CollisionDetection = 0;
    m_Constraints = 0;
}

void Rigidbody2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Mass = ClampOrLower2D(m_Mass, kSmallestMass, kLargestValue);
    m_LinearDrag = ClampOrLower2D(m_LinearDrag, 0.0f, kLargestValue);
    m_AngularDrag = ClampOrLower2D(m_AngularDrag, 0.0f, kLargestValue);
    m_GravityScale = ClampOrLower2D(m_GravityScale, -kLargestValue, kLargestValue);
    // Out-of-range modes fall back to the defaults of Reset, not to the nearest bound: a sleeping
    // mode of 5 becomes 1, not 2.
    if (m_Interpolate > 2)
        m_Interpolate = 0;
    if (m_SleepingMode > 2)
        m_SleepingMode = 1;
    if (m_CollisionDetection > 1)
        m_CollisionDetection = 0;
}

bool Rigidbody2D::IsActiveInHierarchy() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

// Makes both step poses equal to the last written one, so that no pose from before a jump is left.
// m_WrittenPose must be up to date before the call.
void Rigidbody2D::ResetPosesToWritten()
{
    m_HasPreviousPose = false;
    m_StepPose = m_WrittenPose;
    m_PreviousStepPose = m_WrittenPose;
}

void Rigidbody2D::CreateBody()
{
    b2World* world = GetWorld2D();
    if (m_Body != nullptr || world == nullptr)
        return;
    b2BodyDef definition;
    definition.type = m_IsKinematic ? b2_kinematicBody : b2_dynamicBody;
    definition.linearDamping = ClampOrLower2D(m_LinearDrag, 0.0f, kLargestValue);
    definition.angularDamping = ClampOrLower2D(m_AngularDrag, 0.0f, kLargestValue);
    definition.gravityScale = ClampOrLower2D(m_GravityScale, -kLargestValue, kLargestValue);
    // Mode 0 never sleeps, mode 1 starts awake and may fall asleep, and mode 2 starts asleep.
    definition.allowSleep = m_SleepingMode != 0;
    definition.awake = m_SleepingMode != 2;
    definition.fixedRotation = (m_Constraints & kFreezeRotation) != 0;
    definition.bullet = m_CollisionDetection == 1;
    definition.enabled = true;
    // GetRigidbody2DOfBody reads this pointer back, so the component must not be freed while the
    // body still exists.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    Transform* transform = TransformOf(*this);
    // Without an active game object the body starts at the definition's default pose, the origin
    // with angle 0.
    if (IsActiveInHierarchy() && transform != nullptr)
    {
        transform->GetPositionAndRotation(m_WrittenPose.position, m_WrittenPose.rotation);
        definition.position.Set(m_WrittenPose.position.x, m_WrittenPose.position.y);
        definition.angle = ZAngleOfRotation2D(m_WrittenPose.rotation);
    }
    m_Body = world->CreateBody(&definition);
    if (m_Body == nullptr)
        return;
    ResetBodyMassData(*m_Body);
    ResetPosesToWritten();
    // The manager gets the body last, when its mass and poses are already set.
    if (Physics2DManager* manager = Manager())
        manager->AddBody(*this);
}

void Rigidbody2D::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // The body has to exist before the settings below can be pushed into it.
    if (IsActiveInHierarchy() && m_Body == nullptr)
        CreateBody();
    // Bits 1 and 4 each skip this block; a body just made by CreateBody has taken the settings
    // from its definition anyway. Mode 0 applies the settings and refilters, mode 2 only applies
    // them, mode 4 recreates and refilters the colliders, and mode 1 does nothing further.
    if ((mode & 1) == 0 && (mode & 4) == 0)
    {
        // SetMass refuses auto-mass bodies with a warning, so for them the mass is recomputed
        // directly.
        if (m_UseAutoMass)
        {
            if (m_Body != nullptr)
                ResetBodyMassData(*m_Body);
        }
        else
        {
            SetMass(m_Mass);
        }
        m_LinearDrag = ClampOrLower2D(m_LinearDrag, 0.0f, kLargestValue);
        m_AngularDrag = ClampOrLower2D(m_AngularDrag, 0.0f, kLargestValue);
        if (m_Body != nullptr)
        {
            m_Body->SetLinearDamping(m_LinearDrag);
            // During MoveRotation's override the damping has to stay 0; OnTransformChanged
            // restores m_AngularDrag when the override ends.
            if (!m_AngularVelocityOverridden)
                m_Body->SetAngularDamping(m_AngularDrag);
        }
        SetGravityScale(m_GravityScale);
        ResetPosesToWritten();
        if (m_Body != nullptr)
            m_Body->SetBullet(m_CollisionDetection == 1);
        SetSleepingMode(m_SleepingMode);
    }
    if (mode & 4)
        RecreateColliders();
    if (mode == 0 || (mode & 4) || (mode & 16))
        RefilterColliders();
}

void Rigidbody2D::Deactivate(int mode)
{
    Super::Deactivate(mode);
    if (m_Body == nullptr)
        return;
    if (m_Body->GetFixtureList() != nullptr)
    {
        // The colliders are gathered first because recreating or cleaning them up can change the
        // fixture list that a direct walk would be following.
        dynamic_array<Collider2D*> colliders(kMemTempAlloc);
        GetAttachedColliders(colliders);
        // If the game object is still active, only this component is leaving: its colliders live
        // on and are recreated, with this rigidbody passed along as the one that is going.
        // Otherwise the colliders are cleaned up too.
        const bool rigidbodyAloneGoes = IsActiveInHierarchy();
        for (Collider2D* collider : colliders)
        {
            if (rigidbodyAloneGoes)
                collider->Recreate(false, this);
            else
                collider->Cleanup(false);
        }
    }
    if (Physics2DManager* manager = Manager())
        manager->ForgetRigidbody(this);
    // Has to come before DestroyBody, because Box2D deletes the joints of a destroyed body and the
    // two constraint joint pointers would dangle.
    RebuildRigidbody2DConstraints(*this, true);
    if (b2World* world = GetWorld2D())
    {
        // Fixtures of colliders that could not move (a locked world) go with the body.
        for (b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
            if (PhysicsWorld2D* record = GetPhysicsWorld2D())
                record->listener.ForgetFixture(fixture);
        world->DestroyBody(m_Body);
    }
    m_Body = nullptr;
    if (Physics2DManager* manager = Manager())
        manager->RemoveBody(*this);
    else
    {
        // With no manager to take the body off its lists, the nodes unlink themselves here.
        m_DepthNode.Unlink();
        m_InterpolationNode.Unlink();
    }
}

// Drops pointers and list places without a single library call, since the body and its joints are
// freed along with the world. CleanupPhysicsWorld2D gets here just before that happens.
void Rigidbody2D::ForgetBody()
{
    m_Body = nullptr;
    m_ConstraintJointX = nullptr;
    m_ConstraintJointY = nullptr;
    m_DepthNode.Unlink();
    m_InterpolationNode.Unlink();
}

void Rigidbody2D::SetMass(float mass)
{
    if (m_UseAutoMass)
    {
        WarningStringObject("Mass cannot be set on the rigid-body when it is using auto-mass.", GetInstanceID());
        return;
    }
    m_Mass = ClampOrLower2D(mass, kSmallestMass, kLargestValue);
    if (m_Body != nullptr)
        ResetBodyMassData(*m_Body);
}

void Rigidbody2D::SetGravityScale(float scale)
{
    m_GravityScale = ClampOrLower2D(scale, -kLargestValue, kLargestValue);
    // Differences up to 1e-6 are stored in the field but not passed on, so applying an unchanged
    // scale again after a load does not wake a sleeping body.
    if (m_Body == nullptr || std::fabs(m_Body->GetGravityScale() - m_GravityScale) <= 1e-6f)
        return;
    m_Body->SetGravityScale(m_GravityScale);
    // Box2D applies no gravity to a sleeping body, so a new scale would go unnoticed until
    // something else woke it.
    if (m_GravityScale != 0.0f)
        WakeBody(*m_Body);
}

void Rigidbody2D::SetIsKinematic(bool kinematic)
{
    const bool changed = m_IsKinematic != kinematic;
    m_IsKinematic = kinematic;
    if (m_Body == nullptr || !changed)
        return;
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    GetAttachedColliders(colliders);
    // m_IsKinematic already has its new value here while the body still has its old type, so code
    // reached from Recreate sees the two differ.
    for (Collider2D* collider : colliders)
        collider->Recreate(true, nullptr);
    m_Body->SetType(kinematic ? b2_kinematicBody : b2_dynamicBody);
    // Box2D's SetType recomputes the mass from the fixtures, so the engine's own mass data has to
    // be put back afterwards.
    ResetBodyMassData(*m_Body);
    if (!kinematic)
        return;
    // The body's angular velocity belongs to MoveRotation at this point, so the zero goes into the
    // saved value and takes effect when the override ends.
    if (m_AngularVelocityOverridden)
    {
        m_SavedAngularVelocity = 0.0f;
        return;
    }
    if (m_Body->GetType() == b2_staticBody)
        return;
    m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    if (!m_Body->IsFixedRotation())
        m_Body->SetAngularVelocity(0.0f);
}

void Rigidbody2D::SetSleepingMode(uint8_t mode)
{
    m_SleepingMode = mode;
    if (m_Body == nullptr)
        return;
    // On an existing body mode 2 behaves like mode 1; starting asleep happens only in CreateBody.
    m_Body->SetSleepingAllowed(mode != 0);
    if (mode == 0)
        WakeBody(*m_Body);
}

void Rigidbody2D::SetConstraints(int32_t constraints)
{
    m_Constraints = constraints;
    if (m_Body != nullptr)
        RebuildRigidbody2DConstraints(*this, false);
}

Vector2f Rigidbody2D::GetVelocity() const
{
    if (m_Body == nullptr)
        return Vector2f(0.0f, 0.0f);
    const b2Vec2 velocity = m_Body->GetLinearVelocity();
    return Vector2f(velocity.x, velocity.y);
}

void Rigidbody2D::SetVelocity(const Vector2f& velocity)
{
    if (IsFinite2D(velocity))
        SetFiniteVelocity(velocity);
}

void Rigidbody2D::SetFiniteVelocity(const Vector2f& velocity)
{
    if (m_Body == nullptr || m_Body->GetType() == b2_staticBody)
        return;
    // A zero velocity wakes nothing, so a sleeping body that is told to stop stays asleep.
    if (velocity.x != 0.0f || velocity.y != 0.0f)
        WakeBody(*m_Body);
    m_Body->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
}

float Rigidbody2D::GetAngularVelocity() const
{
    if (m_Body == nullptr)
        return 0.0f;
    // During the override the body holds the velocity that MoveRotation computed for its turn, so
    // the remembered one is reported instead.
    const float radians = m_AngularVelocityOverridden ? m_SavedAngularVelocity : m_Body->GetAngularVelocity();
    return radians * kRadiansToDegrees2D;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond)
{
    if (!std::isfinite(degreesPerSecond))
        return;
    const float radians = degreesPerSecond * kDegreesToRadians2D;
    // Writing to the body now would spoil the turn under way. The saved value reaches it when
    // OnTransformChanged ends the override.
    if (m_AngularVelocityOverridden)
    {
        m_SavedAngularVelocity = radians;
        return;
    }
    if (m_Body == nullptr || m_Body->GetType() == b2_staticBody || m_Body->IsFixedRotation())
        return;
    if (radians != 0.0f)
        WakeBody(*m_Body);
    m_Body->SetAngularVelocity(radians);
}

void Rigidbody2D::AddForce(const Vector2f& force, int mode)
{
    if (m_Body == nullptr || m_Body->GetType() != b2_dynamicBody || !IsFinite2D(force))
        return;
    WakeBody(*m_Body);
    if (mode == 0)
    {
        m_Body->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
        return;
    }
    // Any mode but 0 acts as an impulse that changes the velocity at once, while mode 0 gathers
    // force for the next step. With mass 2, an impulse of (4, 0) adds (2, 0) to the velocity; a
    // mass of 0 adds nothing.
    const float inverseMass = m_Body->GetMass() > 0.0f ? 1.0f / m_Body->GetMass() : 0.0f;
    m_Body->SetLinearVelocity(m_Body->GetLinearVelocity() + inverseMass * b2Vec2(force.x, force.y));
}

bool Rigidbody2D::IsSleeping() const
{
    return m_Body != nullptr && !m_Body->IsAwake();
}

void Rigidbody2D::SetSleeping(bool sleeping)
{
    if (m_Body == nullptr)
        return;
    // The library's sleep clears the velocities, the forces and the sleep time.
    m_Body->SetAwake(!sleeping);
}

bool Rigidbody2D::IsBodyActive() const
{
    return m_Body != nullptr && m_Body->IsEnabled();
}

int Rigidbody2D::GetAttachedColliders(dynamic_array<Collider2D*>& colliders) const
{
    colliders.clear();
    if (m_Body == nullptr)
        return 0;
    for (const b2Fixture* fixture = m_Body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        Collider2D* collider = GetCollider2DOfFixture(fixture);
        if (collider == nullptr)
            continue;
        // A collider can own several fixtures, so each is looked up before it is added: fixtures
        // of A, B, A give the list A, B.
        bool known = false;
        for (Collider2D* listed : colliders)
            known = known || listed == collider;
        if (!known)
            colliders.push_back(collider);
    }
    return int(colliders.size());
}

// Searches the transform hierarchy and not the body's fixtures, so it also reaches enabled
// colliders that have no fixture yet.
void Rigidbody2D::RecreateColliders()
{
    Transform* transform = TransformOf(*this);
    if (transform == nullptr)
        return;
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    CollectEnabledColliders(*transform, colliders);
    for (Collider2D* collider : colliders)
        collider->Recreate(false, nullptr);
}

void Rigidbody2D::RefilterColliders()
{
    dynamic_array<Collider2D*> colliders(kMemTempAlloc);
    // A count above zero also proves that the body exists, which the WakeBody call at the end
    // relies on.
    if (GetAttachedColliders(colliders) == 0)
        return;
    for (Collider2D* collider : colliders)
        if (collider->GetEnabled() && !collider->IsUsedByEffector() && !collider->GetFixtures().empty())
            collider->OnLayersChanged();
    WakeBody(*m_Body);
}

void Rigidbody2D::ResetInvalidBody()
{
    if (m_Body == nullptr)
        return;
    // Only the body goes back to the origin at rest; the transform and the stored poses are not
    // touched here.
    m_Body->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
    if (m_Body->GetType() != b2_staticBody)
    {
        m_Body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        if (!m_Body->IsFixedRotation())
            m_Body->SetAngularVelocity(0.0f);
    }
    // The constraint joints were anchored at the old centre.
    RebuildRigidbody2DConstraints(*this, false);
    RecreateJoints();
}

void Rigidbody2D::MoveRotation(float angle)
{
    if (m_Body == nullptr || !std::isfinite(angle))
        return;
    // The sine and cosine wrap the change, in radians, to the shortest turn between -pi and pi. A
    // change of 6 becomes about -0.283, which over a step of 0.02 s needs about -14.2 radians per
    // second.
    const float change = angle - m_Body->GetAngle();
    const float difference = std::atan2(std::sin(change), std::cos(change));
    // Saved on the first call only: a second call before the override ends would otherwise store
    // the turning velocity as if it were the body's own.
    if (!m_AngularVelocityOverridden)
        m_SavedAngularVelocity = m_Body->GetAngularVelocity();
    if (m_Body->GetType() != b2_staticBody && !m_Body->IsFixedRotation())
    {
        const float velocity = difference / GetFixedDeltaTime2D();
        if (velocity != 0.0f)
            WakeBody(*m_Body);
        m_Body->SetAngularVelocity(velocity);
    }
    // Damping would slow the body during the step and make it stop short of the angle.
    m_Body->SetAngularDamping(0.0f);
    m_AngularVelocityOverridden = true;
}

void Rigidbody2D::ApplyRootMotion(RootMotion2D& motion)
{
    // The flag, set again at the end, keeps one displacement from being applied twice when several
    // receivers get the same payload.
    if (m_Body == nullptr || motion.handled)
        return;
    const float deltaAngle = ZAngleOfRotation2D(motion.deltaRotation);
    if (m_Body->GetType() == b2_kinematicBody)
    {
        const b2Vec2 position = m_Body->GetPosition() + b2Vec2(motion.deltaPosition.x, motion.deltaPosition.y);
        m_Body->SetTransform(position, deltaAngle);
    }
    else if (Transform* transform = TransformOf(*this))
    {
        const Quaternionf rotation = transform->GetRotation();
        const Quaternionf inverse = Conjugate(rotation);
        // Turns the displacement of one frame into a velocity: 0.1 units at 50 frames per second
        // is 5 units per second.
        const Vector3f delta = motion.deltaPosition * GetInverseFrameDeltaTime2D();
        Vector3f local = RotateVectorByQuaternion(inverse, delta);
        const b2Vec2 bodyVelocity = m_Body->GetLinearVelocity();
        const Vector3f localBodyVelocity = RotateVectorByQuaternion(inverse, Vector3f(bodyVelocity.x, bodyVelocity.y, 0.0f));
        // Blends along the object's own y axis: weight 1 keeps the body's velocity and weight 0
        // takes the motion's. With weight 0.25, a body velocity of -4 and a motion of 2, the
        // result is -1 + 1.5 = 0.5.
        local.y = motion.gravityWeight * localBodyVelocity.y + (1.0f - motion.gravityWeight) * local.y;
        if (m_GravityScale > 0.0f)
        {
            const Vector2f gravity = GetPhysics2DSettingsValues().m_Gravity;
            // The force cancels the part of gravity that the weight leaves out. With scale 1, mass
            // 2, weight 0.25 and gravity -9.81 the share is -1.5, so 14.715 pushes up against a
            // pull of 19.62.
            const float share = m_GravityScale * m_Mass * -(1.0f - motion.gravityWeight);
            AddForce(Vector2f(gravity.x * share, gravity.y * share), 0);
        }
        const Vector3f world = RotateVectorByQuaternion(rotation, local);
        SetVelocity(Vector2f(world.x, world.y));
        MoveRotation(deltaAngle);
    }
    WakeBody(*m_Body);
    motion.handled = true;
}

void Rigidbody2D::OnTransformChanged(uint32_t mask)
{
    if (m_Body == nullptr)
        return;
    Physics2DManager* manager = Manager();
    const bool reactionsEnabled = manager == nullptr || manager->GetTransformReactions2D();
    // With reactions off, a change is ignored while m_WritingTransform is set, and also for an
    // awake body that is not kinematic, whose pose comes from the simulation. Kinematic and
    // sleeping bodies still follow their transform.
    if (!reactionsEnabled && (m_WritingTransform || (m_Body->GetType() != b2_kinematicBody && m_Body->IsAwake())))
        return;
    if ((mask & 0x20) && manager != nullptr)
        manager->AddBody(*this);
    Transform* transform = TransformOf(*this);
    if (transform == nullptr)
        return;
    const bool positionBit = (mask & 1) != 0;
    const bool rotationBit = (mask & 2) != 0;
    Vector3f position;
    Quaternionf rotation;
    transform->GetPositionAndRotation(position, rotation);
    bool moved = false;
    // In interpolation mode 1 with a previous pose, a position message alone proves no move, so
    // the distance to the written pose decides: 0.00005 is ignored and 0.001 counts. In other
    // cases the position bit is enough.
    if (positionBit && m_HasPreviousPose && m_Interpolate == 1)
        moved = std::fabs(position.x - m_WrittenPose.position.x) > kChangedTransformTolerance ||
                std::fabs(position.y - m_WrittenPose.position.y) > kChangedTransformTolerance;
    else if (positionBit)
        moved = true;
    if (!positionBit && !rotationBit)
    {
        if (mask & 8)
            RecreateJoints();
        return;
    }
    // Stored even if the change was too small to count as a move, so the next comparison starts
    // from this pose.
    m_WrittenPose.position = position;
    m_WrittenPose.rotation = rotation;
    // Whatever the mask does not name is taken from the body, so a change of rotation alone keeps
    // the simulated position.
    const b2Vec2 target = positionBit ? b2Vec2(position.x, position.y) : m_Body->GetPosition();
    const float targetAngle = rotationBit ? ZAngleOfRotation2D(rotation) : m_Body->GetAngle();
    if (rotationBit || moved)
    {
        m_Body->SetTransform(target, targetAngle);
        RefilterColliders();
        // Runs after SetTransform because the constraint joints are anchored at the place where
        // the body is now.
        RebuildRigidbody2DConstraints(*this, false);
    }
    if (reactionsEnabled)
    {
        if (moved)
            ResetPosesToWritten();
        // A reported rotation ends MoveRotation's override: the saved velocity, including any
        // value set in the meantime, and the normal damping go back to the body.
        if (rotationBit && m_AngularVelocityOverridden)
        {
            m_AngularVelocityOverridden = false;
            if (m_Body->GetType() != b2_staticBody && !m_Body->IsFixedRotation())
                m_Body->SetAngularVelocity(m_SavedAngularVelocity);
            m_Body->SetAngularDamping(m_AngularDrag);
        }
    }
    RecreateJoints();
}

void Rigidbody2D::OnLayersChanged()
{
    // A sleeping body could otherwise go on resting on something that its new layer no longer
    // collides with.
    if (m_Body != nullptr)
        WakeBody(*m_Body);
}

void Rigidbody2D::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleTransformChanged, kOnTransformChanged.parameterClassID);
    RegisterMessageCallback(kClassID, kOnLayersChanged, &HandleLayersChanged, 0);
    RegisterMessageCallback(kClassID, kOnAnimatorMoveBuiltin, &HandleRootMotion, kOnAnimatorMoveBuiltin.parameterClassID);
}

Rigidbody2D* FindRigidbody2DInParents(GameObject& gameObject, const Rigidbody2D* excluded)
{
    for (Transform* transform = static_cast<Transform*>(gameObject.GetTransform()); transform != nullptr;
         transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObject();
        if (owner == nullptr)
            continue;
        auto* rigidbody = static_cast<Rigidbody2D*>(owner->FindComponentByExactClassID(Rigidbody2D::kClassID));
        // An excluded or inactive owner does not end the search, which goes on with the parent.
        // Excluding a rigidbody that is about to go thus finds the next one above it.
        if (rigidbody != nullptr && rigidbody != excluded && owner->IsActiveInHierarchy())
            return rigidbody;
    }
    return nullptr;
}

Rigidbody2D* GetRigidbody2DOfBody(const b2Body* body)
{
    // The const_cast is only needed to call GetUserData and changes nothing in the body. The
    // ground body is created without user data, so it gives null.
    return body != nullptr ? reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(body)->GetUserData().pointer) : nullptr;
}
