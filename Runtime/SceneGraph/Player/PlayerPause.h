#pragma once

#include <cstdint>

// The player's pause state: 0 running, 2 paused.
constexpr int32_t kPlayerRunning = 0;
constexpr int32_t kPlayerPaused = 2;

void SetPlayerPause(int32_t state);
int32_t GetPlayerPause();
// Stores the state without any of the side effects of a change (used at quit).
void SetPlayerPauseStateOnly(int32_t state);

void SendApplicationFocus(bool focused);
void HandlePlayerQuit();
void SetAudioPaused(bool paused);

// Whether the global managers have been loaded (the build settings are in their slot).
bool AreGlobalManagersLoaded();
