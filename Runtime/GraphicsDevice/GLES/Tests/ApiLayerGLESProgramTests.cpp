/*
 * Compiles, links, binds and deletes GLSL programs through the GLES layer and checks both the GL
 * result and what is logged. A shader goes through CompileShader and then CheckShader, a program
 * through CreateGraphicsProgram, LinkProgram and then CheckProgram; the check steps are where a
 * failure is reported and the caller's handle becomes kUnset. Some tests swap one GL function
 * pointer for a fake or a recorder and put the driver's function back before the test ends.
 * Deleting the current program must also clear the layer's cached binding, which two tests
 * examine.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
const char* const kVertexSource =
    "#version 300 es\n"
    "in vec4 position;\n"
    "uniform mat4 transform;\n"
    "void main() { gl_Position = transform * position; }\n";
const char* const kFragmentSource =
    "#version 300 es\n"
    "precision mediump float;\n"
    "uniform vec4 tint;\n"
    "out vec4 color;\n"
    "void main() { color = tint; }\n";
const char* const kBrokenFragmentSource =
    "#version 300 es\n"
    "precision mediump float;\n"
    "out vec4 color;\n"
    "void main() { color = undefinedThing; }\n";
// Reads a varying that no vertex stage writes.
const char* const kUnmatchedFragmentSource =
    "#version 300 es\n"
    "precision mediump float;\n"
    "in vec4 fromNowhere;\n"
    "out vec4 color;\n"
    "void main() { color = fromNowhere; }\n";

// Gives the same answer to whatever is queried, so the status and the log length both read 0.
void SilentShaderStatus(GLuint, GLenum, GLint* value)
{
    *value = 0;  // not compiled, and no info log
}

// Shader names in the order they were attached; the order is part of what is checked.
std::vector<GLuint> gAttached;
void RecordAttach(GLuint, GLuint shader)
{
    gAttached.push_back(shader);
}
std::vector<GLuint> gUsed;
// Does not forward, so GL's current program stays unchanged while this is installed.
void RecordUseProgram(GLuint program)
{
    gUsed.push_back(program);
}
}

class ApiLayerGLESPrograms : public MesaES3ApiLayerTest
{
protected:
    // Returns a program that has been linked but not checked, so a caller can examine a failed
    // link itself. Stage 0 is the vertex shader and 4 the fragment shader. The expectations are
    // non-fatal because gtest's ASSERT macros cannot be used in a function that returns a value.
    GLuint BuildProgram(const char* vertexSource, const char* fragmentSource)
    {
        GLuint vertex = m_Api.CompileShader(0, vertexSource);
        GLuint fragment = m_Api.CompileShader(4, fragmentSource);
        EXPECT_TRUE(m_Api.CheckShader(vertex));
        EXPECT_TRUE(m_Api.CheckShader(fragment));
        GLuint program = m_Api.CreateGraphicsProgram(vertex, 0, 0, 0, fragment);
        m_Api.LinkProgram(program);
        // GL keeps an attached shader alive until its program goes, so the handles can be given up
        // right after linking.
        m_Api.DeleteShader(vertex);
        m_Api.DeleteShader(fragment);
        EXPECT_EQ(vertex, ApiLayerGLES::kUnset);
        return program;
    }
};

TEST_F(ApiLayerGLESPrograms, ProgramLinksAndItsUniformsAreFound)
{
    GLuint program = BuildProgram(kVertexSource, kFragmentSource);
    ASSERT_TRUE(m_Api.CheckProgram(program));
    // A uniform has a location only while the linked program uses it; both of these feed a shader
    // output.
    EXPECT_GE(m_Api.glGetUniformLocation(program, "transform"), 0);
    EXPECT_GE(m_Api.glGetUniformLocation(program, "tint"), 0);
    EXPECT_EQ(m_Api.glGetUniformLocation(program, "missing"), -1);
    m_Api.BindProgram(program, 0);
    GLint current = 0;
    // Asks GL itself rather than the layer's cache.
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(static_cast<GLuint>(current), program);
    m_Api.DeleteProgram(program);
    EXPECT_EQ(program, ApiLayerGLES::kUnset);
    EXPECT_EQ(m_Log.Count(), 0u);
}

TEST_F(ApiLayerGLESPrograms, CompileFailurePrintsTheSourceAndStageAndInvalidatesTheHandle)
{
    GLuint shader = m_Api.CompileShader(4, kBrokenFragmentSource);
    // Broken source still yields a shader object; the failure shows up only in CheckShader.
    ASSERT_NE(shader, 0u);
    EXPECT_FALSE(m_Api.CheckShader(shader));
    EXPECT_EQ(shader, ApiLayerGLES::kUnset);
    const std::string& console = m_Log.ConsoleText();
    const size_t header = console.find("-------- Shader compilation failed\n");
    const size_t source = console.find("void main() { color = undefinedThing; }\n");
    const size_t footer = console.find("-------- failed compiling:\nfragment evaluation shader\n");
    ASSERT_NE(header, std::string::npos) << console;
    ASSERT_NE(source, std::string::npos) << console;
    ASSERT_NE(footer, std::string::npos) << console;
    // The three parts must be printed in this order, with the source between header and footer.
    EXPECT_LT(header, source);
    EXPECT_LT(source, footer);
}

TEST_F(ApiLayerGLESPrograms, CompileFailureWithoutInfoLogPostsOneErrorAndPrintsNothing)
{
    GLuint shader = m_Api.CompileShader(0, kVertexSource);
    auto realShaderStatus = m_Api.glGetShaderiv;
    // The source is valid, so the failure comes from the fake status alone.
    m_Api.glGetShaderiv = SilentShaderStatus;
    EXPECT_FALSE(m_Api.CheckShader(shader));
    m_Api.glGetShaderiv = realShaderStatus;
    EXPECT_EQ(shader, ApiLayerGLES::kUnset);
    ASSERT_EQ(m_Log.Count(), 1u);
    EXPECT_TRUE(m_Log.Contains("GLSL compilation failed, no infolog provided", kLogTypeError));
    EXPECT_EQ(m_Log.ConsoleText().find("--------"), std::string::npos);
}

TEST_F(ApiLayerGLESPrograms, LinkFailureLogsTheDriverTextAndUnbindsTheDeletedProgram)
{
    GLuint program = BuildProgram(kVertexSource, kUnmatchedFragmentSource);
    // Bound with the patch flag set, so the deletion has two cached values to return to 0: the
    // program and the flag.
    m_Api.BindProgram(program, 1);
    EXPECT_FALSE(m_Api.CheckProgram(program));
    EXPECT_EQ(program, ApiLayerGLES::kUnset);
    EXPECT_TRUE(m_Log.ContainsSubstring("-------- GLSL link error: "));
    EXPECT_EQ(m_Api.CurrentProgram(), 0u);
    EXPECT_EQ(m_Api.CurrentProgramUsesPatches(), 0);
    // Starts at -1 so that the 0 below must have come from GL.
    GLint current = -1;
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0);
}

TEST_F(ApiLayerGLESPrograms, DeletingTheCurrentProgramBindsZeroFirstAndALaterBindReachesGL)
{
    GLuint program = BuildProgram(kVertexSource, kFragmentSource);
    ASSERT_TRUE(m_Api.CheckProgram(program));
    m_Api.BindProgram(program, 0);
    // DeleteProgram overwrites its argument, and the old name is needed for the later bind.
    const GLuint name = program;
    gUsed.clear();
    auto realUse = m_Api.glUseProgram;
    m_Api.glUseProgram = RecordUseProgram;
    m_Api.DeleteProgram(program);
    EXPECT_EQ(gUsed, std::vector<GLuint>{0});
    m_Api.BindProgram(name, 0);  // GL may hand the same name out again
    // If the cache still held the old name, this bind would be skipped as a repeat and a new
    // program with that name would never become current.
    EXPECT_EQ(gUsed, (std::vector<GLuint>{0, name}));
    m_Api.glUseProgram = realUse;
    // Handles already deleted or absent are left alone.
    GLuint none = 0;
    m_Api.DeleteProgram(none);
    m_Api.DeleteShader(none);
    EXPECT_EQ(none, 0u);
}

TEST_F(ApiLayerGLESPrograms, GraphicsProgramAttachesOnlyThePresentStagesVertexFirst)
{
    gAttached.clear();
    auto realAttach = m_Api.glAttachShader;
    m_Api.glAttachShader = RecordAttach;
    // 11 and 12 are made-up names, which is fine because the recorder keeps them from GL. The
    // zeros stand for absent stages and must cause no attach call.
    GLuint program = m_Api.CreateGraphicsProgram(11, 0, 0, 0, 12);
    m_Api.glAttachShader = realAttach;
    EXPECT_EQ(gAttached, (std::vector<GLuint>{11, 12}));
    m_Api.DeleteProgram(program);
}
