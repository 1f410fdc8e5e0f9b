#pragma once

// What the rectangle test without a camera told of each graphic of a canvas, kept while no
// transform changes: the box outside which (by more than the test's own margin, twice over) no
// pointer is over the graphic. A frame of many pointers over a still canvas asks the engine once
// per graphic instead of once per pointer and graphic, and only the graphics near a pointer are
// tested exactly; the answers are the exact test's.
//
// Main thread only. A few canvases are remembered, the least recently asked one forgotten first;
// the graphics of a remembered canvas stay reachable, so that no address is reused while kept.

#include <cmath>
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
    bool known;  // false for a graphic whose rect is gone or not finite: only the exact test answers for it
    Vector2 min;
    Vector2 max;
    float cornerMagnitude;
};

class GraphicScreenBoxes
{
public:
    // The boxes of the set's graphics, one for each at its index, current for the set and the
    // transforms as they are now: ask again after anything that may have changed either.
    static const std::vector<GraphicScreenBox>& Of(GraphicRegistry::GraphicSet* graphics);

    // The first index from `from` on whose graphic the rectangle test may pass at the point
    // (boxes.size() when none): every graphic skipped is sure to fail it. A point not finite
    // skips none. Run for every pointer over every graphic, so it is inline and branch-light.
    static size_t FirstNear(const std::vector<GraphicScreenBox>& boxes, size_t from, Vector2 point)
    {
        const float pointMagnitude = std::fabs(point.x) + std::fabs(point.y);
        if (!std::isfinite(pointMagnitude))
            return from;
        size_t index = from;
        for (; index < boxes.size(); ++index)
        {
            const GraphicScreenBox& box = boxes[index];
            // The exact test's own margin is the magnitude times 1e-5; twice that leaves room
            // for the rounding of a sum taken in another order. A sum too large for a float
            // gives an infinite margin, and nothing is far.
            const float margin = (box.cornerMagnitude + pointMagnitude) * 2e-5f;
            const bool far = (point.x < box.min.x - margin) | (point.x > box.max.x + margin) | (point.y < box.min.y - margin) |
                             (point.y > box.max.y + margin);
            if (!far || !box.known)
                break;
        }
        return index;
    }
};
}
