/*
 * Registers the audio source class with the managed runtime and forwards its members to native
 * code. A call goes from the member to the wrapper generated from the shared list, and from there
 * to the native half. No value is kept on this side, so each read asks the native source again.
 * The wrappers have to be expanded before the member bodies that name them.
 */
#include "Managed/EngineAPI/Components/AudioSource.h"

#include "Managed/EngineAPI/Components/AudioClip.h"
#include "Managed/EngineAPI/Components/AudioInternalCalls.h"
#include "Managed/EngineAPI/EngineImage.h"
#include "Managed/EngineAPI/ManagedCallArguments.h"
#include "Platform/Xelcor/InternalCalls.h"

namespace OrvexEngine::InternalCalls
{
// The list also carries AudioClip_get_length, so that wrapper is generated here as well.
ORVEX_AUDIO_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_WRAPPER)
}

XELCOR_DEFINE_CLASS(OrvexEngine::AudioSource, OrvexEngine::kEngineImageName, "OrvexEngine", "AudioSource", OrvexEngine::Behaviour)
{
    using OrvexEngine::AudioSource;
    c.Flags(kTypeAttributePublic | kTypeAttributeSealed);
    // Play has two overloads, so the cast is needed to pick one; both are registered under the
    // same name and differ only in their parameters.
    c.Method<static_cast<void (AudioSource::*)(uint64_t)>(&AudioSource::Play)>("Play");
    c.Method<static_cast<void (AudioSource::*)()>(&AudioSource::Play)>("Play");
    c.Method<&AudioSource::Stop>("Stop");
    c.Property<&AudioSource::get_volume, &AudioSource::set_volume>("volume");
    c.Property<&AudioSource::get_pitch, &AudioSource::set_pitch>("pitch");
    c.Property<&AudioSource::get_time, &AudioSource::set_time>("time");
    c.Property<&AudioSource::get_clip, &AudioSource::set_clip>("clip");
    c.Property<&AudioSource::get_isPlaying>("isPlaying");
    c.Property<&AudioSource::get_mute, &AudioSource::set_mute>("mute");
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
// The overload without arguments lands here with 0, so Play() and Play(0) make the same native
// call.
void AudioSource::Play(uint64_t delay) { AudioSource_Play::Invoke(this, delay); }
void AudioSource::Stop() { AudioSource_Stop::Invoke(this); }
bool AudioSource::get_isPlaying() { return AudioSource_get_isPlaying::Invoke(this); }
bool AudioSource::get_mute() { return AudioSource_get_mute::Invoke(this); }
void AudioSource::set_mute(bool value) { AudioSource_set_mute::Invoke(this, value); }
}
