/*
 * Keeps the tables that turn tag and layer names into numbers and back, plus the ordered list of
 * sorting layers, and moves them to and from serialized data. A read first resets everything to
 * the built-in entries, then registers the stored user tags and layers on top of them, and last
 * makes sure the sorting list holds its default entry and notes where it sits. Registration never
 * replaces an existing entry, so the reset has to come before it. The look-ups only search these
 * tables and answer unknown input with -1, 0 or an empty string.
 */
#include "Runtime/ObjectModel/TagManager.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/ObjectModel/ManagerContext.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"

namespace
{
// Gives look-ups that return a reference something that outlives the call when there is no name to
// return.
const std::string& EmptyTagManagerString()
{
    static const std::string empty;
    return empty;
}

// Field names of the old one-field-per-layer layout; kept alive for the whole run because the
// checked reader holds field names while it reads.
const std::array<std::string, kTagManagerLayerCount>& Version1LayerFieldNames()
{
    static const std::array<std::string, kTagManagerLayerCount> names = [] {
        std::array<std::string, kTagManagerLayerCount> result;
        for (uint32_t i = 0; i < kTagManagerLayerCount; ++i)
            result[i] = i < kFirstUserLayer ? FormatString("Builtin Layer %d", int(i)) : FormatString("User Layer %d", int(i));
        return result;
    }();
    return names;
}
}

TagManager::TagManager(MemoryLabel label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
    , m_TagNumbersByName(LabeledStlAllocator<std::pair<const std::string, uint32_t>>(kMemPermanent))
    , m_TagNamesByNumber(LabeledStlAllocator<std::pair<const uint32_t, std::string>>(kMemPermanent))
    , m_LayerNumbersByName(LabeledStlAllocator<std::pair<const std::string, uint32_t>>(kMemPermanent))
    , m_DefaultSortingLayerIndex(0)
{
}

// The tables are emptied first because the register methods keep what is already there: a second
// call would otherwise log every built-in name as a duplicate and leave old user entries in place.
void TagManager::SetDefaults()
{
    m_TagNumbersByName.clear();
    m_TagNamesByNumber.clear();
    m_LayerNumbersByName.clear();
    for (std::string& name : m_LayerNames)
        name.clear();
    m_SortingLayers.clear();
    m_SortingLayers.push_back(SortingLayerEntry{"Default", 0});
    m_DefaultSortingLayerIndex = 0;

    RegisterTag(kUntaggedTag, "Untagged");
    RegisterTag(kRespawnTag, "Respawn");
    RegisterTag(kFinishTag, "Finish");
    RegisterTag(kEditorOnlyTag, "EditorOnly");
    RegisterTag(kMainCameraTag, "MainCamera");
    RegisterTag(kGameControllerTag, "GameController");
    RegisterTag(kPlayerTag, "Player");

    // Number 3 gets no name here, so its slot stays empty.
    RegisterLayer(0, "Default");
    RegisterLayer(1, "TransparentFX");
    RegisterLayer(2, "Ignore Raycast");
    RegisterLayer(4, "Water");
    RegisterLayer(5, "UI");
}

// The two maps are filled independently, and in each the first entry wins. A user tag named
// "Player" is logged, the name still leads to kPlayerTag, yet the new number also answers
// "Player".
void TagManager::RegisterTag(uint32_t tag, const std::string& name)
{
    if (!m_TagNumbersByName.emplace(name, tag).second && !name.empty())
        PostLogEntry(("Default GameObject Tag: " + name + " already registered").c_str(), 0, "", __LINE__, kLogModeLog,
                     GetInstanceID());
    if (!m_TagNamesByNumber.emplace(tag, name).second)
        PostLogEntry(("Default GameObject Tag for name: " + name + " already registered").c_str(), 0, "", __LINE__,
                     kLogModeLog, GetInstanceID());
}

void TagManager::RegisterLayer(uint32_t layer, const std::string& name)
{
    if (layer >= kTagManagerLayerCount)
        return;
    // Unnamed layers all share the empty key, so only the first of them enters the map; the name
    // check keeps the others from being logged as duplicates.
    if (!m_LayerNumbersByName.emplace(name, layer).second && !name.empty())
        PostLogEntry(("Default GameObject BitMask: " + name + " already registered").c_str(), 0, "", __LINE__,
                     kLogModeLog, GetInstanceID());
    if (!m_LayerNames[layer].empty())
    {
        PostLogEntry(("Default GameObject BitMask for name: " + name + " already registered").c_str(), 0, "", __LINE__,
                     kLogModeLog, GetInstanceID());
        return;
    }
    m_LayerNames[layer] = name;
}

int TagManager::TagFromName(const std::string& name) const
{
    auto found = m_TagNumbersByName.find(name);
    return found == m_TagNumbersByName.end() ? -1 : int(found->second);
}

// An unknown number gives an empty string without an error. The reference points into the table,
// so it must not be kept across SetDefaults or a read, which clear it.
const std::string& TagManager::TagToName(uint32_t tag) const
{
    auto found = m_TagNamesByNumber.find(tag);
    return found == m_TagNamesByNumber.end() ? EmptyTagManagerString() : found->second;
}

const std::string& TagManager::LayerToName(uint32_t layer) const
{
    if (layer >= kTagManagerLayerCount)
    {
        ErrorString("Layer index out of bounds");
        return EmptyTagManagerString();
    }
    return m_LayerNames[layer];
}

// The value is the place in the list relative to the default layer. With IDs 7, 0, 9 the default
// index is 1, so 7 gives -1, 0 gives 0 and 9 gives 1. An unknown ID also gives 0;
// IsSortingLayerUniqueIDValid tells the two apart.
int32_t TagManager::GetSortingLayerValueFromUniqueID(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].uniqueID == uniqueID)
            return int32_t(i) - m_DefaultSortingLayerIndex;
    }
    return 0;
}

