/*
 * Maps texture IDs to Metal texture records, fills textures with pixel data and caches sampler
 * states. The 2D, cube and 3D upload calls pack their arguments into one description for
 * UploadTexture, which picks a Metal format, reuses or replaces the registered texture and writes
 * it image by image, converting through a scratch buffer where needed. Each record is reachable
 * both through the ID map and through m_TextureRecords, and registration and freeing keep the two
 * in step. Sub-region updates and sampler settings apply only to IDs that already have a record.
 */
#include <algorithm>
#include <new>

#include "Platform/Metal/MetalStandIn.h"
#include "Runtime/CoreServices/Logging/PrintConsole.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/GraphicsDevice/Metal/GfxDeviceMetal.h"
#include "Runtime/GraphicsDevice/Metal/TextureConversionMetal.h"
#include "Runtime/GraphicsDevice/Metal/TextureFormatsMetal.h"
#include "Runtime/GraphicsDevice/TextureIDMap.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"

namespace
{
constexpr int32_t kUploadKind2D = 2;
constexpr int32_t kUploadKind3D = 3;
constexpr int32_t kUploadKindCube = 4;
constexpr int32_t kRGBA32 = 4;

bool IsUnsupportedCompressedFormat(int32_t format)
{
    // The comparison with kTextureFormatCount comes before the lookup because the capability table
    // is indexed by format.
    return IsCompressedTextureFormat(format) && format < kTextureFormatCount &&
           !GetGraphicsCaps().supportsTextureFormat[format];
}

uint32_t TextureTypeForKind(int32_t kind)
{
    return kind == kUploadKind3D ? MTLTextureType3D : kind == kUploadKindCube ? MTLTextureTypeCube : MTLTextureType2D;
}

// Levels of the chain down to the smallest level worth uploading for the format.
int32_t LevelsToUpload(int32_t mipCount, int32_t minimumSize)
{
    // Counts the levels from minimumSize down to 1 and drops all but the first of them. With
    // minimumSize 4 that count is 3, so a 9-level chain from 256 keeps 7 levels and ends at 4. A
    // chain too short for this, or a mipCount of 0, still yields 1.
    int32_t levelsOfMinimum = 1;
    for (int32_t size = minimumSize; size > 1; size /= 2)
        ++levelsOfMinimum;
    return mipCount > levelsOfMinimum - 1 ? mipCount - (levelsOfMinimum - 1) : 1;
}

bool SameDescription(const MTLTextureDescriptor& a, const MTLTextureDescriptor& b)
{
    // Covers exactly the fields UploadTexture fills in, so a texture that matches here can be
    // overwritten in place.
    return a.textureType == b.textureType && a.pixelFormat == b.pixelFormat && a.width == b.width &&
           a.height == b.height && a.depth == b.depth && a.mipmapLevelCount == b.mipmapLevelCount;
}

}  // namespace

TextureRecordMetal* GfxDeviceMetal::FindTextureRecord(int32_t textureID) const
{
    // RegisterTexture stores the record's address in the map as an integer, and this turns it
    // back. Callers must expect null for an unknown ID.
    return reinterpret_cast<TextureRecordMetal*>(FindNativeTexture(textureID));
}

void GfxDeviceMetal::RegisterTexture(int32_t textureID, std::shared_ptr<MTLTexture> texture)
{
    if (TextureRecordMetal* record = FindTextureRecord(textureID))
    {
        // Only the texture changes; the sampler settings and list position stay, and pointers to
        // the record remain valid. The old texture loses this reference.
        record->texture = std::move(texture);
        return;
    }
    void* memory = ORVEX_MALLOC(kMemGfxDevice, sizeof(TextureRecordMetal));
    // A failed allocation leaves the ID unregistered without telling the caller, which is why
    // UploadTexture looks the record up again afterwards.
    if (memory == nullptr)
        return;
    auto* record = new (memory) TextureRecordMetal();
    record->texture = std::move(texture);
    record->textureID = textureID;
    // Taken before the push, so it equals the index the record is about to occupy.
    // FreeTextureRecord relies on it to avoid a search.
    record->listIndex = static_cast<uint32_t>(m_TextureRecords.size());
    m_TextureRecords.push_back(record);
    RegisterTextureInIDMap(textureID, reinterpret_cast<intptr_t>(record));
}

