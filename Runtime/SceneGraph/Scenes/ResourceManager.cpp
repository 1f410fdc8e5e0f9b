/*
 * Answers path lookups from a serialized multimap and loads what the found objects depend on. A
 * lookup walks the entries of the lowered path, dereferences each object, loads its recorded
 * dependencies and lets a match function accept it or pass it over. Dependency records are found
 * by binary search, so reading the table must end with a sort by instance ID before the first
 * lookup.
 */
#include "Runtime/SceneGraph/Scenes/ResourceManager.h"

#include <algorithm>
#include <set>

#include "Runtime/ObjectModel/Component.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TransferPPtr.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
constexpr int kMonoScriptClassID = 115;

// Only the bytes A to Z change, so the result does not depend on the locale, and multi-byte
// characters pass through untouched.
std::string AsciiLowerCase(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    }
    return text;
}

// An object in memory answers for itself; for others the persistent manager is asked, and without
// one the answer is -1, which matches no script class.
int ClassIDOf(int32_t instanceID)
{
    if (Object* object = Object::IDToPointer(instanceID))
        return object->GetClassID();
    PersistentManager* manager = GetPersistentManagerPtr();
    return manager != nullptr ? manager->GetClassIDOfInstanceID(instanceID) : -1;
}

// The candidate itself is tried before its components, so asking for the game object class answers
// the game object.
Object* MatchClass(Object& candidate, void* classIDPointer)
{
    const int classID = *static_cast<const int*>(classIDPointer);
    if (candidate.IsDerivedFrom(classID))
        return &candidate;
    if (candidate.IsDerivedFrom(GameObject::kClassID))
        return static_cast<GameObject&>(candidate).FindComponentDerivedFrom(classID);
    return nullptr;
}
}  // namespace

template <class TransferFunction>
void ResourceManager::Dependency::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Object, "m_Object");
    transfer.Transfer(m_Dependencies, "m_Dependencies");
}

template <class TransferFunction>
void ResourceManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Container, "m_Container");
    transfer.Transfer(m_DependentAssets, "m_DependentAssets");
    // FindDependency relies on this order. A transfer that does not read leaves the table as it
    // is.
    if constexpr (TransferFunction::IsReading())
        SortDependentAssets();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(ResourceManager)

void ResourceManager::SortDependentAssets()
{
    // Stable, so that records with equal IDs keep their stored order and the search finds the
    // first of them.
    std::stable_sort(m_DependentAssets.begin(), m_DependentAssets.end(), [](const Dependency& a, const Dependency& b) {
        return a.m_Object.GetInstanceID() < b.m_Object.GetInstanceID();
    });
}

ResourceManager::Range ResourceManager::GetPathRange(const std::string& path) const
{
    return m_Container.equal_range(AsciiLowerCase(path));
}

const ResourceManager::Dependency* ResourceManager::FindDependency(int32_t instanceID) const
{
    auto found = std::lower_bound(m_DependentAssets.begin(), m_DependentAssets.end(), instanceID,
                                  [](const Dependency& entry, int32_t id) { return entry.m_Object.GetInstanceID() < id; });
    // The search gives the first ID that is not smaller: among 4, 7 and 9, asking for 8 lands on
    // 9, which differs and so answers null.
    if (found == m_DependentAssets.end() || found->m_Object.GetInstanceID() != instanceID)
        return nullptr;
    return &*found;
}

void ResourceManager::PreloadDependencies(int32_t instanceID)
{
    // Two depth-first passes, each visiting an object once, so that cycles end: the scripts of
    // the whole closure are loaded before anything else. The walk keeps its own stack, since a
    // stored chain of dependencies may be arbitrarily long.
    struct Frame
    {
        const Dependency* record;
        size_t next;
    };
    for (bool scriptsOnly : {true, false})
    {
        std::set<int32_t> visited;
        std::vector<Frame> stack;
        auto visit = [&](int32_t id) {
            if (visited.count(id) != 0)
                return;
            const Dependency* record = FindDependency(id);
            // An object without a record has nothing to walk into; the loop below has already
            // loaded it if the pass wanted it.
            if (record == nullptr)
                return;
            visited.insert(id);
            stack.push_back(Frame{record, 0});
        };
        visit(instanceID);
        while (!stack.empty())
        {
            Frame& frame = stack.back();
            if (frame.next == frame.record->m_Dependencies.size())
            {
                stack.pop_back();
                continue;
            }
            // The index advances before visit() runs, because its push may reallocate the stack
            // and leave `frame` dangling.
            const int32_t dependency = frame.record->m_Dependencies[frame.next++].GetInstanceID();
            // The first pass still walks through objects it does not load. If A depends on a
            // material and the material on a script, it loads the script alone; the second pass
            // then loads the material and dereferences the script again.
            if (!scriptsOnly || ClassIDOf(dependency) == kMonoScriptClassID)
                PPtrDereference(dependency);
            visit(dependency);
        }
    }
}

ResourceManager* GetResourceManager()
{
    Object* manager = FindManagerInContext(kResourceManager);
    // An object of another class in the slot counts as no manager, which makes the cast below
    // valid.
    return manager != nullptr && manager->IsDerivedFrom(ResourceManager::kClassID) ? static_cast<ResourceManager*>(manager)
                                                                                    : nullptr;
}

Object* LoadResourceByPath(const std::string& path, ResourceMatchFunction match, void* userData)
{
    ResourceManager* manager = GetResourceManager();
    if (manager == nullptr)
        return nullptr;
    std::string key = path;
    std::replace(key.begin(), key.end(), '\\', '/');
    const ResourceManager::Range range = manager->GetPathRange(key);
    for (auto it = range.first; it != range.second; ++it)
    {
        Object* object = PPtrDereference(it->second.GetInstanceID());
        if (object == nullptr)
            continue;
        manager->PreloadDependencies(object->GetInstanceID());
        if (Object* result = match(*object, userData))
            return result;
    }
    return nullptr;
}

Object* LoadResourceOfClass(const std::string& path, int classID)
{
    // The address of the parameter stays valid because the lookup finishes before this function
    // returns.
    return LoadResourceByPath(path, &MatchClass, &classID);
}
