#pragma once

#include <cstdint>

#include "Runtime/Audio/Kit/AudioList.h"

class SoundHandle;

// The clip a sound is opened for, as the sound layer sees it: the clip classes above the layer
// answer it, so the layer names none of them.
class SoundClip
{
public:
    // The instance ID its messages name.
    virtual int32_t GetClipInstanceID() const = 0;
    // Encoded bytes of one compression format start with the encoder's delay, which loops skip.
    virtual int32_t GetCompressionFormat() const = 0;
    virtual float GetStoredLength() const = 0;
    virtual int32_t GetStoredFrequency() const = 0;
    // A clip whose sound changed at run time is reloaded or unloaded when play mode ends.
    virtual const SoundHandle& GetSoundHandle() const = 0;
    virtual bool GetPreloadAudioData() const = 0;
    virtual bool IsLoadedOnDemand() const = 0;
    virtual bool ReloadFromDisk() = 0;
    virtual bool UnloadAudioData() = 0;

    AudioListNode<SoundClip> m_ModifiedClipsNode{this};

protected:
    ~SoundClip() = default;
};
