/*
 * Keeps one ordered map on the heap behind a file-local pointer, which doubles as the sign that
 * the map exists. Each operation takes the lock before it reads the pointer, so a look-up racing
 * with Destroy meets either the whole map or null.
 */
#include "Runtime/TexturesImages/TextureIdMap.h"

#include <map>
#include <mutex>
#include <shared_mutex>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Memory/FixedLabelStlAllocator.h"

namespace
{
using TextureMap = std::map<TextureID, Texture*, std::less<TextureID>,
                            FixedLabelStlAllocator<std::pair<const TextureID, Texture*>, kMemTexture>>;

std::shared_mutex gMapLock;
TextureMap* gMap = nullptr;
}  // namespace

void TextureIdMap::Create()
{
    std::unique_lock lock(gMapLock);
    // A repeated Create keeps the present map with its entries instead of leaking it.
    if (gMap == nullptr)
        gMap = NewLabeled<TextureMap>(kMemTexture);
}

void TextureIdMap::Destroy()
{
    std::unique_lock lock(gMapLock);
    DeleteLabeled(gMap, kMemTexture);
    // With null here, later calls do nothing, and Create can build a new map.
    gMap = nullptr;
}

void TextureIdMap::Register(TextureID textureID, Texture* texture)
{
    std::unique_lock lock(gMapLock);
    if (gMap != nullptr)
        gMap->emplace(textureID, texture);
}

bool TextureIdMap::Unregister(TextureID textureID)
{
    std::unique_lock lock(gMapLock);
    return gMap != nullptr && gMap->erase(textureID) != 0;
}

Texture* TextureIdMap::Find(TextureID textureID)
{
    std::shared_lock lock(gMapLock);
    if (gMap == nullptr)
        return nullptr;
    const auto found = gMap->find(textureID);
    return found != gMap->end() ? found->second : nullptr;
}
