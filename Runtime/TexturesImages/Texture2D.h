#pragma once

#include <cstdint>
#include <utility>

#include "Runtime/CoreServices/Color/ColorRGBA.h"
#include "Runtime/CoreServices/Color/ColorRGBA32.h"
#include "Runtime/ObjectModel/Serialize/StreamingInfo.h"
#include "Runtime/TexturesImages/Texture.h"
#include "Runtime/TexturesImages/Texture2DPixelStore.h"

class GfxDevice;
struct TextureUploadRequest;

// The ordinary image texture (class 28). It holds every mip level of its images in a shared
// pixel store, uploads them to the device and keeps them afterwards only while readable. When
// the device cannot sample the source size (non-power-of-two limits, compressed block sizes) it
// uploads a copy scaled to the device size plus, under a second texture ID, the source pixels
// padded by edge repetition. Streamed textures (empty "image data", a path in "m_StreamData")
// hand their upload to the device's asynchronous upload manager and wait for it in AfterLoad.
// Main thread only; the store may be read by uploads in flight on other threads.
class Texture2D : public Texture
{
    ORVEX_DECLARE_OBJECT_CLASS(Texture2D, Texture, 28)
public:
    // Creation flags.
    static constexpr int32_t kMipMapsFlag = 0x1;
    static constexpr int32_t kUploadFlag4CreationFlag = 0x8;
    static constexpr int32_t kDontClearFlag = 0x10;
    static constexpr int32_t kKeepDeviceStorageFlag = 0x20;
    static constexpr int32_t kExternalTextureFlag = 0x40;
    static constexpr int32_t kMaxEdge = 16384;

    Texture2D(MemoryLabel label, ObjectCreationMode mode);
    ~Texture2D() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void CleanupBeforeDestroy() override;
    void AfterLoad(int mode) override;
    void AfterLoadPrepare() override;
    void Reset() override;

    int32_t GetDimension() const override { return m_TextureDimension; }
    // Whether GetDimension reports the stored "m_TextureDimension" (a cube map reports its own).
    virtual bool ReportsStoredDimension() const { return true; }
    TextureID GetNonScaledTextureID() const override;
    int32_t GetSourceWidth() const override { return m_Width; }
    int32_t GetSourceHeight() const override { return m_Height; }
    bool CanSampleAtSourceSize() const override;
    int32_t GetGLWidth() const override { return m_GLWidth; }
    int32_t GetGLHeight() const override { return m_GLHeight; }
    void ApplySettings() override;
    void ReleaseDeviceTexture(bool force) override;
    void ReuploadDeviceTexture() override;
    bool CopyToImage(ImageReference& destination, int32_t blitMode) override;
    bool CopyToImage(ImageReference& destination, int32_t blitMode, bool pickMipBySize, int32_t image);

    virtual void UploadPixels(bool full);
    virtual void DescribeAsyncUpload(TextureUploadRequest& request);
    virtual std::pair<TextureUploadRequest*, int32_t> GetAsyncUploadHandle() const { return m_AsyncUploadHandle; }
    virtual TextureFormat GetTextureFormat() const { return m_TextureFormat; }
    virtual bool Initialize(int32_t width, int32_t height, TextureFormat format, int32_t creationFlags,
                            int32_t imageCount, int32_t mipCount, intptr_t nativeTexture);
    virtual void RegenerateMipsAndUpload();
    virtual void UploadKeepingMips();
    virtual void RegenerateMipLevels();

    void UnshareTextureData();
    void ReleaseDeviceStorage();
    bool GetImageReference(int32_t image, int32_t mip, ImageReference& reference);
    void Apply(bool updateMips, bool makeNoLongerReadable);

    // Pixel access for scripts and engine code (PixelAccess.cpp).
    bool GetPixels(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, int32_t mip, ColorRGBA* colors,
                   int32_t image);
    ColorRGBA GetPixelBilinear(int32_t image, float u, float v);
    bool SetPixels32(int32_t image, const ColorRGBA32* colors, int32_t count);
    void ReadPixels(int32_t image, int32_t sourceX, int32_t sourceY, int32_t width, int32_t height,
                    int32_t destinationX, int32_t destinationY, bool flip, bool rebuildMips);
    bool CheckReadableForScripts();

    // Swaps every 16-bit word of formats 2, 7 and 13 and every 32-bit word of format 6.
    static void ByteSwapPixels(TextureFormat format, uint8_t* bytes, size_t byteCount);

