/*
 * Turns a pixel store into device uploads along two paths that share the level-filling helpers.
 * UploadPixels asks PrepareUploadData for the data to send, passes it through UploadTexture2DData
 * and then applies the sampler settings. AfterLoadPrepare instead fills a request and submits it;
 * the installed hooks later build the converted images from the read bytes and upload them through
 * the same UploadTexture2DData. PrepareUploadData and DescribeAsyncUpload make the same choice
 * between source and converted sizes, so a change to one belongs in the other. Both paths also
 * keep the texel size, the device size and the uploaded flags of the texture up to date.
 */
#include <algorithm>
#include <cstring>

#include "Runtime/AssetLoading/FileSystem/FileSystem.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/AsyncUploadManager.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/TextureUploadRequest.h"
#include "Runtime/SceneGraph/Scenes/LoadOperation.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

// How a two-dimensional texture reaches the device: synchronously from its store (with scaled
// and padded copies when the device cannot sample the source size), or through the asynchronous
// upload manager for streamed pixels, whose conversion job makes the same copies.

namespace
{
constexpr int32_t kDimension2D = 2;
constexpr int32_t kLightmapFormatNonScaledMain = 6;

// Counts the halvings down to 1, so 5 gives 2 (5, 2, 1). Zero and negative values give 0 as the
// loop does not run.
int32_t FloorLog2(int32_t value)
{
    int32_t result = 0;
    while (value > 1)
        value >>= 1, ++result;
    return result;
}

int32_t LevelEdge(int32_t edge, int32_t level)
{
    // Capping the shift at 30 keeps it below the width of the integer, where a larger shift would
    // be undefined.
    return std::max(1, edge >> std::min(level, 30));
}

// A chain (one image with its levels) of an upload copy or of the read data.
struct ChainView
{
    const uint8_t* data;
    uint64_t bytes;  // the whole buffer, every image
    uint64_t imageSize;
    int32_t width;
    int32_t height;
    int32_t mipCount;
    TextureFormat format;
};

// Level `level` of image `image` of `source` into `destination`, choosing the best-matching
// source level; compressed sources are decompressed (through the decoder seam) first.
bool ExtractLevel(const ChainView& source, ImageReference& destination, int32_t blitMode, bool pickMipBySize,
                  int32_t image)
{
    if (source.width <= 0 || source.height <= 0 || source.data == nullptr || destination.data == nullptr)
        return false;
    // Without pickMipBySize the full-size level is the source, whatever the size of the
    // destination.
    int32_t level = pickMipBySize ? BestMipForSize(source.width, source.height, destination.width, destination.height) : 0;
    // The size alone can ask for a level the chain does not have; the last existing one then
    // serves, and a count of 0 is read as 1.
    level = std::clamp(level, 0, std::max(source.mipCount, 1) - 1);
    const int32_t width = LevelEdge(source.width, level);
    const int32_t height = LevelEdge(source.height, level);
    // A negative image index is read as image 0 here; ExtractImage rejects it before this point.
    const uint64_t offset = uint64_t(std::max(image, 0)) * source.imageSize +
                            CalculateMipChainSize(source.width, source.height, source.format, level);
    const uint64_t levelBytes = CalculateImageSize(width, height, source.format);
    // Also keeps the subtraction source.bytes - offset below from wrapping around.
    if (offset >= source.bytes)
        return false;
    ImageReference from;
    Image decoded;
    if (IsCompressedTextureFormat(source.format))
    {
        // The decoder is given whole 4 x 4 blocks, so edges are rounded up: 5 becomes 8, and the 2
        // and 1 pixel levels at the end of a chain become 4.
        const int32_t paddedWidth = (width + 3) / 4 * 4;
        const int32_t paddedHeight = (height + 3) / 4 * 4;
        decoded.Reallocate(paddedWidth, paddedHeight, kTexFormatRGBA32, false);
        if (decoded.data == nullptr ||
            !DecompressImage(source.format, paddedWidth, paddedHeight, source.data + offset,
                             size_t(std::min(levelBytes, source.bytes - offset)), decoded.data))
            return false;
        // Uses the unpadded edges with the row length of the padded image, so the blit sees the
        // level's own pixels and skips the texels that fill up the last blocks.
        from = MakeImageReference(width, height, decoded.rowBytes, kTexFormatRGBA32, decoded.data);
    }
    else
    {
        if (offset + levelBytes > source.bytes)
            return false;
        // The reference takes a mutable pointer, hence the cast; the view serves as the source of
        // the blit below.
        from = MakeImageReference(width, height, int32_t(GetRowBytesFromWidthAndFormat(width, source.format)),
                                  source.format, const_cast<uint8_t*>(source.data + offset));
    }
    BlitImage(destination, from, blitMode);
    // A plain copy can leave a right and a bottom strip of a larger destination unwritten. The
    // covered area is passed so that its edges can be repeated into the rest; a scaled blit has no
    // such strip.
    if (blitMode == kBlitCopy)
        PadImageBorder(destination, std::min(width, destination.width), std::min(height, destination.height));
    return true;
}

// Fills level `level` of image `image` of an upload copy: compressed padded copies get the
// best-matching level's blocks, everything else a blit (scaled, or copied and edge-repeated).
void FillUploadLevel(const ChainView& source, uint8_t* copyBytes, uint64_t copyBufferBytes, uint64_t copyImageSize,
                     int32_t copyWidth, int32_t copyHeight, TextureFormat copyFormat, int32_t image, int32_t level,
                     bool scale)
{
    if (source.width <= 0 || source.height <= 0 || copyBytes == nullptr)
        return;
    const int32_t width = LevelEdge(copyWidth, level);
    const int32_t height = LevelEdge(copyHeight, level);
    const uint64_t offset = uint64_t(image) * copyImageSize + CalculateMipChainSize(copyWidth, copyHeight, copyFormat, level);
    const uint64_t levelBytes = CalculateImageSize(width, height, copyFormat);
    // A level that would run past the copy's buffer is left as it was, which for copies from
    // NewUploadCopy means zeros.
    if (offset + levelBytes > copyBufferBytes)
        return;
    // Padded copies keep a compressed format, whose blocks are copied as they are instead of being
    // decoded. Scaled copies do not come this way, since their callers choose RGBA32 for
    // compressed sources.
    if (!scale && IsCompressedTextureFormat(copyFormat))
    {
        int32_t sourceLevel = BestMipForSize(source.width, source.height, width, height);
        sourceLevel = std::clamp(sourceLevel, 0, std::max(source.mipCount, 1) - 1);
        const int32_t sourceWidth = LevelEdge(source.width, sourceLevel);
        const int32_t sourceHeight = LevelEdge(source.height, sourceLevel);
        const uint64_t sourceOffset = uint64_t(image) * source.imageSize +
                                      CalculateMipChainSize(source.width, source.height, source.format, sourceLevel);
        // Both the offset and the whole level must fit in the source here, because the block copy
        // is not told how many bytes it may read.
        if (sourceOffset + CalculateImageSize(sourceWidth, sourceHeight, source.format) > source.bytes)
            return;
        CopyCompressedImagePadded(copyFormat, source.data + sourceOffset, sourceWidth, sourceHeight,
                                  copyBytes + offset, width, height, true);
        return;
    }
    ImageReference destination = MakeImageReference(
        width, height, int32_t(GetRowBytesFromWidthAndFormat(width, copyFormat)), copyFormat, copyBytes + offset);
    ExtractLevel(source, destination, scale ? kBlitBilinear : kBlitCopy, true, image);
}

// The view borrows the store's bytes and holds no reference, so the store must outlive it.
ChainView ViewOf(const SharedTextureData& store)
{
    return {store.GetData(), store.GetDataSize(), store.GetImageSize(), store.GetWidth(), store.GetHeight(),
            store.GetMipCount(), store.GetFormat()};
}

// Makes an empty chain at the device size for the given format, with a full set of levels or just
// one. Returns null when the total does not fit; even a non-null result may lack its bytes after a
// failed allocation, so callers check HasData or the data pointer as well. The caller owns the
// result.
SharedTextureData* NewUploadCopy(const SharedTextureData& store, TextureFormat format, bool mipMaps)
{
    const int32_t width = CalculateGLSize(store.GetWidth(), mipMaps, format);
    const int32_t height = CalculateGLSize(store.GetHeight(), mipMaps, format);
    const uint64_t imageSize = mipMaps ? CalculateFullMipChainSize(width, height, format)
                                       : CalculateImageSize(width, height, format);
    const int32_t mipCount = mipMaps ? CalculateMipMapCount(width, height, 1) : 1;
    // The sum includes the spare pixel that the store's constructor adds. Passing this test is
    // also what makes the narrowing of imageSize to 32 bits below lossless when there is at least
    // one image.
    if (imageSize * uint64_t(store.GetImageCount()) + uint64_t(GetBytesPerPixel(format)) > 0xFFFFFFFFu)
        return nullptr;
    return NewLabeled<SharedTextureData>(kMemTexture, kMemTexture, width, height, format, uint32_t(imageSize),
                                         store.GetImageCount(), mipCount, true, true);
}

// ---- Asynchronous upload hooks ----

ChainView ViewOfRequestSource(const TextureUploadRequest& request)
{
    // Negative sizes and counts are raised to 0 before the unsigned casts; otherwise -1 would turn
    // into an enormous buffer size and defeat the range checks in the fill helpers.
    const uint64_t bytes = uint64_t(std::max<int64_t>(request.imageDataSize, 0)) * uint64_t(std::max(request.imageCount, 0));
    return {request.readData, bytes, uint64_t(std::max<int64_t>(request.imageDataSize, 0)), request.width,
            request.height, int32_t(request.MipCount()), request.format};
}

// Fills one converted image set of a request from its read data. A layout whose data pointer is
// null is passed over, because FillUploadLevel returns at once for it.
void FillLayout(const TextureUploadRequest& request, const UploadImageLayout& layout, bool scale)
{
    const ChainView source = ViewOfRequestSource(request);
    const uint64_t bytes = uint64_t(std::max<int64_t>(layout.imageDataSize, 0)) * uint64_t(std::max(layout.imageCount, 0));
    for (int32_t image = 0; image < request.imageCount; ++image)
        for (int32_t level = 0; level < int32_t(request.MipCount()); ++level)
            FillUploadLevel(source, layout.data, bytes, uint64_t(std::max<int64_t>(layout.imageDataSize, 0)),
                            layout.width, layout.height, layout.format, image, level, scale);
}

// Runs on a job worker: writes only the request's scaled and padded images.
void ConvertAsyncUpload(TextureUploadRequest& request)
{
    // The lightmap format travels packed in the request's flags, so the worker does not have to
    // touch the texture object.
    const int32_t lightmapFormat = int32_t(
        request.Field(TextureUploadRequest::kLightmapFormatShift, TextureUploadRequest::kLightmapFormatMask));
    // DescribeAsyncUpload describes no scaled image for this lightmap format, so there is nothing
    // to fill.
    if (lightmapFormat != kLightmapFormatNonScaledMain)
        FillLayout(request, request.scaled, true);
    FillLayout(request, request.padded, false);
}

void UploadAsync2D(GfxDevice& device, int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                   int32_t height, int32_t mipCount, int32_t format, uint32_t uploadFlags, int32_t lightmapFormat,
                   int32_t colorSpace)
{
    // The global mip skip is read at the moment of the upload, not when the request was filled, so
    // a change made in between takes effect.
    UploadTexture2DData(textureID, data, dataSize, width, height, mipCount, format, uploadFlags, lightmapFormat,
                        colorSpace, Texture::GetGlobalMipSkip(), device);
}
}  // namespace

