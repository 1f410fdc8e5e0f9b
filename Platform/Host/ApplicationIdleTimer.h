#pragma once

// The application's idle timer: while it is disabled the screen never dims or locks. A
// headless host has no screen to dim, so this only keeps the setting.
bool HostApplicationIsIdleTimerDisabled();
void HostApplicationSetIdleTimerDisabled(bool disabled);
