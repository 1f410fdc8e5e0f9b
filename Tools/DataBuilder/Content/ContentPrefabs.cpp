// Prefabs of the content builder: "Prefabs/<name>.prefab" holds object blocks in the scene form,
// the first the prefab's root and the others under it (the root when they name no parent). A block
// "object <name>" with "prefab <prefab>" places a renamed copy; a field's "prefab:<name>" writes the
// prefab once into the file of the scene that refers to it; a "prefab <name>" block with
// "resource <path>" lines enters it in the resource table.
#include <algorithm>

#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"

namespace
{
// Placements nest at most this deep.
constexpr size_t kMaxPrefabDepth = 64;

// The name becomes part of a file path under the prefab folder, so it may hold no '/' or "..".
bool IsPrefabName(const std::string& name)
{
    return !name.empty() && name.find('/') == std::string::npos && name.find("..") == std::string::npos &&
           name.find(' ') == std::string::npos;
}

// Messages name the prefab's own file while its blocks are built.
class PrefabFileMessages
{
public:
    // The old path is copied, as SetPath replaces the one in m_Values. The destructor puts it back
    // however the block is left.
    PrefabFileMessages(ContentValues& values, const std::string& path) : m_Values(values), m_Saved(values.GetPath())
    {
        m_Values.SetPath(path);
    }
    ~PrefabFileMessages() { m_Values.SetPath(m_Saved); }

private:
    ContentValues& m_Values;
    std::string m_Saved;
};
}  // namespace

// Reads a prefab's file once and hands out the stored description after that. The pointer leads
// into a std::map and stays valid while nested prefabs are added, which BuildPrefabObjects needs
// as it walks the blocks. Null means the failure is already reported.
const ContentDescription* ContentBuilder::LoadPrefab(const std::string& name, int line)
{
    if (const ContentDescription* loaded = m_Project.FindPrefab(name))
        return loaded;
    if (!IsPrefabName(name))
    {
        m_Values.Fail(line, "'" + name + "' is no prefab name");
        return nullptr;
    }
    const std::string relativePath = std::string(kContentPrefabFolder) + "/" + name + ".prefab";
    std::string text;
    if (!ReadContentFile(relativePath, line, text))
        return nullptr;
    ContentDescription description;
    std::string error;
    if (!ParseContentDescription(text, AppendPathComponent(m_Folder, relativePath), description, error))
    {
        m_Values.FailWith(error);
        return nullptr;
    }
    // BuildPrefabObjects takes the first block as the root without a test, so an empty description
    // must not get into the project.
    if (description.blocks.empty())
    {
        m_Values.FailWith(ContentMessage(description.path, 1, "prefab '" + name + "' holds no object"));
        return nullptr;
    }
    for (const ContentBlock& block : description.blocks)
    {
        if (block.kind != "object")
        {
            m_Values.FailWith(ContentMessage(description.path, block.line, "a prefab holds object blocks, not '" + block.kind + "'"));
            return nullptr;
        }
    }
    return &m_Project.AddPrefab(name, std::move(description));
}

