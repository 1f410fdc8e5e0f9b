#pragma once

#include "Runtime/Audio/SampleClip.h"

// A sound asset loaded from a data file. With m_PreloadAudioData its sound is opened while the
// file loads (AfterLoadPrepare, off the main thread) and handed to the sound manager by
// AfterLoad.
class AudioClip : public SampleClip
{
    ORVEX_DECLARE_OBJECT_CLASS(AudioClip, SampleClip, 83)
public:
    AudioClip(MemoryLabel label, ObjectCreationMode mode);
    ~AudioClip() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AfterLoadPrepare() override;
    void AfterLoad(int mode) override;
    void CleanupBeforeDestroy() override;

    float GetLength() const;
    uint32_t GetFrequency() const;
    bool RecreateSound();
    void ReleaseSound();
    bool ReloadFromDisk() override;

private:
    SoundHandle CreateSound();

    // Clips fed by a download or a script keep their extra state here; none loaded from files.
    void* m_LegacyRecord = nullptr;
    SoundHandle::Instance* m_PreparedInstance = nullptr;
};
