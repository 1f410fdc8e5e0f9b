/*
 * Watches the particle system and the audio source found on its own object and despawns the object
 * when one of them finishes. Awake looks both up once, and each enable starts one coroutine per
 * component present. The coroutines poll once a frame and share no state, so whichever finishes
 * first ends the object.
 */
#include "Game/Kit/Pooling/SelfDespawn.h"

#include "Game/Kit/KitAssembly.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Pooling/InstanceHelper.h"
#include "Managed/EngineAPI/ComponentAttributes.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Game/Kit/CoroutineWaits.h"
#include "Platform/Xelcor/ClassBuilder.h"

XELCOR_DEFINE_CLASS(Quillomar::SelfDespawn, Quillomar::kKitAssemblyName, "Quillomar", "SelfDespawn", OrvexEngine::MonoBehaviour)
{
    using Quillomar::SelfDespawn;
    c.Flags(kTypeAttributePublic);
    c.Attribute<OrvexEngine::ComponentMenuAttribute>("Quillomar/Common/Self-Despawn");
    c.Field<&SelfDespawn::watchedParticles>("watchedParticles", kFieldPrivate);
    c.Field<&SelfDespawn::watchedAudio>("watchedAudio", kFieldPrivate);
    c.Method<&SelfDespawn::Awake>("Awake", kMethodPrivate);
    c.Method<&SelfDespawn::OnEnable>("OnEnable", kMethodPrivate);
    c.Method<&SelfDespawn::WatchParticles>("WatchParticles");
    c.Method<&SelfDespawn::WatchAudio>("WatchAudio");
}

namespace Quillomar
{
using OrvexEngine::AudioSource;
using OrvexEngine::ParticleSystem;
using System::Collections::IteratorEnumerator;

void SelfDespawn::Awake()
{
    // Either lookup may find nothing; OnEnable then starts no watcher for that component.
    watchedParticles = GetComponent<ParticleSystem>();
    watchedAudio = GetComponent<AudioSource>();
}

void SelfDespawn::OnEnable()
{
    // The engine's own truth test is false for a destroyed component as well as for a missing one.
    if (OrvexEngine::Object::op_Implicit(watchedParticles))
        StartCoroutine(WatchParticles(watchedParticles));
    if (OrvexEngine::Object::op_Implicit(watchedAudio))
        StartCoroutine(WatchAudio(watchedAudio));
}

System::Collections::IEnumerator* SelfDespawn::WatchParticles(ParticleSystem* system)
{
    return Routine(RunWatchParticles(this, system));
}

System::Collections::IEnumerator* SelfDespawn::WatchAudio(AudioSource* source)
{
    return Routine(RunWatchAudio(source));
}

// Nothing is tested for life before the system's start delay and a quarter second have passed.
XELCOR_ITERATOR xelcor::Iterator SelfDespawn::RunWatchParticles(SelfDespawn* self, ParticleSystem* system)
{
    // With a start delay of 1.5 the first test comes after 1.75 seconds. A system still waiting to
    // emit could otherwise count as dead and be despawned before it showed anything.
    co_yield Waits::Seconds(system->get_startDelay() + 0.25f);
    // The true argument includes child systems, so the object stays until the last of them has
    // died out.
    while (system->IsAlive(true))
    {
        // An inactive object is not despawned: its leftover particles are cleared, children
        // included, and the watch ends. The next enable starts a new one.
        if (!self->get_gameObject()->get_activeInHierarchy())
        {
            system->Clear(true);
            co_return;
        }
        co_yield nullptr;
    }
    InstanceHelper::Despawn(system->get_transform());
}

XELCOR_ITERATOR xelcor::Iterator SelfDespawn::RunWatchAudio(AudioSource* source)
{
    // One frame passes before the first test, so a source started later in the enabling frame is
    // not taken for a silent one.
    co_yield nullptr;
    while (source->get_isPlaying())
        co_yield nullptr;
    InstanceHelper::Despawn(source->get_transform());
}
}