// Taking the larger difference lets the edge that shrinks most decide: 256 x 64 to 64 x 64 gives
// max(0, 8 - 6, 6 - 6) = 2. Because logarithms are rounded down, 100 to 64 gives 6 - 6 = 0, so the
// full level is shrunk instead of a 50 pixel level being enlarged.
int32_t BestMipForSize(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth, int32_t targetHeight)
{
    return std::max({0, FloorLog2(sourceWidth) - FloorLog2(targetWidth), FloorLog2(sourceHeight) - FloorLog2(targetHeight)});
}

bool ExtractImage(const SharedTextureData& store, ImageReference& destination, int32_t blitMode, bool pickMipBySize,
                  int32_t image)
{
    if (image < 0 || image >= store.GetImageCount())
        return false;
    return ExtractLevel(ViewOf(store), destination, blitMode, pickMipBySize, image);
}

bool UploadTexture2DData(int32_t textureID, const uint8_t* bytes, size_t byteCount, int32_t width, int32_t height,
                         int32_t mipCount, TextureFormat format, uint32_t uploadFlags, int32_t lightmapFormat,
                         int32_t colorSpace, int32_t mipSkip, GfxDevice& device)
{
    mipCount = std::max(mipCount, 1);
    // At least one level is left to upload, however large the requested skip is.
    int32_t skip = std::clamp(mipSkip, 0, mipCount - 1);
    // The top level kept must stay at least 8 pixels on both edges.
    while (skip >= 1 && ((width >> skip) < 8 || (height >> skip) < 8))
        --skip;
    uint64_t skipped = 0;
    for (int32_t i = 0; i < skip; ++i)
    {
        // Sums the bytes of the dropped levels, which gives the start of the first kept level. In
        // the 64 x 16 example with 4-byte pixels that is 4096 bytes.
        skipped += CalculateImageSize(width, height, format);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
    }
    const int32_t maximum = GetGraphicsCaps().maxTextureSize;
    // Device limits come second and ignore the 8 pixel rule, since a level above the maximum
    // cannot be uploaded at all. The last level is kept even if it is still too large, and the
    // next test deals with it.
    while (skip < mipCount - 1 && (width > maximum || height > maximum))
    {
        skipped += CalculateImageSize(width, height, format);
        width = std::max(1, width / 2);
        height = std::max(1, height / 2);
        ++skip;
    }
    // The third condition guards byteCount - skipped below, which would wrap to a huge count if
    // the data ended before the first kept level.
    if (width > maximum || height > maximum || skipped > byteCount)
    {
        static const uint8_t kPlaceholder[4] = {0xFF, 0x80, 0x80, 0xFF};
        device.UploadTexture2D(textureID, kDimension2D, kPlaceholder, sizeof(kPlaceholder), 1, 1, kTexFormatARGB32, 1,
                               uploadFlags, lightmapFormat, colorSpace);
        // The placeholder counts as a completed upload, so callers cannot tell it from the real
        // one by the result.
        return true;
    }
    device.UploadTexture2D(textureID, kDimension2D, bytes + skipped, byteCount - size_t(skipped), width, height, format,
                           mipCount - skip, uploadFlags, lightmapFormat, colorSpace);
    return true;
}

