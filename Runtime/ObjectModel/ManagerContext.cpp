/*
 * Holds the process-wide table of manager objects, indexed by slot, and fills it from serialized
 * files through the persistent manager. InitManagerContextClassIDs has to run before either
 * loader: LoadGlobalManagers fails on a slot whose class ID is -1, and LoadGlobalManagerAssets
 * skips it. The loaders write through SetManagerInContext, and the getters read the same table
 * without loading anything.
 */
#include "Runtime/ObjectModel/ManagerContext.h"

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/Object.h"
#include "Runtime/ObjectModel/PersistentManager.h"

namespace
{
constexpr int kPreloadDataClassID = 150;

const char* const kManagerSlotClassNames[kManagerCount] = {
    "PlayerSettings", "InputManager", "TagManager", "AudioManager", "ScriptMapper", "MonoManager",
    "GraphicsSettings", "TimeManager", "DelayedCallManager", "PhysicsManager", "BuildSettings",
    "QualitySettings", "ResourceManager", "NetworkManager", "MasterServerInterface", "NavMeshAreas",
    "Physics2DSettings", "OrvexAdsSettings", "ClusterInputManager", "RuntimeInitializeOnLoadManager",
    "CloudWebServicesManager", "OrvexAnalyticsManager", "OrvexConnectSettings", "SceneSettings",
    "RenderSettings", "LightmapSettings", "NavMeshSettings",
};

// Loaded before graphics start, in this order.
const int kManagersLoadedFirst[] = {kPlayerSettings, kInputManager, kBuildSettings, kGraphicsSettings,
                                    kQualitySettings, kRuntimeInitializeOnLoadManager};

// Class IDs start at -1, so that no slot counts as having a class until the names are resolved.
ManagerContext gManagerContext = {{}, {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
                                       -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1}};
PreloadDataAssetsFunction gPreloadDataAssets = nullptr;

Object* LoadManagerObject(const char* path, int64_t localIdentifier)
{
    // Without a persistent manager the result is null, which both loaders already handle as an
    // object that failed to load.
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
        return nullptr;
    int instanceID = manager->PathAndLocalIDToInstanceID(path, localIdentifier);
    return PPtrDereference(instanceID);
}
}  // namespace

const char* GetManagerSlotClassName(int slot)
{
    // An empty string rather than null for a bad slot lets callers print the result directly.
    return slot >= 0 && slot < kManagerCount ? kManagerSlotClassNames[slot] : "";
}

void InitManagerContextClassIDs()
{
    for (int slot = 0; slot < kManagerCount; ++slot)
    {
        gManagerContext.managerClassIDs[slot] = -1;
        gManagerContext.managerClassIDs[slot] = Object::StringToClassID(kManagerSlotClassNames[slot]);
    }
}

ManagerContext& GetManagerContext()
{
    return gManagerContext;
}

Object* GetManagerFromContext(int slot)
{
    // A slot outside the table reads the same as an empty one.
    return slot >= 0 && slot < kManagerCount ? gManagerContext.managers[slot] : nullptr;
}

Object* FindManagerInContext(int slot)
{
    return GetManagerFromContext(slot);
}

bool IsManagerInContext(int slot)
{
    return GetManagerFromContext(slot) != nullptr;
}

void SetManagerInContext(int slot, Object* manager)
{
    if (slot >= 0 && slot < kManagerCount)
        gManagerContext.managers[slot] = manager;
}

void SetPreloadDataAssetsFunction(PreloadDataAssetsFunction function)
{
    gPreloadDataAssets = function;
}

std::string LoadGlobalManagers(const char* path)
{
    for (int slot : kManagersLoadedFirst)
    {
        // Local identifiers start at 1, so kQualitySettings, slot 11, is read from identifier 12.
        Object* manager = LoadManagerObject(path, slot + 1);
        // The slot is written before the check, so after a failure it holds whatever was loaded,
        // and the slots before it stay filled.
        SetManagerInContext(slot, manager);
        int classID = gManagerContext.managerClassIDs[slot];
        if (manager == nullptr || classID == -1 || !manager->IsDerivedFrom(classID))
        {
            return FormatString("Failed to load %s (internal index #%i).\r\nMost likely data file is corrupted, or built "
                                "with mismatching\r\neditor and platform support versions.",
                                kManagerSlotClassNames[slot], slot);
        }
    }
    return std::string();
}

std::string LoadGlobalManagerAssets(const char* path, const char* assetPath, uint32_t slotMask)
{
    for (int slot = 0; slot < kGlobalManagerCount; ++slot)
    {
        // Bit n selects slot n: a mask of 0x30 loads slots 4 and 5. Slots passed over keep their
        // present object.
        if ((slotMask & (1u << slot)) == 0 || gManagerContext.managerClassIDs[slot] == -1)
            continue;
        SetManagerInContext(slot, LoadManagerObject(path, slot + 1));
    }
    Object* preloadData = LoadManagerObject(assetPath, 1);
    if (preloadData == nullptr || !preloadData->IsDerivedFrom(kPreloadDataClassID))
        return "PreloadData is missing. It should always be there.";

    // The preload data was loaded through the persistent manager, so it exists by now.
    PersistentManager& persistentManager = GetPersistentManager();
    std::vector<int> assets;
    if (gPreloadDataAssets != nullptr)
        gPreloadDataAssets(*preloadData, assets);
    if (!assets.empty())
        persistentManager.LoadObjectsThreaded(assets.data(), int(assets.size()), nullptr);
    // True means failure here.
    if (persistentManager.LoadFileCompletely(assetPath))
        return "PlayerInitEngineGraphics: Loading game manager assets failed";
    // Reached only once everything above has loaded; the error returns leave the minimum instance
    // IDs untouched.
    persistentManager.SetMinimumInstanceIDs();
    return std::string();
}
