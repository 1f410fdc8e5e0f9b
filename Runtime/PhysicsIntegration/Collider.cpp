/*
 * Decides which physics actor carries a collider's shape and keeps that shape matched to the
 * component's state. A subclass passes geometry to CreateWithGeometry, which attaches it to the
 * nearest usable Rigidbody or to a static actor of its own. The actor's userData tells the two
 * cases apart later, when ownership is looked up, messages change or the shape is released.
 * m_Shape is the shared state: null means there is nothing in the simulation, and most updates
 * then just store their value or return. Layer, transform and recreate messages enter through the
 * handlers registered in InitializeClass.
 */
#include "Runtime/PhysicsIntegration/Collider.h"

#include <algorithm>
#include <cmath>

#include "Platform/PhysX/PxActor.h"
#include "Platform/PhysX/PxExtensions.h"
#include "Platform/PhysX/PxGeometryQuery.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Platform/PhysX/PxShape.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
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
#include "Runtime/PhysicsIntegration/ColliderFilterData.h"
#include "Runtime/PhysicsIntegration/CollisionRecord.h"
#include "Runtime/PhysicsIntegration/PhysXConversions.h"
#include "Runtime/PhysicsIntegration/PhysicsManager.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/PhysicsVehicles.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Transform.h"

using namespace physx;

namespace
{
constexpr const char* kCouldNotCreateActor =
    "Could not create actor. Maybe you are using too many colliders or rigidbodies in your scene?";

// Mode 2 includes mode 1's bit, since 12 is 4 + 8. These bits stay clear of the kind bits 1 and 2
// and the suppression bit 0x10, so a suppressed dynamic shape in mode 2 gets 2 + 12 + 16 = 30.
uint32_t ContinuousBits(int mode)
{
    return mode == 1 ? 4u : (mode == 2 ? 12u : 0u);
}

Quaternionf RotationOfMatrix(const Matrix4x4f& matrix)
{
    Quaternionf rotation;
    MatrixToQuaternion(matrix, rotation);
    return rotation;
}

// The low byte of word 0 is the layer and the bits above it are report flags, which must survive.
// Moving from layer 5 to 8 turns 0x305 into 0x308. Without a shape there is nothing to update, as
// CreateShape reads the layer itself.
void HandleLayersChanged(Object* receiver, int, MessageData&)
{
    auto* collider = static_cast<Collider*>(receiver);
    PxShape* shape = collider->GetShape();
    GameObject* gameObject = collider->GetGameObject();
    if (shape == nullptr || gameObject == nullptr)
        return;
    const PxFilterData simulation = shape->getSimulationFilterData();
    const PxFilterData query = shape->getQueryFilterData();
    const uint32_t word0 = (simulation.word0 & ~0xFFu) | (gameObject->GetLayer() & 0xFFu);
    shape->setSimulationFilterData(ColliderFilterData(word0, collider, simulation.word2));
    shape->setQueryFilterData(ColliderFilterData(word0, collider, query.word2));
}

void HandleForceRecreate(Object* receiver, int, MessageData&)
{
    auto* collider = static_cast<Collider*>(receiver);
    GameObject* gameObject = collider->GetGameObject();
    // Create is called even when a shape exists, so an override has to release the old one itself,
    // as the capsule does.
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy() && collider->GetEnabled())
        collider->Create(nullptr);
}

void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    // The message carries the mask of changed transform parts as its integer payload.
    static_cast<Collider*>(receiver)->TransformChanged(data.Get<int32_t>());
}
}  // namespace

template <class TransferFunction>
void Collider::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // The material is an object reference, so it must be visited before the remap pass leaves
    // below. The flags after that point hold no references.
    if (SupportsMaterial())
        transfer.Transfer(m_Material, "m_Material", 0x800);
    if (transfer.IsRemapPPtrTransfer())
        return;
    if (SupportsIsTrigger())
        transfer.Transfer(m_IsTrigger, "m_IsTrigger", 0x800);
    transfer.Transfer(m_Enabled, "m_Enabled", 0x101);
    // The flags are single bytes, so the stream is padded before whatever a subclass writes next.
    transfer.Align();
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Collider)

Collider::Collider(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode)
{
    // Without a physics manager the contact offset keeps its initial zero.
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        m_ContactOffset = manager->GetDefaultContactOffset();
}

