#pragma once

// Script components and game objects in tests (header only, for test programs that link the
// scripting bridge and the scene graph): a game object under an optional parent; a script
// component added by its managed class, which makes a script asset for the class at run time,
// and the deletion of those assets when the program's tests end; and the destruction of the
// objects a test kept across scene loads.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "Runtime/Mono/AddComponentByManagedType.h"
#include "Runtime/Mono/CoreScriptingClasses.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Scenes/RuntimeSceneManager.h"
#include "Runtime/SceneGraph/Transform.h"

namespace ScriptComponentTesting
{
inline std::vector<XelcorClass*>& ClassesAddedAtRunTime()
{
    static std::vector<XelcorClass*> classes;
    return classes;
}

inline GameObject& CreateGameObjectUnder(const char* name, GameObject* parent)
{
    GameObject* gameObject = CreateGameObjectWithTransform(name);
    if (parent != nullptr)
        GetTransformOf(*gameObject)->SetParent(GetTransformOf(*parent));
    return *gameObject;
}

// The game objects a test made, destroyed when it ends, the last made first; those already gone
// are skipped.
class CreatedGameObjects
{
public:
    GameObject& Make(const char* name, GameObject* parent)
    {
        GameObject& gameObject = CreateGameObjectUnder(name, parent);
        m_IDs.push_back(gameObject.GetInstanceID());
        return gameObject;
    }
    void DestroyAll()
    {
        for (auto it = m_IDs.rbegin(); it != m_IDs.rend(); ++it)
            if (Object* gameObject = Object::IDToPointer(*it))
                DestroyObjectImmediate(gameObject, true);
        m_IDs.clear();
    }

private:
    std::vector<int32_t> m_IDs;
};

// The component's managed instance.
inline XelcorObject* AddScriptComponent(GameObject& gameObject, XelcorClass* klass)
{
    std::vector<XelcorClass*>& added = ClassesAddedAtRunTime();
    if (std::find(added.begin(), added.end(), klass) == added.end())
        added.push_back(klass);
    return reinterpret_cast<XelcorObject*>(AddComponentByManagedType(gameObject, ScriptingClassGetReflectionType(klass)));
}

inline void DeleteScriptAssetsMadeAtRunTime()
{
    for (XelcorClass* klass : ClassesAddedAtRunTime())
        if (MonoScript* script = FindScriptByClass(klass))
            DeleteObject(script);
}

inline void DestroyObjectsKeptAcrossLoads()
{
    RuntimeSceneManager& scenes = GetRuntimeSceneManager();
    const std::vector<int32_t> survivors = scenes.GetDontDestroyOnLoadList();
    for (int32_t instanceID : survivors)
        if (Object* object = Object::IDToPointer(instanceID))
            DestroyObjectImmediate(object, true);
    scenes.ClearDontDestroyOnLoadList();
}
}
