#pragma once

// Quillomar.PrefabPool: the instances of one prefab for its owning spawn pool, those handed out
// and the inactive ones waiting for reuse (each list oldest first). It creates instances,
// preloads some ahead of use (at once, or one per frame), may cap their number (refusing, or
// taking back the oldest handed-out one) and may destroy surplus waiting instances in timed
// passes. Its settings are a plain serializable record: the spawn pool's scene data holds one
// per configured prefab. Every coroutine of it runs on the owning spawn pool.

#include <string>

#include "Managed/EngineAPI/GameObject.h"
#include "Managed/EngineAPI/Math/Quaternion.h"
#include "Managed/EngineAPI/Math/Vector3.h"
#include "Managed/EngineAPI/Transform.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace Quillomar
{
struct SpawnPool;

struct PrefabPool : System::Object
{
    using TransformList = System::Collections::Generic::List<OrvexEngine::Transform*>;

    // Settings, then state; the state is never stored.
    OrvexEngine::Transform* prefab;
    OrvexEngine::GameObject* prefabGameObject;
    int32_t preloadCount;
    bool preloadOverTime;
    int32_t preloadGroups;
    float preloadStartDelay;
    bool limitEnabled;
    int32_t limitCount;
    bool limitRecyclesOldest;
    bool cullEnabled;
    int32_t cullThreshold;
    int32_t cullIntervalSeconds;
    int32_t cullBatchSize;
    bool verboseLogging;
    bool loggingMuted;
    SpawnPool* ownerPool;
    bool cullRunning;
    TransformList* spawnedInstances;
    TransformList* despawnedInstances;
    bool preloadDone;

    XELCOR_MANAGED_CLASS();

    // The settings record as deserialized: defaults, no prefab.
    void _ctor();
    void _ctor(OrvexEngine::Transform* prefab);
    static PrefabPool* New(OrvexEngine::Transform* prefab);
    // A deserialized record takes its prefab's game object and fresh lists.
    void PrepareFromSettings();

    // An instance at exactly this place: the longest-waiting one reactivated, else a new one;
    // null at the instance limit.
    OrvexEngine::Transform* SpawnInstance(OrvexEngine::Vector3 position, OrvexEngine::Quaternion rotation);
    // A new instance; the origin and the identity stand for the group's own position and rotation.
    OrvexEngine::Transform* SpawnNew(OrvexEngine::Vector3 position, OrvexEngine::Quaternion rotation);
    OrvexEngine::Transform* SpawnNew();
    bool DespawnInstance(OrvexEngine::Transform* instance, bool notify);
    bool Despawn(OrvexEngine::Transform* instance) { return DespawnInstance(instance, true); }
    // Takes an object that already exists into the pool under the next instance number.
    void AddUnpooled(OrvexEngine::Transform* instance, bool despawn);
    void PreloadInstances();
    void TearDown();

    int32_t TotalCount();
    TransformList* GetSpawnedCopy();
    TransformList* GetDespawnedCopy();
    bool Contains(OrvexEngine::Transform* instance);
    bool IsLoggingEnabled();

    System::String* PrefabName();
    // The preload and cull routines, run on the owning spawn pool.
    System::Collections::IEnumerator* PreloadOverTime();
    System::Collections::IEnumerator* CullDespawned();

private:
    friend struct SpawnPool;
    void NameInstance(OrvexEngine::Transform* instance);
    static void SetLayerRecursively(OrvexEngine::Transform* transform, int32_t layer);
    // Under the group, keeping the world pose; a UI rect transform keeps its local layout instead.
    static void ParentUnder(OrvexEngine::Transform* instance, OrvexEngine::Transform* group);
    void PreloadAtOnce();
    // A new instance taken back at once without notice; false when the limit refused it.
    bool CreatePreloadedInstance();
    XELCOR_ITERATOR static xelcor::Iterator RunPreloadOverTime(PrefabPool* self);
    XELCOR_ITERATOR static xelcor::Iterator RunCullDespawned(PrefabPool* self);
    void CullPass();
    std::string OwnerName();
    // "SpawnPool <pool>, prefab pool <prefab>: ", the start of every line it logs.
    std::string Describe();
};
}
