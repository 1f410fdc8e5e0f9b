/*
 * Keeps a two-dimensional texture's pixels in a reference-counted store in memory and tracks
 * whether its two device textures, the ordinary and the non-scaled one, hold an upload. Pixels
 * enter through Initialize, which makes a new store, or through Transfer, which checks stored data
 * and fills a store that AfterLoad then uploads. Code that changes pixels first makes the store
 * its own with UnshareTextureData and then calls Apply. On a device reload, ReleaseDeviceTexture
 * drops the device side, and ReuploadDeviceTexture rebuilds it from the store or from disk. Device
 * IDs outlive the storage behind them and are freed only at clean-up.
 */
#include "Runtime/TexturesImages/Texture2D.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/CoreServices/Modules/EffectiveColorSpace.h"
#include "Runtime/GraphicsDevice/AsyncUploadManager.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ObjectModel/PersistentManager.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/GraphicsDevice/TextureImageSize.h"

namespace
{
// Type-tree meta flags of the stored fields: 0x10 not shown as editable, 0x1 hidden.
constexpr uint32_t kMetaNotEditable = 0x10;
constexpr uint32_t kMetaHidden = 0x1;
// Readers with this option keep the pixels of unreadable textures too.
constexpr uint32_t kTransferOptionKeepPixels = 1u << 24;
constexpr int32_t kDimension2D = 2;

// The dimension selects the device's texture target. Files may hold 1, which the upload turns
// into 2; a texture never initialised holds 0.
bool IsStoredDimensionOf2DTexture(int32_t dimension, bool empty)
{
    return dimension == kDimension2D || dimension == 1 || (empty && dimension == 0);
}

// The largest image count accepted from stored data.
constexpr int32_t kMaxImageCount = 6;

bool IsPowerOfTwoEdge(int32_t value)
{
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 48 & 47 is 32.
    // Zero would pass that test, hence the check for a positive value.
    return value > 0 && (value & (value - 1)) == 0;
}

// Rounds up, so 100 gives 128 and 128 stays 128; zero and negative values give 1. The result stops
// at 1 << 30, since one more shift would overflow the int.
int32_t NextPowerOfTwo(int32_t value)
{
    int32_t result = 1;
    while (result < value && result < (1 << 30))
        result <<= 1;
    return result;
}

// A texture made under the cache label keeps its pixels under that label too; pixels of all others
// are counted as ordinary texture memory.
MemoryLabel StoreLabel(MemoryLabel textureLabel)
{
    return textureLabel == kMemTextureCache ? kMemTextureCache : kMemTexture;
}

void ByteSwapWords16(uint8_t* bytes, size_t count)
{
    // Comparing i + 1 with the count, rather than i with count - 1, keeps an empty buffer from
    // wrapping the unsigned size. Of 5 bytes, two pairs are swapped and the last byte is left as
    // it is.
    for (size_t i = 0; i + 1 < count; i += 2)
        std::swap(bytes[i], bytes[i + 1]);
}

void ByteSwapWords32(uint8_t* bytes, size_t count)
{
    for (size_t i = 0; i + 3 < count; i += 4)
    {
        // Two swaps reverse the four bytes: A B C D becomes D C B A.
        std::swap(bytes[i], bytes[i + 3]);
        std::swap(bytes[i + 1], bytes[i + 2]);
    }
}

int32_t (*gAsyncUploadBufferSizeSource)() = nullptr;
}  // namespace

// Gives the edge length the device storage needs for an authored edge. The edge is first raised to
// whole compression blocks and then, where the device cannot take it as it is, to a power of two.
// An edge of 0 stays 0 when it is kept but becomes 1 when it is rounded.
int32_t CalculateGLSize(int32_t size, bool mipMapped, TextureFormat format)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // In 64 bits: a stored edge may be anything up to the largest int before it is checked.
    const int64_t block = std::max(GetTextureFormatBlockSize(format), 1);
    // Rounds up to a multiple of the block edge: with blocks of 4, 101 becomes 104 and 100 stays
    // 100.
    const int64_t raised = (int64_t(std::max(size, 0)) + block - 1) / block * block;
    int32_t result = int32_t(std::min<int64_t>(raised, 1 << 30));
    if (IsCompressedTextureFormat(format) && caps.npotSupport <= 1 && caps.compressedTexturesNeedPowerOfTwo)
        result = NextPowerOfTwo(result);
    // A mip-mapped texture keeps its size only with full support (2); without mips, restricted
    // support (1) is enough. With no support, 104 ends up as 128.
    const bool keep = mipMapped ? caps.npotSupport == 2 : caps.npotSupport >= 1;
    return keep ? result : NextPowerOfTwo(result);
}

