/*
 * Hands out instances of prefabs and takes them back, keeping one PrefabPool for each prefab. The
 * Spawn overloads lead to the one taking a transform, place and parent, which finds or creates the
 * prefab pool, parents the instance, lists it in spawnedInstances and broadcasts a message to it.
 * Despawn searches the prefab pools for the instance's owner and then drops it from
 * spawnedInstances. Awake has to run first, because it sets groupTransform, turns the stored
 * settings into running prefab pools and registers this pool; OnDestroy takes all of that down
 * again.
 */
#include "Game/Kit/Pooling/SpawnPool.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Pooling/InstanceHooks.h"
#include "Game/Kit/Pooling/PoolRegistry.h"
#include "Game/Kit/Pooling/PoolTexts.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/ParticleEmitter.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

// The delegate type of instantiateHook, nested in SpawnPool both by its slash name and by its
// declaring class. InstantiatePrefab invokes it with the prefab, position and rotation and expects
// the new object back.
XELCOR_DEFINE_CLASS(Quillomar::SpawnPool::InstantiateHook, Quillomar::kKitAssemblyName, "Quillomar",
                    "SpawnPool/InstantiateHook", System::MulticastDelegate)
{
    c.DeclaringClass<Quillomar::SpawnPool>();
    System::DescribeDelegate(c);
}

// The delegate type of destroyHook; DestroyInstance invokes it with the object to be destroyed.
XELCOR_DEFINE_CLASS(Quillomar::SpawnPool::DestroyHook, Quillomar::kKitAssemblyName, "Quillomar", "SpawnPool/DestroyHook",
                    System::MulticastDelegate)
{
    c.DeclaringClass<Quillomar::SpawnPool>();
    System::DescribeDelegate(c);
}

