#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Tools/DataBuilder/Content/ContentDescription.h"
#include "Tools/DataBuilder/Content/ContentProjectSettings.h"
#include "Tools/DataBuilder/PlayerDataFolder.h"

class Object;

// The file the resource table's assets go into, where the resource manager looks for them.
inline constexpr const char kContentResourcesFile[] = "resources.assets";
// A prefab's description, "Prefabs/<name>.prefab" inside the content.
inline constexpr const char kContentPrefabFolder[] = "Prefabs";

// The script classes the scenes of a build carry, shared by all of them: the game's demo scripts by
// name (script asset i at kFirstScriptPathID + i), then the classes of every other assembly.
struct ContentScriptTable
{
    std::vector<std::string> gameClasses;
    std::vector<PlayerLibraryScript> libraryScripts;
};

// What the scenes of one build share: the content folder, the project settings, the script
// table, the prefabs' descriptions and the resource table with the objects of "resources.assets".
class ContentProject
{
public:
    explicit ContentProject(std::string folder) : m_Folder(std::move(folder)) {}

    const std::string& GetFolder() const { return m_Folder; }
    ContentProjectSettings& GetSettings() { return m_Settings; }
    const ContentProjectSettings& GetSettings() const { return m_Settings; }
    ContentScriptTable& GetScripts() { return m_Scripts; }
    const ContentScriptTable& GetScripts() const { return m_Scripts; }

    // The description read for the prefab, or null before it is read.
    const ContentDescription* FindPrefab(const std::string& name) const;
    const ContentDescription& AddPrefab(const std::string& name, ContentDescription description);

    // Enters the asset under the path (compared without case, as lookups lower it); false when
    // the path is entered already.
    bool AddResourceEntry(const std::string& path, Object& asset);
    // Gives an object of "resources.assets" its path ID there.
    void AddResourceObject(Object& object);
    // 0 for an object that is not in "resources.assets".
    int64_t FindResourcePathID(const Object& object) const;
    const std::multimap<std::string, Object*>& GetResourceEntries() const { return m_ResourceEntries; }
    bool HasResourceObjects() const { return !m_ResourceObjects.empty(); }
    // What loads with an entered asset before it is answered (a prefab's other objects).
    void SetResourceDependencies(const Object& asset, std::vector<Object*> dependencies);
    const std::map<const Object*, std::vector<Object*>>& GetResourceDependencies() const { return m_ResourceDependencies; }

private:
    std::string m_Folder;
    ContentProjectSettings m_Settings;
    ContentScriptTable m_Scripts;
    std::map<std::string, ContentDescription> m_Prefabs;
    std::multimap<std::string, Object*> m_ResourceEntries;
    std::map<const Object*, int64_t> m_ResourceObjects;
    std::map<const Object*, std::vector<Object*>> m_ResourceDependencies;
};

// The path as the resource manager keys it: A to Z lowered, backslashes made '/'.
std::string ContentResourceKey(const std::string& path);