Texture2D::Texture2D(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode)
{
    // This second ID comes on top of the one the base constructor allocates. Without a back-end
    // device it keeps its initial value, and clean-up frees only a non-zero ID.
    if (GfxDevice* device = PeekBackendGfxDevice())
        m_NonScaledTextureID = device->CreateTextureID();
}

Texture2D::~Texture2D()
{
    ReleaseTextureData(m_SharedData);
}

void Texture2D::CleanupBeforeDestroy()
{
    // The storage must go first: it is deleted by ID, and both IDs are given back below and in the
    // base class.
    ReleaseDeviceStorage();
    if (m_NonScaledTextureID != 0)
    {
        TextureIdMap::Unregister(m_NonScaledTextureID);
        if (GfxDevice* device = PeekBackendGfxDevice())
            device->FreeTextureID(m_NonScaledTextureID);
        m_NonScaledTextureID = 0;
    }
    Super::CleanupBeforeDestroy();
}

void Texture2D::Reset()
{
    Super::Reset();
    // The base Reset leaves the sampling settings alone, so they return to their defaults here.
    m_TextureSettings = GLTextureSettings();
}

TextureID Texture2D::GetNonScaledTextureID() const
{
    // Until a non-scaled upload exists, callers get the ordinary ID and so still have a texture to
    // sample.
    return m_NonScaledUploaded ? m_NonScaledTextureID : m_TextureID;
}

// The store's format wins over the field, since it describes the pixels actually held. Without a
// store, a field of -1 counts as ARGB32.
TextureFormat Texture2D::GetEffectiveFormat() const
{
    if (m_SharedData != nullptr)
        return m_SharedData->GetFormat();
    return m_TextureFormat == -1 ? kTexFormatARGB32 : m_TextureFormat;
}

bool Texture2D::CanSampleAtSourceSize() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (caps.npotSupport == 0)
        return false;
    if (caps.npotSupport == 1 && caps.compressedTexturesNeedPowerOfTwo && IsCompressedTextureFormat(GetEffectiveFormat()))
        return false;
    // Mip maps at a size that is not a power of two need full support, the same rule
    // CalculateGLSize applies.
    if (HasMipMap())
        return caps.npotSupport == 2;
    return true;
}

// Call this after the authored size, the device size and the mip count are set, as it derives its
// results from them. It also makes the vertical texel size positive again, whatever sign
// SetTexelSizeYSign gave it.
void Texture2D::UpdateTexelSizeAndPowerOfTwo()
{
    // Texel size follows the device storage, not the authored size: 100 pixels stored in 128 give
    // 1/128. An empty texture gets 1, which avoids dividing by zero.
    m_TexelSizeX = m_GLWidth > 0 ? 1.0f / float(m_GLWidth) : 1.0f;
    m_TexelSizeY = m_GLHeight > 0 ? 1.0f / float(m_GLHeight) : 1.0f;
    m_IsPowerOfTwo = IsPowerOfTwoEdge(m_Width) && IsPowerOfTwoEdge(m_Height);
    // Restricted support samples non-power-of-two textures only clamped.
    if (!m_IsPowerOfTwo && !HasMipMap() && GetGraphicsCaps().npotSupport == 1)
        m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
}

void Texture2D::ApplySettings()
{
    Super::ApplySettings();
    // The non-scaled device texture has sampling state of its own, so each change must be applied
    // to it as well or the two would sample differently.
    if (m_NonScaledUploaded)
    {
        const int32_t colorSpace = GetEffectiveColorSpace() == 1 ? m_ColorSpace : 0;
        m_TextureSettings.Apply(GetNonScaledTextureID(), GetDimension(), HasMipMap(), colorSpace,
                                GetShadowSamplingMode(), false);
    }
}

int32_t Texture2D::GetUploadColorSpace() const
{
    // Must match the choice in ApplySettings, so that upload and sampling agree on whether the
    // pixels are decoded from sRGB.
    return GetEffectiveColorSpace() == 1 ? m_ColorSpace : 0;
}

