/*
 * Holds a volume texture's pixels in one CPU block and mirrors them to the graphics device.
 * Initialize3D or a reading Transfer replaces the block and drops the device copy; Apply3D or
 * AfterLoad then leads to UploadTexture, which checks the stored sizes against the block before
 * the device reads it. m_Data and m_DataSize describe the block together, while m_IsUploaded tells
 * whether a device copy exists to delete. Blitting and mip building go through one function table
 * shared by all volume textures.
 */
#include "Runtime/TexturesImages/Texture3D.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
// The stored size fields are not meant to be edited by hand.
constexpr uint32_t kMetaFlagNotEditable = 0x10;
constexpr int32_t kMaxVolumeEdge = 2048;
// An exclusive limit, so an accepted size fits the 32-bit m_DataSize.
constexpr uint64_t kMaxVolumeBytes = uint64_t(1) << 31;
constexpr size_t kBlockAlignment = 32;
constexpr uint8_t kFreshTexelByte = 0xCD;

Texture3DImageFunctions gImageFunctions;

// Clearing the lowest set bit leaves zero for a power of two: 8 & 7 is 0, but 6 & 5 is 4. The sign
// test comes first because 0 would otherwise pass.
bool IsPowerOfTwo(int32_t value)
{
    return value > 0 && (value & (value - 1)) == 0;
}
}  // namespace

// The pixel block seen as the stored byte blob: a read replaces the block (and the device's
// copy) by one of the stored size.
class Texture3DBlockBytes
{
public:
    explicit Texture3DBlockBytes(Texture3D& owner) : m_Owner(owner) {}
    size_t size() const { return m_Owner.m_Data != nullptr ? m_Owner.m_DataSize : 0; }
    uint8_t* data() { return m_Owner.m_Data; }
    // The old block goes first, so a zero or too large size, or a failed allocation, leaves the
    // texture empty with m_DataSize 0 rather than with its former pixels.
    void resize(size_t size)
    {
        m_Owner.FreeBlock();
        m_Owner.DeleteDeviceStorage();
        if (size == 0 || size >= kMaxVolumeBytes)
            return;
        m_Owner.m_Data = m_Owner.AllocateBlock(size);
        if (m_Owner.m_Data != nullptr)
            m_Owner.m_DataSize = uint32_t(size);
    }

private:
    Texture3D& m_Owner;
};

void SetTexture3DImageFunctions(const Texture3DImageFunctions& functions)
{
    gImageFunctions = functions;
}

Texture3D::Texture3D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

// After CleanupBeforeDestroy the device part does nothing, as m_IsUploaded is already false.
Texture3D::~Texture3D()
{
    FreeBlock();
    DeleteDeviceStorage();
}

// The order of the fields matters on reading: m_Format must be known before the block arrives,
// because AllocateBlock takes the spare pixel's size from it.
template <class TransferFunction>
void Texture3D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_Width, "m_Width", kMetaFlagNotEditable);
    transfer.Transfer(m_Height, "m_Height", kMetaFlagNotEditable);
    transfer.Transfer(m_Depth, "m_Depth", kMetaFlagNotEditable);
    transfer.Transfer(m_Format, "m_Format");
    if constexpr (std::is_same_v<TransferFunction, CheckedReadTransfer>)
    {
        // Version 1 stored a flag instead of a count, so the count is derived from the three
        // edges, which have to be read before this point.
        if (transfer.IsOldVersion(1))
        {
            bool mipMap = false;
            transfer.Transfer(mipMap, "m_MipMap");
            m_MipCount = mipMap ? CalculateMipMapCount(m_Width, m_Height, m_Depth) : 1;
        }
    }
    transfer.Transfer(m_MipCount, "m_MipCount", kMetaFlagNotEditable | kMetaFlagAlignBytes);
    // On reading, the block's own byte count replaces whatever size the header claims.
    uint32_t dataSize = m_DataSize;
    transfer.Transfer(dataSize, "m_DataSize", kMetaFlagNotEditable);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    Texture3DBlockBytes bytes(*this);
    transfer.TransferTypelessData(bytes, "image data", kMetaFlagHidden);
    if constexpr (TransferFunction::IsReading())
    {
        // Texel sizes are worked out again from the edges just read, 256 giving 0.00390625; a zero
        // edge gives 1 instead of a division by zero.
        m_TexelSizeX = m_Width != 0 ? 1.0f / float(m_Width) : 1.0f;
        m_TexelSizeY = m_Height != 0 ? 1.0f / float(m_Height) : 1.0f;
    }
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Texture3D)

void Texture3D::CleanupBeforeDestroy()
{
    DeleteDeviceStorage();
    Super::CleanupBeforeDestroy();
}

