/*
 * Builds spawn pools and prefabs in code and reads instance names and active states back for the
 * assertions. The settings callbacks run while the pool's object is still inactive, so AddSettings
 * belongs inside MakePool's `configure`, before activation wakes the pool.
 */
#include "Game/Kit/Tests/PoolTestFixture.h"

#include "Game/Kit/Tests/KitTestScripts.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

PoolTest::SpawnPool* PoolTest::MakePool(const char* objectName, const std::function<void(SpawnPool*)>& configure)
{
    GameObject& object = MakeGameObject(objectName);
    // Inactive before the component is added, so adding it cannot wake the pool; the
    // SetActive(true) below does that, once `configure` has run.
    object.SetActive(false);
    auto* pool = Add<SpawnPool>(object);
    if (configure)
        configure(pool);
    object.SetActive(true);
    return pool;
}

GameObject& PoolTest::MakePrefab(const char* name)
{
    GameObject& prefab = MakeGameObject(name);
    Add<KitTest::PoolMessageRecorder>(prefab);
    return prefab;
}

PoolTest::PrefabPool* PoolTest::AddSettings(SpawnPool* pool, Transform* prefab, const std::function<void(PrefabPool*)>& configure)
{
    auto* settings = xelcor::New<PrefabPool>();
    settings->prefab = prefab;
    if (configure)
        configure(settings);
    pool->prefabPoolSettings->Add(settings);
    return settings;
}

std::string PoolTest::NameOf(OrvexEngine::Object* object) { return System::String::ToUtf8(object->get_name()); }

bool PoolTest::IsActive(Transform* instance) { return instance->get_gameObject()->get_activeSelf(); }

std::vector<std::string> PoolTest::NamesOf(PrefabPool::TransformList* instances)
{
    std::vector<std::string> names;
    for (Transform* instance : *instances)
        names.push_back(NameOf(instance));
    return names;
}
