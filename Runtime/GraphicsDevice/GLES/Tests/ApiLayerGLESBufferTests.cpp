#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/ShadersMaterials/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
std::vector<std::string> gCalls;

void RecordBindBufferBase(GLenum target, GLuint point, GLuint buffer)
{
    if (target == GL_UNIFORM_BUFFER)
        gCalls.push_back("glBindBufferBase(uniform, " + std::to_string(point) + ", " + std::to_string(buffer) + ")");
}
void RecordDeleteBuffers(GLsizei, const GLuint*) { gCalls.push_back("glDeleteBuffers"); }
void RecordDrawElements(GLenum, GLsizei, GLenum, const void*) { gCalls.push_back("glDrawElements"); }
void RecordDrawElementsBaseVertex(GLenum, GLsizei, GLenum, const void*, GLint) { gCalls.push_back("glDrawElementsBaseVertex"); }
void RecordEnableAttribute(GLuint) { gCalls.push_back("glEnableVertexAttribArray"); }
void RecordAttributePointer(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*) { gCalls.push_back("glVertexAttribPointer"); }
void RecordBindBuffer(GLenum, GLuint) { gCalls.push_back("glBindBuffer"); }
}

class ApiLayerGLESBuffers : public MesaES3ApiLayerTest
{
};

TEST_F(ApiLayerGLESBuffers, DeletingABufferUnbindsItsUniformPointFirst)
{
    gCalls.clear();
    GLuint buffer = m_Api.CreateBuffer(1, 64, nullptr, GL_DYNAMIC_DRAW);
    m_Api.BindUniformBuffer(5, buffer);
    auto realBindBase = m_Api.glBindBufferBase;
    auto realDelete = m_Api.glDeleteBuffers;
    m_Api.glBindBufferBase = RecordBindBufferBase;
    m_Api.glDeleteBuffers = RecordDeleteBuffers;
    const GLuint name = buffer;
    m_Api.DeleteBuffer(buffer);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"glBindBufferBase(uniform, 5, 0)", "glDeleteBuffers"}));
    EXPECT_EQ(buffer, ApiLayerGLES::kUnset);
    m_Api.glBindBufferBase = realBindBase;
    m_Api.glDeleteBuffers = realDelete;
    GLuint again = name;
    m_Api.DeleteBuffer(again);
}

TEST_F(ApiLayerGLESBuffers, BaseVertexIsDroppedWithoutBaseVertexDraws)
{
    gCalls.clear();
    m_Api.glDrawElements = RecordDrawElements;
    m_Api.glDrawElementsBaseVertex = RecordDrawElementsBaseVertex;
    m_Caps.gles.hasBaseVertex = false;
    m_Api.DrawElements(0, 0, 3, 12, 1);
    m_Caps.gles.hasBaseVertex = true;
    m_Api.DrawElements(0, 0, 3, 12, 1);
    m_Api.DrawElements(0, 0, 3, 0, 1);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"glDrawElements", "glDrawElementsBaseVertex", "glDrawElements"}));
}

TEST_F(ApiLayerGLESBuffers, IdenticalVertexAttributeIssuesNoSecondCall)
{
    GLuint buffer = m_Api.CreateBuffer(1, 64, nullptr, GL_STATIC_DRAW);
    gCalls.clear();
    m_Api.glEnableVertexAttribArray = RecordEnableAttribute;
    m_Api.glVertexAttribPointer = RecordAttributePointer;
    m_Api.glBindBuffer = RecordBindBuffer;
    m_Api.SetVertexAttribute(0, buffer, 0, 3, 0, 12, 0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"glEnableVertexAttribArray", "glBindBuffer", "glVertexAttribPointer"}));
    gCalls.clear();
    m_Api.SetVertexAttribute(0, buffer, 0, 3, 0, 12, 0);
    EXPECT_TRUE(gCalls.empty());
    m_Api.SetVertexAttribute(0, buffer, 1, 3, 0, 12, 0);  // normalized now
    EXPECT_EQ(gCalls, (std::vector<std::string>{"glVertexAttribPointer"}));
}
