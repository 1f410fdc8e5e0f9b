#pragma once

#include <string>

// The player's "-audio-capture <file>": the sound system's master output, captured from the
// moment the first scene's objects are about to wake (the audio manager and its output exist
// then, and nothing has played) until the player cleans up, when it is written to the file as a
// 16-bit stereo WAV at the mixer's rate. Call once, before the engine starts.
void CapturePlayerAudioTo(const std::string& path);
