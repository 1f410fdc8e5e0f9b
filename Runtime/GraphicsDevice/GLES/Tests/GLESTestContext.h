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
