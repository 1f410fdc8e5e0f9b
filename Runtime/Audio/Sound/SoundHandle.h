#pragma once

#include <cstdint>

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/Audio/Kit/AudioList.h"
#include "Runtime/Audio/Sound/SoundUserData.h"
#include "Runtime/CoreServices/AsyncRead/StreamedResource.h"
#include "Runtime/CoreServices/Utilities/WeakPtrSharedData.h"

namespace FMOD
{
class Sound;
}
class SoundClip;
class SoundChannel;
class SoundChannelInstance;

// A counted reference to a sound the sound manager owns. When the last handle goes the sound
// is queued for disposal; when the manager destroys the sound first, every handle to it simply
// becomes empty.
class SoundHandle
{
public:
    class Instance;

    enum LoadState : int32_t
    {
        kUnloaded = 0,
        kLoadingContainer = 1,
        kLoadingSubSound = 2,
        kLoaded = 3,
        kLoadFailed = 4,
    };

    SoundHandle() = default;
    explicit SoundHandle(WeakPtr<Instance>::SharedData* data);
    SoundHandle(const SoundHandle& other);
    SoundHandle& operator=(const SoundHandle& other);
    ~SoundHandle();

    // The instance, or null when the handle is empty or the instance is gone.
    Instance* operator->() const { return GetInstance(); }
    Instance* GetInstance() const;
    bool IsValid() const { return GetInstance() != nullptr; }

    // kUnloaded for no instance; 0 unless loaded for the length and the frequency.
    LoadState GetLoadState() const;
    float GetLengthMS() const;
    float GetFrequency() const;

    SoundChannel CreateChannel(bool paused);
    void Release();

private:
    void Drop();

    WeakPtr<Instance>::SharedData* m_Data = nullptr;
};

// One sound of the kit as the manager keeps it: the opened container and the playable
// subsound, its load state, its channels and the siblings opened for the same clip.
class SoundHandle::Instance
{
public:
    static constexpr const char* kSoundUserDataName = "SoundHandle::Instance";
    static constexpr uint32_t kInstanceShareable = 1u << 0;
    static constexpr uint32_t kInstanceSinglePlayback = 1u << 1;

    Instance(FMOD_MODE mode, SoundClip* clip, bool nonBlocking);
    ~Instance();
    Instance(const Instance&) = delete;
    Instance& operator=(const Instance&) = delete;

    SoundChannel CreateChannel(SoundHandle& handle, bool paused);
    void UpdateLoadState();
    void Dispose();
    void ReleaseIfNotReferenced();

    LoadState GetLoadState() const { return m_LoadState; }
    bool IsSettled() const { return m_LoadState == kLoaded || m_LoadState == kLoadFailed; }
    WeakPtr<Instance>::SharedData* GetWeakData() const { return m_WeakData; }
    int ClipInstanceID() const;
    void LinkSiblingBefore(Instance& sibling);
    void LeaveSiblingRing();

    AudioListNode<Instance> m_ManagerNode{this};
    SoundUserDataGeneric m_UserData;
    int m_SubsoundIndex = -1;
    AudioList<SoundChannelInstance> m_Channels;
    FMOD::Sound* m_FSB = nullptr;
    FMOD::Sound* m_Sound = nullptr;
    LoadState m_LoadState = kUnloaded;
    FMOD_MODE m_Mode = 0;
    SoundClip* m_Clip = nullptr;
    uint32_t m_Flags = 0;
    StreamedResource m_Resource;
    AudioList<SoundChannelInstance> m_PendingChannels;
    Instance* m_SiblingNext = this;
    Instance* m_SiblingPrevious = this;
    bool m_Disposed = false;

private:
    void ClearWeakData();
    SoundChannel StartChannel(SoundHandle& handle, bool paused);

    WeakPtr<Instance>::SharedData* m_WeakData = nullptr;
};

// The playable subsound of a container at an index, or null when it has none there.
FMOD::Sound* GetSubSoundOrNull(FMOD::Sound* sound, int index);
