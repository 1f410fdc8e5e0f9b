#pragma once

// OrvexEngine.ParticleAnimator: the older particle model's animator; when autodestruct is set
// the native animator destroys its game object once the particles are gone.

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct ParticleAnimator : Component
{
    XELCOR_MANAGED_CLASS();

    void set_autodestruct(bool value);
};
}
