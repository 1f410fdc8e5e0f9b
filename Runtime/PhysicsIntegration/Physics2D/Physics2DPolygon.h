#pragma once

#include "Runtime/CoreServices/Math/Vector2.h"

// Whether the library's polygon set-up takes these points as they are: 3 to 8 points that stay
// at least 3 after welding, a convex hull of at most 8 points without tiny edges, and an area
// above the library's epsilon.
bool IsValidPhysics2DPolygon(const Vector2f* points, int count);
