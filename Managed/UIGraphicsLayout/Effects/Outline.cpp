#include "Managed/UIGraphicsLayout/Effects/Outline.h"

#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Geometry/VertexHelper.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Outline, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Outline", OrvexEngine::UI::Shadow)
{
    using O = OrvexEngine::UI::Outline;
    using OrvexEngine::UI::VertexHelper;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("UI/Effects/Outline", 15);
    c.Constructor<&O::_ctor>();
    c.Virtual<static_cast<void (O::*)(VertexHelper*)>(&O::ModifyMesh)>("ModifyMesh");
}

namespace OrvexEngine::UI
{
// Each pass shadows the source block the pass before left at the end, so after four passes the
// list holds four shadow blocks and the source vertices last. The whole capacity is reserved
// first, so no pass regrows the list.
void Outline::ModifyMesh(VertexHelper* vh)
{
    if (!IsActiveVirtual(this))
        return;
    VertexList* verts = TakeVertexStream(vh);
    const int32_t n = verts->get_Count();
    if (verts->get_Capacity() < kCopies * n)
        verts->set_Capacity(kCopies * n);
    const Color32 color = EffectColor32();
    const float x = m_EffectDistance.x;
    const float y = m_EffectDistance.y;
    ApplyShadow(verts, color, 0, n, x, y);
    ApplyShadow(verts, color, n, 2 * n, x, -y);
    ApplyShadow(verts, color, 2 * n, 3 * n, -x, y);
    ApplyShadow(verts, color, 3 * n, 4 * n, -x, -y);
    PutVertexStream(vh, verts);
}
}
