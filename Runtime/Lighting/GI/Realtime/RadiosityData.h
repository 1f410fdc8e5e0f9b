#pragma once

#include <cstdint>

#include "Platform/Enlighten/EnlightenObjects.h"

namespace Geo
{
class GeoRGBXTexture;
}
struct GIDataBuffer;

// The precomputed data of one GI system and the albedo resources made from it. Kit objects and
// buffers belong to the kit's allocator, the emission image to the "GI" label; the record frees
// everything it holds when destroyed.
class RadiosityData
{
public:
    RadiosityData() = default;
    ~RadiosityData();
    RadiosityData(const RadiosityData&) = delete;
    RadiosityData& operator=(const RadiosityData&) = delete;

    Enlighten::InputWorkspace* inputWorkspace = nullptr;
    Enlighten::VisibilityData* visibilityData = nullptr;
    Enlighten::RadSystemCore* system = nullptr;
    Enlighten::ClusterAlbedoWorkspaceMaterialData* materialData = nullptr;
    Geo::GeoRGBXTexture* rgb = nullptr;
    GIDataBuffer* ecm = nullptr;

    // Each creates all five albedo resources on first use; null while the input workspace, the
    // system core or the material data is missing, or when one cannot be made.
    uint8_t* GetAlbedoTextureData();
    uint8_t* GetEmissiveTextureData();
    void* GetAlbedoBuffer();
    void* GetEmissiveBuffer();
    void* GetDynamicMaterialWorkspace();
    // The texture data as made so far; these create nothing.
    uint8_t* PeekAlbedoTextureData() const { return m_AlbedoTextureData; }
    uint8_t* PeekEmissiveTextureData() const { return m_EmissiveTextureData; }
    // False when there is no system core.
    bool GetAlbedoTextureSize(int32_t& width, int32_t& height) const;

private:
    // A failed attempt leaves nothing behind, so the next use tries again.
    bool CreateAlbedoResources();
    bool AllAlbedoResourcesMade() const;
    void FreeAlbedoResources();

    uint8_t* m_AlbedoTextureData = nullptr;
    uint8_t* m_EmissiveTextureData = nullptr;
    void* m_DynamicMaterialWorkspace = nullptr;
    void* m_AlbedoBuffer = nullptr;
    void* m_EmissiveBuffer = nullptr;
};

// A kit RGBX texture in the kit's allocator, and its release (null is ignored).
Geo::GeoRGBXTexture* CreateGeoTexture();
void ReleaseGeoTexture(Geo::GeoRGBXTexture* texture);