// Chooses what goes to the device. Both results carry a reference of their own, which the caller
// must release, even when they point at the same store. Either may come back null if its copy
// could not be made. Expects m_SharedData to be set.
void Texture2D::PrepareUploadData(SharedTextureData*& main, SharedTextureData*& nonScaled)
{
    main = nonScaled = nullptr;
    if (m_TextureDimension == 1)
        m_TextureDimension = kDimension2D;
    SharedTextureData& store = *m_SharedData;
    const int32_t block = GetTextureFormatBlockSize(store.GetFormat());
    // A block-aligned size is needed in addition to a size the device can sample: with blocks of
    // 4, a 6 x 8 image takes the copying path because 6 % 4 is 2.
    if (m_Width % block == 0 && m_Height % block == 0 && (m_IsPowerOfTwo || CanSampleAtSourceSize()))
    {
        // Two references for two out parameters, so that releasing both leaves the texture's own
        // reference intact.
        store.AddRef();
        store.AddRef();
        main = nonScaled = &store;
        m_TexelSizeX = m_Width > 0 ? 1.0f / float(m_Width) : 1.0f;
        m_TexelSizeY = m_Height > 0 ? 1.0f / float(m_Height) : 1.0f;
        return;
    }
    const bool mipMaps = HasMipMap();
    // Scaling needs single pixels, so compressed sources are decoded to RGBA32 for the scaled
    // copy. The padded copy below keeps the source format.
    const TextureFormat uploadFormat = IsCompressedTextureFormat(store.GetFormat()) ? kTexFormatRGBA32 : store.GetFormat();
    if (m_LightmapFormat != kLightmapFormatNonScaledMain)
        main = NewUploadCopy(store, uploadFormat, mipMaps);
    nonScaled = NewUploadCopy(store, store.GetFormat(), mipMaps);
    const ChainView source = ViewOf(store);
    for (int32_t image = 0; image < store.GetImageCount(); ++image)
    {
        for (int32_t level = 0; level < m_MipCount; ++level)
        {
            // The two copies can differ in format and so in size and level count, which is why the
            // level is checked against both separately.
            if (main != nullptr && level < main->GetMipCount())
                FillUploadLevel(source, main->GetData(), main->GetDataSize(), main->GetImageSize(), main->GetWidth(),
                                main->GetHeight(), main->GetFormat(), image, level, true);
            if (nonScaled != nullptr && level < nonScaled->GetMipCount())
                FillUploadLevel(source, nonScaled->GetData(), nonScaled->GetDataSize(), nonScaled->GetImageSize(),
                                nonScaled->GetWidth(), nonScaled->GetHeight(), nonScaled->GetFormat(), image, level,
                                false);
        }
    }
    // With this lightmap format the padded copy is the main texture and no scaled one exists. The
    // store takes the second place with an added reference, so the caller's two releases still
    // balance.
    if (m_LightmapFormat == kLightmapFormatNonScaledMain)
    {
        main = nonScaled;
        store.AddRef();
        nonScaled = &store;
    }
}

