// Links: MeshesRenderers CameraRendering ShaderAssets SceneGraph GraphicsDevice ObjectModel AssetLoading CoreServices
// A mesh renderer's stored fields (materials, subset indices, lightmap data, probe and sorting
// values, the additional-streams mesh) read by the streamed reader, the byte-swapping reader and
// the type-tree reader, then put through the consistency repair, the per-slot queries culling and
// the render loops make, and, over a mesh of two submeshes, the bounds the stored subset map
// selects and a render node's append and release.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/RendererScene/RenderNodeQueue.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/MeshRenderer.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
MeshRenderer* NewRenderer()
{
    return static_cast<MeshRenderer*>(Object::Produce(MeshRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// Two triangles as two submeshes, made once.
Mesh* TwoPartMesh()
{
    static Mesh* mesh = [] {
        auto* made = static_cast<Mesh*>(Object::Produce(Mesh::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        made->Reset();
        made->AfterLoad(kAfterLoadCreatedOrCloned);
        const Vector3f positions[] = {Vector3f(0, 0, 0), Vector3f(1, 1, 0), Vector3f(1, 0, 0),
                                      Vector3f(2, 0, 0), Vector3f(3, 1, 0), Vector3f(3, 0, 0)};
        made->SetVertices(positions, 6);
        made->SetSubMeshCount(2, false);
        const int32_t first[] = {0, 1, 2};
        const int32_t second[] = {3, 4, 5};
        made->SetIndices(first, 3, 0, 0, 0);
        made->SetIndices(second, 3, 1, 0, 0);
        return made;
    }();
    return mesh;
}

// What loading and the loops do with a read renderer: every slot stays answerable.
void UseRenderer(MeshRenderer& renderer)
{
    renderer.CheckConsistency();
    renderer.AfterLoad(kAfterLoadFromFile);
    uint32_t sum = renderer.GetSortingKey() + renderer.GetLightmapIndices() + renderer.GetCastShadows();
    const int32_t count = renderer.GetMaterialCount();
    for (int32_t i = -1; i <= count; ++i)
        sum += uint32_t(renderer.GetSubsetIndex(i)) + uint32_t(renderer.GetMaterial(i).GetInstanceID());
    renderer.GetWorldAABB();
    sum += uint32_t(renderer.GetAdditionalVertexStreams() != nullptr);
    renderer.SetSharedMesh(TwoPartMesh()->GetInstanceID());
    renderer.GetLocalAABB();
    RenderNodeQueue queue;
    sum += uint32_t(renderer.AddAsRenderNode(queue, -1, -1, 0));
    queue.Cleanup();
    (void)sum;
}

template <class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    MeshRenderer* renderer = NewRenderer();
    MemoryCacheReader source(bytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(*renderer, "MeshRenderer");
    UseRenderer(*renderer);
    DeleteObject(renderer);
}

void ReadByTypeTree(const dynamic_array<uint8_t>& bytes, bool swapped)
{
    static TypeTree tree;
    static const bool generated = [] {
        MeshRenderer* layout = NewRenderer();
        GenerateTypeTree(*layout, "MeshRenderer", tree, 0);
        DeleteObject(layout);
        return true;
    }();
    (void)generated;
    MeshRenderer* renderer = NewRenderer();
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapped ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(*renderer, "MeshRenderer");
    UseRenderer(*renderer);
    DeleteObject(renderer);
}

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
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    ReadStreamed<StreamReadTransfer>(bytes, 0);
    ReadStreamed<SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess);
    ReadByTypeTree(bytes, false);
    ReadByTypeTree(bytes, true);
    return 0;
}
