/*
 * Turns one system's realtime GI data into a viewable texture, and gives a hash that tells a
 * caller when to make it again. Creation asks for the size first, then takes one of three paths:
 * irradiance and directionality are read back from an atlas, a terrain's other types are assembled
 * chunk by chunk, and a single system's other types are filled directly. The last two paths share
 * one fill function, which reaches the system's record through its data hash. Albedo and emission
 * are plain copies, while input lighting has to wait for the update manager's worker.
 */
#include "Runtime/Lighting/GI/Realtime/GIDebugTextures.h"

#include <cmath>
#include <cstring>

#include "Platform/Enlighten/InputLighting.h"
#include "Platform/Enlighten/RgbmEncoding.h"
#include "Platform/Enlighten/SystemLayout.h"
#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Strings/FormatString.h"
#include "Runtime/CoreServices/Utilities/SpookyHash.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/Lighting/GI/EnlightenSceneMapping.h"
#include "Runtime/Lighting/GI/GITextures.h"
#include "Runtime/Lighting/GI/LightmapSettings.h"
#include "Runtime/Lighting/GI/Realtime/EnlightenRuntimeManager.h"
#include "Runtime/Lighting/GI/Realtime/GIAtlases.h"
#include "Runtime/Lighting/GI/Realtime/GIKey.h"
#include "Runtime/Lighting/GI/Realtime/HLRTManager.h"
#include "Runtime/Lighting/GI/Realtime/RadiosityData.h"
#include "Runtime/TexturesImages/Texture2D.h"

