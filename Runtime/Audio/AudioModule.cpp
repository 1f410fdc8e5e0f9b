/*
 * Connects the engine core to audio by registering callbacks that create one AudioModule at
 * initialisation, publish it through SetAudioInterface and take it down at cleanup. Most calls
 * look up the AudioManager afresh and forward to it, and they do nothing or return false while
 * there is none. The rest build clips from downloads and manage the DSP units of script filters,
 * for which they need no manager.
 */
#include "Runtime/Audio/AudioModule.h"

#include "Platform/FMOD/FMOD.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Clips/AudioTypeFromExtension.h"
#include "Runtime/Audio/Clips/WWWAudioDownload.h"
#include "Runtime/Audio/Effects/AudioCustomFilter.h"
#include "Runtime/Audio/Sound/SoundManager.h"
#include "Runtime/CoreServices/Memory/AllocateLabeled.h"
#include "Runtime/CoreServices/Modules/ModuleLifecycleCallbacks.h"

namespace
{
AudioModule* gAudioModule = nullptr;

void AudioModuleDoNothing() {}

// Publishes the module only after it is constructed, so a caller that gets the interface never
// sees a half-built object.
void CreateAudioModule()
{
    gAudioModule = NewLabeled<AudioModule>(kMemAudio);
    SetAudioInterface(gAudioModule);
}

void DestroyAudioModule()
{
    // The interface is withdrawn before the delete, so the core is not left holding a pointer to
    // freed memory.
    SetAudioInterface(nullptr);
    DeleteLabeled(gAudioModule, kMemAudio);
    gAudioModule = nullptr;
}
}  // namespace

void RegisterAudioModule()
{
    ModuleLifecycleCallbacks& lists = GetModuleLifecycleCallbacks();
    lists.secondary.Register(&AudioModuleDoNothing);
    lists.initialize.Register(&CreateAudioModule);
    lists.cleanup.Register(&DestroyAudioModule);
}

void AudioModule::SetPause(bool paused)
{
    if (AudioManager* manager = FindAudioManager())
        manager->SetPause(paused);
}

void AudioModule::SetApplicationPause(bool paused)
{
    if (AudioManager* manager = FindAudioManager())
        manager->SetApplicationPause(paused);
}

void AudioModule::FixedUpdate()
{
    if (AudioManager* manager = FindAudioManager())
        manager->FixedUpdate();
}

void AudioModule::Update()
{
    AudioManager* manager = FindAudioManager();
    if (manager == nullptr)
        return;
    // The sound manager is fetched only after this call. A rebuild of the output deletes the old
    // sound manager and makes another, so a pointer taken earlier could be stale.
    manager->Update();
    if (SoundManager* sounds = manager->GetSoundManager())
        sounds->Update();
}

void AudioModule::ApplyAudioManagerSettings(int mode)
{
    if (AudioManager* manager = FindAudioManager())
        manager->AfterLoad(mode);
}

bool AudioModule::SetOutputDriverByGUID(const void* guid)
{
    AudioManager* manager = FindAudioManager();
    return manager != nullptr && manager->SetOutputDriverByGUID(static_cast<const FMOD_GUID*>(guid));
}

void AudioModule::SetRequestedOutputGUID(const void* guid)
{
    if (AudioManager* manager = FindAudioManager())
        manager->SetRequestedOutputGUID(static_cast<const FMOD_GUID*>(guid));
}

// Returns null when the download cannot feed audio, when no clip object is produced or when the
// stream fails to start.
AudioClip* AudioModule::CreateAudioClipFromDownload(WWW* download, bool stream, bool compressed, int audioType)
{
    WWWAudioDownload* fed = WWWAudioDownload::Create(download);
    if (fed == nullptr)
        return nullptr;
    auto* clip = static_cast<AudioClip*>(Object::Produce(AudioClip::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    if (clip != nullptr)
    {
        clip->CreateLegacyData();
        clip->Reset();
        // A clip that cannot stream is destroyed here, and control still reaches the release
        // below, so the creation reference is dropped on success and failure alike.
        if (!clip->InitStream(fed, nullptr, stream, compressed, audioType))
        {
            DeleteObject(clip);
            clip = nullptr;
        }
    }
    // The clip holds its own reference to the download while it is fed by it.
    fed->Release();
    return clip;
}

bool AudioModule::IsSupportedStreamExtension(const std::string& extension)
{
    return ::IsSupportedStreamExtension(extension);
}

FMOD::DSP* AudioModule::GetOrCreateCustomFilterDSP(AudioCustomFilter* filter)
{
    return filter != nullptr ? filter->GetOrCreateDSP() : nullptr;
}

AudioCustomFilter* AudioModule::CreateCustomFilter(MonoBehaviour* behaviour)
{
    return new AudioCustomFilter(behaviour);
}

void AudioModule::DestroyCustomFilter(AudioCustomFilter* filter)
{
    delete filter;
}

FMOD::DSP* AudioModule::GetCustomFilterDSP(AudioCustomFilter* filter)
{
    return filter != nullptr ? filter->GetDSP() : nullptr;
}

// The result is an FMOD code, and a null unit gives FMOD_ERR_INVALID_PARAM. For a script filter's
// unit the filter is told first, with the flag inverted: bypass true means not enabled for the
// mixer. Other units only get the FMOD call.
int32_t AudioModule::SetDSPBypass(FMOD::DSP* dsp, bool bypass)
{
    if (dsp == nullptr)
        return FMOD_ERR_INVALID_PARAM;
    if (AudioCustomFilter* filter = FilterOfUnit(dsp))
    {
        filter->PublishBehaviourState();
        filter->SetEnabledForMixer(!bypass);
    }
    return dsp->setBypass(bypass);
}
