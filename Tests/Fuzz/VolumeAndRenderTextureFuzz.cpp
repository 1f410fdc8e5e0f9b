// Links: TexturesImages GraphicsDevice ShaderProperties ObjectModel CoreServices
// Stored volume textures and render textures read by the streamed reader, the byte-swapping
// reader and the type-tree reader (the current layout, and for volumes the older one with a
// mip flag), then loaded as from a file on a recording device: the volume is uploaded (the
// device reads every byte it is given, so a block shorter than its size shows as an
// overflow) and copied out, the render texture is created, bound, grabbed into and released.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/ImageReference.h"
#include "Runtime/GraphicsDevice/Tests/RecordingGfxDevice.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Runtime/TexturesImages/RenderTexture.h"
#include "Runtime/TexturesImages/Texture3D.h"
#include "Runtime/TexturesImages/TextureIdMap.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Volatile, so the compiler must keep the byte loop in the device's upload: a sum that nobody uses
// could be dropped together with its reads.
volatile uint32_t gChecksum = 0;

// Goes over the uploaded bytes itself, then hands the call on unchanged to the recording device.
class TouchingDevice : public RecordingGfxDevice
{
public:
    void UploadTexture3D(int32_t textureID, const uint8_t* data, size_t dataSize, int32_t width, int32_t height,
                         int32_t depth, int32_t format, int32_t mipCount, uint32_t uploadFlags) override
    {
        uint32_t sum = 0;
        for (size_t i = 0; i < dataSize; ++i)
            sum += data[i];
        gChecksum = gChecksum + sum;
        // One device serves the whole run, so the record is emptied before each volume upload
        // instead of growing from input to input.
        ClearCalls();
        RecordingGfxDevice::UploadTexture3D(textureID, data, dataSize, width, height, depth, format, mipCount,
                                            uploadFlags);
    }
};

// The volume layout written before mip counts: a flag in their place.
struct StoredVersion1Volume
{
    std::string name;
    int32_t width = 0, height = 0, depth = 0, format = 0;
    bool mipMap = false;
    uint32_t dataSize = 0;
    GLTextureSettings settings;
    std::vector<uint8_t> bytes;

    // Called only while ReadOldVolume generates its tree. The names and their order here are the
    // old layout, so changing either changes how the input's bytes are divided into fields.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "m_Name");
        transfer.Transfer(width, "m_Width");
        transfer.Transfer(height, "m_Height");
        transfer.Transfer(depth, "m_Depth");
        transfer.Transfer(format, "m_Format");
        // The flag takes one byte; the align flag puts padding after it, so the data size that
        // follows starts on an aligned offset.
        transfer.Transfer(mipMap, "m_MipMap", kMetaFlagAlignBytes);
        transfer.Transfer(dataSize, "m_DataSize");
        transfer.Transfer(settings, "m_TextureSettings");
        transfer.TransferTypelessData(bytes, "image data");
    }
};

void UseVolume(Texture3D& texture)
{
    texture.AfterLoad(kAfterLoadFromFile);
    // 65536 bytes, enough for 64 by 64 pixels of 16 bytes each.
    std::vector<uint8_t> pixels(size_t(64) * 64 * 16);
    ImageReference image{texture.GetFormat(), texture.GetWidth(), texture.GetHeight(),
                         int32_t(GetRowBytesFromWidthAndFormat(texture.GetWidth(), texture.GetFormat())),
                         pixels.data()};
    // The copy runs only if the whole image fits in the buffer. Rows of 512 bytes pass up to a
    // height of 128 (512 * 128 = 65536) and fail at 129. The product is taken in 64 bits so that
    // large stored sizes cannot wrap to a small number, and the signs are tested because a
    // negative product would pass the first comparison.
    if (int64_t(image.rowBytes) * image.height <= int64_t(pixels.size()) && image.rowBytes >= 0 && image.height >= 0)
        texture.CopyToImage(image, 0);
    texture.RegenerateMipLevels3D();
    texture.GetRuntimeMemorySize();
    texture.CleanupBeforeDestroy();
}

