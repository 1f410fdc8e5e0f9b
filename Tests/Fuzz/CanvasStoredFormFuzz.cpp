// Links: TextCanvasGUI CameraRendering MeshesRenderers TexturesImages ShaderAssets SceneGraph ObjectModel AssetLoading CoreServices
// Stored canvases, canvas groups and canvas renderers read by the streamed reader, the
// byte-swapping reader and the type-tree reader (both byte orders), then put in a small scene as
// the player would load them: a canvas with a group and an image below it goes through its
// after-load steps and one batch update, whose jobs build the batches and write the geometry.
#include <cstddef>
#include <cstdint>

#include "Runtime/CameraRendering/CameraRenderingClasses.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/CoreServices/Utilities/dynamic_array.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/MeshClasses.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/GenerateTypeTree.h"
#include "Runtime/ObjectModel/Serialize/MemoryCacheReader.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTree.h"
#include "Runtime/SceneGraph/AddComponent.h"
#include "Runtime/SceneGraph/DestroyObject.h"
#include "Runtime/SceneGraph/FrameManagerClasses.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/SceneGraph/TransformClasses.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/ShadersMaterials/ShaderAssets/ShaderAssetClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasClasses.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"
#include "Runtime/TextCanvasGUI/Text/TextClasses.h"
#include "Runtime/TexturesImages/TextureClasses.h"
#include "Tests/Fuzz/FuzzSupport.h"

namespace
{
// For each of four readers, ReadStored fills a canvas, a group and a renderer from the same bytes,
// and UseInScene joins them in a scene, runs them and destroys them. The quad and material are
// made once by StartCanvasClasses, shared by all passes and kept between inputs. Class
// registration has to finish before anything is produced, and the type trees have to be generated
// before the first read that walks them.
Mesh* gQuad = nullptr;
Material* gMaterial = nullptr;

template <class T>
T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
}

enum class Reader
{
    kStreamed,
    kSwapped,
    kTypeTree,
    kSwappedTypeTree,
};

// Returns a new object that the caller must dispose of; here UseInScene does so by destroying the
// scene. The tree matters to the two type-tree cases and is ignored by the other two.
template <class T>
T* ReadStored(const dynamic_array<uint8_t>& bytes, Reader reader, const TypeTree& tree)
{
    T* object = Produce<T>();
    // Reset comes before the transfer, so a field that the read leaves untouched holds its reset
    // value.
    object->Reset();
    MemoryCacheReader source(bytes);
    switch (reader)
    {
        case Reader::kStreamed:
        {
            StreamReadTransfer transfer(0);
            transfer.GetStream().Init(source, 0, bytes.size());
            transfer.TransferRoot(*object, T::GetClassStringStatic());
            break;
        }
        case Reader::kSwapped:
        {
            SwappedStreamReadTransfer transfer(kTransferOptionSwapEndianess);
            transfer.GetStream().Init(source, 0, bytes.size());
            transfer.TransferRoot(*object, T::GetClassStringStatic());
            break;
        }
        case Reader::kTypeTree:
        case Reader::kSwappedTypeTree:
        {
            // Both type-tree cases share this reader type and differ just in the swap flag, unlike
            // the streamed cases, which use two reader types.
            CheckedReadTransfer transfer(tree.Root(), reader == Reader::kSwappedTypeTree ? kTransferOptionSwapEndianess : 0);
            transfer.Init(source, 0, bytes.size());
            transfer.TransferRoot(*object, T::GetClassStringStatic());
            break;
        }
    }
    return object;
}

