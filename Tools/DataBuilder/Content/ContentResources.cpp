// The resource table of the content builder: "resource <path>" on an asset block (or a prefab
// block) enters the asset under the path and moves it, with a prefab's objects, into
// "resources.assets", where the resource manager looks. The rest of the scene's assets and the
// prefabs its fields refer to go into its shared assets.
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Tools/DataBuilder/Content/ContentBuilder.h"

bool ContentBuilder::AddResourceLines(const ContentBlock& block, Object& asset)
{
    // Each resource line makes an entry of its own, and lines with other keys are passed over. The
    // path's words are joined with single spaces, so a path may contain them.
    for (const ContentProperty& property : block.properties)
    {
        if (property.key != "resource")
            continue;
        std::string path;
        for (const std::string& value : property.values)
            path += (path.empty() ? "" : " ") + value;
        if (path.empty() || path[0] == '/')
            return m_Values.Fail(property.line, "a resource path is relative, as Resources.Load names it");
        if (!m_Project.AddResourceEntry(path, asset))
            return m_Values.Fail(property.line, "the resource path '" + path + "' is entered twice");
    }
    return true;
}

bool ContentBuilder::IsResource(const Object& object) const
{
    // A path ID of 0 means the object has no entry, so no resource may be numbered 0.
    return m_Project.FindResourcePathID(object) != 0;
}

std::vector<Object*> ContentBuilder::SharedObjects() const
{
    // MapAssets numbers this list by position, so its order, plain assets first and then the
    // prefabs' objects, decides the path IDs. The shared assets file has to be written in the same
    // order.
    std::vector<Object*> objects;
    for (Object* asset : m_AssetObjects)
        if (!IsResource(*asset))
            objects.push_back(asset);
    const std::vector<Object*> prefabs = PrefabSharedObjects();
    objects.insert(objects.end(), prefabs.begin(), prefabs.end());
    return objects;
}

std::vector<Object*> ContentBuilder::PrefabSharedObjects() const
{
    std::vector<Object*> objects;
    for (const auto& [name, prefab] : m_PrefabAssets)
        for (Object* object : ObjectsInReadingOrder(prefab.objects))
            if (!IsResource(*object))
                objects.push_back(object);
    return objects;
}

std::vector<Object*> ContentBuilder::ResourceObjects() const
{
    // The counterpart of SharedObjects: IsResource sorts each object into one list or the other,
    // never both.
    std::vector<Object*> objects;
    for (Object* asset : m_AssetObjects)
        if (IsResource(*asset))
            objects.push_back(asset);
    for (const auto& [name, prefab] : m_PrefabAssets)
        for (Object* object : ObjectsInReadingOrder(prefab.objects))
            if (IsResource(*object))
                objects.push_back(object);
    return objects;
}

void ContentBuilder::MapAssets(SerializedFileBuilder& file, int sharedFile, int resourcesFile) const
{
    // A negative file number means the file is not referenced, and its objects stay unmapped. If
    // FirstAssetPathID gives 2, three shared objects get 2, 3 and 4. Resources take the path ID of
    // their entry instead, whatever their position.
    if (sharedFile >= 0)
    {
        int64_t pathID = FirstAssetPathID();
        for (Object* object : SharedObjects())
            file.MapInstanceID(object->GetInstanceID(), sharedFile, pathID++);
    }
    if (resourcesFile >= 0)
        for (Object* object : ResourceObjects())
            file.MapInstanceID(object->GetInstanceID(), resourcesFile, m_Project.FindResourcePathID(*object));
}

void ContentBuilder::WriteResources(SerializedFileBuilder& resources) const
{
    const std::vector<Object*> objects = ResourceObjects();
    if (objects.empty())
        return;
    MapBuiltinAssets(resources);
    // The shared assets file is referenced only if it has objects to offer. The 0 stands for the
    // file being written, since the resources lie in it themselves.
    MapAssets(resources, SharedObjects().empty() ? -1 : resources.AddExternalReference(SharedAssetsName()), 0);
    MapScripts(resources, kManagerAssetsFile, kFirstScriptPathID);
    std::vector<std::pair<Object*, int64_t>> placed;
    for (Object* object : objects)
        placed.emplace_back(object, m_Project.FindResourcePathID(*object));
    WriteObjects(resources, placed);
}

std::string ContentBuilder::SharedAssetsName() const
{
    // Built from the level index, so level 3 gives "sharedassets3.assets". MapAssets' callers
    // reference the file by this name.
    return FormatString("sharedassets%d.assets", m_LevelIndex);
}

std::string ContentBuilder::SoundBankName() const
{
    return FormatString("sharedassets%d.resource", m_LevelIndex);
}
