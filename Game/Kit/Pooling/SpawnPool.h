#pragma once

// Quillomar.SpawnPool: the kit's object pool, a script component on the pool's group object.
// It hands out instances of any number of prefabs and takes them back, reusing deactivated
// instances instead of creating and destroying objects during play. It keeps one prefab pool
// per prefab, made from its scene settings at wake or on the fly for a prefab spawned for the
// first time, and registers by name in Quillomar.PoolRegistry at wake.
//
// Instances hear of the hand-out and the take-back through the messages "OnTakenFromPool" and
// "OnReturnedToPool", broadcast to the instance and its children with this pool as argument.
// The component is also a read-only view of its handed-out instances, in hand-out order.

#include "Game/Kit/Pooling/PrefabPool.h"
#include "Game/Kit/Pooling/PrefabTable.h"
#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Math/Color.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/Dictionary.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct AudioSource;
struct ParticleSystem;
struct ParticleEmitter;
}

namespace Quillomar
{
struct SpawnPool : OrvexEngine::MonoBehaviour
{
    using Transform = OrvexEngine::Transform;
    using GameObject = OrvexEngine::GameObject;
    using Vector3 = OrvexEngine::Vector3;
    using Quaternion = OrvexEngine::Quaternion;
    using PrefabPoolList = System::Collections::Generic::List<PrefabPool*>;

    struct InstantiateHook : System::TypedDelegate<InstantiateHook, GameObject*(GameObject*, Vector3, Quaternion)>
    {
        XELCOR_MANAGED_CLASS();
    };
    struct DestroyHook : System::TypedDelegate<DestroyHook, void(GameObject*)>
    {
        XELCOR_MANAGED_CLASS();
    };

    // Settings, then state.
    System::String* poolName;
    bool resetInstanceScale;
    bool copyPoolLayer;
    bool leaveInstancesUnparented;
    bool persistAcrossScenes;
    bool verboseLogging;
    PrefabPoolList* prefabPoolSettings;
    float particleWatchWarnSeconds;
    PrefabTable* prefabTable;
    PrefabPoolList* prefabPools;
    PrefabPool::TransformList* spawnedInstances;
    InstantiateHook* instantiateHook;
    DestroyHook* destroyHook;
    Transform* groupTransform;

    XELCOR_MANAGED_CLASS();

    void _ctor();

    bool get_PersistAcrossScenes() { return persistAcrossScenes; }
    // Applies at once when the pool has woken.
    void set_PersistAcrossScenes(bool value);

    // The core spawn: null only when the prefab pool refuses at its instance limit.
    Transform* Spawn(Transform* prefab, Vector3 position, Quaternion rotation, Transform* parent);
    // These three give null for a result that is missing or already destroyed.
    Transform* Spawn(Transform* prefab, Vector3 position, Quaternion rotation);
    Transform* Spawn(Transform* prefab);
    Transform* Spawn(Transform* prefab, Transform* parent);
    Transform* Spawn(GameObject* prefab, Vector3 position, Quaternion rotation, Transform* parent);
    Transform* Spawn(GameObject* prefab, Vector3 position, Quaternion rotation);
    Transform* Spawn(GameObject* prefab);
    Transform* Spawn(GameObject* prefab, Transform* parent);
    // By prefab name: a name not in prefabTable raises KeyNotFoundException.
    Transform* Spawn(System::String* prefabName, Vector3 position, Quaternion rotation, Transform* parent);
    Transform* Spawn(System::String* prefabName, Vector3 position, Quaternion rotation);
    Transform* Spawn(System::String* prefabName);
    Transform* Spawn(System::String* prefabName, Transform* parent);

