// Links: TexturesImages GraphicsDevice ShaderProperties SceneGraph ObjectModel AssetLoading CoreServices
// PNG and JPEG bytes loaded into a texture as downloaded data is (the first byte picks the
// decoder), then the texture's pixels encoded back to PNG. Run the fuzzer with a memory limit
// (-rss_limit_mb=2560 -malloc_limit_mb=2048): a header may ask for a store of up to 1.4 GB,
// which must be refused or left untouched, never fill the memory.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/TexturesImages/ImageCodecs.h"
#include "Runtime/TexturesImages/ImageDecoder.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// A JPEG that ends early still decodes every row it claims (the library fills in the rest), so
// a few bytes claiming the largest texture cost seconds per input; those sizes are covered by
// the unit tests, the fuzzer spends its time on the decoding itself.
constexpr int64_t kMaxFuzzedJPEGPixels = int64_t(1) << 22;

bool ClaimsAHugeJPEG(const uint8_t* data, size_t size)
{
    if (size == 0 || data[0] != 0xFF)
        return false;
    JpegDecoder header;
    LoadFromMemory(header, data, size);
    return int64_t(header.GetWidth()) * int64_t(header.GetHeight()) > kMaxFuzzedJPEGPixels;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        return true;
    }();
    (void)started;
    if (ClaimsAHugeJPEG(data, size))
        return 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    Texture2D texture(kMemBaseObject, kCreateObjectDefault);
    LoadImageIntoTexture(texture, bytes.data(), bytes.size(), false, false);
    ImageReference level;
    if (texture.GetImageReference(0, 0, level))
    {
        dynamic_array<uint8_t> png(kMemTempAlloc);
        EncodeImageToPNG(level, png);
    }
    // A second load into the same texture takes the in-place path when the size repeats.
    LoadImageIntoTexture(texture, bytes.data(), bytes.size(), false, true);
    texture.CleanupBeforeDestroy();
    return 0;
}
