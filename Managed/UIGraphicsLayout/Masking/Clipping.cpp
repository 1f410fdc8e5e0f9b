/*
 * Narrows the canvas rectangles of nested rect masks down to one clip rectangle and reports
 * through validRect whether any area is left.
 */
#include "Managed/UIGraphicsLayout/Masking/Clipping.h"

#include <algorithm>

#include "Managed/UIBase/UIImage.h"
#include "Managed/UIGraphicsLayout/Masking/RectMask2D.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(OrvexEngine::UI::Clipping, OrvexEngine::UI::kUIImageName, "OrvexEngine.UI", "Clipping", System::Object)
{
    using OrvexEngine::UI::Clipping;
    // Abstract and sealed together mark a static class in managed metadata.
    c.Flags(kTypeAttributePublic | kTypeAttributeAbstract | kTypeAttributeSealed);
    c.Method<&Clipping::IntersectRects>("IntersectRects", kMethodPrivate);
    c.Method<&Clipping::FindCullAndClipRect>("FindCullAndClipRect");
}

namespace OrvexEngine::UI
{
namespace
{
Rect MakeRect(float x, float y, float width, float height) { return Rect{x, y, width, height}; }
}

Rect Clipping::IntersectRects(Rect a, Rect b)
{
    // The overlap runs from the larger minimum to the smaller maximum: spans 0 to 100 and 60 to
    // 150 give 60 to 100, a width of 40.
    const float xMin = std::max(a.m_XMin, b.m_XMin);
    const float xMax = std::min(a.m_XMin + a.m_Width, b.m_XMin + b.m_Width);
    const float yMin = std::max(a.m_YMin, b.m_YMin);
    const float yMax = std::min(a.m_YMin + a.m_Height, b.m_YMin + b.m_Height);
    // Touching rectangles pass this test with zero width or height; FindCullAndClipRect rejects
    // such a result afterwards.
    if (xMax >= xMin && yMax >= yMin)
        return MakeRect(xMin, yMin, xMax - xMin, yMax - yMin);
    return MakeRect(0.0f, 0.0f, 0.0f, 0.0f);
}

Rect Clipping::FindCullAndClipRect(System::Collections::Generic::List<RectMask2D*>* rectMaskParents, bool* validRect)
{
    if (rectMaskParents->get_Count() == 0)
    {
        *validRect = false;
        return MakeRect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    Rect current = rectMaskParents->get_Item(0)->get_canvasRect();
    // Once two masks do not overlap, current is the zero rect, and no later intersection can give
    // it an area again, so the loop needs no early exit.
    for (int32_t i = 0; i < rectMaskParents->get_Count(); ++i)
        current = IntersectRects(current, rectMaskParents->get_Item(i)->get_canvasRect());
    if (current.m_Width <= 0.0f || current.m_Height <= 0.0f)
    {
        *validRect = false;
        return MakeRect(0.0f, 0.0f, 0.0f, 0.0f);
    }
    *validRect = true;
    const float xMax = current.m_XMin + current.m_Width;
    const float yMax = current.m_YMin + current.m_Height;
    return MakeRect(current.m_XMin, current.m_YMin, xMax - current.m_XMin, yMax - current.m_YMin);
}
}
