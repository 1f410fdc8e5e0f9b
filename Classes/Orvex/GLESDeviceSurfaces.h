#pragma once

class GfxDeviceGLES;

// The GLES device's side of the display surfaces: engine surfaces over the displays' GL
// buffers, the framebuffer each surface pair renders into (registered with the device's
// framebuffer manager, which binds it when the pair is active), the main display as the
// device's back buffer, and the back-buffer blit.

// Fills the shell's surface hooks with these functions.
void InstallGLESDeviceSurfaces(GfxDeviceGLES& device);
// Empties the hooks and the framebuffer table (the displays free their own surfaces).
void UninstallGLESDeviceSurfaces();

// The framebuffer a surface renders into (0 when none was attached).
unsigned GLESDeviceSurfaceFramebuffer(const void* surface);