    // Spawns the source's object, starts it playing and despawns it once it has stopped.
    OrvexEngine::AudioSource* SpawnAudio(OrvexEngine::AudioSource* prefab, Vector3 position, Quaternion rotation,
                                         Transform* parent);
    OrvexEngine::AudioSource* SpawnAudio(OrvexEngine::AudioSource* prefab, Vector3 position, Quaternion rotation);
    OrvexEngine::AudioSource* SpawnAudio(OrvexEngine::AudioSource* prefab);
    OrvexEngine::AudioSource* SpawnAudio(OrvexEngine::AudioSource* prefab, Transform* parent);
    // Spawns the system's object (without playing it) and despawns it once it has died out.
    OrvexEngine::ParticleSystem* SpawnParticles(OrvexEngine::ParticleSystem* prefab, Vector3 position, Quaternion rotation,
                                                Transform* parent);
    OrvexEngine::ParticleSystem* SpawnParticles(OrvexEngine::ParticleSystem* prefab, Vector3 position, Quaternion rotation);
    // Spawns a legacy emitter switched on, despawned once it holds no particles.
    OrvexEngine::ParticleEmitter* SpawnLegacyEmitter(OrvexEngine::ParticleEmitter* prefab, Vector3 position,
                                                     Quaternion rotation);
    OrvexEngine::ParticleEmitter* SpawnLegacyEmitter(OrvexEngine::ParticleEmitter* prefab, Vector3 position,
                                                     Quaternion rotation, System::String* colorPropertyName,
                                                     OrvexEngine::Color color);

    void Despawn(Transform* instance);
    void Despawn(Transform* instance, Transform* parent);
    void DespawnAfter(Transform* instance, float seconds);
    void DespawnAfter(Transform* instance, float seconds, Transform* parent);
    void DespawnAll();

    bool IsSpawned(Transform* instance);
    PrefabPool* GetPrefabPool(Transform* prefab);
    PrefabPool* GetPrefabPool(GameObject* prefab);
    Transform* GetPrefab(Transform* instance);
    GameObject* GetPrefab(GameObject* instance);
    System::Collections::Generic::Dictionary<System::String*, PrefabPool*>* GetPrefabPoolsByName();
    // Refuses a second prefab pool for the same prefab with an exception.
    void CreatePrefabPool(PrefabPool* prefabPool);
    // Adopts an object placed in the scene as an instance of the prefab named `prefabName`.
    void AddInstance(Transform* instance, System::String* prefabName, bool despawn, bool parentUnderGroup);
    GameObject* InstantiatePrefab(GameObject* prefab, Vector3 position, Quaternion rotation);
    void DestroyInstance(GameObject* instance);

    // The read-only view of the handed-out instances.
    int32_t get_Count();
    Transform* get_Item(int32_t index);
    void set_Item(int32_t index, Transform* value);
    void CopyTo(System::SZArray<Transform*>* array, int32_t arrayIndex);
    System::Collections::IEnumerator* GetEnumerator();
    System::String* ToString();
    void Add(Transform* item);
    void Insert(int32_t index, Transform* item);
    bool Remove(Transform* item);
    void RemoveAt(int32_t index);
    void Clear();

    // Engine messages.
    void Awake();
    void OnDestroy();

    // Watchers, each a coroutine on this pool that ends by despawning what it watches.
    System::Collections::IEnumerator* WatchAudio(OrvexEngine::AudioSource* source);
    System::Collections::IEnumerator* WatchParticles(OrvexEngine::ParticleSystem* system);
    System::Collections::IEnumerator* WatchLegacyEmitter(OrvexEngine::ParticleEmitter* emitter);
    System::Collections::IEnumerator* DespawnAfterRoutine(Transform* instance, float seconds, Transform* parent);

    std::string Describe();

private:
    PrefabPool* FindPrefabPool(GameObject* prefabGameObject);
    Transform* TakeFromPrefabPool(PrefabPool* prefabPool, Vector3 position, Quaternion rotation, Transform* parent);
    Transform* TakeFromNewPrefabPool(Transform* prefab, Vector3 position, Quaternion rotation, Transform* parent);
    // Lists the instance as handed out and tells it so.
    Transform* HandOut(Transform* instance);
    // The shorthand forms' null for a result that is missing or already destroyed.
    static Transform* LiveOrNull(Transform* instance);
    void WarnWhileWatched(float elapsed);
    XELCOR_ITERATOR static xelcor::Iterator RunWatchAudio(SpawnPool* pool, OrvexEngine::AudioSource* source);
    XELCOR_ITERATOR static xelcor::Iterator RunWatchParticles(SpawnPool* pool, OrvexEngine::ParticleSystem* system);
    XELCOR_ITERATOR static xelcor::Iterator RunWatchLegacyEmitter(SpawnPool* pool, OrvexEngine::ParticleEmitter* emitter);
    XELCOR_ITERATOR static xelcor::Iterator RunDespawnAfter(SpawnPool* pool, Transform* instance, float seconds,
                                                            Transform* parent);
    XELCOR_ITERATOR static xelcor::Iterator EnumerateSpawned(SpawnPool* pool);
};
}
