#pragma once

// Stand-ins, in the tests' own assembly, for the scripts the map screen meets only by name: the
// scene loader (found by its class name) and the tone ramp and shake effect (their fields set
// and their operations called by name). Each call is noted in RecordedCalls.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Managed/UIGraphicsLayout/Graphics/Graphic.h"

namespace GameTest
{
struct LevelLoader : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    // Noted as "LoadLevel <number>".
    void LoadLevel(int32_t number);
};

struct EffectStandIn : OrvexEngine::MonoBehaviour
{
    float alphaTarget;
    float amplitude;
    OrvexEngine::UI::Graphic* glow;

    XELCOR_MANAGED_CLASS();

    void Begin();
    void StartShake();
    void StopSoon();
};
}
