#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Object;

constexpr int kManagerCount = 27;
// Slots 0 to 22 hold global managers (object k + 1 of the global managers file); 23 to 26
// the level managers of the active scene.
constexpr int kGlobalManagerCount = 23;

enum ManagerSlot : int
{
    kPlayerSettings = 0,
    kInputManager = 1,
    kTagManager = 2,
    kAudioManager = 3,
    kScriptMapper = 4,
    kMonoManager = 5,
    kGraphicsSettings = 6,
    kTimeManager = 7,
    kDelayedCallManager = 8,
    kPhysicsManager = 9,
    kBuildSettings = 10,
    kQualitySettings = 11,
    kResourceManager = 12,
    kNetworkManager = 13,
    kMasterServerInterface = 14,
    kNavMeshAreas = 15,
    kPhysics2DSettings = 16,
    kOrvexAdsSettings = 17,
    kClusterInputManager = 18,
    kRuntimeInitializeOnLoadManager = 19,
    kCloudWebServicesManager = 20,
    kOrvexAnalyticsManager = 21,
    kOrvexConnectSettings = 22,
    kSceneSettings = 23,
    kRenderSettings = 24,
    kLightmapSettings = 25,
    kNavMeshSettings = 26,
};

struct ManagerContext
{
    Object* managers[kManagerCount];
    int32_t managerClassIDs[kManagerCount];   // -1: no such class in this build
};

const char* GetManagerSlotClassName(int slot);
void InitManagerContextClassIDs();
ManagerContext& GetManagerContext();
Object* GetManagerFromContext(int slot);
Object* FindManagerInContext(int slot);
bool IsManagerInContext(int slot);
void SetManagerInContext(int slot, Object* manager);

// Error text, empty on success.
std::string LoadGlobalManagers(const char* path);
std::string LoadGlobalManagerAssets(const char* path, const char* assetPath, uint32_t slotMask);

// The asset list of a preload data object, as instance IDs; the asset loading subsystem, which
// owns that class, installs it. Without it the list is empty.
using PreloadDataAssetsFunction = void (*)(Object& preloadData, std::vector<int>& instanceIDs);
void SetPreloadDataAssetsFunction(PreloadDataAssetsFunction function);