// Uploads synchronously from the store. Every early return comes before m_IsUploaded is set, so a
// failed first attempt is followed by another one with first-upload flags.
void Texture2D::UploadPixels(bool full)
{
    if (m_SharedData == nullptr)
    {
        ErrorStringObject("No texture data available to upload", GetInstanceID());
        return;
    }
    if (m_SharedData->GetWidth() == 0 || m_SharedData->GetHeight() == 0)
        return;
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    SharedTextureData* main = nullptr;
    SharedTextureData* nonScaled = nullptr;
    PrepareUploadData(main, nonScaled);
    if (main == nullptr || !main->HasData())
    {
        // A copy that could not be made (its size beyond 32 bits) uploads nothing.
        ReleaseTextureData(main);
        ReleaseTextureData(nonScaled);
        return;
    }
    // The device size must be that of the padded copy before the level count is worked out from it
    // below.
    if (m_LightmapFormat == kLightmapFormatNonScaledMain)
    {
        m_GLWidth = main->GetWidth();
        m_GLHeight = main->GetHeight();
        m_TexelSizeX = 1.0f / float(std::max(m_GLWidth, 1));
        m_TexelSizeY = 1.0f / float(std::max(m_GLHeight, 1));
    }
    const int32_t mipCount = HasMipMap() ? CalculateMipMapCount(m_GLWidth, m_GLHeight, 1) : 1;
    // A full or first upload starts from 3, a later partial one from 1. A first upload with the
    // creation flag set on a readable texture ends at 3 | 4 | 0x10 = 0x17 for the main texture and
    // 7 for the second.
    uint32_t flags = (full || !m_IsUploaded) ? 3u : 1u;
    if (m_CreationFlags & kUploadFlag4CreationFlag)
        flags |= 4;
    // Taken before 0x10 is added, so that bit goes with the main texture alone.
    const uint32_t nonScaledFlags = flags;
    if (m_IsReadable)
        flags |= 0x10;
    const int32_t colorSpace = GetUploadColorSpace();
    auto upload = [&](TextureID textureID, SharedTextureData& copy, uint32_t uploadFlags) {
        // The smaller of the two sizes leaves the spare pixel out of the upload and also holds for
        // a store with fewer bytes than its images need.
        UploadTexture2DData(textureID, copy.GetData(), size_t(std::min<uint64_t>(copy.GetImagesByteCount(), copy.GetDataSize())),
                            copy.GetWidth(), copy.GetHeight(), mipCount, copy.GetFormat(), uploadFlags,
                            m_LightmapFormat, colorSpace, GetGlobalMipSkip(), *device);
        TextureIdMap::Register(textureID, this);
        // A power of two has one bit set, so clearing the lowest bit leaves 0: 64 & 63 is 0, but
        // 96 & 95 is 64. The test uses the uploaded copy's size, as the main and second textures
        // can differ in it.
        const bool notPowerOfTwo = !(copy.GetWidth() > 0 && (copy.GetWidth() & (copy.GetWidth() - 1)) == 0 &&
                                     copy.GetHeight() > 0 && (copy.GetHeight() & (copy.GetHeight() - 1)) == 0);
        m_TextureSettings.Apply(textureID, GetDimension(), copy.GetMipCount() > 1, colorSpace, GetShadowSamplingMode(),
                                notPowerOfTwo);
    };
    upload(m_TextureID, *main, flags);
    m_IsUploaded = true;
    // The second texture is worth uploading just when the device size departs from the source
    // size; otherwise the main texture already holds the source pixels.
    const bool sizeDiffers = m_SharedData->GetWidth() != m_GLWidth || m_SharedData->GetHeight() != m_GLHeight;
    if (sizeDiffers && m_LightmapFormat != kLightmapFormatNonScaledMain && nonScaled != nullptr && nonScaled->HasData())
    {
        m_NonScaledUploaded = true;
        upload(m_NonScaledTextureID, *nonScaled, nonScaledFlags);
    }
    ReleaseTextureData(main);
    ReleaseTextureData(nonScaled);
    device->SetTextureName(m_TextureID, GetName());
    // Stays last because it may let go of the store, which the size comparison and the uploads
    // above still read.
    ReleaseStoreIfUnreadable();
}

