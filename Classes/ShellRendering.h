#pragma once

// The shell's rendering functions that the engine and the graphics layer call.
void ShellNotifyGfxInited();
void ShellPresentFrame(const void* frameStats);
void ShellFrameRateChanged(int rate);
int OrvexSelectedRenderingAPI();
// The objects made while the API was chosen; null when that API was not chosen.
void* ShellGetEAGLContext();
void* ShellGetMetalDevice();
void* ShellGetMetalBundle();
