/*
 * Owns the precomputed objects of one system and five zeroed buffers sized from them. The getters
 * that create go through CreateAlbedoResources, which makes all five together or leaves none, so
 * one non-null result means the other four exist too. The destructor releases the precomputed
 * objects and then the buffers.
 */
#include "Runtime/Lighting/GI/Realtime/RadiosityData.h"

#include <cstring>
#include <new>

#include "Platform/Enlighten/GeoAllocator.h"
#include "Platform/Enlighten/GeoRGBXTexture.h"
#include "Platform/Enlighten/SystemLayout.h"
#include "Runtime/Lighting/GI/GIDataBuffer.h"

namespace
{
// A failed allocation skips the clearing and comes back as null, which the caller has to test.
void* AllocateZeroed(size_t size, const char* description)
{
    void* block = Geo::AnsiAllocator::Allocate(size, description);
    if (block != nullptr)
        std::memset(block, 0, size);
    return block;
}

// Taking the pointer by reference lets the call clear the member itself, so AllAlbedoResourcesMade
// sees the block as gone and a second call does not free it again.
template <class T>
void FreeKitBlock(T*& block)
{
    Geo::AnsiAllocator::Free(block);
    block = nullptr;
}
}  // namespace

Geo::GeoRGBXTexture* CreateGeoTexture()
{
    void* memory = Geo::AnsiAllocator::Allocate(sizeof(Geo::GeoRGBXTexture), "GeoRGBXTexture");
    return memory != nullptr ? new (memory) Geo::GeoRGBXTexture() : nullptr;
}

void ReleaseGeoTexture(Geo::GeoRGBXTexture* texture)
{
    if (texture == nullptr)
        return;
    texture->~GeoRGBXTexture();
    Geo::AnsiAllocator::Free(texture);
}

RadiosityData::~RadiosityData()
{
    Enlighten::DestroyPrecomputedObject(inputWorkspace);
    Enlighten::DestroyVisibilityData(visibilityData);
    Enlighten::DestroyPrecomputedObject(system);
    Enlighten::DestroyPrecomputedObject(materialData);
    ReleaseGeoTexture(rgb);
    GIDataBuffer::Destroy(ecm);
    FreeAlbedoResources();
}

void RadiosityData::FreeAlbedoResources()
{
    FreeKitBlock(m_DynamicMaterialWorkspace);
    FreeKitBlock(m_AlbedoBuffer);
    FreeKitBlock(m_EmissiveBuffer);
    FreeKitBlock(m_AlbedoTextureData);
    FreeKitBlock(m_EmissiveTextureData);
}

bool RadiosityData::GetAlbedoTextureSize(int32_t& width, int32_t& height) const
{
    return Enlighten::GetAlbedoTextureSize(system, width, height);
}

bool RadiosityData::CreateAlbedoResources()
{
    // Once all five exist, the precomputed objects are not looked at again, so the buffers keep
    // the sizes taken from the objects present at first use.
    if (AllAlbedoResourcesMade())
        return true;
    if (materialData == nullptr || system == nullptr || inputWorkspace == nullptr)
        return false;
    FreeAlbedoResources();
    m_DynamicMaterialWorkspace =
        AllocateZeroed(Enlighten::CalcDynamicMaterialWorkspaceSize(materialData), "dynamicMaterialWorkspace");
    m_AlbedoBuffer = AllocateZeroed(Enlighten::CalcAlbedoBufferSize(inputWorkspace), "albedoBuffer");
    m_EmissiveBuffer = AllocateZeroed(Enlighten::CalcEmissiveBufferSize(inputWorkspace), "emissiveBuffer");
    int32_t width = 0;
    int32_t height = 0;
    GetAlbedoTextureSize(width, height);
    // Each texel takes 4 bytes, so 64 by 32 texels need 8192 bytes. Both factors are widened
    // first, which keeps the product out of 32-bit signed arithmetic.
    const size_t textureBytes = size_t(width) * size_t(height) * 4;
    m_AlbedoTextureData = static_cast<uint8_t*>(AllocateZeroed(textureBytes, "albedoTextureData"));
    m_EmissiveTextureData = static_cast<uint8_t*>(AllocateZeroed(textureBytes, "emissiveTextureData"));
    if (AllAlbedoResourcesMade())
        return true;
    // One missing buffer voids the whole set. Freeing the others returns every member to null, so
    // the getters do not hand out part of a set.
    FreeAlbedoResources();
    return false;
}

bool RadiosityData::AllAlbedoResourcesMade() const
{
    return m_DynamicMaterialWorkspace != nullptr && m_AlbedoBuffer != nullptr && m_EmissiveBuffer != nullptr &&
           m_AlbedoTextureData != nullptr && m_EmissiveTextureData != nullptr;
}

// The returned memory still belongs to the record. A complete set is freed only by the destructor,
// so the pointer stays valid until then and the caller must not free it.
uint8_t* RadiosityData::GetAlbedoTextureData()
{
    return CreateAlbedoResources() ? m_AlbedoTextureData : nullptr;
}

uint8_t* RadiosityData::GetEmissiveTextureData()
{
    return CreateAlbedoResources() ? m_EmissiveTextureData : nullptr;
}

void* RadiosityData::GetAlbedoBuffer()
{
    return CreateAlbedoResources() ? m_AlbedoBuffer : nullptr;
}

void* RadiosityData::GetEmissiveBuffer()
{
    return CreateAlbedoResources() ? m_EmissiveBuffer : nullptr;
}

void* RadiosityData::GetDynamicMaterialWorkspace()
{
    return CreateAlbedoResources() ? m_DynamicMaterialWorkspace : nullptr;
}