XELCOR_DEFINE_CLASS(Quillomar::SpawnPool, Quillomar::kKitAssemblyName, "Quillomar", "SpawnPool", OrvexEngine::MonoBehaviour)
{
    using Quillomar::PrefabPool;
    using Quillomar::SpawnPool;
    using OrvexEngine::AudioSource;
    using OrvexEngine::Color;
    using OrvexEngine::GameObject;
    using OrvexEngine::ParticleEmitter;
    using OrvexEngine::ParticleSystem;
    using OrvexEngine::Quaternion;
    using OrvexEngine::Transform;
    using OrvexEngine::Vector3;
    using System::String;
    // Public to scripts but kept out of the scene data: the constructor, Awake and later calls
    // build this state at run time, and a stored copy would hold stale instances.
    constexpr uint32_t kState = kFieldPublic | kFieldNotSerialized;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Pooling/SpawnPool");
    c.Implements<System::Collections::IEnumerable>();
    c.Field<&SpawnPool::poolName>("poolName");
    c.Field<&SpawnPool::resetInstanceScale>("resetInstanceScale");
    c.Field<&SpawnPool::copyPoolLayer>("copyPoolLayer");
    c.Field<&SpawnPool::leaveInstancesUnparented>("leaveInstancesUnparented");
    c.Field<&SpawnPool::persistAcrossScenes>("persistAcrossScenes");
    c.Field<&SpawnPool::verboseLogging>("verboseLogging");
    c.Field<&SpawnPool::prefabPoolSettings>("prefabPoolSettings");
    c.Field<&SpawnPool::particleWatchWarnSeconds>("particleWatchWarnSeconds");
    c.Field<&SpawnPool::prefabTable>("prefabTable", kState);
    c.Field<&SpawnPool::prefabPools>("prefabPools", kState);
    c.Field<&SpawnPool::spawnedInstances>("spawnedInstances", kState);
    c.Field<&SpawnPool::instantiateHook>("instantiateHook");
    c.Field<&SpawnPool::destroyHook>("destroyHook");
    c.Field<&SpawnPool::groupTransform>("groupTransform", kState);
    c.Constructor<&SpawnPool::_ctor>();
    c.Method<&SpawnPool::get_PersistAcrossScenes>("get_PersistAcrossScenes");
    c.Method<&SpawnPool::set_PersistAcrossScenes>("set_PersistAcrossScenes");

    // Each cast picks one overload by its exact signature, since the address of an overloaded
    // method is ambiguous without it. A new overload needs its own line here to be visible to
    // managed code.
    c.Method<static_cast<Transform* (SpawnPool::*)(Transform*, Vector3, Quaternion, Transform*)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(Transform*, Vector3, Quaternion)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(Transform*)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(Transform*, Transform*)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(GameObject*, Vector3, Quaternion, Transform*)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(GameObject*, Vector3, Quaternion)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(GameObject*)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(GameObject*, Transform*)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(String*, Vector3, Quaternion, Transform*)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(String*, Vector3, Quaternion)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(String*)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<Transform* (SpawnPool::*)(String*, Transform*)>(&SpawnPool::Spawn)>("Spawn");
    c.Method<static_cast<AudioSource* (SpawnPool::*)(AudioSource*, Vector3, Quaternion, Transform*)>(&SpawnPool::SpawnAudio)>(
        "SpawnAudio");
    c.Method<static_cast<AudioSource* (SpawnPool::*)(AudioSource*, Vector3, Quaternion)>(&SpawnPool::SpawnAudio)>("SpawnAudio");
    c.Method<static_cast<AudioSource* (SpawnPool::*)(AudioSource*)>(&SpawnPool::SpawnAudio)>("SpawnAudio");
    c.Method<static_cast<AudioSource* (SpawnPool::*)(AudioSource*, Transform*)>(&SpawnPool::SpawnAudio)>("SpawnAudio");
    c.Method<static_cast<ParticleSystem* (SpawnPool::*)(ParticleSystem*, Vector3, Quaternion, Transform*)>(
        &SpawnPool::SpawnParticles)>("SpawnParticles");
    c.Method<static_cast<ParticleSystem* (SpawnPool::*)(ParticleSystem*, Vector3, Quaternion)>(&SpawnPool::SpawnParticles)>(
        "SpawnParticles");
    c.Method<static_cast<ParticleEmitter* (SpawnPool::*)(ParticleEmitter*, Vector3, Quaternion)>(&SpawnPool::SpawnLegacyEmitter)>(
        "SpawnLegacyEmitter");
    c.Method<static_cast<ParticleEmitter* (SpawnPool::*)(ParticleEmitter*, Vector3, Quaternion, String*, Color)>(
        &SpawnPool::SpawnLegacyEmitter)>("SpawnLegacyEmitter");

    c.Method<static_cast<void (SpawnPool::*)(Transform*)>(&SpawnPool::Despawn)>("Despawn");
    c.Method<static_cast<void (SpawnPool::*)(Transform*, Transform*)>(&SpawnPool::Despawn)>("Despawn");
    c.Method<static_cast<void (SpawnPool::*)(Transform*, float)>(&SpawnPool::DespawnAfter)>("DespawnAfter");
    c.Method<static_cast<void (SpawnPool::*)(Transform*, float, Transform*)>(&SpawnPool::DespawnAfter)>("DespawnAfter");
    c.Method<&SpawnPool::DespawnAll>("DespawnAll");
    c.Method<&SpawnPool::IsSpawned>("IsSpawned");
    c.Method<static_cast<PrefabPool* (SpawnPool::*)(Transform*)>(&SpawnPool::GetPrefabPool)>("GetPrefabPool");
    c.Method<static_cast<PrefabPool* (SpawnPool::*)(GameObject*)>(&SpawnPool::GetPrefabPool)>("GetPrefabPool");
    c.Method<static_cast<Transform* (SpawnPool::*)(Transform*)>(&SpawnPool::GetPrefab)>("GetPrefab");
    c.Method<static_cast<GameObject* (SpawnPool::*)(GameObject*)>(&SpawnPool::GetPrefab)>("GetPrefab");
    c.Method<&SpawnPool::GetPrefabPoolsByName>("GetPrefabPoolsByName");
    c.Method<&SpawnPool::CreatePrefabPool>("CreatePrefabPool");
    c.Method<&SpawnPool::AddInstance>("AddInstance");
    c.Method<&SpawnPool::InstantiatePrefab>("InstantiatePrefab");
    c.Method<&SpawnPool::DestroyInstance>("DestroyInstance");

    c.Method<&SpawnPool::get_Count>("get_Count");
    c.Method<&SpawnPool::get_Item>("get_Item");
    c.Method<&SpawnPool::set_Item>("set_Item");
    c.Method<&SpawnPool::CopyTo>("CopyTo");
    c.Virtual<&SpawnPool::GetEnumerator>("GetEnumerator");
    c.Virtual<&SpawnPool::ToString>("ToString");
    c.Method<&SpawnPool::Add>("Add");
    c.Method<&SpawnPool::Insert>("Insert");
    c.Method<&SpawnPool::Remove>("Remove");
    c.Method<&SpawnPool::RemoveAt>("RemoveAt");
    c.Method<&SpawnPool::Clear>("Clear");

    c.Method<&SpawnPool::Awake>("Awake", kMethodPrivate);
    c.Method<&SpawnPool::OnDestroy>("OnDestroy", kMethodPrivate);
    c.Method<&SpawnPool::WatchAudio>("WatchAudio");
    c.Method<&SpawnPool::WatchParticles>("WatchParticles");
    c.Method<&SpawnPool::WatchLegacyEmitter>("WatchLegacyEmitter");
    c.Method<&SpawnPool::DespawnAfterRoutine>("DespawnAfterRoutine", kMethodPrivate);
    c.Property("PersistAcrossScenes", "get_PersistAcrossScenes", "set_PersistAcrossScenes");
    c.Property("Count", "get_Count");
    c.Property("Item", "get_Item", "set_Item");
}

