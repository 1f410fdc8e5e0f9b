#pragma once

// The system idle timer dims and locks an untouched screen; the screen manager's sleep
// timeout is built on it.
bool IsIdleTimerEnabled();
void SetIdleTimerEnabled(bool enabled);
