#pragma once

// Quillomar.SelfDespawn: ends its own object once the object's particle system has died out or
// its audio source has fallen silent, whichever comes first. It destroys the object through
// Quillomar.InstanceHelper; it never returns it to a spawn pool.

#include "Managed/EngineAPI/Component.h"
#include "Platform/Xelcor/ClassLibrary/System/Collections/IteratorEnumerator.h"

namespace OrvexEngine
{
struct AudioSource;
struct ParticleSystem;
}

namespace Quillomar
{
struct SelfDespawn : OrvexEngine::MonoBehaviour
{
    OrvexEngine::ParticleSystem* watchedParticles;
    OrvexEngine::AudioSource* watchedAudio;

    XELCOR_MANAGED_CLASS();

    void Awake();
    // The watchers start on every enable, after the wake.
    void OnEnable();
    System::Collections::IEnumerator* WatchParticles(OrvexEngine::ParticleSystem* system);
    System::Collections::IEnumerator* WatchAudio(OrvexEngine::AudioSource* source);

private:
    XELCOR_ITERATOR static xelcor::Iterator RunWatchParticles(SelfDespawn* self, OrvexEngine::ParticleSystem* system);
    XELCOR_ITERATOR static xelcor::Iterator RunWatchAudio(OrvexEngine::AudioSource* source);
};
}