// Builds a fresh set of the prefab's objects on each call and returns the root, or null after a
// reported failure. Nested placements come back here through BuildGameObject, so the state shared
// by the builder is saved and restored around the blocks.
GameObject* ContentBuilder::BuildPrefabObjects(const std::string& name, int line)
{
    // The list holds the prefabs now being built, outermost first. If A places B and B places A,
    // the message reads "A -> B -> A".
    const auto building = std::find(m_PrefabsBeingBuilt.begin(), m_PrefabsBeingBuilt.end(), name);
    if (building != m_PrefabsBeingBuilt.end())
    {
        std::string cycle;
        for (auto it = building; it != m_PrefabsBeingBuilt.end(); ++it)
            cycle += *it + " -> ";
        m_Values.Fail(line, "prefab '" + name + "' places itself: " + cycle + name);
        return nullptr;
    }
    if (m_PrefabsBeingBuilt.size() >= kMaxPrefabDepth)
    {
        m_Values.Fail(line, "prefabs are placed more than " + std::to_string(kMaxPrefabDepth) + " deep");
        return nullptr;
    }
    const ContentDescription* description = LoadPrefab(name, line);
    if (description == nullptr)
        return nullptr;

    m_PrefabsBeingBuilt.push_back(name);
    // Kept as an index, not a reference, because nested prefabs append to m_Scopes and may move
    // its elements.
    const size_t scope = m_Scopes.size();
    m_Scopes.push_back(ObjectScope{nullptr, description->blocks.front().name});
    const size_t outerScope = m_CurrentScope;
    m_CurrentScope = scope;
    // Marks where this prefab's own deferred parents start, so that ResolveParents leaves the
    // outer ones alone.
    const size_t firstDeferred = m_DeferredParents.size();
    GameObject* root = nullptr;
    bool built = true;
    {
        // Lives until the parents are resolved, so those failures name the prefab's file as well.
        PrefabFileMessages messages(m_Values, description->path);
        for (const ContentBlock& block : description->blocks)
        {
            // A block that places another prefab can add several objects; the first one added is
            // the object of the block itself.
            const size_t firstObject = m_GameObjects.size();
            if (!BuildGameObject(block))
            {
                built = false;
                break;
            }
            GameObject* made = m_GameObjects[firstObject];
            // The first block's object becomes the root. A later block without a parent line is
            // deferred to the root's name, like one that names it.
            if (root == nullptr)
            {
                root = made;
                m_Scopes[scope].prefabRoot = root;
            }
            else if (block.Find("parent") == nullptr)
                m_DeferredParents.push_back(
                    DeferredParent{static_cast<Transform*>(made->GetTransform()), m_Scopes[scope].rootName, block.line, scope});
        }
        built = built && ResolveParents(firstDeferred);
    }
    // Reached after a failure too, since the loop breaks instead of returning; otherwise later
    // blocks would be built in the wrong scope.
    m_CurrentScope = outerScope;
    m_PrefabsBeingBuilt.pop_back();
    return built ? root : nullptr;
}

GameObject* ContentBuilder::PlacePrefab(const ContentBlock& block, const ContentProperty& prefab)
{
    std::string name;
    if (!m_Values.Word(prefab, name))
        return nullptr;
    GameObject* root = BuildPrefabObjects(name, prefab.line);
    // Renamed only after the inner parents are resolved; the scope keeps the prefab's own root
    // name.
    if (root != nullptr)
        root->SetName(block.name.c_str());
    return root;
}

// Unlike PlacePrefab, which makes a copy each time, this builds a prefab once and shares it. An
// entry with a null root answers null without another attempt.
ContentBuilder::PrefabAsset* ContentBuilder::FindOrBuildPrefabAsset(const std::string& name, int line)
{
    const auto found = m_PrefabAssets.find(name);
    if (found != m_PrefabAssets.end())
        return found->second.root != nullptr ? &found->second : nullptr;
    PrefabAsset& asset = m_PrefabAssets[name];
    // Objects built meanwhile are gathered in this asset's list. The previous target is put back
    // afterwards, as one asset's build can start inside another's.
    std::vector<Object*>* outer = m_KeepInto;
    m_KeepInto = &asset.objects;
    asset.root = BuildPrefabObjects(name, line);
    m_KeepInto = outer;
    return asset.root != nullptr ? &asset : nullptr;
}

bool ContentBuilder::BuildPrefabBlock(const ContentBlock& block)
{
    // Every key is checked before anything is built.
    for (const ContentProperty& property : block.properties)
        if (property.key != "resource")
            return m_Values.Fail(property.line, "a prefab block holds resource lines, not '" + property.key + "'");
    if (block.Find("resource") == nullptr)
        return m_Values.Fail(block.line, "prefab block '" + block.name + "' enters no resource path");
    PrefabAsset* asset = FindOrBuildPrefabAsset(block.name, block.line);
    if (asset == nullptr)
        return false;
    m_Assets["prefab/" + block.name] = asset->root;
    // The resource table is shared by the scenes of a build, and AddResourceEntry refuses a path
    // entered before, so a repeat of the first scene skips the lines.
    if (!m_RepeatsFirstScene && !AddResourceLines(block, *asset->root))
        return false;
    std::vector<Object*> dependencies;
    for (Object* object : asset->objects)
    {
        // The root may have its path ID from its resource lines already; 0 means the object has
        // none yet.
        if (m_Project.FindResourcePathID(*object) == 0)
            m_Project.AddResourceObject(*object);
        if (object != asset->root)
            dependencies.push_back(object);
    }
    // Resources.Load answers the root once the whole prefab has loaded.
    m_Project.SetResourceDependencies(*asset->root, dependencies);
    return true;
}
