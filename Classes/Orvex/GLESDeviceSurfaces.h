#pragma once

class FramebufferTargetsGLES;
class GfxDeviceGLES;

// The GLES device's side of the display surfaces, kept by the shell until the device has a
// framebuffer manager of its own: engine surfaces over the displays' GL buffers, the table of
// which framebuffer each surface pair renders into, the active pair, the back-buffer blit, and
// framebuffer targets that bind the active pair's framebuffer for the device.

// Fills the shell's surface hooks with these functions and gives the device the targets.
void InstallGLESDeviceSurfaces(GfxDeviceGLES& device);
// Empties the hooks and the framebuffer table (the displays free their own surfaces); the device
// goes back to its default targets.
void UninstallGLESDeviceSurfaces(GfxDeviceGLES& device);

// The framebuffer a surface renders into (0 when none was attached).
unsigned GLESDeviceSurfaceFramebuffer(const void* surface);
