// Links: TexturesImages GraphicsDevice ShaderProperties SceneGraph ObjectModel AssetLoading CoreServices
// Stored Texture2D and Cubemap bytes read by the streamed reader, the byte-swapping reader and the
// type-tree reader (plain and swapped); whatever was read is then addressed as the texture's
// users address it: block reads of every level of every image, a bilinear sample, a scaled copy
// out of the store, a mip rebuild, and the write back.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheWriter.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/TexturesImages/Cubemap.h"
#include "Runtime/TexturesImages/Image.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Bounded reads at the far corner of each level touch its last bytes without large outputs.
void Exercise(Texture2D& texture)
{
    const SharedTextureData* store = texture.GetSharedData();
    if (store != nullptr)
    {
        std::vector<ColorRGBA> colors(16 * 16);
        for (int32_t image = 0; image < store->GetImageCount(); ++image)
        {
            for (int32_t mip = 0; mip < texture.GetMipCount(); ++mip)
            {
                const int32_t width = std::max(1, store->GetWidth() >> std::min(mip, 30));
                const int32_t height = std::max(1, store->GetHeight() >> std::min(mip, 30));
                const int32_t w = std::min(width, 16), h = std::min(height, 16);
                texture.GetPixels(width - w, height - h, w, h, mip, colors.data(), image);
            }
            texture.GetPixelBilinear(image, 0.75f, 0.25f);
            Image copy(16, 16, kTexFormatRGBA32);
            texture.CopyToImage(copy, kBlitBilinear, true, image);
        }
    }
    texture.RegenerateMipLevels();
    dynamic_array<uint8_t> written(kMemTempAlloc);
    MemoryCacheWriter sink(written);
    StreamWriteTransfer writer(0);
    writer.GetStream().Init(sink);
    writer.TransferRoot(texture, texture.GetClassStringStatic());
    writer.GetStream().Finish();
}

template <class T, class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    MemoryCacheReader source(bytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    T texture(kMemBaseObject, kCreateObjectDefault);
    transfer.TransferRoot(texture, T::GetClassStringStatic());
    Exercise(texture);
    texture.CleanupBeforeDestroy();
}

template <class T>
void ReadByTypeTree(const dynamic_array<uint8_t>& bytes, bool swapped)
{
    static TypeTree tree;
    static const bool generated = [] {
        T layout(kMemBaseObject, kCreateObjectDefault);
        GenerateTypeTree(layout, T::GetClassStringStatic(), tree, 0);
        layout.CleanupBeforeDestroy();
        return true;
    }();
    (void)generated;
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapped ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    T texture(kMemBaseObject, kCreateObjectDefault);
    transfer.TransferRoot(texture, T::GetClassStringStatic());
    Exercise(texture);
    texture.CleanupBeforeDestroy();
}

template <class T>
void ReadAllWays(const dynamic_array<uint8_t>& bytes)
{
    ReadStreamed<T, StreamReadTransfer>(bytes, 0);
    ReadStreamed<T, SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    ReadByTypeTree<T>(bytes, false);
    ReadByTypeTree<T>(bytes, true);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartQuietRuntimeForFuzzing();
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    ReadAllWays<Texture2D>(bytes);
    ReadAllWays<Cubemap>(bytes);
    return 0;
}