void GfxDeviceMetal::DeleteTexture(int32_t textureID)
{
    TextureRecordMetal* record = FindTextureRecord(textureID);
    if (record == nullptr)
        return;
    FreeTextureRecord(record);
}

void GfxDeviceMetal::FreeTextureRecord(TextureRecordMetal* record)
{
    // The map entry goes first, while textureID can still be read and before the address becomes
    // invalid.
    UnregisterTextureFromIDMap(record->textureID);
    // Fills the gap with the last record instead of shifting the rest. Freeing index 1 of A, B, C,
    // D leaves A, D, C, and D's listIndex becomes 1. When the record is itself the last, the
    // assignments change nothing and the pop removes it.
    TextureRecordMetal* last = m_TextureRecords.back();
    m_TextureRecords[record->listIndex] = last;
    last->listIndex = record->listIndex;
    m_TextureRecords.pop_back();
    // The record was built with placement new in labelled memory, so its destructor has to be
    // called by hand. That drops the texture reference before the memory is returned.
    record->~TextureRecordMetal();
    ORVEX_FREE(kMemGfxDevice, record);
}

// The shared pointer is built from an empty owner, so it carries the address but no reference
// count, and dropping the record never deletes the texture. The caller has to keep the texture
// alive for as long as the ID refers to it.
void GfxDeviceMetal::RegisterNativeTexture(int32_t textureID, intptr_t nativeTexture, int32_t dimension)
{
    (void)dimension;
    // The texture belongs to whoever made it (the shell, a video decoder): held without owning.
    RegisterTexture(textureID, std::shared_ptr<MTLTexture>(std::shared_ptr<void>(),
                                                           reinterpret_cast<MTLTexture*>(nativeTexture)));
}

void* GfxDeviceMetal::GetNativeTexturePointer(int32_t textureID)
{
    TextureRecordMetal* record = FindTextureRecord(textureID);
    // The pointer is borrowed: the caller gains no reference, and replacing or deleting the
    // texture may invalidate it.
    return record != nullptr ? record->texture.get() : nullptr;
}

void GfxDeviceMetal::SetTextureName(int32_t textureID, const char* name)
{
    TextureRecordMetal* record = FindTextureRecord(textureID);
    if (record != nullptr && record->texture != nullptr && name != nullptr)
        record->texture->label = name;
}

void GfxDeviceMetal::SetTextureParams(int32_t textureID, int32_t dimension, const GfxTextureParams& params)
{
    (void)dimension;
    // Settings for an ID without a record are dropped, so the texture must be registered first.
    TextureRecordMetal* record = FindTextureRecord(textureID);
    if (record == nullptr)
        return;
    record->sampler.filterMode = static_cast<uint8_t>(params.filterMode);
    record->sampler.wrapMode = static_cast<uint8_t>(params.wrapMode);
    // Clamping comes before the narrowing to 8 bits; otherwise 256 would wrap to 0, which
    // GetSamplerState treats as no anisotropy setting.
    record->sampler.anisotropy = static_cast<uint8_t>(std::clamp(params.anisotropy, 0, 255));
    record->sampler.flags = params.hasMipMaps ? 1 : 0;
}