Collider::~Collider() = default;

void Collider::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnLayersChanged, &HandleLayersChanged, 0);
    RegisterMessageCallback(kClassID, kForceRecreateCollider, &HandleForceRecreate, 0);
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleTransformChanged, kOnTransformChanged.parameterClassID);
}

// Needs a game object with a transform; neither pointer is checked.
Transform& Collider::GetTransformComponent() const
{
    return *static_cast<Transform*>(GetGameObject()->GetTransform());
}

// Reports the body that holds the shape now, whereas FindNewAttachedRigidbody reports the one that
// should. A static actor has null userData, so it yields no body.
Rigidbody* Collider::GetRigidbody() const
{
    if (m_Shape == nullptr || m_Shape->getActor() == nullptr)
        return nullptr;
    return static_cast<Rigidbody*>(m_Shape->getActor()->userData);
}

// Starts at the collider's own object and climbs to the root, returning the first body that is on
// an active object and is not the ignored one. Passing a body as ignore finds the owner the shape
// would have without it.
Rigidbody* Collider::FindNewAttachedRigidbody(Rigidbody* ignore)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return nullptr;
    for (Transform* transform = &GetTransformComponent(); transform != nullptr; transform = transform->GetParent())
    {
        GameObject* owner = transform->GetGameObject();
        if (owner == nullptr)
            continue;
        auto* body = static_cast<Rigidbody*>(owner->FindComponentByExactClassID(Rigidbody::kClassID));
        if (body != nullptr && body != ignore && owner->IsActiveInHierarchy())
            return body;
    }
    return nullptr;
}

// Falls back to the default when no material is set or the set one has no physics counterpart, so
// a shape can be built either way.
PxMaterial* Collider::ChooseMaterial() const
{
    PhysicMaterial* material = m_Material.Dereference();
    if (material != nullptr && material->GetPxMaterial() != nullptr)
        return material->GetPxMaterial();
    return GetDefaultPxMaterial();
}

// A shape on a body has to report what either object listens for. The body is found through
// m_Shape, so that must be set before this is called.
uint32_t Collider::CombinedMessageMask() const
{
    uint32_t mask = GetGameObject() != nullptr ? GetGameObject()->GetSupportedMessages() : 0;
    if (Rigidbody* body = GetRigidbody())
        if (GameObject* bodyObject = body->GetGameObject())
            mask |= bodyObject->GetSupportedMessages();
    return mask;
}

// Recomputes the simulation, query and trigger bits and keeps the others, such as visualisation. A
// trigger is never also a simulation shape, a pair PhysX does not allow: starting from 11, a
// trigger ends at 14 and an ordinary box stays at 11.
uint8_t Collider::ShapeFlagsFor(uint8_t current) const
{
    uint8_t flags = current & ~uint8_t(PxShapeFlag::eSIMULATION_SHAPE | PxShapeFlag::eSCENE_QUERY_SHAPE | PxShapeFlag::eTRIGGER_SHAPE);
    if (m_IsTrigger)
        return flags | PxShapeFlag::eSCENE_QUERY_SHAPE | PxShapeFlag::eTRIGGER_SHAPE;
    flags |= PxShapeFlag::eSCENE_QUERY_SHAPE;
    // The kit does not simulate meshes and height fields on moving bodies.
    PxRigidActor* actor = m_Shape != nullptr ? m_Shape->getActor() : nullptr;
    const PxGeometryType::Enum type = m_Shape != nullptr ? m_Shape->getGeometryType() : PxGeometryType::eSPHERE;
    const bool movingBody = actor != nullptr && actor->isRigidDynamic() != nullptr && !actor->isRigidDynamic()->isKinematic();
    if (!(movingBody && (type == PxGeometryType::eTRIANGLEMESH || type == PxGeometryType::eHEIGHTFIELD)))
        flags |= PxShapeFlag::eSIMULATION_SHAPE;
    return flags;
}

