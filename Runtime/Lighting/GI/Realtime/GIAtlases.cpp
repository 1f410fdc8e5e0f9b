/*
 * Manages the textures that real-time systems share as atlases: it places a system's output in
 * them, uploads changed slots and frees them. A record is found by atlas hash in the manager's map
 * and counts the systems using it; AcquireAtlasOutput takes a use and stores the record in the
 * system. Slots 0 and 1 receive solver output and slot 2 the static directionality copied from the
 * loaded data. Changed slots are flagged dirty until UploadDirtyAtlases sends them to the device.
 * Textures may be deleted only at a use count of zero, so a record dropped while in use is marked
 * orphaned and outlives the map.
 */
#include "Runtime/Lighting/GI/Realtime/GIAtlases.h"

#include <vector>

#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Strings/HexText.h"
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GI/GITextures.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/AtlasTextures.h"
#include "Runtime/Lighting/GI/Realtime/AtlasedSystem.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/RadiosityData.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/TexturesImages/BuiltinTextures.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
constexpr int32_t kIrradianceTextureKind = 3;
constexpr int32_t kDirectionalityTextureKind = 4;
constexpr int kDirectionalitySlot = 2;

const EnlightenSceneMapping* CurrentSceneMapping()
{
    LightmapSettings* settings = FindLightmapSettings();
    return settings != nullptr ? &settings->GetEnlightenSceneMapping() : nullptr;
}

// Slots hold instance IDs instead of pointers, so the texture is looked up again on each use and
// callers must expect null.
Texture2D* ResolveAtlasSlot(const AtlasTextures& atlas, int slot)
{
    return PPtr<Texture2D>(atlas.texture[slot]).Dereference();
}

Texture2D* EnsureAtlasSlot(AtlasTextures& atlas, int slot, int32_t atlasSize, int32_t kind, const char* name)
{
    // An existing texture is returned as it is, without comparing its size with atlasSize; the
    // size and kind matter only on creation.
    Texture2D* texture = ResolveAtlasSlot(atlas, slot);
    if (texture != nullptr)
        return texture;
    texture = CreateGITexture2D(atlasSize, atlasSize, kind, name);
    // A failed creation stores 0, so the next call for this slot tries again. The dirty flag is
    // set either way, and the upload skips a slot whose texture does not resolve.
    atlas.texture[slot] = texture != nullptr ? texture->GetInstanceID() : 0;
    atlas.dirty[slot] = true;
    return texture;
}

// A record already in the map gains one use. A new one keeps the count it is constructed with, so
// the caller must not add a use of its own in either case.
AtlasTextures* TakeAtlasRecord(EnlightenRuntimeManager& manager, const Hash128& atlasHash)
{
    auto& atlases = manager.GetAtlases();
    auto found = atlases.find(atlasHash);
    if (found != atlases.end())
    {
        found->second->useCount.fetch_add(1);
        return found->second;
    }
    AtlasTextures* record = NewLabeled<AtlasTextures>(kMemGI);
    if (record != nullptr)
        atlases.emplace(atlasHash, record);
    return record;
}

// Each system of the atlas brings its own rectangle of the static directionality.
void CopyDirectionality(EnlightenRuntimeManager& manager, AtlasTextures& atlas,
                        const EnlightenSystemInformation& placement, int32_t atlasSize)
{
    Texture2D* texture = EnsureAtlasSlot(atlas, kDirectionalitySlot, atlasSize, kDirectionalityTextureKind,
                                         "Orvex GI SystemTex Directionality");
    RadiosityData* data = manager.GetDataStore().FindSystemData(placement.radiositySystemHash);
    // The texture is made before the data is checked: a system without a directionality image
    // leaves its rectangle untouched, and the slot still exists for the other systems of the
    // atlas.
    if (texture == nullptr || data == nullptr || data->rgb == nullptr || data->rgb->GetPixels() == nullptr)
        return;
    ImageReference destination;
    if (!texture->GetImageReference(0, 0, destination))
        return;
    const Geo::GeoRGBXTexture& image = *data->rgb;
    // The image reference takes a mutable pointer, hence the cast; the loaded image serves purely
    // as the source of the copy. Its rows are packed at four bytes per texel.
    const ImageReference source =
        MakeImageReference(int32_t(image.GetWidth()), int32_t(image.GetHeight()), int32_t(image.GetWidth()) * 4,
                           kTexFormatRGBA32, const_cast<uint8_t*>(image.GetPixels()));
    BlitImageAt(destination, placement.atlasOffsetX, placement.atlasOffsetY, source);
    atlas.dirty[kDirectionalitySlot] = true;
}