void UseRenderTexture(RenderTexture& texture)
{
    texture.AfterLoad(kAfterLoadFromFile);
    texture.GetRuntimeMemorySize();
    if (RenderTexture::SetActive(&texture, 1, 0, 0))
        texture.GrabPixels(-3, 2, 40, 40);
    // Runs whether or not the bind succeeded. The texture is a local of ReadEveryWay, so it must
    // not stay active past its cleanup.
    RenderTexture::SetActive(nullptr, 0, -1, 0);
    texture.CleanupBeforeDestroy();
}

// Reads without a tree, so the bytes are taken in the order of the object's own current fields. No
// result is checked: the caller uses the object however the read went.
template <class Reader, class T>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, T& object)
{
    MemoryCacheReader source(bytes);
    Reader transfer(0);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(object, T::GetClassStringStatic());
}

template <class Layout, class T>
void ReadByTypeTree(const dynamic_array<uint8_t>& bytes, bool swapped, T& object)
{
    static TypeTree tree;
    // Each instantiation has its own tree, generated once from a default object. The input
    // supplies only the data, never the tree.
    static const bool generated = [] {
        Layout layout(kMemBaseObject, kCreateObjectDefault);
        GenerateTypeTree(layout, T::GetClassStringStatic(), tree, 0);
        return true;
    }();
    (void)generated;
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapped ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(object, T::GetClassStringStatic());
}

// The tree describes the old struct while the target is a Texture3D, so this read exercises the
// conversion from the mip flag. It is done in native byte order only.
void ReadOldVolume(const dynamic_array<uint8_t>& bytes)
{
    static TypeTree tree;
    static const bool generated = [] {
        StoredVersion1Volume layout;
        GenerateTypeTree(layout, "Texture3D", tree, 0);
        return true;
    }();
    (void)generated;
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), 0);
    transfer.Init(source, 0, bytes.size());
    Texture3D texture(kMemBaseObject, kCreateObjectDefault);
    transfer.TransferRoot(texture, "Texture3D");
    UseVolume(texture);
}

// Each of the four reads gets a fresh object, because Use ends with the cleanup before destruction
// and nothing may carry over from one read to the next.
template <class T, void (*Use)(T&)>
void ReadEveryWay(const dynamic_array<uint8_t>& bytes)
{
    {
        T object(kMemBaseObject, kCreateObjectDefault);
        ReadStreamed<StreamReadTransfer>(bytes, object);
        Use(object);
    }
    {
        T object(kMemBaseObject, kCreateObjectDefault);
        ReadStreamed<SwappedStreamReadTransfer>(bytes, object);
        Use(object);
    }
    for (bool swapped : {false, true})
    {
        T object(kMemBaseObject, kCreateObjectDefault);
        ReadByTypeTree<T>(bytes, swapped, object);
        Use(object);
    }
}

void StartDevice()
{
    // Static because SetGfxDevice is given its address and later inputs still draw on it.
    static TouchingDevice device;
    RenderSurface* color = device.AllocRenderSurface(true);
    RenderSurface* depth = device.AllocRenderSurface(false);
    color->width = depth->width = 64;
    color->height = depth->height = 64;
    device.SetBackBufferColorDepthSurface(color, depth);
    device.FreeRenderSurface(color);
    device.FreeRenderSurface(depth);
    SetGfxDevice(&device);
    // Support is switched on so that stored textures which need these features are not turned away
    // for lack of them.
    GraphicsCaps& caps = GetGraphicsCaps();
    caps.hasRenderToTexture = caps.hasRenderToCubemap = caps.has3DTextures = caps.has3DRenderTextures = true;
    caps.hasRenderTextureMipMaps = caps.hasMultiSample = true;
    caps.npotRenderTextureSupport = 2;
    caps.maxRenderTextureSize = 256;
    for (bool& supported : caps.supportsRenderTextureFormat)
        supported = true;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The setup runs once, on the first input, and must finish before any texture object is made.
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        TextureIdMap::Create();
        StartDevice();
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    // No byte is set aside to pick a reader: all nine reads, four per class and one of the old
    // volume layout, start at the input's first byte.
    ReadEveryWay<Texture3D, &UseVolume>(bytes);
    ReadOldVolume(bytes);
    ReadEveryWay<RenderTexture, &UseRenderTexture>(bytes);
    return 0;
}