void Collider::CreateWithGeometry(const PxGeometry& geometry, Rigidbody* ignore)
{
    // With no physics or scene, this returns quietly and creates nothing.
    if (GetPxPhysics() == nullptr || GetPhysicsScene() == nullptr)
        return;
    if (Rigidbody* body = FindNewAttachedRigidbody(ignore))
    {
        // The collider may be created before its body has an actor, so the body is asked to make
        // one first.
        if (body->GetActor() == nullptr)
            body->Create(body->GetGameObject()->IsActiveInHierarchy());
        PxRigidDynamic* actor = body->GetActor();
        if (actor == nullptr)
        {
            ErrorStringObject(kCouldNotCreateActor, GetInstanceID());
            return;
        }
        const int mode = body->GetCollisionDetectionMode();
        // Swept collision needs both this flag on the actor and the matching filter bits that
        // CreateShape derives from the same mode.
        actor->setRigidBodyFlag(PxRigidBodyFlag::eENABLE_CCD, mode == 1 || mode == 2);
        CreateShape(geometry, *actor, mode, !body->GetDetectCollisions());
        Matrix4x4f relative;
        // If the matrix holds infinities or NaNs, the error is logged and the shape keeps the
        // local pose it was created with.
        if (CalculateRelativeMatrix(body->GetTransformComponent(), relative))
            m_Shape->setLocalPose(ToPx(relative.GetPosition(), RotationOfMatrix(relative)));
        // The body's own inertia handling runs through its mass distribution.
        if ((m_Shape->getFlags() & PxShapeFlag::eSIMULATION_SHAPE) != 0 && !actor->isKinematic())
            body->UpdateMassDistribution();
        body->MarkVehicleDirty();
        return;
    }
    PxRigidStatic* actor = GetPxPhysics()->createRigidStatic(PxTransform());
    if (actor == nullptr)
    {
        ErrorStringObject(kCouldNotCreateActor, GetInstanceID());
        return;
    }
    // Null userData marks the actor as belonging to this collider alone. Cleanup, GetRigidbody and
    // SupportedMessagesChanged all depend on it.
    actor->userData = nullptr;
    CreateShape(geometry, *actor, 0, false);
    // Posed before it joins the scene, so it never sits at the origin there. It needs m_Shape,
    // hence the place after CreateShape.
    UpdateStaticPose();
    GetPhysicsScene()->addActor(*actor);
    // Besides setting the report flags, this starts stay tracking when the object listens for it.
    SupportedMessagesChanged(GetGameObject()->GetSupportedMessages());
}

void Collider::CreateShape(const PxGeometry& geometry, PxRigidActor& actor, int mode, bool suppress)
{
    PxMaterial* material = ChooseMaterial();
    // Stored at once because CombinedMessageMask and ShapeFlagsFor below look up the actor through
    // m_Shape.
    m_Shape = actor.createShape(geometry, *material, kShapeFlagsAtCreation);
    m_Shape->userData = this;
    const uint32_t kind = actor.isRigidDynamic() != nullptr ? kWord2Dynamic : kWord2Static;
    const uint32_t word2 = kind | ContinuousBits(mode) | (suppress ? kWord2Suppressed : 0u);
    const uint32_t word0 = (GetGameObject()->GetLayer() & 0xFFu) | ReportFlagsForMessages(CombinedMessageMask());
    m_Shape->setSimulationFilterData(ColliderFilterData(word0, this, word2));
    // Queries get the same layer and collider address but no kind, continuous or suppression bits.
    m_Shape->setQueryFilterData(ColliderFilterData(word0, this, 0));
    m_Shape->setFlags(ShapeFlagsFor(m_Shape->getFlags()));
    m_Shape->setRestOffset(0.0f);
    m_Shape->setContactOffset(m_ContactOffset);
    SetCollisionsSuppressed(suppress);
}

void Collider::SetCollisionsSuppressed(bool suppress)
{
    if (m_Shape == nullptr)
        return;
    PxFilterData data = m_Shape->getSimulationFilterData();
    // Changes a single bit, so the kind and continuous bits remain as CreateShape set them.
    data.word2 = suppress ? (data.word2 | kWord2Suppressed) : (data.word2 & ~kWord2Suppressed);
    m_Shape->setSimulationFilterData(data);
}

