/*
 * Holds the 3D physics settings and carries them between stored data and the PhysX scene. Transfer
 * reads or writes the fields, AfterLoad then pushes gravity, bounce threshold and default material
 * into the kit, and CleanupBeforeDestroy detaches the manager from the scene. Much of the work
 * depends on GetPxPhysics: without the kit, settings such as the contact offset are left
 * unchanged. Scene queries are passed on to the scene-query object.
 */
#include "Runtime/PhysicsIntegration/PhysicsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "Platform/PhysX/PxMaterial.h"
#include "Platform/PhysX/PxPhysics.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/PhysicsIntegration/PhysicMaterial.h"
#include "Runtime/PhysicsIntegration/PhysicsQueries.h"
#include "Runtime/PhysicsIntegration/PhysicsSystem.h"
#include "Runtime/PhysicsIntegration/Rigidbody.h"

namespace
{
constexpr uint32_t kAllLayers = 0xFFFFFFFFu;
constexpr int32_t kMinSolverIterations = 1;
constexpr int32_t kMaxSolverIterations = 100;
// A field the stored data lacks leaves this bit pattern in its temporary.
constexpr uint32_t kAbsentFloatBits = 0x7FC0DEADu;
constexpr int32_t kAbsentInt = INT32_MIN;

float AbsentFloat()
{
    float value;
    std::memcpy(&value, &kAbsentFloatBits, sizeof(value));
    return value;
}

// Compares bits because a NaN is unequal even to itself. A stored NaN with another pattern still
// counts as stored.
bool WasStored(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits != kAbsentFloatBits;
}
}  // namespace

PhysicsManager* GetPhysicsManagerPtr()
{
    return static_cast<PhysicsManager*>(FindManagerInContext(kPhysicsManager));
}

// The order of the calls is the order of the stored fields, so the reading and the writing branch
// must stay in step.
template <class TransferFunction>
void PhysicsManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    // A remap pass is interested only in object references, and the default material is the one
    // here.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
    {
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", 0x800);
        return;
    }
    else
    {
        transfer.Transfer(m_Gravity, "m_Gravity", 0x800);
        transfer.Transfer(m_DefaultMaterial, "m_DefaultMaterial", 0x800);
        transfer.Transfer(m_BounceThreshold, "m_BounceThreshold", 0x800);
        if constexpr (TransferFunction::IsReading())
        {
            const bool physicsExists = GetPxPhysics() != nullptr;
            float sleepThreshold = AbsentFloat();
            transfer.Transfer(sleepThreshold, "m_SleepThreshold");
            // Missing data keeps the current value, and so does a missing kit.
            if (WasStored(sleepThreshold) && physicsExists)
                m_SleepThreshold = sleepThreshold;
            float contactOffset = AbsentFloat();
            transfer.Transfer(contactOffset, "m_DefaultContactOffset");
            // Goes through the setter, which refuses zero, negative and NaN offsets, so the
            // earlier value stays.
            if (WasStored(contactOffset))
                SetDefaultContactOffset(contactOffset);
            int32_t iterations = kAbsentInt;
            transfer.Transfer(iterations, "m_SolverIterationCount");
            // Limits the stored count to 1 to 100: 0 becomes 1 and 500 becomes 100.
            if (iterations != kAbsentInt && physicsExists)
                m_SolverIterationCount = std::clamp(iterations, kMinSolverIterations, kMaxSolverIterations);
            // Version 1 data holds this setting under another name.
            if (transfer.IsOldVersion(1))
                transfer.Transfer(m_QueriesHitTriggers, "m_RaycastsHitTriggers");
            else
                transfer.Transfer(m_QueriesHitTriggers, "m_QueriesHitTriggers");
        }
        else
        {
            transfer.Transfer(m_SleepThreshold, "m_SleepThreshold");
            transfer.Transfer(m_DefaultContactOffset, "m_DefaultContactOffset");
            transfer.Transfer(m_SolverIterationCount, "m_SolverIterationCount");
            transfer.Transfer(m_QueriesHitTriggers, "m_QueriesHitTriggers");
        }
        transfer.Transfer(m_EnableAdaptiveForce, "m_EnableAdaptiveForce", kMetaFlagAlignBytes);
        transfer.Align();
        transfer.Transfer(m_LayerCollisionMatrix, "m_LayerCollisionMatrix", 1);
        if constexpr (TransferFunction::IsReading())
            PadLayerMatrix();
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(PhysicsManager)

PhysicsManager::PhysicsManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_LayerCollisionMatrix(kLayerCount, kAllLayers),
      m_SceneQuery(std::make_unique<PhysicsSceneQuery>(*this))
{
    for (IntrusiveLink<Rigidbody>& list : m_RigidbodyOrder)
        list.SetOwner(nullptr);
    // Without the kit, the scene callback and the collider class list are left unset.
    if (GetPxPhysics() == nullptr)
        return;
    ApplyDefaultMaterial();
    if (physx::PxScene* scene = GetPhysicsScene())
    {
        scene->setSimulationEventCallback(nullptr);
        scene->setSimulationEventCallback(this);
    }
    std::vector<int> derived;
    // Collects the IDs from the class table as it is now; a class registered later is not in the
    // list.
    Object::CollectDerivedClassIDs(56, derived, true);
    m_ColliderClassIDs.assign(derived.begin(), derived.end());
    m_RigidbodyClassRegistered = Object::FindClassRecord(Rigidbody::kClassID) != nullptr;
}

// Defined here because the header only forward-declares PhysicsSceneQuery, and unique_ptr needs
// the full type to delete it.
PhysicsManager::~PhysicsManager() = default;

// Stored words are kept and missing ones are filled with ones: 8 stored words gain 24, and those
// added rows collide with every layer.
void PhysicsManager::PadLayerMatrix()
{
    // The layer test, the filter shader and the controller filter read 32 words.
    if (m_LayerCollisionMatrix.size() < size_t(kLayerCount))
        m_LayerCollisionMatrix.resize(kLayerCount, kAllLayers);
}

void PhysicsManager::Reset()
{
    Super::Reset();
    if (GetPxPhysics() == nullptr)
        return;
    m_Gravity = Vector3f(0.0f, -9.81f, 0.0f);
    m_BounceThreshold = 2.0f;
    // Only adds missing words, so existing layer choices survive a reset.
    PadLayerMatrix();
    m_SolverIterationCount = 6;
    ClearTriggerPairs();
}

void PhysicsManager::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    physx::PxScene* scene = GetPhysicsScene();
    if (GetPxPhysics() == nullptr || scene == nullptr)
        return;
    scene->setGravity(physx::PxVec3(m_Gravity.x, m_Gravity.y, m_Gravity.z));
    scene->setBounceThresholdVelocity(m_BounceThreshold);
    // The default PxMaterial is shared, so only the manager currently in the context may write its
    // material into it.
    if (GetPhysicsManagerPtr() == this)
        ApplyDefaultMaterial();
}

