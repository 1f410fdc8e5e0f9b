#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

// What the built player holds: the scenes by build index, feature switches, the data version and
// the hashes that asset bundles are checked against. Read-only after loading; main thread only.
class BuildSettings : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(BuildSettings, GlobalGameManager, 141)
public:
    using ClassHashes = std::vector<std::pair<int32_t, Hash128>>;
    using ScriptHashes = std::vector<std::pair<Hash128, Hash128>>;

    BuildSettings(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoad(int mode) override;

    // First scene whose short name, or path without extension and first folder, equals the name
    // (ASCII case-insensitive); -1 when none does.
    int GetSceneIndex(const std::string& name) const;
    // "level<index>", or empty outside the list.
    std::string GetLevelName(int index) const;
    int GetSceneCount() const { return int(scenes.size()); }
    const std::string& GetScenePath(int index) const { return scenes[index]; }

    // All-zero when the key is not listed.
    Hash128 GetRuntimeClassHash(int32_t classID) const;
    Hash128 GetScriptHash(const Hash128& key) const;

    uint32_t GetPackedVersion() const { return m_PackedVersion; }

    std::vector<std::string> scenes;
    std::vector<std::string> levelNames;
    std::vector<std::string> preloadedPlugins;
    ClassHashes runtimeClassHashes;   // sorted by class ID
    ScriptHashes scriptHashes;        // sorted by key
    bool enableDynamicBatching = true;
    bool hasShadows = true;
    bool hasSoftShadows = true;
    bool hasLocalLightShadows = true;
    bool isDebugBuild = true;
    bool usesOnMouseEvents = true;
    bool hasClusterRendering = false;
    std::string m_AuthToken;
    std::string m_Version = "1.6.0";
    std::vector<int32_t> m_GraphicsAPIs;   // renderer codes in order of preference

private:
    void RebuildDerivedFields();

    uint32_t m_PackedVersion = 0;
};

BuildSettings& GetBuildSettings();
// Null until the global managers are loaded.
BuildSettings* FindBuildSettings();
