#pragma once

#include <memory>
#include <vector>

class HostView;

// Stand-in for UITouch: one finger (or pencil) on a view. Locations are in the touched view's
// points, origin at the top left. Phases: 0 began, 1 moved, 2 stationary, 3 ended, 4 cancelled;
// types: 0 direct, 1 indirect, 2 stylus. Shared between the event that reports it and
// whoever keeps it (the engine's touch table).
struct HostTouch
{
    HostView* view = nullptr;
    int phase = 0;
    double x = 0, y = 0;
    double previousX = 0, previousY = 0;
    double timestamp = 0;
    int tapCount = 1;
    int type = 0;
    double majorRadius = 0;
    double majorRadiusTolerance = 0;
    double force = 0;
    double maximumPossibleForce = 0;

    // The location in another view's points (the touched view's when null).
    void LocationInView(const HostView* in, double& outX, double& outY) const;
    void PreviousLocationInView(const HostView* in, double& outX, double& outY) const;
};

using HostTouchRef = std::shared_ptr<HostTouch>;
using HostTouchSet = std::vector<HostTouchRef>;
