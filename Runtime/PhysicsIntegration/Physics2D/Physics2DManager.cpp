/*
 * Runs the fixed 2D physics step and carries its results to the transforms and the contact
 * listener. StepWorld2D saves the poses of the last step, advances the Box2D world, writes awake
 * bodies back from shallow to deep in the hierarchy and then reports contacts. InterpolatePoses2D
 * works between steps, from the poses the step left in each rigidbody. Both mute the colliders'
 * transform messages while they write. Adding or removing a body marks the interpolation list
 * dirty, and the next write-back rebuilds it. The functions at the end create, publish and destroy
 * the manager.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"

#include <cmath>
#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMath.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DQueries.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DScripting.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTime.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTuning.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
Transform* TransformOf(const Rigidbody2D& rigidbody)
{
    GameObject* gameObject = rigidbody.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// A rigidbody can stay linked while its body is missing or disabled, so the passes over the lists
// ask this before they touch m_Body.
bool HasActiveBody(const Rigidbody2D& rigidbody)
{
    return rigidbody.m_Body != nullptr && rigidbody.m_Body->IsEnabled();
}

// Used only around interpolation; the write-back after a step leaves the rigidbodies' messages on
// and relies on m_WritingTransform alone to mark its writes.
void SetRigidbodyTransformReactions(bool enabled)
{
    if (HasMessageHandler())
        GetMessageHandler().SetSupported(Rigidbody2D::kClassID, kOnTransformChanged.messageIndex, enabled);
}

// m_WritingTransform is true while the transform is being set, so a change that arrives then can
// be told from one made elsewhere. m_WrittenPose keeps exactly what was written, and WriteBackPose
// copies it into m_StepPose.
void WritePose(Rigidbody2D& rigidbody, Transform& transform, const Vector3f& position, const Quaternionf& rotation)
{
    rigidbody.m_WritingTransform = true;
    transform.SetPositionAndRotation(position, rotation);
    rigidbody.m_WrittenPose.position = position;
    rigidbody.m_WrittenPose.rotation = rotation;
    rigidbody.m_WritingTransform = false;
}
}  // namespace

// The class IDs are gathered once, so collider classes must be registered before the manager is
// built or SetTransformReactions2D will not cover them.
Physics2DManager::Physics2DManager() : m_IgnoredPairs(kMemPhysics2D), m_ColliderClassIDs(kMemPhysics)
{
    std::vector<int> classIDs;
    Object::CollectDerivedClassIDs(Collider2D::kClassID, classIDs, true);
    for (int classID : classIDs)
        m_ColliderClassIDs.push_back(classID);
}

// The list nodes live inside the rigidbodies. Clearing leaves each one unlinked instead of
// pointing at a list root that is about to go.
Physics2DManager::~Physics2DManager()
{
    for (Physics2DList<Rigidbody2D>& list : m_DepthLists)
        list.Clear();
    m_InterpolationList.Clear();
}

// Depths 0 to 62 have a list each and anything deeper shares the last: depth 5 gives list 5, depth
// 100 gives list 63. A rigidbody without a transform counts as depth 0.
int Physics2DManager::GetDepthListOf(const Rigidbody2D& rigidbody) const
{
    const Transform* transform = TransformOf(rigidbody);
    const int depth = transform != nullptr ? transform->GetDepth() : 0;
    return depth < kDepthListCount - 1 ? depth : kDepthListCount - 1;
}

// PushBack unlinks the node first, so adding a body again moves it to the list for its present
// depth. The interpolation node is not linked here; the dirty flag leaves that to the next
// write-back.
void Physics2DManager::AddBody(Rigidbody2D& rigidbody)
{
    rigidbody.m_DepthNode.owner = &rigidbody;
    m_DepthLists[GetDepthListOf(rigidbody)].PushBack(rigidbody.m_DepthNode);
    m_InterpolationListDirty = true;
}

// Unlinking a node that is in no list does nothing, so this also works for a body that was never
// added or never interpolated.
void Physics2DManager::RemoveBody(Rigidbody2D& rigidbody)
{
    rigidbody.m_DepthNode.Unlink();
    rigidbody.m_InterpolationNode.Unlink();
    m_InterpolationListDirty = true;
}

void Physics2DManager::SetTransformReactions2D(bool enabled)
{
    if (HasMessageHandler())
        for (int classID : m_ColliderClassIDs)
            GetMessageHandler().SetSupported(classID, kOnTransformChanged.messageIndex, enabled);
    // Recorded even without a message handler, so the getter reports the last request.
    m_TransformReactionsEnabled = enabled;
}

// Puts the smaller ID first so that the order of the arguments does not matter: IDs 7 and 3 give
// (3, 7) either way. Both pointers must be non-null, which the callers check.
Physics2DManager::InstancePair Physics2DManager::OrderedPair(const Collider2D* a, const Collider2D* b)
{
    const int32_t idA = a->GetInstanceID();
    const int32_t idB = b->GetInstanceID();
    return idA < idB ? InstancePair(idA, idB) : InstancePair(idB, idA);
}

// A linear search over the stored pairs. Null colliders and a collider paired with itself are
// never ignored.
bool Physics2DManager::IsPairIgnored(const Collider2D* a, const Collider2D* b) const
{
    if (a == nullptr || b == nullptr || a == b || m_IgnoredPairs.empty())
        return false;
    const InstancePair pair = OrderedPair(a, b);
    for (const InstancePair& ignored : m_IgnoredPairs)
        if (ignored == pair)
            return true;
    return false;
}

// Storing a pair twice is refused, in whichever order the colliders are given.
void Physics2DManager::IgnorePair(const Collider2D* a, const Collider2D* b)
{
    if (a != nullptr && b != nullptr && a != b && !IsPairIgnored(a, b))
        m_IgnoredPairs.push_back(OrderedPair(a, b));
}

void Physics2DManager::ForgetIgnoredPairs(const Collider2D* collider)
{
    if (collider == nullptr)
        return;
    const int32_t id = collider->GetInstanceID();
    // The index moves on only when nothing was erased, because erasing shifts the next pair into
    // slot i.
    for (size_t i = 0; i < m_IgnoredPairs.size();)
    {
        if (m_IgnoredPairs[i].first == id || m_IgnoredPairs[i].second == id)
            m_IgnoredPairs.erase(m_IgnoredPairs.begin() + i);
        else
            ++i;
    }
}

// Like the two calls below, this goes straight to the world's contact listener and does nothing
// while there is no world.
void Physics2DManager::SetContactState(Collider2D* collider, ContactState2D state)
{
    if (PhysicsWorld2D* world = GetPhysicsWorld2D())
        world->listener.SetColliderState(collider, state);
}

void Physics2DManager::ForgetCollider(Collider2D* collider)
{
    if (PhysicsWorld2D* world = GetPhysicsWorld2D())
        world->listener.RemoveCollider(collider);
}

void Physics2DManager::ForgetRigidbody(Rigidbody2D* rigidbody)
{
    if (PhysicsWorld2D* world = GetPhysicsWorld2D())
        world->listener.RemoveRigidbody(rigidbody);
}

// Must run before the world steps, while m_StepPose still holds the last result. Afterwards
// m_PreviousStepPose and the new m_StepPose are the two ends that interpolation blends between.
void Physics2DManager::SavePreviousPoses()
{
    m_InterpolationList.ForEach([](Rigidbody2D& rigidbody) {
        if (!HasActiveBody(rigidbody))
            return;
        // Also drops the flag when interpolation has been switched off, so that an old pose is not
        // picked up later.
        rigidbody.m_HasPreviousPose = rigidbody.m_Interpolate != 0;
        if (rigidbody.m_HasPreviousPose)
            rigidbody.m_PreviousStepPose = rigidbody.m_StepPose;
    });
}

void Physics2DManager::WriteBackPose(Rigidbody2D& rigidbody)
{
    b2Body* body = rigidbody.m_Body;
    // An override lasts for one step. It is undone before the sleep test below, so that a sleeping
    // body gets its damping back too.
    if (rigidbody.m_AngularVelocityOverridden)
    {
        rigidbody.m_AngularVelocityOverridden = false;
        if (body->GetType() != b2_staticBody && !body->IsFixedRotation())
            body->SetAngularVelocity(rigidbody.m_SavedAngularVelocity);
        body->SetAngularDamping(rigidbody.m_AngularDrag);
    }
    // A dirty list was emptied before this pass, so each active interpolated body links itself
    // again here. This has to come before the sleep test, or sleeping bodies would be missing
    // until the list next became dirty.
    if (m_InterpolationListDirty && rigidbody.m_Interpolate != 0)
    {
        rigidbody.m_InterpolationNode.owner = &rigidbody;
        m_InterpolationList.PushBack(rigidbody.m_InterpolationNode);
    }
    // A sleeping body keeps the transform and the m_StepPose it was last given.
    if (!body->IsAwake())
        return;
    Transform* transform = TransformOf(rigidbody);
    if (transform == nullptr)
        return;
    b2Vec2 bodyPosition = body->GetPosition();
    if (!std::isfinite(bodyPosition.x) || !std::isfinite(bodyPosition.y) || !std::isfinite(body->GetAngle()))
    {
        rigidbody.ResetInvalidBody();
        // The copy taken earlier holds the invalid values, so the position is read again after the
        // reset; the angle is read afresh further down.
        bodyPosition = body->GetPosition();
    }
    // The simulation has no depth, so z stays as the transform has it.
    Vector3f position = transform->GetPosition();
    position.x = bodyPosition.x;
    position.y = bodyPosition.y;
    Quaternionf current = transform->GetRotation();
    // q and -q are the same rotation; a non-negative w keeps the twist within half a turn either
    // way.
    if (current.w < 0.0f)
        current = -current;
    const float twist = 2.0f * std::atan2(current.z, current.w);
    // Turns only by the difference about world Z, so a tilt about X or Y survives. A body angle of
    // 1.2 with a present twist of 0.5 turns the transform by 0.7 radians.
    const Quaternionf rotation = ZRotation2D(body->GetAngle() - twist) * current;
    WritePose(rigidbody, *transform, position, rotation);
    rigidbody.m_StepPose = rigidbody.m_WrittenPose;
}

// Shallow lists go first because moving a parent carries its children along; a child written later
// then ends at its own body's pose.
void Physics2DManager::WriteBackPoses()
{
    for (Physics2DList<Rigidbody2D>& list : m_DepthLists)
        list.ForEach([this](Rigidbody2D& rigidbody) {
            if (HasActiveBody(rigidbody))
                WriteBackPose(rigidbody);
        });
}

void Physics2DManager::ReportContactsWithDestroyForbidden()
{
    PhysicsWorld2D* world = GetPhysicsWorld2D();
    if (world == nullptr)
        return;
    // The earlier state is put back afterwards rather than simply cleared, so a ban already in
    // force outlives the report.
    const bool wasForbidden = IsImmediateDestroyForbidden();
    SetImmediateDestroyForbidden(true);
    world->listener.ReportContacts();
    SetImmediateDestroyForbidden(wasForbidden);
}

// The solver writes static bodies back too: a joint to a body that went non-finite turns the
// ground body's pose into NaN (0 · NaN), which would spoil every fixture on it. The ground
// body never moves, so it is put back.
void Physics2DManager::RestoreGroundBody()
{
    b2Body* ground = GetGroundBody2D();
    if (ground == nullptr)
        return;
    const b2Vec2 position = ground->GetPosition();
    // NaN compares unequal to zero, so this test catches a non-finite pose as well as a moved one.
    if (position.x != 0.0f || position.y != 0.0f || ground->GetAngle() != 0.0f)
        ground->SetTransform(b2Vec2(0.0f, 0.0f), 0.0f);
}

void Physics2DManager::StepWorld2D()
{
    b2World* world = GetWorld2D();
    if (world == nullptr)
        return;
    SavePreviousPoses();
    const Physics2DSettingsValues& settings = GetPhysics2DSettingsValues();
    world->Step(GetFixedDeltaTime2D(), settings.m_VelocityIterations, settings.m_PositionIterations);
    RestoreGroundBody();
    GetPhysicsWorld2D()->listener.TrackNonDynamicSensorPairs(*world);
    SetTransformReactions2D(false);
    // The list is emptied only when it is dirty, and WriteBackPoses then refills it. The flag may
    // be reset only after that pass, since WriteBackPose reads it for each body.
    if (m_InterpolationListDirty)
        m_InterpolationList.Clear();
    WriteBackPoses();
    m_InterpolationListDirty = false;
    // Messages are back on before contacts are reported, so a collider moved in response to a
    // contact is noticed.
    SetTransformReactions2D(true);
    // No effector or breakable-joint component exists in this build, so their passes are empty.
    ReportContactsWithDestroyForbidden();
}

void Physics2DManager::InterpolatePoses2D()
{
    if (m_InterpolationList.IsEmpty())
        return;
    SetTransformReactions2D(false);
    SetRigidbodyTransformReactions(false);
    const float elapsed = GetElapsedSinceFixedStep2D();
    const float fixedDelta = GetFixedDeltaTime2D();
    // The share of the fixed step that has passed: 0.005 s of a 0.02 s step gives 0.25. A step of
    // zero length counts as complete.
    const float fraction = fixedDelta > 0.0f ? elapsed / fixedDelta : 1.0f;
    m_InterpolationList.ForEach([&](Rigidbody2D& rigidbody) {
        if (!HasActiveBody(rigidbody) || rigidbody.m_Interpolate == 0 || !rigidbody.m_HasPreviousPose ||
            !rigidbody.m_Body->IsAwake())
            return;
        Transform* transform = TransformOf(rigidbody);
        if (transform == nullptr)
            return;
        const float currentZ = transform->GetPosition().z;
        Vector3f position;
        Quaternionf rotation;
        if (rigidbody.m_Interpolate == 1)
        {
            // Mode 1 blends the last two step poses, and the clamp holds a late frame at the
            // newest one. With x going from 1 to 2, t = 0.25 gives 1.25.
            const float t = fraction < 0.0f ? 0.0f : (fraction < 1.0f ? fraction : 1.0f);
            position = rigidbody.m_StepPose.position * t + rigidbody.m_PreviousStepPose.position * (1.0f - t);
            rotation = SlerpQuaternion(rigidbody.m_PreviousStepPose.rotation, rigidbody.m_StepPose.rotation, t);
        }
        else
        {
            const Vector2f velocity = rigidbody.GetVelocity();
            // Other non-zero modes run ahead of the newest pose by the elapsed time, without a
            // clamp: a velocity of 3 after 0.01 s adds 0.03.
            position = rigidbody.m_StepPose.position + Vector3f(velocity.x, velocity.y, 0.0f) * elapsed;
            const float angularVelocity = rigidbody.m_Body->GetAngularVelocity();
            rotation = rigidbody.m_StepPose.rotation;
            if (std::fabs(angularVelocity) > 1e-5f)
            {
                Quaternionf step = ZRotation2D(angularVelocity * elapsed);
                const float norm = Magnitude(step);
                step = norm < 1e-5f ? Quaternionf(0.0f, 0.0f, 0.0f, 1.0f) : step * (1.0f / norm);
                rotation = step * rigidbody.m_StepPose.rotation;
            }
        }
        // Taken from the transform, not from the stored poses, so a depth changed since the step
        // is kept.
        position.z = currentZ;
        // This leaves m_StepPose alone, so the next frame starts again from the step's result and
        // errors do not add up.
        WritePose(rigidbody, *transform, position, rotation);
    });
    SetRigidbodyTransformReactions(true);
    SetTransformReactions2D(true);
}

// messageData must point to a ContactRecord2D; the cast cannot check it.
void* Physics2DManager::CreateCollision2D(const void* messageData)
{
    return CreateCollision2DFromRecord(static_cast<const ContactRecord2D*>(messageData));
}

bool Physics2DManager::GetRayIntersection(const Ray& ray, uint32_t layerMask, RaycastHit2D& hit, float distance)
{
    return GetRayIntersectionNonAlloc(ray, layerMask, &hit, 1, distance) == 1;
}

// The attached rigidbody's object comes first, so a hit on a collider belonging to a compound body
// names the body's object.
GameObject* Physics2DManager::GetHitGameObject(const RaycastHit2D& hit)
{
    if (hit.collider == nullptr)
        return nullptr;
    if (Rigidbody2D* rigidbody = hit.collider->GetAttachedRigidbody(false))
        return rigidbody->GetGameObject();
    return hit.collider->GetGameObject();
}

// Appends at most one record per segment, without clearing hits, and returns how many this call
// added. The segment's depth takes no part in the cast; the end's z is only copied to the reported
// point.
int Physics2DManager::BatchedCircleCast(const dynamic_array<BatchedCircleCastSegment2D>& segments,
                                        dynamic_array<BatchedCircleCastHit2D>& hits, uint32_t layerMask, int capacity)
{
    int written = 0;
    const float skin = GetPhysics2DTuning().polygonRadius;
    for (const BatchedCircleCastSegment2D& segment : segments)
    {
        if (written >= capacity)
            break;
        const Vector2f origin(segment.start.x, segment.start.y);
        const Vector2f direction(segment.end.x - segment.start.x, segment.end.y - segment.start.y);
        const float distance = std::sqrt(direction.x * direction.x + direction.y * direction.y);
        RaycastHit2D hit{};
        if (CircleCast2D(origin, direction, layerMask, &hit, 1, segment.radius, distance, -INFINITY, INFINITY) != 1)
            continue;
        BatchedCircleCastHit2D& record = *hits.emplace_back();
        record.word = segment.word;
        // The point is the circle's centre at impact, moved out along the normal by the skin. A
        // centre of (2, 0), a normal of (-1, 0) and a skin of 0.01 give (1.99, 0).
        record.point = Vector3f(hit.centroid.x + skin * hit.normal.x, hit.centroid.y + skin * hit.normal.y, segment.end.z);
        record.normal = Vector3f(hit.normal.x, hit.normal.y, 0.0f);
        record.colliderInstanceID = hit.collider->GetInstanceID();
        Rigidbody2D* rigidbody = hit.collider->GetAttachedRigidbody(false);
        // Without a rigidbody the collider's own ID is used, so the field is filled either way.
        record.rigidbodyInstanceID = rigidbody != nullptr ? rigidbody->GetInstanceID() : record.colliderInstanceID;
        ++written;
    }
    return written;
}

// Calling this again while an interface is registered changes nothing, so a second manager cannot
// replace the first.
void CreatePhysics2DModule()
{
    if (GetPhysics2DInterface() != nullptr)
        return;
    SetPhysics2DInterface(NewLabeled<Physics2DManager>(kMemPhysics2D));
}

void DestroyPhysics2DModule()
{
    Physics2DManager* manager = static_cast<Physics2DManager*>(GetPhysics2DInterface());
    // The pointer is withdrawn before the manager is deleted, so nothing can fetch it during its
    // destruction.
    SetPhysics2DInterface(nullptr);
    if (manager != nullptr)
        DeleteLabeled(manager, kMemPhysics2D);
}

namespace
{
// Fills the secondary callback, for which this module has no work.
void DoNothing() {}
}

void RegisterPhysics2DModuleCallbacks()
{
    ModuleLifecycleCallbacks& callbacks = GetModuleLifecycleCallbacks();
    callbacks.initialize.Register(&CreatePhysics2DModule);
    callbacks.secondary.Register(&DoNothing);
    callbacks.cleanup.Register(&DestroyPhysics2DModule);
}
