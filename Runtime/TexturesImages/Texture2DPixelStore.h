#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/ThreadSharedObject.h"
#include "Runtime/CoreServices/Memory/MemoryLabel.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"

// The pixels of a two-dimensional texture or cube map: every mip level of every image, one
// image after another, and one spare pixel after the last for uncompressed formats. Shared
// copy-on-write between the main thread (the texture) and uploads in flight: a writer first
// makes its own copy (Texture2D::UnshareTextureData). Allocated and released under kMemTexture.
// The bytes are allocated quietly: sizes come from outside data (a few bytes of an image header
// can ask for a 16384 x 16384 store), so a store that cannot be had is simply empty (HasData
// false) rather than an out-of-memory report. Without `clear` the bytes are left as they come.
//
// Image i starts at i x image size; level m of an image starts at CalculateMipChainSize of the
// levels before it and is max(1, width >> m) by max(1, height >> m). The image size is kept
// unsigned: every size that reaches here has been checked to fit in 32 unsigned bits.
class SharedTextureData : public ThreadSharedObject
{
public:
    SharedTextureData(MemoryLabel label, int32_t width, int32_t height, TextureFormat format, uint32_t imageSize,
                      int32_t imageCount, int32_t mipCount, bool allocate, bool clear);
    ~SharedTextureData() override;
    SharedTextureData(const SharedTextureData&) = delete;
    SharedTextureData& operator=(const SharedTextureData&) = delete;

    // A copy of the six fields and the bytes, under label (null when memory runs out).
    SharedTextureData* Clone(MemoryLabel label) const;

    uint8_t* GetData() { return m_Data; }
    const uint8_t* GetData() const { return m_Data; }
    size_t GetDataSize() const { return m_DataSize; }
    bool HasData() const { return m_DataSize != 0; }
    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    TextureFormat GetFormat() const { return m_Format; }
    uint32_t GetImageSize() const { return m_ImageSize; }
    int32_t GetImageCount() const { return m_ImageCount; }
    int32_t GetMipCount() const { return m_MipCount; }
    // The bytes of all images together: image size x image count.
    uint64_t GetImagesByteCount() const { return uint64_t(m_ImageSize) * uint64_t(m_ImageCount > 0 ? m_ImageCount : 0); }
    // Start of level `mip` of image `image` in the bytes; the caller checks the ranges.
    uint64_t GetLevelOffset(int32_t image, int32_t mip) const;

    // A view of one level of one image; false without bytes, for a compressed format, or for an
    // image or level outside the store.
    bool GetImageReference(int32_t image, int32_t mip, ImageReference& reference);

private:
    bool AllocateBytes(size_t bytes);

    uint8_t* m_Data = nullptr;
    size_t m_DataSize = 0;
    MemoryLabel m_Label;
    int32_t m_Width;
    int32_t m_Height;
    TextureFormat m_Format;
    uint32_t m_ImageSize;
    int32_t m_ImageCount;
    int32_t m_MipCount;
};

inline void ReleaseTextureData(SharedTextureData*& data)
{
    if (data != nullptr)
        data->Release(kMemTexture);
    data = nullptr;
}
