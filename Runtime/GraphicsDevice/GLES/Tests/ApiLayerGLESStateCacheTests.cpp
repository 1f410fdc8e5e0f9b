/*
 * Checks that the GLES layer skips GL calls which would set what is already set, and that a reset
 * or a disabled cache makes it issue them again. The fixture opens a context, initialises the
 * layer and resets it, so each test starts from a known state. Tests then either read that state
 * back from GL or install recorders and look at which calls get through. Once installed, the
 * recorders stay on that test's m_Api and do not forward, so GL no longer follows the layer.
 * SetSampleState is the common workload: running it twice in a row shows what the cache holds
 * back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/DeviceStencilStateGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// The GL calls that reach the driver while a recording is installed.
std::vector<std::string> gStateCacheCalls;

void RecordEnableCall(GLenum) { gStateCacheCalls.push_back("glEnable"); }
void RecordDisableCall(GLenum) { gStateCacheCalls.push_back("glDisable"); }
void RecordCullFace(GLenum) { gStateCacheCalls.push_back("glCullFace"); }
void RecordUseProgramCall(GLuint) { gStateCacheCalls.push_back("glUseProgram"); }
void RecordBindFramebuffer(GLenum, GLuint) { gStateCacheCalls.push_back("glBindFramebuffer"); }
void RecordBindVertexArray(GLuint) { gStateCacheCalls.push_back("glBindVertexArray"); }
void RecordActiveTexture(GLenum) { gStateCacheCalls.push_back("glActiveTexture"); }
void RecordBindTexture(GLenum, GLuint) { gStateCacheCalls.push_back("glBindTexture"); }
void RecordPatchParameteri(GLenum, GLint) { gStateCacheCalls.push_back("glPatchParameteri"); }
void RecordStencilFuncSeparate(GLenum, GLenum, GLint, GLuint) { gStateCacheCalls.push_back("glStencilFuncSeparate"); }
void RecordStencilOpSeparate(GLenum, GLenum, GLenum, GLenum) { gStateCacheCalls.push_back("glStencilOpSeparate"); }
void RecordStencilMask(GLuint) { gStateCacheCalls.push_back("glStencilMask"); }

// Empties the list and then replaces the pointers, so only calls made afterwards are counted.
// Functions not replaced here still reach the driver.
void InstallStateCacheRecording(ApiLayerGLES& api)
{
    gStateCacheCalls.clear();
    api.glEnable = RecordEnableCall;
    api.glDisable = RecordDisableCall;
    api.glCullFace = RecordCullFace;
    api.glUseProgram = RecordUseProgramCall;
    api.glBindFramebuffer = RecordBindFramebuffer;
    api.glBindVertexArray = RecordBindVertexArray;
    api.glActiveTexture = RecordActiveTexture;
    api.glBindTexture = RecordBindTexture;
    api.glPatchParameteri = RecordPatchParameteri;
    api.glStencilFuncSeparate = RecordStencilFuncSeparate;
    api.glStencilOpSeparate = RecordStencilOpSeparate;
    api.glStencilMask = RecordStencilMask;
}

// Sets every cached kind of state once.
void SetSampleState(ApiLayerGLES& api, const DeviceStencilStateGLES& stencil)
{
    api.Enable(kGLCapBlend);
    api.Disable(kGLCapDepthTest);
    // Two GL calls come from this one: the face to cull, then the enable of culling.
    api.SetCullMode(1);
    api.BindProgram(7, 0);
    // Framebuffer targets 0 and 1 are cached separately, so each gets a name of its own.
    api.BindFramebuffer(0, 3);
    api.BindFramebuffer(1, 4);
    api.BindVertexArray(5);
    // Unit 2, texture 9, dimension 2: the unit is made active before the texture is bound to it.
    api.ActiveTextureAndBind(2, 9, 2);
    api.SetPatchVertices(3);
    api.SetStencilState(&stencil, 1);
}
}

class ApiLayerGLESStateCache : public testing::Test
{
protected:
    // The order matters: Init needs a current context, and ResetState needs the vertex array it is
    // to bind.
    void SetUp() override
    {
        if (!m_Context.Create(64, 64, 3, 2))
            GTEST_SKIP() << "no OpenGL ES 3.2 through surfaceless EGL: " << m_Context.Error();
        GLESLevel level = kGLESLevelES31AEP;
        m_Api.Init(level, m_Caps);
        glGenVertexArrays(1, &m_VertexArray);
        m_Api.ResetState(0, m_VertexArray);
    }
    void TearDown() override
    {
        // TearDown also runs after SetUp has skipped; the name is then still 0 and GL must not be
        // called without a context.
        if (m_VertexArray != 0)
            glDeleteVertexArrays(1, &m_VertexArray);
    }

    // Declared first so that it is destroyed last, after the layer that uses it.
    SurfacelessGLContext m_Context;
    LogCapture m_Log;
    GraphicsCaps m_Caps;
    ApiLayerGLES m_Api;
    GLuint m_VertexArray = 0;
};

TEST_F(ApiLayerGLESStateCache, ResetLeavesGLInTheKnownDefaultState)
{
    EXPECT_TRUE(m_Api.IsCachingEnabled());
    // These values are read from GL, not from the cache; the last two expectations then check that
    // the cache agrees.
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
    EXPECT_TRUE(glIsEnabled(GL_DITHER));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint value = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_BACK);
    glGetIntegerv(GL_FRONT_FACE, &value);
    // Clockwise faces are the front ones, the reverse of GL's own default.
    EXPECT_EQ(value, GL_CW);
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_NEVER);
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    EXPECT_EQ(value, 1);
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &value);
    EXPECT_EQ(static_cast<GLuint>(value), m_VertexArray);
    glGetIntegerv(GL_ACTIVE_TEXTURE, &value);
    EXPECT_EQ(value, GL_TEXTURE0);
    EXPECT_TRUE(m_Api.IsEnabled(kGLCapCullFace));
    EXPECT_FALSE(m_Api.IsEnabled(kGLCapBlend));
}

TEST_F(ApiLayerGLESStateCache, RepeatedIdenticalStateIssuesNoGLCall)
{
    const DeviceStencilStateGLES stencil;
    InstallStateCacheRecording(m_Api);
    SetSampleState(m_Api, stencil);
    // Shows that the first pass was recorded, without which the empty list below would prove
    // nothing.
    EXPECT_FALSE(gStateCacheCalls.empty());
    gStateCacheCalls.clear();
    SetSampleState(m_Api, stencil);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(gStateCacheCalls.empty()) << gStateCacheCalls.front();
}

TEST_F(ApiLayerGLESStateCache, WithCachingOffEverySetReachesGL)
{
    const DeviceStencilStateGLES stencil;
    // Runs before the recorders go in, so the cache already matches everything set in the second
    // pass.
    SetSampleState(m_Api, stencil);
    InstallStateCacheRecording(m_Api);
    m_Api.SetCachingEnabled(false);
    SetSampleState(m_Api, stencil);
    // Every set issues its calls; only the stencil object and the framebuffer bindings,
    // applied last already, are skipped whatever the switch says.
    const std::vector<std::string> expected = {"glEnable", "glDisable", "glCullFace", "glEnable", "glUseProgram",
                                               "glBindVertexArray", "glActiveTexture", "glBindTexture",
                                               "glPatchParameteri"};
    EXPECT_EQ(gStateCacheCalls, expected);
}

TEST_F(ApiLayerGLESStateCache, ResetIssuesEveryCallWhateverTheCacheHeld)
{
    const DeviceStencilStateGLES stencil;
    // Leaves the cache holding exactly the values that the recorded reset sets again.
    m_Api.ResetState(0, m_VertexArray);
    InstallStateCacheRecording(m_Api);
    m_Api.ResetState(0, m_VertexArray);
    auto count = [](const char* name) { return std::count(gStateCacheCalls.begin(), gStateCacheCalls.end(), name); };
    // Five disables and the cull face enable, though the cache already had them so.
    EXPECT_GE(count("glDisable"), 5);
    // Dithering and face culling are the two capabilities a reset turns on.
    EXPECT_GE(count("glEnable"), 2);
    EXPECT_EQ(count("glCullFace"), 1);
    EXPECT_EQ(count("glUseProgram"), 1);
    // One bind for each of the two framebuffer targets.
    EXPECT_EQ(count("glBindFramebuffer"), 2);
    EXPECT_EQ(count("glBindVertexArray"), 1);
    // One bind per texture unit, up to 32: a context with 16 units gives 16, one with 80 gives 32.
    EXPECT_EQ(count("glBindTexture"), std::min(m_Caps.maxTextureImageUnits, 32));
    // After the reset the stencil object is applied again in full.
    gStateCacheCalls.clear();
    m_Api.SetStencilState(&stencil, 0);
    // Front and back faces are set by separate calls, while one mask call serves both.
    EXPECT_EQ(count("glStencilFuncSeparate"), 2);
    EXPECT_EQ(count("glStencilMask"), 1);
}

TEST_F(ApiLayerGLESStateCache, CullModesAndSubmit)
{
    // Mode 0 turns culling off and mode 1 culls front faces; both are read back from GL before the
    // recorders are installed.
    m_Api.SetCullMode(0);
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    m_Api.SetCullMode(1);
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    GLint value = 0;
    glGetIntegerv(GL_CULL_FACE_MODE, &value);
    EXPECT_EQ(value, GL_FRONT);
    InstallStateCacheRecording(m_Api);
    m_Api.SetCullMode(7);  // stored, no call
    EXPECT_TRUE(gStateCacheCalls.empty());
    m_Api.SetWireframe(true);  // no polygon mode on ES: nothing
    EXPECT_TRUE(gStateCacheCalls.empty());
    // Nothing is compared here: the three submit modes only have to return.
    m_Api.Submit(0);
    m_Api.Submit(1);
    m_Api.Submit(2);
}