// Replaces the texture's contents with a new store or an external device texture. The size and
// format checks come before any change, so a failure there leaves the old contents intact; a
// failed allocation leaves an empty texture instead. A mip count of -1 asks for the count to be
// worked out here.
bool Texture2D::Initialize(int32_t width, int32_t height, TextureFormat format, int32_t creationFlags,
                           int32_t imageCount, int32_t mipCount, intptr_t nativeTexture)
{
    if (width > kMaxEdge || height > kMaxEdge)
    {
        ErrorStringObject("Texture has out of range width / height", GetInstanceID());
        return false;
    }
    if (!IsValidTextureFormat(format))
    {
        ErrorStringObject("TextureFormat is invalid!", GetInstanceID());
        return false;
    }
    // Negative edges describe nothing; they are treated as empty.
    width = std::max(width, 0);
    height = std::max(height, 0);
    imageCount = std::max(imageCount, 0);
    const bool mipMaps = (creationFlags & kMipMapsFlag) != 0;
    uint64_t imageSize = 0;
    // A count given by the caller does not shrink the store: the flag alone decides between room
    // for the full chain and room for a single level.
    if (mipCount != -1)
    {
        imageSize = mipMaps ? CalculateFullMipChainSize(width, height, format) : CalculateImageSize(width, height, format);
    }
    else if (mipMaps)
    {
        mipCount = CalculateMipMapCount(CalculateGLSize(width, true, format), CalculateGLSize(height, true, format), 1);
        imageSize = CalculateFullMipChainSize(width, height, format);
    }
    else
    {
        imageSize = CalculateImageSize(width, height, format);
        mipCount = 1;
    }
    // The store keeps its sizes in 32 bits: a larger total would wrap into a tiny buffer.
    const uint64_t total = imageSize * uint64_t(imageCount);
    // The image size is tested by itself because an image count of 0 makes the total 0 whatever
    // the image size, and that size is cast to 32 bits below. The last test leaves room for the
    // store's spare pixel: at 4 bytes per pixel the total may reach 4294967291.
    if (imageSize > 0xFFFFFFFFu || total > 0xFFFFFFFFu || total + uint64_t(GetBytesPerPixel(format)) > 0xFFFFFFFFu)
        return false;

    if (nativeTexture != 0)
    {
        if (GfxDevice* device = GetGfxDevice())
            device->RegisterNativeTexture(m_TextureID, nativeTexture, kDimension2D);
        // The flag keeps the code below from allocating a store, since the pixels belong to the
        // native texture.
        creationFlags |= kExternalTextureFlag;
    }
    ReleaseTextureData(m_SharedData);
    if ((creationFlags & kKeepDeviceStorageFlag) == 0)
        ReleaseDeviceStorage();

    m_CreationFlags = creationFlags;
    m_TextureDimension = kDimension2D;
    m_Width = width;
    m_Height = height;
    m_TextureFormat = format;
    m_GLWidth = CalculateGLSize(width, mipMaps, format);
    m_GLHeight = CalculateGLSize(height, mipMaps, format);
    // A count below 1, or above what the device size allows, falls back to a single level rather
    // than failing the call.
    m_MipCount = mipCount >= 1 && mipCount <= CalculateMipMapCount(m_GLWidth, m_GLHeight, 1) ? mipCount : 1;
    if ((creationFlags & kExternalTextureFlag) == 0)
        m_SharedData = NewLabeled<SharedTextureData>(kMemTexture, StoreLabel(GetMemoryLabel()), width, height, format,
                                                     uint32_t(imageSize), imageCount, m_MipCount, true,
                                                     (creationFlags & kDontClearFlag) == 0);
    // A store object can exist without its memory, so both cases count as a failed allocation.
    // External textures are left out, as they have no store by design.
    if ((creationFlags & kExternalTextureFlag) == 0 &&
        (m_SharedData == nullptr || (!m_SharedData->HasData() && total + uint64_t(GetBytesPerPixel(format)) > 0)))
    {
        // The size may come from a few bytes of outside data: no memory is a failed call, not an abort.
        ReleaseTextureData(m_SharedData);
        // The size fields must not describe pixels that are not there, so everything returns to
        // the empty state before the error is reported.
        m_Width = m_Height = m_GLWidth = m_GLHeight = 0;
        m_MipCount = 1;
        UpdateTexelSizeAndPowerOfTwo();
        ErrorStringObject("Could not allocate memory for the texture's pixels", GetInstanceID());
        return false;
    }
    UpdateTexelSizeAndPowerOfTwo();
    return true;
}