uint8_t* AtlasTexelAddress(Texture2D& texture, const EnlightenSystemInformation& placement, int32_t atlasSize)
{
    // Has to come before the address is taken, so that the solver is pointed at texels belonging
    // to this texture alone.
    texture.UnshareTextureData();
    ImageReference image;
    if (!texture.GetImageReference(0, 0, image) || image.data == nullptr)
        return nullptr;
    const int32_t x = placement.atlasOffsetX;
    const int32_t y = placement.atlasOffsetY;
    if (x < 0 || y < 0 || x >= atlasSize || y >= atlasSize)
        return nullptr;
    // The row is scaled by rowBytes, which may include padding, and the column by the texel size:
    // offset (16, 8) gives 8 * rowBytes + 16 * kTexelBytes. The 64-bit products keep large atlases
    // from overflowing. Only the first texel is checked here; the caller checks the far edges.
    return image.data + int64_t(y) * image.rowBytes + int64_t(x) * AtlasTextures::kTexelBytes;
}

int32_t TextureIDOrBlack(const Texture2D* texture)
{
    return texture != nullptr ? texture->GetTextureID() : GetBuiltinBlackTextureID();
}
}  // namespace

// Refuses while a system still holds a use, because its output address points into these textures.
// On success the slots are reset to 0 and the record itself remains for the caller to free.
bool ReleaseAtlasTextures(AtlasTextures& atlas)
{
    if (atlas.useCount.load() >= 1)
    {
        ErrorString("Attempting to release atlas texture that is in use. Cannot release texture.");
        return false;
    }
    for (int slot = 0; slot < AtlasTextures::kSlotCount; ++slot)
    {
        if (Texture2D* texture = ResolveAtlasSlot(atlas, slot))
            DeleteObject(texture);
        atlas.texture[slot] = 0;
    }
    return true;
}

void FreeAtlasTextures(AtlasTextures* atlas)
{
    DeleteLabeled(atlas, kMemGI);
}

// The exchange lets a single caller through, so two paths that both see the count reach zero
// cannot free the record twice. The pointer must not be used after this call.
void FreeOrphanedAtlasOnce(AtlasTextures* atlas)
{
    if (atlas->freeClaimed.exchange(true))
        return;
    if (ReleaseAtlasTextures(*atlas))
        FreeAtlasTextures(atlas);
}

const EnlightenSystemAtlasInformation* FindAtlasPlacement(const Geo::GeoGuid& systemGuid)
{
    const EnlightenSceneMapping* mapping = CurrentSceneMapping();
    if (mapping == nullptr)
        return nullptr;
    return mapping->GetSystemAtlas(mapping->FindSystemByInputHash(ToHash128(systemGuid)));
}

void* AcquireAtlasOutput(EnlightenRuntimeManager& manager, AtlasedSystem& system, int32_t outputIndex)
{
    system.atlas = nullptr;
    const EnlightenSceneMapping* mapping = CurrentSceneMapping();
    const EnlightenSystemInformation* placement =
        mapping != nullptr ? mapping->FindSystemByInputHash(ToHash128(system.guid)) : nullptr;
    const EnlightenSystemAtlasInformation* atlasInfo =
        placement != nullptr ? mapping->GetSystemAtlas(placement) : nullptr;
    if (atlasInfo == nullptr || atlasInfo->atlasSize <= 0)
        return nullptr;
    AtlasTextures* atlas = TakeAtlasRecord(manager, atlasInfo->atlasHash);
    if (atlas == nullptr)
        return nullptr;
    // Stored before the remaining checks, so the use just taken can be given back through the
    // system even when null is returned below for a missing texture or a rectangle that does not
    // fit.
    system.atlas = atlas;
    // Index 1 selects slot 1, and other indices fall back to slot 0.
    const int slot = outputIndex == 1 ? 1 : 0;
    Texture2D* texture = EnsureAtlasSlot(*atlas, slot, atlasInfo->atlasSize, kIrradianceTextureKind,
                                         "Orvex GI SystemTex RGBM");
    // Tied to output 1, so a system that asks for output 0 alone causes no directionality texture
    // to be made.
    if (outputIndex == 1)
        CopyDirectionality(manager, *atlas, *placement, atlasInfo->atlasSize);
    if (texture == nullptr)
        return nullptr;
    // The solver must stay inside the atlas: a system rectangle that does not fit gets no memory.
    if (int64_t(placement->atlasOffsetX) + system.outputWidth > atlasInfo->atlasSize ||
        int64_t(placement->atlasOffsetY) + system.outputHeight > atlasInfo->atlasSize)
        return nullptr;
    // Reached only when the rectangle ends inside the atlas: with size 256 and offset 192, a width
    // of 64 ends at exactly 256 and passes, while 65 gives null.
    return AtlasTexelAddress(*texture, *placement, atlasInfo->atlasSize);
}

