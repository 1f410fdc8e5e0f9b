/*
 * Ties a collider's settings and transform to Box2D fixtures on a body. FindBodyAndRelativeMatrix
 * picks the body and the matrix into its frame, a subclass's Create builds a shape from them, and
 * CreateFixtures attaches it and remembers the matrix, which OnTransformChanged later compares to
 * decide on a rebuild. Setters rebuild through Recreate, which wakes touching bodies, removes the
 * old fixtures with Cleanup and then calls Create. The fixture list and the mass cache run in
 * parallel, one entry per fixture.
 */
#include "Runtime/PhysicsIntegration/Physics2D/Collider2D.h"

#include <cmath>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DManager.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DMath.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DSettings.h"
#include "Runtime/PhysicsIntegration/Physics2D/Physics2DTuning.h"
#include "Runtime/PhysicsIntegration/Physics2D/PhysicsWorld2D.h"
#include "Runtime/PhysicsIntegration/Physics2D/Rigidbody2D.h"
#include "Runtime/SceneGraph/Transform.h"

namespace
{
constexpr int kEffectorClassID = 248;
constexpr uint32_t kVectorNodeMetaFlags = 0x200000;
constexpr float kDefaultFriction = 0.4f;
constexpr float kMatrixTolerance = 1e-5f;

Transform* TransformOf(const Component& component)
{
    GameObject* gameObject = component.GetGameObject();
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->GetTransform()) : nullptr;
}

// Null tells the caller to keep looking further up: a rigidbody that is inactive, ignored or still
// without a body cannot own fixtures.
Rigidbody2D* ActiveRigidbodyWithBody(GameObject* gameObject, const Rigidbody2D* ignored)
{
    if (gameObject == nullptr)
        return nullptr;
    auto* rigidbody = static_cast<Rigidbody2D*>(gameObject->FindComponentByExactClassID(Rigidbody2D::kClassID));
    if (rigidbody == nullptr || rigidbody == ignored || !gameObject->IsActiveInHierarchy() || rigidbody->m_Body == nullptr)
        return nullptr;
    return rigidbody;
}

// A body without a rigidbody, such as the ground body, counts as having a scale of one.
Vector3f ScaleOfBodyOwner(const b2Body& body)
{
    Rigidbody2D* owner = GetRigidbody2DOfBody(&body);
    Transform* transform = owner != nullptr ? TransformOf(*owner) : nullptr;
    return transform != nullptr ? transform->GetLocalScale() : Vector3f(1.0f, 1.0f, 1.0f);
}

bool MatricesClose(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // Written as a negated test so that NaN counts as a difference.
    for (int i = 0; i < 16; ++i)
        if (!(std::fabs(a[i] - b[i]) <= kMatrixTolerance))
            return false;
    return true;
}

Component* FindEffector(GameObject* gameObject)
{
    return gameObject != nullptr ? gameObject->FindComponentDerivedFrom(kEffectorClassID) : nullptr;
}

void HandleTransformChanged(Object* receiver, int, MessageData& data)
{
    static_cast<Collider2D*>(receiver)->OnTransformChanged(uint32_t(data.Get<int32_t>()));
}

void HandleLayersChanged(Object* receiver, int, MessageData&)
{
    static_cast<Collider2D*>(receiver)->OnLayersChanged();
}

void HandleDidAddComponent(Object* receiver, int, MessageData& data)
{
    static_cast<Collider2D*>(receiver)->OnDidAddComponent(data.Get<Component*>());
}

void HandleDidRemoveComponent(Object* receiver, int, MessageData& data)
{
    static_cast<Collider2D*>(receiver)->OnDidRemoveComponent(data.Get<Component*>());
}
}  // namespace

Collider2D::Collider2D(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Fixtures(kMemDynamicArray), m_FixtureMassCache(kMemDynamicArray)
{
    m_BodyRelativeMatrix.SetIdentity();
    m_BodyScale = Vector3f(1.0f, 1.0f, 1.0f);
    // Gives the settings their first values; a virtual call from here would not reach a subclass,
    // so each subclass sets its own fields.
    Collider2D::Reset();
}

Collider2D::~Collider2D()
{
    // Once the world is gone its fixtures are gone too, so there is nothing left to destroy.
    if (!m_Fixtures.empty() && GetWorld2D() != nullptr)
        Cleanup(false);
    if (Physics2DManager* manager = GetPhysics2DModule())
    {
        // The manager must drop this address before the memory is freed.
        manager->ForgetCollider(this);
        manager->ForgetIgnoredPairs(this);
    }
}

template <class TransferFunction>
void Collider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Density, "m_Density", kMetaFlagHidden);
    transfer.Transfer(m_Material, "m_Material");
    transfer.Transfer(m_IsTrigger, "m_IsTrigger");
    transfer.Transfer(m_UsedByEffector, "m_UsedByEffector", kMetaFlagAlignBytes);
    transfer.Transfer(m_Offset, "m_Offset", kVectorNodeMetaFlags);
}