// Expresses the shape's world pose in the body's space. Scale is left out of the body's matrix
// because a shape's local pose holds only position and rotation. On false, out has already been
// written and must not be used.
bool Collider::CalculateRelativeMatrix(Transform& bodyTransform, Matrix4x4f& out)
{
    Matrix4x4f shapeMatrix;
    GetShapeMatrix(GetTransformComponent(), shapeMatrix);
    const Matrix4x4f worldToBody = bodyTransform.GetWorldToLocalMatrixNoScale();
    MultiplyAffineMatrices(worldToBody, shapeMatrix, out);
    for (int column = 0; column < 4; ++column)
        for (int row = 0; row < 4; ++row)
        {
            // Skips the first three entries of the bottom row, which carry neither position nor
            // rotation.
            if (row == 3 && column < 3)
                continue;
            if (!std::isfinite(out.Get(row, column)))
            {
                const std::string path = GetHierarchyPathDescription(GetGameObject());
                ErrorStringObject(std::string("Infinity or NaN floating point numbers appear when calculating the transform "
                                              "matrix for a Collider. ") + path,
                                  GetInstanceID());
                return false;
            }
        }
    return true;
}

void Collider::SetShapeLocalPose(PxShape& shape, PxRigidActor& actor, const Matrix4x4f& matrix)
{
    shape.setLocalPose(ToPx(matrix.GetPosition(), RotationOfMatrix(matrix)));
    if (PxRigidDynamic* dynamic = actor.isRigidDynamic())
        if (dynamic->getScene() != nullptr && !dynamic->isKinematic())
            dynamic->wakeUp();
}

// Places the shape at the object's origin; subclasses with a centre or axis override this to add
// them.
void Collider::GetShapeMatrix(Transform& transform, Matrix4x4f& out)
{
    out.SetTR(transform.GetPosition(), transform.GetRotation());
}

void Collider::UpdateStaticPose()
{
    if (m_Shape == nullptr)
        return;
    Matrix4x4f matrix;
    GetShapeMatrix(GetTransformComponent(), matrix);
    // Moves the whole actor, not the shape's local pose, since a static actor carries just this
    // one shape.
    m_Shape->getActor()->setGlobalPose(ToPx(matrix.GetPosition(), RotationOfMatrix(matrix)), true);
}

// Does nothing for a static shape, which has no body.
void Collider::MassDistributionChanged()
{
    if (Rigidbody* body = GetRigidbody())
        body->UpdateMassDistribution();
}

void Collider::SetMaterial(PPtr<PhysicMaterial> material)
{
    if (!SupportsMaterial())
        ErrorStringObject(FormatString("Setting the Material property is not supported for Colliders of type %s.",
                                       GetClassName()),
                          GetInstanceID());
    if (!(material == m_Material))
        m_Material = material;
    // Applied even if the reference is unchanged: AfterLoad passes the stored material to push it
    // onto an existing shape.
    if (m_Shape != nullptr)
    {
        PxMaterial* chosen = ChooseMaterial();
        m_Shape->setMaterials(&chosen, 1);
    }
}

void Collider::SetIsTrigger(bool trigger)
{
    // Stored first because ShapeFlagsFor reads it. There is no early return for an equal value, as
    // AfterLoad passes the field itself. The mass is then updated because the shape may have
    // joined or left the simulation.
    m_IsTrigger = trigger;
    if (m_Shape == nullptr)
        return;
    m_Shape->setFlags(ShapeFlagsFor(m_Shape->getFlags()));
    MassDistributionChanged();
}

void Collider::SetEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    if (!enabled)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->ForgetTriggerPairsOfCollider(this);
    // Any old shape goes in both cases; CreateIfNeeded checks m_Enabled, so a new one appears only
    // when enabling on an active object.
    Cleanup();
    CreateIfNeeded();
}

void Collider::Deactivate(int)
{
    if (PhysicsManager* manager = GetPhysicsManagerPtr())
        manager->ForgetTriggerPairsOfCollider(this);
    Cleanup();
    // Ignore pairs are stored on both sides, so this collider is removed from each partner before
    // its own list is cleared. Otherwise the partners would keep a pointer that could outlive it.
    // The binary search relies on the sorted order.
    for (Collider* other : m_IgnoreSet)
    {
        auto found = std::lower_bound(other->m_IgnoreSet.begin(), other->m_IgnoreSet.end(), this);
        if (found != other->m_IgnoreSet.end() && *found == this)
            other->m_IgnoreSet.erase(found);
    }
    m_IgnoreSet.clear();
}

