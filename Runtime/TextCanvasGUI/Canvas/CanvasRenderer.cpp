/*
 * Holds what one UI element draws and copies changes into its slots in a canvas's element list.
 * Setters store a value and call Mark, which collects dirty bits and queues the renderer with the
 * manager; ApplyChanges later writes the marked parts into the main slot and, if registered, the
 * pop slot. Changes of hierarchy or order go another way: they flag element lists for a rebuild,
 * and RegisterInCanvas then binds the slots and marks the renderer afresh. The manager's queue is
 * keyed by m_Canvas, so the renderer must leave it before that pointer changes.
 */
#include "Runtime/TextCanvasGUI/Canvas/CanvasRenderer.h"

#include <algorithm>
#include <cstdio>

#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/GraphicsDevice/TextureFormat.h"
#include "Runtime/MeshesRenderers/Mesh.h"
#include "Runtime/MeshesRenderers/SharedMeshData.h"
#include "Runtime/ObjectModel/GameObject.h"
#include "Runtime/ObjectModel/MessageHandler.h"
#include "Runtime/ObjectModel/MessageIdentifiers.h"
#include "Runtime/ObjectModel/Serialize/CheckedReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/RemapTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/StreamWriteTransfer.h"
#include "Runtime/ObjectModel/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/ObjectModel/Serialize/TypeTreeTransfer.h"
#include "Runtime/SceneGraph/GameObjectQueries.h"
#include "Runtime/SceneGraph/Transform.h"
#include "Runtime/ShadersMaterials/ShaderAssets/Material.h"
#include "Runtime/TexturesImages/Texture.h"
#include "Runtime/TexturesImages/Texture2D.h"
#include "Runtime/TextCanvasGUI/Canvas/Canvas.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasGroup.h"
#include "Runtime/TextCanvasGUI/Canvas/CanvasManager.h"

