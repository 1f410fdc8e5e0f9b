#include "Tools/DataBuilder/PlayerDataFolder.h"

#include <cstring>
#include <vector>

#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/BuiltinResourceFile.h"
#include "Tools/DataBuilder/PlayerScriptScene.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"
#include "Tools/DataBuilder/StoredSceneObjects.h"

namespace
{
constexpr int kPreloadDataClassIDForBuilder = 150;

// A manager whose class stores no fields yet.
struct EmptyStoredManager
{
    template <class TransferFunction>
    void Transfer(TransferFunction&)
    {
    }
};

// The build settings as far as the player reads them at start-up: the scene list, whose first
// entry is the scene of "level0". The type tree lets every field not stored keep its default.
struct StoredBuildSettings
{
    std::vector<std::string> scenes;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(scenes, "scenes");
    }
};

// The scripting manager as far as the player reads it: the build's script assets and the
// managed assemblies to open, the engine's own first, then the game's.
struct StoredMonoManager
{
    std::vector<PPtr<StoredMonoScriptClass>> m_Scripts;
    std::vector<std::string> m_AssemblyNames{"OrvexEngine.dll", kPlayerScriptAssembly};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Scripts, "m_Scripts");
        transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
    }
};

// The game's script asset lives in the managers' assets file, which loads before any scene.
constexpr const char kManagerAssetsFile[] = "globalgamemanagers.assets";
constexpr int64_t kScriptPathID = 2;
constexpr int kScriptReference = 1;

// The stored form of the preload data: its name and the assets to load with the managers.
struct StoredPreloadData
{
    std::string m_Name;
    std::vector<PPtr<Object>> m_Assets;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Assets, "m_Assets");
    }
};

int FindClassIDInTable(const char* name)
{
    const ClassTableEntry* table = GetClassTable();
    for (size_t i = 0; i < GetClassTableSize(); ++i)
    {
        if (std::strcmp(table[i].name, name) == 0)
            return table[i].classID;
    }
    return -1;
}
}  // namespace

bool WritePlayerDataFolder(const std::string& folder)
{
    SerializedFileBuilder managers;
    EmptyStoredManager empty;
    StoredBuildSettings buildSettings{{kPlayerFirstScenePath}};
    StoredMonoManager monoManager;
    managers.MapInstanceID(kScriptReference, managers.AddExternalReference(kManagerAssetsFile), kScriptPathID);
    monoManager.m_Scripts.push_back(PPtr<StoredMonoScriptClass>(kScriptReference));
    for (int slot = 0; slot < kGlobalManagerCount; ++slot)
    {
        const char* className = GetManagerSlotClassName(slot);
        int classID = FindClassIDInTable(className);
        if (classID == -1)
            continue;
        if (slot == kBuildSettings)
            managers.AddValue(slot + 1, classID, buildSettings, className);
        else if (slot == kMonoManager)
            managers.AddValue(slot + 1, classID, monoManager, className);
        else
            managers.AddValue(slot + 1, classID, empty, className);
    }
    if (!managers.WriteFile(AppendPathComponent(folder, "globalgamemanagers")))
        return false;

    SerializedFileBuilder managerAssets;
    StoredPreloadData preloadData;
    managerAssets.MapInstanceID(kScriptReference, 0, kScriptPathID);
    preloadData.m_Assets.push_back(PPtr<Object>(kScriptReference));
    managerAssets.AddValue(1, kPreloadDataClassIDForBuilder, preloadData, "PreloadData");
    AddPlayerScriptAsset(managerAssets, kScriptPathID);
    if (!managerAssets.WriteFile(AppendPathComponent(folder, kManagerAssetsFile)))
        return false;

    SerializedFileBuilder firstScene;
    AddPlayerScriptedGameObjects(firstScene, firstScene.AddExternalReference(kManagerAssetsFile), kScriptPathID);
    SerializedFileBuilder sharedAssets;
    return firstScene.WriteFile(AppendPathComponent(folder, "level0")) &&
           sharedAssets.WriteFile(AppendPathComponent(folder, "sharedassets0.assets")) &&
           WriteBuiltinResourceFile(AppendPathComponent(folder, kBuiltinResourceFileName));
}