void Texture3D::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // Skips the upload for a newly created or cloned object that has no block yet, which
    // UploadTexture would report as an error.
    if ((mode & ~kAfterLoadCreatedOrCloned) != 0 || m_Data != nullptr)
        UploadTexture(false);
}

void Texture3D::Reset()
{
    Super::Reset();
    m_TextureSettings = GLTextureSettings();
}

// The CPU block is kept, so ReuploadDeviceTexture can build the device copy again from it.
void Texture3D::ReleaseDeviceTexture(bool force)
{
    (void)force;
    DeleteDeviceStorage();
}

void Texture3D::DeleteDeviceStorage()
{
    if (!m_IsUploaded)
        return;
    if (GfxDevice* device = PeekGfxDevice())
        device->DeleteTexture(int32_t(m_TextureID));
    // Cleared even when the device is already gone, so the next upload counts as a first one.
    m_IsUploaded = false;
}

void Texture3D::FreeBlock()
{
    ORVEX_FREE(kMemTexture, m_Data);
    m_Data = nullptr;
    m_DataSize = 0;
}

// Callers record the size without the spare pixel. The clamp keeps a negative pixel size from
// wrapping to a huge unsigned value.
uint8_t* Texture3D::AllocateBlock(uint64_t size) const
{
    const uint64_t spare = uint64_t(std::max(GetBytesPerPixel(m_Format), 0));
    return static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemTexture, size_t(size + spare), kBlockAlignment));
}

// Adds up the levels, halving each edge per level but not below 1. At four bytes per texel, 4x2x1
// with three levels takes 32 + 8 + 4 = 44 bytes.
uint64_t Texture3D::CalculateVolumeSize(int32_t width, int32_t height, int32_t depth, TextureFormat format,
                                        int32_t mipCount)
{
    if (width < 1 || height < 1 || depth < 1)
        return 0;
    // Sizes read from files may describe more than memory can hold; such a size never fits.
    if (mipCount < 1 || mipCount > CalculateMipMapCount(width, height, depth))
        return UINT64_MAX;
    uint64_t size = 0;
    for (int32_t level = 0; level < mipCount; ++level)
    {
        const uint64_t slice = CalculateImageSize(std::max(1, width >> level), std::max(1, height >> level), format);
        uint64_t levelBytes = 0;
        if (__builtin_mul_overflow(slice, uint64_t(std::max(1, depth >> level)), &levelBytes) ||
            __builtin_add_overflow(size, levelBytes, &size))
            return UINT64_MAX;
    }
    return size;
}

// Every check and the allocation come before the first member changes, which is what leaves the
// texture intact on failure. Success does not upload; Apply3D does that.
bool Texture3D::Initialize3D(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipMaps)
{
    const int32_t id = GetInstanceID();
    if (!IsPowerOfTwo(width) || !IsPowerOfTwo(height) || !IsPowerOfTwo(depth))
    {
        ErrorStringObject("Texture3D has non-power of two size", id);
        return false;
    }
    if (format > kTexFormatAlpha16 || !IsValidTextureFormat(format))
    {
        ErrorStringObject("Invalid texture format for Texture3D", id);
        return false;
    }
    // Has to precede the size loop: with edges of at most 2048, the 64-bit products below cannot
    // overflow.
    if (width > kMaxVolumeEdge || height > kMaxVolumeEdge || depth > kMaxVolumeEdge)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", id);
        return false;
    }
    const int32_t mipCount = mipMaps ? CalculateMipMapCount(width, height, depth) : 1;
    uint64_t size = 0;
    const uint64_t pixelBytes = uint64_t(GetBytesPerPixel(format));
    for (int32_t level = 0; level < mipCount; ++level)
        size += pixelBytes * uint64_t(std::max(1, width >> level)) * uint64_t(std::max(1, height >> level)) *
                uint64_t(std::max(1, depth >> level));
    // 1024x1024x512 at four bytes per pixel is exactly 2^31 and is refused even without mips.
    if (size >= kMaxVolumeBytes)
    {
        ErrorStringObject("Texture3D is too large", id);
        return false;
    }
    // AllocateBlock is not used because it would size the spare pixel by the old m_Format. A
    // failed allocation returns false without a message from here.
    auto* block = static_cast<uint8_t*>(
        ORVEX_MALLOC_ALIGNED(kMemTexture, size_t(size + pixelBytes), kBlockAlignment));
    if (block == nullptr)
        return false;
    std::memset(block, kFreshTexelByte, size_t(size + pixelBytes));

    // The device copy still has the old size and format, so it is dropped along with the old
    // block.
    FreeBlock();
    DeleteDeviceStorage();
    m_Width = width;
    m_Height = height;
    m_Depth = depth;
    m_Format = format;
    m_MipCount = mipCount;
    m_Data = block;
    m_DataSize = uint32_t(size);
    m_TexelSizeX = 1.0f / float(width);
    m_TexelSizeY = 1.0f / float(height);
    return true;
}

