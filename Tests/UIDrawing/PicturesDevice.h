#pragma once

// The one GLES device the picture tests of this program share: the engine's vertex formats keep
// the declarations the first device made, so a second device in the same process would draw with
// stale ones. It is made on first use and destroyed when the program's tests end.

class GfxDeviceGLES;

// Null when no OpenGL ES is reachable through surfaceless EGL.
GfxDeviceGLES* SharedPicturesDevice();
