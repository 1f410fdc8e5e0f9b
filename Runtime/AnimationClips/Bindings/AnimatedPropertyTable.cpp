/*
 * Walks the type tree generated from a live component, keeps the nodes that hold a float or
 * boolean at a usable byte offset, and packs them into one allocation sorted by path hash. The
 * sort in NewPropertyTable is what makes the binary search in Find valid, so entries must keep
 * their order afterwards. Header and entries share one block, so a single free releases the table.
 */
#include "Runtime/AnimationClips/Bindings/AnimatedPropertyTable.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/AnimationStateMachines/Values/AnimationNameHash.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/ObjectModel/SerializedObjectRoot.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"

namespace
{
constexpr uint32_t kNotAnimatableMetaFlag = 0x00800000;
constexpr uint32_t kBooleanByteMetaFlag = 0x00000100;
constexpr uint32_t kManagedOffsetBit = 0x80000000u;

int32_t AnimatedValueKind(const TypeTreeIterator& node)
{
    const TypeTreeNode& stored = node.GetNode();
    if (stored.m_MetaFlag & kNotAnimatableMetaFlag)
        return 0;
    const char* type = node.GetType();
    if (std::strcmp(type, "float") == 0)
        return kFloatFieldKind;
    if (std::strcmp(type, "bool") == 0)
        return kBooleanFieldKind;
    // A byte counts as a boolean only when its node carries the flag; an unflagged UInt8 yields 0
    // and gets no entry.
    if (std::strcmp(type, "UInt8") == 0 && (stored.m_MetaFlag & kBooleanByteMetaFlag))
        return kBooleanFieldKind;
    return 0;
}

void CollectNativeEntries(const TypeTreeIterator& parent, uint32_t parentRegister,
                          std::vector<AnimatedPropertyEntry>& entries)
{
    for (TypeTreeIterator child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling())
    {
        // Each level extends the parent's running register, so a field y inside m_X gets the hash
        // of "m_X.y" without rehashing the prefix.
        const uint32_t pathRegister = kinetra::animation::AppendPathHash(parentRegister, child.GetName(), '.');
        const int32_t offset = child.GetByteOffset();
        const int32_t kind = AnimatedValueKind(child);
        // Offsets of -1 or with the top bit set are dropped, because binding adds the offset
        // straight to the component's address.
        if (offset != -1 && (uint32_t(offset) & kManagedOffsetBit) == 0 && kind != 0)
            entries.push_back({kinetra::animation::PathHashFromRegister(pathRegister), uint32_t(offset), kind, -1});
        // Descends even when the node itself was rejected, so fields nested in a struct are still
        // found.
        CollectNativeEntries(child, pathRegister, entries);
    }
}

AnimatedPropertyTable* NewPropertyTable(void* managedClass, int32_t classID, std::vector<AnimatedPropertyEntry>& entries)
{
    std::sort(entries.begin(), entries.end(),
              [](const AnimatedPropertyEntry& a, const AnimatedPropertyEntry& b) { return a.nameHash < b.nameHash; });
    // Sized from the start of the trailing array, with room for one entry even when there are
    // none. On a 64-bit build three entries take 16 + 48 = 64 bytes.
    const size_t size = offsetof(AnimatedPropertyTable, entries) + sizeof(AnimatedPropertyEntry) * std::max<size_t>(entries.size(), 1);
    auto* table = static_cast<AnimatedPropertyTable*>(ORVEX_MALLOC_ALIGNED(kMemAnimation, size, 16));
    if (table == nullptr)
        return nullptr;
    table->managedClass = managedClass;
    table->classID = classID;
    table->count = uint32_t(entries.size());
    if (!entries.empty())
        std::memcpy(table->entries, entries.data(), sizeof(AnimatedPropertyEntry) * entries.size());
    return table;
}
}  // namespace

const AnimatedPropertyEntry* AnimatedPropertyTable::Find(uint32_t nameHash) const
{
    const AnimatedPropertyEntry* end = entries + count;
    // Lands on the first hash that is not smaller, which may be another field's or the end. With
    // hashes 10, 20 and 30, a search for 15 lands on 20 and returns null.
    const AnimatedPropertyEntry* found = std::lower_bound(
        entries, end, nameHash, [](const AnimatedPropertyEntry& entry, uint32_t hash) { return entry.nameHash < hash; });
    return found != end && found->nameHash == nameHash ? found : nullptr;
}

AnimatedPropertyTable* BuildNativePropertyTable(Object& component)
{
    TypeTree tree(kMemTypeTree);
    GenerateObjectTypeTree(component, tree, 0);
    std::vector<AnimatedPropertyEntry> entries;
    CollectNativeEntries(tree.Root(), kinetra::animation::kEmptyPathRegister, entries);
    return NewPropertyTable(nullptr, component.GetClassID(), entries);
}

void DestroyPropertyTable(AnimatedPropertyTable* table)
{
    FreeLabeled(table, kMemAnimation);
}
