#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Jobs/JobTypes.h"
#include "Runtime/CoreServices/Threads/AtomicNode.h"

// One image chain of an upload: where its pixels lie and how they are laid out.
struct UploadImageLayout
{
    uint8_t* data = nullptr;
    int64_t imageDataSize = 0;  // one image with its mip levels
    int32_t width = 0;
    int32_t height = 0;
    int32_t imageCount = 0;
    int32_t format = 0;
};

// One texture whose pixels are read from its stream file and uploaded by the
// AsyncUploadManager. The texture fills it after AcquireRequest; the manager owns it from
// Submit until its counter moves on.
struct TextureUploadRequest
{
    // Packed flags.
    static constexpr uint32_t kMipCountMask = 0xFF;
    static constexpr uint32_t kAnisotropyShift = 8;
    static constexpr uint32_t kAnisotropyMask = 0x3F;
    static constexpr uint32_t kDimensionShift = 14;
    static constexpr uint32_t kDimensionMask = 0xF;
    static constexpr uint32_t kLightmapFormatShift = 18;
    static constexpr uint32_t kLightmapFormatMask = 0xF;
    static constexpr uint32_t kFilterModeShift = 22;
    static constexpr uint32_t kFilterModeMask = 0x7;
    static constexpr uint32_t kWrapModeShift = 25;
    static constexpr uint32_t kWrapModeMask = 0x3;
    static constexpr uint32_t kColorSpaceShift = 27;
    static constexpr uint32_t kColorSpaceMask = 0x3;
    static constexpr uint32_t kNeedsConversionBit = 1u << 29;
    static constexpr uint32_t kSecondTextureBit = 1u << 30;
    static constexpr uint32_t kHasMipMapsBit = 1u << 31;

    uint32_t Field(uint32_t shift, uint32_t mask) const { return (flags >> shift) & mask; }
    uint32_t MipCount() const { return flags & kMipCountMask; }
    uint32_t Dimension() const { return Field(kDimensionShift, kDimensionMask); }

    // Pool link; not part of what the texture fills.
    AtomicNode poolLink;

    int32_t textureID = 0;
    int32_t secondTextureID = 0;
    int64_t imageDataSize = 0;  // all six faces for a cube map
    int32_t faceDataSize = 0;
    int32_t imageCount = 1;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t uploadFlags = 0;
    float mipBias = 0.0f;
    int32_t format = 0;
    uint32_t flags = 0;
    uint8_t* readData = nullptr;
    // With kNeedsConversionBit: the copies the conversion job makes from the read data, in the
    // staging ring after it (the texture fills sizes and formats, the manager the pointers).
    UploadImageLayout padded;
    UploadImageLayout scaled;
    void* texture = nullptr;
    uint32_t fileOffset = 0;
    std::atomic<int32_t> counter{1};
    uint32_t stagingBytes = 0;
    std::string path;
    std::string name;
    bool readFailed = false;
    JobWaitHandle conversionJob;
    bool conversionScheduled = false;
};
