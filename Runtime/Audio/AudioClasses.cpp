/*
 * Registers six audio classes one after another with the native class registry.
 */
#include "Runtime/Audio/AudioClasses.h"

#include "Runtime/Audio/Sources/AudioBehaviour.h"
#include "Runtime/Audio/Clips/AudioClip.h"
#include "Runtime/Audio/Sources/AudioListener.h"
#include "Runtime/Audio/Sources/AudioSource.h"
#include "Runtime/Audio/AudioManager.h"
#include "Runtime/ObjectModel/NativeClassBinding.h"

void RegisterAudioClasses()
{
    RegisterNativeClass<AudioManager>(nullptr, nullptr, nullptr);
    RegisterNativeClass<AudioBehaviour>(nullptr, nullptr, nullptr);
    RegisterNativeClass<SampleClip>(nullptr, nullptr, nullptr);
    RegisterNativeClass<AudioClip>(nullptr, nullptr, nullptr);
    // AudioListener and AudioSource also pass an InitializeClass function; the other classes leave
    // all three callbacks null.
    RegisterNativeClass<AudioListener>(&AudioListener::InitializeClass, nullptr, nullptr);
    RegisterNativeClass<AudioSource>(&AudioSource::InitializeClass, nullptr, nullptr);
}