namespace UI
{
namespace
{
constexpr uint16_t kRegisterDirtyBits = 0xBFF;
constexpr uint16_t kClearDirtyBits = 0xC6D;
// Bits whose element change regenerates the batches only when a regeneration was requested.
constexpr uint16_t kRequestedRegenerationBits = kCanvasDirtyMatrix | kCanvasDirtyCanvasBounds | kCanvasDirtyClipping;

void RendererTransformChanged(Object* receiver, int, MessageData& data)
{
    // The message is registered with an int parameter, so the mask is read as int32_t and only
    // then made unsigned.
    static_cast<CanvasRenderer*>(receiver)->OnTransformChanged(uint32_t(data.Get<int32_t>()));
}

void RendererCanvasHierarchyChanged(Object* receiver, int, MessageData&)
{
    static_cast<CanvasRenderer*>(receiver)->OnCanvasHierarchyChanged();
}

Canvas* FindNearestCanvas(GameObject& gameObject)
{
    return static_cast<Canvas*>(FindComponentInParents(gameObject, Canvas::kClassID));
}

void ReplaceMeshReference(SharedMeshData*& held, SharedMeshData* replacement)
{
    // The new reference is taken before the old one is released. If both are the same data with a
    // single reference, the other order would free it while it is still needed.
    if (replacement != nullptr)
        replacement->AddRef();
    if (held != nullptr)
        held->Release(kMemVertexData);
    held = replacement;
}
}  // namespace

void MarkCanvasAncestorsForRebuild(Canvas* canvas)
{
    for (Canvas* current = canvas; current != nullptr; current = current->GetParentCanvas())
    {
        current->GetElementList().SetFlags(CanvasElementList::kRebuildElements);
        // The walk ends at the first canvas that already has elements, after flagging it. Canvases
        // with empty lists are flagged and passed, so the request climbs until it reaches a
        // populated list or the root.
        if (!current->GetElementList().GetElements().empty())
            return;
    }
}

CanvasRenderer::CanvasRenderer(MemoryLabel label, ObjectCreationMode mode)
    : Component(label, mode)
    , m_Color(1.0f, 1.0f, 1.0f, 1.0f)
    , m_MeshData(nullptr)
    , m_LocalBounds(EmptyCanvasBounds())
    , m_SubMeshes(kMemDynamicArray)
    , m_Materials(kMemDynamicArray)
    , m_PopMaterials(kMemDynamicArray)
    , m_TextureID(0)
    , m_TexelWidth(0.0f)
    , m_TexelHeight(0.0f)
    , m_TextureWidth(0.0f)
    , m_TextureHeight(0.0f)
    , m_AlphaTexture(false)
    , m_DirtyBits(0)
    , m_Cull(false)
    , m_RectClipping(false)
    , m_ClipRect(0.0f, 0.0f, 0.0f, 0.0f)
    , m_HasPopInstruction(false)
    , m_Canvas(nullptr)
    , m_VertexContribution(0)
    , m_IndexContribution(0)
    , m_CanvasMoved(false)
{
}

CanvasRenderer::~CanvasRenderer()
{
    // Drops only the renderer's own reference; elements in a list hold theirs separately, taken in
    // ApplyToSlot.
    ReplaceMeshReference(m_MeshData, nullptr);
}

template <class TransferFunction>
void CanvasRenderer::Transfer(TransferFunction& transfer)
{
    // None of the class's own fields are serialised, so colour, mesh, materials and texture have
    // to be set again after a load.
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_OBJECT_CLASS(CanvasRenderer)

void CanvasRenderer::InitializeClass()
{
    RegisterMessageCallback(kClassID, kOnTransformChanged, &RendererTransformChanged, MessageIdentifier::kIntParameter);
    // This is the receiving end of CanvasGroup::NotifyChanged: the alpha is not computed here,
    // only marked, so several group changes before the next apply cost one walk up the parents.
    RegisterMessageCallback(kClassID, kOnCanvasGroupChanged, [](Object* receiver, int, MessageData&) {
        static_cast<CanvasRenderer*>(receiver)->Mark(kCanvasDirtyRequestBatches | kCanvasDirtyInheritedAlpha);
    }, 0);
    RegisterMessageCallback(kClassID, kOnCanvasHierarchyChanged, &RendererCanvasHierarchyChanged, 0);
}

void CanvasRenderer::Mark(uint16_t bits)
{
    // Bits are added even when there is no canvas or the manager declines to queue the renderer,
    // so nothing is forgotten before a later apply.
    m_DirtyBits = uint16_t(m_DirtyBits | bits);
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->MarkRendererDirty(m_Canvas, *this);
}

void CanvasRenderer::RemoveFromDirtySet()
{
    // Must run while m_Canvas still names the canvas the renderer was queued under. Otherwise the
    // lookup misses and the old canvas's set keeps the pointer.
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->ForgetRenderer(m_Canvas, *this);
}

// ---- Setters ----

void CanvasRenderer::SetColor(const ColorRGBA& color)
{
    m_Color = color;
    Mark(kCanvasDirtyRequestBatches | kCanvasDirtyColor);
}

void CanvasRenderer::SetMesh(Mesh* mesh)
{
    ReplaceMeshReference(m_MeshData, nullptr);
    m_SubMeshes.clear();
    m_LocalBounds = EmptyCanvasBounds();
    if (mesh != nullptr)
    {
        // The reference obtained here becomes the renderer's own and is given back by
        // ReplaceMeshReference on the next mesh, on Clear or in the destructor.
        m_MeshData = mesh->AcquireSharedMeshData();
        m_LocalBounds = MinMaxAABB(mesh->GetLocalAABB());
        const int32_t count = mesh->GetSubMeshCount();
        // All submeshes are stored, even those past the limit; UpdateTotals and ApplyToSlot cap
        // the number they use.
        for (int32_t i = 0; i < count; ++i)
            m_SubMeshes.push_back(mesh->GetSubMesh(i));
        if (count > kMaxCanvasSubMeshes)
        {
            char message[96];
            std::snprintf(message, sizeof(message),
                          "Mesh has more than the %d submeshes. Extra submeshes will be ignored.", kMaxCanvasSubMeshes);
            WarningStringObject(message, GetInstanceID());
        }
    }
    Mark(kCanvasDirtyRequestBatches | kCanvasDirtyMesh | kCanvasDirtyLocalBounds | kCanvasDirtyCanvasBounds);
}

void CanvasRenderer::ResizeMaterials(dynamic_array<int32_t>& materials, int32_t count)
{
    // A negative count is treated as 0, and an unchanged count returns below without marking
    // anything.
    count = std::max(count, 0);
    if (int32_t(materials.size()) == count)
        return;
    materials.resize(size_t(count));
    Mark(kCanvasDirtyRequestBatches | kCanvasDirtyMaterials);
}

void CanvasRenderer::SetMaterialCount(int32_t count)
{
    ResizeMaterials(m_Materials, count);
}

void CanvasRenderer::SetPopMaterialCount(int32_t count)
{
    ResizeMaterials(m_PopMaterials, count);
}

void CanvasRenderer::SetMaterialAt(dynamic_array<int32_t>& materials, Material* material, int32_t index)
{
    if (index < 0 || index >= int32_t(materials.size()))
    {
        ErrorStringObject("Failed setting material. Index is out of bounds.", GetInstanceID());
        return;
    }
    // Materials are kept as instance IDs, with 0 for none, so the renderer holds no pointer to the
    // material. The index must lie below the count set earlier: with a count of 2, only 0 and 1
    // are accepted.
    const int32_t id = material != nullptr ? material->GetInstanceID() : 0;
    if (materials[size_t(index)] == id)
        return;
    materials[size_t(index)] = id;
    Mark(kCanvasDirtyRequestBatches | kCanvasDirtyMaterials);
}

void CanvasRenderer::SetMaterial(Material* material, int32_t index)
{
    SetMaterialAt(m_Materials, material, index);
}

void CanvasRenderer::SetPopMaterial(Material* material, int32_t index)
{
    SetMaterialAt(m_PopMaterials, material, index);
}

void CanvasRenderer::SetTexture(Texture* texture)
{
    const int32_t id = texture != nullptr ? int32_t(texture->GetTextureID()) : 0;
    // A null texture, or one that is not a Texture2D, makes the cast null and so counts as not
    // alpha-only.
    auto* texture2D = dynamic_cast<Texture2D*>(texture);
    const bool alpha = texture2D != nullptr && texture2D->GetTextureFormat() == kTexFormatAlpha8;
    // Compared before the fields are overwritten below, since afterwards there would be no old
    // values to compare with.
    const bool changed = id != m_TextureID || alpha != m_AlphaTexture;
    m_TextureID = id;
    m_AlphaTexture = alpha;
    m_TexelWidth = texture != nullptr ? texture->GetTexelSizeX() : 0.0f;
    m_TexelHeight = texture != nullptr ? texture->GetTexelSizeY() : 0.0f;
    m_TextureWidth = texture != nullptr ? float(texture->GetGLWidth()) : 0.0f;
    m_TextureHeight = texture != nullptr ? float(texture->GetGLHeight()) : 0.0f;
    if (changed)
        Mark(kCanvasDirtyRequestBatches | kCanvasDirtyMaterials);
}

void CanvasRenderer::EnableRectClipping(const Rectf& rect)
{
    // The same rectangle is skipped only while clipping is on; enabling it again after
    // DisableRectClipping marks the renderer even if the numbers match.
    if (m_RectClipping && rect.x == m_ClipRect.x && rect.y == m_ClipRect.y && rect.width == m_ClipRect.width &&
        rect.height == m_ClipRect.height)
        return;
    m_ClipRect = rect;
    m_RectClipping = true;
    Mark(kCanvasDirtyRequestBatches | kCanvasDirtyClipping);
}

void CanvasRenderer::DisableRectClipping()
{
    if (!m_RectClipping)
        return;
    m_RectClipping = false;
    Mark(kCanvasDirtyRequestBatches | kCanvasDirtyClipping);
}

void CanvasRenderer::SetCull(bool cull)
{
    if (cull == m_Cull)
        return;
    m_Cull = cull;
    Mark(kCanvasDirtyRequestBatches | kCanvasDirtyCull);
}

void CanvasRenderer::SetHasPopInstruction(bool value)
{
    if (value == m_HasPopInstruction)
        return;
    m_HasPopInstruction = value;
    // The pop element needs a slot of its own, so the element list is rebuilt instead of a dirty
    // bit being set. Without a canvas only the flag is stored.
    if (m_Canvas != nullptr)
        m_Canvas->GetElementList().SetFlags(CanvasElementList::kRebuildElements);
}

void CanvasRenderer::Clear()
{
    SetMesh(nullptr);
    if (m_Color.r != 1.0f || m_Color.g != 1.0f || m_Color.b != 1.0f || m_Color.a != 1.0f)
        m_Color = ColorRGBA(1.0f, 1.0f, 1.0f, 1.0f);
    m_Materials.clear();
    SetTexture(nullptr);
    // The colour and material list above were changed directly, without Mark. These bits join
    // those already set by SetMesh and SetTexture.
    Mark(kClearDirtyBits);
}

// ---- Registration ----

void CanvasRenderer::RegisterInCanvas(Canvas& canvas, bool pop)
{
    if (m_Canvas != &canvas)
    {
        // Leaves the old canvas's queue before the pointer moves on; the Mark below queues the
        // renderer under the new canvas.
        RemoveFromDirtySet();
        m_Canvas = &canvas;
    }
    CanvasRendererSlot& slot = pop ? m_PopSlot : m_MainSlot;
    canvas.GetElementList().Register(slot);
    // With the contributions at zero, the next UpdateTotals adds the full counts to the list, not
    // a difference from earlier ones.
    m_VertexContribution = 0;
    m_IndexContribution = 0;
    Mark(kRegisterDirtyBits);
}

void CanvasRenderer::UnregisterSlot(CanvasRendererSlot& slot)
{
    // A slot that was never registered has no list, which is common for the pop slot, and is left
    // alone.
    if (slot.list != nullptr)
        slot.list->Unregister(slot);
}

// ---- Applying changes ----

void CanvasRenderer::UpdateTotals()
{
    if (m_Canvas == nullptr)
        return;
    int32_t vertices = 0;
    int32_t indices = 0;
    // A culled renderer counts as zero, so culling takes its earlier share out of the totals and
    // unculling puts it back.
    if (!m_Cull)
    {
        const size_t count = std::min<size_t>(m_SubMeshes.size(), kMaxCanvasSubMeshes);
        for (size_t i = 0; i < count; ++i)
        {
            // The cap keeps a huge unsigned count from turning negative in the conversion to
            // int32_t.
            vertices += int32_t(std::min<uint32_t>(m_SubMeshes[i].vertexCount, 0x7FFFFFF));
            indices += int32_t(std::min<uint32_t>(m_SubMeshes[i].indexCount, 0x7FFFFFF));
        }
        if (m_HasPopInstruction)
        {
            // The pop element draws the same mesh a second time, so a mesh of 4 vertices and 6
            // indices counts as 8 and 12.
            vertices *= 2;
            indices *= 2;
        }
    }
    // Only the difference from the last contribution is added. Going from 8 vertices to culled
    // adds -8, and calling again without a change adds 0.
    m_Canvas->GetElementList().AddToTotals(vertices - m_VertexContribution, indices - m_IndexContribution);
    m_VertexContribution = vertices;
    m_IndexContribution = indices;
}

void CanvasRenderer::ApplyToSlot(CanvasRendererSlot& slot, const dynamic_array<int32_t>& materials, uint16_t bits)
{
    // The slot must be registered and the GameObject present; ApplyChanges checks both before
    // calling.
    CanvasElementList& list = *slot.list;
    CanvasElement& element = list.GetElement(slot);
    Transform* transform = static_cast<Transform*>(GetGameObject()->GetTransform());
    // A submesh needs a material to be counted: 3 submeshes with 2 materials give 2, within the
    // fixed limit.
    const int32_t subMeshCount =
        std::min({int32_t(kMaxCanvasSubMeshes), int32_t(m_SubMeshes.size()), int32_t(materials.size())});
    if (bits & kCanvasDirtyMatrix)
    {
        Matrix4x4f local = transform != nullptr ? transform->GetLocalToWorldMatrix() : CanvasElement::IdentityMatrix();
        // Canvas-space matrix times local-to-world: points go to world space first, then into
        // canvas space.
        element.canvasSpaceMatrix = list.GetCanvasSpaceMatrix();
        element.canvasSpaceMatrix *= local;
    }
    if (bits & kCanvasDirtyCull)
        element.cull = m_Cull;
    if (bits & kCanvasDirtyMesh)
    {
        ReplaceMeshReference(element.meshData, m_MeshData);
        // Copies submeshes beyond the material count too. If materials are added later, the
        // materials branch only has to raise subMeshCount, with no new mesh change.
        const size_t copied = std::min<size_t>(m_SubMeshes.size(), kMaxCanvasSubMeshes);
        for (size_t i = 0; i < copied; ++i)
            element.subMeshes[i] = m_SubMeshes[i];
        element.subMeshCount = subMeshCount;
    }
    if (bits & kCanvasDirtyLocalBounds)
        element.localBounds = m_LocalBounds;
    // Has to follow the matrix and local bounds steps, because the bounds are worked out from what
    // the element holds by now.
    if (bits & kCanvasDirtyCanvasBounds)
        UpdateCanvasElementBounds(element);
    if (bits & kCanvasDirtyClipping)
    {
        element.clipEnabled = m_RectClipping;
        element.clipRect = m_ClipRect;
    }
    if (bits & kCanvasDirtyColor)
        element.color = m_Color;
    if (bits & kCanvasDirtyInheritedAlpha)
    {
        // The walk stops at the canvas's own transform, so groups on the canvas object or above it
        // are not part of this value.
        const Transform* stop =
            m_Canvas != nullptr ? static_cast<Transform*>(m_Canvas->GetGameObject()->GetTransform()) : nullptr;
        element.inheritedAlpha = CanvasGroup::GetAlphaProduct(transform, stop, 1.0f);
    }
    if (bits & kCanvasDirtyMaterials)
    {
        // Entries past the material count are set to 0, so a shorter list leaves no old IDs behind
        // in the element.
        for (int32_t i = 0; i < kMaxCanvasSubMeshes; ++i)
            element.materials[i] = i < int32_t(materials.size()) ? materials[size_t(i)] : 0;
        element.subMeshCount = subMeshCount;
        element.textureID = m_TextureID;
        element.texelWidth = m_TexelWidth;
        element.texelHeight = m_TexelHeight;
        element.textureWidth = m_TextureWidth;
        element.textureHeight = m_TextureHeight;
        element.alphaTexture = m_AlphaTexture;
    }
}

void CanvasRenderer::ApplyChanges()
{
    // The early returns here leave the dirty bits in place, so the changes wait for a later call.
    if (!m_MainSlot.IsRegistered() || m_DirtyBits == 0)
        return;
    GameObject* gameObject = GetGameObject();
    if (gameObject == nullptr)
        return;
    if (!gameObject->IsActiveInHierarchy() && !(m_DirtyBits & kCanvasDirtyApplyWhileInactive))
        return;
    const uint16_t bits = m_DirtyBits;
    // Culling and mesh changes are the ones that alter the vertex and index counts.
    if (bits & (kCanvasDirtyCull | kCanvasDirtyMesh))
        UpdateTotals();
    if ((bits & kCanvasDirtyMesh) && m_Canvas != nullptr)
        for (size_t i = 0; i < m_SubMeshes.size() && i < kMaxCanvasSubMeshes; ++i)
            if (m_SubMeshes[i].vertexCount > uint32_t(kMaxUIDrawRangeVertices))
                WarningStringObject("UI element has more than 65535 vertices and is not drawn.", GetInstanceID());
    ApplyToSlot(m_MainSlot, m_Materials, bits);
    if (m_PopSlot.IsRegistered())
        ApplyToSlot(m_PopSlot, m_PopMaterials, bits);
    // Of the low ten bits, those outside the requested group regenerate batches by themselves.
    // Matrix, canvas bounds and clipping do so only together with kCanvasDirtyRequestBatches:
    // EnableRectClipping marks both and regenerates, while a matrix bit alone just updates the
    // element.
    const uint16_t alwaysRegenerate = uint16_t(bits & ~kRequestedRegenerationBits & 0x3FF);
    const bool requested = (bits & kCanvasDirtyRequestBatches) != 0 && (bits & kRequestedRegenerationBits) != 0;
    if (alwaysRegenerate != 0 || requested)
    {
        m_MainSlot.list->SetFlags(CanvasElementList::kRegenerateBatches);
        if (m_PopSlot.IsRegistered())
            m_PopSlot.list->SetFlags(CanvasElementList::kRegenerateBatches);
    }
    // Cleared last, once both slots have received the same set of bits.
    m_DirtyBits = 0;
}

// ---- Messages ----

void CanvasRenderer::ResolveCanvas()
{
    GameObject* gameObject = GetGameObject();
    Canvas* found = gameObject != nullptr ? FindNearestCanvas(*gameObject) : nullptr;
    // Comes before m_Canvas is replaced, as the queue entry sits under the old canvas.
    if (found != m_Canvas)
        RemoveFromDirtySet();
    m_Canvas = found;
    if (found == nullptr)
    {
        // With no canvas above any more, the list that still holds the slot is rebuilt.
        if (m_MainSlot.IsRegistered())
            m_MainSlot.list->SetFlags(CanvasElementList::kRebuildElements);
        return;
    }
    found->GetElementList().SetFlags(CanvasElementList::kRebuildElements);
    // On a move between canvases both lists are out of date: the new one lacks this renderer and
    // the old one still has it.
    if (m_MainSlot.IsRegistered() && m_MainSlot.list != &found->GetElementList())
        m_MainSlot.list->SetFlags(CanvasElementList::kRebuildElements);
    MarkCanvasAncestorsForRebuild(found->GetParentCanvas());
}

void CanvasRenderer::OnTransformChanged(uint32_t mask)
{
    if (m_CanvasMoved)
    {
        // The flag serves for one message only. A change that came through an ancestor then needs
        // just a mark, and the parent and sibling checks are skipped; a pixel-perfect canvas takes
        // the full path, because its elements must hear of the move below.
        m_CanvasMoved = false;
        const bool pixelPerfect = m_Canvas != nullptr && m_Canvas->GetRenderMode() != kCanvasRenderWorld &&
                                  m_Canvas->GetPixelPerfect();
        if ((mask & kTransformChangedThroughAncestor) && !pixelPerfect)
        {
            Mark(0x013);
            return;
        }
    }
    bool handled = false;
    if (mask & kTransformParentChanged)
    {
        ResolveCanvas();
        // A parent change that leaves neither a canvas nor a slot requested no rebuild, so it
        // still falls through to the plain mark at the end.
        handled = m_Canvas != nullptr || m_MainSlot.IsRegistered();
    }
    if (mask & kTransformSiblingOrderChanged)
    {
        if (m_MainSlot.IsRegistered())
            m_MainSlot.list->SetFlags(CanvasElementList::kRebuildElements);
        handled = true;
    }
    // Pixel snapping depends on position, so on a pixel-perfect screen-space canvas even a plain
    // move is announced to the components as a change of dimensions.
    if ((mask & kTransformPositionRotationScaleChanged) && m_Canvas != nullptr &&
        m_Canvas->GetRenderMode() != kCanvasRenderWorld && m_Canvas->GetPixelPerfect())
    {
        MessageData none;
        GetGameObject()->SendMessageToComponents(kOnRectTransformDimensionsChange, none);
    }
    if (!handled)
        Mark(0x813);
}

void CanvasRenderer::OnCanvasHierarchyChanged()
{
    // The ancestors are reached through m_Canvas, so they are flagged before it is cleared. Until
    // a canvas is found again, Mark only collects bits and queues nothing.
    if (m_Canvas != nullptr)
        MarkCanvasAncestorsForRebuild(m_Canvas->GetParentCanvas());
    RemoveFromDirtySet();
    m_Canvas = nullptr;
}

// ---- Object lifecycle ----

void CanvasRenderer::CleanupBeforeDestroy()
{
    // The order matters: Clear calls Mark, which can queue the renderer again, so leaving the
    // queue has to come after it. Otherwise the manager would keep a pointer to a destroyed
    // renderer.
    UnregisterSlot(m_MainSlot);
    UnregisterSlot(m_PopSlot);
    Clear();
    RemoveFromDirtySet();
    Super::CleanupBeforeDestroy();
}

void CanvasRenderer::AfterLoad(int mode)
{
    Super::AfterLoad(mode);
    GameObject* gameObject = GetGameObject();
    // A registered renderer already has its canvas, so only an active, unregistered one looks for
    // it here, and only when the lowest mode bit is clear.
    if (gameObject == nullptr || !gameObject->IsActiveInHierarchy() || (mode & 1) != 0 || m_MainSlot.IsRegistered())
        return;
    if (Canvas* canvas = FindNearestCanvas(*gameObject))
    {
        // Only the canvas is remembered here, not a slot. ApplyChanges does nothing until the
        // requested rebuild registers the main slot.
        m_Canvas = canvas;
        MarkCanvasAncestorsForRebuild(canvas);
    }
}

void CanvasRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_MainSlot.IsRegistered())
        m_MainSlot.list->SetFlags(CanvasElementList::kRebuildElements);
}

void CanvasRenderer::WillDestroyComponent()
{
    // Only the queue entry goes at this point; the slots and the mesh reference are given up in
    // CleanupBeforeDestroy.
    RemoveFromDirtySet();
}
}  // namespace UI
