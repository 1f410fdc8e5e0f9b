/*
 * Registers a mesh effect that walks the vertices in the helper it is given and overwrites each
 * one's uv1 with its x and y, leaving the vertex count and the triangles unchanged.
 */
#include "Managed/UIGraphicsLayout/Effects/PositionAsUV1.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/UIVertex.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::PositionAsUV1, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "PositionAsUV1",
                    OrvexEngine::UI::BaseMeshEffect)
{
    using P = OrvexEngine::UI::PositionAsUV1;
    using OrvexEngine::UI::VertexHelper;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Effects/Position As UV1", 16);
    c.Constructor<&P::_ctor>();
    c.Virtual<static_cast<void (P::*)(VertexHelper*)>(&P::ModifyMesh)>("ModifyMesh");
}

namespace OrvexEngine::UI
{
void PositionAsUV1::ModifyMesh(VertexHelper* vh)
{
    UIVertex vertex{};
    for (int32_t i = 0; i < vh->get_currentVertCount(); ++i)
    {
        // The whole vertex is read first because SetUIVertex writes all six attributes back. A
        // position of (10, 20, 0) gives a uv1 of (10, 20).
        vh->PopulateUIVertex(&vertex, i);
        vertex.uv1 = Vector2{vertex.position.x, vertex.position.y};
        vh->SetUIVertex(vertex, i);
    }
}
}
