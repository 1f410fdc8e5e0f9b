/*
 * Drives uniform blocks from a CPU-side write to a bound GL buffer and checks what GL ends up
 * holding. A test adds a block by name and size, finds its index, writes bytes through that index
 * and calls UploadAndBind, which clears the dirty flag. The buffers belong to the shared data
 * buffer pool, so frames must be ended through both objects and the blocks cleared before the pool
 * goes.
 */
#include "Runtime/GraphicsDevice/GLES/ConstantBuffersGLES.h"

#include <gtest/gtest.h>

#include <cstring>

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"
#include "Runtime/GraphicsDevice/GLES/DataBufferPoolGLES.h"
#include "Runtime/GraphicsDevice/GLES/Tests/GLESTestContext.h"
#include "Runtime/ShaderProperties/GraphicsCaps.h"
#include "Tests/Support/LogCapture.h"

namespace
{
int gUploads = 0;
void CountBufferData(GLenum, GLsizeiptr, const void*, GLenum) { ++gUploads; }
void CountBufferSubData(GLenum, GLintptr, GLsizeiptr, const void*) { ++gUploads; }
}

class ConstantBuffersGLESOnMesa : public MesaES3ApiLayerTest
{
protected:
    void TearDown() override
    {
        // The blocks still point at pooled buffers, so they let go of them before the pool is
        // destroyed.
        m_Buffers.Clear();
        if (m_Context.IsCurrent())
            DestroyDataBufferPool();
    }

    void EndFrame()
    {
        // Marking comes first, so the buffers count as used in the frame that the pool then ends.
        m_Buffers.MarkUsed();
        GetDataBufferPool().EndFrame();
    }

    ConstantBuffersGLES m_Buffers;
};

TEST_F(ConstantBuffersGLESOnMesa, UploadsTheBlockAndBindsItToItsPoint)
{
    m_Buffers.Add(3, 32);
    const int index = m_Buffers.Find(3, 2, 32);
    ASSERT_EQ(index, 0);
    const float values[4] = {1.0f, 2.0f, 3.0f, 4.0f};
    // The 16 bytes fill the second half of the 32-byte block. The first half is never written and
    // must reach GL as zeros.
    m_Buffers.SetData(index, 16, values, sizeof(values));
    m_Buffers.UploadAndBind();
    EXPECT_FALSE(m_Buffers.IsDirty(index));
    GLint bound = 0;
    glGetIntegeri_v(GL_UNIFORM_BUFFER_BINDING, 2, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), m_Buffers.Buffer(index)->Name());
    glBindBuffer(GL_UNIFORM_BUFFER, static_cast<GLuint>(bound));
    const auto* mapped = static_cast<const uint8_t*>(glMapBufferRange(GL_UNIFORM_BUFFER, 0, 32, GL_MAP_READ_BIT));
    ASSERT_NE(mapped, nullptr);
    const uint8_t zeros[16] = {};
    EXPECT_EQ(std::memcmp(mapped, zeros, 16), 0);
    EXPECT_EQ(std::memcmp(mapped + 16, values, 16), 0);
    glUnmapBuffer(GL_UNIFORM_BUFFER);
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
}

TEST_F(ConstantBuffersGLESOnMesa, SettingTheCurrentValueUploadsNothing)
{
    m_Buffers.Add(1, 16);
    const int index = m_Buffers.Find(1, 0, 16);
    const float value = 5.0f;
    m_Buffers.SetData(index, 0, &value, 4);
    m_Buffers.UploadAndBind();
    m_Buffers.SetData(index, 0, &value, 4);
    EXPECT_FALSE(m_Buffers.IsDirty(index));
    gUploads = 0;
    // The counters forward nothing to GL, so they go in only after the real first upload.
    m_Api.glBufferData = CountBufferData;
    m_Api.glBufferSubData = CountBufferSubData;
    m_Buffers.UploadAndBind();
    EXPECT_EQ(gUploads, 0);
}

TEST_F(ConstantBuffersGLESOnMesa, SameNameWithAnotherSizeIsAnotherBlock)
{
    m_Buffers.Add(7, 16);
    // A repeated name and size adds nothing: three calls leave two blocks, and size 64 gets index
    // 1.
    m_Buffers.Add(7, 16);
    m_Buffers.Add(7, 64);
    EXPECT_EQ(m_Buffers.Count(), 2u);
    EXPECT_EQ(m_Buffers.Find(7, -1, 64), 1);
    EXPECT_EQ(m_Buffers.Find(7, -1, 32), -1);
    EXPECT_EQ(m_Buffers.Find(8, -1, 16), -1);
}

TEST_F(ConstantBuffersGLESOnMesa, ABlockChangedWhileInFlightGetsAnotherBufferEachFrame)
{
    m_Buffers.Add(2, 16);
    const int index = m_Buffers.Find(2, 0, 16);
    float value = 1.0f;
    m_Buffers.SetData(index, 0, &value, 4);
    m_Buffers.UploadAndBind();
    const DataBufferGLES* previous = m_Buffers.Buffer(index);
    EndFrame();
    for (int frame = 0; frame < 2; ++frame)
    {
        // The last buffer may still be read by the GPU, so new contents must land in a different
        // one.
        ASSERT_TRUE(previous->IsInFlight());
        value += 1.0f;
        m_Buffers.SetData(index, 0, &value, 4);
        m_Buffers.UploadAndBind();
        EXPECT_NE(m_Buffers.Buffer(index), previous) << "frame " << frame;
        previous = m_Buffers.Buffer(index);
        EndFrame();
    }
}
