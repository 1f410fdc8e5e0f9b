// Links: MeshesRenderers CameraRendering ShaderAssets SceneGraph ObjectModel AssetLoading CoreServices
// A renderer's stored fields (materials, subset indices, lightmap data, probe and sorting values)
// read by the streamed reader, the byte-swapping reader and the type-tree reader, then put
// through the consistency repair and the per-slot queries culling and the render loops make.
#include <cstddef>
#include <cstdint>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Renderer.h"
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
// The concrete renderer class the stored data belongs to.
class FuzzRenderer : public Renderer
{
    ORVEX_DECLARE_OBJECT_CLASS(FuzzRenderer, Renderer, 23)
public:
    FuzzRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode) {}
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
    void Render(int32_t, const VertexInputBindings&) override {}
};
}  // namespace

ORVEX_IMPLEMENT_OBJECT_CLASS(FuzzRenderer)

namespace
{
FuzzRenderer* NewRenderer()
{
    return static_cast<FuzzRenderer*>(Object::Produce(FuzzRenderer::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// What loading and the loops do with a read renderer: every slot stays answerable.
void UseRenderer(FuzzRenderer& renderer)
{
    renderer.CheckConsistency();
    renderer.AfterLoad(kAfterLoadFromFile);
    uint32_t sum = renderer.GetSortingKey() + renderer.GetLightmapIndices() + renderer.GetCastShadows();
    const int32_t count = renderer.GetMaterialCount();
    for (int32_t i = -1; i <= count; ++i)
        sum += uint32_t(renderer.GetSubsetIndex(i)) + uint32_t(renderer.GetMaterial(i).GetInstanceID());
    renderer.GetWorldAABB();
    (void)sum;
}

template <class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags)
{
    FuzzRenderer* renderer = NewRenderer();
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
        FuzzRenderer* layout = NewRenderer();
        GenerateTypeTree(*layout, "MeshRenderer", tree, 0);
        DeleteObject(layout);
        return true;
    }();
    (void)generated;
    FuzzRenderer* renderer = NewRenderer();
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
    RegisterNativeClass<FuzzRenderer>(nullptr, nullptr, nullptr);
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
