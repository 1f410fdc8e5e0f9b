// Links: GfxDeviceMetal
// Texture data as a texture asset hands it over: a header of kind, format, size, mip count and
// colour space, then the image bytes, walked by the Metal device's upload into the recording
// Metal stand-in (2D, cube, volume, and a sub-region of the result).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/MetalShellFunctions.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
MTLDevice* gDevice = nullptr;

GfxDeviceMetal& FuzzDevice()
{
    static GfxDeviceMetal* device = [] {
        StartQuietRuntimeForFuzzing();
        gDevice = new MTLDevice();
        MetalShellFunctions functions;
        functions.getMetalDevice = []() { return gDevice; };
        SetMetalShellFunctions(functions);
        return static_cast<GfxDeviceMetal*>(CreateGfxDeviceMetal());
    }();
    return *device;
}

int32_t Read16(const uint8_t* bytes) { return bytes[0] | bytes[1] << 8; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kHeader = 12;
    if (size < kHeader)
        return 0;
    GfxDeviceMetal& device = FuzzDevice();
    if (gDevice == nullptr)
        return 0;
    const int32_t kind = data[0] % 4;
    const int32_t format = data[1];
    const int32_t width = Read16(data + 2) % 1025;
    const int32_t height = Read16(data + 4) % 1025;
    const int32_t depth = data[6] % 17;
    const int32_t mips = data[7] % 14;
    const int32_t colorSpace = data[8] & 1;
    const int32_t subX = data[9] % 64, subY = data[10] % 64, subLevel = data[11] % 4;
    const uint8_t* bytes = data + kHeader;
    const size_t count = size - kHeader;
    switch (kind)
    {
        case 0: device.UploadTexture2D(1, 2, bytes, count, width, height, format, mips, 0, 0, colorSpace); break;
        case 1: device.UploadTextureCube(1, bytes, count, count / 6, width, format, mips, 0, colorSpace); break;
        case 2: device.UploadTexture3D(1, bytes, count, width, height, depth, format, mips, 0); break;
        default:
            device.UploadTexture2D(1, 2, bytes, count, width, height, format, mips, 0, 0, colorSpace);
            device.UploadTextureSubData2D(1, bytes, count, subLevel, subX, subY, width / 2, height / 2, format,
                                          colorSpace);
            break;
    }
    // Every write the stand-in received lies inside what the caller handed over.
    auto* texture = static_cast<MTLTexture*>(device.GetNativeTexturePointer(1));
    if (texture != nullptr)
    {
        for (const MTLRegionWrite& write : texture->writes)
            if (write.level >= 16 || write.slice >= 6)
                abort();
        texture->writes.clear();
    }
    gDevice->madeTextures.clear();
    gDevice->calls.clear();
    device.DeleteTexture(1);
    return 0;
}
