/*
 * Fetches a renderer's local bounds for a game object; `out` is overwritten even when zero extents
 * make the result false, but not without a renderer.
 */
#include "Runtime/MeshesRenderers/RendererLocalBounds.h"

#include "Runtime/MeshesRenderers/Renderer.h"
#include "Runtime/ObjectModel/GameObject.h"

bool GetRendererLocalBounds(GameObject& gameObject, AABB& out)
{
    auto* renderer = dynamic_cast<Renderer*>(gameObject.FindComponentDerivedFrom(Renderer::kClassID));
    if (renderer == nullptr)
        return false;
    out = renderer->GetLocalAABB();
    return out.m_Extent.x != 0.0f || out.m_Extent.y != 0.0f || out.m_Extent.z != 0.0f;
}