// ---- Streamed pixels ----

void Texture2D::FillAsyncRequest(TextureUploadRequest& request)
{
    const SharedTextureData& store = *m_SharedData;
    const bool plain2D = GetDynamicClassID() == kClassID;
    const bool flag8 = (m_CreationFlags & kUploadFlag4CreationFlag) != 0;
    // The values match the synchronous path: 1 or 3, plus 4 for the creation flag. The exact class
    // is compared, so derived classes go without the 4; the readable bit 0x10 is not set here.
    request.uploadFlags = m_IsUploaded ? (plain2D && flag8 ? 5 : 1) : (plain2D && flag8 ? 7 : 3);
    request.format = store.GetFormat();
    FileSystem* fileSystem = GetFileSystem();
    request.path = fileSystem != nullptr ? fileSystem->ToAbsolutePath(m_StreamData.path.c_str()) : m_StreamData.path;
    request.name = GetName();
    request.fileOffset = m_StreamData.offset;
    request.width = store.GetWidth();
    request.height = store.GetHeight();
    request.imageDataSize = int64_t(store.GetImageSize());
    request.imageCount = store.GetImageCount();
    // The level count occupies the low bits of the flags unshifted, so it is held to 8 bits. The
    // other fields are clamped or masked before shifting for the same reason: an outsized value
    // would spill into its neighbour.
    const uint32_t mipCount = uint32_t(std::clamp(m_MipCount, 1, 255));
    const uint32_t colorSpace = uint32_t(GetUploadColorSpace()) & TextureUploadRequest::kColorSpaceMask;
    request.flags = mipCount | (uint32_t(std::clamp(m_TextureSettings.GetEffectiveAniso(), 0, 63)) << TextureUploadRequest::kAnisotropyShift) |
                    (uint32_t(GetDimension() & 0xF) << TextureUploadRequest::kDimensionShift) |
                    (uint32_t(m_LightmapFormat & 0xF) << TextureUploadRequest::kLightmapFormatShift) |
                    (uint32_t(m_TextureSettings.m_FilterMode & 0x7) << TextureUploadRequest::kFilterModeShift) |
                    (colorSpace << TextureUploadRequest::kColorSpaceShift);
    if (HasMipMap())
        request.flags |= TextureUploadRequest::kHasMipMapsBit;
    request.mipBias = m_TextureSettings.m_MipBias;
    request.texture = this;
    request.textureID = m_TextureID;
    request.conversionScheduled = false;
    request.flags |= uint32_t(m_TextureSettings.m_WrapMode & 0x3) << TextureUploadRequest::kWrapModeShift;
    // Must follow the assignment of request.flags, because it adds bits to them. The call is
    // virtual, so a derived class can describe a layout of its own.
    DescribeAsyncUpload(request);
}

