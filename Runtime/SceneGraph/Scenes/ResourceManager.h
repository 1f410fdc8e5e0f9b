#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/PPtr.h"

// The table scripts find assets in by path: lower-case paths to objects (several objects may
// share a path and keep their stored order), and per object the objects it depends on, sorted
// by the object's instance ID. Main thread only; unchanged after loading.
class ResourceManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(ResourceManager, GlobalGameManager, 147)
public:
    struct Dependency
    {
        PPtr<Object> m_Object;
        std::vector<PPtr<Object>> m_Dependencies;

        static const char* GetTypeString() { return "ResourceManager_Dependency"; }
        template <class TransferFunction>
        void Transfer(TransferFunction& transfer);
    };
    using Container = std::multimap<std::string, PPtr<Object>>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    ResourceManager(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // The entries whose key equals the path with A to Z lowered; nothing else is normalised.
    Range GetPathRange(const std::string& path) const;
    // Loads everything the object depends on, transitively: the scripts of the whole closure
    // first, then the rest. The object itself is not loaded.
    void PreloadDependencies(int32_t instanceID);

    Container m_Container;
    std::vector<Dependency> m_DependentAssets;

private:
    void SortDependentAssets();
    const Dependency* FindDependency(int32_t instanceID) const;
};

// The manager of its global-manager slot; null before the global managers are loaded.
ResourceManager* GetResourceManager();

// Whether a candidate found under a resource path is what was asked for: the object to answer,
// or null to try the next entry.
using ResourceMatchFunction = Object* (*)(Object& candidate, void* userData);
// The lookup scripts make: backslashes become '/', then every entry of the path in stored order
// whose object loads has its dependencies loaded and is offered to `match`; the first answer
// wins. Null, without a message, when none matches.
Object* LoadResourceByPath(const std::string& path, ResourceMatchFunction match, void* userData);
// The same lookup for a native class: an object of the class, or such a component of a game
// object stored under the path.
Object* LoadResourceOfClass(const std::string& path, int classID);
