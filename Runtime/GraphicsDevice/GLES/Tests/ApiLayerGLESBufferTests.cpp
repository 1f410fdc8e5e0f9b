/*
 * Checks how the GLES layer creates, binds, draws from and deletes buffers. Three of the tests
 * replace GL function pointers on m_Api with recorders that append a call's name to gBufferCalls,
 * then compare the list with an exact sequence, so a missing call and a surplus one both fail. The
 * recorders do not forward, so the driver's state stops following the layer's while they are
 * installed. The other two tests keep the driver's functions and look at a drawn pixel and at the
 * live-buffer count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
// Outlives a single test, so a test clears it before the calls it means to check.
std::vector<std::string> gBufferCalls;

// Drops binds to other targets, so only uniform points appear in the expected list.
void RecordBindBufferBase(GLenum target, GLuint point, GLuint buffer)
{
    if (target == GL_UNIFORM_BUFFER)
        gBufferCalls.push_back("glBindBufferBase(uniform, " + std::to_string(point) + ", " + std::to_string(buffer) + ")");
}
void RecordDeleteBuffers(GLsizei, const GLuint*) { gBufferCalls.push_back("glDeleteBuffers"); }
void RecordDrawElements(GLenum, GLsizei, GLenum, const void*) { gBufferCalls.push_back("glDrawElements"); }
void RecordDrawElementsBaseVertex(GLenum, GLsizei, GLenum, const void*, GLint) { gBufferCalls.push_back("glDrawElementsBaseVertex"); }
void RecordEnableAttribute(GLuint) { gBufferCalls.push_back("glEnableVertexAttribArray"); }
void RecordAttributePointer(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) { gBufferCalls.push_back("glVertexAttribPointer"); }
void RecordBindBuffer(GLenum, GLuint) { gBufferCalls.push_back("glBindBuffer"); }
}

class ApiLayerGLESBuffers : public MesaES3ApiLayerTest
{
};

TEST_F(ApiLayerGLESBuffers, DeletingABufferUnbindsItsUniformPointFirst)
{
    gBufferCalls.clear();
    GLuint buffer = m_Api.CreateBuffer(1, 64, nullptr, GL_DYNAMIC_DRAW);
    m_Api.BindUniformBuffer(5, buffer);
    auto realBindBase = m_Api.glBindBufferBase;
    auto realDelete = m_Api.glDeleteBuffers;
    m_Api.glBindBufferBase = RecordBindBufferBase;
    m_Api.glDeleteBuffers = RecordDeleteBuffers;
    // DeleteBuffer overwrites its argument with kUnset, so the name is kept here.
    const GLuint name = buffer;
    m_Api.DeleteBuffer(buffer);
    EXPECT_EQ(gBufferCalls, (std::vector<std::string>{"glBindBufferBase(uniform, 5, 0)", "glDeleteBuffers"}));
    EXPECT_EQ(buffer, ApiLayerGLES::kUnset);
    m_Api.glBindBufferBase = realBindBase;
    m_Api.glDeleteBuffers = realDelete;
    // The recorded delete did not reach GL, so the buffer is deleted through its saved name once
    // the driver's functions are back.
    GLuint again = name;
    m_Api.DeleteBuffer(again);
}

TEST_F(ApiLayerGLESBuffers, BaseVertexIsDroppedWithoutBaseVertexDraws)
{
    gBufferCalls.clear();
    m_Api.glDrawElements = RecordDrawElements;
    m_Api.glDrawElementsBaseVertex = RecordDrawElementsBaseVertex;
    // The fourth argument is the base vertex. With the capability off, 12 is dropped and the plain
    // call is made; with it on, 12 takes the base-vertex call and 0 still takes the plain one.
    m_Caps.gles.hasBaseVertex = false;
    m_Api.DrawElements(0, 0, 3, 12, 1);
    m_Caps.gles.hasBaseVertex = true;
    m_Api.DrawElements(0, 0, 3, 12, 1);
    m_Api.DrawElements(0, 0, 3, 0, 1);
    EXPECT_EQ(gBufferCalls, (std::vector<std::string>{"glDrawElements", "glDrawElementsBaseVertex", "glDrawElements"}));
}

TEST_F(ApiLayerGLESBuffers, IdenticalVertexAttributeIssuesNoSecondCall)
{
    GLuint buffer = m_Api.CreateBuffer(1, 64, nullptr, GL_STATIC_DRAW);
    gBufferCalls.clear();
    m_Api.glEnableVertexAttribArray = RecordEnableAttribute;
    m_Api.glVertexAttribPointer = RecordAttributePointer;
    m_Api.glBindBuffer = RecordBindBuffer;
    m_Api.SetVertexAttribute(0, buffer, 0, 3, 0, 12, 0);
    EXPECT_EQ(gBufferCalls, (std::vector<std::string>{"glEnableVertexAttribArray", "glBindBuffer", "glVertexAttribPointer"}));
    gBufferCalls.clear();
    m_Api.SetVertexAttribute(0, buffer, 0, 3, 0, 12, 0);
    EXPECT_TRUE(gBufferCalls.empty());
    // Attribute 0 is already enabled and its buffer already bound, so only the pointer call has to
    // be repeated.
    m_Api.SetVertexAttribute(0, buffer, 1, 3, 0, 12, 0);  // normalized now
    EXPECT_EQ(gBufferCalls, (std::vector<std::string>{"glVertexAttribPointer"}));
}

TEST_F(ApiLayerGLESBuffers, IndexedDrawWithABaseVertexFillsTheFramebuffer)
{
    if (!m_Caps.gles.hasBaseVertex)
        GTEST_SKIP() << "this context has no base-vertex draws";
    const char* vertexSource =
        "#version 300 es\n"
        "in vec2 position;\n"
        "void main() { gl_Position = vec4(position, 0.0, 1.0); }\n";
    const char* fragmentSource =
        "#version 300 es\n"
        "precision mediump float;\n"
        "out vec4 color;\n"
        "void main() { color = vec4(0.0, 1.0, 0.0, 1.0); }\n";
    GLuint vertex = m_Api.CompileShader(0, vertexSource);
    GLuint fragment = m_Api.CompileShader(4, fragmentSource);
    ASSERT_TRUE(m_Api.CheckShader(vertex) && m_Api.CheckShader(fragment));
    GLuint program = m_Api.CreateGraphicsProgram(vertex, 0, 0, 0, fragment);
    // Must precede LinkProgram: an attribute location takes effect at the next link, and the draw
    // feeds slot 0.
    m_Api.glBindAttribLocation(program, 0, "position");
    m_Api.LinkProgram(program);
    ASSERT_TRUE(m_Api.CheckProgram(program));
    m_Api.DeleteShader(vertex);
    m_Api.DeleteShader(fragment);

    // Two unused vertices first: the base vertex skips them.
    const float positions[] = {9, 9, 9, 9, -1, -1, 3, -1, -1, 3};
    // With base vertex 2 these select vertices 2, 3 and 4: (-1,-1), (3,-1) and (-1,3), a triangle
    // that covers the whole clip square. Were the base vertex ignored, the first two corners would
    // both be (9,9) and nothing would be drawn.
    const uint16_t indices[] = {0, 1, 2};
    GLuint vertexBuffer = m_Api.CreateBuffer(1, sizeof(positions), positions, GL_STATIC_DRAW);
    GLuint indexBuffer = m_Api.CreateBuffer(0, sizeof(indices), indices, GL_STATIC_DRAW);
    // The triangle winds counter-clockwise, so culling back faces with clockwise as front would
    // remove it.
    m_Api.SetCullMode(0);
    m_Api.BindProgram(program, 0);
    m_Api.SetVertexAttribute(0, vertexBuffer, 0, 2, 0, 8, 0);
    m_Api.BindElementArrayBuffer(indexBuffer);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    m_Api.DrawElements(0, 0, 3, 2, 1);
    uint8_t pixel[4] = {};
    glReadPixels(8, 8, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    m_Api.DeleteBuffer(vertexBuffer);
    m_Api.DeleteBuffer(indexBuffer);
    m_Api.DeleteProgram(program);
}

TEST_F(ApiLayerGLESBuffers, CountsTheBuffersItMadeUntilTheyAreDeleted)
{
    // Later counts are relative to this one, so buffers that already exist do not matter.
    const int64_t before = m_Api.GetLiveBufferCount();
    GLuint first = m_Api.CreateBuffer(1, 16, nullptr, GL_DYNAMIC_DRAW);
    GLuint second = m_Api.CreateBuffer(1, 16, nullptr, GL_DYNAMIC_DRAW);
    EXPECT_EQ(m_Api.GetLiveBufferCount(), before + 2);
    m_Api.DeleteBuffer(first);
    EXPECT_EQ(m_Api.GetLiveBufferCount(), before + 1);
    // Names already deleted, or never made, are not counted off again.
    for (GLuint name : {first, GLuint(0)})
    {
        m_Api.DeleteBuffer(name);
        EXPECT_EQ(m_Api.GetLiveBufferCount(), before + 1) << name;
    }
    m_Api.DeleteBuffer(second);
    EXPECT_EQ(m_Api.GetLiveBufferCount(), before);
}
