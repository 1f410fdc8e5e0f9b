#pragma once

// Where a picture test's finger is: screen pixels from the bottom left, turned into the view's
// points, which run from the top left. A touch that begins starts where it is; later phases keep
// the point they move from.

#include "Platform/Host/Touch.h"

inline void PlaceScreenTouch(HostTouch& touch, int phase, float x, float y, int screenHeight)
{
    const double pointY = double(screenHeight) - y;
    touch.previousX = touch.phase == 0 && phase == 0 ? x : touch.x;
    touch.previousY = touch.phase == 0 && phase == 0 ? pointY : touch.y;
    touch.phase = phase;
    touch.x = x;
    touch.y = pointY;
    touch.timestamp += 0.01;
}
