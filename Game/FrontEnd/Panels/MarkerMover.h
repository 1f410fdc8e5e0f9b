#pragma once

// Walks the map's pawn to a target in two legs, one axis after the other, a step of one leg a
// frame: the first leg is chosen from the target's and the pawn's side of the x axis. Once both
// legs are done the pawn snaps to the target and the map screen hears of the arrival, through
// its first handler or, in the alternate mode and unless blocked, its second.
//
// The map screen's handlers are called by name, so the map screen may be any script that
// answers them.

#include "Managed/EngineAPI/Component.h"
#include "Managed/EngineAPI/Components/RectTransform.h"

namespace Game
{
struct MarkerMover : OrvexEngine::MonoBehaviour
{
    static constexpr char kBothLegsLog[] = "MarkerMover: both legs of the move are running";

    OrvexEngine::RectTransform* rect;
    bool xDone;
    bool yDone;
    OrvexEngine::MonoBehaviour* mapScreen;
    bool movingX;
    bool movingY;
    float targetX;
    float targetY;
    float speed;
    bool alternateReport;
    bool reportBlocked;
    bool reported;

    XELCOR_MANAGED_CLASS();

    void Start();
    void MoveTo(float x, float y);
    void Update();

private:
    void StepHorizontally();
    void StepVertically();
    void Arrive();
};
}
