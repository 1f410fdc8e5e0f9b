// The spawn pool's effect forms and its coroutines: audio sources, particle systems and legacy
// emitters spawned and watched until they end, and the delayed despawn.

#include <cstdio>

#include "Game/Kit/Pooling/PoolTexts.h"
#include "Game/Kit/Pooling/CoroutineRoutine.h"
#include "Game/Kit/Pooling/SpawnPool.h"
#include "Managed/EngineAPI/Components/AudioSource.h"
#include "Managed/EngineAPI/Components/Material.h"
#include "Managed/EngineAPI/Components/ParticleAnimator.h"
#include "Managed/EngineAPI/Components/ParticleEmitter.h"
#include "Managed/EngineAPI/Components/ParticleSystem.h"
#include "Managed/EngineAPI/Components/Renderer.h"
#include "Managed/EngineAPI/Time.h"
#include "Game/Kit/CoroutineWaits.h"
#include "Platform/Xelcor/ClassLibrary/System/String.h"

namespace Quillomar
{
using OrvexEngine::AudioSource;
using OrvexEngine::GameObject;
using OrvexEngine::ParticleEmitter;
using OrvexEngine::ParticleSystem;
using OrvexEngine::Quaternion;
using OrvexEngine::Transform;
using OrvexEngine::Vector3;
using System::Collections::IteratorEnumerator;

namespace
{
// An instance despawned or destroyed by someone else ends what watches it.
bool IsStillOut(GameObject* gameObject)
{
    // The destroyed check comes first so that the active flag is read only on a live object. An
    // object that is inactive because of a deactivated parent also counts as no longer out.
    return OrvexEngine::Object::op_Implicit(gameObject) && gameObject->get_activeInHierarchy();
}
}

AudioSource* SpawnPool::SpawnAudio(AudioSource* prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    Transform* instance = Spawn(xelcor::NullCheck(prefab)->get_transform(), position, rotation, parent);
    // A refused spawn ends here, before anything is played or watched, so callers must be ready
    // for null.
    if (instance == nullptr)
        return nullptr;
    AudioSource* source = instance->GetComponent<AudioSource>();
    xelcor::NullCheck(source)->Play();
    // Play has to come before the watcher, which takes a source that is not playing as finished
    // and despawns it.
    StartCoroutine(WatchAudio(source));
    return source;
}

AudioSource* SpawnPool::SpawnAudio(AudioSource* prefab, Vector3 position, Quaternion rotation)
{
    return SpawnAudio(prefab, position, rotation, nullptr);
}

AudioSource* SpawnPool::SpawnAudio(AudioSource* prefab)
{
    // The short forms place the instance at zero with no rotation; the prefab's own pose is not
    // consulted.
    return SpawnAudio(prefab, Vector3::get_zero(), Quaternion::get_identity(), nullptr);
}

AudioSource* SpawnPool::SpawnAudio(AudioSource* prefab, Transform* parent)
{
    return SpawnAudio(prefab, Vector3::get_zero(), Quaternion::get_identity(), parent);
}

ParticleSystem* SpawnPool::SpawnParticles(ParticleSystem* prefab, Vector3 position, Quaternion rotation, Transform* parent)
{
    Transform* instance = Spawn(xelcor::NullCheck(prefab)->get_transform(), position, rotation, parent);
    if (instance == nullptr)
        return nullptr;
    ParticleSystem* system = instance->GetComponent<ParticleSystem>();
    // Nothing here starts the system. It has to start itself or be started by the caller before
    // the watcher's first look, because a system that is not alive by then is taken back.
    StartCoroutine(WatchParticles(system));
    return system;
}

ParticleSystem* SpawnPool::SpawnParticles(ParticleSystem* prefab, Vector3 position, Quaternion rotation)
{
    return SpawnParticles(prefab, position, rotation, nullptr);
}

ParticleEmitter* SpawnPool::SpawnLegacyEmitter(ParticleEmitter* prefab, Vector3 position, Quaternion rotation)
{
    // The null property name switches colouring off, so the empty colour passed with it is never
    // read.
    return SpawnLegacyEmitter(prefab, position, rotation, nullptr, OrvexEngine::Color{});
}

ParticleEmitter* SpawnPool::SpawnLegacyEmitter(ParticleEmitter* prefab, Vector3 position, Quaternion rotation,
                                               System::String* colorPropertyName, OrvexEngine::Color color)
{
    Transform* instance = Spawn(xelcor::NullCheck(prefab)->get_transform(), position, rotation);
    if (instance == nullptr)
        return nullptr;
    // With auto-destruct left on, the object would destroy itself when its particles ran out, and
    // the pool would lose an instance it expects to reuse.
    if (auto* animator = instance->GetComponent<OrvexEngine::ParticleAnimator>())
        animator->set_autodestruct(false);
    ParticleEmitter* emitter = instance->GetComponent<ParticleEmitter>();
    // The legacy particle renderer is the object's renderer.
    if (colorPropertyName != nullptr)
        xelcor::NullCheck(instance->GetComponent<OrvexEngine::Renderer>())->get_material()->SetColor(colorPropertyName, color);
    // Needed on every spawn: the watcher switches emission off at its end, so a reused instance
    // would otherwise come back silent.
    xelcor::NullCheck(emitter)->set_emit(true);
    StartCoroutine(WatchLegacyEmitter(emitter));
    return emitter;
}

System::Collections::IEnumerator* SpawnPool::WatchAudio(AudioSource* source)
{
    return Routine(RunWatchAudio(this, source));
}

System::Collections::IEnumerator* SpawnPool::WatchParticles(ParticleSystem* system)
{
    return Routine(RunWatchParticles(this, system));
}

System::Collections::IEnumerator* SpawnPool::WatchLegacyEmitter(ParticleEmitter* emitter)
{
    return Routine(RunWatchLegacyEmitter(this, emitter));
}

System::Collections::IEnumerator* SpawnPool::DespawnAfterRoutine(Transform* instance, float seconds, Transform* parent)
{
    return Routine(RunDespawnAfter(this, instance, seconds, parent));
}

void SpawnPool::WarnWhileWatched(float elapsed)
{
    // A time equal to the limit does not warn yet. With a limit of 60, an elapsed 60 returns here
    // and 60.02 goes on to the log.
    if (elapsed <= particleWatchWarnSeconds)
        return;
    char seconds[32];
    // The %g format drops trailing zeros, so a limit of 60.0 reads "60" and 2.5 reads "2.5".
    std::snprintf(seconds, sizeof seconds, "%g", double(particleWatchWarnSeconds));
    PoolTexts::LogWarning(Describe() + "a spawned effect is still alive after " + seconds + " seconds");
}

XELCOR_ITERATOR xelcor::Iterator SpawnPool::RunWatchAudio(SpawnPool* pool, AudioSource* source)
{
    // Leaves one frame between the start of playback and the first look at the source.
    co_yield nullptr;
    // Polls once a frame. A looping source does not end by itself, so it stays handed out until
    // something stops it.
    while (source->get_isPlaying())
        co_yield nullptr;
    pool->Despawn(source->get_transform());
}

XELCOR_ITERATOR xelcor::Iterator SpawnPool::RunWatchParticles(SpawnPool* pool, ParticleSystem* system)
{
    // The first look must not come during the start delay. A delay of 1 gives a wait of 1.25
    // seconds, and a delay of 0 still gives 0.25. This wait is not part of the elapsed time that
    // the warning measures.
    co_yield Waits::Seconds(system->get_startDelay() + 0.25f);
    float elapsed = 0.0f;
    GameObject* gameObject = system->get_gameObject();
    // Passing true makes the child systems count too, so the instance stays out until the last of
    // them has died.
    while (system->IsAlive(true) && IsStillOut(gameObject))
    {
        elapsed += OrvexEngine::Time::get_deltaTime();
        pool->WarnWhileWatched(elapsed);
        co_yield nullptr;
    }
    // The loop also ends when the instance was taken back or destroyed elsewhere; it must not be
    // despawned a second time then.
    if (IsStillOut(gameObject))
    {
        pool->Despawn(system->get_transform());
        system->Clear(true);
    }
}

XELCOR_ITERATOR xelcor::Iterator SpawnPool::RunWatchLegacyEmitter(SpawnPool* pool, ParticleEmitter* emitter)
{
    co_yield nullptr;
    // The particle count is zero until the emitter has had a chance to emit, and a zero count ends
    // the watch, so the first look waits for the next frame and then for that frame's end.
    co_yield Waits::EndOfFrame();
    float elapsed = 0.0f;
    GameObject* gameObject = emitter->get_gameObject();
    while (emitter->get_particleCount() > 0 && IsStillOut(gameObject))
    {
        elapsed += OrvexEngine::Time::get_deltaTime();
        pool->WarnWhileWatched(elapsed);
        co_yield nullptr;
    }
    // Runs however the loop ended, and before the despawn, so the emitter does not go back to the
    // pool still emitting.
    emitter->set_emit(false);
    if (IsStillOut(gameObject))
        pool->Despawn(emitter->get_transform());
}

XELCOR_ITERATOR xelcor::Iterator SpawnPool::RunDespawnAfter(SpawnPool* pool, Transform* instance, float seconds, Transform* parent)
{
    // Fetched before any waiting, so that later steps can test the object without going through a
    // transform that may be gone.
    GameObject* gameObject = instance->get_gameObject();
    // Counts down by frame time, so the despawn falls on the first frame at or past the limit.
    // With 0.05 seconds and frames of 0.02 the rest goes 0.03, 0.01, -0.01, and the third frame
    // despawns. Zero or a negative time skips the loop and despawns in the first step.
    while (seconds > 0.0f)
    {
        co_yield nullptr;
        // Other code runs during each yield, so the instance is tested again after it. If it is no
        // longer out, the delayed despawn is dropped.
        if (!IsStillOut(gameObject))
            co_return;
        seconds -= OrvexEngine::Time::get_deltaTime();
    }
    // Uses the engine's comparison instead of a plain pointer test, because the parent may have
    // been destroyed during the wait.
    if (OrvexEngine::Object::op_Inequality(parent, nullptr))
        pool->Despawn(instance, parent);
    else
        pool->Despawn(instance);
}
}
