#pragma once

// Operations of the sound manager, its handles and channels run on the main thread only: on
// any other thread this posts "Function %s may only be called from main thread!" with the
// operation's signature and stops the program, as a programming error.
void CheckAudioMainThread(const char* signature);

#define ORVEX_AUDIO_MAIN_THREAD_ONLY() CheckAudioMainThread(__PRETTY_FUNCTION__)
