/*
 * Keeps one global hash table from texture ID to a native texture value, reached through free
 * functions that share a single pointer. While no table exists, lookups give 0, and registering,
 * unregistering and visiting do nothing. Two IDs are reserved as the table's own slot markers, so
 * the functions that take an ID turn them away first. Nothing here locks.
 */
#include "Runtime/GraphicsDevice/TextureIDMap.h"

#include <sparsehash/dense_hash_map>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"

namespace
{
// Robert Jenkins' 32-bit integer hash: IDs are sequential, so their low bits alone would
// cluster in the open-addressed table.
struct TextureIDHash
{
    size_t operator()(int32_t id) const
    {
        // Mixing in unsigned arithmetic lets the sums and shifts wrap; signed overflow would be
        // undefined.
        uint32_t a = static_cast<uint32_t>(id);
        a = (a + 0x7ed55d16u) + (a << 12);
        a = (a ^ 0xc761c4a2u) ^ (a >> 19);
        a = (a + 0x165667b1u) + (a << 5);
        a = (a + 0xd3a2646cu) ^ (a << 9);
        a = (a + 0xfd7046c5u) + (a << 3);
        a = (a ^ 0xb55a4f09u) ^ (a >> 16);
        return a;
    }
};

using TextureIDMapType = google::dense_hash_map<int32_t, intptr_t, TextureIDHash>;
TextureIDMapType* gTextureIDMap = nullptr;

constexpr int32_t kEmptyTextureID = -1;
constexpr int32_t kDeletedTextureID = -2;
}  // namespace

void CreateTextureIDMap()
{
    if (gTextureIDMap != nullptr)
        return;
    gTextureIDMap = NewLabeled<TextureIDMapType>(kMemRenderer);
    if (gTextureIDMap == nullptr)
        return;
    // dense_hash_map needs its empty key before the first insert and its deleted key before the
    // first erase, so both are set at creation.
    gTextureIDMap->set_empty_key(kEmptyTextureID);
    gTextureIDMap->set_deleted_key(kDeletedTextureID);
}

void DestroyTextureIDMap()
{
    DeleteLabeled(gTextureIDMap, kMemRenderer);
    // With the pointer cleared, CreateTextureIDMap can build a fresh table later.
    gTextureIDMap = nullptr;
}

bool HasTextureIDMap()
{
    return gTextureIDMap != nullptr;
}

void RegisterTextureInIDMap(int32_t textureID, intptr_t nativeTexture)
{
    // The two reserved keys cannot be stored in the table.
    if (gTextureIDMap == nullptr || textureID == kEmptyTextureID || textureID == kDeletedTextureID)
        return;
    (*gTextureIDMap)[textureID] = nativeTexture;
}

void UnregisterTextureFromIDMap(int32_t textureID)
{
    if (gTextureIDMap == nullptr || textureID == kEmptyTextureID || textureID == kDeletedTextureID)
        return;
    gTextureIDMap->erase(textureID);
}

intptr_t FindNativeTexture(int32_t textureID)
{
    if (gTextureIDMap == nullptr || textureID == kEmptyTextureID || textureID == kDeletedTextureID)
        return 0;
    // Indexing with [] would insert an entry for an unknown ID; find leaves the table unchanged.
    auto found = gTextureIDMap->find(textureID);
    return found != gTextureIDMap->end() ? found->second : 0;
}

void ForEachTextureInIDMap(void (*visit)(int32_t textureID, intptr_t nativeTexture, void* context), void* context)
{
    if (gTextureIDMap == nullptr)
        return;
    for (const auto& entry : *gTextureIDMap)
        visit(entry.first, entry.second, context);
}
