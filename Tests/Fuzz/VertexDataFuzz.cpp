// Links: MeshesRenderers GraphicsDevice ObjectModel AssetLoading CoreServices
// Stored vertex data (a mesh's "m_VertexData") read by the streamed reader, the byte-swapping
// reader and the type-tree reader; whatever was read is then walked through its layout, as the
// mesh's readers and the upload do.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/VertexData.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Touches every byte the layout describes, so a layout that reaches past the block shows.
uint32_t WalkChannels(VertexData& data)
{
    uint32_t sum = 0;
    for (int channel = 0; channel < kVertexChannelCount; ++channel)
    {
        StrideIterator<uint8_t> element = data.GetChannelIterator(channel, 0);
        if (element.GetPointer() == nullptr)
            continue;
        const ChannelInfo& info = data.GetChannel(channel);
        const uint32_t size = ChannelByteSize(info.format, info.dimension);
        for (uint32_t v = 0; v < data.GetVertexCount(); ++v, ++element)
            for (uint32_t b = 0; b < size; ++b)
                sum += (&*element)[b];
    }
    data.SwapEndianness();
    // A copy converts every channel to its default format where a conversion exists.
    uint32_t streamMasks[kMaxVertexDataStreams];
    data.GetStreamMasks(streamMasks);
    data.Resize(data.GetVertexCount(), data.GetChannelMask(), 0, streamMasks, kDefaultChannelFormats);
    VertexData copy(data, kAllVertexChannelsMask);
    return sum + copy.GetDataSize();
}

template <class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader source(bytes);
    Reader transfer(0);
    transfer.GetStream().Init(source, 0, bytes.size());
    VertexData data;
    transfer.TransferRoot(data, VertexData::GetTypeString());
    WalkChannels(data);
}

void ReadByTypeTree(const dynamic_array<uint8_t>& bytes, bool swapped)
{
    static TypeTree tree;
    static const bool generated = [] {
        VertexData layout;
        GenerateTypeTree(layout, VertexData::GetTypeString(), tree, 0);
        return true;
    }();
    (void)generated;
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapped ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    VertexData data;
    transfer.TransferRoot(data, VertexData::GetTypeString());
    WalkChannels(data);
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
    ReadStreamed<StreamReadTransfer>(bytes);
    ReadStreamed<SwappedStreamReadTransfer>(bytes);
    ReadByTypeTree(bytes, false);
    ReadByTypeTree(bytes, true);
    return 0;
}
