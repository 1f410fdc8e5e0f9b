#pragma once

// What the benchmarks that draw through the engine's rendering path share: the rendering classes
// and renderer scene started on their device, and shaders loaded as the player loads them.
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/RendererScene/RendererScene.h"
#include "Runtime/RendererScene/UpdateAllRenderers.h"
#include "Runtime/CameraRendering/RenderManager.h"
#include "Runtime/CameraRendering/RenderingClassesStartup.h"
#include "Runtime/GraphicsDevice/CurrentGfxDevice.h"
#include "Runtime/GraphicsDevice/DynamicVBO.h"
#include "Runtime/GraphicsDevice/GfxDevice.h"
#include "Runtime/ShellInterface/ScreenManagerIPhone.h"
#include "Runtime/ShaderProperties/GraphicsDeviceQueries.h"
#include "Runtime/CameraRendering/Tests/StoredGLES3Shader.h"
#include "Benchmarks/FrameWorkCheck.h"

// The renderer scene of a program that has bound and started the rendering classes, drawing on
// `device` into a screen of that size as an OpenGL ES 3 renderer.
inline void StartBenchmarkRendererScene(GfxDevice* device, int width, int height)
{
    InitializeRendererScene();
    GetScreenManagerIPhone().Reset();
    GetScreenManagerIPhone().UpdateScreenSize(width, height, 3);
    SetGfxDevice(device);
    SetCurrentRendererQuery([] { return 11; });
}

// The rendering classes bound and started, and the renderer scene on `device`.
inline void StartBenchmarkRendering(GfxDevice* device, int width, int height)
{
    RegisterRenderingClasses();
    InitializeRegisteredClasses();
    StartBenchmarkRendererScene(device, width, height);
}

// A shader loaded the way the player loads one the data builder stored.
inline Shader* NewBenchmarkStoredShader(const char* name, const char* text, const char* program)
{
    return NewStoredGLES3Shader(name, text, program);
}

// One frame as the player loop brackets it: the main thread's dynamic-geometry frame begins, the
// renderers update, the display's cameras draw, `beforeEnd` sees the drawn frame (the end of a
// frame discards the target's contents), and the device ends the frame, finishes its work and
// rewinds its dynamic geometry.
template <class BeforeEnd>
void RenderBenchmarkFrame(GfxDevice& device, BeforeEnd&& beforeEnd)
{
    DynamicVBO::BeginMainThreadFrame();
    device.ResetFrameStats();
    device.BeginFrame();
    UpdateAllRenderers();
    GetRenderManager().RenderCameras(0);
    beforeEnd();
    device.EndFrame();
    device.FinishRendering();
    device.EndDynamicVBOFrame(uint16_t(DynamicVBO::GetFrameNumber()));
}

inline void RenderBenchmarkFrame(GfxDevice& device)
{
    RenderBenchmarkFrame(device, [] {});
}
