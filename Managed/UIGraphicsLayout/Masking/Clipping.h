#pragma once

// The rectangle arithmetic of rect masks: the intersection of two canvas-space rectangles, and
// the clip rectangle of a chain of nested rect masks.

#include "Managed/EngineAPI/Math/Rect.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/Generic/List.h"

namespace OrvexEngine::UI
{
struct RectMask2D;

struct Clipping : System::Object
{
    XELCOR_MANAGED_CLASS();

    // The zero rect when they do not overlap; a shared edge gives a rect of zero width or height.
    static Rect IntersectRects(Rect a, Rect b);
    // The intersection of every mask's canvas rect; the zero rect and valid false when it is
    // empty or there is no mask.
    static Rect FindCullAndClipRect(System::Collections::Generic::List<RectMask2D*>* rectMaskParents, bool* validRect);
};
}
