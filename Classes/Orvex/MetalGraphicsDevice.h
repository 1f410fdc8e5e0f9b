#pragma once

// How the shell meets the Metal graphics device once it has chosen Metal (the host reports no
// Metal by default, so the player picks OpenGL ES): the device is made through the engine's
// device creation with the shell's Metal device, queue, screen and display surfaces; the
// display's drawable textures become engine surfaces; each frame starts on the main display's
// surfaces, presents its drawables on the device's command buffer and commits that buffer.
void InstallMetalGraphicsDevice();
// Destroys the device made through it (when one was) and takes every piece back out.
void ShutdownMetalGraphicsDevice();
