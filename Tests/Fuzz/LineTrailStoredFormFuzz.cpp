// Links: MeshesRenderers CameraRendering ShaderAssets SceneGraph ObjectModel AssetLoading CoreServices
// Stored line and trail renderers (positions, widths, colours, trail time and keys) read by the
// streamed reader, the byte-swapping reader and the type-tree reader, then put through what
// loading, culling and the strip jobs do with them. The first byte picks the class.
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/LineRenderer.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/TrailRenderer.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/RenamedFields.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Builds the strip a job would, into plain memory, as the device's chunk would hold it.
void BuildStrip(LineStripSource& source)
{
    // A strip needs two points to have a segment, so shorter lines stop before anything is
    // allocated.
    const uint32_t points = source.GetStripPointCount();
    if (points < 2)
        return;
    // One block holds the job header and, from kLineStripJobPointsOffset on, its points; 10 points
    // therefore need that offset plus 10 * sizeof(Vector3f) bytes.
    void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, kLineStripJobPointsOffset + size_t(points) * sizeof(Vector3f), 16);
    if (memory == nullptr)
        return;
    auto* job = new (memory) LineStripJob();
    job->pointCount = points;
    job->transformPoints = 0;
    source.FillStripJob(*job, GetLineStripJobPoints(*job));
    // Each point yields two vertices, one for either side of the strip: 5 points need room for 10.
    // The vector must outlive the job, which is safe to rely on because the job function is called
    // directly below.
    std::vector<LineStripVertex> vertices(size_t(points) * 2);
    job->output.vertices = vertices.data();
    // Holds a vertex count here, not a size in bytes.
    job->output.vertexBytesOrCount = int32_t(points * 2);
    LineStripGeometryJob(job);
}

// AfterLoad runs first, as it would after a real load, so the bounds and the strip see the
// renderer in its loaded state.
template <class T>
void Use(T& renderer)
{
    renderer.AfterLoad(kAfterLoadFromFile);
    renderer.GetWorldAABB();
    renderer.GetLocalAABB();
    BuildStrip(renderer);
}

// Works only after StartRendererClasses, since Produce finds the class by its ID. The result is
// released with DeleteObject.
template <class T>
T* NewRenderer()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

template <class T, class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, const char* className, uint32_t flags)
{
    T* renderer = NewRenderer<T>();
    MemoryCacheReader source(bytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(*renderer, className);
    Use(*renderer);
    DeleteObject(renderer);
}

// The statics belong to each instantiation, so lines and trails have a tree each, while the
// swapped and unswapped reads of one class share it.
template <class T>
void ReadByTypeTree(const dynamic_array<uint8_t>& bytes, const char* className, bool swapped)
{
    static TypeTree tree;
    // Fills the tree on the first call only, from a default renderer that is deleted once its
    // layout is described.
    static const bool generated = [className] {
        T* layout = NewRenderer<T>();
        GenerateTypeTree(*layout, className, tree, 0);
        DeleteObject(layout);
        return true;
    }();
    (void)generated;
    T* renderer = NewRenderer<T>();
    MemoryCacheReader source(bytes);
    // The tree stays the same for both byte orders; only the flag changes how the values are read.
    CheckedReadTransfer transfer(tree.Root(), swapped ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(*renderer, className);
    Use(*renderer);
    DeleteObject(renderer);
}

template <class T>
void ReadAll(const dynamic_array<uint8_t>& bytes, const char* className)
{
    ReadStreamed<T, StreamReadTransfer>(bytes, className, 0);
    ReadStreamed<T, SwappedStreamReadTransfer>(bytes, className, kTransferOptionSwapEndianess);
    ReadByTypeTree<T>(bytes, className, false);
    ReadByTypeTree<T>(bytes, className, true);
}

// Classes must be registered before they are initialised, and the message handler must exist
// before its tables are built.
void StartRendererClasses()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterMeshClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool started = [] {
        StartRendererClasses();
        return true;
    }();
    (void)started;
    // Must precede the read of data[0]. A single byte passes and gives the readers an empty
    // payload.
    if (size == 0)
        return 0;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    // The selecting byte is left out, so a 13-byte input gives 12 bytes to read. Only its lowest
    // bit counts: 2 picks the line, 3 the trail.
    bytes.append(data + 1, data + size);
    if ((data[0] & 1) == 0)
        ReadAll<LineRenderer>(bytes, "LineRenderer");
    else
        ReadAll<TrailRenderer>(bytes, "TrailRenderer");
    return 0;
}
