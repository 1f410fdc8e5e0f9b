/*
 * Creates and destroys the texture and updater pair in the kit's allocator. The updater is made
 * first and handed to the texture, whose Release then frees both, so an updater that has been
 * handed over must not be released separately.
 */
#include "Runtime/Lighting/GI/Realtime/OrvexGPUTexture.h"

#include <new>

#include "Platform/Enlighten/GeoAllocator.h"

OrvexGPUTextureUpdater::OrvexGPUTextureUpdater(int32_t outputType, int32_t pitch, void* texels, int32_t width,
                                               int32_t height, int32_t colorSpace, int32_t format, int32_t slotIndex)
    : m_OutputType(outputType),
      m_Pitch(pitch),
      m_Width(width),
      m_Height(height),
      m_Texels(texels),
      m_ColorSpace(colorSpace),
      m_Format(format),
      m_SlotIndex(slotIndex)
{
}

void OrvexGPUTextureUpdater::Release()
{
    // The destructor is private, which keeps callers from using delete on memory that came from
    // the kit's allocator.
    this->~OrvexGPUTextureUpdater();
    Geo::AnsiAllocator::Free(this);
}

void OrvexGPUTexture::Release()
{
    // The texture's own destructor is defaulted and leaves the raw pointer alone, so the updater
    // has to be released here.
    if (m_Updater != nullptr)
        m_Updater->Release();
    m_Updater = nullptr;
    this->~OrvexGPUTexture();
    Geo::AnsiAllocator::Free(this);
}

OrvexGPUTextureUpdater* CreateOrvexGPUTextureUpdater(int32_t outputType, int32_t pitch, void* texels, int32_t width,
                                                     int32_t height, int32_t colorSpace, int32_t format,
                                                     int32_t slotIndex)
{
    void* memory = Geo::AnsiAllocator::Allocate(sizeof(OrvexGPUTextureUpdater), "OrvexGPUTextureUpdater");
    if (memory == nullptr)
        return nullptr;
    return new (memory)
        OrvexGPUTextureUpdater(outputType, pitch, texels, width, height, colorSpace, format, slotIndex);
}

OrvexGPUTexture* CreateOrvexGPUTexture(OrvexGPUTextureUpdater* updater)
{
    if (updater == nullptr)
        return nullptr;
    void* memory = Geo::AnsiAllocator::Allocate(sizeof(OrvexGPUTexture), "OrvexGPUTexture");
    // When this allocation fails the updater is not released; it stays with the caller.
    return memory != nullptr ? new (memory) OrvexGPUTexture(updater) : nullptr;
}
