/*
 * Keeps the instances of one prefab in two lists, spawned and waiting, and moves them between the
 * two instead of creating and destroying them. SpawnInstance reuses the longest-waiting instance
 * or falls back to SpawnNew; DespawnInstance puts one back and may start the culling coroutine.
 * The limit, preloading and culling all go by TotalCount, the sum of both lists, except that
 * recycling at the limit looks at the spawned list alone. Creation, destruction and coroutines go
 * through ownerPool, which must be set before spawning, preloading or teardown.
 */
#include "Game/Kit/Pooling/PrefabPool.h"

#include "Game/Kit/CoroutineWaits.h"
#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/EngineAPI/YieldBase.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

XELCOR_DEFINE_CLASS(Quillomar::PrefabPool, Quillomar::kKitAssemblyName, "Quillomar", "PrefabPool", System::Object)
{
    using Quillomar::PrefabPool;
    // Runtime state is not saved with the settings; PrepareFromSettings rebuilds the lists and the
    // game object reference.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic | kTypeAttributeSerializable);
    c.Field<&PrefabPool::prefab>("prefab");
    c.Field<&PrefabPool::prefabGameObject>("prefabGameObject", kState);
    c.Field<&PrefabPool::preloadCount>("preloadCount");
    c.Field<&PrefabPool::preloadOverTime>("preloadOverTime");
    c.Field<&PrefabPool::preloadGroups>("preloadGroups");
    c.Field<&PrefabPool::preloadStartDelay>("preloadStartDelay");
    c.Field<&PrefabPool::limitEnabled>("limitEnabled");
    c.Field<&PrefabPool::limitCount>("limitCount");
    c.Field<&PrefabPool::limitRecyclesOldest>("limitRecyclesOldest");
    c.Field<&PrefabPool::cullEnabled>("cullEnabled");
    c.Field<&PrefabPool::cullThreshold>("cullThreshold");
    c.Field<&PrefabPool::cullIntervalSeconds>("cullIntervalSeconds");
    c.Field<&PrefabPool::cullBatchSize>("cullBatchSize");
    c.Field<&PrefabPool::verboseLogging>("verboseLogging");
    c.Field<&PrefabPool::loggingMuted>("loggingMuted", kState);
    c.Field<&PrefabPool::ownerPool>("ownerPool", kState);
    c.Field<&PrefabPool::cullRunning>("cullRunning", kState);
    c.Field<&PrefabPool::spawnedInstances>("spawnedInstances", kState);
    c.Field<&PrefabPool::despawnedInstances>("despawnedInstances", kState);
    c.Field<&PrefabPool::preloadDone>("preloadDone", kState);
    c.Constructor<static_cast<void (PrefabPool::*)()>(&PrefabPool::_ctor)>();
    c.Constructor<static_cast<void (PrefabPool::*)(OrvexEngine::Transform*)>(&PrefabPool::_ctor)>();
    c.Method<&PrefabPool::PrepareFromSettings>("PrepareFromSettings");
    c.Method<&PrefabPool::SpawnInstance>("SpawnInstance");
    // SpawnNew is overloaded, so the cast picks which version's address is registered.
    c.Method<static_cast<OrvexEngine::Transform* (PrefabPool::*)(OrvexEngine::Vector3, OrvexEngine::Quaternion)>(
        &PrefabPool::SpawnNew)>("SpawnNew");
    c.Method<static_cast<OrvexEngine::Transform* (PrefabPool::*)()>(&PrefabPool::SpawnNew)>("SpawnNew");
    c.Method<&PrefabPool::DespawnInstance>("DespawnInstance");
    c.Method<&PrefabPool::Despawn>("Despawn");
    c.Method<&PrefabPool::AddUnpooled>("AddUnpooled");
    c.Method<&PrefabPool::PreloadInstances>("PreloadInstances");
    c.Method<&PrefabPool::TearDown>("TearDown");
    c.Method<&PrefabPool::TotalCount>("TotalCount");
    c.Method<&PrefabPool::GetSpawnedCopy>("GetSpawnedCopy");
    c.Method<&PrefabPool::GetDespawnedCopy>("GetDespawnedCopy");
    c.Method<&PrefabPool::Contains>("Contains");
    c.Method<&PrefabPool::IsLoggingEnabled>("IsLoggingEnabled");
    c.Method<&PrefabPool::PreloadOverTime>("PreloadOverTime", kMethodPrivate);
    c.Method<&PrefabPool::CullDespawned>("CullDespawned", kMethodPrivate);
}

