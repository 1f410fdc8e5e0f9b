/*
 * Checks that a created context really draws into a framebuffer of the requested size, and that an
 * empty size is refused with a reason.
 */
#include "Platform/EGLSurfaceless/SurfacelessGLContext.h"

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include <cstring>

TEST(SurfacelessGLContext, CurrentContextDrawsIntoAnOffScreenFramebufferOfTheGivenSize)
{
    SurfacelessGLContext context;
    if (!context.Create(32, 16, 3, 0))
        GTEST_SKIP() << "no OpenGL ES through surfaceless EGL here: " << context.Error();
    ASSERT_TRUE(context.IsCurrent());
    ASSERT_NE(glGetString(GL_VERSION), nullptr);
    EXPECT_EQ(std::strncmp(reinterpret_cast<const char*>(glGetString(GL_VERSION)), "OpenGL ES", 9), 0);
    GLint viewport[4] = {};
    // GL sets the viewport to the surface's size when a context is first made current, so it
    // reveals the pbuffer's size.
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 32);
    EXPECT_EQ(viewport[3], 16);

    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char pixel[4] = {};
    // (31, 15) is the last pixel of a 32 x 16 framebuffer, so the far corner is covered.
    glReadPixels(31, 15, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 0);
    EXPECT_EQ(pixel[3], 255);

    context.Destroy();
    EXPECT_FALSE(context.IsCurrent());
}

TEST(SurfacelessGLContext, RefusesAnEmptyFramebuffer)
{
    SurfacelessGLContext context;
    // Refused before any EGL call, so no skip is needed.
    EXPECT_FALSE(context.Create(0, 16, 3, 0));
    EXPECT_FALSE(context.Error().empty());
    EXPECT_FALSE(context.IsCurrent());
}
