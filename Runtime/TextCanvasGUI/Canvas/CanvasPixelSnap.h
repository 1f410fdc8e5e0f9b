#pragma once

#include "Runtime/CoreServices/Math/Rectf.h"
#include "Runtime/CoreServices/Math/Vector2.h"

class RectTransform;
class Transform;

namespace UI
{
class Canvas;

// Snaps an element-space point of `element` to the pixel grid of its screen-space canvas. The
// point comes back unchanged without an element or canvas, on a world-space canvas, at scale
// factor 0, without a canvas rect transform, or when the element-to-canvas matrix cannot be
// inverted.
Vector2f PixelAdjustPoint(const Vector2f& point, Transform* element, Canvas* canvas);
// The rect transform's rectangle with its four edge midpoints snapped the same way.
Rectf PixelAdjustRect(RectTransform* rect, Canvas* canvas);
}  // namespace UI