namespace
{
bool AlbedoDebugSize(RadiosityData& data, int32_t textype, int32_t& width, int32_t& height)
{
    if (data.system == nullptr)
        return false;
    // Only the albedo and emission types are sent here, so anything that is not albedo means
    // emission. Both images are given the albedo texture's size.
    const uint8_t* texels = textype == kGIDebugAlbedo ? data.PeekAlbedoTextureData() : data.PeekEmissiveTextureData();
    return texels != nullptr && data.GetAlbedoTextureSize(width, height);
}

// Input sample points laid out in rows of about the square root of their count.
bool InputLightingDebugSize(const RadiosityData& data, int32_t& width, int32_t& height)
{
    const uint32_t points = Enlighten::GetInputSampleCount(data.inputWorkspace);
    if (points < 1)
        return false;
    width = int32_t(std::sqrt(double(points)));
    if (width < 1)
        width = 1;
    // The extra row makes room for the remainder of the division: 10 points give a width of 3 and
    // a height of 10 / 3 + 1 = 4, so 12 texels. A perfect square gets a spare row too: 9 points
    // also give 3 by 4.
    height = int32_t(points / uint32_t(width)) + 1;
    return true;
}
bool FillSurfaceTexels(RadiosityData& data, int32_t textype, ColorRGBA32* destination, size_t count)
{
    int32_t width = 0;
    int32_t height = 0;
    const uint8_t* texels = textype == kGIDebugAlbedo ? data.PeekAlbedoTextureData() : data.PeekEmissiveTextureData();
    // The copy below trusts count for its length, so an image of any other size is refused instead
    // of being cut or read past its end.
    if (texels == nullptr || !data.GetAlbedoTextureSize(width, height) || size_t(width) * size_t(height) != count)
        return false;
    std::memcpy(destination, texels, count * sizeof(ColorRGBA32));
    return true;
}

// The kit copies the points' lighting on its worker; the copy is read once the worker is done.
bool FillInputLightingTexels(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid,
                             const RadiosityData& data, ColorRGBA32* destination, size_t count)
{
    HLRTManager* updateManager = manager.GetUpdateManager();
    if (updateManager == nullptr || data.inputWorkspace == nullptr)
        return false;
    Enlighten::InputLightingBuffer* copy = nullptr;
    Enlighten::CopyInputLightingBufferInfo info;
    info.systemId = systemGuid;
    // The worker stores the new buffer's pointer through this address of a local variable, so the
    // function must not return or read the copy before the wait below has finished.
    info.destination = &copy;
    updateManager->EnqueueCommand(Enlighten::WorkerFunctionParameterCommand<Enlighten::CopyInputLightingBufferInfo>(info));
    updateManager->FlushAndWait();
    // The image usually has more texels than there are points, and those left over stay at zero,
    // alpha included. Written points get alpha 255, so a black point still differs from padding.
    std::memset(destination, 0, count * sizeof(ColorRGBA32));
    const uint32_t points = Enlighten::GetInputSampleCount(data.inputWorkspace);
    // Both limits matter: a terrain chunk is filled into a buffer sized for the terrain's first
    // system, and its own point count can be smaller or larger than that.
    for (uint32_t i = 0; i < points && i < count; ++i)
    {
        float rgb[3] = {0.0f, 0.0f, 0.0f};
        Enlighten::GetInputLightingValue(copy, i, rgb);
        destination[i] = ColorRGBA32(Enlighten::ToUnitByte(rgb[0]), Enlighten::ToUnitByte(rgb[1]), Enlighten::ToUnitByte(rgb[2]), 255);
    }
    // The copy belongs to this function once the worker has made it, so it is freed here after the
    // last read.
    Enlighten::FreeInputLightingBuffer(copy);
    return true;
}

// A terrain's chunks are consecutive systems of the mapping, from firstSystem up to firstSystem +
// chunksX * chunksY - 1.
struct DebugTerrain
{
    int32_t firstSystem = -1;
    int32_t chunksX = 0;
    int32_t chunksY = 0;
};

// The terrain whose first system this is, when any; its chunk grid is checked against the
// mapping's systems, since the mapping comes from stored scene data.
bool FindDebugTerrain(const EnlightenSceneMapping& mapping, int systemIndex, DebugTerrain& terrain)
{
    for (const EnlightenTerrainChunksInformation& chunks : mapping.m_TerrainChunks)
    {
        if (chunks.firstSystemId != systemIndex)
            continue;
        // The product is taken in 64 bits so that large stored counts cannot overflow. Each count
        // is also tested by itself, since -2 by -3 would give a plausible 6. With first system 5
        // and 2 by 3 chunks, the mapping needs at least 11 systems.
        const int64_t cells = int64_t(chunks.numChunksInX) * int64_t(chunks.numChunksInY);
        if (chunks.numChunksInX <= 0 || chunks.numChunksInY <= 0 ||
            int64_t(systemIndex) + cells > int64_t(mapping.m_Systems.size()))
            return false;
        terrain = {chunks.firstSystemId, chunks.numChunksInX, chunks.numChunksInY};
        return true;
    }
    return false;
}

bool ReadAtlasRectangle(Texture2D& atlas, const EnlightenSystemInformation& system, int32_t width, int32_t height,
                        dynamic_array<ColorRGBA32>& texels)
{
    // The atlas is read as float colours at mip 0, from the system's offset, and then reduced to
    // bytes. For a terrain the rectangle starts at the first chunk's offset and spans the whole
    // grid.
    dynamic_array<ColorRGBA> colours(kMemTempAlloc);
    colours.resize(size_t(width) * size_t(height));
    if (!atlas.GetPixels(system.atlasOffsetX, system.atlasOffsetY, width, height, 0, colours.data(), 0))
        return false;
    texels.resize(colours.size());
    for (size_t i = 0; i < colours.size(); ++i)
        texels[i] = ColorRGBA32(Enlighten::ToUnitByte(colours[i].r), Enlighten::ToUnitByte(colours[i].g), Enlighten::ToUnitByte(colours[i].b),
                                Enlighten::ToUnitByte(colours[i].a));
    return true;
}

// Each chunk's texels at the chunk's place in the terrain: its column and row are its offset over
// its scale.
bool FillTerrainTexels(EnlightenRuntimeManager& manager, const EnlightenSceneMapping& mapping,
                       const DebugTerrain& terrain, int32_t textype, int32_t width, int32_t height,
                       dynamic_array<ColorRGBA32>& texels)
{
    // The width and height passed in are those of one chunk; the destination's rows are as long as
    // all chunk columns together.
    const int32_t totalWidth = terrain.chunksX * width;
    texels.resize(size_t(totalWidth) * size_t(terrain.chunksY * height));
    const EnlightenRendererInformation* renderer = mapping.GetRendererOfSystem(terrain.firstSystem);
    dynamic_array<ColorRGBA32> chunk(kMemTempAlloc);
    chunk.resize(size_t(width) * size_t(height));
    for (int32_t i = 0; i < terrain.chunksX * terrain.chunksY; ++i)
    {
        const EnlightenSystemInformation& system = mapping.m_Systems[size_t(terrain.firstSystem + i)];
        // The scratch buffer has the first chunk's size, so for albedo and emission a chunk of
        // another size fails the count test and the whole image is given up.
        if (!FillGIDebugTexels(manager, ToGeoGuid(system.inputSystemHash), textype, chunk.data(), chunk.size()))
            return false;
        Vector4f scaleOffset(1.0f, 1.0f, 0.0f, 0.0f);
        if (renderer == nullptr ||
            !mapping.GetTerrainChunkScaleOffset(renderer->renderer.GetInstanceID(), system.inputSystemHash, scaleOffset))
            return false;
        // A scale of 0.25 with an offset of 0.5 gives column 2. Rounding is needed because the
        // float quotient may land just below the whole number, which truncation would turn into
        // the column before.
        const int32_t column = int32_t(std::lround(scaleOffset.z / scaleOffset.x));
        const int32_t row = int32_t(std::lround(scaleOffset.w / scaleOffset.y));
        // The column and row come from stored data and decide where the copy writes, so a place
        // outside the grid ends the fill before anything is written there.
        if (column < 0 || column >= terrain.chunksX || row < 0 || row >= terrain.chunksY)
            return false;
        // Chunk rows are not contiguous in the terrain image, so they are copied one at a time.
        // With 4 by 4 chunks in 3 columns, row 2 of the chunk at column 1, row 1 starts at (1 * 4
        // + 2) * 12 + 4 = 76.
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(&texels[size_t(row * height + y) * size_t(totalWidth) + size_t(column * width)],
                        &chunk[size_t(y) * size_t(width)], size_t(width) * sizeof(ColorRGBA32));
    }
    return true;
}
}  // namespace