// The stored components in a scene: canvas on the root, a group and an image below it.
void UseInScene(UI::Canvas* canvas, UI::CanvasGroup* group, UI::CanvasRenderer* renderer)
{
    GameObject* root = CreateGameObject("Canvas", {"RectTransform"});
    GameObject* child = CreateGameObject("Image", {"RectTransform"});
    static_cast<Transform*>(child->GetTransform())->SetParent(static_cast<Transform*>(root->GetTransform()));
    // The child is already parented, so the whole hierarchy hangs under a root that is switched
    // off before any stored component is attached. The root goes back on after all three
    // CheckConsistency calls, which keeps unrepaired stored values out of an active scene.
    root->SetActive(false);
    root->AddComponentInternal(canvas);
    child->AddComponentInternal(group);
    child->AddComponentInternal(renderer);
    canvas->CheckConsistency();
    group->CheckConsistency();
    renderer->CheckConsistency();
    root->SetActive(true);
    canvas->AfterLoad(kAfterLoadFromFile);
    group->AfterLoad(kAfterLoadFromFile);
    renderer->AfterLoad(kAfterLoadFromFile);
    renderer->SetMesh(gQuad);
    // The count is set first so that slot 0 exists when the material is put in it, whatever count
    // the stored bytes gave.
    renderer->SetMaterialCount(1);
    renderer->SetMaterial(gMaterial, 0);
    if (UI::CanvasManager* manager = UI::GetCanvasManagerPtr())
    {
        manager->FitAllToScreen();
        manager->WillRenderCanvases();
    }
    // The batch jobs may still be writing geometry from these components, so they have to finish
    // before the root is destroyed; otherwise they would work on freed objects.
    canvas->GetBatchData().WaitForGeometry();
    // Destroying the root takes the child and the three attached components with it, which is why
    // the caller never deletes what ReadStored returned.
    DestroyObjectImmediate(root, true);
}

void StartCanvasClasses()
{
    StartQuietRuntimeForFuzzing();
    RegisterTransformClasses();
    RegisterFrameManagerClasses();
    RegisterTextureClasses();
    RegisterShaderAssetClasses();
    RegisterMeshClasses();
    RegisterCameraRenderingClasses();
    RegisterTextClasses();
    RegisterCanvasClasses();
    // All classes are registered before this call, and the mesh and material are produced after
    // it, since Object::Produce looks a class up by its ID.
    InitializeRegisteredClasses();
    gQuad = Produce<Mesh>();
    gQuad->Reset();
    const Vector3f positions[4] = {Vector3f(0, 0, 0), Vector3f(0, 10, 0), Vector3f(10, 10, 0), Vector3f(10, 0, 0)};
    gQuad->SetVertices(positions, 4);
    // Two triangles share the diagonal from corner 0 to corner 2 and cover the 10 by 10 square: 0,
    // 1, 2 is one half and 2, 3, 0 the other.
    const uint16_t indices[6] = {0, 1, 2, 2, 3, 0};
    gQuad->SetIndices(indices, 6, 0, 0, Mesh::kIndices16Bit);
    // The bounds follow from the vertices, so this comes after SetVertices.
    gQuad->RecalculateBounds();
    gMaterial = Produce<Material>();
    gMaterial->Reset();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TypeTree canvasTree, groupTree, rendererTree;
    // The lambda runs once, on the first input. It fills the static trees declared above it, which
    // then serve all later inputs.
    static const bool started = [] {
        StartCanvasClasses();
        UI::Canvas* canvas = Produce<UI::Canvas>();
        GenerateTypeTree(*canvas, "Canvas", canvasTree, 0);
        // The default object is needed just as a model for the tree, so it is deleted as soon as
        // the tree has been generated.
        DeleteObject(canvas);
        UI::CanvasGroup* group = Produce<UI::CanvasGroup>();
        GenerateTypeTree(*group, "CanvasGroup", groupTree, 0);
        DeleteObject(group);
        UI::CanvasRenderer* renderer = Produce<UI::CanvasRenderer>();
        GenerateTypeTree(*renderer, "CanvasRenderer", rendererTree, 0);
        DeleteObject(renderer);
        return true;
    }();
    (void)started;
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    bytes.append(data, data + size);
    // Each pass reads from byte 0 again and makes its own three objects, so no component is
    // carried from one reader to the next.
    for (Reader reader : {Reader::kStreamed, Reader::kSwapped, Reader::kTypeTree, Reader::kSwappedTypeTree})
    {
        UI::Canvas* canvas = ReadStored<UI::Canvas>(bytes, reader, canvasTree);
        UI::CanvasGroup* group = ReadStored<UI::CanvasGroup>(bytes, reader, groupTree);
        UI::CanvasRenderer* renderer = ReadStored<UI::CanvasRenderer>(bytes, reader, rendererTree);
        UseInScene(canvas, group, renderer);
    }
    return 0;
}
