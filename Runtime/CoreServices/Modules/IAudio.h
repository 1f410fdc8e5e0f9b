#pragma once

#include <cstdint>
#include <string>

#include "Runtime/CoreServices/Modules/ModuleInterfaces.h"

namespace FMOD
{
class DSP;
}
class AudioClip;
class AudioCustomFilter;
class MonoBehaviour;
class WWW;

// What the core asks of the audio module (AudioModule), in slot order. Callers read the module
// with GetAudioInterface and skip the call when it is null.
class IAudio
{
public:
    // The pause that sources may ignore, and the pause of the application that all obey.
    virtual void SetPause(bool paused) = 0;
    virtual void SetApplicationPause(bool paused) = 0;
    // Once per fixed step, and once per frame after the late behaviour updates.
    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    // The media players' passes: at quit, late in every frame, when the loaded scenes are
    // replaced, and two more.
    virtual void MediaPlayersQuit() = 0;
    virtual void MediaPlayersFrame() = 0;
    virtual void MediaPlayersSceneChange() = 0;
    virtual void MediaPlayersSecondPass() = 0;
    virtual void MediaPlayersThirdPass() = 0;
    // A new clip fed by a web download, played while it arrives (stream) or once complete, kept
    // compressed or decoded, of the given audio type (0: the type of the URL's extension); null
    // when the download cannot feed a clip (the reason is logged).
    virtual AudioClip* CreateAudioClipFromDownload(WWW* download, bool stream, bool compressed, int audioType) = 0;
    // Whether a download with that file extension can be played while it arrives.
    virtual bool IsSupportedStreamExtension(const std::string& extension) = 0;
    // The script filters of behaviours with OnAudioFilterRead: the filter's unit (made on
    // demand; null while audio is disabled), a new filter for the behaviour, its deletion (null:
    // nothing), its unit as it is, and the unit's bypass (a kit result).
    virtual FMOD::DSP* GetOrCreateCustomFilterDSP(AudioCustomFilter* filter) = 0;
    virtual AudioCustomFilter* CreateCustomFilter(MonoBehaviour* behaviour) = 0;
    virtual void DestroyCustomFilter(AudioCustomFilter* filter) = 0;
    virtual FMOD::DSP* GetCustomFilterDSP(AudioCustomFilter* filter) = 0;
    virtual int32_t SetDSPBypass(FMOD::DSP* dsp, bool bypass) = 0;
    // Applies the audio manager's settings as its load does, with that load mode.
    virtual void ApplyAudioManagerSettings(int mode) = 0;
    // A 16-byte driver identifier, or null for the default driver.
    virtual bool SetOutputDriverByGUID(const void* guid) = 0;
    virtual void SetRequestedOutputGUID(const void* guid) = 0;

protected:
    ~IAudio() = default;
};
