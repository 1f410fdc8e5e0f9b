// Links: MeshesRenderers SceneGraph GraphicsDevice ObjectModel AssetLoading CoreServices
// Stored mesh filters (the component's fields, then "m_Mesh") read by the streamed reader, the
// byte-swapping reader and the type-tree reader, then loaded as a file's objects are.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/MeshFilter.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
volatile int32_t gSink = 0;

void Load(MeshFilter& filter)
{
    // Not attached to a game object: there is no renderer to tell.
    filter.AfterLoad(3);
    // Any instance ID may be read: mixed in without arithmetic that could overflow.
    gSink = gSink ^ filter.GetSharedMeshInstanceID();
}

template <class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes)
{
    MemoryCacheReader source(bytes);
    Reader transfer(0);
    transfer.GetStream().Init(source, 0, bytes.size());
    MeshFilter filter(kMemBaseObject, kCreateObjectDefault);
    transfer.TransferRoot(filter, MeshFilter::GetClassStringStatic());
    Load(filter);
}

void ReadByTypeTree(const dynamic_array<uint8_t>& bytes, bool swapped)
{
    static TypeTree tree;
    static const bool generated = [] {
        MeshFilter layout(kMemBaseObject, kCreateObjectDefault);
        GenerateTypeTree(layout, MeshFilter::GetClassStringStatic(), tree, 0);
        return true;
    }();
    (void)generated;
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapped ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    MeshFilter filter(kMemBaseObject, kCreateObjectDefault);
    transfer.TransferRoot(filter, MeshFilter::GetClassStringStatic());
    Load(filter);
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
