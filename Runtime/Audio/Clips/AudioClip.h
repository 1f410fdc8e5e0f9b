#pragma once

#include "Platform/FMOD/FMODTypes.h"
#include "Runtime/Audio/Clips/SampleClip.h"
#include "Runtime/Mono/ScriptingWrappers.h"

class AudioDownload;
struct AudioClipLegacyData;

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

    // Clips fed at run time. The record is made on demand and freed with the clip.
    void CreateLegacyData();
    AudioClipLegacyData* GetLegacyData() const { return m_LegacyRecord; }
    // A clip fed by a download (played while it arrives with `stream`) and/or a media source.
    // `audioType` 0 detects the type from the URL's extension.
    bool InitStream(AudioDownload* download, void* mediaSource, bool stream, bool compressed, int audioType);
    // A clip whose samples scripts supply through the reader (and set-position) methods, called
    // on the clip's managed wrapper; `lengthSamples` per channel.
    void InitScriptFed(int32_t lengthSamples, int32_t channels, int32_t frequency, bool stream, ScriptingMethodHandle reader,
                       ScriptingMethodHandle setPosition);
    // Takes the first `bytes` bytes of the queued data when that many are queued.
    bool GetQueuedAudioData(void* destination, uint32_t bytes);
    void* GetMediaSource() const;

    // The kit's file callbacks over a download (the name is an AudioDownloadSoundName).
    static FMOD_RESULT DownloadOpen(const char* name, int unicode, unsigned long long* fileSize, void** handle, void** userData);
    static FMOD_RESULT DownloadClose(void* handle, void* userData);
    static FMOD_RESULT DownloadRead(void* handle, void* buffer, unsigned int bytes, unsigned int* bytesRead, void* userData);
    static FMOD_RESULT DownloadSeek(void* handle, unsigned long long position, void* userData);
    // The kit's PCM callbacks of user sounds.
    static FMOD_RESULT moviepcmread(FMOD_SOUND* sound, void* data, unsigned int bytes);
    static FMOD_RESULT ScriptPCMReadCallback(FMOD_SOUND* sound, void* data, unsigned int bytes);
    static FMOD_RESULT ScriptPCMSetPositionCallback(FMOD_SOUND* sound, int subsound, unsigned int position, FMOD_TIMEUNIT unit);

private:
    SoundHandle CreateSound();
    SoundHandle CreateLegacySound();
    SoundHandle CreateDownloadSound();
    SoundHandle CreateMediaSound();
    SoundHandle CreateScriptFedSound();
    void FreeLegacyData();

    AudioClipLegacyData* m_LegacyRecord = nullptr;
    SoundHandle::Instance* m_PreparedInstance = nullptr;
};
