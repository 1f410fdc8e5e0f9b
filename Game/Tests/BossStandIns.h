#pragma once

// Stand-ins, in the tests' own assembly, for the boss scene's scripts the arena meets only by
// name: the intro animator, whose Play is noted in RecordedCalls and whose level is the gauge,
// and the charge sensor with its flag and value.

#include "Managed/EngineAPI/Component.h"

namespace GameTest
{
struct GaugeAnimatorStandIn : OrvexEngine::MonoBehaviour
{
    float level;

    XELCOR_MANAGED_CLASS();

    void Play();
};

struct ChargeSensorStandIn : OrvexEngine::MonoBehaviour
{
    bool touching;
    float holdLevel;

    XELCOR_MANAGED_CLASS();
};
}
