#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Runtime/ObjectModel/GameManager.h"
#include "Runtime/ObjectModel/Serialize/LabeledStlAllocator.h"
#include "Runtime/ObjectModel/Serialize/TransferBase.h"

// One sorting layer: renderers and canvases store the unique ID; the order of the entries gives
// the sorting value.
struct SortingLayerEntry
{
    std::string name;
    uint32_t uniqueID = 0;

    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name", kMetaFlagAlignBytes);
        transfer.Transfer(uniqueID, "uniqueID", kMetaFlagAlignBytes);
    }
};

constexpr uint32_t kFirstUserTag = 20000;
constexpr uint32_t kLastUserTag = 30000;
constexpr uint32_t kFirstUserLayer = 8;
constexpr uint32_t kTagManagerLayerCount = 32;

constexpr uint32_t kUntaggedTag = 0;
constexpr uint32_t kRespawnTag = 1;
constexpr uint32_t kFinishTag = 2;
constexpr uint32_t kEditorOnlyTag = 3;
constexpr uint32_t kMainCameraTag = 5;
constexpr uint32_t kPlayerTag = 6;
constexpr uint32_t kGameControllerTag = 7;

// Names the tags, layers and sorting layers of the game.
class TagManager : public GlobalGameManager
{
    ORVEX_DECLARE_OBJECT_CLASS(TagManager, GlobalGameManager, 78)
public:
    TagManager(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override { SetDefaults(); }
    void SetDefaults();

    void RegisterTag(uint32_t tag, const std::string& name);
    void RegisterLayer(uint32_t layer, const std::string& name);

    // -1 when the name is not a tag.
    int TagFromName(const std::string& name) const;
    // Empty when the number has no tag.
    const std::string& TagToName(uint32_t tag) const;
    // Empty (and logged) for a layer of 32 or more.
    const std::string& LayerToName(uint32_t layer) const;

    int32_t GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const;
    bool IsSortingLayerUniqueIDValid(uint32_t uniqueID) const;
    void EnsureDefaultSortingLayer();

    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int32_t GetDefaultSortingLayerIndex() const { return m_DefaultSortingLayerIndex; }

private:
    template <class Key, class Value>
    using LabeledMap = std::map<Key, Value, std::less<Key>, LabeledStlAllocator<std::pair<const Key, Value>>>;

    template <class TransferFunction>
    void TransferTags(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferLayers(TransferFunction& transfer);
    template <class TransferFunction>
    void TransferVersion1Layers(TransferFunction& transfer);
    void UpdateDefaultSortingLayerIndex();

    LabeledMap<std::string, uint32_t> m_TagNumbersByName;
    LabeledMap<uint32_t, std::string> m_TagNamesByNumber;
    LabeledMap<std::string, uint32_t> m_LayerNumbersByName;
    std::array<std::string, kTagManagerLayerCount> m_LayerNames;
    std::vector<SortingLayerEntry> m_SortingLayers;
    int32_t m_DefaultSortingLayerIndex;
};

// The tag manager of the manager context, or null before the global managers are loaded.
TagManager* GetTagManagerPtr();
TagManager& GetTagManager();

// Binds the class to its registry row.
void RegisterTagManagerClass();
