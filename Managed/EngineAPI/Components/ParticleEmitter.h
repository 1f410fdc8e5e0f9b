#pragma once

// OrvexEngine.ParticleEmitter: the older particle model's emitter; switches continuous emission
// and reads the number of live particles of the native emitter.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct ParticleEmitter : Component
{
    XELCOR_MANAGED_CLASS();

    void set_emit(bool value);
    int32_t get_particleCount();
};
}
