#pragma once

#include <gtest/gtest.h>

#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"

// A current OpenGL ES context of the given version on Mesa's software rasteriser for the
// test's lifetime; the test is skipped when this machine cannot offer one.
#define ORVEX_REQUIRE_GLES_CONTEXT(context, major, minor)                                          \
    SurfacelessGLContext context;                                                                  \
    if (!context.Create(64, 64, major, minor))                                                     \
        GTEST_SKIP() << "no OpenGL ES " << major << "." << minor << " through surfaceless EGL: " \
                     << context.Error()

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

// An API layer initialised at the given level on a fresh context of that ES version, with
// its state reset to the defaults, its own capability record and the log captured.
template <int Major, int Minor, GLESLevel Level>
class MesaApiLayerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_Context.Create(16, 16, Major, Minor))
            GTEST_SKIP() << "no OpenGL ES " << Major << "." << Minor << " through surfaceless EGL: " << m_Context.Error();
        GLESLevel level = Level;
        m_Api.Init(level, m_Caps);
        m_Api.ResetState(0, 0);
        m_Log.Clear();
    }

    SurfacelessGLContext m_Context;
    LogCapture m_Log;
    GraphicsCaps m_Caps;
    ApiLayerGLES m_Api;
};
using MesaES3ApiLayerTest = MesaApiLayerTest<3, 0, kGLESLevelES3>;
