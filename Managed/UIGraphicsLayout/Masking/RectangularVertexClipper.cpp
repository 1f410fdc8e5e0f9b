/*
 * Computes a rect transform's rectangle in a canvas's local space, using two corner arrays that
 * are allocated once and overwritten by each call.
 */
#include "Managed/UIGraphicsLayout/Masking/RectangularVertexClipper.h"

#include "Managed/EngineAPI/Components/Canvas.h"
#include "Managed/EngineAPI/Components/RectTransform.h"
#include "Managed/UIBase/UIImage.h"
#include "Platform/Xelcor/ClassBuilder.h"
#include "Platform/Xelcor/SemanticChecks.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::RectangularVertexClipper, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI",
                    "RectangularVertexClipper", System::Object)
{
    using OrvexEngine::UI::RectangularVertexClipper;
    c.Field<&RectangularVertexClipper::m_WorldCorners>("m_WorldCorners", kFieldPrivate | kFieldInitOnly);
    c.Field<&RectangularVertexClipper::m_CanvasCorners>("m_CanvasCorners", kFieldPrivate | kFieldInitOnly);
    c.Constructor<&RectangularVertexClipper::_ctor>();
    c.Method<&RectangularVertexClipper::GetCanvasRect>("GetCanvasRect");
}

namespace OrvexEngine::UI
{
void RectangularVertexClipper::_ctor()
{
    // Four slots, one per corner, as GetWorldCorners and the loop in GetCanvasRect expect.
    m_WorldCorners = System::SZArray<Vector3>::New(4);
    m_CanvasCorners = System::SZArray<Vector3>::New(4);
}

Rect RectangularVertexClipper::GetCanvasRect(RectTransform* t, Canvas* c)
{
    xelcor::NullCheck(t)->GetWorldCorners(m_WorldCorners);
    Transform* canvasTransform = xelcor::NullCheck(c)->get_transform();
    for (int32_t i = 0; i < 4; ++i)
        m_CanvasCorners->Set(i, canvasTransform->InverseTransformPoint(m_WorldCorners->Get(i)));
    // For a canvas at world (100, 100) with scale 2, world corners (120, 140) and (320, 240)
    // become (10, 20) and (110, 70), giving x 10, y 20, width 100, height 50. A mirrored rect
    // transform gives a negative size.
    const Vector3 first = m_CanvasCorners->Get(0);
    const Vector3 third = m_CanvasCorners->Get(2);
    return Rect{first.x, first.y, third.x - first.x, third.y - first.y};
}
}