Texture2D* FindSystemTexture(EnlightenRuntimeManager& manager, const Hash128& dataHash, int32_t slot)
{
    if (slot < 0 || slot >= AtlasTextures::kSlotCount)
        return nullptr;
    // The data hash leads to the live object, its GUID to the system, and the system to its atlas
    // record. A system that is loaded but not live therefore has no texture.
    const GILiveObject* live = manager.GetLiveSystems().Find(dataHash);
    if (live == nullptr)
        return nullptr;
    AtlasedSystem* system = manager.FindSystem(live->guid);
    if (system == nullptr || system->atlas == nullptr)
        return nullptr;
    return ResolveAtlasSlot(*system->atlas, slot);
}

void AssignOutputTextures(EnlightenRuntimeManager& manager)
{
    LightmapSettings* settings = FindLightmapSettings();
    if (settings == nullptr)
        return;
    const EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    std::vector<RealtimeAtlasTextureIDs> triples;
    triples.reserve(mapping.m_SystemAtlases.size());
    for (const EnlightenSystemAtlasInformation& atlas : mapping.m_SystemAtlases)
    {
        RealtimeAtlasTextureIDs triple;
        // An atlas with an invalid first system still adds its default triple below, since the
        // position in the list is what ties a triple to its atlas in the mapping.
        if (atlas.firstSystemId >= 0 && size_t(atlas.firstSystemId) < mapping.m_Systems.size())
        {
            // One system is enough to find the textures, because the systems of an atlas share its
            // record.
            const EnlightenSystemInformation& first = mapping.m_Systems[size_t(atlas.firstSystemId)];
            Texture2D* textures[AtlasTextures::kSlotCount];
            for (int slot = 0; slot < AtlasTextures::kSlotCount; ++slot)
                textures[slot] = FindSystemTexture(manager, first.radiositySystemHash, slot);
            // Slot 0 alone is worth a warning; the other slots are replaced by black without a
            // message.
            if (textures[0] == nullptr)
                WarningString(FormatString("GI output for inputsystem: %s (%s) is missing.",
                                           Hash128ToHexString(first.inputSystemHash.bytes).c_str(),
                                           Hash128ToHexString(first.radiositySystemHash.bytes).c_str()));
            for (int slot = 0; slot < AtlasTextures::kSlotCount; ++slot)
                triple.textures[slot] = TextureIDOrBlack(textures[slot]);
        }
        triples.push_back(triple);
    }
    settings->SetRealtimeAtlasTextureIDs(triples.data(), int(triples.size()));
}

bool UploadDirtyAtlases(EnlightenRuntimeManager& manager)
{
    bool anyDirty = false;
    for (auto& entry : manager.GetAtlases())
    {
        AtlasTextures& atlas = *entry.second;
        for (int slot = 0; slot < AtlasTextures::kSlotCount; ++slot)
        {
            if (!atlas.dirty[slot])
                continue;
            // Counts as dirty even when the texture no longer resolves, so the result tells that
            // flags were cleared, not that texels were sent.
            atlas.dirty[slot] = false;
            anyDirty = true;
            if (Texture2D* texture = ResolveAtlasSlot(atlas, slot))
                texture->UploadPixels(true);
        }
    }
    return anyDirty;
}

void ReleaseUnusedAtlases(EnlightenRuntimeManager& manager)
{
    auto& atlases = manager.GetAtlases();
    for (auto it = atlases.begin(); it != atlases.end();)
    {
        if (it->second->useCount.load() != 0)
        {
            ++it;
            continue;
        }
        // The count was just seen to be zero, which is why the result is not looked at. Erasing
        // returns the next entry, so the loop advances only in the branch above.
        ReleaseAtlasTextures(*it->second);
        FreeAtlasTextures(it->second);
        it = atlases.erase(it);
    }
}

void ReleaseAllAtlases(EnlightenRuntimeManager& manager)
{
    auto& atlases = manager.GetAtlases();
    for (auto& entry : atlases)
    {
        AtlasTextures* atlas = entry.second;
        if (ReleaseAtlasTextures(*atlas))
        {
            FreeAtlasTextures(atlas);
            continue;
        }
        // Its systems still point into it: the last of them frees it.
        atlas->orphaned.store(true);
        // The count is read again after the flag is set: the last system may have let go in
        // between, before it could see the flag, and then nobody else would free the record. If
        // both sides notice, the claim inside the call settles who frees it.
        if (atlas->useCount.load() == 0)
            FreeOrphanedAtlasOnce(atlas);
    }
    // Orphaned records leave the map too, so a later request for the same atlas hash makes a new
    // record with new textures.
    atlases.clear();
}
