#include "Tools/DataBuilder/PlayerDataFolder.h"

#include <cstring>
#include <vector>

#include "Runtime/CoreServices/Strings/PathNames.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Tools/DataBuilder/SerializedFileBuilder.h"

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

// The scripting manager as far as the player reads it: the managed assemblies to open, the
// engine's own first. The build lists no script assets yet.
struct StoredMonoManager
{
    std::vector<std::string> m_AssemblyNames{"OrvexEngine.dll"};

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_AssemblyNames, "m_AssemblyNames");
    }
};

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
    managerAssets.AddValue(1, kPreloadDataClassIDForBuilder, preloadData, "PreloadData");
    if (!managerAssets.WriteFile(AppendPathComponent(folder, "globalgamemanagers.assets")))
        return false;

    SerializedFileBuilder firstScene;
    SerializedFileBuilder sharedAssets;
    return firstScene.WriteFile(AppendPathComponent(folder, "level0")) &&
           sharedAssets.WriteFile(AppendPathComponent(folder, "sharedassets0.assets"));
}
