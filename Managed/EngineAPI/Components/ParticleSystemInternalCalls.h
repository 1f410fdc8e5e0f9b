/*
 * Holds one table of native entry points as an X-macro, and produces no code until a user expands
 * it with a macro of its own as X. Declarations, call wrappers and registrations built from the
 * same rows therefore agree on names and types. Every row takes the particle system as a plain
 * XelcorObject* in first place, so the header needs only the object layout and not the
 * ParticleSystem class.
 */
#pragma once

// The internal calls of OrvexEngine.ParticleSystem. The engine bindings register their native
// halves over this list (artifacts/generated/common/runtime/ParticleSystemBindings.cpp); a build
// without them raises MissingMethodException with the signature.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// A row gives X five arguments: identifier, return type, parameter list, managed name and managed
// signature. The parameter list keeps its own parentheses so that the comma in (XelcorObject*,
// float) doesn't split it into two macro arguments. Accessors leave the receiver out of the
// signature text: set_startSpeed takes an object and a float but reads "(System.Single)". The
// Internal_ calls are static, so there the object is a declared parameter and is named. Native
// types and signature text must be changed together.
#define ORVEX_PARTICLE_SYSTEM_INTERNAL_CALLS(X)                                                                      \
    X(ParticleSystem_get_startDelay, float, (XelcorObject*), "OrvexEngine.ParticleSystem::get_startDelay", "()")      \
    X(ParticleSystem_get_startSpeed, float, (XelcorObject*), "OrvexEngine.ParticleSystem::get_startSpeed", "()")      \
    X(ParticleSystem_set_startSpeed, void, (XelcorObject*, float), "OrvexEngine.ParticleSystem::set_startSpeed",      \
      "(System.Single)")                                                                                             \
    X(ParticleSystem_get_startSize, float, (XelcorObject*), "OrvexEngine.ParticleSystem::get_startSize", "()")        \
    X(ParticleSystem_set_startSize, void, (XelcorObject*, float), "OrvexEngine.ParticleSystem::set_startSize",        \
      "(System.Single)")                                                                                             \
    X(ParticleSystem_get_startLifetime, float, (XelcorObject*), "OrvexEngine.ParticleSystem::get_startLifetime",      \
      "()")                                                                                                          \
    X(ParticleSystem_set_startLifetime, void, (XelcorObject*, float),                                               \
      "OrvexEngine.ParticleSystem::set_startLifetime", "(System.Single)")                                            \
    X(ParticleSystem_set_maxParticles, void, (XelcorObject*, int32_t),                                              \
      "OrvexEngine.ParticleSystem::set_maxParticles", "(System.Int32)")                                              \
    X(ParticleSystem_Internal_Play, bool, (XelcorObject*), "OrvexEngine.ParticleSystem::Internal_Play",              \
      "(OrvexEngine.ParticleSystem)")                                                                                \
    X(ParticleSystem_Internal_Stop, bool, (XelcorObject*), "OrvexEngine.ParticleSystem::Internal_Stop",              \
      "(OrvexEngine.ParticleSystem)")                                                                                \
    X(ParticleSystem_Internal_Clear, bool, (XelcorObject*), "OrvexEngine.ParticleSystem::Internal_Clear",            \
      "(OrvexEngine.ParticleSystem)")                                                                                \
    X(ParticleSystem_Internal_IsAlive, bool, (XelcorObject*), "OrvexEngine.ParticleSystem::Internal_IsAlive",        \
      "(OrvexEngine.ParticleSystem)")
