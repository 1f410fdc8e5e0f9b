#pragma once

// Spawn pools in scenes built in code: a pool object woken after its settings are in place, as
// a scene load wakes it, and prefabs that record the pools' messages.

#include <functional>

#include "Game/Kit/Pooling/SpawnPool.h"
#include "Game/Kit/Tests/KitTestWorld.h"

class PoolTest : public KitWorldTest
{
protected:
    using SpawnPool = Quillomar::SpawnPool;
    using PrefabPool = Quillomar::PrefabPool;
    using Transform = OrvexEngine::Transform;
    using Vector3 = OrvexEngine::Vector3;
    using Quaternion = OrvexEngine::Quaternion;

    // A spawn pool on a new object; `configure` sees it before its wake.
    SpawnPool* MakePool(const char* objectName, const std::function<void(SpawnPool*)>& configure = {});
    // An active prefab object with a recorder of the pool messages.
    GameObject& MakePrefab(const char* name);
    static Transform* TransformOf(GameObject& native) { return KitTest::ManagedTransform(native); }
    // A settings record for the prefab, added to the pool before its wake.
    static PrefabPool* AddSettings(SpawnPool* pool, Transform* prefab, const std::function<void(PrefabPool*)>& configure = {});

    static std::string NameOf(OrvexEngine::Object* object);
    static bool IsActive(Transform* instance);
    // The names of a list's instances, in order.
    static std::vector<std::string> NamesOf(PrefabPool::TransformList* instances);
};