namespace Quillomar
{
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using PoolTexts::NameOf;

namespace
{
PrefabPool::TransformList* NewTransformList() { return PrefabPool::TransformList::New(); }

// Copies the list, not the objects: changing the copy leaves the pool's list alone, but both refer
// to the same transforms.
PrefabPool::TransformList* CopyOf(PrefabPool::TransformList* list)
{
    PrefabPool::TransformList* copy = NewTransformList();
    for (Transform* instance : *list)
        copy->Add(instance);
    return copy;
}
}

// The limit and cull numbers have no effect until limitEnabled or cullEnabled is switched on;
// neither is set here.
void PrefabPool::_ctor()
{
    preloadCount = 1;
    preloadGroups = 2;
    limitCount = 100;
    cullThreshold = 50;
    cullIntervalSeconds = 60;
    cullBatchSize = 5;
    spawnedInstances = NewTransformList();
    despawnedInstances = NewTransformList();
}

void PrefabPool::_ctor(Transform* prefabTransform)
{
    _ctor();
    prefab = prefabTransform;
    prefabGameObject = xelcor::NullCheck(prefabTransform)->get_gameObject();
}

PrefabPool* PrefabPool::New(Transform* prefabTransform)
{
    return xelcor::New<PrefabPool>(prefabTransform);
}

void PrefabPool::PrepareFromSettings()
{
    // Replacing the lists forgets instances already in them without destroying them, so this
    // belongs before the first spawn.
    prefabGameObject = xelcor::NullCheck(prefab)->get_gameObject();
    spawnedInstances = NewTransformList();
    despawnedInstances = NewTransformList();
}

Transform* PrefabPool::SpawnInstance(Vector3 position, Quaternion rotation)
{
    // New entries are appended, so index 0 is the instance spawned longest ago. With a limit of 3
    // and A, B, C spawned, A is taken back; if nothing else waits, the loop below hands A straight
    // out again.
    if (limitEnabled && limitRecyclesOldest && spawnedInstances->get_Count() >= limitCount)
    {
        Transform* oldest = spawnedInstances->get_Item(0);
        if (IsLoggingEnabled())
            PoolTexts::Log(Describe() + "at the limit of " + std::to_string(limitCount) + ", taking back the oldest instance " +
                           NameOf(oldest));
        DespawnInstance(oldest, true);
        // DespawnInstance changes only this prefab pool's lists, so the owner's separate spawned
        // list has to be updated here.
        ownerPool->spawnedInstances->Remove(oldest);
    }
    // A waiting instance destroyed behind the pool's back is dropped, never handed out.
    while (despawnedInstances->get_Count() > 0)
    {
        Transform* instance = despawnedInstances->get_Item(0);
        // Removed before the liveness test, so a destroyed entry leaves the list and the loop
        // always advances.
        despawnedInstances->RemoveAt(0);
        if (!OrvexEngine::Object::op_Implicit(instance))
        {
            PoolTexts::LogError(Describe() + "a waiting instance was destroyed outside the pool; it is dropped");
            continue;
        }
        spawnedInstances->Add(instance);
        if (IsLoggingEnabled())
            PoolTexts::Log(Describe() + "handing out the waiting instance " + NameOf(instance));
        // Placed while still inactive, so code that runs on activation already sees the new
        // position and rotation.
        instance->set_position(position);
        instance->set_rotation(rotation);
        instance->get_gameObject()->SetActive(true);
        return instance;
    }
    return SpawnNew(position, rotation);
}

Transform* PrefabPool::SpawnNew(Vector3 position, Quaternion rotation)
{
    // Waiting instances count too: with a limit of 3, two spawned and one waiting, none is made.
    // Callers must expect null.
    if (limitEnabled && TotalCount() >= limitCount)
    {
        if (IsLoggingEnabled())
            PoolTexts::Log(Describe() + "the limit of " + std::to_string(limitCount) + " instances is reached; none is made");
        return nullptr;
    }
    Transform* group = ownerPool->groupTransform;
    // Zero and identity stand for "not given" and are replaced by the group's values, also when a
    // caller passes them on purpose.
    if (Vector3::op_Equality(position, Vector3::get_zero()))
        position = group->get_position();
    if (Quaternion::op_Equality(rotation, Quaternion::get_identity()))
        rotation = group->get_rotation();
    GameObject* created = ownerPool->InstantiatePrefab(prefabGameObject, position, rotation);
    Transform* instance = xelcor::NullCheck(created)->get_transform();
    // Must come before the instance joins a list, because the number is taken from the current
    // count.
    NameInstance(instance);
    if (!ownerPool->leaveInstancesUnparented)
        ParentUnder(instance, group);
    // Follows the parenting, since keeping the world placement under a scaled group would change
    // the local scale again.
    if (ownerPool->resetInstanceScale)
        instance->set_localScale(Vector3::get_one());
    if (ownerPool->copyPoolLayer)
        SetLayerRecursively(instance, ownerPool->get_gameObject()->get_layer());
    // Only this pool's list is updated; the owner's spawned list is not touched here.
    spawnedInstances->Add(instance);
    if (IsLoggingEnabled())
        PoolTexts::Log(Describe() + "made the new instance " + NameOf(instance));
    return instance;
}

Transform* PrefabPool::SpawnNew() { return SpawnNew(Vector3::get_zero(), Quaternion::get_identity()); }

bool PrefabPool::DespawnInstance(Transform* instance, bool notify)
{
    if (IsLoggingEnabled())
        PoolTexts::Log(Describe() + "taking back " + NameOf(instance));
    spawnedInstances->Remove(instance);
    // Appending makes the waiting list a queue: the instance returned first is the first to be
    // reused or culled.
    despawnedInstances->Add(instance);
    GameObject* gameObject = xelcor::NullCheck(instance)->get_gameObject();
    if (notify)
    {
        static System::String* const kMessage = System::String::FromUtf8("OnReturnedToPool");
        // Sent before deactivation, because a broadcast does not reach inactive objects. Instances
        // with no handler for it are fine.
        gameObject->BroadcastMessage(kMessage, ownerPool, OrvexEngine::SendMessageOptions::DontRequireReceiver);
    }
    gameObject->SetActive(false);
    // The flag allows one culling coroutine at a time. The test is on the total, so with a
    // threshold of 50, the 51st instance triggers it even when 50 are still in use.
    if (!cullRunning && cullEnabled && TotalCount() > cullThreshold)
    {
        cullRunning = true;
        ownerPool->StartCoroutine(CullDespawned());
    }
    return true;
}

// Takes in an object the pool did not make. It is numbered and listed, but the limit is not
// checked, no message is sent, and parent, layer and scale stay as they are.
void PrefabPool::AddUnpooled(Transform* instance, bool despawn)
{
    NameInstance(instance);
    if (despawn)
    {
        instance->get_gameObject()->SetActive(false);
        despawnedInstances->Add(instance);
    }
    else
    {
        spawnedInstances->Add(instance);
    }
}

void PrefabPool::PreloadInstances()
{
    if (preloadDone)
    {
        PoolTexts::Log(Describe() + "preloading has been done already");
        return;
    }
    // Set before the checks, so a call that stops for want of a prefab also uses up the one
    // preload.
    preloadDone = true;
    if (!OrvexEngine::Object::op_Implicit(prefab))
    {
        PoolTexts::LogError("SpawnPool " + OwnerName() + ": a prefab pool has no prefab; nothing is preloaded");
        return;
    }
    if (limitEnabled && preloadCount > limitCount)
    {
        PoolTexts::LogWarning(Describe() + "the preload count of " + std::to_string(preloadCount) + " is above the limit; " +
                              std::to_string(limitCount) + " are preloaded");
        // Lowers the setting itself, so the checks below and the coroutine see the reduced count:
        // 120 with a limit of 100 becomes 100.
        preloadCount = limitCount;
    }
    // Only a warning: the full count is still preloaded, and putting those instances back can
    // start culling.
    if (cullEnabled && preloadCount > cullThreshold)
        PoolTexts::LogWarning(Describe() + "the preload count of " + std::to_string(preloadCount) +
                              " is above the cull threshold of " + std::to_string(cullThreshold));
    if (!preloadOverTime)
    {
        PreloadAtOnce();
        return;
    }
    if (preloadGroups > preloadCount)
    {
        PoolTexts::LogWarning(Describe() + std::to_string(preloadGroups) + " preload groups for " + std::to_string(preloadCount) +
                              " instances; one group per instance is used");
        // Without this, 5 instances in 8 groups would give 0 per group and leave all 5 to the last
        // one.
        preloadGroups = preloadCount;
    }
    ownerPool->StartCoroutine(PreloadOverTime());
}

void PrefabPool::PreloadAtOnce()
{
    // Muted so that preloading does not log a line or more per instance.
    loggingMuted = true;
    // Instances that exist already count: with 3 present and a preload count of 10, 7 are made.
    // The break matters when SpawnNew returns null, as the total would then stop growing and the
    // loop would not end.
    while (TotalCount() < preloadCount)
        if (!CreatePreloadedInstance())
            break;
    loggingMuted = false;
}

bool PrefabPool::CreatePreloadedInstance()
{
    Transform* instance = SpawnNew();
    if (instance == nullptr)
        return false;
    // No message is broadcast, since the instance was never in use.
    DespawnInstance(instance, false);
    return true;
}

void PrefabPool::TearDown()
{
    // The owner is needed for each destruction, so ownerPool is cleared only after both lists are
    // done. Entries already destroyed elsewhere are skipped.
    for (TransformList* list : {despawnedInstances, spawnedInstances})
        for (int32_t i = 0; i < list->get_Count(); ++i)
            if (Transform* instance = list->get_Item(i); OrvexEngine::Object::op_Implicit(instance))
                ownerPool->DestroyInstance(instance->get_gameObject());
    despawnedInstances->Clear();
    spawnedInstances->Clear();
    prefab = nullptr;
    prefabGameObject = nullptr;
    ownerPool = nullptr;
}

int32_t PrefabPool::TotalCount() { return spawnedInstances->get_Count() + despawnedInstances->get_Count(); }
PrefabPool::TransformList* PrefabPool::GetSpawnedCopy() { return CopyOf(spawnedInstances); }
PrefabPool::TransformList* PrefabPool::GetDespawnedCopy() { return CopyOf(despawnedInstances); }

bool PrefabPool::Contains(Transform* instance)
{
    // A lost prefab is only reported; the search still runs, because existing instances outlive
    // it.
    if (!OrvexEngine::Object::op_Implicit(prefabGameObject))
        PoolTexts::LogError("SpawnPool " + OwnerName() + ": a prefab pool has lost its prefab");
    return spawnedInstances->Contains(instance) || despawnedInstances->Contains(instance);
}

bool PrefabPool::IsLoggingEnabled()
{
    // Muting wins over both verbose switches, this pool's and the owner's.
    if (loggingMuted)
        return false;
    return verboseLogging || (ownerPool != nullptr && ownerPool->verboseLogging);
}

System::String* PrefabPool::PrefabName()
{
    return OrvexEngine::Object::op_Implicit(prefab) ? prefab->get_name() : System::String::FromUtf8("null");
}

void PrefabPool::NameInstance(Transform* instance)
{
    // With 2 spawned and 4 waiting, the next instance gets "007". The number follows the current
    // total, so after culling it can come up again; it is a label, not a key.
    instance->set_name(PoolTexts::NumberedName(instance->get_name(), TotalCount() + 1));
}

void PrefabPool::ParentUnder(Transform* instance, Transform* group)
{
    bool isRect = xelcor::IsInstance<OrvexEngine::RectTransform>(reinterpret_cast<XelcorObject*>(instance)) != nullptr;
    // Ordinary transforms keep their world placement under the new parent; a RectTransform keeps
    // its local values, so its layout is then read relative to the group.
    instance->SetParent(group, !isRect);
}

void PrefabPool::SetLayerRecursively(Transform* transform, int32_t layer)
{
    transform->get_gameObject()->set_layer(layer);
    int32_t children = transform->get_childCount();
    for (int32_t i = 0; i < children; ++i)
        SetLayerRecursively(transform->GetChild(i), layer);
}

System::Collections::IEnumerator* PrefabPool::PreloadOverTime()
{
    return Routine(RunPreloadOverTime(this));
}

System::Collections::IEnumerator* PrefabPool::CullDespawned()
{
    return Routine(RunCullDespawned(this));
}

XELCOR_ITERATOR xelcor::Iterator PrefabPool::RunPreloadOverTime(PrefabPool* self)
{
    co_yield Waits::Seconds(self->preloadStartDelay);
    // Counted after the delay, so instances made in the meantime reduce the amount.
    int32_t amount = self->preloadCount - self->TotalCount();
    // A group count of zero or less also stops here, ahead of the division below.
    if (amount < 1 || self->preloadGroups <= 0)
        co_return;
    int32_t perGroup = amount / self->preloadGroups;
    // The last group takes the rest: 11 instances in 3 groups come out as 3, 3 and 5.
    int32_t remainder = amount - perGroup * self->preloadGroups;
    self->loggingMuted = true;
    for (int32_t group = 0; group < self->preloadGroups; ++group)
    {
        int32_t size = perGroup + (group == self->preloadGroups - 1 ? remainder : 0);
        for (int32_t n = 0; n < size; ++n)
        {
            self->CreatePreloadedInstance();
            // Yielding null waits for the next frame, so instances appear one per frame whatever
            // the group size.
            co_yield nullptr;
        }
        // Normal spawning may add instances while this runs; once a finished group finds the total
        // above the preload count, the remaining groups are skipped.
        if (self->TotalCount() > self->preloadCount)
            break;
    }
    self->loggingMuted = false;
}

XELCOR_ITERATOR xelcor::Iterator PrefabPool::RunCullDespawned(PrefabPool* self)
{
    if (self->IsLoggingEnabled())
        PoolTexts::Log(self->Describe() + "culling starts in " + std::to_string(self->cullIntervalSeconds) + " seconds");
    // The first wait precedes the first pass, so instances just put back have one interval in
    // which to be reused.
    co_yield Waits::Seconds(float(self->cullIntervalSeconds));
    // While everything is in use the passes remove nothing, but the loop keeps checking until the
    // total falls to the threshold.
    while (self->TotalCount() > self->cullThreshold)
    {
        self->CullPass();
        co_yield Waits::Seconds(float(self->cullIntervalSeconds));
    }
    if (self->IsLoggingEnabled())
        PoolTexts::Log(self->Describe() + "culling is done");
    // Cleared only at the end, which lets a later despawn start culling afresh.
    self->cullRunning = false;
    co_yield nullptr;
}

void PrefabPool::CullPass()
{
    for (int32_t i = 0; i < cullBatchSize; ++i)
    {
        // Tested before each removal, so a pass stops on the threshold: with 58 in total, a
        // threshold of 50 and batches of 5, the first pass leaves 53 and the second stops at 50.
        if (TotalCount() <= cullThreshold)
            return;
        if (despawnedInstances->get_Count() == 0)
        {
            if (IsLoggingEnabled())
                PoolTexts::Log(Describe() + "no waiting instance to cull; the next pass is in " +
                               std::to_string(cullIntervalSeconds) + " seconds");
            return;
        }
        Transform* oldest = despawnedInstances->get_Item(0);
        despawnedInstances->RemoveAt(0);
        // An entry destroyed elsewhere is just dropped from the list, yet it uses up one step of
        // the batch.
        if (OrvexEngine::Object::op_Implicit(oldest))
            ownerPool->DestroyInstance(oldest->get_gameObject());
        if (IsLoggingEnabled())
            PoolTexts::Log(Describe() + "culled one instance down toward " + std::to_string(cullThreshold) + ", " +
                           std::to_string(TotalCount()) + " remain");
    }
}

std::string PrefabPool::OwnerName()
{
    // The owner is null before the pool is attached and after TearDown, and log lines may still be
    // built then.
    return ownerPool != nullptr ? PoolTexts::Utf8(ownerPool->poolName) : std::string("(none)");
}

std::string PrefabPool::Describe()
{
    return "SpawnPool " + OwnerName() + ", prefab pool " + PoolTexts::Utf8(PrefabName()) + ": ";
}
}
