/*
 * Loads the player's build data and answers lookups of scenes and hashes in it. Transfer moves the
 * serialized fields, then AfterLoad rebuilds what is computed from them: the level names and the
 * packed version. Scene lookup walks the list in build order, while the hash lookups are binary
 * searches and depend on lists that are sorted already, as nothing here sorts them. Changing
 * scenes or m_Version later leaves the computed fields stale until the next rebuild.
 */
#include "Runtime/SceneGraph/Scenes/BuildSettings.h"

#include <algorithm>

#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/VersionNumber.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// Folds just A to Z, byte by byte and without the locale: 'Q' (81) becomes 81 - 65 + 97 = 113,
// 'q'. Bytes of non-ASCII characters must match exactly.
bool SceneNameEqualsIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = char(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = char(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

std::string WithoutExtension(const std::string& path)
{
    size_t slash = path.rfind('/');
    size_t dot = path.rfind('.');
    // A dot before the last slash belongs to a folder: "Assets/v1.2/Main" stays whole, while
    // "Assets/Main.scene" gives "Assets/Main".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path;
    return path.substr(0, dot);
}

std::string LastPathComponent(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

BuildSettings::BuildSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    RebuildDerivedFields();
}

// The order of these calls is the order of the fields in the stream, so moving one breaks the
// reading of data already written.
template <class TransferFunction>
void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(scenes, "scenes");
    transfer.Transfer(preloadedPlugins, "preloadedPlugins");
    transfer.Transfer(hasShadows, "hasShadows");
    transfer.Transfer(hasSoftShadows, "hasSoftShadows");
    transfer.Transfer(hasLocalLightShadows, "hasLocalLightShadows");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Transfer(usesOnMouseEvents, "usesOnMouseEvents");
    transfer.Transfer(hasClusterRendering, "hasClusterRendering");
    transfer.Align();
    transfer.Transfer(m_Version, "m_Version");
    transfer.Transfer(m_AuthToken, "m_AuthToken");
    transfer.Transfer(runtimeClassHashes, "runtimeClassHashes");
    transfer.Transfer(scriptHashes, "scriptHashes");
    transfer.Transfer(m_GraphicsAPIs, "m_GraphicsAPIs");
}

ORVEX_IMPLEMENT_OBJECT_CLASS(BuildSettings)

void BuildSettings::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    RebuildDerivedFields();
}

void BuildSettings::RebuildDerivedFields()
{
    levelNames.clear();
    for (size_t i = 0; i < scenes.size(); ++i)
        levelNames.push_back(FormatString("level%d", int(i)));
    m_PackedVersion = PackVersionNumber(m_Version);
}

// For "Assets/Levels/Main.scene" both "main" and "levels/main" match. Both forms of one scene are
// tried before the next scene, so of two scenes with the same short name the earlier one wins.
int BuildSettings::GetSceneIndex(const std::string& name) const
{
    for (size_t i = 0; i < scenes.size(); ++i)
    {
        const std::string& path = scenes[i];
        if (SceneNameEqualsIgnoringAsciiCase(name, WithoutExtension(LastPathComponent(path))))
            return int(i);
        // A path without a folder has no second form; an empty name must not match it.
        size_t firstSlash = path.find('/');
        if (firstSlash == std::string::npos)
            continue;
        if (SceneNameEqualsIgnoringAsciiCase(name, WithoutExtension(path.substr(firstSlash + 1))))
            return int(i);
    }
    return -1;
}

std::string BuildSettings::GetLevelName(int index) const
{
    if (index < 0 || index >= int(levelNames.size()))
        return std::string();
    return levelNames[index];
}

Hash128 BuildSettings::GetRuntimeClassHash(int32_t classID) const
{
    // Gives the first entry not below the ID, which may be another class: among 21, 28 and 43 a
    // search for 30 stops at 43, and the test below turns it down.
    auto found = std::lower_bound(runtimeClassHashes.begin(), runtimeClassHashes.end(), classID,
                                  [](const std::pair<int32_t, Hash128>& entry, int32_t id) { return entry.first < id; });
    if (found == runtimeClassHashes.end() || found->first != classID)
        return Hash128();
    return found->second;
}

// The list must be sorted by Hash128's own operator<, which is not plain byte order: keys starting
// 00 01 and 01 00, otherwise zero, have first halves 256 and 1, so the second sorts first.
Hash128 BuildSettings::GetScriptHash(const Hash128& key) const
{
    auto found = std::lower_bound(scriptHashes.begin(), scriptHashes.end(), key,
                                  [](const std::pair<Hash128, Hash128>& entry, const Hash128& k) { return entry.first < k; });
    if (found == scriptHashes.end() || !(found->first == key))
        return Hash128();
    return found->second;
}

BuildSettings& GetBuildSettings()
{
    return *static_cast<BuildSettings*>(GetManagerFromContext(kBuildSettings));
}

// Suits callers that may run before the managers are loaded; GetBuildSettings dereferences its
// pointer without a test.
BuildSettings* FindBuildSettings()
{
    return dynamic_cast<BuildSettings*>(FindManagerInContext(kBuildSettings));
}
