// The native side of OrvexEngine.AudioSource and OrvexEngine.AudioClip.
#include "artifacts/generated/common/runtime/EngineBindings.h"

#include <cmath>

#include "Managed/EngineAPI/Components/AudioInternalCalls.h"
#include "Platform/Xelcor/InternalCalls.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/CoreServices/Logging/LogAssert.h"
#include "Runtime/Mono/InternalCallReceiver.h"
#include "Runtime/Mono/ManagedWrappers.h"

namespace
{
// Scripts count a delay in samples at this rate.
constexpr double kScriptDelaySampleRate = 44100.0;

// The context of a warning posted before the receiver is checked: 0 without a native object.
int32_t WarningContextOf(XelcorObject* self)
{
    Object* object = NativeOfWrapper(self);
    return object != nullptr ? object->GetInstanceID() : 0;
}

float AudioSource_get_volume(XelcorObject* self)
{
    return InternalCallReceiver<AudioSource>(self).GetVolume();
}

void AudioSource_set_volume(XelcorObject* self, float value)
{
    InternalCallReceiver<AudioSource>(self).SetVolume(value);
}

float AudioSource_get_pitch(XelcorObject* self)
{
    return InternalCallReceiver<AudioSource>(self).GetPitch();
}

// NaN and infinities are turned away before the receiver is resolved, so a bad value only logs and
// leaves the source's pitch as it was, even when the wrapper has no native object. Finite values
// of either sign go on to SetPitch unchanged.
void AudioSource_set_pitch(XelcorObject* self, float value)
{
    if (std::isnan(value))
    {
        WarningStringObject("Attempt to set pitch to NaN value from script ignored!", WarningContextOf(self));
        return;
    }
    if (std::isinf(value))
    {
        WarningStringObject("Attempt to set pitch to infinite value from script ignored!", WarningContextOf(self));
        return;
    }
    InternalCallReceiver<AudioSource>(self).SetPitch(value);
}

float AudioSource_get_time(XelcorObject* self)
{
    return InternalCallReceiver<AudioSource>(self).GetTime();
}

void AudioSource_set_time(XelcorObject* self, float value)
{
    InternalCallReceiver<AudioSource>(self).SetTime(value);
}

XelcorObject* AudioSource_get_clip(XelcorObject* self)
{
    return GetOrCreateManagedWrapper(InternalCallReceiver<AudioSource>(self).GetAudioClip());
}

void AudioSource_set_clip(XelcorObject* self, XelcorObject* clip)
{
    // The receiver is resolved before the clip is looked at, so a bad source is dealt with first
    // whatever the clip is.
    AudioSource& source = InternalCallReceiver<AudioSource>(self);
    Object* native = NativeOfWrapper(clip);
    // The class check must come before the static_cast, which verifies nothing itself. A null
    // wrapper, one without a native object and an object that is not an AudioClip all become a
    // null clip.
    source.SetAudioClip(native != nullptr && native->IsDerivedFrom(AudioClip::kClassID) ? static_cast<AudioClip*>(native) : nullptr);
}

void AudioSource_Play(XelcorObject* self, uint64_t delay)
{
    // A delay only adds this warning; playback still starts below with the delay applied.
    if (delay != 0)
        WarningStringObject("Delayed playback via the optional argument of Play is deprecated. Use PlayDelayed instead!",
                            WarningContextOf(self));
    // Turns samples into seconds and passes them negated: a delay of 22050 gives -0.5. The cast to
    // double comes before the minus sign, because negating the unsigned value would wrap to a huge
    // positive number. Without a delay the argument equals zero.
    InternalCallReceiver<AudioSource>(self).Play(-double(delay) * (1.0 / kScriptDelaySampleRate));
}

void AudioSource_Stop(XelcorObject* self)
{
    InternalCallReceiver<AudioSource>(self).Stop();
}

bool AudioSource_get_isPlaying(XelcorObject* self)
{
    return InternalCallReceiver<AudioSource>(self).IsPlaying();
}

bool AudioSource_get_mute(XelcorObject* self)
{
    return InternalCallReceiver<AudioSource>(self).GetMute();
}

void AudioSource_set_mute(XelcorObject* self, bool value)
{
    InternalCallReceiver<AudioSource>(self).SetMute(value != false);
}

float AudioClip_get_length(XelcorObject* self)
{
    return InternalCallReceiver<AudioClip>(self).GetLength();
}

// The functions above have internal linkage, so code elsewhere reaches them only through the
// pointers in this table. A function added here also needs its entry in the list macro.
const xelcor::InternalCallEntry kAudioCalls[] = {ORVEX_AUDIO_INTERNAL_CALLS(XELCOR_INTERNAL_CALL_ENTRY)};
}  // namespace

void AddAudioBindings()
{
    AddInternalCallTable(kAudioCalls);
}
