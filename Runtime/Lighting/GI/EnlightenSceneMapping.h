#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "Runtime/CoreServices/Math/Vector4.h"
#include "Runtime/Lighting/GI/SceneDataRange.h"
#include "Runtime/ObjectModel/PPtr.h"
#include "Runtime/SceneGraph/Scenes/Hash128.h"

struct EnlightenRendererInformation
{
    PPtr<Object> renderer;
    Vector4f dynamicLightmapSTInSystem;   // scale (x, y) and offset (z, w) in the system's lightmap
    int32_t systemId = 0;
    Hash128 instanceHash;

    static const char* GetTypeString() { return "EnlightenRendererInformation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(renderer, "renderer");
        transfer.Transfer(dynamicLightmapSTInSystem, "dynamicLightmapSTInSystem", 0x200000u);
        transfer.Transfer(systemId, "systemId");
        transfer.Transfer(instanceHash, "instanceHash");
    }
};

struct EnlightenSystemInformation
{
    uint32_t rendererIndex = 0;
    uint32_t rendererSize = 0;
    int32_t atlasIndex = 0;
    int32_t atlasOffsetX = 0;
    int32_t atlasOffsetY = 0;
    Hash128 inputSystemHash;
    Hash128 radiositySystemHash;

    static const char* GetTypeString() { return "EnlightenSystemInformation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(rendererIndex, "rendererIndex");
        transfer.Transfer(rendererSize, "rendererSize");
        transfer.Transfer(atlasIndex, "atlasIndex");
        transfer.Transfer(atlasOffsetX, "atlasOffsetX");
        transfer.Transfer(atlasOffsetY, "atlasOffsetY");
        transfer.Transfer(inputSystemHash, "inputSystemHash");
        transfer.Transfer(radiositySystemHash, "radiositySystemHash");
    }
};

struct EnlightenSystemAtlasInformation
{
    int32_t atlasSize = 0;
    Hash128 atlasHash;
    int32_t firstSystemId = 0;

    static const char* GetTypeString() { return "EnlightenSystemAtlasInformation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(atlasSize, "atlasSize");
        transfer.Transfer(atlasHash, "atlasHash");
        transfer.Transfer(firstSystemId, "firstSystemId");
    }
};

struct EnlightenTerrainChunksInformation
{
    int32_t firstSystemId = 0;
    int32_t numChunksInX = 0;
    int32_t numChunksInY = 0;

    static const char* GetTypeString() { return "EnlightenTerrainChunksInformation"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstSystemId, "firstSystemId");
        transfer.Transfer(numChunksInX, "numChunksInX");
        transfer.Transfer(numChunksInY, "numChunksInY");
    }
};

class BaseRenderer;

// Ties renderers to real-time GI systems, systems to atlases, and terrain chunk grids to runs of
// systems, for all loaded scenes together. Records refer to one another by index, so appending
// a scene's mapping and cutting one out rewrite the indices behind the changed place; the
// per-scene ranges remember which block of systems came from which scene. Main thread only.
class EnlightenSceneMapping
{
public:
    static const char* GetTypeString() { return "EnlightenSceneMapping"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Stored data from a scene file: any index that points outside its array empties the
    // mapping with an error, so that no lookup follows it. Returns whether it was kept.
    bool ValidateAfterRead();

    void ResetSceneRanges(int32_t sceneHandle);
    int FindSceneRange(int32_t sceneHandle) const { return FindSceneRangeIndex(m_SceneRanges, sceneHandle); }
    void AppendScene(int32_t sceneHandle, const EnlightenSceneMapping& other);
    SceneDataShift RemoveSceneRange(int rangeIndex);
    void RebuildRendererIndex();
    void Clear();

    const EnlightenRendererInformation* GetRendererOfSystem(int systemIndex) const;
    uint32_t GetSystemRendererCount(int systemIndex) const;
    const EnlightenRendererInformation* FindRendererInformation(int rendererInstanceID) const;
    Hash128 GetInputSystemHashOfRenderer(int rendererInstanceID) const;
    void GetRadiositySystemHashes(std::vector<Hash128>& hashes) const;
    int FindSystemIndexByInputHash(const Hash128& hash) const;
    const EnlightenSystemInformation* FindSystemByInputHash(const Hash128& hash) const;
    const EnlightenSystemAtlasInformation* GetSystemAtlas(const EnlightenSystemInformation* system) const;
    const EnlightenSystemAtlasInformation* FindAtlasOfInputSystem(const Hash128& hash) const;
    bool FindTerrainChunksOfRenderer(int rendererInstanceID, int& firstSystemId, int* numChunksInX = nullptr,
                                     int* numChunksInY = nullptr) const;
    bool FindTerrainChunksBySystemHash(const Hash128& hash, int& numChunksInX, int& numChunksInY) const;
    bool GetTerrainChunkScaleOffset(int rendererInstanceID, const Hash128& inputSystemHash, Vector4f& scaleOffset) const;

    int GetSystemCount() const { return int(m_Systems.size()); }
    int GetRendererCount() const { return int(m_Renderers.size()); }
    int GetAtlasCount() const { return int(m_SystemAtlases.size()); }

    std::vector<EnlightenRendererInformation> m_Renderers;
    std::vector<EnlightenSystemInformation> m_Systems;
    std::vector<Hash128> m_Probesets;
    std::vector<EnlightenSystemAtlasInformation> m_SystemAtlases;
    std::vector<EnlightenTerrainChunksInformation> m_TerrainChunks;
    SceneDataRanges m_SceneRanges;

private:
    bool HasValidIndices() const;

    std::vector<std::pair<int32_t, int32_t>> m_RendererIndex;   // (instance ID, record), sorted by ID
};

// Whether a renderer samples its real-time lightmap through separate UVs, and that renderer's
// own real-time lightmap scale-offset. The renderer component answers once it lands.
struct GIRendererQueries
{
    bool (*usesSeparateLightmapUVs)(const BaseRenderer& renderer) = nullptr;
    Vector4f (*dynamicLightmapTilingOffset)(const BaseRenderer& renderer) = nullptr;
};
void SetGIRendererQueries(const GIRendererQueries& queries);

// The renderer's scale-offset inside its system's real-time lightmap.
Vector4f GetDynamicLightmapScaleOffset(const BaseRenderer* renderer, const EnlightenRendererInformation& record);
