// The device back ends sit below the texture layer and reach its decoders through seams the
// texture layer fills in; so does the image code, which the decoders come after.
#include "Runtime/GraphicsDevice/TextureImageServices.h"
#include "Runtime/GraphicsDevice/Metal/TextureConversionMetal.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/TextureDecompression.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
// Levels are decoded into storage of exactly their own size.
bool DecompressLevel(int32_t format, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                     uint8_t* rgba)
{
    return DecompressNativeTextureFormat(format, width, height, source, sourceSize, width, height, rgba);
}

size_t StoredImageSize(int32_t width, int32_t height, int32_t format)
{
    const uint64_t size = CalculateImageSize(width, height, format);
    return size > SIZE_MAX ? 0 : size_t(size);
}

void PrintWarning(int32_t format) { PrintSoftwareDecompressionWarning(format); }

// The GLES walk steps through stored levels by these sizes, so they must be the stored rules
// (ETC counts pixels, not blocks); the blit and the render-texture lookup stay the built-in ones.
TextureImageServices MakeDeviceServices()
{
    TextureImageServices services = GetBuiltinTextureImageServices();
    services.calculateImageSize = &StoredImageSize;
    services.printUnsupportedFormatWarning = &PrintWarning;
    services.decompress = &DecompressLevel;
    return services;
}
const TextureImageServices gDeviceServices = MakeDeviceServices();
}  // namespace

void InstallSoftwareDecompressionInDevices()
{
    SetTextureImageServices(&gDeviceServices);
    SetImageDecompressFunction(&DecompressLevel);
}