// The returned state is owned by m_Samplers, so callers must not release it. Equal packed keys
// share one state object.
MTLSamplerState* GfxDeviceMetal::GetSamplerState(const SamplerKeyMetal& key)
{
    auto found = m_Samplers.find(key.Packed());
    if (found != m_Samplers.end())
        return found->second.get();
    MTLSamplerDescriptor descriptor;
    // Filter mode 0 is nearest throughout, 1 is linear within a level but picks the nearest level,
    // and 2 also blends between levels.
    const uint32_t minMag = key.filterMode == 0 ? MTLSamplerMinMagFilterNearest : MTLSamplerMinMagFilterLinear;
    descriptor.minFilter = minMag;
    descriptor.magFilter = minMag;
    descriptor.mipFilter = key.filterMode == 2 ? MTLSamplerMipFilterLinear : MTLSamplerMipFilterNearest;
    // Zero keeps the descriptor's default. Metal accepts at most 16, so a stored 255 is lowered to
    // that.
    if (key.anisotropy != 0)
        descriptor.maxAnisotropy = std::min<uint32_t>(key.anisotropy, 16);
    const uint32_t address = key.wrapMode == 0 ? MTLSamplerAddressModeRepeat : MTLSamplerAddressModeClampToEdge;
    descriptor.rAddressMode = address;
    descriptor.sAddressMode = address;
    descriptor.tAddressMode = address;
    char label[48];
    snprintf(label, sizeof(label), "Sampler_flt%i_wrap%i", key.filterMode, key.wrapMode);
    descriptor.label = label;
    // Checked after the cache lookup, so states made earlier are still returned without a device.
    if (m_Device == nullptr)
        return nullptr;
    std::shared_ptr<MTLSamplerState> state = m_Device->NewSamplerStateWithDescriptor(descriptor);
    m_Samplers.emplace(key.Packed(), state);
    return state.get();
}

void GfxDeviceMetal::UploadTexture2D(int32_t textureID, int32_t dimension, const uint8_t* data, size_t dataSize,
                                     int32_t width, int32_t height, int32_t format, int32_t mipCount,
                                     uint32_t uploadFlags, int32_t usageMode, int32_t colorSpace)
{
    (void)dimension, (void)uploadFlags, (void)usageMode;
    if (width == 0 || height == 0)
        return;
    // The total size is passed twice because a 2D texture has a single face that spans the whole
    // buffer.
    UploadTexture({textureID, kUploadKind2D, format, width, height, 1, mipCount, colorSpace, data, dataSize,
                   dataSize});
}

void GfxDeviceMetal::UploadTextureCube(int32_t textureID, const uint8_t* data, size_t dataSize, size_t faceDataSize,
                                       int32_t faceWidth, int32_t format, int32_t mipCount, uint32_t uploadFlags,
                                       int32_t colorSpace)
{
    (void)uploadFlags;
    // Faces are square, so the width also serves as the height. faceDataSize is the distance in
    // bytes from the start of one face to the next.
    UploadTexture({textureID, kUploadKindCube, format, faceWidth, faceWidth, 1, mipCount, colorSpace, data, dataSize,
                   faceDataSize});
}

void GfxDeviceMetal::UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width,
                                     int32_t height, int32_t depth, int32_t format, int32_t mipCount,
                                     uint32_t uploadFlags)
{
    (void)uploadFlags;
    UploadTexture({textureID, kUploadKind3D, format, width, height, depth, mipCount, 0, data, dataSize, dataSize});
}