// Copy on write: a store with one reference is already private and is kept, while a shared one is
// cloned so that changes do not show up in other holders. Call it before handing out or changing
// pixels.
void Texture2D::UnshareTextureData()
{
    if (m_SharedData == nullptr || m_SharedData->GetRefCount() == 1)
        return;
    SharedTextureData* copy = m_SharedData->Clone(kMemTexture);
    if (copy == nullptr)
        return;
    ReleaseTextureData(m_SharedData);
    m_SharedData = copy;
}

// Deletes the device textures but keeps their IDs, so a later upload can use the same ones. The
// flags are cleared even when there is no device, and a second call does nothing.
void Texture2D::ReleaseDeviceStorage()
{
    GfxDevice* device = GetGfxDevice();
    if (m_IsUploaded)
    {
        if (device != nullptr)
            device->DeleteTexture(m_TextureID);
        m_IsUploaded = false;
    }
    if (m_NonScaledUploaded)
    {
        if (device != nullptr)
            device->DeleteTexture(m_NonScaledTextureID);
        m_NonScaledUploaded = false;
    }
}

bool Texture2D::GetImageReference(int32_t image, int32_t mip, ImageReference& reference)
{
    if (m_SharedData == nullptr)
        return false;
    // The caller may write through the reference, so the store has to be private before it is
    // handed out.
    UnshareTextureData();
    return m_SharedData->GetImageReference(image, mip, reference);
}

void Texture2D::Apply(bool updateMips, bool makeNoLongerReadable)
{
    // Once unreloadable, the texture ignores ReuploadDeviceTexture and gives up its device storage
    // only to a forced release, because its pixels may no longer be in memory to rebuild it.
    if (makeNoLongerReadable)
    {
        m_IsReadable = false;
        m_IsUnreloadable = true;
    }
    // Mips of compressed formats cannot be rebuilt here, so such textures upload the levels they
    // hold even when updateMips is set.
    if (IsCompressedTextureFormat(GetEffectiveFormat()))
        UploadKeepingMips();
    else if (updateMips)
        RegenerateMipsAndUpload();
    else
        UploadKeepingMips();
}

void Texture2D::RegenerateMipsAndUpload()
{
    // The mips are rebuilt in the store, so this has to come before the upload.
    RegenerateMipLevels();
    UploadPixels(false);
}

void Texture2D::UploadKeepingMips()
{
    UploadPixels(false);
}

// Rebuilds the lower levels of every image in place from its top level. Nothing happens without
// mips, without a store, or when the store holds no bytes.
void Texture2D::RegenerateMipLevels()
{
    if (!HasMipMap() || m_SharedData == nullptr)
        return;
    if (IsCompressedTextureFormat(m_SharedData->GetFormat()))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    UnshareTextureData();
    SharedTextureData& store = *m_SharedData;
    if (!store.HasData())
        return;
    for (int32_t image = 0; image < store.GetImageCount(); ++image)
    {
        // Images lie one after another, each with its whole chain. A 64 by 64 image of 4-byte
        // pixels takes 21844 bytes with all its levels, so image 2 starts at 43688.
        const uint64_t start = uint64_t(image) * store.GetImageSize();
        // Stops at the first image that would reach past the end of the data; later ones would
        // start further on still.
        if (start + store.GetImageSize() > store.GetDataSize())
            break;
        CreateMipMaps(store.GetData() + start, store.GetImageSize(), store.GetWidth(), store.GetHeight(), 1,
                      store.GetFormat());
    }
}

// Swaps by the width of the stored unit: 2 bytes for the packed 16-bit formats, 4 for the float
// format. Pixels of other formats are left unchanged.
void Texture2D::ByteSwapPixels(TextureFormat format, uint8_t* bytes, size_t byteCount)
{
    if (bytes == nullptr)
        return;
    if (format == kTexFormatARGB4444 || format == kTexFormatRGB565 || format == kTexFormatRGBA4444)
        ByteSwapWords16(bytes, byteCount);
    else if (format == kTexFormatARGBFloat)
        ByteSwapWords32(bytes, byteCount);
}

