#include "Managed/EngineAPI/Components/AudioSource.h"

#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
ORVEX_AUDIO_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::AudioSource, OrvexEngine::kEngineImageName, "OrvexEngine", "AudioSource", OrvexEngine::Behaviour)
{
    using OrvexEngine::AudioSource;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    c.Method<&AudioSource::get_volume>("get_volume");
    c.Method<&AudioSource::set_volume>("set_volume");
    c.Method<&AudioSource::get_pitch>("get_pitch");
    c.Method<&AudioSource::set_pitch>("set_pitch");
    c.Method<&AudioSource::get_time>("get_time");
    c.Method<&AudioSource::set_time>("set_time");
    c.Method<&AudioSource::get_clip>("get_clip");
    c.Method<&AudioSource::set_clip>("set_clip");
    c.Method<static_cast<void (AudioSource::*)(uint64_t)>(&AudioSource::Play)>("Play");
    c.Method<static_cast<void (AudioSource::*)()>(&AudioSource::Play)>("Play");
    c.Method<&AudioSource::Stop>("Stop");
    c.Method<&AudioSource::get_isPlaying>("get_isPlaying");
    c.Method<&AudioSource::get_mute>("get_mute");
    c.Method<&AudioSource::set_mute>("set_mute");
    c.Property("volume", "get_volume", "set_volume");
    c.Property("pitch", "get_pitch", "set_pitch");
    c.Property("time", "get_time", "set_time");
    c.Property("clip", "get_clip", "set_clip");
    c.Property("isPlaying", "get_isPlaying");
    c.Property("mute", "get_mute", "set_mute");
}

namespace OrvexEngine
{
using namespace InternalCalls;

float AudioSource::get_volume() { return AudioSource_get_volume::Invoke(this); }
void AudioSource::set_volume(float value) { AudioSource_set_volume::Invoke(this, value); }
float AudioSource::get_pitch() { return AudioSource_get_pitch::Invoke(this); }
void AudioSource::set_pitch(float value) { AudioSource_set_pitch::Invoke(this, value); }
float AudioSource::get_time() { return AudioSource_get_time::Invoke(this); }
void AudioSource::set_time(float value) { AudioSource_set_time::Invoke(this, value); }
AudioClip* AudioSource::get_clip() { return ManagedAs<AudioClip>(AudioSource_get_clip::Invoke(this)); }
void AudioSource::set_clip(AudioClip* value) { AudioSource_set_clip::Invoke(this, value); }
void AudioSource::Play(uint64_t delay) { AudioSource_Play::Invoke(this, delay); }
void AudioSource::Stop() { AudioSource_Stop::Invoke(this); }
bool AudioSource::get_isPlaying() { return AudioSource_get_isPlaying::Invoke(this); }
bool AudioSource::get_mute() { return AudioSource_get_mute::Invoke(this); }
void AudioSource::set_mute(bool value) { AudioSource_set_mute::Invoke(this, value); }
}
