#pragma once

// How the shell meets the GLES graphics device once it has chosen OpenGL ES: graphics start-up
// makes the device through the engine's device creation (its factory, the shell's API answer
// and the shell's context functions installed here), then the device takes the display
// surfaces' hooks and the screenshot read-back. Each frame the main display's surfaces become
// the back buffer and the frame begins; with no camera to render, the main display is cleared
// to opaque black; the frame's present goes through the display manager.
void InstallGLESGraphicsDevice();
// Destroys the device made through it (when one was) and takes every piece back out.
void ShutdownGLESGraphicsDevice();
