#pragma once

// The internal calls of OrvexEngine.ParticleEmitter and OrvexEngine.ParticleAnimator, the older
// particle model's components. The engine bindings register their native halves over this list
// (artifacts/generated/common/runtime/ParticleSystemBindings.cpp); a build without them raises
// MissingMethodException with the signature.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

#define ORVEX_LEGACY_PARTICLE_INTERNAL_CALLS(X)                                                                      \
    X(ParticleEmitter_set_emit, void, (XelcorObject*, bool), "OrvexEngine.ParticleEmitter::set_emit",                \
      "(System.Boolean)")                                                                                            \
    X(ParticleEmitter_get_particleCount, int32_t, (XelcorObject*), "OrvexEngine.ParticleEmitter::get_particleCount", \
      "()")                                                                                                          \
    X(ParticleAnimator_set_autodestruct, void, (XelcorObject*, bool), "OrvexEngine.ParticleAnimator::set_autodestruct", \
      "(System.Boolean)")
