#pragma once

// What the rectangle test without a camera told of each graphic of a canvas, kept while no
// transform changes: the box outside which (by more than the test's own margin, twice over) no
// pointer is over the graphic. A frame of many pointers over a still canvas asks the engine once
// per graphic instead of once per pointer and graphic, and only the graphics near a pointer are
// tested exactly; the answers are the exact test's.
//
// Main thread only. A few canvases are remembered, the least recently asked one forgotten first;
// the graphics of a remembered canvas stay reachable, so that no address is reused while kept.

#include <cstdint>
#include <vector>

#include "Managed/EngineAPI/Math/Vector2.h"
#include "Managed/UIGraphicsLayout/Graphics/GraphicRegistry.h"

namespace OrvexEngine::UI
{
struct Graphic;

struct GraphicScreenBox
{
    Graphic* graphic;
    bool known;  // false for a graphic whose rect is gone: only the exact test answers for it
    Vector2 min;
    Vector2 max;
    float cornerMagnitude;
};

class GraphicScreenBoxes
{
public:
    // The boxes of the set's graphics by index, current for the transforms as they are now.
    static const std::vector<GraphicScreenBox>& Of(GraphicRegistry::GraphicSet* graphics);

    // True only when the rectangle test of the graphic at index i of the boxed set is sure to
    // fail at the point; a graphic not boxed at that index, or a point not finite, is never far.
    static bool FarOutside(const std::vector<GraphicScreenBox>& boxes, int32_t index, Graphic* graphic, Vector2 point);
};
}