void Collider::Cleanup()
{
    if (m_Shape == nullptr)
        return;
    // Wheel hits are cleared while m_Shape is still set and before the shape goes away.
    ClearWheelHitsOfCollider(this);
    PxRigidActor* actor = m_Shape->getActor();
    // A body's actor may hold other shapes, so only this one is detached. A static actor is this
    // collider's own and is released together with its shape.
    if (actor->userData != nullptr)
        actor->detachShape(*m_Shape, true);
    else
        actor->release();
    // Makes a second Cleanup harmless and lets CreateIfNeeded build again.
    m_Shape = nullptr;
}

// Rebuilds an existing shape only, so a disabled or inactive collider does not gain one here.
void Collider::Recreate()
{
    if (m_Shape == nullptr)
        return;
    Cleanup();
    Create(nullptr);
}

void Collider::CreateIfNeeded()
{
    GameObject* gameObject = GetGameObject();
    if (m_Shape == nullptr && gameObject != nullptr && gameObject->IsActiveInHierarchy() && m_Enabled)
        Create(nullptr);
}

// Unlike CreateIfNeeded, this does not look for an existing shape, and it lets the caller name a
// body to pass over.
void Collider::CreateIfActiveAndEnabled(Rigidbody* ignore)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject != nullptr && gameObject->IsActiveInHierarchy() && m_Enabled)
        Create(ignore);
}

bool Collider::IsIgnoring(const Collider* other) const
{
    return std::binary_search(m_IgnoreSet.begin(), m_IgnoreSet.end(), other);
}

void Collider::AddToIgnoreSet(Collider& other)
{
    // Inserting at the lower bound keeps the order that IsIgnoring's binary search needs and drops
    // duplicates. Both sides are written so that either collider can answer for the pair.
    auto insert = [](std::vector<Collider*>& set, Collider* entry) {
        auto at = std::lower_bound(set.begin(), set.end(), entry);
        if (at == set.end() || *at != entry)
            set.insert(at, entry);
    };
    insert(m_IgnoreSet, &other);
    insert(other.m_IgnoreSet, this);
}

void Collider::AfterLoad(int mode)
{
    Component::AfterLoad(mode);
    GameObject* gameObject = GetGameObject();
    // The loaded data may have switched the collider off, in which case an existing shape must go.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !m_Enabled)
    {
        Cleanup();
        return;
    }
    // Transfer wrote the fields directly, so a surviving shape still has the old material and
    // flags until they are applied again.
    if (m_Shape != nullptr)
    {
        if (SupportsMaterial())
            SetMaterial(m_Material);
        SetIsTrigger(m_IsTrigger);
    }
    CreateIfNeeded();
    MassDistributionChanged();
}

// Handles static shapes only; one on a body also depends on the body's messages, which this mask
// alone does not cover.
void Collider::SupportedMessagesChanged(uint32_t mask)
{
    if (m_Shape == nullptr || m_Shape->getActor()->userData != nullptr)
        return;
    if ((mask & kSupportsOnTriggerStay) != 0)
        if (PhysicsManager* manager = GetPhysicsManagerPtr())
            manager->TrackTriggerStayOfCollider(this);
    PxFilterData data = m_Shape->getSimulationFilterData();
    // Replaces the report flags and keeps the layer in the low byte.
    data.word0 = ReportFlagsForMessages(mask) | (data.word0 & 0xFFu);
    m_Shape->setSimulationFilterData(data);
}

void Collider::TransformChanged(int mask)
{
    if ((mask & kTransformParentChanged) == 0 || m_Shape == nullptr)
        return;
    // A new parent matters here only if it changes the owning body. Moving between two parents
    // under the same body keeps the shape.
    if (GetRigidbody() != FindNewAttachedRigidbody(nullptr))
        Recreate();
}

AABB Collider::GetBounds()
{
    // Without a shape the result is a zero-sized box at the object's position, not an empty one at
    // the origin.
    if (m_Shape == nullptr)
        return AABB(GetTransformComponent().GetPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    // The local pose is relative to the actor, so the actor's pose comes first in the product. The
    // factor 1.0 below leaves the bounds uninflated.
    const PxTransform pose = m_Shape->getActor()->getGlobalPose() * m_Shape->getLocalPose();
    const PxBounds3 bounds = PxGeometryQuery::getWorldBounds(m_Shape->getGeometry().any(), pose, 1.0f);
    return AABB(FromPx(bounds.getCenter()), FromPx(bounds.getExtents()));
}