bool Texture2D::CopyToImage(ImageReference& destination, int32_t blitMode)
{
    return CopyToImage(destination, blitMode, false, 0);
}

bool Texture2D::CopyToImage(ImageReference& destination, int32_t blitMode, bool pickMipBySize, int32_t image)
{
    // The store may have been dropped after an upload, for instance by ReleaseStoreIfUnreadable,
    // and then there are no pixels in memory to copy from.
    if (m_SharedData == nullptr)
    {
        ErrorStringObject("Texture is not accessible.", GetInstanceID());
        return false;
    }
    return ExtractImage(*m_SharedData, destination, blitMode, pickMipBySize, image);
}

void Texture2D::ReleaseDeviceTexture(bool force)
{
    if (!m_IsUnreloadable || force)
        ReleaseDeviceStorage();
}

// Tries the sources in order: the pixels in memory, then the file the object came from. A texture
// that has neither is left without a new upload.
void Texture2D::ReuploadDeviceTexture()
{
    if (m_IsUnreloadable)
        return;
    if (m_SharedData != nullptr || m_IsReadable)
    {
        UploadPixels(true);
        return;
    }
    if (!IsPersistent())
        return;
    PersistentManager* manager = GetPersistentManagerPtr();
    if (manager == nullptr)
        return;
    // Reloading reads the stored sampling settings over the current ones. Those set at run time
    // are saved first, put back afterwards and pushed to the device again.
    const GLTextureSettings settings = m_TextureSettings;
    manager->ReloadFromDisk(this);
    m_TextureSettings = settings;
    ApplySettings();
}

// Meant for after an upload: from then on the pixels exist only on the device, and CopyToImage
// reports an error.
void Texture2D::ReleaseStoreIfUnreadable()
{
    if (!m_IsReadable)
        ReleaseTextureData(m_SharedData);
}

void Texture2D::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    // A pending asynchronous request is finished first, whatever the mode says. The texture's IDs
    // are registered, the upload is waited for and the store is let go.
    if (m_AsyncUploadHandle.first != nullptr)
    {
        // A streamed texture: its request was queued in AfterLoadPrepare.
        TextureIdMap::Register(m_TextureID, this);
        if (m_NonScaledUploaded)
            TextureIdMap::Register(m_NonScaledTextureID, this);
        const int32_t bufferSize = gAsyncUploadBufferSizeSource != nullptr ? gAsyncUploadBufferSizeSource() : 4;
        if (GfxDevice* device = GetGfxDevice())
            device->WaitForAsyncUpload(m_TextureID, m_AsyncUploadHandle.first, m_AsyncUploadHandle.second, bufferSize);
        // Cleared so that a later AfterLoad does not wait for the same request again.
        m_AsyncUploadHandle = {nullptr, 0};
        ReleaseTextureData(m_SharedData);
        return;
    }
    if ((mode & 0x20) != 0)
        return;
    // Data rejected by TransferPixelStore leaves no store, so nothing is uploaded for it.
    if (m_SharedData != nullptr)
        UploadPixels(false);
}

// Passing null brings back the default size of 4 used in AfterLoad.
void Texture2D::SetAsyncUploadBufferSizeSource(int32_t (*source)())
{
    gAsyncUploadBufferSizeSource = source;
}