ORVEX_IMPLEMENT_ABSTRACT_OBJECT_CLASS(Collider2D)

void Collider2D::Reset()
{
    Super::Reset();
    m_Density = 1.0f;
    m_Material = PhysicsMaterial2DReference();
    m_Offset = Vector2f(0.0f, 0.0f);
    m_IsTrigger = false;
    m_UsedByEffector = false;
}

void Collider2D::CheckConsistency()
{
    Super::CheckConsistency();
    m_Density = ClampOrLower2D(m_Density, 0.0f, 1e6f);
    if (!IsFinite2D(m_Offset))
        m_Offset = Vector2f(0.0f, 0.0f);
}

bool Collider2D::IsActiveInHierarchy() const
{
    GameObject* gameObject = GetGameObject();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

// Tries the collider's own game object first, then each ancestor from the nearest up, and falls
// back to the ground body. Bodies turn only about z, so only that angle is taken out; scale and
// any tilt stay in the matrix and shape the fixture.
b2Body* Collider2D::FindBodyAndRelativeMatrix(const Rigidbody2D* ignored, Matrix4x4f& relative) const
{
    Transform* transform = TransformOf(*this);
    if (transform == nullptr)
        return nullptr;
    const Matrix4x4f world = transform->GetLocalToWorldMatrix();
    if (Rigidbody2D* own = ActiveRigidbodyWithBody(GetGameObject(), ignored))
    {
        // The body sits at this very transform, so translation is dropped and the z rotation
        // undone: position (5, 3), 90 degrees about z and scale 2 leave just the scale of 2.
        Matrix4x4f rotationScale = world;
        rotationScale.Get(0, 3) = rotationScale.Get(1, 3) = rotationScale.Get(2, 3) = 0.0f;
        Matrix4x4f inverseZ;
        QuaternionToMatrix4x4(Conjugate(ZRotation2D(ZAngleOfRotation2D(transform->GetRotation()))), inverseZ);
        MultiplyAffineMatrices(inverseZ, rotationScale, relative);
        return own->m_Body;
    }
    for (Transform* parent = transform->GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        Rigidbody2D* ancestor = ActiveRigidbodyWithBody(parent->GetGameObject(), ignored);
        if (ancestor == nullptr)
            continue;
        Matrix4x4f inverse;
        // With the parent at (10, 0) and this collider at (12, 0), both unrotated, the result has
        // a translation of (2, 0).
        inverse.SetTRInverse(parent->GetPosition(), ZRotation2D(ZAngleOfRotation2D(parent->GetRotation())));
        MultiplyAffineMatrices(inverse, world, relative);
        return ancestor->m_Body;
    }
    // The ground body's frame is taken as the world frame.
    relative = world;
    return GetGroundBody2D();
}

void Collider2D::GetFrictionAndBounciness(float& friction, float& bounciness) const
{
    // No 2D material class is registered, so references resolve to nothing.
    friction = kDefaultFriction;
    bounciness = 0.0f;
}

// Expects a definition whose shape is filled in; the other values are set here. The shape may be a
// local of the caller, since Box2D clones it.
void Collider2D::CreateFixtures(const Matrix4x4f& relative, b2FixtureDef& definition, b2Body& body)
{
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || !GetEnabled())
        return;
    GetFrictionAndBounciness(definition.friction, definition.restitution);
    Rigidbody2D* owner = GetRigidbody2DOfBody(&body);
    // The collider's own density counts only when the owner has m_UseAutoMass set; otherwise 1 is
    // used.
    const float density = owner != nullptr && owner->m_UseAutoMass ? ClampOrLower2D(m_Density, 0.0f, 1e6f) : 1.0f;
    // GetCollider2DOfFixture reads this back, which is how contacts find their collider.
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    definition.isSensor = m_IsTrigger;
    definition.restitutionThreshold = GetPhysics2DTuning().velocityThreshold;
    // Created without density, so the library does not reset the body's mass its own way.
    definition.density = 0.0f;
    b2Fixture* fixture = body.CreateFixture(&definition);
    // Box2D returns null while the world is locked; the null is stored too, so both lists stay
    // index for index and readers test each entry.
    m_Fixtures.push_back(fixture);
    m_FixtureMassCache.push_back(b2MassData{0.0f, b2Vec2(0.0f, 0.0f), 0.0f});
    if (fixture != nullptr)
        fixture->SetDensity(density);
    // SetDensity alone leaves the body's mass as it was, so the mass is recomputed once the
    // fixture and its cache slot exist.
    ResetBodyMassData(body);
    m_BodyRelativeMatrix = relative;
    m_BodyScale = ScaleOfBodyOwner(body);
}

