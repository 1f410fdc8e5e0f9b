/*
 * Holds the audio calls as one macro list, a row per call, and emits no code until a file expands
 * it with a macro of its own. AudioSource.cpp expands it with XELCOR_INTERNAL_CALL_WRAPPER and
 * then uses a row's first entry as a type with a static Invoke. A call added here therefore
 * reaches every expansion of the list.
 */
#pragma once

// The internal calls of OrvexEngine.AudioSource and OrvexEngine.AudioClip. The engine bindings
// register their native halves over this list (artifacts/generated/common/runtime/AudioBindings.cpp);
// a build without them raises MissingMethodException with the signature.

#include <cstdint>

#include "Platform/Xelcor/ObjectLayout.h"

// A row gives the identifier, native return type, native parameters, managed name and managed
// signature. The native parameters keep their own parentheses so that a comma inside them does not
// split the macro argument. The receiver comes first in the native parameters but is left out of
// the signature: set_volume is (XelcorObject*, float) on one side and (System.Single) on the
// other. Change both sides together.
#define ORVEX_AUDIO_INTERNAL_CALLS(X)                                                                                \
    X(AudioSource_get_volume, float, (XelcorObject*), "OrvexEngine.AudioSource::get_volume", "()")                   \
    X(AudioSource_set_volume, void, (XelcorObject*, float), "OrvexEngine.AudioSource::set_volume", "(System.Single)") \
    X(AudioSource_get_pitch, float, (XelcorObject*), "OrvexEngine.AudioSource::get_pitch", "()")                     \
    X(AudioSource_set_pitch, void, (XelcorObject*, float), "OrvexEngine.AudioSource::set_pitch", "(System.Single)")   \
    X(AudioSource_get_time, float, (XelcorObject*), "OrvexEngine.AudioSource::get_time", "()")                       \
    X(AudioSource_set_time, void, (XelcorObject*, float), "OrvexEngine.AudioSource::set_time", "(System.Single)")     \
    X(AudioSource_get_clip, XelcorObject*, (XelcorObject*), "OrvexEngine.AudioSource::get_clip", "()")               \
    X(AudioSource_set_clip, void, (XelcorObject*, XelcorObject*), "OrvexEngine.AudioSource::set_clip",                \
      "(OrvexEngine.AudioClip)")                                                                                     \
    X(AudioSource_Play, void, (XelcorObject*, uint64_t), "OrvexEngine.AudioSource::Play", "(System.UInt64)")         \
    X(AudioSource_Stop, void, (XelcorObject*), "OrvexEngine.AudioSource::Stop", "()")                                \
    X(AudioSource_get_isPlaying, bool, (XelcorObject*), "OrvexEngine.AudioSource::get_isPlaying", "()")              \
    X(AudioSource_get_mute, bool, (XelcorObject*), "OrvexEngine.AudioSource::get_mute", "()")                        \
    X(AudioSource_set_mute, void, (XelcorObject*, bool), "OrvexEngine.AudioSource::set_mute", "(System.Boolean)")    \
    X(AudioClip_get_length, float, (XelcorObject*), "OrvexEngine.AudioClip::get_length", "()")