void GfxDeviceMetal::UploadTexture(const UploadDesc& upload)
{
    if (upload.width <= 0 || upload.height <= 0 || upload.depth <= 0 || upload.data == nullptr || m_Device == nullptr)
        return;
    MetalTextureFormat target = GetMetalTextureFormat(upload.format, upload.colorSpace);
    const bool decompress = IsUnsupportedCompressedFormat(upload.format);
    if (decompress)
    {
        if (const char* warning = UnsupportedCompressedFormatWarning(upload.format))
            PrintConsole("%s", warning);
        // The fallback stores plain RGBA pixels, so both the Metal format and the layout of the
        // uploaded bytes change together.
        target = {MTLPixelFormatRGBA8Unorm, kRGBA32};
    }
    // This is true for decompression as well, so the code below can use it alone to decide on the
    // scratch buffer and the sizes.
    const bool convert = decompress || target.uploadFormat != upload.format;
    int32_t minimumSize = GetTextureFormatMinimumSize(target.uploadFormat);
    // Cube maps in these two formats stop at a larger level: with minimum size 16, a 9-level chain
    // from 256 keeps 5 levels and ends at 16.
    if (upload.kind == kUploadKindCube && (target.uploadFormat == 32 || target.uploadFormat == 33))
        minimumSize = 16;
    // The minimum depends on the format stored in the texture, not on the incoming one, so
    // decompressed data follows the RGBA limit.
    const int32_t levels = LevelsToUpload(upload.mipCount, minimumSize);

    MTLTextureDescriptor descriptor;
    descriptor.textureType = TextureTypeForKind(upload.kind);
    descriptor.pixelFormat = target.pixelFormat;
    descriptor.width = static_cast<uint32_t>(upload.width);
    descriptor.height = static_cast<uint32_t>(upload.height);
    descriptor.depth = static_cast<uint32_t>(upload.depth);
    descriptor.mipmapLevelCount = static_cast<uint32_t>(levels);
    TextureRecordMetal* record = FindTextureRecord(upload.textureID);
    // A texture of another size, format or level count cannot take this data: make a new one.
    if (record == nullptr || record->texture == nullptr || !SameDescription(record->texture->descriptor, descriptor))
    {
        std::shared_ptr<MTLTexture> texture = m_Device->NewTextureWithDescriptor(descriptor);
        if (texture == nullptr)
        {
            // The old texture does not fit the new description, so the ID is removed rather than
            // left showing outdated contents.
            DeleteTexture(upload.textureID);
            return;
        }
        RegisterTexture(upload.textureID, std::move(texture));
        // Looked up again because the record may have just been created, and is still null if its
        // memory could not be allocated.
        record = FindTextureRecord(upload.textureID);
        if (record == nullptr)
            return;
    }
    MTLTexture& texture = *record->texture;
    // Metal expects zero row and image strides for PVRTC data, so this flag zeroes both in the
    // copy below.
    const bool pvrtc = descriptor.pixelFormat >= 160 && descriptor.pixelFormat <= 167;
    const int32_t faces = upload.kind == kUploadKindCube ? 6 : 1;
    // Data too short for even the first image uploads nothing, and needs no scratch buffer.
    if (CalculateImageSize(upload.width, upload.height, upload.format) > upload.dataSize)
        return;
    // Sized for level 0, the largest image, so the same buffer serves every smaller level, slice
    // and face.
    const size_t scratchSize = convert ? CalculateImageSize(upload.width, upload.height, target.uploadFormat) : 0;
    uint8_t* scratch = convert ? static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemTempAlloc, scratchSize, 16)) : nullptr;
    if (convert && scratch == nullptr)
        return;
    for (int32_t face = 0; face < faces; ++face)
    {
        // With a face size of 1000 and 2500 bytes of data, faces 0 to 2 start at 0, 1000 and 2000,
        // and face 3 would start past the end, so the loop stops.
        const size_t faceStart = static_cast<size_t>(face) * upload.faceSize;
        if (faceStart >= upload.dataSize)
            break;
        const uint8_t* source = upload.data + faceStart;
        // A cube face may use only its own bytes, so a short face cannot run on into the next one.
        // In the example above, face 2 has 500 bytes left.
        size_t remaining = std::min(upload.dataSize - faceStart, upload.kind == kUploadKindCube ? upload.faceSize
                                                                                                : upload.dataSize);
        // Running out of data ends only the current face; the next face starts again from its own
        // offset.
        bool complete = true;
        for (int32_t level = 0; level < levels && complete; ++level)
        {
            // Sides shrink independently and stop at 1, so a 256x4 texture has a level 4 of 16x1.
            const int32_t w = std::max(1, upload.width >> level);
            const int32_t h = std::max(1, upload.height >> level);
            const int32_t d = std::max(1, upload.depth >> level);
            // The source size steps through the input and checks what remains, while imageBytes
            // describes the converted image given to Metal.
            const size_t sourceImage = CalculateImageSize(w, h, upload.format);
            const uint32_t rowBytes = pvrtc ? 0 : static_cast<uint32_t>(CalculateImageSize(w, 1, target.uploadFormat));
            const size_t imageBytes = CalculateImageSize(w, h, target.uploadFormat);
            for (int32_t z = 0; z < d; ++z)
            {
                // Data that ends early uploads what it has and no more.
                if (sourceImage == 0 || sourceImage > remaining)
                {
                    complete = false;
                    break;
                }
                const uint8_t* bytes = source;
                // Decompression is tested first because convert is also true in that case.
                if (decompress)
                    DecompressTextureImage(source, sourceImage, w, h, upload.format, scratch), bytes = scratch;
                else if (convert)
                    ConvertTextureImage(source, upload.format, scratch, target.uploadFormat, w, h), bytes = scratch;
                texture.ReplaceRegion(0, 0, static_cast<uint32_t>(z), static_cast<uint32_t>(w),
                                      static_cast<uint32_t>(h), static_cast<uint32_t>(level),
                                      static_cast<uint32_t>(face), bytes, convert ? imageBytes : sourceImage, rowBytes,
                                      pvrtc ? 0 : static_cast<uint32_t>(imageBytes));
                // Advances by the unconverted size, since the input holds its images back to back:
                // all slices of a level, then the next level.
                source += sourceImage;
                remaining -= sourceImage;
            }
        }
    }
    if (scratch != nullptr)
        ORVEX_FREE(kMemTempAlloc, scratch);
}