void Collider2D::Cleanup(bool reportAsChange)
{
    PhysicsWorld2D* record = GetPhysicsWorld2D();
    if (!m_Fixtures.empty() && record != nullptr && record->world != nullptr)
    {
        // Marked before the fixtures go: destroying a touching fixture makes Box2D call
        // EndContact, and CollisionListener2D::EndPair turns other states into an exit but does
        // not do so for None and Recreated.
        if (Physics2DManager* manager = GetPhysics2DModule())
            manager->SetContactState(this, reportAsChange ? kContactRecreated : kContactNone);
        b2Body* body = GetBody();
        const bool onRigidbody = body != nullptr && body->GetType() != b2_staticBody;
        b2Body* owner = onRigidbody ? body : GetGroundBody2D();
        if (owner != nullptr && !record->world->IsLocked())
        {
            for (b2Fixture* fixture : m_Fixtures)
            {
                if (fixture == nullptr)
                    continue;
                // Tracked sensor pairs hold the raw pointer, so they must end before the fixture
                // is freed.
                record->listener.ForgetFixture(fixture);
                owner->DestroyFixture(fixture);
            }
            if (onRigidbody)
                ResetBodyMassData(*owner);
        }
    }
    m_Fixtures.clear();
    m_FixtureMassCache.clear();
    m_BodyRelativeMatrix.SetIdentity();
}

// The fixtures no longer exist here, so their pointers are dropped without being followed.
void Collider2D::ForgetFixtures()
{
    m_Fixtures.clear();
    m_FixtureMassCache.clear();
    m_BodyRelativeMatrix.SetIdentity();
}

// Must run before Cleanup, because the body is found through the first fixture. It walks the
// contacts of the whole body, which may include other colliders' fixtures, and skips pairs whose
// record is held disabled.
void Collider2D::WakeTouchingBodies()
{
    b2Body* body = GetBody();
    if (body == nullptr)
        return;
    PhysicsWorld2D* record = GetPhysicsWorld2D();
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next)
    {
        b2Contact* contact = edge->contact;
        Collider2D* a = GetCollider2DOfFixture(contact->GetFixtureA());
        Collider2D* b = GetCollider2DOfFixture(contact->GetFixtureB());
        if (record != nullptr)
            if (ContactRecord2D* contactRecord = record->listener.GetTable().Find(MakeColliderPairKey2D(a, b)))
                if (contactRecord->keepDisabled)
                    continue;
        contact->GetFixtureA()->GetBody()->SetAwake(true);
        contact->GetFixtureB()->GetBody()->SetAwake(true);
    }
}

// Inactive colliders just lose their fixtures. When the collider stays enabled and the caller asks
// for it, pairs are marked recreated rather than forgotten, so a pair that touches again continues
// as a stay without a second enter.
void Collider2D::Recreate(bool reportAsChange, const Rigidbody2D* ignored)
{
    WakeTouchingBodies();
    if (!IsActiveInHierarchy())
    {
        Cleanup(false);
        return;
    }
    Cleanup(reportAsChange && GetEnabled());
    if (GetEnabled())
        Create(ignored);
}

// The current body answers first; with searchHierarchy the fallback also finds a rigidbody that is
// inactive or has no body, which FindBodyAndRelativeMatrix would pass over.
Rigidbody2D* Collider2D::GetAttachedRigidbody(bool searchHierarchy) const
{
    b2Body* body = GetBody();
    if (body != nullptr && body->GetType() != b2_staticBody)
        return GetRigidbody2DOfBody(body);
    if (!searchHierarchy)
        return nullptr;
    for (Transform* transform = TransformOf(*this); transform != nullptr; transform = transform->GetParent())
        if (GameObject* gameObject = transform->GetGameObject())
            if (Component* rigidbody = gameObject->FindComponentByExactClassID(Rigidbody2D::kClassID))
                return static_cast<Rigidbody2D*>(rigidbody);
    return nullptr;
}

b2Body* Collider2D::GetBody() const
{
    // One build puts its fixtures on a single body, so the first speaks for the rest.
    return !m_Fixtures.empty() && m_Fixtures[0] != nullptr ? m_Fixtures[0]->GetBody() : nullptr;
}

bool Collider2D::OverlapPoint(const Vector2f& point) const
{
    if (!IsActiveInHierarchy())
        return false;
    for (const b2Fixture* fixture : m_Fixtures)
        if (fixture != nullptr && fixture->TestPoint(b2Vec2(point.x, point.y)))
            return true;
    return false;
}