bool TagManager::IsSortingLayerUniqueIDValid(uint32_t uniqueID) const
{
    if (uniqueID == 0)
        return true;
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.uniqueID == uniqueID)
            return true;
    }
    return false;
}

void TagManager::EnsureDefaultSortingLayer()
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.uniqueID == 0)
            return;
    }
    // Put in front, the added default gets index 0 and every stored layer a positive value.
    m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{"Default", 0});
}

// Leaves the index as it was when no entry has ID 0, which is why EnsureDefaultSortingLayer runs
// before it.
void TagManager::UpdateDefaultSortingLayerIndex()
{
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].uniqueID == 0)
        {
            m_DefaultSortingLayerIndex = int32_t(i);
            return;
        }
    }
}

template <class TransferFunction>
void TagManager::TransferTags(TransferFunction& transfer)
{
    std::vector<std::string> tags;
    if (transfer.IsWriting())
    {
        // Only the user range is written, since SetDefaults restores the built-in tags. The
        // numbers themselves are not stored: names go out in ascending order and a read counts up
        // from kFirstUserTag, so a gap in the numbering closes after a write and a read.
        for (auto it = m_TagNamesByNumber.lower_bound(kFirstUserTag);
             it != m_TagNamesByNumber.end() && it->first <= kLastUserTag; ++it)
            tags.push_back(it->second);
    }
    transfer.Transfer(tags, "tags", 0x800);
    if (!transfer.IsReading())
        return;
    uint32_t nextTag = kFirstUserTag;
    for (const std::string& name : tags)
    {
        // Empty names take no number, so the tags after them keep consecutive numbers.
        if (!name.empty())
            RegisterTag(nextTag++, name);
    }
}

template <class TransferFunction>
void TagManager::TransferLayers(TransferFunction& transfer)
{
    std::vector<std::string> layers(m_LayerNames.begin(), m_LayerNames.end());
    transfer.Transfer(layers, "layers", 0x800);
    if (!transfer.IsReading())
        return;
    // The built-in layers keep their names whatever the data says; entries past 32 are ignored.
    size_t end = std::min<size_t>(layers.size(), kTagManagerLayerCount);
    // SetDefaults has left the user slots empty, so each stored name finds its slot free. A list
    // shorter than the table leaves the remaining layers unnamed.
    for (size_t j = kFirstUserLayer; j < end; ++j)
        RegisterLayer(uint32_t(j), layers[j]);
}

// Reads the old layout, one string field per layer. The built-in fields are transferred as well,
// but their values are dropped.
template <class TransferFunction>
void TagManager::TransferVersion1Layers(TransferFunction& transfer)
{
    const auto& fieldNames = Version1LayerFieldNames();
    for (uint32_t i = 0; i < kTagManagerLayerCount; ++i)
    {
        std::string name = m_LayerNames[i];
        transfer.Transfer(name, fieldNames[i].c_str());
        if (i >= kFirstUserLayer)
            RegisterLayer(i, name);
    }
}

template <class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    if (transfer.IsRemapPPtrTransfer())
        return;   // no object references
    // Has to follow the remap return above: a remap pass must leave the tables untouched.
    if (transfer.IsReading())
        SetDefaults();
    TransferTags(transfer);
    // Only a read can meet the old layout; a write takes the list form.
    if (transfer.IsReading() && transfer.IsOldVersion(1))
        TransferVersion1Layers(transfer);
    else
        TransferLayers(transfer);
    // The stored list may come without an entry of ID 0 or with it at another place, so the
    // default is checked and its index worked out again after a read.
    transfer.Transfer(m_SortingLayers, "m_SortingLayers");
    if (transfer.IsReading())
    {
        EnsureDefaultSortingLayer();
        UpdateDefaultSortingLayerIndex();
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(TagManager)

TagManager* GetTagManagerPtr()
{
    return static_cast<TagManager*>(GetManagerFromContext(kTagManager));
}

// Dereferences the pointer unchecked, so the manager must already be in the context;
// GetTagManagerPtr suits callers that need to test for it.
TagManager& GetTagManager()
{
    return *GetTagManagerPtr();
}

void RegisterTagManagerClass()
{
    RegisterNativeClass<TagManager>(nullptr, nullptr, nullptr);
}
