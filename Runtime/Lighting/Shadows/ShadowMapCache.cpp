/*
 * Holds one copied shadow map entry per light in a map, hands out pointers into it, and gives the
 * textures back to the pool before forgetting them.
 */
#include "Runtime/Lighting/Shadows/ShadowMapCache.h"

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/TexturesImages/TemporaryRenderTexture.h"

ShadowMapCache* ShadowMapCache::Create()
{
    return NewLabeled<ShadowMapCache>(kMemShadow);
}

void ShadowMapCache::Delete(ShadowMapCache* cache)
{
    if (cache != nullptr)
        DeleteLabeled(cache, kMemShadow);
}

ShadowMapCacheEntry* ShadowMapCache::Find(int32_t lightInstanceID)
{
    auto found = m_Entries.find(lightInstanceID);
    return found != m_Entries.end() ? &found->second : nullptr;
}

void ShadowMapCache::Insert(const ShadowMapCacheEntry& entry, int32_t lightInstanceID)
{
    m_Entries.emplace(lightInstanceID, entry);
}

void ShadowMapCache::ReleaseAll()
{
    if (m_Entries.empty())
        return;
    RenderBufferManager& pool = GetRenderBufferManager();
    for (auto& [lightInstanceID, entry] : m_Entries)
        pool.ReleaseTempBuffer(entry.shadowMap);
    // The pool may hand a returned map out again, so no entry may outlive the release; pointers
    // from Find end here too.
    m_Entries.clear();
}
