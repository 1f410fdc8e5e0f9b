/*
 * Exercises EAGLContext and its host creator against the real surfaceless EGL display. Tests that
 * need a working context skip themselves where none can be made, while the checks for refusals run
 * on any machine. Those that make a context current release it before they end, so the thread
 * carries no current context into the next test.
 */
#include <vector>

#include <GLES3/gl3.h>
#include <gtest/gtest.h>

#include "Platform/EAGL/EAGLContext.h"
#include "Platform/EAGL/EAGLHostContexts.h"
#include "Platform/Host/RenderingContexts.h"

namespace
{
// GTEST_SKIP returns from the enclosing function, so this has to stand directly in a test body;
// inside a helper it would leave only the helper.
#define REQUIRE_CONTEXT(context)                                                 \
    if (!(context).IsValid())                                                    \
    GTEST_SKIP() << "no OpenGL ES context through surfaceless EGL"
}  // namespace

TEST(EAGLContext, ContextsOfOneSharegroupShareObjectsAndAreCurrentPerThread)
{
    EAGLContext master(3);
    REQUIRE_CONTEXT(master);
    // Joins the group whose root is master's EGL context. The locals are destroyed in reverse
    // order, and the root goes only when the last of them drops the group.
    EAGLContext display(master.API(), master.Sharegroup());
    ASSERT_TRUE(display.IsValid());
    EXPECT_EQ(display.Sharegroup(), master.Sharegroup());
    ASSERT_TRUE(EAGLContext::SetCurrentContext(&master));
    EXPECT_EQ(EAGLContext::CurrentContext(), &master);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    // glGenTextures only reserves a name; the first bind creates the object, and without it
    // glIsTexture would be false even in this context.
    glBindTexture(GL_TEXTURE_2D, texture);
    ASSERT_TRUE(EAGLContext::SetCurrentContext(&display));
    EXPECT_TRUE(glIsTexture(texture));
    glDeleteTextures(1, &texture);
    EAGLContext::SetCurrentContext(nullptr);
    EXPECT_EQ(EAGLContext::CurrentContext(), nullptr);
}

TEST(EAGLContext, AnUnknownAPIGivesAnInvalidContextThatCannotBeMadeCurrent)
{
    // Create accepts 2 and 3 only, so 7 returns before any EGL context is requested and no skip is
    // needed.
    EAGLContext bad(7);
    EXPECT_FALSE(bad.IsValid());
    EXPECT_FALSE(EAGLContext::SetCurrentContext(&bad));
}

TEST(EAGLContext, TheLayersStorageIsItsPixelSizeAndPresentCopiesTheRenderbuffer)
{
    EAGLContext context(2);
    REQUIRE_CONTEXT(context);
    ASSERT_TRUE(EAGLContext::SetCurrentContext(&context));
    CAEAGLLayer layer;
    layer.boundsWidth = 8;
    layer.boundsHeight = 4;
    // Bounds of 8 x 4 points at scale 2 make a drawable of 16 x 8 pixels.
    layer.contentsScale = 2;
    GLuint renderbuffer = 0, framebuffer = 0;
    glGenRenderbuffers(1, &renderbuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    ASSERT_TRUE(context.RenderbufferStorageFromDrawable(GL_RENDERBUFFER, &layer));
    GLint width = 0, height = 0;
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_WIDTH, &width);
    glGetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_HEIGHT, &height);
    EXPECT_EQ(width, 16);
    EXPECT_EQ(height, 8);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, renderbuffer);
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    ASSERT_TRUE(context.PresentRenderbuffer(GL_RENDERBUFFER));
    ASSERT_EQ(layer.presentedPixels.size(), size_t(16 * 8 * 4));
    // The clear colour is pure green, so in the first RGBA pixel byte 1 is 255 and byte 0, red,
    // stays 0.
    EXPECT_EQ(layer.presentedPixels[1], 255);
    EXPECT_EQ(layer.presentedPixels[0], 0);
    EXPECT_EQ(layer.presentCount, 1);
    // Detached from the layer, the renderbuffer has nothing to present.
    ASSERT_TRUE(context.RenderbufferStorageFromDrawable(GL_RENDERBUFFER, nullptr));
    EXPECT_FALSE(context.PresentRenderbuffer(GL_RENDERBUFFER));
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteRenderbuffers(1, &renderbuffer);
    EAGLContext::SetCurrentContext(nullptr);
}

TEST(EAGLHostContexts, TheHostsCreatorGivesContextsOfTheAskedAPIOrNoneWithoutADisplay)
{
    InstallEAGLHostContextCreator();
    for (int api : {2, 3})
    {
        auto* context = static_cast<EAGLContext*>(HostCreateGLESContext(api));
        if (!EAGLContext::IsDisplayAvailable())
        {
            // Without a display the creator must give null, and the remaining checks would
            // dereference it.
            EXPECT_EQ(context, nullptr);
            continue;
        }
        ASSERT_NE(context, nullptr) << api;
        EXPECT_TRUE(context->IsValid());
        EXPECT_EQ(context->API(), api);
    }
    // 4 is refused with or without a display: either the display check or IsValid turns it into
    // null.
    EXPECT_EQ(HostCreateGLESContext(4), nullptr);
    HostSetGLESContextCreator(nullptr);
}