bool FillGIDebugTexels(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t textype,
                       ColorRGBA32* destination, size_t count)
{
    // Records are stored by data hash and not by system id, so the id is translated first.
    const Hash128 dataHash = manager.FindDataHash(systemGuid);
    RadiosityData* data = manager.GetDataStore().FindSystemData(dataHash);
    if (data == nullptr || destination == nullptr)
        return false;
    switch (textype)
    {
        case kGIDebugAlbedo:
        case kGIDebugEmission:
            return FillSurfaceTexels(*data, textype, destination, count);
        case kGIDebugInputLighting:
            return FillInputLightingTexels(manager, systemGuid, *data, destination, count);
        // Irradiance and directionality end here as well: their texels live in the atlases, which
        // CreateGIDebugTexture reads itself.
        default:
            return false;
    }
}

Texture2D* CreateGIDebugTexture(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t textype)
{
    int32_t width = 0;
    int32_t height = 0;
    LightmapSettings* settings = FindLightmapSettings();
    // The size query also rejects unknown types and systems without a record, so the steps below
    // start from a known size.
    if (textype == kGIDebugNone || settings == nullptr ||
        !GetGIDebugTextureSize(manager, systemGuid, textype, width, height))
        return nullptr;
    const EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    const int systemIndex = mapping.FindSystemIndexByInputHash(ToHash128(systemGuid));
    if (systemIndex < 0)
        return nullptr;
    const EnlightenSystemInformation& system = mapping.m_Systems[size_t(systemIndex)];
    DebugTerrain terrain;
    const bool isTerrain = FindDebugTerrain(mapping, systemIndex, terrain);
    dynamic_array<ColorRGBA32> texels(kMemTempAlloc);
    if (textype == kGIDebugIrradiance || textype == kGIDebugDirectionality)
    {
        Texture2D* atlas =
            FindSystemTexture(manager, system.radiositySystemHash, textype == kGIDebugIrradiance ? 0 : 1);
        if (atlas == nullptr)
            return nullptr;
        // Neighbouring chunks share their edge texels.
        if (isTerrain)
        {
            // Four chunks of 33 texels give 4 * 32 + 1 = 129, not 132, because each shared edge is
            // counted once.
            width = terrain.chunksX * (width - 1) + 1;
            height = terrain.chunksY * (height - 1) + 1;
        }
        if (!ReadAtlasRectangle(*atlas, system, width, height, texels))
            return nullptr;
    }
    else if (isTerrain)
    {
        // The fill takes the size of one chunk, so width and height are scaled up to the whole
        // terrain only after it. These types keep every chunk's full width, with no shared edge.
        if (!FillTerrainTexels(manager, mapping, terrain, textype, width, height, texels))
            return nullptr;
        width *= terrain.chunksX;
        height *= terrain.chunksY;
    }
    else
    {
        texels.resize(size_t(width) * size_t(height));
        if (!FillGIDebugTexels(manager, systemGuid, textype, texels.data(), texels.size()))
            return nullptr;
    }
    Texture2D* texture = CreateGITexture2D(width, height, textype,
                                           FormatString("Orvex GI textype:%d (%dx%d)", textype, width, height).c_str());
    if (texture == nullptr)
        return nullptr;
    if (texels.size() == size_t(width) * size_t(height))
        texture->SetPixels32(0, texels.data(), int32_t(texels.size()));
    texture->UploadPixels(true);
    return texture;
}