// Mip levels are rebuilt first because the upload sends the whole block, lower levels included.
void Texture3D::Apply3D(bool updateMips)
{
    if (updateMips)
        RegenerateMipLevels3D();
    UploadTexture(false);
}

void Texture3D::RegenerateMipLevels3D()
{
    if (m_MipCount <= 1 || m_Data == nullptr)
        return;
    if (IsCompressedTextureFormat(m_Format))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    // The builder walks every level the size describes, so the block must hold them all.
    if (gImageFunctions.createMipMaps == nullptr ||
        CalculateVolumeSize(m_Width, m_Height, m_Depth, m_Format, m_MipCount) > m_DataSize)
        return;
    gImageFunctions.createMipMaps(m_Data, m_DataSize, m_Width, m_Height, m_Depth, m_Format);
}

bool Texture3D::CopyToImage(ImageReference& destination, int32_t blitMode)
{
    if (m_Data == nullptr)
        return false;
    // Only one slice has to fit the block here, not the whole mip chain. The row size must also
    // fit the 32-bit field of ImageReference.
    const int64_t rowBytes = GetRowBytesFromWidthAndFormat(m_Width, m_Format);
    uint64_t sliceBytes = 0;
    if (rowBytes <= 0 || rowBytes > INT32_MAX || m_Height < 1 ||
        __builtin_mul_overflow(uint64_t(rowBytes), uint64_t(m_Height), &sliceBytes) || sliceBytes > m_DataSize)
        return false;
    // Level 0 and its first slice start the block, so this refers to m_Data directly without
    // copying.
    ImageReference slice{m_Format, m_Width, m_Height, int32_t(rowBytes), m_Data};
    if (gImageFunctions.blitImage != nullptr)
    {
        gImageFunctions.blitImage(destination, slice, blitMode);
        return true;
    }
    if (destination.format != m_Format || destination.width != m_Width || destination.height != m_Height ||
        destination.data == nullptr || destination.rowBytes < rowBytes)
        return false;
    // Copied row by row because the destination's rows may be longer than the texture's; bytes
    // past rowBytes stay untouched.
    for (int32_t row = 0; row < m_Height; ++row)
        std::memcpy(destination.data + size_t(row) * size_t(destination.rowBytes), m_Data + size_t(row) * size_t(rowBytes),
                    size_t(rowBytes));
    return true;
}

// Any early return leaves m_IsUploaded and an existing device copy as they were.
void Texture3D::UploadTexture(bool force)
{
    GfxDevice* device = PeekGfxDevice();
    if (device == nullptr || !GetGraphicsCaps().has3DTextures)
        return;
    // Stored data is not trusted: the device reads as many bytes as the size, format and mip
    // count describe, so a shorter block must never reach it.
    const int32_t id = GetInstanceID();
    // Edges are tested before the block size, since CalculateVolumeSize returns 0 for an edge
    // below 1 and 0 would pass that comparison.
    if (m_Width < 1 || m_Height < 1 || m_Depth < 1 || m_Width > kMaxVolumeEdge || m_Height > kMaxVolumeEdge ||
        m_Depth > kMaxVolumeEdge)
    {
        ErrorStringObject("Texture3D has out of range width / height / depth", id);
        return;
    }
    if (m_MipCount < 1 || m_MipCount > CalculateMipMapCount(m_Width, m_Height, m_Depth))
    {
        ErrorStringObject("Texture3D has an invalid mip count", id);
        return;
    }
    if (m_Data == nullptr || CalculateVolumeSize(m_Width, m_Height, m_Depth, m_Format, m_MipCount) > m_DataSize)
    {
        ErrorStringObject("Texture3D data is smaller than its size, format and mip count need; not uploaded", id);
        return;
    }
    // A first or forced upload passes 2; a repeat over an existing device copy passes 0.
    const uint32_t flags = (force || !m_IsUploaded) ? 2u : 0u;
    device->UploadTexture3D(int32_t(m_TextureID), m_Data, m_DataSize, m_Width, m_Height, m_Depth, m_Format,
                            m_MipCount, flags);
    TextureIdMap::Register(m_TextureID, this);
    ApplySettings();
    device->SetTextureName(int32_t(m_TextureID), GetName());
    // Set last, once the device has been given the texture; DeleteDeviceStorage relies on it to
    // know there is something to delete.
    m_IsUploaded = true;
}
