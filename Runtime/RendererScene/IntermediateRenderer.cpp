/*
 * Fills in one-frame renderers, stores them in the parallel node and bounds arrays of an
 * intermediate list, and threads them through the circular list kept by their geometry's owner.
 * Initialize has to run before Add, because Add copies the layer and world bounds as they are at
 * that moment. The two memberships are separate: Clear destroys renderers, and the destructor
 * takes them out of the owner list, while UnlinkAll only detaches them.
 */
#include "Runtime/RendererScene/IntermediateRenderer.h"

#include "Runtime/CoreServices/Math/MatrixScaleClassification.h"
#include "Runtime/ShaderProperties/ShaderPropertySheet.h"

void IntermediateRendererOwnerList::PushBack(IntermediateRenderer& renderer)
{
    // Has to come before the tail is read: if this renderer is already the tail here, unlinking it
    // changes m_Head.previous.
    renderer.Unlink();
    IntermediateRendererLink& link = renderer.GetLink();
    link.owner = &renderer;
    link.previous = m_Head.previous;
    link.next = &m_Head;
    m_Head.previous->next = &link;
    m_Head.previous = &link;
}

void IntermediateRendererOwnerList::UnlinkAll()
{
    IntermediateRendererLink* link = m_Head.next;
    while (link != &m_Head)
    {
        // Saved before the pointers are cleared, or the walk could not go on.
        IntermediateRendererLink* next = link->next;
        link->previous = nullptr;
        link->next = nullptr;
        link = next;
    }
    m_Head.previous = m_Head.next = &m_Head;
}

IntermediateRenderer::IntermediateRenderer()
    : BaseRenderer(kRendererIntermediate),
      m_Properties(NewLabeled<ShaderPropertySheet>(kMemRenderer, kMemRenderer)),
      m_Layer(0)
{
    m_Link.owner = this;
}

IntermediateRenderer::~IntermediateRenderer()
{
    Unlink();
    if (m_Properties != nullptr)
        m_Properties->Release(kMemRenderer);
}

void IntermediateRenderer::Unlink()
{
    // Makes a repeated call harmless, for example the destructor's after the owner has run
    // UnlinkAll.
    if (!m_Link.IsInList())
        return;
    m_Link.previous->next = m_Link.next;
    m_Link.next->previous = m_Link.previous;
    m_Link.previous = nullptr;
    m_Link.next = nullptr;
}

int32_t ComputeTransformType(const Matrix4x4f& matrix, float tolerance)
{
    return ClassifyMatrixScale(matrix, tolerance);
}

void IntermediateRenderer::Initialize(const Matrix4x4f& worldMatrix, const AABB& localBounds, PPtr<Material> material,
                                      int32_t layer, uint8_t castShadows, bool receiveShadows)
{
    m_Material = material;
    // Negative layers become 0 too. GetLayerMask shifts 1u by this value, so it must stay within 0
    // to 31.
    m_Layer = layer >= 0 && layer < 32 ? layer : 0;
    m_CastShadows = castShadows;
    m_ReceiveShadows = receiveShadows ? 1 : 0;
    m_TransformInfo.worldMatrix = worldMatrix;
    m_TransformInfo.transformType = ComputeTransformType(worldMatrix);
    m_TransformInfo.localAABB = localBounds;
    m_TransformInfo.worldAABB = TransformBoundsByMatrix(localBounds, worldMatrix);
    // Every camera that culls it may draw it: there is no visibility bookkeeping to do.
    BecameVisible();
    m_TransformDirty = 0;
    m_BoundsDirty = 0;
}

void IntermediateRenderers::Add(IntermediateRenderer& renderer)
{
    SceneNode node;
    node.renderer = &renderer;
    node.layer = uint32_t(renderer.GetLayer());
    m_Nodes.push_back(node);
    // Pushed together with the node, so that one index addresses the same renderer in both arrays.
    m_Bounds.push_back(renderer.GetWorldAABB());
}

void IntermediateRenderers::Clear(size_t first)
{
    const size_t count = m_Nodes.size();
    // Also keeps the resizes below from growing the arrays when `first` is past the end.
    if (first >= count)
        return;
    for (size_t i = first; i < count; ++i)
        static_cast<IntermediateRenderer*>(m_Nodes[i].renderer)->Destroy();
    m_Nodes.resize(first);
    m_Bounds.resize(first);
}

void NotifyIntermediateRenderers(const IntermediateRendererOwnerList& list, int event)
{
    if (event == 0)
        list.ForEach([](IntermediateRenderer& renderer) { renderer.ClearDrawData(); });
    else if (event == 1)
        list.ForEach([](IntermediateRenderer& renderer) { renderer.OnOwnerBoundsChanged(); });
}
