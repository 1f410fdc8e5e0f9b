/*
 * Lets solver systems write their outputs straight into shared atlas memory. Creating an output
 * acquires texels in the atlas and wraps them in a texture with an updater; once the solver has
 * filled it, the output is committed and its atlas slot marked dirty for upload. Each live output
 * holds one use of the atlas, given back when that output is released or replaced.
 */
#include "Runtime/Lighting/GI/Realtime/AtlasedSystem.h"

#include <new>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GI/Realtime/AtlasTextures.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/GIAtlases.h"
#include "Runtime/Lighting/GI/Realtime/OrvexGPUTexture.h"

namespace
{
// Output 1 has its own slot and every other index falls to slot 0, so slot 2 never comes from
// here.
int AtlasSlotOfOutput(int outputIndex)
{
    return outputIndex == 1 ? 1 : 0;
}
}  // namespace

AtlasedSystem::AtlasedSystem(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t width,
                             int32_t height)
    : m_Manager(manager)
{
    guid = systemGuid;
    outputWidth = width;
    outputHeight = height;
    for (bool& updated : outputUpdated)
        updated = false;
}

AtlasedSystem::~AtlasedSystem()
{
    for (int i = 0; i < kOutputCount; ++i)
        ReleaseOutput(i);
}

void AtlasedSystem::ReleaseOutput(int outputIndex)
{
    // fetch_sub returns the count before the subtraction, so 1 means this was the last use.
    // Clearing the pointer after the free keeps the destructor's loop from touching the record for
    // the remaining outputs.
    if (atlas != nullptr && outputs[outputIndex] != nullptr)
    {
        // The last use of a record the manager already let go of frees it.
        if (atlas->useCount.fetch_sub(1) == 1 && atlas->orphaned.load())
        {
            FreeOrphanedAtlasOnce(atlas);
            atlas = nullptr;
        }
    }
    outputUpdated[outputIndex] = false;
    if (outputs[outputIndex] != nullptr)
        outputs[outputIndex]->Release();
    outputs[outputIndex] = nullptr;
}

void AtlasedSystem::Release()
{
    // The object lives in memory from CreateAtlasedSystem, so it is destroyed in place and handed
    // back to the same allocator; plain delete would not match.
    this->~AtlasedSystem();
    Geo::AnsiAllocator::Free(this);
}

Enlighten::IGpuTexture* AtlasedSystem::CreateOutputTexture(Enlighten::IGpuTextureAllocator*, int32_t outputIndex,
                                                           int32_t format)
{
    if (outputIndex < 0 || outputIndex >= kOutputCount)
        return nullptr;
    // An output made again gives back the use of the one it replaces first.
    if (outputs[outputIndex] != nullptr)
        ReleaseOutput(outputIndex);
    const EnlightenSystemAtlasInformation* placement = FindAtlasPlacement(guid);
    // The pitch spans a whole atlas row, not the system's width: an atlas 512 texels wide gives
    // 512 * 4 = 2048 bytes.
    const int32_t pitch = placement != nullptr ? placement->atlasSize * AtlasTextures::kTexelBytes : 0;
    void* texels = AcquireAtlasOutput(m_Manager, *this, outputIndex);
    OrvexGPUTextureUpdater* updater = CreateOrvexGPUTextureUpdater(
        format, texels != nullptr ? pitch : 0, texels, outputWidth, outputHeight, GetEffectiveColorSpace(),
        OrvexGPUTextureUpdater::kFormat, outputIndex);
    // Without a texture nothing else releases the updater, so it is released here.
    OrvexGPUTexture* texture = CreateOrvexGPUTexture(updater);
    if (texture == nullptr && updater != nullptr)
        updater->Release();
    // Only an output texture holds a use of the atlas.
    if (texture == nullptr && atlas != nullptr)
        atlas->useCount.fetch_sub(1);
    outputs[outputIndex] = texture;
    return texture;
}

void AtlasedSystem::OnOutputsUpdated()
{
    for (int i = 0; i < kOutputCount; ++i)
    {
        if (!outputUpdated[i])
            continue;
        if (outputs[i] != nullptr && outputs[i]->GetTextureUpdater() != nullptr)
            outputs[i]->GetTextureUpdater()->Commit();
        // Clearing the flag makes each solved result commit once.
        outputUpdated[i] = false;
        if (atlas != nullptr)
            atlas->dirty[AtlasSlotOfOutput(i)] = true;
    }
}

AtlasedSystem* CreateAtlasedSystem(EnlightenRuntimeManager& manager, const Geo::GeoGuid& guid, int32_t width,
                                   int32_t height)
{
    void* memory = Geo::AnsiAllocator::Allocate(sizeof(AtlasedSystem), "AtlasedSystem");
    return memory != nullptr ? new (memory) AtlasedSystem(manager, guid, width, height) : nullptr;
}
