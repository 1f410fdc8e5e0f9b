/*
 * Allocates, copies and addresses the single byte block in which a texture keeps its images and
 * levels. The constructor and Clone both go through AllocateBytes, the one place that sets the
 * pointer and the size together. GetImageReference turns an image and a level into a pixel view by
 * way of GetLevelOffset and checks the result against that size.
 */
#include "Runtime/TexturesImages/Texture2DPixelStore.h"

#include <algorithm>
#include <cstring>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

SharedTextureData::SharedTextureData(MemoryLabel label, int32_t width, int32_t height, TextureFormat format,
                                     uint32_t imageSize, int32_t imageCount, int32_t mipCount, bool allocate,
                                     bool clear)
    : m_Label(label), m_Width(width), m_Height(height), m_Format(format), m_ImageSize(imageSize),
      m_ImageCount(imageCount), m_MipCount(mipCount)
{
    // The request adds one pixel to the images' bytes, and clearing covers that spare pixel too.
    // After a failed allocation the clear is skipped and the object remains usable as an empty
    // store.
    if (allocate && AllocateBytes(size_t(GetImagesByteCount()) + size_t(GetBytesPerPixel(format))) && clear)
        std::memset(m_Data, 0, m_DataSize);
}

SharedTextureData::~SharedTextureData()
{
    FreeLabeled(m_Data, m_Label);
}

bool SharedTextureData::AllocateBytes(size_t bytes)
{
    if (bytes == 0)
        return false;
    m_Data = static_cast<uint8_t*>(AllocateLabeledWithOptions(bytes, kDefaultMemoryAlignment, m_Label,
                                                              kAllocateOptionReturnNullIfOutOfMemory, "", __LINE__));
    // A non-zero size therefore implies a valid pointer, which the other methods rely on.
    m_DataSize = m_Data != nullptr ? bytes : 0;
    return m_Data != nullptr;
}

SharedTextureData* SharedTextureData::Clone(MemoryLabel label) const
{
    // Built without bytes so that the block can then be sized from m_DataSize, which already
    // includes the spare pixel.
    SharedTextureData* copy = NewLabeled<SharedTextureData>(kMemTexture, label, m_Width, m_Height, m_Format,
                                                            m_ImageSize, m_ImageCount, m_MipCount, false, false);
    if (copy == nullptr)
        return nullptr;
    // A copy that cannot hold the bytes is no copy: the caller keeps sharing the original.
    if (m_DataSize != 0 && !copy->AllocateBytes(m_DataSize))
    {
        DeleteLabeled(copy, kMemTexture);
        return nullptr;
    }
    if (m_DataSize != 0)
        std::memcpy(copy->m_Data, m_Data, m_DataSize);
    return copy;
}

uint64_t SharedTextureData::GetLevelOffset(int32_t image, int32_t mip) const
{
    // For a 4 x 4 store of 4-byte pixels with three levels an image takes 64 + 16 + 4 = 84 bytes,
    // so level 1 of image 1 starts at 84 + 64 = 148.
    return uint64_t(image) * uint64_t(m_ImageSize) + CalculateMipChainSize(m_Width, m_Height, m_Format, mip);
}

bool SharedTextureData::GetImageReference(int32_t image, int32_t mip, ImageReference& reference)
{
    // A stored level count of 0 still admits level 0.
    if (m_DataSize == 0 || IsCompressedTextureFormat(m_Format) || image < 0 || image >= m_ImageCount || mip < 0 ||
        mip >= std::max(m_MipCount, 1))
        return false;
    const int32_t width = std::max(1, m_Width >> mip);
    const int32_t height = std::max(1, m_Height >> mip);
    const uint64_t offset = GetLevelOffset(image, mip);
    const uint64_t rowBytes = uint64_t(GetRowBytesFromWidthAndFormat(width, m_Format));
    // A level that would reach past the bytes (a damaged size) is not handed out.
    if (offset + rowBytes * uint64_t(height) > m_DataSize)
        return false;
    reference = ImageReference{m_Format, width, height, int32_t(rowBytes), m_Data + offset};
    return true;
}
