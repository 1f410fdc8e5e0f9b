// Object paths of the content builder: "A/B/C" from a root of the scene (or of a prefab copy, under
// the prefab's root name), and the parents set through them once every block is built.
#include <algorithm>

#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"

namespace
{
// Empty parts are kept, so "A//B" gives "A", "" and "B", and an empty path gives one empty name.
// FindObjectByPath refuses such paths.
std::vector<std::string> SplitObjectPath(const std::string& path)
{
    std::vector<std::string> names;
    size_t start = 0;
    while (true)
    {
        const size_t slash = path.find('/', start);
        names.push_back(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos)
            return names;
        start = slash + 1;
    }
}

bool IsRootObject(const GameObject& gameObject)
{
    const auto* transform = static_cast<const Transform*>(gameObject.GetTransform());
    return transform == nullptr || transform->GetParent() == nullptr;
}
}  // namespace

// Only records the parent, since its block may not be built yet. The values are joined with blanks
// again, so "parent Big Rock" names the object "Big Rock".
bool ContentBuilder::SetParent(Transform& transform, const ContentProperty& property)
{
    std::string path;
    for (size_t i = 0; i < property.values.size(); ++i)
        path += (i == 0 ? "" : " ") + property.values[i];
    if (path.empty())
        return m_Values.Fail(property.line, "parent names an object by its path");
    // The scope is stored because m_CurrentScope may have changed by the time ResolveParents looks
    // the path up.
    m_DeferredParents.push_back(DeferredParent{&transform, path, property.line, m_CurrentScope});
    return true;
}

// Looks at direct children only; among children of the same name the first one wins.
GameObject* ContentBuilder::FindChildByName(GameObject& parent, const std::string& name) const
{
    const auto* transform = static_cast<const Transform*>(parent.GetTransform());
    if (transform == nullptr)
        return nullptr;
    for (int i = 0; i < transform->GetChildrenCount(); ++i)
    {
        GameObject* child = transform->GetChild(i).GetGameObject();
        if (child != nullptr && name == child->GetName())
            return child;
    }
    return nullptr;
}

// Finds the object for the first name, then goes down one child per further name. Null when a name
// is empty or a step finds nothing.
GameObject* ContentBuilder::FindObjectByPath(const std::string& path, size_t scope) const
{
    const std::vector<std::string> names = SplitObjectPath(path);
    if (std::any_of(names.begin(), names.end(), [](const std::string& name) { return name.empty(); }))
        return nullptr;
    const ObjectScope& place = m_Scopes[scope < m_Scopes.size() ? scope : 0];
    GameObject* current = nullptr;
    // Compared with the stored root name, not the object's own, because PlacePrefab renames the
    // copy while paths inside keep the prefab's name.
    if (place.prefabRoot != nullptr)
        current = names.front() == place.rootName ? place.prefabRoot : nullptr;
    else
    {
        // The first root of that name is the only one followed, even if a later root of the same
        // name has the wanted child.
        for (GameObject* root : m_SceneGameObjects)
            if (IsRootObject(*root) && names.front() == root->GetName())
            {
                current = root;
                break;
            }
    }
    // One name that is no root names the first object of that name, as scenes did before paths.
    if (current == nullptr && names.size() == 1)
    {
        for (GameObject* gameObject : place.prefabRoot != nullptr ? m_GameObjects : m_SceneGameObjects)
        {
            const auto found = m_ObjectScopes.find(gameObject);
            // Several copies of a prefab can hold objects of the same name, so within a prefab
            // only objects recorded for this very scope count.
            const bool inScope = place.prefabRoot == nullptr || (found != m_ObjectScopes.end() && found->second == scope);
            if (inScope && names.front() == gameObject->GetName())
                return gameObject;
        }
    }
    for (size_t i = 1; i < names.size() && current != nullptr; ++i)
        current = FindChildByName(*current, names[i]);
    return current;
}

// Parents whose path runs through objects not placed yet wait for them: each round places what
// it can, until a round places nothing.
bool ContentBuilder::ResolveParents(size_t first)
{
    // Takes only the entries from first on; earlier ones belong to builds still under way further
    // out and stay in the list.
    std::vector<DeferredParent> pending(m_DeferredParents.begin() + std::ptrdiff_t(first), m_DeferredParents.end());
    m_DeferredParents.resize(first);
    bool placed = true;
    // With C waiting for "A/B" and B for "A", the first round passes over C and places B, and the
    // second finds "A/B" and places C.
    while (!pending.empty() && placed)
    {
        placed = false;
        for (auto it = pending.begin(); it != pending.end();)
        {
            GameObject* parent = FindObjectByPath(it->path, it->scope);
            if (parent == nullptr)
            {
                ++it;
                continue;
            }
            // An object cannot be its own parent, and another round would not change that, so this
            // fails at once instead of waiting.
            if (parent == it->transform->GetGameObject())
                return m_Values.Fail(it->line, "'" + it->path + "' is the object itself");
            auto* parentTransform = static_cast<Transform*>(parent->GetTransform());
            if (parentTransform == nullptr ||
                !it->transform->SetParent(parentTransform, kTransformKeepLocalValues | kTransformSetParentSilently))
                return m_Values.Fail(it->line, "'" + it->path + "' cannot be the parent");
            // erase returns the next entry, so the iterator is not advanced here as it is above.
            it = pending.erase(it);
            placed = true;
        }
    }
    // Erasing keeps the order, so the message names the earliest entry left over.
    if (!pending.empty())
        return m_Values.Fail(pending.front().line, "parent '" + pending.front().path + "' finds no object");
    return true;
}
