#pragma once

#include "Runtime/CoreServices/Modules/IAudio.h"

// The audio module: the core's way into the audio manager and the sound manager.
class AudioModule final : public IAudio
{
public:
    void SetPause(bool paused) override;
    void SetApplicationPause(bool paused) override;
    void FixedUpdate() override;
    void Update() override;
    // No media player exists here, so their passes find none.
    void MediaPlayersQuit() override {}
    void MediaPlayersFrame() override {}
    void MediaPlayersSceneChange() override {}
    void MediaPlayersSecondPass() override {}
    void MediaPlayersThirdPass() override {}
    AudioClip* CreateAudioClipFromDownload(WWW* download, bool stream, bool compressed, int audioType) override;
    bool IsSupportedStreamExtension(const std::string& extension) override;
    FMOD::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter* filter) override;
    AudioCustomFilter* CreateCustomFilter(MonoBehaviour* behaviour) override;
    void DestroyCustomFilter(AudioCustomFilter* filter) override;
    FMOD::DSP* GetCustomFilterDSP(AudioCustomFilter* filter) override;
    int32_t SetDSPBypass(FMOD::DSP* dsp, bool bypass) override;
    void ApplyAudioManagerSettings(int mode) override;
    bool SetOutputDriverByGUID(const void* guid) override;
    void SetRequestedOutputGUID(const void* guid) override;
};

// The audio place of the module registration: creates the module at engine initialisation and
// frees it at shutdown.
void RegisterAudioModule();
