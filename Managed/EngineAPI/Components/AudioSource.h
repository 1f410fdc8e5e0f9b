#pragma once

// OrvexEngine.AudioSource: starts, stops, mutes and re-pitches a clip's playback. Every member
// forwards to the native source.

#include <cstdint>

#include "Managed/EngineAPI/Component.h"

namespace OrvexEngine
{
struct AudioClip;

struct AudioSource : Behaviour
{
    XELCOR_MANAGED_CLASS();

    float get_volume();
    void set_volume(float value);
    float get_pitch();
    void set_pitch(float value);
    float get_time();
    void set_time(float value);
    AudioClip* get_clip();
    void set_clip(AudioClip* value);
    // The delay is in samples at 44100 Hz.
    void Play(uint64_t delay);
    void Play() { Play(0); }
    void Stop();
    bool get_isPlaying();
    bool get_mute();
    void set_mute(bool value);
};
}