void PhysicsManager::CleanupBeforeDestroy()
{
    // The list heads live inside this object, so the bodies have to be unlinked before it goes
    // away.
    m_InterpolationList.Clear();
    for (IntrusiveLink<Rigidbody>& list : m_RigidbodyOrder)
        list.Clear();
    if (physx::PxScene* scene = GetPhysicsScene())
        if (scene->getSimulationEventCallback() == this)
            scene->setSimulationEventCallback(nullptr);
    Super::CleanupBeforeDestroy();
}

// A set bit means that the layers collide: if word 0 is 0xFFFFFFFE, layer 0 ignores itself. Only
// the row of layer1 is read, so the matrix must be symmetric for the order not to matter. An
// invalid layer logs an error and counts as colliding; the check also keeps the shift below 32.
bool PhysicsManager::GetIgnoreCollision(int layer1, int layer2) const
{
    if (layer1 < 0 || layer1 >= kLayerCount || layer2 < 0 || layer2 >= kLayerCount)
    {
        ErrorString(FormatString("layer numbers must be between 0 and %d", kLayerCount - 1));
        return false;
    }
    return (m_LayerCollisionMatrix[size_t(layer1)] & (1u << layer2)) == 0;
}

void PhysicsManager::SetDefaultContactOffset(float offset)
{
    if (GetPxPhysics() == nullptr)
        return;
    // Written so that NaN counts as not greater than zero.
    if (!(offset > 0.0f))
    {
        ErrorString("The default contact offset must be greater than zero");
        return;
    }
    m_DefaultContactOffset = offset;
}

// Refreshes the cached pointer, then writes into the kit's existing default material. With no
// material assigned, friction becomes 0.6 and restitution 0.
void PhysicsManager::ApplyDefaultMaterial()
{
    m_CachedDefaultMaterial = m_DefaultMaterial.Dereference();
    physx::PxMaterial* target = GetDefaultPxMaterial();
    if (target == nullptr)
        return;
    if (m_CachedDefaultMaterial != nullptr)
    {
        m_CachedDefaultMaterial->ApplyToPxMaterial(target);
        return;
    }
    target->setDynamicFriction(0.6f);
    target->setStaticFriction(0.6f);
    target->setRestitution(0.0f);
}

// Depth selects one of 64 lists. A depth of 63 or more logs an error and shares the last list, so
// 70 lands in 63; negative depths land in 0.
void PhysicsManager::InsertRigidbodyByDepth(int depth, IntrusiveLink<Rigidbody>& link)
{
    if (depth >= kMaxOrderDepth)
    {
        ErrorString("Too deep hierarchy to perform rigidbody ordering. Nested rigidbodies might look strange");
        depth = kMaxOrderDepth;
    }
    m_RigidbodyOrder[std::max(depth, 0)].PushBack(link);
}

bool PhysicsManager::Raycast(const Ray& ray, RaycastHit& hit, uint32_t layerMask, int32_t triggerInteraction, float distance)
{
    return m_SceneQuery->Raycast(ray, hit, layerMask, triggerInteraction, distance);
}

bool PhysicsManager::RaycastTest(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction, float distance)
{
    return m_SceneQuery->RaycastTest(ray, layerMask, triggerInteraction, distance);
}

// Hands on the reference from the scene-query object without copying the list, so a caller who
// needs the hits for longer should copy them.
const std::vector<RaycastHit>& PhysicsManager::RaycastAll(const Ray& ray, uint32_t layerMask, int32_t triggerInteraction,
                                                          float distance)
{
    return m_SceneQuery->RaycastAll(ray, layerMask, triggerInteraction, distance);
}

const std::vector<Collider*>& PhysicsManager::OverlapSphere(const Vector3f& centre, uint32_t layerMask,
                                                            int32_t triggerInteraction, float radius)
{
    return m_SceneQuery->OverlapSphere(centre, layerMask, triggerInteraction, radius);
}