// Works out sizes and formats of the converted images without touching pixels, which have not been
// read yet; ConvertAsyncUpload fills them later. When the source can be uploaded as it is, the
// request is left without the conversion bit.
void Texture2D::DescribeAsyncUpload(TextureUploadRequest& request)
{
    const SharedTextureData& store = *m_SharedData;
    if (m_TextureDimension == 1)
        m_TextureDimension = kDimension2D;
    const int32_t block = GetTextureFormatBlockSize(store.GetFormat());
    if (m_Width % block == 0 && m_Height % block == 0 && (m_IsPowerOfTwo || CanSampleAtSourceSize()))
    {
        m_TexelSizeX = m_Width > 0 ? 1.0f / float(m_Width) : 1.0f;
        m_TexelSizeY = m_Height > 0 ? 1.0f / float(m_Height) : 1.0f;
        return;
    }
    const bool mipMaps = HasMipMap();
    auto describe = [&](UploadImageLayout& layout, TextureFormat format) {
        layout.width = CalculateGLSize(store.GetWidth(), mipMaps, format);
        layout.height = CalculateGLSize(store.GetHeight(), mipMaps, format);
        // This is the size of one image with its levels; the image count is kept beside it, and
        // FillLayout multiplies the two for the buffer size.
        layout.imageDataSize = int64_t(mipMaps ? CalculateFullMipChainSize(layout.width, layout.height, format)
                                               : CalculateImageSize(layout.width, layout.height, format));
        layout.imageCount = store.GetImageCount();
        layout.format = format;
    };
    const TextureFormat uploadFormat = IsCompressedTextureFormat(store.GetFormat()) ? kTexFormatRGBA32 : store.GetFormat();
    if (m_LightmapFormat != kLightmapFormatNonScaledMain)
        describe(request.scaled, uploadFormat);
    describe(request.padded, store.GetFormat());
    request.flags |= TextureUploadRequest::kNeedsConversionBit;
    // Precedes the size comparison and the texel size below, since both read the device size set
    // here.
    if (m_LightmapFormat == kLightmapFormatNonScaledMain)
    {
        m_GLWidth = request.padded.width;
        m_GLHeight = request.padded.height;
    }
    if ((store.GetWidth() != m_GLWidth || store.GetHeight() != m_GLHeight) && m_LightmapFormat != kLightmapFormatNonScaledMain)
    {
        // Set while the upload is still pending, so it says that the second texture was requested,
        // not that it has arrived.
        m_NonScaledUploaded = true;
        request.secondTextureID = m_NonScaledTextureID;
        request.flags |= TextureUploadRequest::kSecondTextureBit;
    }
    m_TexelSizeX = 1.0f / float(std::max(m_GLWidth, 1));
    m_TexelSizeY = 1.0f / float(std::max(m_GLHeight, 1));
}

