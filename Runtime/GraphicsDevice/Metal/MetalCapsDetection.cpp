#include "Runtime/GraphicsDevice/Metal/MetalCapsDetection.h"

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

int32_t MetalSampleCountMask(const MTLDevice& device)
{
    if (!device.respondsToSampleCountQuery)
        return 20;
    int32_t mask = 0;
    for (uint32_t count : {2u, 4u, 8u})
        if (device.SupportsTextureSampleCount(count))
            mask |= static_cast<int32_t>(count);
    return mask;
}

void FillMetalGraphicsCaps(MTLDevice& device)
{
    PrintConsole("Initializing Metal device caps: %s\n", device.name.c_str());
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.rendererString = device.name;
    caps.vendorString = "Apple";
    caps.apiVersionString = "Metal";
    caps.fullVersionString = "Metal";
    caps.driverVersionString = "Metal";
    caps.usesMetalVertexInputSlots = true;
    caps.hasMultiSample = true;
    // Uncompressed formats, PVRTC, ETC2 and EAC sample natively; the desktop block formats
    // and ASTC are decompressed on upload.
    for (int32_t format = 0; format < kTextureFormatCount; ++format)
        caps.supportsTextureFormat[format] = (format >= 1 && format <= 9) || (format >= 13 && format <= 20) ||
                                             (format >= 30 && format <= 33) || (format >= 41 && format <= 47);
    const int32_t mask = MetalSampleCountMask(device);
    for (int32_t& value : caps.msaaSampleCountMask)
        value = mask;
    for (int32_t& value : caps.msaaSampleCountMaskSRGB)
        value = mask;
    for (int32_t& value : caps.msaaSampleCountMaskDepth)
        value = mask;
}
