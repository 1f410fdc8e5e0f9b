#pragma once

// Registers the shell's Game Center, notification and ad implementations as the engine's shell
// platform services, which the bindings for scripts call. Run once at start-up.
void RegisterShellPlatformServices();
