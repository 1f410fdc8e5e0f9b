#include "Runtime/GraphicsDevice/GLES/MemoryBarriersGLES.h"

#include "Runtime/GraphicsDevice/GLES/ApiLayerGLES.h"

namespace
{
constexpr uint32_t kBits[MemoryBarriersGLES::kTypeCount] = {
    GL_VERTEX_ATTRIB_ARRAY_BARRIER_BIT, GL_ELEMENT_ARRAY_BARRIER_BIT,       GL_UNIFORM_BARRIER_BIT,
    GL_TEXTURE_FETCH_BARRIER_BIT,       GL_SHADER_IMAGE_ACCESS_BARRIER_BIT, GL_COMMAND_BARRIER_BIT,
    GL_PIXEL_BUFFER_BARRIER_BIT,        GL_TEXTURE_UPDATE_BARRIER_BIT,      GL_BUFFER_UPDATE_BARRIER_BIT,
    GL_FRAMEBUFFER_BARRIER_BIT,         GL_TRANSFORM_FEEDBACK_BARRIER_BIT,  GL_ATOMIC_COUNTER_BARRIER_BIT,
    GL_SHADER_STORAGE_BARRIER_BIT,
};
}  // namespace

uint32_t MemoryBarriersGLES::Bit(Type type) { return kBits[type]; }

void MemoryBarriersGLES::IssueNow(ApiLayerGLES& api, int64_t stamp, Type type)
{
    if (m_Times[type] >= stamp)
        return;
    if (api.glMemoryBarrier != nullptr)
        api.glMemoryBarrier(kBits[type]);
    // The barrier covers every write stamped so far: their stamps are at most the counter
    // plus 1, which becomes its time; later writes are stamped above it.
    ++m_Counter;
    m_Times[type] = m_Counter;
    m_Pending &= ~kBits[type];
}

void MemoryBarriersGLES::Defer(int64_t stamp, Type type)
{
    if (m_Times[type] < stamp)
        m_Pending |= kBits[type];
}

// Bits outside the mask stay pending for a later flush whose mask takes them.
void MemoryBarriersGLES::Flush(ApiLayerGLES& api)
{
    if (m_Pending == 0)
        return;
    const uint32_t issued = m_Pending & m_Mask;
    if (issued != 0 && api.glMemoryBarrier != nullptr)
        api.glMemoryBarrier(issued);
    ++m_Counter;
    for (int type = 0; type < kTypeCount; ++type)
    {
        if ((issued & kBits[type]) == 0)
            continue;
        m_Times[type] = m_Counter;
        m_Pending &= ~kBits[type];
    }
    m_Mask = kMaskAfterFlush;
}