namespace Quillomar
{
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using PoolTexts::NameOf;
using PoolTexts::Utf8;
using System::String;

namespace
{
constexpr const char kSpawnPoolView[] = "SpawnPool";
}

// The lists and the table exist from construction on, so they can be used without null tests
// before Awake has run. groupTransform is still null at this point.
void SpawnPool::_ctor()
{
    poolName = String::FromUtf8("");
    prefabPoolSettings = PrefabPoolList::New();
    particleWatchWarnSeconds = 300.0f;
    prefabTable = xelcor::New<PrefabTable>();
    prefabPools = PrefabPoolList::New();
    spawnedInstances = PrefabPool::TransformList::New();
}

void SpawnPool::set_PersistAcrossScenes(bool value)
{
    // groupTransform is set in Awake, so a live one means that Awake has already read the flag and
    // the object must be marked here. Before that, storing the flag is enough. Passing false only
    // changes the flag; an object already marked stays marked.
    persistAcrossScenes = value;
    if (value && OrvexEngine::Object::op_Implicit(groupTransform))
        OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
}

// The overload the other Spawn forms end in. A prefab seen for the first time gets a prefab pool
// with default settings on the spot, so nothing has to be configured beforehand. A null prefab
// raises.
Transform* SpawnPool::Spawn(Transform* prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    if (PrefabPool* prefabPool = FindPrefabPool(xelcor::NullCheck(prefab)->get_gameObject()))
        return TakeFromPrefabPool(prefabPool, position, rotation, parent);
    return TakeFromNewPrefabPool(prefab, position, rotation, parent);
}

Transform* SpawnPool::TakeFromPrefabPool(PrefabPool* prefabPool, Vector3 position, Quaternion rotation, Transform* parent)
{
    Transform* instance = prefabPool->SpawnInstance(position, rotation);
    // The prefab pool refuses when its instance limit is reached. The null goes back to the caller
    // before anything is listed or broadcast, so callers of a limited prefab must expect it.
    if (instance == nullptr)
        return nullptr;
    // The engine comparison treats a destroyed parent like no parent. Without a parent the
    // instance goes under the group, unless leaveInstancesUnparented is set; the set_parent call
    // is skipped when it is there already, as a reused instance may be.
    if (OrvexEngine::Object::op_Inequality(parent, nullptr))
        instance->set_parent(parent);
    else if (!leaveInstancesUnparented && OrvexEngine::Object::op_Inequality(instance->get_parent(), groupTransform))
        instance->set_parent(groupTransform);
    return HandOut(instance);
}

// The one path that parents under the group whatever leaveInstancesUnparented says.
Transform* SpawnPool::TakeFromNewPrefabPool(Transform* prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    PrefabPool* prefabPool = PrefabPool::New(prefab);
    // Must come before the first SpawnInstance: it sets the owner, lists the pool so that the next
    // Spawn of this prefab finds it, and may preload instances that SpawnInstance can then reuse.
    CreatePrefabPool(prefabPool);
    // A null instance raises here, whereas TakeFromPrefabPool passes it on to the caller.
    Transform* instance = xelcor::NullCheck(prefabPool->SpawnInstance(position, rotation));
    instance->set_parent(OrvexEngine::Object::op_Inequality(parent, nullptr) ? parent : groupTransform);
    return HandOut(instance);
}

// The last step of both spawn paths, run when the parent is already set, so receivers of the
// message see the instance in its final place in the hierarchy.
Transform* SpawnPool::HandOut(Transform* instance)
{
    // Listed before the broadcast, so a receiver that calls IsSpawned gets true and one that calls
    // Despawn finds the entry to remove.
    spawnedInstances->Add(instance);
    static String* const kMessage = String::FromUtf8("OnTakenFromPool");
    // Reaches the instance and its children with this pool as the argument. Having no receiver is
    // not an error, so prefabs need no script for it.
    instance->get_gameObject()->BroadcastMessage(kMessage, this, OrvexEngine::SendMessageOptions::DontRequireReceiver);
    return instance;
}

// Turns a destroyed engine object, whose pointer is not null, into a plain null. A receiver of the
// message in HandOut may have destroyed the instance, and a caller's simple null test would miss
// that.
Transform* SpawnPool::LiveOrNull(Transform* instance)
{
    return OrvexEngine::Object::op_Implicit(instance) ? instance : nullptr;
}

Transform* SpawnPool::Spawn(Transform* prefab, Vector3 position, Quaternion rotation)
{
    return LiveOrNull(Spawn(prefab, position, rotation, nullptr));
}

Transform* SpawnPool::Spawn(Transform* prefab)
{
    return LiveOrNull(Spawn(prefab, Vector3::get_zero(), Quaternion::get_identity(), nullptr));
}

// Returns the result of the full overload as it is, without the LiveOrNull step of the overloads
// that take no parent.
Transform* SpawnPool::Spawn(Transform* prefab, Transform* parent)
{
    return Spawn(prefab, Vector3::get_zero(), Quaternion::get_identity(), parent);
}

// The game object forms only swap the prefab for its transform; a null prefab raises before any
// pool is touched.
Transform* SpawnPool::Spawn(GameObject* prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    return Spawn(xelcor::NullCheck(prefab)->get_transform(), position, rotation, parent);
}

Transform* SpawnPool::Spawn(GameObject* prefab, Vector3 position, Quaternion rotation)
{
    return Spawn(xelcor::NullCheck(prefab)->get_transform(), position, rotation);
}

Transform* SpawnPool::Spawn(GameObject* prefab) { return Spawn(xelcor::NullCheck(prefab)->get_transform()); }

Transform* SpawnPool::Spawn(GameObject* prefab, Transform* parent)
{
    return Spawn(xelcor::NullCheck(prefab)->get_transform(), parent);
}

// The name forms work only for prefabs that already have a prefab pool here, since the table is
// filled by CreatePrefabPool. An unknown name raises and creates nothing.
Transform* SpawnPool::Spawn(String* prefabName, Vector3 position, Quaternion rotation, Transform* parent)
{
    return Spawn(prefabTable->get_Item(prefabName), position, rotation, parent);
}

Transform* SpawnPool::Spawn(String* prefabName, Vector3 position, Quaternion rotation)
{
    return Spawn(prefabTable->get_Item(prefabName), position, rotation);
}

Transform* SpawnPool::Spawn(String* prefabName) { return Spawn(prefabTable->get_Item(prefabName)); }

Transform* SpawnPool::Spawn(String* prefabName, Transform* parent) { return Spawn(prefabTable->get_Item(prefabName), parent); }

// Finds the owner by searching the lists of each prefab pool in turn, so the cost grows with the
// number of pools and instances. An instance that is already waiting, or that no pool knows, is
// logged and changes no list.
void SpawnPool::Despawn(Transform* instance)
{
    for (PrefabPool* prefabPool : *prefabPools)
    {
        if (prefabPool->spawnedInstances->Contains(instance))
        {
            // The prefab pool moves the instance out of its own handed-out list; the entry in
            // spawnedInstances is this pool's to remove. Leaving out the second step would keep
            // IsSpawned true and let DespawnAll despawn the instance twice.
            prefabPool->DespawnInstance(instance, true);
            spawnedInstances->Remove(instance);
            return;
        }
        if (prefabPool->despawnedInstances->Contains(instance))
        {
            PoolTexts::LogError(Describe() + NameOf(instance) + " has been despawned already");
            return;
        }
    }
    PoolTexts::LogError(Describe() + NameOf(instance) + " was not spawned by this pool; it is left as it is");
}

// Moves the instance under the given parent before giving it back, so it waits for reuse there. A
// null instance raises.
void SpawnPool::Despawn(Transform* instance, Transform* parent)
{
    xelcor::NullCheck(instance)->set_parent(parent);
    Despawn(instance);
}

// The wait is a coroutine on this pool, so it survives the instance being deactivated but ends
// with the pool: OnDestroy stops it, and the despawn then never happens.
void SpawnPool::DespawnAfter(Transform* instance, float seconds)
{
    StartCoroutine(DespawnAfterRoutine(instance, seconds, nullptr));
}

void SpawnPool::DespawnAfter(Transform* instance, float seconds, Transform* parent)
{
    StartCoroutine(DespawnAfterRoutine(instance, seconds, parent));
}

void SpawnPool::DespawnAll()
{
    // Works on a copy because Despawn removes entries from the live list. With A, B and C in it,
    // removing A at index 0 would move B there, and index 1 would then be C, leaving B spawned.
    System::SZArray<Transform*>* instances = spawnedInstances->ToArray();
    for (int32_t i = 0; i < instances->Length(); ++i)
        Despawn(instances->Data()[i]);
}

bool SpawnPool::IsSpawned(Transform* instance) { return spawnedInstances->Contains(instance); }

// The quiet lookup used on every Spawn. Unlike GetPrefabPool it logs nothing about prefab pools
// whose prefab is gone.
PrefabPool* SpawnPool::FindPrefabPool(GameObject* prefabGameObject)
{
    for (PrefabPool* prefabPool : *prefabPools)
        if (OrvexEngine::Object::op_Equality(prefabPool->prefabGameObject, prefabGameObject))
            return prefabPool;
    return nullptr;
}

PrefabPool* SpawnPool::GetPrefabPool(Transform* prefab) { return GetPrefabPool(xelcor::NullCheck(prefab)->get_gameObject()); }

// Null when the prefab has no prefab pool. CreatePrefabPool relies on this to detect duplicates.
PrefabPool* SpawnPool::GetPrefabPool(GameObject* prefab)
{
    for (PrefabPool* prefabPool : *prefabPools)
    {
        // A destroyed prefab compares equal to null in the engine's test, so such a pool is
        // reported and passed over before the comparison; the search goes on with the rest.
        if (!OrvexEngine::Object::op_Implicit(prefabPool->prefabGameObject))
        {
            PoolTexts::LogError(Describe() + "a prefab pool has lost its prefab");
            continue;
        }
        if (OrvexEngine::Object::op_Equality(prefabPool->prefabGameObject, prefab))
            return prefabPool;
    }
    return nullptr;
}

// Looks through the waiting instances too, so the prefab is found for a despawned instance as
// well. Null for an instance this pool does not hold.
Transform* SpawnPool::GetPrefab(Transform* instance)
{
    for (PrefabPool* prefabPool : *prefabPools)
        if (prefabPool->spawnedInstances->Contains(instance) || prefabPool->despawnedInstances->Contains(instance))
            return prefabPool->prefab;
    return nullptr;
}

GameObject* SpawnPool::GetPrefab(GameObject* instance)
{
    Transform* prefab = GetPrefab(xelcor::NullCheck(instance)->get_transform());
    return prefab != nullptr ? prefab->get_gameObject() : nullptr;
}

// Builds a new dictionary on each call, so changing it does not add or remove prefab pools. Two
// prefab pools with the same name would make Add raise.
System::Collections::Generic::Dictionary<String*, PrefabPool*>* SpawnPool::GetPrefabPoolsByName()
{
    auto* byName = System::Collections::Generic::Dictionary<String*, PrefabPool*>::New();
    for (PrefabPool* prefabPool : *prefabPools)
        byName->Add(prefabPool->PrefabName(), prefabPool);
    return byName;
}

// Takes over a prefab pool, whether configured in the scene, made by a script or created by Spawn.
// One prefab may have only one prefab pool here; a second raises before anything is changed.
void SpawnPool::CreatePrefabPool(PrefabPool* prefabPool)
{
    if (GetPrefabPool(prefabPool->prefabGameObject) != nullptr)
    {
        std::string message = Describe() + "the prefab " + Utf8(prefabPool->PrefabName()) + " has a prefab pool already";
        xelcor::RaiseCorlibException("System", "Exception", message.c_str());
    }
    // The owner has to be set before preloading, because the prefab pool runs its coroutines on
    // it.
    prefabPool->ownerPool = this;
    prefabPools->Add(prefabPool);
    // Keyed by the prefab's object name, the name that the string forms of Spawn look up.
    // Different prefabs in one spawn pool therefore need different names; the table raises on a
    // repeated one.
    prefabTable->AddPrefab(prefabPool->prefab->get_name(), prefabPool->prefab);
    // A prefab pool that has preloaded before is only listed, so its instances are not created a
    // second time.
    if (prefabPool->preloadDone)
        return;
    if (verboseLogging)
        PoolTexts::Log(Describe() + "preloading " + std::to_string(prefabPool->preloadCount) + " of " +
                       Utf8(prefabPool->PrefabName()));
    prefabPool->PreloadInstances();
}

// Adopts an object that was not created by this pool, choosing the prefab pool by prefab name. It
// does not pass through HandOut, so the object gets no OnTakenFromPool message.
void SpawnPool::AddInstance(Transform* instance, String* prefabName, bool despawn, bool parentUnderGroup)
{
    PrefabPool* adopter = nullptr;
    for (PrefabPool* prefabPool : *prefabPools)
    {
        // The name is read from the prefab, which must therefore be alive. A lost prefab met
        // before the match ends the whole call with the object untouched; one after the match is
        // never looked at.
        if (!OrvexEngine::Object::op_Implicit(prefabPool->prefabGameObject))
        {
            PoolTexts::LogError(Describe() + "a prefab pool has lost its prefab; " + NameOf(instance) + " is not added");
            return;
        }
        if (String::Equals(prefabPool->prefab->get_name(), prefabName))
        {
            adopter = prefabPool;
            break;
        }
    }
    if (adopter == nullptr)
    {
        PoolTexts::LogError(Describe() + "no prefab pool has a prefab named '" + Utf8(prefabName) + "'");
        return;
    }
    adopter->AddUnpooled(instance, despawn);
    if (verboseLogging)
        PoolTexts::Log(Describe() + "added " + NameOf(instance));
    // Independent of the despawn choice: an adopted object can go under the group whether it is in
    // use or waiting.
    if (parentUnderGroup)
        PrefabPool::ParentUnder(instance, groupTransform);
    // Only an object that stays in use is listed as spawned; one despawned on arrival belongs
    // solely to the waiting list of its prefab pool.
    if (!despawn)
        spawnedInstances->Add(instance);
}

// A hook set on this pool takes over completely and must return the new object; InstanceHooks is
// asked only when there is none. If several handlers are combined, the last one's result counts.
GameObject* SpawnPool::InstantiatePrefab(GameObject* prefab, Vector3 position, Quaternion rotation)
{
    if (instantiateHook != nullptr)
        return instantiateHook->Invoke(prefab, position, rotation);
    return InstanceHooks::Instantiate(prefab, position, rotation);
}

// Same precedence as InstantiatePrefab. With a hook set nothing else destroys the object, so the
// hook may keep it for its own reuse.
void SpawnPool::DestroyInstance(GameObject* instance)
{
    if (destroyHook != nullptr)
        destroyHook->Invoke(instance);
    else
        InstanceHooks::Destroy(instance);
}

// Count, indexer, CopyTo and enumeration cover handed-out instances only, in the order they were
// listed; those waiting in the prefab pools are not included.
int32_t SpawnPool::get_Count() { return spawnedInstances->get_Count(); }
Transform* SpawnPool::get_Item(int32_t index) { return spawnedInstances->get_Item(index); }
void SpawnPool::set_Item(int32_t, Transform*) { PoolTexts::RaiseReadOnly(kSpawnPoolView, "the item setter"); }

// The array needs room for arrayIndex plus the count: with arrayIndex 2 and three spawned
// instances, elements 2, 3 and 4 are written, so its length must be at least 5.
void SpawnPool::CopyTo(System::SZArray<Transform*>* array, int32_t arrayIndex)
{
    xelcor::NullCheck(array);
    for (int32_t i = 0; i < spawnedInstances->get_Count(); ++i)
        array->Set(arrayIndex + i, spawnedInstances->get_Item(i));
}

// Changing the list during the walk raises nothing, unlike a List enumerator, but removing the
// current instance moves the next one into its index and the walk passes it by. Despawn from a
// copy, as DespawnAll does.
System::Collections::IEnumerator* SpawnPool::GetEnumerator()
{
    return Routine(EnumerateSpawned(this));
}

// By index over the live list, its count read afresh at every step.
XELCOR_ITERATOR xelcor::Iterator SpawnPool::EnumerateSpawned(SpawnPool* pool)
{
    for (int32_t i = 0; i < pool->spawnedInstances->get_Count(); ++i)
        co_yield reinterpret_cast<XelcorObject*>(pool->spawnedInstances->get_Item(i));
}

String* SpawnPool::ToString()
{
    auto* names = System::SZArray<String*>::New(spawnedInstances->get_Count());
    for (int32_t i = 0; i < names->Length(); ++i)
        names->Data()[i] = spawnedInstances->get_Item(i)->get_name();
    return PoolTexts::JoinedList(names);
}

// The list-like members that would change membership just raise. Instances enter through Spawn or
// AddInstance and leave through Despawn, which keep the prefab pools' lists in step.
void SpawnPool::Add(Transform*) { PoolTexts::RaiseReadOnly(kSpawnPoolView, "Add"); }
void SpawnPool::Insert(int32_t, Transform*) { PoolTexts::RaiseReadOnly(kSpawnPoolView, "Insert"); }
bool SpawnPool::Remove(Transform*) { PoolTexts::RaiseReadOnly(kSpawnPoolView, "Remove"); }
void SpawnPool::RemoveAt(int32_t) { PoolTexts::RaiseReadOnly(kSpawnPoolView, "RemoveAt"); }
void SpawnPool::Clear() { PoolTexts::RaiseReadOnly(kSpawnPoolView, "Clear"); }

void SpawnPool::Awake()
{
    if (persistAcrossScenes)
        OrvexEngine::Object::DontDestroyOnLoad(get_gameObject());
    // Set before the prefab pools are created, since creating them may preload instances that
    // belong under this group.
    groupTransform = get_transform();
    // A name set in the scene or by a script is kept. Otherwise it comes from the object's name
    // after two replacements, first of the pool suffix and then of the clone marker, and it has to
    // be ready before Describe is used in a log line.
    if (String::IsNullOrEmpty(poolName))
    {
        String* derived = groupTransform->get_name()->Replace(String::FromUtf8(PoolTexts::kPoolNameSuffix), String::FromUtf8(""));
        poolName = derived->Replace(String::FromUtf8(PoolTexts::kCloneMarker), String::FromUtf8(""));
    }
    if (verboseLogging)
        PoolTexts::Log(Describe() + "waking");
    if (prefabPoolSettings != nullptr)
        for (int32_t i = 0; i < prefabPoolSettings->get_Count(); ++i)
        {
            PrefabPool* settings = prefabPoolSettings->get_Item(i);
            // Empty entries and those without a live prefab are skipped, so an unfinished row in
            // the scene data does not stop the others.
            if (settings == nullptr || !OrvexEngine::Object::op_Implicit(settings->prefab))
                continue;
            // Fresh lists and the prefab's game object must be in place first: CreatePrefabPool
            // compares by that game object and may preload into those lists. The settings record
            // itself becomes the running prefab pool; it is not copied.
            settings->PrepareFromSettings();
            CreatePrefabPool(settings);
        }
    // Registered last, so whoever finds this pool in the registry gets one whose configured prefab
    // pools exist already.
    PoolRegistry::Pools()->Add(this);
}

void SpawnPool::OnDestroy()
{
    if (verboseLogging)
        PoolTexts::Log(Describe() + "destroyed");
    // Leaves the registry before the teardown begins, so no lookup there returns a pool that is
    // half taken down.
    PoolRegistry::Pools()->Remove(this);
    // Stops pending despawns, watchers and the prefab pools' preload and cull routines before the
    // lists they work on are emptied.
    StopAllCoroutines();
    spawnedInstances->Clear();
    // Each prefab pool is torn down while still listed; clearing prefabPools first would leave
    // nothing to walk.
    for (int32_t i = 0; i < prefabPools->get_Count(); ++i)
        prefabPools->get_Item(i)->TearDown();
    prefabPools->Clear();
    prefabTable->ClearPrefabs();
}

// The start of this pool's log and exception texts, telling several pools in one scene apart.
std::string SpawnPool::Describe() { return "SpawnPool " + Utf8(poolName) + ": "; }
}
