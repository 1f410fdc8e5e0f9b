#pragma once

#include <cstdint>

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/Audio/Kit/AudioList.h"
#include "Runtime/Audio/Sound/SoundClip.h"
#include "Runtime/Audio/Sound/SoundHandle.h"

namespace FMOD
{
class System;
}

// Owns every kit sound the engine opens for playback: opens them by resource, follows their
// background opening, starts channels requested before a sound was ready and destroys sounds
// nobody needs at one point per frame. Main thread only.
class SoundManager
{
public:
    explicit SoundManager(FMOD::System* system);
    ~SoundManager();
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;

    SoundHandle GetHandle(const StreamedResource& resource, int subsoundIndex, FMOD_MODE mode, uint32_t flags,
                          SoundClip* clip, bool forceNew);
    SoundHandle IntegrateFMODSound(SoundHandle::Instance* instance, const StreamedResource& resource, uint32_t flags,
                                   int subsoundIndex, SoundHandle::LoadState state);
    SoundHandle GetHandleFromFMODSound(SoundHandle::Instance* instance, uint32_t flags, SoundClip* clip);
    FMOD_RESULT CreateSoundInternal(const char* name, FMOD_MODE mode, FMOD_CREATESOUNDEXINFO* info, SoundHandle& handle,
                                    uint32_t flags, SoundClip* clip);
    void DisposeSound(SoundHandle::Instance* instance);
    void Update();
    void UpdateChannels();
    void FlushDisposedSounds();
    void RegisterModifiedClip(SoundClip* clip);
    void UnloadDynamicClip(SoundClip* clip);
    void DynamicUnload(SoundHandle::Instance* instance);
    // A player never leaves play mode, so nothing calls this but tests.
    void OnExitPlayMode();

    FMOD::System* GetSystem() const { return m_System; }
    AudioList<SoundChannelInstance>& GetChannels() { return m_Channels; }
    size_t LoadingCount() const { return m_Loading.Size(); }
    size_t LoadedCount() const { return m_Loaded.Size(); }
    size_t DisposalCount() const { return m_Disposal.Size(); }

    // Posts the log entries of a failed start (results 10, 54 and any other).
    static void ReportPlayFailure(FMOD_RESULT result, int clipInstanceID);

    // How long the disposal flush keeps waiting for instances that still open.
    static constexpr double kFlushTimeLimitSeconds = 5.0;

private:
    void StartPendingChannels(SoundHandle::Instance& instance);
    void DestroySettledDisposals();
    void AdvanceDisposedLoads();

    FMOD::System* m_System;
    AudioList<SoundChannelInstance> m_Channels;
    AudioList<SoundHandle::Instance> m_Loading;
    AudioList<SoundHandle::Instance> m_Loaded;
    AudioList<SoundHandle::Instance> m_Disposal;
    AudioList<SoundClip> m_ModifiedClips;
};

// The sound manager of the audio manager; null without a sound system.
SoundManager* GetSoundManager();

// Creates an instance and its kit sound from a resource (no main-thread check: clips call it
// while they load). Offsets and lengths are 64-bit all the way to the kit. A resource opened
// without creation info is a bank of which only `subsoundIndex` is opened (all of it when -1).
FMOD_RESULT CreateFMODSoundInstance(SoundHandle::Instance** instance, const char* name, FMOD_MODE mode, SoundClip* clip,
                                    uint64_t length, uint64_t fileOffset, FMOD_CREATESOUNDEXINFO* info,
                                    int subsoundIndex = -1);
