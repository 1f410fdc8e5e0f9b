/*
 * Declares the clip asset: the stored format, the loading settings, the place of the encoded bytes
 * and the handle of the loaded sound. Builders fill it through the Set methods; loading works
 * through m_Sound, and CreateChannel gives out a SoundChannel for playback.
 */
#pragma once

#include <cstdint>

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/Audio/AudioList.h"
#include "Runtime/Audio/sound/SoundChannel.h"
#include "Runtime/Audio/sound/SoundHandle.h"
#include "Runtime/CoreServices/AsyncRead/StreamedResource.h"
#include "Runtime/ObjectModel/NamedObject.h"

// How a clip's sound is loaded.
enum AudioLoadType : int32_t
{
    // The numbers are fixed because m_LoadType holds them as a plain int32_t; renumbering would
    // change the meaning of stored values.
    kDecodedSample = 0,
    kCompressedSample = 1,
    kStream = 2,
};

// The asset of one sound: its format, how to load it and where its encoded bytes lie. The
// serialized form is written by AudioClip; SampleClip holds the state and the loading rules.
class SampleClip : public NamedObject
{
    ORVEX_DECLARE_OBJECT_CLASS(SampleClip, NamedObject, 271)
public:
    SampleClip(MemoryLabel label, ObjectCreationMode mode);
    ~SampleClip() override;

    // Passes on the base class's data alone. The fields declared below are not transferred here,
    // so a new field does not become serialized by being added to this class.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        Super::Transfer(transfer);
    }

    void CleanupBeforeDestroy() override;
    virtual SoundHandle::LoadState GetLoadState() const;

    FMOD_MODE CalculateFMODMode() const;
    uint32_t CalculateSoundFlags() const;
    void LoadSound();
    bool LoadAudioData();
    bool UnloadAudioData();
    SoundChannel CreateChannel(bool paused, uint64_t startDSPClock = 0);
    int32_t GetCompressionFormat() const { return m_CompressionFormat; }
    // Returned as the raw integer, to be compared with the AudioLoadType values.
    int32_t GetLoadType() const { return m_LoadType; }
    bool IsLegacy3D() const { return m_Legacy3D; }
    int32_t GetSubsoundIndex() const { return m_SubsoundIndex; }
    // The GetStored getters answer from the clip's own fields and do not ask the sound, so they
    // work before anything is loaded.
    float GetStoredLength() const { return m_Length; }
    int32_t GetStoredFrequency() const { return m_Frequency; }
    int32_t GetStoredChannels() const { return m_Channels; }
    bool GetPreloadAudioData() const { return m_PreloadAudioData; }
    bool IsLoadedOnDemand() const { return m_LoadedOnDemand; }
    // A reference to the member, valid no longer than the clip itself; copy the handle to keep it.
    const SoundHandle& GetSoundHandle() const { return m_Sound; }
    const StreamedResource& GetResource() const { return m_Resource; }
    virtual bool ReloadFromDisk();

    // Settings, for the builders and tests that make clips in memory.
    void SetFormat(int32_t frequency, int32_t channels, int32_t bitsPerSample, float length);
    void SetLoading(AudioLoadType loadType, bool preload, bool background);
    void SetTracker(bool tracker) { m_IsTrackerFormat = tracker; }
    void SetResource(const StreamedResource& resource, int32_t subsoundIndex, int32_t compressionFormat);

    // Embedded in the clip and built with its address, so a list can link the clip without
    // allocating and get back from the node to its owner.
    AudioListNode<SampleClip> m_ModifiedClipsNode{this};

protected:
    static bool IsAudioDisabled();

    // The zeros describe a clip without a format, until SetFormat or the derived class's loading
    // fills them in.
    int32_t m_Frequency = 0;
    int32_t m_Channels = 0;
    int32_t m_BitsPerSample = 0;
    bool m_IsTrackerFormat = false;
    float m_Length = 0.0f;
    int32_t m_LoadType = kDecodedSample;
    SoundHandle m_Sound;
    int32_t m_SubsoundIndex = 0;
    // A new clip preloads its data and does not load in the background unless SetLoading says
    // otherwise.
    bool m_PreloadAudioData = true;
    bool m_LoadInBackground = false;
    bool m_Legacy3D = false;
    StreamedResource m_Resource;
    int32_t m_CompressionFormat = 0;
    bool m_LoadedOnDemand = false;
};
