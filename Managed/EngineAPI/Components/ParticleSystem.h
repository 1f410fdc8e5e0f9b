#pragma once

// OrvexEngine.ParticleSystem: the start values and budget of an effect, and play, stop, clear
// and the alive test over the effect and the systems below it. The settings forward to the native
// system; the walk over child systems is managed.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Delegate.h"

namespace OrvexEngine
{
struct Transform;

struct ParticleSystem : Component
{
    XELCOR_MANAGED_CLASS();

    // A true result ends the walk.
    struct ParticleSystemVisitor : System::TypedDelegate<ParticleSystemVisitor, bool(ParticleSystem*)>
    {
        XELCOR_MANAGED_CLASS();
    };

    float get_startDelay();
    float get_startSpeed();
    void set_startSpeed(float value);
    float get_startSize();
    void set_startSize(float value);
    float get_startLifetime();
    void set_startLifetime(float value);
    void set_maxParticles(int32_t value);

    static bool Internal_Play(ParticleSystem* self);
    static bool Internal_Stop(ParticleSystem* self);
    static bool Internal_Clear(ParticleSystem* self);
    static bool Internal_IsAlive(ParticleSystem* self);

    void Play() { Play(true); }
    void Play(bool includeChildren);
    void Stop() { Stop(true); }
    void Stop(bool includeChildren);
    void Clear() { Clear(true); }
    void Clear(bool includeChildren);
    bool IsAlive() { return IsAlive(true); }
    bool IsAlive(bool includeChildren);

    // The walks as managed code makes them, receiver first: a null receiver raises
    // NullReferenceException before anything is visited.
    static void Play(ParticleSystem* self, bool includeChildren);
    static void Stop(ParticleSystem* self, bool includeChildren);
    static void Clear(ParticleSystem* self, bool includeChildren);
    static bool IsAlive(ParticleSystem* self, bool includeChildren);

    bool ForEachParticleSystem(bool recursive, ParticleSystemVisitor* visitor);
    static bool ForEachChildParticleSystem(Transform* transform, ParticleSystemVisitor* visitor);

    static ParticleSystemVisitor* s_PlayVisitor;
    static ParticleSystemVisitor* s_StopVisitor;
    static ParticleSystemVisitor* s_ClearVisitor;
    static ParticleSystemVisitor* s_IsAliveVisitor;
};
}
