// Links: MeshesRenderers TexturesImages CameraRendering ShaderAssets SceneGraph ObjectModel AssetLoading CoreServices
// Stored sprites and sprite renderers read by the streamed reader, the byte-swapping reader and
// the type-tree reader, then loaded and written out as a draw would: every stored index must lie
// inside the sprite's vertices once loading is done.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/BatchVertexWriters.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/MeshesRenderers/Sprite.h"
#include "Runtime/MeshesRenderers/SpriteRenderer.h"
#include "Runtime/ObjectModel/ClassTable.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// Volatile, so the compiler must keep the stores and the sprite reads that feed them.
volatile float gSink = 0;

// Takes an object straight from a transfer, so AfterLoad runs before anything is derived from the
// stored data. The index check comes before the vertex write.
void UseSprite(Sprite& sprite)
{
    sprite.AfterLoad(3);
    sprite.RecomputeTexCoords(true);
    const AABB box = sprite.GetBounds(Vector2f(0, 0), true, false);
    const Vector4f outer = sprite.GetOuterUV();
    const Vector4f inner = sprite.GetInnerUV();
    gSink = gSink + box.m_Extent.x + outer.x + inner.w + sprite.GetMinSize().x + sprite.GetPadding().z;
    const SharedSpriteRenderData& data = *sprite.GetSharedRenderData();
    for (uint16_t index : data.indices)
    {
        // An index equal to the vertex count is already out: with 4 vertices, 3 passes and 4
        // aborts.
        if (index >= data.vertices.size())
            std::abort();  // a draw would read outside the mesh
    }
    // The cap limits cost, not validity: 4096 vertices need 212,992 bytes of output. Larger meshes
    // have had their indices checked by now and only skip the write.
    if (data.IsDrawable() && data.vertices.size() <= 4096)
    {
        // 52 bytes a vertex must cover what WriteSpriteVertices writes with both flags on, so
        // change the two together.
        std::vector<uint8_t> out(data.vertices.size() * 52);
        Matrix4x4f matrix;
        matrix.SetIdentity();
        WriteSpriteVertices(out.data(), matrix, uint32_t(data.vertices.size()), data.vertices.data(),
                            ColorRGBA32(255, 255, 255, 255), true, true);
        gSink = gSink + float(out[0]);
    }
}

// Makes no check of its own; a bad stored value shows only if one of these calls fails on it.
void UseRenderer(SpriteRenderer& renderer)
{
    renderer.CheckConsistency();
    renderer.AfterLoad(kAfterLoadFromFile);
    const ColorRGBA32 color = renderer.GetVertexColor();
    gSink = gSink + float(color.r) + renderer.GetWorldAABB().m_Extent.x + float(renderer.GetMaterialCount());
}

// The downcast holds because the class ID asked for is T's own. Classes must be registered first,
// and the caller ends the object with DeleteObject.
template <class T>
T* New()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

// The flags must agree with Reader: the swapping reader is paired with
// kTransferOptionSwapEndianess, the plain one with 0. Each call makes a new object, so no read
// starts from values another left behind.
template <class T, class Reader>
void ReadStreamed(const dynamic_array<uint8_t>& bytes, uint32_t flags, void (*use)(T&))
{
    T* object = New<T>();
    MemoryCacheReader source(bytes);
    Reader transfer(flags);
    transfer.GetStream().Init(source, 0, bytes.size());
    transfer.TransferRoot(*object, T::GetClassStringStatic());
    use(*object);
    DeleteObject(object);
}

template <class T>
void ReadByTypeTree(const dynamic_array<uint8_t>& bytes, bool swapped, void (*use)(T&))
{
    // One tree per T, filled on the first call from a default object's layout and then shared by
    // the plain and the swapped read. The input supplies only data, never the layout.
    static TypeTree tree;
    static const bool generated = [] {
        T* layout = New<T>();
        GenerateTypeTree(*layout, T::GetClassStringStatic(), tree, 0);
        DeleteObject(layout);
        return true;
    }();
    (void)generated;
    T* object = New<T>();
    MemoryCacheReader source(bytes);
    CheckedReadTransfer transfer(tree.Root(), swapped ? kTransferOptionSwapEndianess : 0);
    transfer.Init(source, 0, bytes.size());
    transfer.TransferRoot(*object, T::GetClassStringStatic());
    use(*object);
    DeleteObject(object);
}

// The same bytes go through four reads, so one input makes four objects of each class.
template <class T>
void ReadEveryWay(const dynamic_array<uint8_t>& bytes, void (*use)(T&))
{
    ReadStreamed<T, StreamReadTransfer>(bytes, 0, use);
    ReadStreamed<T, SwappedStreamReadTransfer>(bytes, kTransferOptionSwapEndianess, use);
    ReadByTypeTree<T>(bytes, false, use);
    ReadByTypeTree<T>(bytes, true, use);
}

// The order matters: classes are registered before they are initialised, the message handler
// exists before the class initialisers run, and its tables are built last.
void StartSpriteClasses()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterMeshClasses();
    RegisterTextureClasses();
    RegisterAllClasses();
    Object::InitializeAllClasses();
    CreateMessageHandler();
    Object::CallInitializeClass();
    GetMessageHandler().BuildHandlerTables();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A static initialiser runs once per process, so later inputs reuse the registered classes.
    static const bool started = [] {
        StartSpriteClasses();
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    ReadEveryWay<Sprite>(bytes, &UseSprite);
    ReadEveryWay<SpriteRenderer>(bytes, &UseRenderer);
    return 0;
}