bool GetGIDebugTextureSize(EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t textype,
                           int32_t& width, int32_t& height)
{
    RadiosityData* data = manager.GetDataStore().FindSystemData(manager.FindDataHash(systemGuid));
    if (data == nullptr)
        return false;
    switch (textype)
    {
        case kGIDebugAlbedo:
        case kGIDebugEmission:
            return AlbedoDebugSize(*data, textype, width, height);
        case kGIDebugNone:
        case kGIDebugIrradiance:
        case kGIDebugDirectionality:
            // This is the output size of the one system; a terrain's grid is applied by
            // CreateGIDebugTexture.
            return Enlighten::GetOutputSize(data->system, width, height);
        case kGIDebugInputLighting:
            return InputLightingDebugSize(*data, width, height);
        default:
            return false;
    }
}

Hash128 GetGIDebugTextureHash(const EnlightenRuntimeManager& manager, const Geo::GeoGuid& systemGuid, int32_t textype)
{
    uint64_t seeds[2];
    // The id's 16 bytes seed the hash, and each later call takes the previous result as its seeds,
    // so id, type and counter all affect the final value.
    std::memcpy(seeds, &systemGuid, sizeof(seeds));
    SpookyHash::Hash128(&textype, sizeof(textype), &seeds[0], &seeds[1]);
    int32_t counter = 0;
    bool counted = true;
    // The counters belong to the manager, not to a system, so one update changes the hash of every
    // system for the types it covers. A type without a counter keeps a constant hash for each
    // system.
    if (textype == kGIDebugAlbedo || textype == kGIDebugEmission)
        counter = manager.GetAlbedoUpdateCount();
    else if (textype == kGIDebugIrradiance || textype == kGIDebugDirectionality || textype == kGIDebugInputLighting)
        counter = manager.GetOutputUpdateCount();
    else
        counted = false;
    if (counted)
        SpookyHash::Hash128(&counter, sizeof(counter), &seeds[0], &seeds[1]);
    Hash128 result;
    std::memcpy(result.bytes, seeds, sizeof(seeds));
    return result;
}