// Writes into an existing texture and never creates or resizes one, so a full upload or
// registration must come first.
void GfxDeviceMetal::UploadTextureSubData2D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t mipLevel,
                                            int32_t x, int32_t y, int32_t width, int32_t height, int32_t format,
                                            int32_t colorSpace)
{
    TextureRecordMetal* record = FindTextureRecord(textureID);
    if (record == nullptr || record->texture == nullptr || data == nullptr || width <= 0 || height <= 0 || x < 0 ||
        y < 0 || mipLevel < 0)
        return;
    const size_t sourceImage = CalculateImageSize(width, height, format);
    if (sourceImage == 0 || sourceImage > dataSize)
        return;
    // The format is chosen by the same steps as in UploadTexture, so the region's bytes match what
    // that method stored for the same format and colour space.
    MetalTextureFormat target = GetMetalTextureFormat(format, colorSpace);
    const bool decompress = IsUnsupportedCompressedFormat(format);
    if (decompress)
        target = {MTLPixelFormatRGBA8Unorm, kRGBA32};
    const uint8_t* bytes = data;
    uint8_t* scratch = nullptr;
    // Stays at the source size when the data is passed through directly, and is replaced by the
    // converted size below.
    size_t size = sourceImage;
    // The texture holds the converted format, so the region is converted the same way.
    if (decompress || target.uploadFormat != format)
    {
        size = CalculateImageSize(width, height, target.uploadFormat);
        scratch = static_cast<uint8_t*>(ORVEX_MALLOC_ALIGNED(kMemTempAlloc, size, 16));
        if (scratch == nullptr)
            return;
        if (decompress)
            DecompressTextureImage(data, sourceImage, width, height, format, scratch);
        else
            ConvertTextureImage(data, format, scratch, target.uploadFormat, width, height);
        bytes = scratch;
    }
    // Depth offset and slice are both 0, so this reaches a 2D image or the first face of a cube.
    // The row stride follows the target format because the bytes may already be converted.
    record->texture->ReplaceRegion(static_cast<uint32_t>(x), static_cast<uint32_t>(y), 0, static_cast<uint32_t>(width),
                                   static_cast<uint32_t>(height), static_cast<uint32_t>(mipLevel), 0, bytes, size,
                                   static_cast<uint32_t>(GetRowBytesFromWidthAndFormat(width, target.uploadFormat)), 0);
    // Scratch is null when the caller's data was used directly, and that buffer is not freed here.
    if (scratch != nullptr)
        ORVEX_FREE(kMemTempAlloc, scratch);
}
