#pragma once

// On the fuse creature's root: the Detonate message of its explosion ends the creature as a
// kill does (off the live list, the reward paid, back into its pool), once per life however
// often it comes.

#include "Managed/EngineAPI/Component.h"

namespace Game
{
struct DetonateReceiver : OrvexEngine::MonoBehaviour
{
    XELCOR_MANAGED_CLASS();

    void Detonate(float power);
};
}
