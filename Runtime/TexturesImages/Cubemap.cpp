/*
 * Turns a Texture2D into a six-face cube by overriding the steps where the layout matters:
 * creation, upload, the asynchronous upload request and mip building. Creation refuses a bad size
 * before the base class sees it, and the later steps count on that: the faces lie one after
 * another in the shared store, GetImageSize() bytes apart. Upload and mip building unshare the
 * store before they use it, and both upload paths force the clamped wrap mode.
 */
#include "Runtime/TexturesImages/Cubemap.h"

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/GraphicsDevice/TextureUploadRequest.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/TexturesImages/Image.h"

namespace
{
constexpr int32_t kFaceCount = 6;

bool IsPowerOfTwoEdge(int32_t value)
{
    // Clearing the lowest set bit leaves 0 only for a power of two: 64 & 63 is 0, but 96 & 95 is
    // 64. Zero needs the separate test, since 0 & -1 is 0 as well.
    return value > 0 && (value & (value - 1)) == 0;
}
}  // namespace

// Six default references from the start, so each face has an entry before anything is loaded.
Cubemap::Cubemap(MemoryLabel label, ObjectCreationMode mode) : Texture2D(label, mode), m_SourceTextures(kFaceCount)
{
}

template <class TransferFunction>
void Cubemap::Transfer(TransferFunction& transfer)
{
    // Base fields first, then the references: in stored data this order is the layout, so the
    // calls must keep their places.
    Super::Transfer(transfer);
    transfer.Transfer(m_SourceTextures, "m_SourceTextures");
    transfer.Align();
}

ORVEX_IMPLEMENT_OBJECT_CLASS(Cubemap)

bool Cubemap::Initialize(int32_t width, int32_t height, TextureFormat format, int32_t creationFlags,
                         int32_t imageCount, int32_t mipCount, intptr_t nativeTexture)
{
    (void)imageCount;
    if (!IsPowerOfTwoEdge(width) || !IsPowerOfTwoEdge(height))
    {
        ErrorStringObject("Texture has non-power of two size", GetInstanceID());
        return false;
    }
    if (width != height)
    {
        ErrorStringObject("Cubemap faces must be square", GetInstanceID());
        return false;
    }
    // The checks above make both sides equal, so width stands for height too.
    return Texture2D::Initialize(width, width, format, creationFlags, kFaceCount, mipCount, nativeTexture);
}

void Cubemap::UploadPixels(bool full)
{
    const int32_t faces = m_SharedData != nullptr ? m_SharedData->GetImageCount() : 0;
    if (GetGLWidth() != GetGLHeight() || faces != kFaceCount)
        ErrorString("GetGLWidth() != GetGLHeight() || GetImageCount() != 6");
    if (m_SharedData == nullptr || faces < kFaceCount || !m_SharedData->HasData())
        return;
    GfxDevice* device = GetGfxDevice();
    if (device == nullptr)
        return;
    UnshareTextureData();
    SharedTextureData* store = m_SharedData;
    // This extra reference keeps the store alive across the device call; ReleaseTextureData gives
    // it back.
    store->AddRef();
    // A first upload gets the same flags as a full one, so m_IsUploaded may be set only after this
    // line.
    const uint32_t flags = (full || !m_IsUploaded) ? 3u : 1u;
    const uint64_t bytes = std::min<uint64_t>(uint64_t(store->GetImageSize()) * kFaceCount, store->GetDataSize());
    device->UploadTextureCube(m_TextureID, store->GetData(), size_t(bytes), store->GetImageSize(), GetGLWidth(),
                              store->GetFormat(), m_MipCount, flags, GetUploadColorSpace());
    ReleaseTextureData(store);
    TextureIdMap::Register(m_TextureID, this);
    // Set before ApplySettings, which would otherwise send the old wrap mode to the device.
    m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
    ApplySettings();
    m_IsUploaded = true;
    device->SetTextureName(m_TextureID, GetName());
    // Comes last because the pixels may be gone afterwards.
    ReleaseStoreIfUnreadable();
}

void Cubemap::DescribeAsyncUpload(TextureUploadRequest& request)
{
    const SharedTextureData& store = *m_SharedData;
    // The whole cube travels as one image: with faces of 1000 bytes, imageDataSize is 6000,
    // faceDataSize 1000 and imageCount 1.
    request.imageDataSize = int64_t(store.GetImageSize()) * store.GetImageCount();
    request.faceDataSize = int32_t(store.GetImageSize());
    request.imageCount = 1;
    m_TextureSettings.m_WrapMode = GLTextureSettings::kWrapClamp;
    // The old wrap bits are cleared first, since OR alone would mix them with the new value.
    request.flags &= ~(TextureUploadRequest::kWrapModeMask << TextureUploadRequest::kWrapModeShift);
    request.flags |= uint32_t(GLTextureSettings::kWrapClamp) << TextureUploadRequest::kWrapModeShift;
    m_TexelSizeX = 1.0f / float(std::max(m_GLWidth, 1));
    m_TexelSizeY = 1.0f / float(std::max(m_GLHeight, 1));
}

void Cubemap::RegenerateMipLevels()
{
    if (!HasMipMap())
        return;
    if (m_SharedData != nullptr && IsCompressedTextureFormat(m_SharedData->GetFormat()))
    {
        ErrorStringObject("Rebuilding mipmaps of compressed textures is not supported", GetInstanceID());
        return;
    }
    if (m_SharedData == nullptr || m_SharedData->GetImageCount() != kFaceCount)
    {
        ErrorStringObject("Cubemap must have 6 faces", GetInstanceID());
        return;
    }
    UnshareTextureData();
    SharedTextureData& store = *m_SharedData;
    if (!store.HasData())
        return;
    for (int32_t face = 0; face < kFaceCount; ++face)
    {
        // Each face carries its own mip chain. With 84 bytes per face (RGBA32 levels of 64, 16 and
        // 4 bytes), face 2 starts at byte 168.
        const uint64_t start = uint64_t(face) * store.GetImageSize();
        if (start + store.GetImageSize() > store.GetDataSize())
            break;
        CreateMipMaps(store.GetData() + start, store.GetImageSize(), store.GetWidth(), store.GetWidth(), 1,
                      store.GetFormat());
    }
}