void Collider2D::SetIsTrigger(bool trigger)
{
    if (m_IsTrigger == trigger)
        return;
    m_IsTrigger = trigger;
    Recreate(true, nullptr);
}

void Collider2D::SetOffset(const Vector2f& offset)
{
    if (!IsFinite2D(offset))
        return;
    m_Offset = offset;
    Recreate(true, nullptr);
}

void Collider2D::SetDensity(float density)
{
    m_Density = ClampOrLower2D(density, 0.0f, 1e6f);
    Recreate(true, nullptr);
}

void Collider2D::OnTransformChanged(uint32_t mask)
{
    Physics2DManager* manager = GetPhysics2DModule();
    if (!IsAddedToManager() || (manager != nullptr && !manager->GetTransformReactions2D()))
        return;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    if (mask & 0x20)
    {
        b2Body* body = GetBody();
        Rigidbody2D* current = body != nullptr && body->GetType() != b2_staticBody ? GetRigidbody2DOfBody(body) : nullptr;
        // Checked before any matrix work: a new owner needs a rebuild even if the relative matrix
        // happens to match.
        if (current != FindRigidbody2DInParents(*gameObject, nullptr))
        {
            Recreate(true, nullptr);
            return;
        }
    }
    Matrix4x4f relative;
    b2Body* body = FindBodyAndRelativeMatrix(nullptr, relative);
    if (body == nullptr)
        return;
    const Vector3f scale = ScaleOfBodyOwner(*body);
    const Vector3f scaleChange = scale - m_BodyScale;
    // A collider that moves along with its body keeps its relative matrix: with the body going
    // from (10, 0) to (15, 0) and the collider from (12, 0) to (17, 0), the translation stays (2,
    // 0) and nothing is rebuilt.
    if (Dot(scaleChange, scaleChange) <= kMatrixTolerance * kMatrixTolerance && MatricesClose(relative, m_BodyRelativeMatrix))
        return;
    if (mask & (1 | 2 | 8))
        Recreate(true, nullptr);
}

void Collider2D::OnLayersChanged()
{
    for (b2Fixture* fixture : m_Fixtures)
        if (fixture != nullptr)
            fixture->Refilter();
    // Box2D does not update a contact while both its bodies sleep, so a newly allowed pair would
    // otherwise go unnoticed.
    if (b2Body* body = GetBody())
        if (!body->IsAwake())
            body->SetAwake(true);
}

void Collider2D::OnDidAddComponent(Component* component)
{
    if (component != nullptr && component->IsDerivedFrom(kEffectorClassID))
        m_Effector = component;
}

void Collider2D::OnDidRemoveComponent(Component* component)
{
    if (m_Effector != nullptr && component != nullptr && component->IsDerivedFrom(kEffectorClassID))
        m_Effector = nullptr;
}

void Collider2D::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    if (!IsActiveInHierarchy())
        return;
    if (mode == 0 || (mode & 4) || (mode & 16))
    {
        Recreate(true, nullptr);
        if (b2Body* body = GetBody())
            if (body->GetType() != b2_staticBody)
                if (Rigidbody2D* owner = GetRigidbody2DOfBody(body))
                    owner->SetSleeping(false);
    }
    // Not part of the serialized data, so it is looked up again after a load.
    m_Effector = FindEffector(GetGameObject());
}

void Collider2D::AddToManager()
{
    // AfterLoad may already have built the fixtures, and a second Create would add duplicates.
    if (m_Fixtures.empty())
        Create(nullptr);
}

void Collider2D::RemoveFromManager()
{
    Cleanup(false);
}

void Collider2D::Deactivate(int mode)
{
    Super::Deactivate(mode);
    Cleanup(false);
    if (Physics2DManager* manager = GetPhysics2DModule())
    {
        manager->ForgetCollider(this);
        manager->ForgetIgnoredPairs(this);
    }
}

void Collider2D::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnTransformChanged, &HandleTransformChanged, kOnTransformChanged.parameterClassID);
    RegisterMessageCallback(kClassID, kOnLayersChanged, &HandleLayersChanged, 0);
    RegisterMessageCallback(kClassID, kOnDidAddComponent, &HandleDidAddComponent, kOnDidAddComponent.parameterClassID);
    RegisterMessageCallback(kClassID, kOnDidRemoveComponent, &HandleDidRemoveComponent,
                            kOnDidRemoveComponent.parameterClassID);
}

Collider2D* GetCollider2DOfFixture(const b2Fixture* fixture)
{
    return fixture != nullptr ? reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer) : nullptr;
}
