/*
 * Stores what the scenes of one build share, in maps keyed by prefab name, resource path or object
 * address. Entering a resource also numbers its object, and FindResourcePathID reads that number
 * back. Objects are held as bare pointers, so they must outlive their use here.
 */
#include "Tools/DataBuilder/Content/ContentProject.h"

const ContentDescription* ContentProject::FindPrefab(const std::string& name) const
{
    const auto found = m_Prefabs.find(name);
    return found != m_Prefabs.end() ? &found->second : nullptr;
}

const ContentDescription& ContentProject::AddPrefab(const std::string& name, ContentDescription description)
{
    return m_Prefabs[name] = std::move(description);
}

bool ContentProject::AddResourceEntry(const std::string& path, Object& asset)
{
    const std::string key = ContentResourceKey(path);
    if (m_ResourceEntries.count(key) != 0)
        return false;
    m_ResourceEntries.emplace(key, &asset);
    AddResourceObject(asset);
    return true;
}

void ContentProject::AddResourceObject(Object& object)
{
    // IDs count from 1, which leaves 0 for "not found". An object added again keeps its first ID
    // and uses up no number.
    m_ResourceObjects.emplace(&object, int64_t(m_ResourceObjects.size()) + 1);
}

void ContentProject::SetResourceDependencies(const Object& asset, std::vector<Object*> dependencies)
{
    m_ResourceDependencies[&asset] = std::move(dependencies);
}

int64_t ContentProject::FindResourcePathID(const Object& object) const
{
    const auto found = m_ResourceObjects.find(&object);
    return found != m_ResourceObjects.end() ? found->second : 0;
}

std::string ContentResourceKey(const std::string& path)
{
    std::string key = path;
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
        else if (c == '\\')
            c = '/';
    }
    return key;
}
