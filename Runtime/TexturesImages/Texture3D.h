#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/TexturesImages/Texture.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"

// A volume texture: width x height x depth texels of one uncompressed format with an optional
// mip chain, held as one byte block (level after level, each level slice after slice, rows
// bottom-up) that stays in memory after upload, so it is always readable on the CPU. No global
// mip skip or size reduction applies. Devices without volume textures never receive it. A
// block shorter than its size, format and mip count need is never handed to the device.
class Texture3D : public Texture
{
    ORVEX_DECLARE_OBJECT_CLASS(Texture3D, Texture, 117)
public:
    Texture3D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture3D() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void Reset() override;
    int64_t GetRuntimeMemorySize() const override { return m_DataSize; }

    int32_t GetDimension() const override { return 3; }
    int32_t GetSourceWidth() const override { return m_Width; }
    int32_t GetSourceHeight() const override { return m_Height; }
    void ReleaseDeviceTexture(bool force) override;
    void ReuploadDeviceTexture() override { UploadTexture(true); }
    // The first slice of level 0.
    bool CopyToImage(ImageReference& destination, int32_t blitMode) override;

    // False (logged) for a size that is not a power of two or above 2048, a format that is not
    // an uncompressed one up to 9, or a block of 2 GiB or more; the texture is then unchanged.
    // The new block is filled with 0xCD.
    bool Initialize3D(int32_t width, int32_t height, int32_t depth, TextureFormat format, bool mipMaps);
    void Apply3D(bool updateMips);
    void RegenerateMipLevels3D();

    int32_t GetWidth() const { return m_Width; }
    int32_t GetHeight() const { return m_Height; }
    int32_t GetDepth() const { return m_Depth; }
    TextureFormat GetFormat() const { return m_Format; }
    uint8_t* GetData() { return m_Data; }
    const uint8_t* GetData() const { return m_Data; }
    uint32_t GetDataSize() const { return m_DataSize; }
    bool IsUploaded() const { return m_IsUploaded; }
    // Bytes the levels of a size, format and mip count hold; 0 when any edge is below 1.
    static uint64_t CalculateVolumeSize(int32_t width, int32_t height, int32_t depth, TextureFormat format,
                                        int32_t mipCount);

private:
    friend class Texture3DBlockBytes;
    void UploadTexture(bool force);
    void DeleteDeviceStorage();
    void FreeBlock();
    // A block of `size` bytes plus one spare pixel, or null.
    uint8_t* AllocateBlock(uint64_t size) const;

    int32_t m_Width = 0;
    int32_t m_Height = 0;
    int32_t m_Depth = 0;
    TextureFormat m_Format = kTexFormatARGB32;
    uint8_t* m_Data = nullptr;
    uint32_t m_DataSize = 0;
    bool m_IsUploaded = false;
};

// The image blit and the volume mip builder of the image code. Until they are installed, a copy
// needs a destination of the texture's own format and size, and mip levels are not rebuilt.
struct Texture3DImageFunctions
{
    void (*blitImage)(ImageReference& destination, const ImageReference& source, int32_t mode) = nullptr;
    void (*createMipMaps)(uint8_t* data, size_t bytes, int32_t width, int32_t height, int32_t depth,
                          TextureFormat format) = nullptr;
};
void SetTexture3DImageFunctions(const Texture3DImageFunctions& functions);