// Starts the upload of a streamed texture. If the manager or a request is not to be had, the
// handle and m_IsUploaded stay unchanged, and the texture shows no new upload in flight.
void Texture2D::AfterLoadPrepare()
{
    if (m_StreamData.path.empty() || m_SharedData == nullptr)
        return;
    AsyncUploadManager* manager = GetAsyncUploadManager();
    if (manager == nullptr)
        return;
    TextureUploadRequest* request = manager->AcquireRequest();
    if (request == nullptr)
        return;
    FillAsyncRequest(*request);
    // Set after FillAsyncRequest, which reads the flag to choose between first and later upload
    // flags; setting it earlier would make a first upload look like a repeat.
    m_IsUploaded = true;
    m_AsyncUploadHandle = manager->Submit(request);
}

std::pair<TextureUploadRequest*, int32_t> GetPendingTextureUpload(Object* object)
{
    // The class test accepts derived classes and must come before the cast, which does no checking
    // of its own.
    if (object == nullptr || !object->IsDerivedFrom(Texture2D::kClassID))
        return {nullptr, 0};
    return static_cast<Texture2D*>(object)->GetAsyncUploadHandle();
}

namespace
{
// Packs the request pointer and its counter into two plain integers, so the loading code can carry
// the handle without knowing its type.
void GetUploadHandle(Object& texture, uint64_t handle[2])
{
    const std::pair<TextureUploadRequest*, int32_t> pending = GetPendingTextureUpload(&texture);
    handle[0] = uint64_t(reinterpret_cast<uintptr_t>(pending.first));
    // A live request's counter is never 0, so 0 says "no upload".
    handle[1] = pending.first != nullptr ? uint64_t(uint32_t(pending.second)) : 0;
}

bool IsUploadComplete(const uint64_t handle[2])
{
    const auto* request = reinterpret_cast<const TextureUploadRequest*>(uintptr_t(handle[0]));
    // A null request counts as complete, so a texture without a pending upload does not hold up
    // loading.
    return request == nullptr || AsyncUploadManager::IsRequestDone(*request, int32_t(uint32_t(handle[1])));
}
}  // namespace

// Must run before streamed textures that need conversion are processed, as these two functions do
// the converting and the 2D uploading for the manager.
void InstallTexture2DUploadHooks()
{
    AsyncUploadTextureHooks hooks;
    hooks.convert = &ConvertAsyncUpload;
    hooks.upload2D = &UploadAsync2D;
    SetAsyncUploadTextureHooks(hooks);
}

void InstallTextureLoadingUploadHooks()
{
    AsyncUploadHooks loading;
    loading.getUploadHandle = &GetUploadHandle;
    loading.isUploadComplete = &IsUploadComplete;
    SetAsyncUploadHooks(loading);
}