// Serves both directions. Writing fills the locals from the store; reading fills them from the
// data, checks them and only then builds a store. The first problem found is reported and leaves
// an empty texture.
template <class TransferFunction>
void Texture2D::TransferPixelStore(TransferFunction& transfer)
{
    int32_t width = 0, height = 0, completeImageSize = 0, format = 0, mipCount = 1, imageCount = 0;
    if (m_SharedData != nullptr)
    {
        width = m_SharedData->GetWidth();
        height = m_SharedData->GetHeight();
        // This is the size of one image, not of all of them; the reader multiplies it by the image
        // count.
        completeImageSize = int32_t(m_SharedData->GetImageSize());
        format = m_SharedData->GetFormat();
        mipCount = m_SharedData->GetMipCount();
        imageCount = m_SharedData->GetImageCount();
    }
    transfer.Transfer(width, "m_Width", kMetaNotEditable);
    transfer.Transfer(height, "m_Height", kMetaNotEditable);
    transfer.Transfer(completeImageSize, "m_CompleteImageSize", kMetaNotEditable);
    transfer.Transfer(format, "m_TextureFormat", kMetaHidden);
    if constexpr (TransferFunction::IsReading())
    {
        // Version 1 data holds only a yes or no for mip maps, so the count is worked out from the
        // device size of the edges.
        if (transfer.IsOldVersion(1))
        {
            bool mipMap = false;
            transfer.Transfer(mipMap, "m_MipMap", kMetaNotEditable);
            mipCount = mipMap ? CalculateMipMapCount(CalculateGLSize(width, true, format),
                                                     CalculateGLSize(height, true, format), 1)
                              : 1;
        }
        else
        {
            transfer.Transfer(mipCount, "m_MipCount", kMetaNotEditable);
        }
    }
    else
    {
        transfer.Transfer(mipCount, "m_MipCount", kMetaNotEditable);
    }
    transfer.Transfer(m_IsReadable, "m_IsReadable");
    transfer.Transfer(m_ReadAllowed, "m_ReadAllowed", kMetaNotEditable | kMetaFlagAlignBytes);
    transfer.Transfer(imageCount, "m_ImageCount", kMetaNotEditable);
    transfer.Transfer(m_TextureDimension, "m_TextureDimension", kMetaHidden);
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
    transfer.Transfer(m_LightmapFormat, "m_LightmapFormat");
    transfer.Transfer(m_ColorSpace, "m_ColorSpace");

    if constexpr (!TransferFunction::IsReading())
    {
        // All images, without the spare pixel of the store.
        dynamic_array<uint8_t> bytes(kMemTexture);
        if (m_SharedData != nullptr && m_SharedData->HasData())
            bytes.assign_external(m_SharedData->GetData(),
                                  size_t(std::min<uint64_t>(m_SharedData->GetImagesByteCount(), m_SharedData->GetDataSize())));
        transfer.TransferTypelessData(bytes, "image data", kMetaHidden);
        transfer.Transfer(m_StreamData, "m_StreamData");
        return;
    }
    else
    {
        // A stored byte other than 0 or 1 must not stay in a bool.
        for (bool* flag : {&m_IsReadable, &m_ReadAllowed})
        {
            // The byte is copied out with memcpy because reading a bool that holds, say, 5 is
            // undefined behaviour; such a value becomes true.
            uint8_t raw = 0;
            std::memcpy(&raw, flag, 1);
            *flag = raw != 0;
        }
        m_Width = width;
        m_Height = height;
        m_TextureFormat = format;
        m_MipCount = mipCount;
        // An object read again, as in ReuploadDeviceTexture, may still hold its former pixels and
        // device storage; both go before the new ones are set up.
        ReleaseTextureData(m_SharedData);
        ReleaseDeviceStorage();

        dynamic_array<uint8_t> bytes(StoreLabel(GetMemoryLabel()));
        transfer.TransferTypelessData(bytes, "image data", kMetaHidden);
        transfer.Transfer(m_StreamData, "m_StreamData");

        // Stored sizes are checked before they size a store or address its bytes.
        const uint32_t imageSize = uint32_t(completeImageSize);
        const char* problem = nullptr;
        const bool empty = width <= 0 || height <= 0;
        if (width < 0 || height < 0 || width > kMaxEdge || height > kMaxEdge)
            problem = "Texture data is invalid: out of range width / height";
        else if (!empty && !IsValidTextureFormat(format))
            problem = "Texture data is invalid: TextureFormat is invalid";
        else if (imageCount < 0 || imageCount > kMaxImageCount)
            problem = "Texture data is invalid: image count out of range";
        else if (mipCount < 1 || mipCount > CalculateMipMapCount(NextPowerOfTwo(width), NextPowerOfTwo(height), 1))
            problem = "Texture data is invalid: mip count out of range";
        else if (ReportsStoredDimension() && !IsStoredDimensionOf2DTexture(m_TextureDimension, empty))
            problem = "Texture data is invalid: TextureDimension is invalid";
        // An empty texture has no chain to measure, so only the byte counts further down are
        // compared.
        if (problem == nullptr && !empty)
        {
            // The stated mip count may differ from the number of levels the authored edges give,
            // so the size is held between two chains. With 7 levels and a stated count of 1,
            // anything from the one-level to the seven-level size passes.
            const int32_t levels = CalculateMipMapCount(width, height, 1);
            const uint64_t needed = CalculateMipChainSize(width, height, format, std::min(mipCount, levels));
            const uint64_t largest = CalculateMipChainSize(width, height, format, std::max(mipCount, levels));
            if (imageSize < needed)
                problem = "Texture data is invalid: \"m_CompleteImageSize\" is smaller than its mip chain";
            else if (imageSize > largest)
                problem = "Texture data is invalid: \"m_CompleteImageSize\" is larger than its mip chain";
        }
        // The product is formed even when a problem was already found, so a negative count is
        // raised to 0 before the unsigned cast.
        const uint64_t images = uint64_t(imageSize) * uint64_t(std::max(imageCount, 0));
        if (problem == nullptr && images + uint64_t(GetBytesPerPixel(format)) > 0xFFFFFFFFu)
            problem = "Texture data is invalid: the images do not fit in 32 bits";
        // The file must hold every image byte the store is sized for: the stored image data, or
        // the streamed range when the pixels lie in a resource file.
        const bool streamed = bytes.empty() && !m_StreamData.path.empty();
        // The bytes held must match exactly: 6 images of 21844 bytes need 131064. A texture with
        // no image bytes and none held passes.
        const uint64_t held = streamed ? uint64_t(m_StreamData.size) : uint64_t(bytes.size());
        if (problem == nullptr && held > images)
            problem = streamed ? "Texture data is invalid: \"m_StreamData\" is larger than the image size times the image count"
                               : "Texture data is invalid: \"image data\" is larger than the image size times the image count";
        else if (problem == nullptr && held < images)
            problem = streamed ? "Texture data is invalid: \"m_StreamData\" is smaller than the image size times the image count"
                               : "Texture data is invalid: \"image data\" is smaller than the image size times the image count";
        if (problem != nullptr)
        {
            ErrorStringObject(problem, GetInstanceID());
            m_TextureDimension = kDimension2D;
            m_Width = m_Height = m_GLWidth = m_GLHeight = 0;
            m_MipCount = 1;
            // Clearing the stream range along with the sizes keeps rejected data from being
            // streamed in later.
            m_StreamData = StreamingInfo();
            UpdateTexelSizeAndPowerOfTwo();
            return;
        }
        const bool mipMapped = mipCount > 1;
        m_GLWidth = CalculateGLSize(width, mipMapped, format);
        m_GLHeight = CalculateGLSize(height, mipMapped, format);
        // A streamed, unreadable texture normally gets a store that describes its images without
        // memory for them.
        const bool allocate = !bytes.empty() || m_IsReadable || (transfer.GetFlags() & kTransferOptionKeepPixels) != 0;
        m_SharedData = NewLabeled<SharedTextureData>(kMemTexture, StoreLabel(GetMemoryLabel()), width, height, format,
                                                     imageSize, imageCount, mipCount, allocate, true);
        UpdateTexelSizeAndPowerOfTwo();
        if (m_SharedData != nullptr && m_SharedData->HasData() && !bytes.empty())
        {
            std::memcpy(m_SharedData->GetData(), bytes.data(), std::min(bytes.size(), m_SharedData->GetDataSize()));
            // Swapping is done in the store after the copy and covers only the bytes that were
            // read, not the spare pixel.
            if (transfer.ConvertEndianess())
                ByteSwapPixels(format, m_SharedData->GetData(), bytes.size());
        }
    }
}

template <class TransferFunction>
void Texture2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Set before the fields are read, because TransferPixelStore asks whether the data is of an
    // older version.
    transfer.SetVersion(2);
    UnshareTextureData();
    // The branch with its else is resolved at compile time, so the pixel code is not instantiated
    // for remapping, which ends after the base class.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;
    else
        TransferPixelStore(transfer);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Texture2D)

void Texture2D::InitializeClass()
{
    InstallTexture2DUploadHooks();
}

void Texture2D::CleanupClass()
{
    // Empty hooks replace the installed ones, so the upload manager no longer calls into this
    // class once it is cleaned up.
    SetAsyncUploadTextureHooks(AsyncUploadTextureHooks{});
}
