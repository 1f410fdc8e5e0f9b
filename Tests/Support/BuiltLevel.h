#pragma once

// A level the data builder wrote, read in process as the player reads it (header only, for test
// programs that link the engine's object model and scene graph): the script assets of the global
// game managers' file first, as the player holds them before any scene, then the level's objects
// leave the file and its root game objects awake, as a scene's do. The script assets stay assets
// until the level is destroyed.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/Transform.h"

class BuiltLevel
{
public:
    BuiltLevel() = default;
    ~BuiltLevel() { Destroy(); }
    BuiltLevel(const BuiltLevel&) = delete;
    BuiltLevel& operator=(const BuiltLevel&) = delete;

    // Reads "globalgamemanagers.assets" and "level0" of the current directory, looking at path IDs
    // 1 to maxPathID of each, and wakes the level; false when a file could not be read.
    bool Load(int64_t maxPathID)
    {
        PersistentManager& manager = GetPersistentManager();
        for (const char* file : {kScriptAssetsFile, kLevelFile})
        {
            // The reader answers true when it failed.
            if (manager.LoadFileCompletelyThreaded(file, nullptr, nullptr, -1, false, nullptr))
                return false;
            manager.IntegrateAllThreadedObjects();
        }
        std::vector<GameObject*> gameObjects;
        for (int64_t path = 1; path <= maxPathID; ++path)
        {
            const int id = manager.PathAndLocalIDToInstanceID(kLevelFile, path);
            ::Object* object = ::Object::IDToPointer(id);
            if (object == nullptr)
                continue;
            manager.MakeObjectUnpersistent(id, 0);
            if (auto* gameObject = dynamic_cast<GameObject*>(object))
                gameObjects.push_back(gameObject);
        }
        for (int64_t path = 1; path <= maxPathID; ++path)
            if (::Object* script = ::Object::IDToPointer(manager.PathAndLocalIDToInstanceID(kScriptAssetsFile, path)))
                m_Assets.push_back(script->GetInstanceID());
        // Roots are noted first: a root's wake may move other roots under it.
        for (GameObject* gameObject : gameObjects)
            if (auto* transform = static_cast<Transform*>(gameObject->GetTransform()); transform != nullptr && transform->GetParent() == nullptr)
                m_Roots.push_back(gameObject->GetInstanceID());
        for (int id : m_Roots)
            if (auto* root = dynamic_cast<GameObject*>(::Object::IDToPointer(id)))
                root->ActivateAwakeRecursively(kAfterLoadFromFile);
        return true;
    }

    // A root game object of that name, or a root's child; null when none is.
    GameObject* Find(const char* name) const
    {
        for (int id : m_Roots)
        {
            auto* root = dynamic_cast<GameObject*>(::Object::IDToPointer(id));
            if (root == nullptr)
                continue;
            if (std::string(root->GetName()) == name)
                return root;
            const auto& transform = *static_cast<Transform*>(root->GetTransform());
            for (int i = 0; i < transform.GetChildrenCount(); ++i)
                if (std::string(transform.GetChild(i).GetGameObject()->GetName()) == name)
                    return transform.GetChild(i).GetGameObject();
        }
        return nullptr;
    }

    // Destroys the level, its script assets and what its references read from the shared assets
    // (its prefabs, say), and closes the three files, so that a later level of the same names, in
    // another folder, is read afresh.
    void Destroy()
    {
        for (int id : m_Roots)
            if (::Object* root = ::Object::IDToPointer(id))
                DestroyObjectImmediate(root, true);
        m_Roots.clear();
        for (int id : m_Assets)
            if (::Object* asset = ::Object::IDToPointer(id))
                DeleteObject(asset);
        m_Assets.clear();
        PersistentManager* manager = GetPersistentManagerPtr();
        if (manager == nullptr)
            return;
        std::set<int> shared;
        manager->CollectLoadedObjectsOfFile(kSharedAssetsFile, shared);
        for (int id : shared)
            if (auto* gameObject = dynamic_cast<GameObject*>(::Object::IDToPointer(id));
                gameObject != nullptr && static_cast<Transform*>(gameObject->GetTransform())->GetParent() == nullptr)
                DestroyObjectImmediate(gameObject, true);
        for (int id : shared)
            if (::Object* asset = ::Object::IDToPointer(id))
                DeleteObject(asset);
        for (const char* file : {kLevelFile, kSharedAssetsFile, kScriptAssetsFile})
            manager->UnloadStream(file, true);
    }

private:
    static constexpr const char* kScriptAssetsFile = "globalgamemanagers.assets";
    static constexpr const char* kLevelFile = "level0";
    static constexpr const char* kSharedAssetsFile = "sharedassets0.assets";

    std::vector<int> m_Roots;
    std::vector<int> m_Assets;
};
