#pragma once

// Points the shell's between-frame events (display list changes, ad events) at the engine
// assembly's static methods of those names, through the shell seam; the player installs it once
// its runtime started.
void InstallShellEventForwarding();
void RemoveShellEventForwarding();