    SharedTextureData* GetSharedData() const { return m_SharedData; }
    int32_t GetCreationFlags() const { return m_CreationFlags; }
    bool IsReadable() const { return m_IsReadable; }
    bool IsUnreloadable() const { return m_IsUnreloadable; }
    bool IsUploaded() const { return m_IsUploaded; }
    bool IsNonScaledUploaded() const { return m_NonScaledUploaded; }
    bool IsPowerOfTwo() const { return m_IsPowerOfTwo; }
    const StreamingInfo& GetStreamData() const { return m_StreamData; }
    void SetIsReadable(bool readable) { m_IsReadable = readable; }
    void SetIsUnreloadable(bool unreloadable) { m_IsUnreloadable = unreloadable; }

    // The quality level's "asyncUploadBufferSize" in megabytes, asked when a streamed texture
    // waits for its upload. The quality settings install their reader; until then 4.
    static void SetAsyncUploadBufferSizeSource(int32_t (*source)());

    static void InitializeClass();
    static void CleanupClass();

protected:
    // The store's format, else the texture's with "never set" read as ARGB32.
    TextureFormat GetEffectiveFormat() const;
    void UpdateTexelSizeAndPowerOfTwo();
    void PrepareUploadData(SharedTextureData*& main, SharedTextureData*& nonScaled);
    void ReleaseStoreIfUnreadable();
    int32_t GetUploadColorSpace() const;
    // What an asynchronous upload needs of this texture; DescribeAsyncUpload fills the layout.
    void FillAsyncRequest(TextureUploadRequest& request);

    template <class TransferFunction>
    void TransferPixelStore(TransferFunction& transfer);

    SharedTextureData* m_SharedData = nullptr;
    int32_t m_TextureDimension = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;
    TextureFormat m_TextureFormat = -1;
    int32_t m_GLWidth = 0;
    int32_t m_GLHeight = 0;
    int32_t m_CreationFlags = 0;
    bool m_IsPowerOfTwo = true;
    bool m_IsUploaded = false;
    bool m_NonScaledUploaded = false;
    bool m_IsReadable = true;
    bool m_ReadAllowed = true;
    bool m_IsUnreloadable = false;
    TextureID m_NonScaledTextureID = 0;
    StreamingInfo m_StreamData;
    std::pair<TextureUploadRequest*, int32_t> m_AsyncUploadHandle{nullptr, 0};
};

// The edge of the device storage for a source edge: block multiple, then power of two where the
// device's non-power-of-two support asks for it.
int32_t CalculateGLSize(int32_t size, bool mipMapped, TextureFormat format);
// max(0, lg(source) - lg(target)) over both edges, lg = floor(log2).
int32_t BestMipForSize(int32_t sourceWidth, int32_t sourceHeight, int32_t targetWidth, int32_t targetHeight);
// Uploads a 2D chain skipping top levels for the mip skip (keeping both edges at least 8) and
// the device's maximum texture size; a chain too large even at its last level becomes one
// 1 x 1 ARGB32 texel (FF 80 80 FF). Never reads past byteCount.
bool UploadTexture2DData(int32_t textureID, const uint8_t* bytes, size_t byteCount, int32_t width, int32_t height,
                         int32_t mipCount, TextureFormat format, uint32_t uploadFlags, int32_t lightmapFormat,
                         int32_t colorSpace, int32_t mipSkip, GfxDevice& device);
// Fills `destination` (a level of an upload copy) from level-best-matching pixels of the store:
// scaled with blit mode 2, or copied with mode 0 and edge-repeated.
bool ExtractImage(const SharedTextureData& store, ImageReference& destination, int32_t blitMode, bool pickMipBySize,
                  int32_t image);

// The pending asynchronous upload of a texture (null, 0 for other objects).
std::pair<TextureUploadRequest*, int32_t> GetPendingTextureUpload(Object* object);
// Lends the asynchronous upload manager the conversion job and the level-skipping 2D upload
// (done by the class's initialisation).
void InstallTexture2DUploadHooks();
// Lets the loading code hold textures back until their uploads completed. Only for a player loop
// that steps the upload manager every frame: without that stepping a held texture would wait
// for ever, so nothing installs this yet (each texture then waits for its own upload in AfterLoad).
void InstallTextureLoadingUploadHooks();
